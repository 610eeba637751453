// The QR panel played as a person uses it: symbols made from the panel and
// read by ZXing-C++ and ZBar from the saved document, the settings every
// control stores, the status read-outs, tags and "Last Setting" read back,
// the data types without their dialogs (file, attachment), and what the
// panel does with data that cannot be a symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "QRKindSupport.h"
#include "QRTestSupport.h"
#include "Scan.h"
#include "barcode/common/BarcodeViewController.h"
#include "barcode/twod/QRCtrlr.h"
#include "barcode/twod/QRMobileFormats.h"
#include "barcode/twod/QRWorkData.h"
#include "barcode/twod/encoders/QRSymbol.h"
#include "core/StatusReporter.h"
#include "core/VexaGlobals.h"

namespace {
using namespace qrkind;

bool ReadOnly(int id) {
  return (::GetWindowLongW(Ctrlr()->BarcodeView()->GetDlgItem(id)->m_hWnd, GWL_STYLE) & ES_READONLY) != 0;
}

using QRPanel = QRPanelTest;

TEST_F(QRPanel, KanjiTextFromThePanelDecodesWithZXingAndZBar) {
  const std::string text = "ＶＥＸＡ４の漢字テキスト：品番ABC-123 数量42個";
  ASSERT_EQ(Play(Set(kData, text) + "\nclick 2001"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  vexatest::TempDir dir;
  std::vector<std::string> zbar;
  const std::vector<Reading> read = SaveAndRead(*h, dir.path(), PageAround(Groups()[0]), &zbar);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].text, text);
  EXPECT_EQ(read[0].bytes, Sjis(text));
  EXPECT_EQ(read[0].ecLevel, "M");
  EXPECT_FALSE(read[0].hasECI);
  EXPECT_EQ(zbar, std::vector<std::string>{"QR-Code:" + text});
}

// What the panel shows as the version in its status: " n / c （型番: V..."
int StatusVersion() {
  const std::string status = ControlText(kStatus);
  const size_t at = status.find("型番: ");
  return at == std::string::npos ? -1 : std::atoi(status.c_str() + at + std::strlen("型番: "));
}

TEST_F(QRPanel, HeldDataTableDecodesWithItsVersionLevelECIAndParts) {
  const std::string structured = "STRUCTURED APPEND OVER THREE SYMBOLS, EACH WITH ITS HEADER: 0123456789";
  uint8_t parity = 0;
  for (char c : structured) parity ^= static_cast<uint8_t>(c);
  const struct {
    const char* name;
    std::string mode, level;
    bool gs1;
    std::string parts;
    std::string typed;
    std::string bytes;  // what the symbols hold, joined
    bool eci;
    std::string identifier;
  } cases[] = {
      {"numeric", "数字（半角 0~9）", "L (7%)", false, "", "01234567890123456789012345678901234567890",
       "01234567890123456789012345678901234567890", false, "]Q1"},
      {"alphanumeric", "英数字（半角 0~9, A~Z, SP$%*+-./:）", "M (15%)", false, "", "HELLO WORLD 123 $%*+-./:",
       "HELLO WORLD 123 $%*+-./:", false, "]Q1"},
      {"byte", "8ビットバイト", "Q (25%)", false, "", "hello, world", "hello, world", false, "]Q1"},
      {"UTF-8 with ECI", "UTF-8", "H (30%)", false, "", "Grüße aus 東京", "Grüße aus 東京", true, "]Q1"},
      {"GS1 with variable-length AIs", "Shift-JIS（推奨）", "M (15%)", true, "",
       "(01)0001234567890(10)ABC123(17)991231", "010001234567890510ABC123\x1D" "17991231", false, "]Q3"},
      {"three parts", "Shift-JIS（推奨）", "L (7%)", false, "3", structured, structured, false, "]Q1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string script = "deselect\n" + Choose(kMode, c.mode) + "\n" + Choose(kLevel, c.level);
    if (c.gs1) script += "\nanswer ok\ncheck 1972 on";
    script += "\n" + Choose(kParts, c.parts.empty() ? "自動判別（推奨: 最小）" : c.parts);
    script += "\n" + Set(kData, c.typed) + "\nclick 2001";
    ASSERT_EQ(Play(script), 0);
    // The version the planning gives the expected raw data with these settings.
    QRAnalysis expected;
    ASSERT_EQ(AnalyzeQRData(qr::SettingsOf(*Record()), reinterpret_cast<const uint8_t*>(c.bytes.data()),
                            static_cast<int>(c.bytes.size()), &expected),
              1);
    EXPECT_EQ(StatusVersion(), expected.versionInUse);
    ASSERT_FALSE(Groups().empty()) << ControlText(kStatus);
    host::Art* group = Groups().front();
    vexatest::TempDir dir;
    std::vector<Reading> read = SaveAndRead(*h, dir.path(), PageAround(group));
    const int parts = c.parts.empty() ? 1 : std::atoi(c.parts.c_str());
    // Several symbols are read one by one in the order of their headers (a
    // symbol the reader finds twice counts once); the reader adds the sequence
    // it joined from them, without a place in it.
    if (parts > 1) {
      const auto merged = std::find_if(read.begin(), read.end(), [](const Reading& r) { return r.sequenceIndex < 0; });
      ASSERT_NE(merged, read.end());
      EXPECT_EQ(merged->text, c.typed);
      read.erase(merged);
    }
    std::sort(read.begin(), read.end(), [](const Reading& a, const Reading& b) { return a.sequenceIndex < b.sequenceIndex; });
    read.erase(std::unique(read.begin(), read.end(),
                           [](const Reading& a, const Reading& b) { return a.sequenceIndex == b.sequenceIndex && a.bytes == b.bytes; }),
               read.end());
    ASSERT_EQ(static_cast<int>(read.size()), parts);
    std::string joined;
    for (int t = 0; t < parts; ++t) {
      const Reading& r = read[static_cast<size_t>(t)];
      joined += r.bytes;
      EXPECT_EQ(r.ecLevel, std::string(1, c.level[0]));
      EXPECT_EQ(r.hasECI, c.eci);
      EXPECT_EQ(r.identifier, c.identifier);
      if (parts > 1) {
        EXPECT_EQ(r.sequenceIndex, t);
        EXPECT_EQ(r.sequenceSize, parts);
        EXPECT_EQ(r.sequenceId, std::to_string(parity));
      } else {
        EXPECT_EQ(r.sequenceIndex, -1);
      }
    }
    EXPECT_EQ(joined, c.bytes);
    // The drawn symbols are of the version the status names.
    for (const DrawnSymbol& s : DrawnSymbols(group, Record()->moduleSize, Record()->quietZone))
      EXPECT_EQ(s.size, 4 * expected.versionInUse + 17);
    if (c.gs1) {
      ASSERT_EQ(Play("check 1972 off"), 0);
    }
    ASSERT_EQ(Play("deselect\nclose-document\nnew-document"), 0);
  }
}

TEST_F(QRPanel, TheDefaultSymbolEqualsTheReferenceEncoders) {
  // zint chooses byte mode and the mask of lowest penalty for the sample, as we do.
  ASSERT_EQ(Play("click 2001"), 0);
  const std::vector<DrawnSymbol> drawn = DrawnSymbols(Groups()[0], Record()->moduleSize, Record()->quietZone);
  ASSERT_EQ(drawn.size(), 1u);
  const std::string command = "zint -b QR --secure=2 --dump -d 'https://vexa4.example.jp/'";
  EXPECT_EQ(drawn[0].rows, vexatest::ZintDumpRows(vexatest::RunCommand(command), drawn[0].size)) << command;
}

TEST_F(QRPanel, SettingsReachTheRecordAndComeBackFromTheTags) {
  const std::string script = "deselect\n" + Choose(kLevel, "Q (25%)") + "\n" + Choose(kVersion, "5") + "\n" +
                             Choose(kMode, "8ビットバイト") + "\n" + Choose(kParts, "2") + "\n" + Choose(kColumns, "1") +
                             "\n" + Choose(kMask, "3") + "\n" + Choose(kLineEnd, "<LF>") + "\n" + Set(kQuietZone, "6") +
                             "\n" + Set(kModuleSize, "0.5") + "\n" + Set(kCorrection, "15") + "\ncheck 1979 on\n" +
                             Set(kData, "SETTINGS COME BACK") + "\nclick 2001";
  ASSERT_EQ(Play(script), 0);
  const Params_QR& r = *Record();
  EXPECT_EQ(r.level, 2);
  EXPECT_EQ(r.versionModel2, 4);
  EXPECT_EQ(r.mode, 2);
  EXPECT_EQ(r.partCount, 2);
  EXPECT_EQ(r.maxColumns, 1);
  EXPECT_EQ(r.mask, 3);
  EXPECT_EQ(r.lineEnd, 1);
  EXPECT_EQ(r.quietZone, 6);
  EXPECT_EQ(r.moduleSize, 0.5);
  EXPECT_EQ(r.barWidthCorrection, 15);
  EXPECT_EQ(r.transparentBackground, 1);
  EXPECT_EQ(ControlText(kMaskText), " 3 （ユーザ指定）");
  EXPECT_EQ(ControlText(kStatus), " 9 / 58 （型番: 5  連結数: 2）");
  // side (37 + 12) x 0.5 = 24.5; two symbols in one column.
  EXPECT_EQ(ControlText(kSize), "24.5 x 49");
  // The panel as it was, after the barcode is selected again.
  const int controls[] = {kModel, kLevel, kVersion, kMode, kParts, kColumns, kMask, kLineEnd, kDataType};
  std::map<int, int> indexes;
  for (int id : controls) indexes[id] = ComboIndex(id);
  std::map<int, std::string> texts;
  for (int id : {kData, kQuietZone, kModuleSize, kCorrection, kStatus, kMaskText, kSize}) texts[id] = ControlText(id);
  ASSERT_EQ(Play("deselect\n" + Choose(kLevel, "L (7%)") + "\n" + Choose(kVersion, "自動判別（推奨: 最小）") + "\n" +
                 Choose(kMask, "自動判別（推奨）") + "\n" + Set(kData, "other") + "\n" + Set(kQuietZone, "4") +
                 "\ncheck 1979 off"),
            0);
  ASSERT_EQ(Play("select-barcode 1"), 0);
  for (int id : controls) EXPECT_EQ(ComboIndex(id), indexes[id]) << id;
  for (const auto& [id, text] : texts) EXPECT_EQ(ControlText(id), text) << id;
  EXPECT_EQ(Record()->transparentBackground, 1);
}

TEST_F(QRPanel, LastSettingWithSixtyThousandBytesSurvivesARestart) {
  // 20,000 kanji and 20,000 digits: 60,000 bytes in the record, 80,000 in the panel.
  std::string text;
  for (int i = 0; i < 20000; ++i) text += (i % 2 ? "漢1" : "字2");
  ASSERT_EQ(Play(Set(kData, text)), 0);
  ASSERT_EQ(std::strlen(Record()->data), 60000u);
  ASSERT_EQ(Play(std::string("restart\nnew-document\n") + kMenuLine), 0);
  EXPECT_EQ(std::strlen(Record()->data), 60000u);
  EXPECT_EQ(DataUtf8(), text);
  EXPECT_EQ(ControlText(kData), text);
}

TEST_F(QRPanel, StatusSizeAndMaskReadOuts) {
  ASSERT_EQ(Play(Set(kData, "123")), 0);
  EXPECT_EQ(ControlText(kStatus), " 3 / 34 （型番: 1　単独）");
  EXPECT_EQ(ControlText(kMaskText), " 自動判別");
  EXPECT_EQ(ControlText(kSize), "10.2312 x 10.2312");
  ASSERT_EQ(Play(Choose(kMask, "5")), 0);
  EXPECT_EQ(ControlText(kMaskText), " 5 （ユーザ指定）");
  // 60 letters over three symbols: two columns and two rows of the automatic grid.
  ASSERT_EQ(Play(Choose(kParts, "3") + "\n" + Choose(kColumns, "自動") + "\n" + Set(kData, std::string(60, 'A'))), 0);
  const std::string status = ControlText(kStatus);
  EXPECT_EQ(status.rfind(" 20 / ", 0), 0u) << status;
  const int v = StatusVersion();
  EXPECT_NE(status.find("（型番: " + std::to_string(v) + "  連結数: 3）"), std::string::npos) << status;
  const double side = (4 * v + 17 + 8) * 0.3528;
  char size[64];
  std::snprintf(size, sizeof size, "%g x %g", 2 * side, 2 * side);
  EXPECT_EQ(ControlText(kSize), size);
  // Data that do not suit the mode.
  ASSERT_EQ(Play(Choose(kParts, "自動判別（推奨: 最小）") + "\n" + Choose(kMode, "数字（半角 0~9）") + "\n" + Set(kData, "12A")), 0);
  EXPECT_EQ(ControlText(kStatus), "?");
  EXPECT_EQ(ControlText(kMaskText), "?");
  EXPECT_FALSE(ControlEnabled(kCreate)) << "data that do not fit build nothing";
}

TEST_F(QRPanel, ListsAndNumbersAsTyped) {
  // Model 1 after the question: the version list ends at 14 and the selection stays.
  ASSERT_EQ(Play(Choose(kVersion, "5") + "\nanswer ok\n" + Choose(kModel, "モデル１（非推奨）")), 0);
  EXPECT_EQ(Record()->model, 0);
  EXPECT_EQ(Record()->versionModel1, 4);
  EXPECT_EQ(ComboIndex(kVersion), 6);
  // Back to Model 2 and to 1 again: "15" to "40" come back once, never twice.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(Play(Choose(kModel, "モデル２") + "\nanswer ok\n" + Choose(kModel, "モデル１（非推奨）")), 0);
    ASSERT_EQ(Play(Choose(kModel, "モデル２")), 0);
    EXPECT_EQ(static_cast<int>(Ctrlr()->BarcodeView()->GetDlgItem(kVersion)->SendMessage(CB_GETCOUNT)), 42);
  }
  // Version 20 of Model 2, then Model 1: no item stays selected, and the record holds -3 (automatic).
  ASSERT_EQ(Play(Choose(kVersion, "20") + "\nanswer ok\n" + Choose(kModel, "モデル１（非推奨）")), 0);
  EXPECT_EQ(ComboIndex(kVersion), -1);
  EXPECT_EQ(Record()->versionModel1, -3);
  // A refused question leaves Model 2.
  ASSERT_EQ(Play(Choose(kModel, "モデル２") + "\nanswer cancel\n" + Choose(kModel, "モデル１（非推奨）")), 0);
  EXPECT_EQ(Record()->model, 1);
  EXPECT_EQ(ComboIndex(kModel), 1);
  // A separator selects the item after it.
  ASSERT_EQ(Play(Choose(kVersion, "-") + "\n" + Choose(kParts, "-") + "\n" + Choose(kMask, "-")), 0);
  EXPECT_EQ(Record()->versionModel2, 0);
  EXPECT_EQ(Record()->partCount, 1);
  EXPECT_EQ(Record()->mask, 0);
  // Quiet zones round half away from zero and stay in 4 to 100; module sizes in 0 to 1000.
  const struct {
    const char* typed;
    int quiet;
  } quiet[] = {{"2.5", 4}, {"7.5", 8}, {"-3", 4}, {"150", 100}, {"letters", 4}};
  for (const auto& q : quiet) {
    ASSERT_EQ(Play(Set(kQuietZone, q.typed)), 0);
    EXPECT_EQ(Record()->quietZone, q.quiet) << q.typed;
    EXPECT_EQ(ControlText(kQuietZone), std::to_string(q.quiet)) << q.typed;
  }
  ASSERT_EQ(Play(Set(kModuleSize, "letters")), 0);
  EXPECT_EQ(Record()->moduleSize, 0);
  ASSERT_EQ(Play(Set(kModuleSize, "2000")), 0);
  EXPECT_EQ(Record()->moduleSize, 1000);
  ASSERT_EQ(Play(Set(kModuleSize, "0.3") + "\nspin 1982 up"), 0);
  EXPECT_NEAR(Record()->moduleSize, 0.4, 1e-12);
  ASSERT_EQ(Play(Set(kQuietZone, "6") + "\nspin 1989 down"), 0);
  EXPECT_EQ(Record()->quietZone, 5);
}

TEST_F(QRPanel, ControlCodesAndLineBreaksBecomeTokens) {
  // Into an empty data edit at its start; the list's first item inserts nothing.
  ASSERT_EQ(Play(Set(kData, "") + "\n" + Choose(kControlCode, "<HT> ( <TAB> )") + "\n" +
                 Choose(kControlCode, "入力用制御コード")),
            0);
  EXPECT_EQ(ControlText(kData), "<HT>");
  EXPECT_EQ(ComboIndex(kControlCode), 0);
  // A real line break typed with Ctrl+Enter, shown again as the line end's tokens.
  ASSERT_EQ(Play(Set(kData, "A") + "\nfocus 1974\nkey ctrl-enter\nkey tab"), 0);
  EXPECT_EQ(ControlText(kData), "A<CR><LF>");
  EXPECT_STREQ(Record()->data, "A<CR><LF>");
  ASSERT_EQ(Play(Choose(kLineEnd, "<LF>") + "\n" + Set(kData, "A\nB")), 0);
  EXPECT_EQ(ControlText(kData), "A<LF>B");
  // Enter without Ctrl gives the keyboard back to the host and types nothing.
  ASSERT_EQ(Play("focus 1974\nkey enter"), 0);
  EXPECT_EQ(ControlText(kData), "A<LF>B");
}

TEST_F(QRPanel, UTF8IsRefusedForMobileFormatsAndModel1) {
  ASSERT_EQ(Play(Choose(kMode, "UTF-8") + "\n" + Set(kData, "é")), 0);
  EXPECT_EQ(Record()->mode, -1);
  EXPECT_STREQ(Record()->data, "é");
  ASSERT_EQ(Play("answer ok\n" + Choose(kModel, "モデル１（非推奨）") + "\nexpect-alert " + Q(kQRModel1Question) +
                 "\nexpect-alert " + Q(kQRUtf8Model1Alert)),
            0);
  EXPECT_EQ(Record()->mode, -2);
  // "é" has no Shift-JIS form: the record keeps "?", and so does the panel.
  EXPECT_STREQ(Record()->data, "?");
  EXPECT_EQ(ControlText(kData), "?");
}

TEST_F(QRPanel, GS1BoxAndItsExcludedCharacters) {
  // Refused: the box is cleared and nothing else happens.
  ASSERT_EQ(Play("answer cancel\nclick 1972\nexpect-alert " + Q(kQRGS1Question)), 0);
  EXPECT_EQ(Record()->gs1, 0);
  EXPECT_EQ(ComboIndex(kGS1) == 0, true);
  EXPECT_FALSE(ControlEnabled(kExcluded));
  ASSERT_EQ(Play("answer ok\ncheck 1972 on"), 0);
  EXPECT_EQ(Record()->gs1, 1);
  EXPECT_TRUE(ControlEnabled(kExcluded));
  EXPECT_FALSE(ControlEnabled(kControlCode));
  // A space as an excluded character; the check digit corrected in the record and the panel.
  ASSERT_EQ(Play(Set(kExcluded, " ") + "\n" + Set(kData, "(01) 0001234567890 (10)X")), 0);
  EXPECT_STREQ(Record()->excludedChars, " ");
  EXPECT_STREQ(Record()->data, "(01) 0001234567890 5(10)X");
  EXPECT_EQ(ControlText(kData), "(01) 0001234567890 5(10)X");
  // Off again: no excluded characters are kept.
  ASSERT_EQ(Play("check 1972 off"), 0);
  EXPECT_STREQ(Record()->excludedChars, "");
}

TEST_F(QRPanel, GS1DataWhoseAIsCannotBeToldApartAreRefused) {
  ASSERT_EQ(Play("answer ok\ncheck 1972 on"), 0);
  const struct {
    const char* data;
    bool valid;
  } cases[] = {
      {"(01)04912345678904(10)AB", true},
      {"(0123456)ABC", false},             // an AI of seven characters
      {"(01)04912345678904(10ABCDE", false},  // the closing bracket missing
      {"(((", false},                      // brackets and nothing in them
      {"0104912345678904", true},          // no brackets: taken as the element string
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    ASSERT_EQ(Play(Set(kData, c.data)), 0);
    EXPECT_EQ(ControlEnabled(kCreate), c.valid);
    EXPECT_EQ(ControlText(kStatus) == "?", !c.valid) << ControlText(kStatus);
    EXPECT_EQ(ControlText(kMaskText) == "?", !c.valid);
  }
  // The dispatch's check (merges, regeneration) refuses them too.
  ASSERT_EQ(Play(Set(kData, "(0123456)ABC")), 0);
  char check[2] = "";
  EXPECT_EQ(qr::CheckData(Record(), check), 0);
  EXPECT_STREQ(check, "?");
}

TEST_F(QRPanel, DataReadFromAFile) {
  const std::string text = "一行目\r\n二行目\tタブ";
  // A UTF-8 file in Shift-JIS mode is converted; its line breaks and tabs shown as tokens.
  PutFile("C:\\data\\utf8.txt", text);
  ASSERT_EQ(Play("answer-file C:\\data\\utf8.txt\n" + Choose(kDataType, kFromFile)), 0);
  EXPECT_EQ(Record()->dataType, kQRDataFromFile);
  EXPECT_EQ(DataUtf8(), "一行目<CR><LF>二行目<HT>タブ");
  EXPECT_TRUE(ReadOnly(kData));
  EXPECT_TRUE(ControlEnabled(kGS1)) << "read from a file, the data may still be GS1";
  // A Shift-JIS file in UTF-8 mode is converted the other way.
  PutFile("C:\\data\\sjis.txt", Sjis("漢字"));
  ASSERT_EQ(Play(Choose(kMode, "UTF-8") + "\nanswer-file C:\\data\\sjis.txt\n" + Choose(kDataType, kFromFile)), 0);
  EXPECT_STREQ(Record()->data, "漢字");
  // A file too long for the data is refused whole; the data stay.
  PutFile("C:\\data\\long.txt", std::string(70000, 'x'));
  ASSERT_EQ(Play("answer-file C:\\data\\long.txt\n" + Choose(kDataType, kFromFile) +
                 "\nexpect-alert " + Q(ErrorAlertText(FourCC("tLFs")))),
            0);
  EXPECT_STREQ(Record()->data, "漢字");
  // A cancelled file dialog is silent and changes nothing.
  ASSERT_EQ(Play("answer-file cancel\n" + Choose(kDataType, kFromFile) + "\nexpect-no-alert"), 0);
  EXPECT_STREQ(Record()->data, "漢字");
}

TEST_F(QRPanel, ContentAttachment) {
  const std::string gif = "GIF89a" + std::string(40, '\x01');
  PutFile("C:\\data\\画像.gif", gif);
  ASSERT_EQ(Play(Set(kData, "keep me") + "\nanswer-file C:\\data\\画像.gif\n" + Choose(kDataType, kAttachment)), 0);
  EXPECT_EQ(Record()->dataType, kQRDataAttachment);
  EXPECT_EQ(ControlText(kData), "CNTS:TYPE:image/gif;LNG:46;BODY:<画像.gif>;;");
  EXPECT_FALSE(ControlEnabled(kGS1));
  ASSERT_EQ(Play("click 2001"), 0);
  vexatest::TempDir dir;
  const std::vector<Reading> read = SaveAndRead(*h, dir.path(), PageAround(Groups()[0]));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].bytes, "CNTS:TYPE:image/gif;LNG:46;BODY:" + gif + ";;");
  // The barcode selected again composes the same raw data from its field record.
  ASSERT_EQ(Play("deselect\nanswer ok\n" + Choose(kDataType, kFreeEdit) + "\nselect-barcode 1"), 0);
  EXPECT_EQ(Record()->dataType, kQRDataAttachment);
  EXPECT_EQ(ControlText(kData), "CNTS:TYPE:image/gif;LNG:46;BODY:<画像.gif>;;");
}

