// The Code 128 / GS1-128 panel played as a person uses it: symbols made from
// it in both modes, read back from the document by the decoders (with ZXing's
// symbology identifier) and against zint's module rows; refused data; the
// option controls and the function-code and control-code combos at the
// remembered caret; the symbol height; a barcode selected again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Code128KindSupport.h"
#include "KindPanel.h"
#include "Scan.h"
#include "barcode/linear/Code128Ctrlr.h"
#include "core/TextHelpers.h"

namespace code128kindtest {
namespace {

constexpr int kGs1 = 1456, kAuto = 1458, kAutoFnc1 = 1459, kHint = 1460, kData = 1461, kCheckText = 1463;
constexpr int kExcluded = 1465, kExcludedHint = 1466, kFunctionCodes = 1467, kControlCodes = 1386;
constexpr int kWidth = 1474, kSymbolHeight = 1476, kCreate = 1479, kBarHeight = 1486;

const std::string kGs = "\x1d";

// A script word: the text in double quotes with its escapes.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

class Code128Panel : public vexatest::KindPanelTest {
 protected:
  Code128Panel() : KindPanelTest("GS1-128 (UCC/EAN128), CODE128") {}
  Params_CODE128& Record() { return RecordAs<Params_CODE128>(); }
  std::string Data() { return std::string(LengthPrefixedView(Record().data)); }
  CComboBox* Combo(int id) { return static_cast<CComboBox*>(Control(id)); }

