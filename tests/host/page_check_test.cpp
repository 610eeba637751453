// The check of saved pages: art that reaches off the page and barcodes drawn
// over each other are named, unless hidden or allowed by the script; pages
// that draw nothing are told apart.
#include "document/PageCheck.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "HostFixture.h"

namespace {

TEST(PageCheck, NamesArtOffThePageAndOverlappingBarcodes) {
  vexatest::TempDir dir;
  const std::string page = dir.path() + "/page.svg";
  const std::string jan = "menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\n";
  const struct {
    const char* name;
    std::string script;
    bool play;
    std::vector<std::string> problems;  // each held by the problem in its place
  } cases[] = {
      {"on the page", "new-document 200 100\nadd-path 10 10 190 90\nsave " + page + "\n", true, {}},
      {"off the page", "new-document 200 100\nadd-path 10 10 250 50\nadd-path 10 10 20 20\nsave " + page + "\n", true,
       {page + ": 1.2 reaches off the page: bounds 10 50 250 10, page 0 100 200 0"}},
      {"below the page", "new-document 200 100\nadd-path 10 -1 20 50\nsave " + page + "\n", true,
       {"1.1 reaches off the page"}},
      {"off the page on a hidden layer",
       "new-document 200 100\nadd-path 10 10 250 50\nset-layer hidden\nsave " + page + "\n", true, {}},
      {"two barcodes at one place", "new-document 300 200\n" + jan + "click 1179\ndeselect\nclick 1179\nsave " + page + "\n",
       true, {page + ": barcodes 1.1 and 1.2 overlap: bounds 120 170 225.7039 93.0622 and 120 170 225.7039 93.0622"}},
      {"allowed to overlap",
       "# page-check: overlap (one on top of the other)\nnew-document 300 200\n" + jan +
           "click 1179\ndeselect\nclick 1179\nsave " + page + "\n",
       true, {}},
      {"side by side",
       "new-document 300 200\n" + jan + "click 1179\ndeselect\nset-view -30 95 70 -5\nclick 1179\nsave " + page + "\n",
       true, {}},
      {"a document that is not there", "new-document\nsave " + dir.path() + "/none.svg\n", false,
       {"none.svg: cannot open " + dir.path() + "/none.svg: the file does not exist"}},
      {"no document saved", "new-document\n", false, {"script.vxs: saves no document"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(page.c_str());
    const std::string script = dir.path() + "/script.vxs";
    std::ofstream(script) << c.script;
    std::vector<std::string> problems;
    {
      vexatest::ModuleHost h;
      if (c.play) {
        ASSERT_EQ(h.Play(c.script), 0);
      }
      problems = host::CheckSavedPages(script, dir.path());
      EXPECT_TRUE(h.Quit().empty());
    }
    ASSERT_EQ(problems.size(), c.problems.size()) << (problems.empty() ? "" : problems[0]);
    for (size_t i = 0; i < problems.size(); ++i) EXPECT_NE(problems[i].find(c.problems[i]), std::string::npos) << problems[i];
  }
}

// Only a page without any art of a visible layer draws nothing: the examples
// page says so instead of showing it blank.
TEST(PageCheck, TellsThePagesThatDrawNothing) {
  vexatest::TempDir dir;
  const std::string script = dir.path() + "/script.vxs";
  const std::string text = "new-document 100 60\nsave empty.svg\nadd-path 10 10 50 50\nsave drawn.svg\n"
                           "set-layer hidden\nsave hidden.svg\nnew-layer Top\nadd-point-text 10 30 A\nsave text.svg\n";
  std::ofstream(script) << text;
  std::vector<std::string> nothingDrawn;
  {
    vexatest::ModuleHost h;
    ASSERT_EQ(h.Play("new-document 100 60\nsave " + dir.path() + "/empty.svg\nadd-path 10 10 50 50\nsave " +
                     dir.path() + "/drawn.svg\nset-layer hidden\nsave " + dir.path() +
                     "/hidden.svg\nnew-layer Top\nadd-point-text 10 30 A\nsave " + dir.path() + "/text.svg"),
              0);
    EXPECT_EQ(host::CheckSavedPages(script, dir.path(), &nothingDrawn), std::vector<std::string>{});
    EXPECT_TRUE(h.Quit().empty());
  }
  EXPECT_EQ(nothingDrawn, (std::vector<std::string>{"empty.svg", "hidden.svg"}));
}

}  // namespace
