// Every typesetting run on a small job, failed at each host call it makes,
// one call at a time. Each row's job saves its document as the template's
// file C:\work\name.ai before the run; whatever call fails, the user's files
// (the template's file, the data file, the images) stay byte for byte, a
// page file is whole or missing, the document holds each object once (as
// before the run, or as the run without the failure leaves it), nothing is
// left alive after shutdown, and a run that did not end as it would have
// tells the user. A run that takes itself back with the host's undo leaves
// the document as it was; one that calls no undo and leaves it as it was
// was refused before its first change and leaves the saved document
// unmodified. One row per mode and run button, and for the modes that
// fill objects in place one per kind of selection. Jobs that leave things
// out (a value no barcode takes, an image file that is not there) say so
// once at the end; an image the host will not place is left out and told
// the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Documents.h"
#include "FitFixture.h"
#include "Host.h"
#include "HostFixture.h"
#include "ImageFiles.h"
#include "Panels.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "vexawin_control.h"

namespace runfaults {
namespace {

const char kTemplateFile[] = "C:\\work\\name.ai";

// A mode's job: the data file it reads (none for serial numbers), the script
// that makes the template document, chooses the mode with its data, saves
// the document as the template's file and selects what the run works on;
// the user's run; whether it saves pages beside the template (and opens the
// template again); the image files the run places; a part of each alert the
// run shows when nothing fails; what the run's report of things left out
// names when nothing fails, each part in some alert; a call the run makes
// before its first change, whose first failure in the run refuses it.
struct ModeRow {
  const char* name;
  const char* dataFile;
  std::string data;
  std::string setup;
  std::string run;
  bool savesPages;
  std::vector<const char*> images;
  std::vector<const char*> said;
  std::vector<const char*> leftOut;
  const char* refusedAt = nullptr;
};

void PrintTo(const ModeRow& row, std::ostream* os) { *os << row.name; }

const std::string kSaveTemplate = std::string("save-as ") + kTemplateFile + " native\n";

// One text for field 1 of two records, the data file chosen from the panel.
std::string LayoutJob(const std::string& grid) {
  return std::string(
             "set-ruler-units 3\n"
             "add-point-text 20 180 NAME\n"
             "set-tag 1.1 QLT_kwdrp_Assign_L 1\n"
             "menu 組版VEXA4 レコード順次取り込み配列\n"
             "set typesetting:2122 100\n") +
         grid +
         "answer-file C:\\work\\data.txt\n"
         "click typesetting:2145\n"
         "select-all\n" +
         kSaveTemplate;
}

// One frame counting on by 1 for two rows of the table; its value numbered
// as a run numbers it, so that the run leaves the template's file as it was.
std::string SerialJob(const std::string& grid) {
  return std::string(
             "set-ruler-units 3\n"
             "add-point-text 20 180 No.0099\n"
             "menu 組版VEXA4 連番オブジェクト配列\n"
             "select 1.1\n"
             "set typesetting:2085 1\n"
             "click typesetting:2089\n"
             "set-tag 1.1 QLT_kwdrp_Assign_S <SN>1\n"
             "set typesetting:2093 2\n"
             "set typesetting:2067 100\n") +
         grid + "select-all\n" + kSaveTemplate;
}

const char kJan13[] = "menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\n";

// A JAN-13 made from its panel counting on by 1, its one cell's barcode
// built anew.
std::string SerialBarcodeJob() {
  return std::string("set-ruler-units 3\n") + kJan13 + "deselect\nclick 1179\n" + kJan13 +
         "menu 組版VEXA4 連番オブジェクト配列\n"
         "select-barcode 1\n"
         "set typesetting:2085 1\n"
         "click typesetting:2089\n"
         "set-tag 1.1 QLT_kwdrp_Assign_S <SN>1\n"
         "set typesetting:2093 1\n"
         "select-all\n" +
         kSaveTemplate;
}

// A text, two images and a JAN-13 for fields 1 to 4: record 1 places image
// b.png, names a file that is not there and holds no JAN-13 data; record 2
// places c.png and leaves the rest empty, which is no loss to tell.
const char kLeavingOutData[] = "r1\tb.png\tmissing.png\tABC\nr2\tc.png\t\t\n";
std::string LeavingOutJob(const std::string& grid) {
  return std::string("set-ruler-units 3\n") + kJan13 + "deselect\nclick 1179\n" + kJan13 +
         "set-tag 1.1 QLT_kwdrp_Assign_L 4\n"
         "add-placed-image C:\\data\\a.png 130 190\nset-tag 1.1 QLT_kwdrp_Assign_L 2\n"
         "add-placed-image C:\\data\\a.png 130 170\nset-tag 1.1 QLT_kwdrp_Assign_L 3\n"
         "add-point-text 20 190 NAME\nset-tag 1.1 QLT_kwdrp_Assign_L 1\n"
         "menu 組版VEXA4 レコード順次取り込み配列\n"
         "set typesetting:2122 150\n" +
         grid +
         "answer-file C:\\work\\data.txt\n"
         "click typesetting:2145\n"
         "select-all\n" +
         kSaveTemplate;
}
const char kLeftOutReport[] = "次のバーコードと画像はページに入れられませんでした。";
const char kLeftOutBarcode[] = "レコード1：「ABC」は「JAN13 (EAN13), アドオン」のデータとして正しくありません。";
const char kLeftOutMissing[] = "レコード1：画像ファイル「missing.png」が見つかりません。";
// How the report tells an image the host would not place.
const char kNotPlaced[] = "」を配置できませんでした（";

// The first query of what a run fills: the template's objects, the selection.
const char kListTemplate[] = "MatchingArt.GetMatchingArt";
const char kListSelection[] = "MatchingArt.GetSelectedArt";

// The all-pages runs: the warning accepted, the plan accepted (cancelled
// when the dialog will not take it), a failed save answered "cancel"; they
// warn first and say when they are done. A page with more cells than the
// data has records says the data has ended. Page mode fills a barcode, an
// image, an image's frame and two frames from one record; one-by-one fills
// what is selected from one field.
std::vector<ModeRow> ModeRows() {
  const std::string allPages = "answer ok\nin-dialog click 1\nin-dialog click 2\nanswer cancel\n";
  const std::vector<const char*> warnedAndDone = {"バックアップを取っておく", "処理を完了しました"};
  const char* layoutData = "r1\nr2\n";
  const std::string jan = std::string(kJan13) + "deselect\nclick 1179\n" + kJan13;
  const std::string oneByOne = std::string(
                                   "menu 組版VEXA4 レコード逐一取り込み\nanswer-file C:\\data\\one.txt\n"
                                   "click typesetting:2188\n") +
                               kSaveTemplate;
  const char* oneByOneData = "4901234567894\tC:\\data\\b.png\tWORD\n";
  const std::string pageJob =
      jan +
      "set-tag 1.1 QLT_kwdrp_Assign_P 1-1\n"
      "add-placed-image C:\\data\\a.png 150 150\nset-tag 1.1 QLT_kwdrp_Assign_P 1-3\n"
      "add-point-text 20 190 \"frame A\"\nset-tag 1.1 QLT_kwdrp_Assign_P 1-2\n"
      "add-point-text 20 170 \"frame B\"\nset-tag 1.1 QLT_kwdrp_Assign_P 2-1\n"
      "add-point-text 20 150 plain\n"
      "add-area-text 200 60 300 10 =IMAGE\nset-tag 1.1 QLT_kwdrp_Assign_P 1-4\n"
      "menu 組版VEXA4 レコードちらし取り込み\nanswer-file C:\\data\\page.txt\nclick typesetting:2167\n" +
      kSaveTemplate + "select-all\n";
  return {
      {"LayoutOneRecord", "C:\\work\\data.txt", layoutData, LayoutJob(""), "click typesetting:2162", false, {}, {}, {},
       kListTemplate},
      {"LayoutOnePage", "C:\\work\\data.txt", layoutData, LayoutJob("set typesetting:2131 2\n"),
       "click typesetting:2160", false, {}, {"!eOF"}, {}, kListTemplate},
      {"LayoutAllPages", "C:\\work\\data.txt", layoutData, LayoutJob(""), allPages + "click typesetting:2161", true,
       {}, warnedAndDone},
      // The pixel-grid option the run turns off goes back on for each page and the template it saves.
      {"LayoutAllPagesPixelGrid", "C:\\work\\data.txt", layoutData, LayoutJob("set-pixel-grid on\n"),
       allPages + "click typesetting:2161", true, {}, warnedAndDone},
      {"SerialOnePage", nullptr, "", SerialJob("set typesetting:1850 2\n"), "click typesetting:2095", false, {}, {}},
      {"SerialAllPages", nullptr, "", SerialJob(""), allPages + "click typesetting:2096", true, {}, warnedAndDone},
      {"SerialOnePageBarcode", nullptr, "", SerialBarcodeJob(), "click typesetting:2095", false, {}, {}},
      {"Page", "C:\\data\\page.txt", "4901234567894\tAlpha\tC:\\data\\b.png\tc.png\n\tBravo\n", pageJob,
       "click typesetting:2185", false, {"C:\\data\\b.png", "C:\\data\\c.png"}, {}, {}, kListTemplate},
      {"OneByOneBarcodeAndFrames", "C:\\data\\one.txt", oneByOneData,
       jan + "add-point-text 20 190 \"frame A\"\nadd-area-text 20 170 120 130 \"frame B\"\n" + oneByOne +
           "select-all\n",
       "double-click typesetting:2198 \"1: 4901234567894\"", false, {}, {}, {}, kListSelection},
      {"OneByOneImageAndFrame", "C:\\data\\one.txt", oneByOneData,
       "add-placed-image C:\\data\\a.png 150 150\nadd-point-text 20 190 \"frame A\"\n" + oneByOne + "select-all\n",
       "double-click typesetting:2198 \"2: C:\\\\data\\\\b.png\"", false, {"C:\\data\\b.png"}, {}, {},
       kListSelection},
      {"OneByOneImageFrame", "C:\\data\\one.txt", oneByOneData,
       "add-area-text 200 60 300 10 =IMAGE\nadd-point-text 20 190 \"frame A\"\n" + oneByOne + "select-all\n",
       "double-click typesetting:2198 \"2: C:\\\\data\\\\b.png\"", false, {"C:\\data\\b.png"}, {}, {},
       kListSelection},
      {"OneByOneAtCaret", "C:\\data\\one.txt", oneByOneData,
       "add-area-text 20 190 220 130 \"Hello World\"\n" + oneByOne + "select-text 1.1 0 5\n",
       "double-click typesetting:2198 \"3: WORD\"", false, {}, {}, {}, "Document.HasTextFocus"},
      {"OneByOneNewText", "C:\\data\\one.txt", oneByOneData, oneByOne + "select-none\n",
       "double-click typesetting:2198 \"3: WORD\"", false, {}, {}, {}, kListSelection},
      {"LayoutOneRecordLeavingOut", "C:\\work\\data.txt", kLeavingOutData, LeavingOutJob(""), "click typesetting:2162",
       false, {"C:\\data\\b.png"}, {kLeftOutReport}, {kLeftOutBarcode, kLeftOutMissing}},
      {"LayoutOnePageLeavingOut", "C:\\work\\data.txt", kLeavingOutData, LeavingOutJob("set typesetting:2131 2\n"),
       "click typesetting:2160", false, {"C:\\data\\b.png", "C:\\data\\c.png"}, {"!eOF", kLeftOutReport},
       {kLeftOutBarcode, kLeftOutMissing}},
      {"LayoutAllPagesLeavingOut", "C:\\work\\data.txt", kLeavingOutData, LeavingOutJob(""),
       allPages + "click typesetting:2161", true, {"C:\\data\\b.png", "C:\\data\\c.png"}, warnedAndDone,
       {"1ページ目 レコード1：", kLeftOutBarcode, kLeftOutMissing}},
  };
}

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
// the run ends as a cancelled one does: taken back, one page in silence.
const char kCancelQuestion[] = "User.ProgressCancelled";
// A placement the host refuses is a file it cannot place: its image goes,
// as for a file that is no image, and the run's report tells it.
const char kPlaceImage[] = "Placed.ExecPlaceRequest";

std::string Local(const std::string& windowsPath) {
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local)) << windowsPath;
  return local;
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

// What a run left: the files in the user's folders, the documents
// open, the front document's dump and the alerts the run showed.
struct Outcome {
  int status = 0;
  std::map<std::string, std::string> files;
  size_t documents = 0;
  std::vector<std::string> dump;
  std::vector<std::string> alerts;
  std::vector<std::string> spare;  // answers no question used
  int undone = 0;                  // the host's undo called
  bool modified = false;           // the front document's modified mark
};

// What a run made: the front document and the pages it saved.
struct Made {
  std::vector<std::string> dump;
  std::map<std::string, std::string> pages;
  bool operator==(const Made& o) const { return dump == o.dump && pages == o.pages; }
  bool operator!=(const Made& o) const { return !(*this == o); }
};

bool Says(const std::vector<std::string>& alerts, const std::string& part) {
  return std::any_of(alerts.begin(), alerts.end(),
                     [&](const std::string& alert) { return alert.find(part) != std::string::npos; });
}

class RunFaults : public ::testing::TestWithParam<ModeRow> {
 protected:
  void TearDown() override { Quit(); }