  // The newest barcode's bars, as drawn in the document.
  void NewestBars(vexatest::ArtGeometry* art) {
    const std::vector<host::Art*> groups = Groups();
    ASSERT_FALSE(groups.empty());
    vexatest::GeometryOfArt(groups.front(), art);
  }
  vexatest::ZXingReading ReadNewest(std::set<std::string>* zbar) {
    vexatest::ArtGeometry art;
    NewestBars(&art);
    const vexatest::GreyImage image = vexatest::Rasterize(art.geometry, 3, 10);
    if (zbar != nullptr) *zbar = vexatest::ReadWithZBar(image, "-Sdisable -Scode128.enable");
    return vexatest::ReadWithZXing(image, "Code128");
  }
};

// From the menu, "作成" and nothing else: GS1-128 with its identifier.
TEST_F(Code128Panel, TheDefaultGs1128ReadsWithItsIdentifier) {
  EXPECT_TRUE(Checked(kGs1));
  EXPECT_TRUE(Checked(kAuto));
  EXPECT_EQ(Text(kData), kSample);
  EXPECT_EQ(Text(kCheckText), "  4");
  EXPECT_NEAR(std::stod(Text(kSymbolHeight)), 12.418, 1e-3);
  ASSERT_EQ(Play("click 1479"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  std::set<std::string> zbar;
  const vexatest::ZXingReading z = ReadNewest(&zbar);
  ASSERT_TRUE(z.valid);
  EXPECT_EQ(z.symbologyIdentifier, "]C1");
  EXPECT_EQ(z.text, "0104901234567894170607213005" + kGs + "10XYZ");
  EXPECT_EQ(zbar, std::set<std::string>{"CODE-128:0104901234567894170607213005" + kGs + "10XYZ"});
  // One text line, the brackets printed; the tags hold the data as typed.
  EXPECT_EQ(Texts(Groups().front()), std::vector<std::string>{kSample});
  EXPECT_EQ(Tag(Groups().front(), "W"), kSample);
  EXPECT_EQ(Tag(Groups().front(), "c"), "1");
}

// ---- a table of data made from the panel

struct PanelCase {
  const char* name;
  bool gs1, automatic;
  std::string data;
  const char* excluded;
  std::string text;        // what ZXing returns
  const char* identifier;  // ZXing's symbology identifier
  std::string zbar;        // ZBar's text (the same when empty)
  const char* fixtureMode; // the zint fixture with the same data, or null
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

const PanelCase kPanelCases[] = {
    {"AutoControlCharacters", false, true, "abc\tdef", "", "abc\tdef", "]C0", "", "auto"},
    {"AutoSetAThenB", false, true, "ABC\tDEF", "", "ABC\tDEF", "]C0", "", "auto"},
    {"AutoLowerCaseAndDigits", false, true, "Hello World 2024", "", "Hello World 2024", "]C0", "", "auto"},
    {"AutoLongDigitRun", false, true, "abc12345678xyz", "", "abc12345678xyz", "]C0", "", "auto"},
    {"AutoOddDigitRun", false, true, "AB1234567C", "", "AB1234567C", "]C0", "", "auto"},
    {"AutoExcluded", false, true, "AB(12)34", "()", "AB1234", "]C0", "", "auto"},
    {"AutoTagsDropped", false, true, "a<GS>b<FNC 1>c", "", "abc", "]C0", "", nullptr},
    {"Gs1Variable", true, true, "(10)ABC(21)XYZ", "", "10ABC" + kGs + "21XYZ", "]C1", "", "gs1"},
    {"Gs1FixedAndVariable", true, true, "(01)04901234567894(3103)000123(10)X", "",
     "0104901234567894310300012310X", "]C1", "", "gs1"},
    {"Gs1Completed", true, true, "(01)0490123456789(10)A", "", "010490123456789410A", "]C1", "", "gs1"},
    {"Gs1OtherDelimiters", true, true, "[10]ABC[21]XYZ", "", "10ABC" + kGs + "21XYZ", "]C1", "", "gs1"},
    {"ManualSetA", false, false, "<CODE A>AB<HT>CD", "", "AB\tCD", "]C0", "", "manual"},
    {"ManualShift", false, false, "<CODE B>a<SHIFT><SOH>b", "", "a\x01" "b", "]C0", "", "manual"},
    {"ManualSetCThenB", true, false, "<CODE C>1234<CODE B>5", "", "12345", "]C0", "", "manual"},
    {"ManualFnc4", false, false, "<CODE B><FNC 4>i", "", "\xc3\xa9", "]C0", "i", "manual"},
    {"ManualFnc1", false, false, "<CODE B><FNC 1>10ABC<FNC 1>21XYZ", "", "10ABC" + kGs + "21XYZ", "]C1", "",
     "manual"},
    {"ManualOwnSets", false, false, "<CODE B>1234", "", "1234", "]C0", "", nullptr},
};

class Code128PanelTable : public Code128Panel, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(Code128PanelTable, MadeFromThePanelReadAndEqualToZint) {
  const PanelCase& c = GetParam();
  ASSERT_EQ(Play(std::string("check 1456 ") + (c.gs1 ? "on" : "off") + "\ncheck 1458 " +
                 (c.automatic ? "on" : "off") + "\nset 1465 " + Quoted(c.excluded) + "\nset 1461 " + Quoted(c.data)),
            0);
  ASSERT_TRUE(Enabled(kCreate)) << Text(kCheckText);
  ASSERT_EQ(Play("click 1479"), 0);
  std::set<std::string> zbar;
  const vexatest::ZXingReading z = ReadNewest(&zbar);
  ASSERT_TRUE(z.valid);
  EXPECT_EQ(z.text, c.text);
  EXPECT_EQ(z.symbologyIdentifier, c.identifier);
  EXPECT_EQ(zbar, std::set<std::string>{"CODE-128:" + (c.zbar.empty() ? c.text : c.zbar)});
  if (c.fixtureMode == nullptr) return;
  const Fixture* f = FindFixture(c.fixtureMode, c.data);
  ASSERT_NE(f, nullptr) << "no zint fixture";
  // The bars in the document, in modules of 0.254 mm.
  vexatest::ArtGeometry art;
  NewestBars(&art);
  // The background is filled, not stroked: every stroked path is a bar.
  const std::vector<double> elements = vexatest::Elements(art.geometry, 0);
  const std::vector<int> zint = Runs(vexatest::ZintDumpRows(f->hex).at(0));
  ASSERT_EQ(elements.size(), zint.size());
  const double module = 0.254 * kPtPerMm;
  for (size_t i = 0; i < zint.size(); ++i) EXPECT_NEAR(elements[i] / module, zint[i], 1e-6) << "element " << i;
}

INSTANTIATE_TEST_SUITE_P(Table, Code128PanelTable, ::testing::ValuesIn(kPanelCases),
                         [](const ::testing::TestParamInfo<PanelCase>& i) { return std::string(i.param.name); });

// ---- refused data

// What the panel refuses shows "??" and "?" as the width, and leaves "作成"
// disabled; mended, it is enabled again.
TEST_F(Code128Panel, BadDataDisablesCreateAndNeverCrashes) {
  const struct {
    const char* name;
    std::string script;
  } cases[] = {
      {"manual without a start tag", "check 1458 off\nset 1461 " + Quoted(kSample)},
      {"manual lone digit in set C", "check 1458 off\nset 1461 \"<CODE C>123\""},
      {"manual set named twice", "check 1458 off\nset 1461 \"<CODE B><CODE B>a\""},
      {"manual shift in set C", "check 1458 off\nset 1461 \"<CODE C>12<SHIFT>a\""},
      {"outside the code sets", "set 1461 \"ab\xE3\x81\x82\""},
      {"GS1-128 without delimiters", "set 1461 0104901234567894"},
      {"GS1-128 with an open identifier", "set 1461 \"(10)AB(2112345\""},
      {"only excluded characters", "check 1456 off\nset 1465 -\nset 1461 ---"},
      {"249 letters", "check 1456 off\nset 1461 " + std::string(300, 'A')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Play(c.script), 0);
    EXPECT_FALSE(Enabled(kCreate));
    EXPECT_EQ(Text(kCheckText), "??");
    EXPECT_EQ(Text(kWidth), "?");
    ASSERT_EQ(Play("check 1456 on\ncheck 1458 on\nset 1465 \"\"\nset 1461 " + Quoted(kSample)), 0);
    EXPECT_TRUE(Enabled(kCreate));
    EXPECT_NE(Text(kWidth), "?");
  }
  // The data edit gives the check at most 249 bytes.
  ASSERT_EQ(Play("check 1456 off\nset 1461 " + std::string(300, 'A')), 0);
  EXPECT_EQ(Data(), std::string(249, 'A'));
  ASSERT_EQ(Play("set 1461 " + std::string(248, 'A')), 0);
  EXPECT_TRUE(Enabled(kCreate));
}

// GS1-128's corrected check digit goes back into the edit; line breaks are
// not stored.
TEST_F(Code128Panel, TheCorrectedDataIsShownAndLineBreaksAreNotStored) {
  ASSERT_EQ(Play("set 1461 \"(01)04901234567891\\r\\n(10)A\""), 0);
  EXPECT_EQ(Text(kData), "(01)04901234567894(10)A");
  EXPECT_EQ(Data(), "(01)04901234567894(10)A");
  EXPECT_TRUE(Enabled(kCreate));
  // Without automatic encoding nothing is corrected.
  ASSERT_EQ(Play("check 1458 off\nset 1461 \"<CODE C><FNC 1>0104901234567891\""), 0);
  EXPECT_EQ(Text(kData), "<CODE C><FNC 1>0104901234567891");
}

// ---- the option controls and the combos

TEST_F(Code128Panel, TheOptionsEnableTheCombosAndTheHint) {
  // GS1-128, automatic: the tags would be dropped, the hint applies.
  EXPECT_FALSE(Visible(kAutoFnc1));
  EXPECT_FALSE(Visible(kExcludedHint));
  EXPECT_TRUE(Checked(kAutoFnc1));
  EXPECT_FALSE(Enabled(kFunctionCodes));
  EXPECT_FALSE(Enabled(kControlCodes));
  EXPECT_TRUE(Enabled(kHint));
  EXPECT_EQ(Combo(kFunctionCodes)->GetCount(), 2);
  // Plain Code 128, automatic: FNC1 is all the user places.
  ASSERT_EQ(Play("check 1456 off"), 0);
  EXPECT_TRUE(Enabled(kFunctionCodes));
  EXPECT_TRUE(Enabled(kControlCodes));
  EXPECT_FALSE(Enabled(kHint));
  EXPECT_EQ(Combo(kFunctionCodes)->GetCount(), 2);
  // Manual: every function code.
  ASSERT_EQ(Play("check 1458 off"), 0);
  EXPECT_EQ(Combo(kFunctionCodes)->GetCount(), 9);
  EXPECT_EQ(Combo(kControlCodes)->GetCount(), 34);
  // GS1-128 by hand: the control codes stay off.
  ASSERT_EQ(Play("check 1456 on"), 0);
  EXPECT_TRUE(Enabled(kFunctionCodes));
  EXPECT_FALSE(Enabled(kControlCodes));
  EXPECT_FALSE(Enabled(kHint));
  EXPECT_EQ(Record().autoInsertFnc1, 0);
}

TEST_F(Code128Panel, TagsGoWhereTheCaretWas) {
  ASSERT_EQ(Play("check 1456 off\ncheck 1458 off\nset 1461 \"<CODE A>AB\"\nfocus 1461"), 0);
  static_cast<CEdit*>(Control(kData))->SetSel(9, 9);
  ASSERT_EQ(Play("focus 1471\nchoose 1467 \"<FNC 1>\""), 0);
  EXPECT_EQ(Combo(kFunctionCodes)->GetCurSel(), 0);  // back on its label
  EXPECT_EQ(GetFocus(), Control(kData)->m_hWnd);
  EXPECT_EQ(Text(kData), "<CODE A>A<FNC 1>B");
  // The caret stands behind the tag: the next one follows it.
  ASSERT_EQ(Play("focus 1471\nchoose 1386 \"<HT> ( <TAB> )\"\nfocus 1471"), 0);
  EXPECT_EQ(Data(), "<CODE A>A<FNC 1><HT>B");
  EXPECT_TRUE(Enabled(kCreate));
  // Automatic encoding offers FNC1 alone, as its only item.
  ASSERT_EQ(Play("check 1458 on\nset 1461 xy\nfocus 1461"), 0);
  static_cast<CEdit*>(Control(kData))->SetSel(1, 1);
  ASSERT_EQ(Play("focus 1471\nchoose 1467 \"<FNC 1>\"\nfocus 1471"), 0);
  EXPECT_EQ(Data(), "x<FNC 1>y");
  // Start B, x, y: (104 + 88 + 2 x 89) mod 103.
  EXPECT_EQ(Text(kCheckText), " 61");
}

// ---- sizes

// Read-out mode 0 with top-and-bottom bearers of 1 mm: a symbol height of 20
// leaves 20 - 0.254 - 2.004 - 2 for the bars.
TEST_F(Code128Panel, TheSymbolHeightSetsTheBarHeight) {
  ASSERT_EQ(Play("choose 1498 \"上下ベアラバーの幅(mm):\"\nset 1499 1\nset 1476 20"), 0);
  EXPECT_NEAR(Record().barHeight, 15.742, 1e-9);
  EXPECT_NEAR(std::stod(Text(kBarHeight)), 15.742, 1e-3);
  ASSERT_EQ(Play("set 1483 0.5"), 0);
  EXPECT_NEAR(Record().narrowWidth, 0.5, 1e-12);
  EXPECT_NE(Text(kWidth), "?");
}

TEST_F(Code128Panel, TheCutDialogCyclesBetweenDataAndSymbolHeight) {
  ASSERT_EQ(Play("focus 1461\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(kSymbolHeight)->m_hWnd);
  ASSERT_EQ(Play("focus 1476\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(kData)->m_hWnd);
}

// A barcode selected again brings back its data and options.
TEST_F(Code128Panel, ReselectingShowsTheBarcodesOwnSettings) {
  ASSERT_EQ(Play("check 1456 off\ncheck 1458 off\nset 1465 -\nset 1461 \"<CODE A>A-B\"\nclick 1479"), 0);
  const std::string check = Text(kCheckText);
  ASSERT_EQ(Play("deselect\ncheck 1456 on\ncheck 1458 on\nset 1465 \"\"\nset 1461 " + Quoted(kSample) +
                 "\nselect-barcode 1"),
            0);
  EXPECT_EQ(Text(kData), "<CODE A>A-B");
  EXPECT_EQ(Text(kExcluded), "-");
  EXPECT_FALSE(Checked(kGs1));
  EXPECT_FALSE(Checked(kAuto));
  EXPECT_EQ(Text(kCheckText), check);
  EXPECT_EQ(Combo(kFunctionCodes)->GetCount(), 9);
  EXPECT_TRUE(Enabled(kControlCodes));
}

}  // namespace
}  // namespace code128kindtest
