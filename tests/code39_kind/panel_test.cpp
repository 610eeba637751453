// The Code 39 panel played as a person uses it: the checked and the
// full-ASCII symbol made from it and read back from the document by the
// decoders, refused data, the control-code combo at the remembered caret,
// the cut dialog's focus cycle, the symbol height, and a barcode selected
// again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code39KindSupport.h"
#include "KindPanel.h"
#include "Scan.h"
#include "barcode/linear/Code39Ctrlr.h"
#include "core/TextHelpers.h"

namespace code39test {
namespace {

constexpr int kData = 1380, kCheckText = 1382, kFullAscii = 1378, kControlCodes = 1385, kStartStopInData = 1386;
constexpr int kCheckKind = 1394, kWidth = 1401, kSymbolHeight = 1403, kCreate = 1406, kBarHeight = 1415;

class Code39Panel : public vexatest::KindPanelTest {
 protected:
  Code39Panel() : KindPanelTest("CODE39 標準, フルセット") {}
  Params_CODE39& Record() { return RecordAs<Params_CODE39>(); }
  std::string Data() { return std::string(LengthPrefixedView(Record().data)); }

  // The newest barcode's bars read by ZXing with the record's options, and by ZBar.
  void ExpectReads(const std::string& zxing, const std::string& zbar, bool extended, bool checked) {
    const std::vector<host::Art*> groups = Groups();
    ASSERT_FALSE(groups.empty());
    ArtGeometry art;
    GeometryOfArt(groups.front(), &art);
    const vexatest::GreyImage image = vexatest::Rasterize(art.geometry, 3, 10);
    vexatest::ZXingOptions options;
    options.code39Extended = extended;
    options.code39CheckSum = checked;
    const vexatest::ZXingReading z = vexatest::ReadWithZXing(image, "Code39", options);
    EXPECT_TRUE(z.valid);
    EXPECT_EQ(z.text, zxing);
    EXPECT_EQ(vexatest::ReadWithZBar(image, "-Sdisable -Scode39.enable"), std::set<std::string>{zbar});
  }
};

TEST_F(Code39Panel, TheAppendedCheckCharacterIsValidatedByTheReaders) {
  ASSERT_EQ(Play("set 1380 0123-CODE39\nclick 1392"), 0);
  EXPECT_EQ(Text(kCheckText), "V");
  EXPECT_TRUE(Enabled(kCheckKind));
  EXPECT_TRUE(Enabled(kCreate));
  EXPECT_EQ(Record().checkDigitMode, 2);
  ASSERT_EQ(Play("click 1406"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  ExpectReads("0123-CODE39", "CODE-39:0123-CODE39V", false, true);
  // One character under each pattern, the check character among them (the
  // document lists the last made first).
  const std::vector<std::string> texts = Texts(Groups().front());
  EXPECT_EQ(texts, (std::vector<std::string>{"*", "V", "9", "3", "E", "D", "O", "C", "-", "3", "2", "1", "0", "*"}));
  // The tags hold the data as typed; the check character is added at each build.
  EXPECT_EQ(Tag(Groups().front(), "a"), "0123-CODE39");
  EXPECT_EQ(Tag(Groups().front(), "c"), "2");
}

TEST_F(Code39Panel, FullAsciiDataIsReadInExtendedMode) {
  EXPECT_FALSE(Enabled(kControlCodes));
  ASSERT_EQ(Play("check 1378 on\nset 1380 abc"), 0);
  EXPECT_TRUE(Enabled(kControlCodes));
  EXPECT_EQ(Record().fullASCII, 1);
  ASSERT_EQ(Play("click 1406"), 0);
  ExpectReads("abc", "CODE-39:+A+B+C", true, false);
  EXPECT_EQ(Texts(Groups().front()), std::vector<std::string>{"*abc*"});
}

// What the panel refuses shows "?" as the width and leaves "作成" disabled.
TEST_F(Code39Panel, BadDataDisablesCreateAndNeverCrashes) {
  const struct {
    const char* name;
    std::string script;
    std::string checkText;
  } cases[] = {
      {"outside the set", "set 1380 AB!C", ""},
      {"start/stop inside", "set 1380 AB*C", ""},
      {"an unknown token in standard mode", "set 1380 A<FOO>", ""},
      {"a tab", "set 1380 \"A\\tB\"", ""},
      {"not ASCII in full ASCII", "check 1378 on\nset 1380 \xE3\x81\x82", ""},
      {"too long", "set 1380 " + std::string(300, 'A'), ""},
      {"no frames though said to hold them", "set 1380 ABC\ncheck 1386 on", ""},
      {"nothing but a check", "click 1392\nset 1380 \"\"", "?"},
      {"only excluded characters", "set 1380 ---\nset 1384 -", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Play(c.script), 0);
    EXPECT_FALSE(Enabled(kCreate));
    EXPECT_EQ(Text(kWidth), "?");
    EXPECT_EQ(Text(kCheckText), c.checkText);
    // Back to valid data, as a person would mend it.
    ASSERT_EQ(Play("check 1378 off\ncheck 1386 off\nclick 1390\nset 1384 \"\"\nset 1380 0123-CODE39"), 0);
    EXPECT_TRUE(Enabled(kCreate));
    EXPECT_NE(Text(kWidth), "?");
  }
  // The data edit gives the check at most 251 bytes.
  ASSERT_EQ(Play("set 1380 " + std::string(300, 'A')), 0);
  EXPECT_EQ(Data(), std::string(251, 'A'));
  ASSERT_EQ(Play("set 1380 " + std::string(249, 'A')), 0);
  EXPECT_TRUE(Enabled(kCreate));
}

// The data edit has more than one line; a preset line holds one, and the
// symbol draws no line breaks.
TEST_F(Code39Panel, LineBreaksAreNotStored) {
  ASSERT_EQ(Play("set 1380 \"01\\r\\n23\\nAB\""), 0);
  EXPECT_EQ(Data(), "0123AB");
  EXPECT_EQ(Text(kData), "0123AB");
  EXPECT_TRUE(Enabled(kCreate));
  // Nor is a "$" TAB pair, which would split the preset file's records.
  ASSERT_EQ(Play("check 1378 on\nset 1380 \"A$\\tB\\tC\""), 0);
  EXPECT_EQ(Data(), "A$B\tC");
  EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->symbolData)), "*A/DB$IC*");
  ASSERT_EQ(Play("set 1384 \"/$\\t\""), 0);
  EXPECT_STREQ(Record().excludedChars, "/$");
}

TEST_F(Code39Panel, TheControlCodeGoesWhereTheCaretWas) {
  ASSERT_EQ(Play("check 1378 on\nset 1380 AB\nfocus 1380"), 0);
  static_cast<CEdit*>(Control(kData))->SetSel(1, 1);
  ASSERT_EQ(Play("focus 1398\nchoose 1385 \"<HT> ( <TAB> )\""), 0);
  EXPECT_EQ(static_cast<CComboBox*>(Control(kControlCodes))->GetCurSel(), 0);  // back on its label
  EXPECT_EQ(GetFocus(), Control(kData)->m_hWnd);
  EXPECT_EQ(Text(kData), "A<HT>B");
  // The caret stands behind the token: a second one follows it.
  ASSERT_EQ(Play("focus 1398\nchoose 1385 \"<US> ( <IS1> )\"\nfocus 1398"), 0);
  EXPECT_EQ(Data(), "A<HT><US>B");
  EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->symbolData)), "*A$I%EB*");
  EXPECT_TRUE(Enabled(kCreate));
}