TEST_F(QRPanel, AttachmentsTooLargeOrOfOtherTypesLeaveTheDataAsTheyWere) {
  const struct {
    const char* file;
    std::string bytes;
    ResultCode alert;
  } cases[] = {
      {"C:\\data\\big.gif", "GIF89a" + std::string(69994, 'g'), FourCC("tLFs")},
      {"C:\\data\\near.gif", "GIF89a" + std::string(65494, 'g'), FourCC("tLFs")},
      {"C:\\data\\three.gif", "GIF", FourCC("UnSf")},
      {"C:\\data\\image.png", "\x89PNG\r\n\x1A\n", FourCC("UnSf")},
  };
  ASSERT_EQ(Play(Set(kData, "keep me")), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PutFile(c.file, c.bytes);
    ASSERT_EQ(Play(std::string("answer-file ") + c.file + "\n" + Choose(kDataType, kAttachment) + "\nexpect-alert " +
                   Q(ErrorAlertText(c.alert))),
              0);
    EXPECT_EQ(Record()->dataType, kQRDataFreeEdit);
    EXPECT_EQ(ComboIndex(kDataType), 0);
    EXPECT_STREQ(Record()->data, "keep me");
    EXPECT_STREQ(Record()->mobileFields, "");
    EXPECT_EQ(ControlText(kData), "keep me");
    // The symbol built next is of the data the panel shows.
    ASSERT_EQ(Play("click 2001"), 0);
    vexatest::TempDir dir;
    const std::vector<Reading> read = SaveAndRead(*h, dir.path(), PageAround(Groups()[0]));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].bytes, "keep me");
    ASSERT_EQ(Play("deselect\nclose-document\nnew-document"), 0);
  }
}

