// Every typesetting run on a small job, failed at each host call it makes,
// one call at a time: the template's file stays byte for byte, the document
// holds each object once (as before the run, or as the run without the
// failure leaves it), a page file is whole or missing, and a run that did
// not end as it would have tells the user. One row per mode and run button.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Documents.h"
#include "FitFixture.h"
#include "Host.h"
#include "HostFixture.h"
#include "Panels.h"
#include "document/Dump.h"
#include "document/Model.h"

namespace runfaults {
namespace {

// A mode's job: the script that makes the template document, chooses the
// mode with its data and leaves the document saved as C:\work\name.ai with
// the template selected; the user's run; whether it saves pages beside the
// template (and opens the template again).
struct ModeRow {
  const char* name;
  const char* setup;
  const char* run;
  bool savesPages;
};

void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

// One text for field 1 of two records, the data file chosen from the panel.
#define LAYOUT_JOB(GRID)                                                       \
  "set-ruler-units 3\n"                                                        \
  "add-point-text 20 180 NAME\n"                                               \
  "set-tag 1.1 QLT_kwdrp_Assign_L 1\n"                                         \
  "write-file C:\\work\\data.txt \"r1\\nr2\\n\"\n"                             \
  "menu 組版VEXA4 レコード順次取り込み配列\n"                                  \
  "set typesetting:2122 100\n" GRID "answer-file C:\\work\\data.txt\n"         \
  "click typesetting:2145\n"                                                   \
  "select-all\n"                                                               \
  "save-as C:\\work\\name.ai native\n"

// One frame counting on by 1 for two rows of the table; its value numbered
// as a run numbers it, so that the run leaves the template's file as it was.
#define SERIAL_JOB(GRID)                                                       \
  "set-ruler-units 3\n"                                                        \
  "add-point-text 20 180 No.0099\n"                                            \
  "menu 組版VEXA4 連番オブジェクト配列\n"                                      \
  "select 1.1\n"                                                               \
  "set typesetting:2085 1\n"                                                   \
  "click typesetting:2089\n"                                                   \
  "set-tag 1.1 QLT_kwdrp_Assign_S <SN>1\n"                                     \
  "set typesetting:2093 2\n"                                                   \
  "set typesetting:2067 100\n" GRID "select-all\n"                             \
  "save-as C:\\work\\name.ai native\n"

// The all-pages runs: the warning accepted, the plan accepted (cancelled
// when the dialog will not take it), a failed save answered "cancel".
const ModeRow kModeRows[] = {
    {"LayoutOneRecord", LAYOUT_JOB(""), "click typesetting:2162", false},
    {"LayoutOnePage", LAYOUT_JOB("set typesetting:2131 2\n"), "click typesetting:2160", false},
    {"LayoutAllPages", LAYOUT_JOB(""), "answer ok\nin-dialog click 1\nin-dialog click 2\nanswer cancel\nclick typesetting:2161", true},
    {"SerialOnePage", SERIAL_JOB("set typesetting:1850 2\n"), "click typesetting:2095", false},
    {"SerialAllPages", SERIAL_JOB(""), "answer ok\nin-dialog click 1\nin-dialog click 2\nanswer cancel\nclick typesetting:2096", true},
};
#undef LAYOUT_JOB
#undef SERIAL_JOB

// Calls that only give back what the module holds (a pushed context, a
// string, a text reference, a block, a list, a path): a host that refuses
// one keeps what it lent, and no other call takes it back. The run must
// still lose nothing and keep the files; what the host keeps is not counted.
bool GivesBack(const std::string& call) {
  const auto endsWith = [&](const char* tail) {
    const size_t n = std::char_traits<char>::length(tail);
    return call.size() >= n && call.compare(call.size() - n, n, tail) == 0;
  };
  return call == "Context.PopAppContext" || call == "Blocks.FreeBlock" || call == "MdMemory.MdMemoryDisposeHandle" ||
         endsWith(".Dispose") || endsWith(".Release");
}

// The host's answer to "has the user cancelled?": failing, it says yes, and
// the run ends as a cancelled one does (taken back; one page in silence).
const char kCancelQuestion[] = "User.ProgressCancelled";


// What a run left: the template's file, the page files, the open document's
// objects (without the selection, which a run may leave otherwise) and the
// alerts it showed.
struct Outcome {
  std::string templateFile;
  std::map<std::string, std::string> pages;
  size_t documents = 0;
  std::string content;
  std::vector<std::string> alerts;
};

class RunFaults : public ::testing::TestWithParam<ModeRow> {
 protected:
  void TearDown() override { Quit(); }