TEST_F(Code39Panel, TheCutDialogCyclesBetweenDataAndSymbolHeight) {
  ASSERT_EQ(Play("focus 1380\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(kSymbolHeight)->m_hWnd);
  ASSERT_EQ(Play("focus 1403\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(kData)->m_hWnd);
  // Whole, the dialog's own tab order holds.
  ASSERT_EQ(Play("click 1407\nfocus 1403\nkey tab"), 0);
  EXPECT_NE(GetFocus(), Control(kData)->m_hWnd);
}

// The symbol height moves the bars; what the margins leave is all they get.
TEST_F(Code39Panel, TheSymbolHeightSetsTheBarHeight) {
  ASSERT_EQ(Play("set 1403 20"), 0);
  EXPECT_NEAR(Record().barHeight, 20 - 0.254 - 2.004, 1e-9);
  EXPECT_NEAR(std::stod(Text(kBarHeight)), 20 - 0.254 - 2.004, 1e-3);
  // Less than the margins: no bars rather than bars drawn upward.
  ASSERT_EQ(Play("set 1403 1"), 0);
  EXPECT_EQ(Record().barHeight, 0);
  EXPECT_NEAR(std::stod(Text(kSymbolHeight)), 0.254 + 2.004, 1e-3);
  // A text above the bars' bottom keeps its distance from their top.
  ASSERT_EQ(Play("set 1403 12.418\nset 1447 -3\nset 1403 14.418"), 0);
  EXPECT_NEAR(Record().textVerticalPosition, -5, 1e-6);
}

// A barcode selected again brings back its record, the options the rows
// do not show included.
TEST_F(Code39Panel, ReselectingShowsTheBarcodesOwnSettings) {
  ASSERT_EQ(Play("check 1378 on\nset 1380 a-b\nset 1384 -\nclick 1391\nclick 1387\nclick 1406"), 0);
  // The check of "+A" (the expansion of "a") replaces "b".
  EXPECT_EQ(Text(kCheckText), "8");
  ASSERT_EQ(Play("deselect\ncheck 1378 off\nset 1384 \"\"\nset 1380 XYZ\nclick 1390\nselect-barcode 1"), 0);
  EXPECT_EQ(Text(kData), "a-b");
  EXPECT_EQ(Text(1384), "-");
  EXPECT_TRUE(Checked(kFullAscii));
  EXPECT_TRUE(Checked(1391));
  EXPECT_FALSE(Checked(1387));
  EXPECT_FALSE(Checked(kStartStopInData));
  EXPECT_EQ(Text(kCheckText), "8");
  EXPECT_TRUE(Enabled(kControlCodes));
}

}  // namespace
}  // namespace code39test