TEST_F(QRPanel, DataTooLargeForAnySymbolShowsQuestionMarks) {
  ASSERT_EQ(Play(Choose(kLevel, "H (30%)") + "\n" + Set(kData, std::string(30000, 'x'))), 0);
  EXPECT_EQ(ControlText(kStatus), "?");
  EXPECT_EQ(ControlText(kMaskText), "?");
  EXPECT_FALSE(ControlEnabled(kCreate));
  EXPECT_EQ(Record()->partsInUse, 16);
  EXPECT_EQ(std::strlen(Record()->data), 30000u);
  EXPECT_TRUE(Groups().empty());
}

TEST_F(QRPanel, TheSelectionSyncIsSkippedOnlyAfterARegeneration) {
  ASSERT_EQ(Play(Set(kData, "first") + "\nclick 2001\ndeselect\n" + Set(kData, "second") + "\nclick 2001\ndeselect"), 0);
  ASSERT_EQ(Groups().size(), 2u);
  // "ライブ" off: typing regenerates nothing, so the flag stays clear and the
  // next selection (with "ライブ" on again, which loads the panel) is shown.
  ASSERT_EQ(Play("select-barcode 1\ncheck 2000 off\n" + Set(kData, "typed")), 0);
  EXPECT_EQ(gVexaGlobals->skipNextSelectionSync, 0);
  ASSERT_EQ(Play("check 2000 on\nselect-barcode 2"), 0);
  const std::string second = ControlText(kData);
  EXPECT_TRUE(second == "first" || second == "second");
  ASSERT_EQ(Play("select-barcode 1"), 0);
  EXPECT_NE(ControlText(kData), second);
  // "ライブ" on: the rebuilt barcode's own selection does not reload the panel.
  ASSERT_EQ(Play("check 2000 on\n" + Set(kData, "typed live")), 0);
  EXPECT_EQ(ControlText(kData), "typed live");
  EXPECT_EQ(gVexaGlobals->skipNextSelectionSync, 0) << "the rebuild's notification took it";
  // Data that do not fit regenerate nothing either.
  ASSERT_EQ(Play(Choose(kMode, "数字（半角 0~9）") + "\n" + Set(kData, "not digits") + "\nselect-barcode 2"), 0);
  EXPECT_NE(ControlText(kData), "not digits");
}