  // The job made afresh in a new host, up to its run.
  void Start() {
    Quit();
    h_ = std::make_unique<vexatest::ModuleHost>();
    const ModeRow& m = GetParam();
    ASSERT_EQ(h_->Play("new-document 320 200"), 0);
    for (const char* folder : {"C:\\work", "C:\\data"}) std::filesystem::create_directories(Local(folder));
    vexatest::WriteBytes(Local("C:\\data\\a.png"), vexatest::PngImage(20, 10, 0));
    vexatest::WriteBytes(Local("C:\\data\\b.png"), vexatest::PngImage(40, 30, 0));
    vexatest::WriteBytes(Local("C:\\data\\c.png"), vexatest::PngImage(30, 20, 0));
    if (m.dataFile != nullptr) vexatest::WriteBytes(Local(m.dataFile), m.data);
    ASSERT_EQ(h_->Play(m.setup), 0);
    ASSERT_EQ(Alerts(0), std::vector<std::string>()) << "the job is made without a word";
    ASSERT_FALSE(host::CurrentDocument()->modified) << "the job is saved before its run";
    // Saved documents name the host's own folders: each host's files are
    // compared with themselves.
    userFiles_ = Files();
  }
  void Quit(bool countLeft = true) {
    if (h_ == nullptr) return;
    const std::vector<std::string> left = h_->Quit();
    if (countLeft) {
      EXPECT_TRUE(left.empty()) << left.front();
    }
    h_.reset();
  }
  std::vector<std::string> Alerts(size_t from) const {
    std::vector<std::string> alerts;
    const std::vector<std::string> lines = h_->Transcript();
    for (size_t i = from; i < lines.size(); ++i)
      if (lines[i].rfind("alert (", 0) == 0) alerts.push_back(lines[i]);
    return alerts;
  }
  // The files a run added to the user's folders: the pages it saved.
  std::map<std::string, std::string> NewFiles(const std::map<std::string, std::string>& files) const {
    std::map<std::string, std::string> added;
    for (const auto& [file, bytes] : files)
      if (userFiles_.count(file) == 0) added[file] = bytes;
    return added;
  }
  // The files in the user's folders, by their Windows paths. A page links
  // its images by the host's own folder of drive C:, which is another one in
  // every host: it reads as the folder's Windows name, so that pages compare.
  static std::map<std::string, std::string> Files() {
    const char* folders[] = {"C:\\work", "C:\\data"};
    std::vector<std::pair<std::string, std::string>> named;
    for (const char* folder : folders) {
      std::string shared = folder;
      std::replace(shared.begin(), shared.end(), '\\', '/');
      named.emplace_back(Local(folder), shared);
    }
    std::map<std::string, std::string> files;
    for (const char* folder : folders) {
      for (const auto& e : std::filesystem::directory_iterator(Local(folder))) {
        std::string bytes = fittest::FileBytes(e.path().string());
        for (const auto& [local, shared] : named)
          for (size_t at = 0; (at = bytes.find(local, at)) != std::string::npos; at += shared.size())
            bytes.replace(at, local.size(), shared);
        files[folder + ("\\" + e.path().filename().string())] = bytes;
      }
    }
    return files;
  }
  // A document opened again has nothing selected: after a run that saves
  // pages only the objects count.
  static std::vector<std::string> Dump() {
    host::Document* d = host::CurrentDocument();
    if (d == nullptr) return {"(none)"};
    std::vector<std::string> dump = host::DumpDocument(*d);
    if (GetParam().savesPages)
      for (std::string& line : dump)
        for (size_t at; (at = line.find(" selected")) != std::string::npos;) line.erase(at, 9);
    return dump;
  }
  // Plays the run and looks at what it left (strict: no host rule broken).
  Outcome Run(bool strict = true) {
    const size_t from = h_->Transcript().size();
    const int undoCalls = h_->host().CallCount("Undo.UndoChanges");
    Outcome o;
    o.status = h_->Play(GetParam().run);
    o.undone = h_->host().CallCount("Undo.UndoChanges") - undoCalls;
    // The answer to a failed save waits for a failure; one that ends a run
    // early leaves the later questions unasked.
    o.spare = h_->TakeSpareAnswers();
    if (strict) {
      EXPECT_EQ(o.status, 0);
      EXPECT_FALSE(h_->host().Failed()) << h_->host().Failures().front();
    }
    // A dialog that a failure kept from opening leaves its actions unplayed.
    host::Panels().modalActions.clear();
    o.files = Files();
    o.documents = host::Documents().documents.size();
    o.dump = Dump();
    o.modified = host::CurrentDocument() != nullptr && host::CurrentDocument()->modified;
    o.alerts = Alerts(from);
    return o;
  }

