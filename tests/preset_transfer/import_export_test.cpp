// Import and export through the preset panel: the folder chooser, the
// selection dialog, what is appended where, the room left in the target and
// every refusal, which changes nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "OldPresetFiles.h"
#include "TransferFixture.h"
#include "barcode/eanupc/BOOKParams.h"
#include "core/ParamFields.h"
#include "presets/LegacyPresetFile.h"

namespace transfertest {
namespace {

using oldpresets::OldFile;
using oldpresets::OldKind;
using oldpresets::OldRecord;

const char kJan13Menu[] = "JAN13 (EAN13), アドオン";
const char kOldName[] = "\x8B\x8C\x83\x76\x83\x8A\x83\x5A\x83\x62\x83\x67";  // "旧プリセット" in Shift-JIS
const char kOldNameUtf8[] = "旧プリセット";
const std::string kImportPrompt =
    "folder chooser: \"インポート元の 'VEXA4 User Settings 2012' または 'VEXA4 User Settings' "
    "フォルダを選択してください。\"";
const std::string kExportPrompt =
    "folder chooser: \"エクスポート先の 'VEXA4 User Settings 2012' フォルダを選択してください。\"";

// The record texts of a preset file, its first line left out.
std::vector<std::string> Records(const std::string& file) {
  std::vector<std::string> records;
  size_t at = file.find("\r\n$\t");
  while (at != std::string::npos) {
    const size_t next = file.find("\r\n$\t", at + 2);
    records.push_back(file.substr(at + 2, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return records;
}

std::string Renamed(const std::string& record, const std::string& name) {
  return "$\t" + name + record.substr(record.find("\r\n"));
}

const BarcodeKindUnits* ShownUnits() {
  for (int16_t t = 0; t < kBarcodeTypeCount; ++t)
    if (std::strcmp(kBarcodeIdentities[t].presetFile, gVexaPlugin->barcodeCtrlr->params->presetFileName) == 0)
      return FindBarcodeKindUnits(t);
  return nullptr;
}

// Every kind whose old presets convert now; the others come with their kinds.
const OldKind kOldKinds[] = {
    {"VEXA_PST_JAN13", 1240, "VEXA4_PST_JAN13_EAN13.txt", "JAN13 (EAN13), アドオン", oldpresets::OldEANUPC,
     "491234567890", "4912345678904", 20.5f},
    {"VEXA_PST_JAN8", 1240, "VEXA4_PST_JAN8_EAN8.txt", "JAN8 (EAN8), アドオン", oldpresets::OldEANUPC, "4912349",
     "49123494", 20.5f},
    {"VEXA_PST_UPCA", 1240, "VEXA4_PST_UPCA.txt", "UPC A, アドオン", oldpresets::OldEANUPC, "01234567890",
     "012345678905", 20.5f},
    {"VEXA_PST_UPCE", 1240, "VEXA4_PST_UPCE.txt", "UPC E, アドオン", oldpresets::OldEANUPC, "012345", "00123457",
     20.5f},
    {"VEXA_PST_JTOS", 2264, "VEXA4_PST_Book_ISBN.txt", "書籍JAN, 日本図書コード", oldpresets::OldBook,
     "ISBN4-7561-0283", "97847561028361923055016002", 20.5f},
    {"VEXA_PST_TOSHO13", 2264, "VEXA4_PST_Book_ISBN.txt", "書籍JAN, 日本図書コード", oldpresets::OldBook,
     "4-7561-0283-6", "97847561028361923055016002", 20.5f},
    {"VEXA_PST_MAGAZINE", 1648, "VEXA4_PST_Magazine_J.txt", "共通雑誌コード", oldpresets::OldMagazine,
     "491023456048", "491023456048400680", 20.5f},
    {"VEXA_PST_CODE39", 984, "VEXA4_PST_CODE39.txt", "CODE39 標準, フルセット", oldpresets::OldCode39, "ABC-123",
     "*ABC-123*", 20.5f},
};

class ImportOld : public TransferTest, public ::testing::WithParamInterface<OldKind> {};

TEST_P(ImportOld, PickedPresetsArriveConvertedAndMakeTheBarcodeTheOldRecordDescribes) {
  const OldKind& k = GetParam();
  Open(k.menuText);
  ASSERT_STREQ(Params()->presetFileName, k.presetFile);
  // The book's old file is the one of the ISBN form the panel shows.
  if (std::strncmp(k.kindName, "VEXA_PST_TOSHO13", 32) == 0 || std::strncmp(k.kindName, "VEXA_PST_JTOS", 32) == 0) {
    const bool thirteen = k.kindName[9] == 'T';
    ASSERT_EQ(Play(thirteen ? "choose 1125 ISBNコード＜13桁構成＞:" : "choose 1125 ISBNコード＜10桁構成＞:"), 0);
    ASSERT_EQ(static_cast<Params_BOOK*>(Params())->isbnMode, thirteen ? 1 : 0);
  }
  const std::string folder = OtherFolder("Old");
  const std::string oldPath = folder + "\\" + k.kindName;
  WriteBytes(oldPath, OldFile({k.make(k.kindName, "Default", k.data), k.make(k.kindName, "Last", k.data),
                               k.make(k.kindName, "Skipped", k.data), k.make(k.kindName, kOldName, k.data),
                               k.make(k.kindName, "Second", k.data)}));
  const std::string before = ReadBytes(OwnFile());
  const std::vector<std::string> listed = Listed();

  ASSERT_EQ(Import(folder, {kOldNameUtf8, "Second"}), 0);
  EXPECT_TRUE(Said(kImportPrompt));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  // The records the conversion makes, appended after the file's last one.
  PresetRecordText first, second;
  ASSERT_EQ(ConvertLegacyPresetRecord(oldPath.c_str(), &first, 1), 0);
  ASSERT_EQ(ConvertLegacyPresetRecord(oldPath.c_str(), &second, 2), 0);
  EXPECT_EQ(ReadBytes(OwnFile()), before + first.bytes + second.bytes);
  std::vector<std::string> expected = listed;
  expected.push_back(kOldNameUtf8);
  expected.push_back("Second");
  EXPECT_EQ(Listed(), expected);

  // Applied, the preset gives the old record's barcode.
  ASSERT_EQ(Play("double-click preset:1114 " + Quoted(kOldNameUtf8)), 0);
  const BarcodeKindUnits* units = ShownUnits();
  ASSERT_NE(units, nullptr);
  char check[2];
  ASSERT_EQ(units->checkData(Params(), check), 1);
  EXPECT_EQ(LengthPrefixedView(gVexaGlobals->symbolData), k.symbolData);
  EXPECT_DOUBLE_EQ(FieldNumber(Params(), *FindField(*units->fields, FieldRole::kBarHeight)), k.barHeight);
}

INSTANTIATE_TEST_SUITE_P(EveryConvertedKind, ImportOld, ::testing::ValuesIn(kOldKinds),
                         [](const ::testing::TestParamInfo<OldKind>& row) {
                           return std::string(row.param.kindName + 9);
                         });

TEST_F(TransferTest, ExportThenImportIntoAFreshProfileGivesTheSameFileByteForByte) {
  Open(kJan13Menu);
  ASSERT_EQ(Play("answer-prompt ok 一つ目\nclick preset:1112\nanswer-prompt ok Two\nclick preset:1112\n"
                 "answer-prompt ok 三つ目\nclick preset:1112"),
            0);
  const std::string source = ReadBytes(OwnFile());
  const std::vector<std::string> sourceRecords = Records(source);
  ASSERT_EQ(sourceRecords.size(), 5u);
  // Another installation that has never saved a preset of the kind.
  const std::string fresh = ReadBytes(OwnFile()).substr(0, source.find("\r\n$\t") + 2) + sourceRecords[0] +
                            sourceRecords[1];
  const std::string exportFolder = OtherFolder("Exported");
  WriteBytes(exportFolder + "\\" + Params()->presetFileName, fresh);
  ASSERT_EQ(Play("choose preset:1114 一つ目\nchoose preset:1114 Two ctrl\nchoose preset:1114 三つ目 ctrl\n"
                 "answer-folder " + Quoted(exportFolder) + "\nclick preset:1110"),
            0);
  EXPECT_TRUE(Said(kExportPrompt));
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  const std::string exported = ReadBytes(exportFolder + "\\" + Params()->presetFileName);
  EXPECT_EQ(exported, fresh + sourceRecords[2] + sourceRecords[3] + sourceRecords[4]);
  EXPECT_EQ(ReadBytes(OwnFile()), source);
  ASSERT_EQ(h_->Quit(), std::vector<std::string>{});

  // A fresh profile imports all three from the first installation's folder.
  Open(kJan13Menu);
  const std::string first = OtherFolder("First");
  WriteBytes(first + "\\" + Params()->presetFileName, source);
  WriteBytes(OwnFile(), fresh);
  ASSERT_EQ(Import(first, {"一つ目", "Two", "三つ目"}), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(OwnFile()), exported);
}

TEST_F(TransferTest, ExportAppendsTheSelectedRecordsOrRefusesAndChangesNothing) {
  Open(kJan13Menu);
  ASSERT_EQ(Play("answer-prompt ok P0\nclick preset:1112\nanswer-prompt ok P1\nclick preset:1112\n"
                 "answer-prompt ok P2\nclick preset:1112"),
            0);
  const std::string own = ReadBytes(OwnFile());
  const std::vector<std::string> records = Records(own);
  const std::string head = own.substr(0, own.find("\r\n$\t") + 2);
  const std::string target = head + Renamed(records[0], "Default Setting") + Renamed(records[1], "Last Setting") +
                             Renamed(records[2], "Theirs");
  std::string older = target;
  older.replace(0, std::strlen(kPresetBannerOlder), kPresetBannerOlder);
  std::string otherKind = target;
  otherKind.replace(otherKind.find("VEXA4_PST_JAN13_EAN13.txt"), 25, "VEXA4_PST_JAN8_EAN8.txt");
  struct Case {
    const char* what;
    const char* file;  // null: no file in the folder
    std::string bytes;
    std::string alert;  // "" for none
    std::string after;  // the target afterwards
  } cases[] = {
      {"a current-format file", "ok", target, "", target + records[2] + records[4]},
      {"the older banner", "ok", older, ErrorAlertText(FourCC("!tgt")), older},
      {"no file", nullptr, "", ErrorAlertText(FourCC("!oPn")), "<missing>"},
      {"a file of another kind", "ok", otherKind, ErrorAlertText(FourCC("!exP")), otherKind},
      {"damaged", "ok", target.substr(0, 40), ErrorAlertText(FourCC("!tgt")), target.substr(0, 40)},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = OtherFolder("Export" + std::to_string(n++));
    const std::string file = folder + "\\" + Params()->presetFileName;
    if (c.file != nullptr) WriteBytes(file, c.bytes);
    ASSERT_EQ(Play("choose preset:1114 P0\nchoose preset:1114 P2 ctrl\nanswer-folder " + Quoted(folder) +
                   "\nclick preset:1110"),
              0);
    EXPECT_EQ(TakeAlerts(), c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
    EXPECT_EQ(ReadBytes(file), c.after);
    EXPECT_EQ(ReadBytes(OwnFile()), own);
  }
  // The own folder, and a cancelled choice.
  std::string ownFolder = gVexaGlobals->presetFolderPath;
  ASSERT_EQ(Play("choose preset:1114 P1\nanswer-folder " + Quoted(ownFolder) + "\nclick preset:1110"), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{ErrorAlertText(FourCC("spSt"))});
  ASSERT_EQ(Play("choose preset:1114 P1\nanswer-folder cancel\nclick preset:1110"), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  // Each choice starts in the folder chosen last.
  EXPECT_TRUE(Said(kExportPrompt + " in " + Quoted(ownFolder))) << ownFolder;
  EXPECT_EQ(ReadBytes(OwnFile()), own);
}

TEST_F(TransferTest, RefusedImportsShowTheirReasonAndChangeNothing) {
  Open(kJan13Menu);
  ASSERT_EQ(Play("answer-prompt ok Mine\nclick preset:1112"), 0);
  const std::string own = ReadBytes(OwnFile());
  std::string otherHead = own;
  otherHead.replace(otherHead.find("VEXA4_PST_JAN13_EAN13.txt"), 25, "VEXA4_PST_JAN8_EAN8.txt");
  auto jan = [](const char* kind, const char* name) { return oldpresets::OldEANUPC(kind, name, "491234567890"); };
  const std::string oldFile = OldFile({jan("VEXA_PST_JAN13", "D"), jan("VEXA_PST_JAN13", "L"),
                                       jan("VEXA_PST_JAN13", "U")});
  std::string oldBanner = oldFile;
  oldBanner[3] = '5';
  struct Case {
    const char* what;
    std::string current;  // the folder's current-format file ("" none)
    std::string old;      // its previous-version file ("" none)
  } cases[] = {
      {"an empty folder", "", ""},
      {"a damaged current-format file", own.substr(0, 50), ""},
      {"a current-format file of another kind", otherHead, ""},
      {"a current-format file of another kind beside an old one", otherHead, oldFile},
      {"an old file with another banner", "", oldBanner},
      {"an old file cut in its fixed records", "", oldFile.substr(0, 61 + 1240 + 1000)},
      {"an old file of another kind", "", OldFile({jan("VEXA_PST_JAN8", "D"), jan("VEXA_PST_JAN8", "L"),
                                                   jan("VEXA_PST_JAN8", "U")})},
      {"an old file whose fixed records disagree", "", OldFile({jan("VEXA_PST_JAN13", "D"),
                                                                jan("VEXA_PST_JAN8", "L"), jan("VEXA_PST_JAN13", "U")})},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = OtherFolder("Import" + std::to_string(n++));
    if (!c.current.empty()) WriteBytes(folder + "\\" + Params()->presetFileName, c.current);
    if (!c.old.empty()) WriteBytes(folder + "\\VEXA_PST_JAN13", c.old);
    ASSERT_EQ(Play("answer-folder " + Quoted(folder) + "\nclick preset:1111"), 0);
    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{ErrorAlertText(FourCC("!imP"))});
    EXPECT_EQ(ReadBytes(OwnFile()), own);
  }
  const std::string ownFolder = gVexaGlobals->presetFolderPath;
  ASSERT_EQ(Play("answer-folder " + Quoted(ownFolder) + "\nclick preset:1111"), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{ErrorAlertText(FourCC("spSt"))});
  // A folder whose path and file name do not fit is not cut.
  const std::string deep = "C:\\" + std::string(60, 'a') + "\\" + std::string(60, 'b') + "\\" +
                           std::string(60, 'c') + "\\" + std::string(60, 'd') + "\\" + std::string(40, 'e');
  ASSERT_EQ(Play("answer-folder " + Quoted(deep) + "\nclick preset:1111"), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{ErrorAlertText(FourCC("tLgP"))});
  ASSERT_EQ(Play("answer-folder cancel\nclick preset:1111"), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  // Cancelled in the dialog.
  const std::string folder = OtherFolder("Cancelled");
  WriteBytes(folder + "\\VEXA_PST_JAN13", oldFile);
  ASSERT_EQ(Import(folder, {}), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(OwnFile()), own);
}

TEST_F(TransferTest, TheDialogsOkWaitsForAPick) {
  // What a person does in the dialog before pressing OK.
  const char* const picks[] = {
      "",                                                  // nothing
      "in-dialog choose 1203 U\nin-dialog choose 1203 U ctrl\n",  // picked and taken back
  };
  for (const char* pick : picks) {
    SCOPED_TRACE(pick);
    Open(kJan13Menu);
    const std::string own = ReadBytes(OwnFile());
    const std::string folder = OtherFolder("Old");
    WriteBytes(folder + "\\VEXA_PST_JAN13",
               OldFile({oldpresets::OldEANUPC("VEXA_PST_JAN13", "D", "490000000000"),
                        oldpresets::OldEANUPC("VEXA_PST_JAN13", "L", "490000000000"),
                        oldpresets::OldEANUPC("VEXA_PST_JAN13", "U", "491234567890")}));
    // The disabled OK cannot be pressed: the script stops there.
    EXPECT_NE(Play("answer-folder " + Quoted(folder) + "\n" + pick + "in-dialog click 1\nclick preset:1111"), 0);
    EXPECT_EQ(ReadBytes(OwnFile()), own);
    TakeAlerts();
    h_->Quit();
  }
  h_.reset();
}

TEST_F(TransferTest, RecordsOfAFileWithTheOlderBannerArriveAsUtf8) {
  Open(kJan13Menu);
  const std::string own = ReadBytes(OwnFile());
  const std::vector<std::string> records = Records(own);
  std::string source = own.substr(0, own.find("\r\n$\t") + 2) + records[0] + records[1];
  source.replace(0, std::strlen(kPresetBannerOlder), kPresetBannerOlder);
  source += Renamed(records[1], kOldName);
  const std::string folder = OtherFolder("Older");
  WriteBytes(folder + "\\" + Params()->presetFileName, source);
  ASSERT_EQ(Import(folder, {kOldNameUtf8}), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  EXPECT_EQ(ReadBytes(OwnFile()), own + Renamed(records[1], kOldNameUtf8));
}

TEST_F(TransferTest, ImportAppendsOnlyWhatTheTargetHasRoomFor) {
  Open(kJan13Menu);
  const std::string own = ReadBytes(OwnFile());
  const std::vector<std::string> records = Records(own);
  ASSERT_EQ(records.size(), 2u);
  std::string nearlyFull = own;
  for (int i = 0; i < 1020; ++i) nearlyFull += Renamed(records[1], "F" + std::to_string(i));
  WriteBytes(OwnFile(), nearlyFull);
  std::string source = own;
  for (int i = 0; i < 6; ++i) source += Renamed(records[1], "S" + std::to_string(i));
  const std::string folder = OtherFolder("Six");
  WriteBytes(folder + "\\" + Params()->presetFileName, source);

  ASSERT_EQ(Import(folder, {"S0", "S1", "S2", "S3", "S4", "S5"}), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"プリセット数が限界を超えますので一部またはすべてインポートできません。"});
  std::string full = nearlyFull;
  for (int i = 0; i < 4; ++i) full += Renamed(records[1], "S" + std::to_string(i));
  EXPECT_EQ(ReadBytes(OwnFile()), full);

  // Full: told before any folder is asked for.
  const size_t choosers = ChooserCount();
  ASSERT_EQ(Play("click preset:1111"), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"これ以上プリセットを追加できません。"});
  EXPECT_EQ(ChooserCount(), choosers);
  EXPECT_EQ(ReadBytes(OwnFile()), full);
}

}  // namespace
}  // namespace transfertest