TEST_F(QRPanel, SwitchingKindsLeavesNoPartBlocksBehind) {
  ASSERT_EQ(Play(Choose(kParts, "3") + "\n" + Set(kData, std::string(90, 'Q'))), 0);
  auto partBlocks = [&] {
    int n = 0;
    for (const std::string& live : h->host().LiveObjects())
      if (live.find("QRDataInfo") != std::string::npos) ++n;
    return n;
  };
  EXPECT_EQ(partBlocks(), 3);
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(Play("menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\n" + std::string(kMenuLine)), 0);
  EXPECT_EQ(partBlocks(), 3);
}

}  // namespace

// The input dialogs, run from the data-type list: fields typed in a dialog
// (commands queued for it), then OK.
std::string InDialog(const std::vector<std::pair<int, std::string>>& fields) {
  std::string script;
  for (const auto& [id, text] : fields) script += "in-dialog " + Set(id, text) + "\n";
  return script + "in-dialog click 1\n";
}

TEST_F(QRPanel, AddressBookDialogMakesMECARDThatDecodes) {
  const std::string expected = "MECARD:N:ABC;SOUND:ｱｲｳ;TEL:0312345678;;";
  ASSERT_EQ(Play(InDialog({{2039, "ABC"}, {2041, "ｱｲｳ"}, {2043, "03 1234 5678"}}) + Choose(kDataType, kMECARD)), 0);
  EXPECT_EQ(Record()->dataType, kQRDataMECARD);
  EXPECT_EQ(DataUtf8(), expected);
  EXPECT_EQ(ControlText(kData), expected);
  EXPECT_TRUE(ReadOnly(kData));
  EXPECT_FALSE(ControlEnabled(kGS1));
  ASSERT_EQ(Play("click 2001"), 0);
  vexatest::TempDir dir;
  const std::vector<Reading> read = SaveAndRead(*h, dir.path(), PageAround(Groups()[0]));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].bytes, Sjis(expected));
  // A required field left empty keeps the dialog open; Cancel then restores
  // the type and fields before it.
  ASSERT_EQ(Play("in-dialog " + Set(2041, "") + "\nin-dialog click 1\nin-dialog click 2\n" + Choose(kDataType, kMEMORY)), 0);
  EXPECT_EQ(Record()->dataType, kQRDataMECARD);
  EXPECT_EQ(DataUtf8(), expected);
}