  void Start() {
    Quit();
    h_ = std::make_unique<vexatest::ModuleHost>();
    folder_ = h_->profileDir() + "/drive_c/work";
    std::filesystem::create_directories(folder_);
    ASSERT_EQ(h_->Play(std::string("new-document 320 200\n") + GetParam().setup), 0);
  }
  void Quit(bool countLeft = true) {
    if (h_ == nullptr) return;
    const std::vector<std::string> left = h_->Quit();
    if (countLeft) {
      EXPECT_TRUE(left.empty()) << left.front();
    }
    h_.reset();
  }
  static std::string Content() {
    const host::Document* d = host::CurrentDocument();
    if (d == nullptr) return "(none)";
    std::string out;
    for (std::string line : host::DumpDocument(*host::CurrentDocument())) {
      for (size_t at; (at = line.find(" selected")) != std::string::npos;) line.erase(at, 9);
      out += line + "\n";
    }
    return out;
  }
  // Plays the run and looks at what it left (strict: no host rule broken).
  Outcome Run(bool strict = true) {
    const size_t from = h_->Transcript().size();
    const int status = h_->Play(GetParam().run);
    if (strict) {
      EXPECT_EQ(status, 0);
      EXPECT_FALSE(h_->host().Failed()) << h_->host().Failures().front();
    }
    // A dialog that a failure kept from opening leaves its actions unplayed.
    host::Panels().modalActions.clear();
    Outcome o;
    o.templateFile = fittest::FileBytes(folder_ + "/name.ai");
    for (const auto& e : std::filesystem::directory_iterator(folder_)) {
      const std::string name = e.path().filename().string();
      if (name != "name.ai" && name != "data.txt") o.pages[name] = fittest::FileBytes(e.path().string());
    }
    o.documents = host::Documents().documents.size();
    o.content = Content();
    const std::vector<std::string> lines = h_->Transcript();
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind("alert (", 0) == 0) o.alerts.push_back(lines[i]);
    return o;
  }

  std::unique_ptr<vexatest::ModuleHost> h_;
  std::string folder_;
};

TEST_P(RunFaults, AFailureAtAnyHostCallLosesNothingAndIsTold) {
  const ModeRow& m = GetParam();
  // The job without a failure: the calls its run makes and what it leaves.
  Start();
  const std::string templateFile = fittest::FileBytes(folder_ + "/name.ai");
  const std::string before = Content();
  h_->host().KeepCallLog(false);
  h_->host().KeepCallLog(true);
  const Outcome clean = Run();
  std::vector<std::string> calls;
  for (const std::string& line : h_->host().CallLog()) calls.push_back(line.substr(0, line.find(' ')));
  Quit();
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(clean.templateFile, templateFile);
  if (m.savesPages) {
    ASSERT_FALSE(clean.pages.empty());
    ASSERT_EQ(clean.content, before) << "the template opened again";
  } else {
    ASSERT_NE(clean.content, before) << "the run changes the document";
  }

  std::map<std::string, int> seen;
  for (const std::string& call : calls) {
    const int nth = ++seen[call];
    SCOPED_TRACE(call + ":" + std::to_string(nth) + " of the run");
    Start();
    host::FaultSpec f;
    f.call = call;
    f.nth = h_->host().CallCount(call) + nth;
    h_->host().AddFault(f);
    const bool givesBack = GivesBack(call);
    const Outcome o = Run(!givesBack);
    EXPECT_TRUE(o.templateFile == templateFile) << "the template's file changed";
    bool asClean = o.documents == clean.documents && o.content == clean.content;
    if (m.savesPages) {
      // The template, open again or still open; a page whole or missing.
      if (o.documents > 0) {
        EXPECT_TRUE(o.content == before) << o.content;
      }
      for (const auto& [name, bytes] : o.pages) {
        const auto it = clean.pages.find(name);
        EXPECT_TRUE(it != clean.pages.end() && it->second == bytes) << name;
      }
      const bool allPages = o.pages.size() == clean.pages.size();
      asClean = asClean && allPages;
      if (!allPages) {
        for (const std::string& alert : o.alerts) EXPECT_EQ(alert.find("処理を完了しました"), std::string::npos);
      }
    } else {
      EXPECT_TRUE(o.content == before || o.content == clean.content) << o.content;
    }
    if (!asClean && !(call == kCancelQuestion && !m.savesPages)) {
      const std::set<std::string> usual(clean.alerts.begin(), clean.alerts.end());
      bool told = false;
      for (const std::string& alert : o.alerts) told = told || usual.count(alert) == 0;
      EXPECT_TRUE(told) << "a run that did not end as it would have says nothing";
    }
    Quit(!givesBack);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RunFaults, ::testing::ValuesIn(kModeRows),
                         [](const ::testing::TestParamInfo<ModeRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace runfaults
