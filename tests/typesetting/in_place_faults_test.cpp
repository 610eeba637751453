// Page mode and one-by-one mode fill objects in place. Each small job is run
// once as it should go, then again with one host call of that run failed,
// every call the run makes in turn: the data file stays byte for byte, and
// the document ends either as the good run leaves it or as it was before,
// with the user told; no object is doubled or lost in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FitFixture.h"
#include "Host.h"
#include "ImageFiles.h"
#include "Text.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "vexawin_control.h"

namespace fittest {
namespace {

const char kJan13[] = "menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\n";

// A job: its data file, the script that makes the objects, opens the mode
// and selects, and the script line of the run itself.
struct InPlaceJob {
  const char* name;
  const char* dataFile;
  const char* data;
  std::string setup;
  std::string run;
  std::vector<const char*> images;  // the image files the run places
};

std::vector<InPlaceJob> InPlaceJobs() {
  const std::string jan = std::string(kJan13) + "deselect\nclick 1179\n" + kJan13;
  const std::string openOneByOne =
      "menu 組版VEXA4 レコード逐一取り込み\nanswer-file C:\\data\\one.txt\nclick typesetting:2188\n";
  const char* oneByOneData = "4901234567894\tC:\\data\\b.png\tWORD\n";
  return {
      {"page mode", "C:\\data\\page.txt", "4901234567894\tAlpha\tC:\\data\\b.png\tc.png\n\tBravo\n",
       jan +
           "set-tag 1.1 QLT_kwdrp_Assign_P 1-1\n"
           "add-placed-image C:\\data\\a.png 150 150\nset-tag 1.1 QLT_kwdrp_Assign_P 1-3\n"
           "add-point-text 20 190 \"frame A\"\nset-tag 1.1 QLT_kwdrp_Assign_P 1-2\n"
           "add-point-text 20 170 \"frame B\"\nset-tag 1.1 QLT_kwdrp_Assign_P 2-1\n"
           "add-point-text 20 150 plain\n"
           "add-area-text 200 60 300 10 =IMAGE\nset-tag 1.1 QLT_kwdrp_Assign_P 1-4\n"
           "menu 組版VEXA4 レコードちらし取り込み\nanswer-file C:\\data\\page.txt\nclick typesetting:2167\n"
           "select-all",
       "click typesetting:2185",
       {"C:\\data\\b.png", "C:\\data\\c.png"}},
      {"one-by-one, a barcode and frames", "C:\\data\\one.txt", oneByOneData,
       jan + "add-point-text 20 190 \"frame A\"\nadd-area-text 20 170 120 130 \"frame B\"\n" + openOneByOne +
           "select-all",
       "double-click typesetting:2198 \"1: 4901234567894\"",
       {}},
      {"one-by-one, an image and a frame", "C:\\data\\one.txt", oneByOneData,
       "add-placed-image C:\\data\\a.png 150 150\nadd-point-text 20 190 \"frame A\"\n" + openOneByOne + "select-all",
       "double-click typesetting:2198 \"2: C:\\\\data\\\\b.png\"",
       {"C:\\data\\b.png"}},
      {"one-by-one, an image's frame", "C:\\data\\one.txt", oneByOneData,
       "add-area-text 200 60 300 10 =IMAGE\nadd-point-text 20 190 \"frame A\"\n" + openOneByOne + "select-all",
       "double-click typesetting:2198 \"2: C:\\\\data\\\\b.png\"",
       {"C:\\data\\b.png"}},
      {"one-by-one at the caret", "C:\\data\\one.txt", oneByOneData,
       "add-area-text 20 190 220 130 \"Hello World\"\n" + openOneByOne + "select-text 1.1 0 5",
       "double-click typesetting:2198 \"3: WORD\"",
       {}},
      {"one-by-one, a new text", "C:\\data\\one.txt", oneByOneData, openOneByOne + "select-none",
       "double-click typesetting:2198 \"3: WORD\"",
       {}},
  };
}

// A reference the host refuses to release stays the host's whatever the
// module does next: such calls are not failed.
bool IsRelease(const std::string& call) {
  for (const char* end : {".Release", ".Dispose", ".FreeBlock", ".MdMemoryDisposeHandle"})
    if (call.size() > std::strlen(end) && call.compare(call.size() - std::strlen(end), std::string::npos, end) == 0)
      return true;
  return false;
}

// The lines of a document dump that differ from another, a few of each.
std::string Difference(const std::vector<std::string>& got, const std::vector<std::string>& expected) {
  std::string out;
  int shown = 0;
  for (const std::string& line : got)
    if (std::find(expected.begin(), expected.end(), line) == expected.end() && shown++ < 4) out += "+ " + line + "\n";
  shown = 0;
  for (const std::string& line : expected)
    if (std::find(got.begin(), got.end(), line) == got.end() && shown++ < 4) out += "- " + line + "\n";
  return out;
}

class InPlaceFaults : public FitTest {
 protected:
  static std::string Local(const std::string& windowsPath) {
    std::string local;
    EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local)) << windowsPath;
    return local;
  }
  static std::string ReadBytes(const std::string& windowsPath) {
    std::ifstream in(Local(windowsPath), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The job made afresh in a new host, up to its run.
  void Prepare(const InPlaceJob& job) {
    SetUp();
    vexatest::WriteBytes(Local("C:\\data\\a.png"), vexatest::PngImage(20, 10, 0));
    vexatest::WriteBytes(Local("C:\\data\\b.png"), vexatest::PngImage(40, 30, 0));
    vexatest::WriteBytes(Local("C:\\data\\c.png"), vexatest::PngImage(30, 20, 0));
    vexatest::WriteBytes(Local(job.dataFile), job.data);
    ASSERT_EQ(Play(job.setup), 0);
    // Alerts of the preparation are no concern of the run.
    Play("expect-no-alert");
  }
  static std::vector<std::string> Dump() { return host::DumpDocument(*host::CurrentDocument()); }
  int AlertsSince(size_t line) {
    const std::vector<std::string> lines = h->Transcript();
    int n = 0;
    for (size_t i = line; i < lines.size(); ++i) n += lines[i].rfind("alert (", 0) == 0;
    return n;
  }
  // The calls the run makes, by name, with how often each is made.
  std::map<std::string, int> RunCalls(const InPlaceJob& job) {
    ClearLog();
    EXPECT_EQ(Play(job.run), 0);
    std::map<std::string, int> calls;
    for (const std::string& line : h->host().CallLog()) ++calls[line.substr(0, line.find(' '))];
    return calls;
  }
};

TEST_F(InPlaceFaults, AFailedHostCallLeavesTheDocumentWholeAndIsTold) {
  for (const InPlaceJob& job : InPlaceJobs()) {
    SCOPED_TRACE(job.name);
    Prepare(job);
    const std::vector<std::string> before = Dump();
    const std::map<std::string, int> calls = RunCalls(job);
    ASSERT_EQ(AlertsSince(0), 0) << "the good run says nothing";
    const std::vector<std::string> good = Dump();
    ASSERT_NE(good, before) << "the good run changes the document";
    // A placement the host refuses is a file it cannot place: its image
    // goes, silently, as for a missing file.
    std::vector<std::vector<std::string>> unplaceable;
    for (const char* image : job.images) {
      Prepare(job);
      vexatest::WriteBytes(Local(image), "no image");
      ASSERT_EQ(Play(job.run), 0);
      unplaceable.push_back(Dump());
      ASSERT_NE(unplaceable.back(), good) << image << " is placed by the good run";
    }
    for (const auto& [call, count] : calls) {
      if (IsRelease(call)) continue;
      for (int n = 1; n <= count; ++n) {
        SCOPED_TRACE(call + ":" + std::to_string(n));
        Prepare(job);
        h->host().AddFault(host::FaultSpec{call, h->host().CallCount(call) + n, "", kInjectedErr});
        const size_t start = h->Transcript().size();
        Play(job.run);
        EXPECT_EQ(ReadBytes(job.dataFile), job.data);
        std::vector<std::string> after = Dump();
        if (call == "Placed.ExecPlaceRequest") {
          EXPECT_NE(std::find(unplaceable.begin(), unplaceable.end(), after), unplaceable.end())
              << Difference(after, good);
          continue;
        }
        // The font choice passes over a font it cannot read: another OCR-B serves.
        if (call.rfind("Font.", 0) == 0)
          for (std::string& line : after)
            for (size_t at; (at = line.find("font OCR-B ")) != std::string::npos;) line.replace(at, 11, "font OCRB ");
        // The host takes a failed cancel query for the user's cancel.
        if (call == "User.ProgressCancelled") {
          EXPECT_TRUE(after == before) << "a cancelled run is taken back:\n" << Difference(after, before);
          continue;
        }
        if (after == good) continue;
        EXPECT_TRUE(after == before) << "neither the good result nor the document as it was:\n"
                                     << Difference(after, good) << "\n" << Difference(after, before);
        EXPECT_GT(AlertsSince(start), 0) << "the run failed without a word";
      }
    }
  }
}

}  // namespace
}  // namespace fittest