TEST_F(QRPanel, ReopeningEachDialogAndPressingOKChangesNothing) {
  // A body of many short lines: as tokens it is far longer than the body edit holds.
  std::string longBody;
  for (int i = 0; i < 150; ++i) longBody += (i ? "\n" : "") + std::string("abc");
  const struct {
    const char* type;
    std::vector<std::pair<int, std::string>> fields;
    const char* data;
  } cases[] = {
      {kMECARD, {{2039, "山田"}, {2040, "太郎"}, {2041, "ヤマダ"}, {2043, "090-1234-5678"}, {2051, "メモ:書き"}}, nullptr},
      {kMATMSG, {{2058, "user@example.jp"}, {2059, "件名"}, {2060, "line1\nline2\nline3"}},
       "MATMSG:TO:user@example.jp;SUB:件名;BODY:line1<CR><LF>line2<CR><LF>line3;;"},
      {kMATMSG, {{2058, "user@example.jp"}, {2059, ""}, {2060, longBody}}, nullptr},
      {kMEBKM, {{2061, "タイトル"}, {2062, "https://example.jp/"}}, "MEBKM:TITLE:タイトル;URL:https\\://example.jp/;;"},
      {kLAPL, {{2064, "http://example.jp/app.jam"}, {2065, "run"}, {2063, "a,1"}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_EQ(Play(InDialog(c.fields) + Choose(kDataType, c.type)), 0);
    if (c.data != nullptr) {
      EXPECT_EQ(DataUtf8(), c.data);
    }
    const std::string data = Record()->data, fields = Record()->mobileFields;
    ASSERT_FALSE(fields.empty());
    // The same type again: its dialog shows the stored fields; OK keeps them.
    ASSERT_EQ(Play("in-dialog click 1\n" + Choose(kDataType, c.type)), 0);
    EXPECT_EQ(Record()->mobileFields, fields);
    EXPECT_EQ(Record()->data, data);
    ASSERT_EQ(Play("answer ok\n" + Choose(kDataType, kFreeEdit)), 0);
  }
}