  std::unique_ptr<vexatest::ModuleHost> h_;
  std::map<std::string, std::string> userFiles_;  // as the job left them before the run
};

TEST_P(RunFaults, AFailureAtAnyHostCallLosesNothingAndIsTold) {
  const ModeRow& m = GetParam();
  // The job without a failure: the user's files, the document before, the
  // calls the run makes and what it leaves.
  Start();
  const std::map<std::string, std::string> userFiles = userFiles_;
  std::vector<std::string> mustKeep = {kTemplateFile};
  if (m.dataFile != nullptr) mustKeep.push_back(m.dataFile);
  mustKeep.insert(mustKeep.end(), m.images.begin(), m.images.end());
  for (const std::string& file : mustKeep) ASSERT_EQ(userFiles.count(file), 1u) << file;
  if (m.dataFile != nullptr) {
    ASSERT_EQ(userFiles.at(m.dataFile), m.data);
  }
  const std::vector<std::string> before = Dump();
  h_->host().KeepCallLog(false);
  h_->host().KeepCallLog(true);
  const Outcome clean = Run();
  std::vector<std::string> calls;
  for (const std::string& line : h_->host().CallLog()) calls.push_back(line.substr(0, line.find(' ')));
  Quit();
  ASSERT_FALSE(calls.empty());
  for (const auto& [file, bytes] : userFiles) {
    const auto it = clean.files.find(file);
    ASSERT_TRUE(it != clean.files.end() && it->second == bytes) << file << " changed";
  }
  std::map<std::string, std::string> cleanPages;
  for (const auto& [file, bytes] : clean.files)
    if (userFiles.count(file) == 0) cleanPages[file] = bytes;
  if (m.savesPages) {
    ASSERT_FALSE(cleanPages.empty());
    ASSERT_EQ(clean.dump, before) << "the template opened again";
  } else {
    ASSERT_TRUE(cleanPages.empty());
    ASSERT_NE(clean.dump, before) << "the run changes the document";
  }
  ASSERT_EQ(clean.spare, m.savesPages ? std::vector<std::string>{"answer cancel"} : std::vector<std::string>{})
      << "the good run asks every question but the one of a failed save";
  ASSERT_EQ(clean.alerts.size(), m.said.size()) << "the good run says what it always says";
  for (size_t i = 0; i < m.said.size(); ++i) ASSERT_NE(clean.alerts[i].find(m.said[i]), std::string::npos);
  for (const char* part : m.leftOut) ASSERT_TRUE(Says(clean.alerts, part)) << "not told: " << part;

  // Each image the run cannot place, a file that is no image: what the run
  // then makes, and that it names the file.
  const Made cleanMade{clean.dump, cleanPages};
  std::vector<Made> unplaceable;
  for (const char* image : m.images) {
    Start();
    vexatest::WriteBytes(Local(image), "no image");
    const Outcome o = Run();
    unplaceable.push_back(Made{o.dump, NewFiles(o.files)});
    ASSERT_NE(unplaceable.back(), cleanMade) << image << " is placed by the good run";
    EXPECT_TRUE(Says(o.alerts, kNotPlaced)) << image << " is left out in silence";
    Quit();
  }

  std::map<std::string, int> seen;
  bool refusalSeen = false;
  for (const std::string& call : calls) {
    const int nth = ++seen[call];
    SCOPED_TRACE(call + ":" + std::to_string(nth) + " of the run");
    Start();
    h_->host().AddFault(host::FaultSpec{call, h_->host().CallCount(call) + nth, "", kInjectedErr});
    const bool givesBack = GivesBack(call);
    Outcome o = Run(!givesBack);

    for (const auto& [file, bytes] : userFiles_) {
      const auto it = o.files.find(file);
      EXPECT_TRUE(it != o.files.end() && it->second == bytes) << file << " changed";
    }
    const bool refusedImage = call == kPlaceImage && !m.images.empty();
    const std::map<std::string, std::string> pages = NewFiles(o.files);
    // Each page as the good run saves it; with a refused image, as the run
    // that could not place the image saves it (below).
    if (!refusedImage) {
      for (const auto& [file, bytes] : pages) {
        const auto it = cleanPages.find(file);
        EXPECT_TRUE(it != cleanPages.end() && it->second == bytes) << file << " is not a whole page";
      }
    }

    // The font choice passes over a font it cannot read: another OCR-B serves.
    if (call.rfind("Font.", 0) == 0)
      for (std::string& line : o.dump)
        for (size_t at; (at = line.find("font OCR-B ")) != std::string::npos;) line.replace(at, 11, "font OCRB ");
    bool asClean = o.documents == clean.documents && o.dump == clean.dump && pages == cleanPages;
    bool mayBeSilent = false;
    if (refusedImage) {
      EXPECT_NE(std::find(unplaceable.begin(), unplaceable.end(), Made{o.dump, pages}), unplaceable.end())
          << Difference(o.dump, clean.dump);
      EXPECT_TRUE(Says(o.alerts, kNotPlaced)) << "a refused placement is left out in silence";
    } else if (m.savesPages) {
      // The template, open again or still open.
      if (o.documents > 0) {
        EXPECT_TRUE(o.dump == before) << Difference(o.dump, before);
      }
      if (pages.size() != cleanPages.size()) {
        for (const std::string& alert : o.alerts)
          EXPECT_EQ(alert.find("処理を完了しました"), std::string::npos) << "a run short of pages says it is done";
      }
    } else if (call == kCancelQuestion) {
      EXPECT_EQ(o.documents, clean.documents);
      EXPECT_TRUE(o.dump == before) << "a cancelled run is taken back:\n" << Difference(o.dump, before);
      mayBeSilent = true;
    } else {
      EXPECT_EQ(o.documents, clean.documents);
      EXPECT_TRUE(o.dump == before || o.dump == clean.dump)
          << "neither the good result nor the document as it was:\n"
          << Difference(o.dump, clean.dump) << "\n"
          << Difference(o.dump, before);
    }
    if (!m.savesPages && o.undone > 0) {
      EXPECT_TRUE(o.dump == before) << "a run taken back keeps a change:\n" << Difference(o.dump, before);
    } else if (!m.savesPages && o.dump == before) {
      EXPECT_FALSE(o.modified) << "a run refused before its first change marks the document modified";
    }
    if (m.refusedAt != nullptr && call == m.refusedAt && nth == 1) {
      refusalSeen = true;
      EXPECT_EQ(o.undone, 0) << "a run refused before its first change is taken back";
      EXPECT_TRUE(o.dump == before) << Difference(o.dump, before);
      EXPECT_FALSE(o.modified);
    }
    // What a run left out is told of a page that stands only: not of a run
    // taken back, nor of a page that was not saved.
    if (!m.leftOut.empty() && !refusedImage && (m.savesPages ? pages.empty() : o.dump == before)) {
      EXPECT_FALSE(Says(o.alerts, kLeftOutReport)) << "the report names records of a page that is gone";
    }
    if (!asClean && !mayBeSilent) {
      const std::set<std::string> usual(clean.alerts.begin(), clean.alerts.end());
      bool told = false;
      for (const std::string& alert : o.alerts) told = told || usual.count(alert) == 0;
      EXPECT_TRUE(told) << "a run that did not end as it would have says nothing";
    }
    Quit(!givesBack);
  }
  if (m.refusedAt != nullptr) {
    EXPECT_TRUE(refusalSeen) << "the run makes no " << m.refusedAt;
  }
}

// A run that fails part way takes its page back with the host's undo; when
// the undo fails too, the user reads after the failure that the page could
// not be taken back, and never when it was. Every row that fills in place
// writes a text: its first text insertion fails, after the rows that leave
// things out have noted them. A page taken back lacks nothing: its report
// goes with it; a page the undo left half filled still lacks what it did.
TEST_P(RunFaults, AnUndoThatFailsAfterAFailedRunIsTold) {
  const ModeRow& m = GetParam();
  if (m.savesPages) return;  // the all-pages run takes its page back without the undo
  Start();
  h_->host().KeepCallLog(true);
  Run();
  std::string insert;
  for (const std::string& line : h_->host().CallLog()) {
    const std::string call = line.substr(0, line.find(' '));
    if (call == "ATETextRange.InsertAfter" || call == "ATETextRange.InsertBefore") {
      insert = call;
      break;
    }
  }
  Quit();
  ASSERT_FALSE(insert.empty()) << "the run writes no text";
  const std::string notTakenBack = "ページへの変更を元に戻せませんでした。";
  for (const bool undoFails : {false, true}) {
    SCOPED_TRACE(undoFails ? "the undo fails" : "the undo works");
    Start();
    const std::vector<std::string> before = Dump();
    h_->host().AddFault(host::FaultSpec{insert, h_->host().CallCount(insert) + 1, "", kInjectedErr});
    if (undoFails)
      h_->host().AddFault(
          host::FaultSpec{"Undo.UndoChanges", h_->host().CallCount("Undo.UndoChanges") + 1, "", kInjectedErr});
    const Outcome o = Run();
    ASSERT_FALSE(o.alerts.empty());
    EXPECT_NE(o.alerts.front().find("その他のエラーです。"), std::string::npos) << "why the run stopped comes first";
    if (!undoFails) {
      EXPECT_EQ(o.dump, before) << Difference(o.dump, before);
      EXPECT_FALSE(Says(o.alerts, notTakenBack));
      EXPECT_FALSE(Says(o.alerts, kLeftOutReport)) << "the report names records of a page taken back";
      continue;
    }
    // Next, that the page keeps what the run put in (what the run left out
    // follows).
    ASSERT_GE(o.alerts.size(), 2u);
    EXPECT_NE(o.alerts[1].find(notTakenBack), std::string::npos) << o.alerts[1];
    for (const char* part : m.leftOut) EXPECT_TRUE(Says(o.alerts, part)) << "not told: " << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, RunFaults, ::testing::ValuesIn(ModeRows()),
                         [](const ::testing::TestParamInfo<ModeRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace runfaults
