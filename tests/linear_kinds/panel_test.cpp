// The NW-7, Code 93 and Code 11 panels played as a person uses them: the
// symbols made from them read back from the document by the decoders, the
// start/stop choices and check options, the control-code combo at the
// remembered caret, refused data, and a barcode selected again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuiltBars.h"
#include "KindPanel.h"
#include "Scan.h"
#include "barcode/linear/Code11Params.h"
#include "barcode/linear/Code93Params.h"
#include "barcode/linear/NW7Params.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace lktest {
namespace {

// The newest barcode's bars as an image.
vexatest::GreyImage NewestImage(const std::vector<host::Art*>& groups) {
  EXPECT_FALSE(groups.empty());
  vexatest::ArtGeometry art;
  vexatest::GeometryOfArt(groups.front(), &art);
  return vexatest::Rasterize(art.geometry, 6, 10);
}

// ---- NW-7

constexpr int kNW7CheckText = 1306, kNW7Start = 1039, kNW7Stop = 1040, kNW7Kind = 1041, kNW7KindLabel = 1312;
constexpr int kNW7Width = 1323, kNW7Create = 1329;

class NW7Panel : public vexatest::KindPanelTest {
 protected:
  NW7Panel() : KindPanelTest("コーダバー (NW-7)") {}
  Params_NW7& Record() { return RecordAs<Params_NW7>(); }
};

TEST_F(NW7Panel, TheModulus16CharacterIsAppendedAndRead) {
  ASSERT_EQ(Play("choose 1039 データに含む\nchoose 1040 データに含む\nset 1305 A1234B\nclick 1315\n"
                 "choose 1041 モジュラス16"),
            0);
  EXPECT_EQ(Text(kNW7CheckText), "5");
  EXPECT_TRUE(Enabled(kNW7Create));
  EXPECT_EQ(Record().checkDigitMode, 2);
  EXPECT_EQ(Record().checkDigitKind, 6);
  ASSERT_EQ(Play("click 1329"), 0);
  const vexatest::GreyImage image = NewestImage(Groups());
  const vexatest::ZXingReading z = vexatest::ReadWithZXing(image, "Codabar");
  EXPECT_EQ(z.text, "A12345B");
  EXPECT_EQ(vexatest::ReadWithZBar(image), std::set<std::string>{"Codabar:A12345B"});
  EXPECT_EQ(Texts(Groups().front()), (std::vector<std::string>{"B", "5", "4", "3", "2", "1", "A"}));
  // The tags hold the data as typed; the check character is added at each build.
  EXPECT_EQ(Tag(Groups().front(), "b"), "A1234B");
}

TEST_F(NW7Panel, StartAndStopChoicesFrameTheData) {
  // Chosen as part of the data, the data must carry them.
  ASSERT_EQ(Play("choose 1039 データに含む\nchoose 1040 データに含む\nset 1305 A123B"), 0);
  EXPECT_TRUE(Enabled(kNW7Create));
  ASSERT_EQ(Play("set 1305 123"), 0);
  EXPECT_FALSE(Enabled(kNW7Create));
  EXPECT_EQ(Text(kNW7Width), "?");
  // A start chosen besides the one in the data is a start inside the data.
  ASSERT_EQ(Play("set 1305 A123B\nchoose 1039 A"), 0);
  EXPECT_FALSE(Enabled(kNW7Create));
  ASSERT_EQ(Play("set 1305 123\nchoose 1039 c\nchoose 1040 D\nclick 1329"), 0);
  EXPECT_EQ(Record().startChar, 7);
  EXPECT_EQ(Record().stopChar, 4);
  EXPECT_EQ(vexatest::ReadWithZXing(NewestImage(Groups()), "Codabar").text, "C123D");
}

TEST_F(NW7Panel, NoCheckDisablesTheKind) {
  EXPECT_FALSE(Enabled(kNW7Kind));
  EXPECT_FALSE(Enabled(kNW7KindLabel));
  ASSERT_EQ(Play("click 1314"), 0);
  EXPECT_TRUE(Enabled(kNW7Kind));
  EXPECT_TRUE(Enabled(kNW7KindLabel));
  EXPECT_EQ(Record().checkDigitMode, 1);
  ASSERT_EQ(Play("click 1313"), 0);
  EXPECT_FALSE(Enabled(kNW7Kind));
  EXPECT_EQ(Text(kNW7CheckText), "");
}

TEST_F(NW7Panel, BadDataDisablesCreateAndNeverCrashes) {
  const char* const cases[] = {"12B34", "1T2", "1*2", "12X", "\xE3\x81\x82"};
  for (const char* data : cases) {
    SCOPED_TRACE(data);
    ASSERT_EQ(Play(std::string("set 1305 \"") + data + "\""), 0);
    EXPECT_FALSE(Enabled(kNW7Create));
    EXPECT_EQ(Text(kNW7Width), "?");
    ASSERT_EQ(Play("set 1305 0123456789"), 0);
    EXPECT_TRUE(Enabled(kNW7Create));
  }
  // The data edit gives the check at most 251 bytes, and framed that is too long.
  ASSERT_EQ(Play("set 1305 " + std::string(300, '1')), 0);
  EXPECT_EQ(std::string(LengthPrefixedView(Record().data)), std::string(251, '1'));
  EXPECT_FALSE(Enabled(kNW7Create));
  ASSERT_EQ(Play("set 1305 " + std::string(249, '1')), 0);
  EXPECT_TRUE(Enabled(kNW7Create));
}

TEST_F(NW7Panel, ReselectingShowsTheBarcodesOwnSettings) {
  ASSERT_EQ(Play("set 1305 12-34\nset 1309 -\nchoose 1040 B\nclick 1315\nchoose 1041 7DR\nclick 1310\nclick 1329"), 0);
  const std::string check = Text(kNW7CheckText);
  EXPECT_NE(check, "?");
  ASSERT_EQ(Play("deselect\nset 1309 \"\"\nset 1305 999\nclick 1313\nchoose 1040 A\nselect-barcode 1"), 0);
  EXPECT_EQ(Text(1305), "12-34");
  EXPECT_EQ(Text(1309), "-");
  EXPECT_EQ(static_cast<CComboBox*>(Control(kNW7Stop))->GetCurSel(), 2);
  EXPECT_EQ(static_cast<CComboBox*>(Control(kNW7Start))->GetCurSel(), 1);
  EXPECT_TRUE(Checked(1315));
  EXPECT_EQ(static_cast<CComboBox*>(Control(kNW7Kind))->GetCurSel(), 7);
  EXPECT_TRUE(Enabled(kNW7Kind));
  EXPECT_FALSE(Checked(1310));
  EXPECT_EQ(Text(kNW7CheckText), check);
}

// ---- Code 93

constexpr int kC93Data = 1750, kC93CheckText = 1752, kC93ControlCodes = 1755, kC93Create = 1765;

class Code93Panel : public vexatest::KindPanelTest {
 protected:
  Code93Panel() : KindPanelTest("CODE93") {}
  Params_CODE93& Record() { return RecordAs<Params_CODE93>(); }
};

TEST_F(Code93Panel, TheDefaultGetsItsCheckCharactersAndIsRead) {
  EXPECT_EQ(Text(kC93CheckText), "0N");
  ASSERT_EQ(Play("click 1765"), 0);
  const vexatest::GreyImage image = NewestImage(Groups());
  // ZXing reads Code 93 only when C and K hold.
  EXPECT_EQ(vexatest::ReadWithZXing(image, "Code93").text, "0123-CODE93");
  EXPECT_EQ(vexatest::ReadWithZBar(image), std::set<std::string>{"CODE-93:0123-CODE93"});
  EXPECT_EQ(Texts(Groups().front()), std::vector<std::string>{"0123-CODE93"});
}

TEST_F(Code93Panel, TheControlCodeGoesWhereTheCaretWas) {
  ASSERT_EQ(Play("set 1750 1234\nfocus 1750"), 0);
  static_cast<CEdit*>(Control(kC93Data))->SetSel(2, 2);
  ASSERT_EQ(Play("focus 1759\nchoose 1755 <CR>"), 0);
  EXPECT_EQ(static_cast<CComboBox*>(Control(kC93ControlCodes))->GetCurSel(), 0);  // back on its label
  EXPECT_EQ(GetFocus(), Control(kC93Data)->m_hWnd);
  EXPECT_EQ(Text(kC93Data), "12<CR>34");
  int start = 0, end = 0;
  static_cast<CEdit*>(Control(kC93Data))->GetSel(start, end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 6);
  // The caret stands behind the token: a second one follows it.
  ASSERT_EQ(Play("focus 1759\nchoose 1755 \"<HT> ( <TAB> )\"\nfocus 1759"), 0);
  EXPECT_EQ(std::string(LengthPrefixedView(Record().data)), "12<CR><HT>34");
  EXPECT_TRUE(Enabled(kC93Create));
  ASSERT_EQ(Play("click 1765"), 0);
  EXPECT_EQ(vexatest::ReadWithZXing(NewestImage(Groups()), "Code93").text, "12\r\t34");
  EXPECT_EQ(Texts(Groups().front()), std::vector<std::string>{"1234"});
}

TEST_F(Code93Panel, BadDataDisablesCreateAndExcludedCharactersArePrinted) {
  ASSERT_EQ(Play("set 1750 \xC3\xA9"), 0);
  EXPECT_FALSE(Enabled(kC93Create));
  EXPECT_EQ(Text(kC93CheckText), "??");
  EXPECT_EQ(Text(1761), "?");
  // The data edit gives the check at most 252 bytes.
  ASSERT_EQ(Play("set 1750 " + std::string(260, 'A')), 0);
  EXPECT_EQ(std::string(LengthPrefixedView(Record().data)), std::string(252, 'A'));
  EXPECT_TRUE(Enabled(kC93Create));
  ASSERT_EQ(Play("set 1750 (01)234\nset 1754 ()\nclick 1765"), 0);
  EXPECT_TRUE(Enabled(kC93Create));
  EXPECT_EQ(vexatest::ReadWithZXing(NewestImage(Groups()), "Code93").text, "01234");
  EXPECT_EQ(Texts(Groups().front()), std::vector<std::string>{"(01)234"});
  ASSERT_EQ(Play("deselect\nset 1754 \"\"\nset 1750 X\nselect-barcode 1"), 0);
  EXPECT_EQ(Text(1754), "()");
  EXPECT_EQ(Text(kC93Data), "(01)234");
}

// ---- Code 11

constexpr int kC11CheckText = 1680, kC11Kind = 1687, kC11Create = 1699;

class Code11Panel : public vexatest::KindPanelTest {
 protected:
  Code11Panel() : KindPanelTest("CODE11") {}
  Params_CODE11& Record() { return RecordAs<Params_CODE11>(); }
};

TEST_F(Code11Panel, CheckOptions) {
  // C is "-", K is 1.
  EXPECT_EQ(Text(kC11CheckText), "-1");
  EXPECT_TRUE(Checked(1685));
  ASSERT_EQ(Play("choose 1687 モジュラス11"), 0);
  EXPECT_EQ(Text(kC11CheckText), "-");
  EXPECT_EQ(Record().checkDigitKind, 0);
  // The user's check characters 23 are replaced by C and K of 1.
  ASSERT_EQ(Play("choose 1687 \"モジュラス11 ダブル\"\nclick 1684\nset 1678 123"), 0);
  EXPECT_EQ(Text(kC11CheckText), "13");
  EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->symbolData)), "113");
  EXPECT_EQ(std::string(LengthPrefixedView(Record().data)), "123");
  ASSERT_EQ(Play("set 1678 12"), 0);
  EXPECT_EQ(Text(kC11CheckText), "??");
  EXPECT_FALSE(Enabled(kC11Create));
  ASSERT_EQ(Play("click 1683"), 0);
  EXPECT_FALSE(Enabled(kC11Kind));
  EXPECT_EQ(Text(kC11CheckText), "");
  EXPECT_TRUE(Enabled(kC11Create));
  ASSERT_EQ(Play("click 1699"), 0);
  EXPECT_EQ(Texts(Groups().front()), std::vector<std::string>{"12"});
  EXPECT_EQ(Tag(Groups().front(), "Y"), "0");
}

TEST_F(Code11Panel, TheSymbolHeightSetsTheBarHeight) {
  ASSERT_EQ(Play("set 1696 20"), 0);
  EXPECT_NEAR(Record().barHeight, 20 - 0.254 - 2.004, 1e-9);
  ASSERT_EQ(Play("set 1696 12.418\nset 1741 -3\nset 1696 14.418"), 0);
  EXPECT_NEAR(Record().textVerticalPosition, -5, 1e-6);
}

TEST_F(Code11Panel, TheCutDialogCyclesBetweenDataAndSymbolHeight) {
  ASSERT_EQ(Play("focus 1678\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1696)->m_hWnd);
  ASSERT_EQ(Play("focus 1696\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1678)->m_hWnd);
}

}  // namespace
}  // namespace lktest
