// The book code's panel as a person uses it: the data fields and what the
// check makes of them, the two ISBN forms, the output switches that never
// leave the lower symbol alone, the prefixes, the text groups, the ISBN text
// position in the ruler unit, fonts and the focus cycle.
#include <gtest/gtest.h>

#include <string>

#include "BookSupport.h"
#include "KindPanel.h"
#include "barcode/eanupc/BOOKParams.h"
#include "core/TextHelpers.h"
#include "Panels.h"

namespace booktest {
namespace {

class BookPanel : public vexatest::KindPanelTest {
 protected:
  BookPanel() : KindPanelTest("書籍JAN, 日本図書コード") {}
  static Params_BOOK& R() { return RecordAs<Params_BOOK>(); }
  using KindPanelTest::Text;
  static std::string Text(const unsigned char* field) { return booktest::Text(field); }
  // The ISBN text of the newest book code.
  std::string ISBNText() {
    const std::vector<host::Art*> groups = Groups();
    if (groups.empty()) return "(no barcode)";
    for (const std::string& t : Texts(groups.front()))
      if (t.rfind("ISBN", 0) == 0) return t;
    return "(no ISBN text)";
  }
};

// A stored "none chosen" reads back as the thirteen-digit form: the panel
// of a first start shows that form, as its "Last Setting" holds -1.
TEST_F(BookPanel, BothISBNFormsFromThePanel) {
  EXPECT_EQ(R().isbnMode, 1);
  EXPECT_EQ(Text(1125), "ISBNコード＜13桁構成＞:");
  EXPECT_EQ(Text(1031), "978");
  EXPECT_TRUE(Visible(1090));
  EXPECT_EQ(Text(1129), "3");
  EXPECT_EQ(Text(1136), "4777771233");
  EXPECT_EQ(Text(1140), "2000012342");
  EXPECT_EQ(Text(1141), "37.35 x 36.66");
  ASSERT_EQ(Play("click 1041"), 0);
  EXPECT_EQ(ISBNText(), "ISBN978-4-77777-123-3\rC2000 " + kYen + "1234E");
  // The ten-digit form regenerates the tracked barcode at once.
  ASSERT_EQ(Play("choose 1125 ISBNコード＜10桁構成＞:"), 0);
  EXPECT_EQ(R().isbnMode, 0);
  EXPECT_EQ(Text(1129), "7");
  EXPECT_EQ(Text(1031), "");
  EXPECT_FALSE(Visible(1090));
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(ISBNText(), "ISBN4-77777-123-7\rC2000 " + kYen + "1234E");
  EXPECT_EQ(Tag(Groups().front(), "g"), "0");
  // An ISBN-10 typed with its "X" prints the check character once.
  ASSERT_EQ(Play("set 1128 4-12345-678-X"), 0);
  EXPECT_EQ(Text(1129), "2");
  EXPECT_EQ(ISBNText(), "ISBN4-12345-678-2\rC2000 " + kYen + "1234E");
}

TEST_F(BookPanel, OutputSwitchesNeverLeaveTheLowerSymbolAlone) {
  const struct {
    const char* action;
    int32_t isbnText, priceText, upper, lower;
  } steps[] = {
      {"check 1130 off", 0, 0, 1, 1},  // no ISBN text: no price text
      {"check 1131 on", 1, 1, 1, 1},   // a price text needs the ISBN text
      {"check 1135 off", 1, 1, 0, 0},  // no upper symbol: no lower one, the text stays
      {"check 1139 on", 1, 1, 1, 1},   // a lower symbol needs the upper one
      {"check 1139 off", 1, 1, 1, 0},
      {"check 1130 off", 0, 0, 1, 0},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.action);
    ASSERT_EQ(Play(s.action), 0);
    EXPECT_EQ(R().showISBNText, s.isbnText);
    EXPECT_EQ(R().showPriceText, s.priceText);
    EXPECT_EQ(R().showUpperSymbol, s.upper);
    EXPECT_EQ(R().showLowerSymbol, s.lower);
    EXPECT_EQ(Checked(1130), s.isbnText != 0);
    EXPECT_EQ(Checked(1131), s.priceText != 0);
    EXPECT_EQ(Checked(1135), s.upper != 0);
    EXPECT_EQ(Checked(1139), s.lower != 0);
  }
  EXPECT_EQ(Text(1141), "37.35 x 15.66");
  ASSERT_EQ(Play("check 1130 on\ncheck 1135 off\ncheck 1131 off\nclick 1041"), 0);
  // No symbol: a flat frame and the ISBN text at its corner.
  EXPECT_EQ(Text(1141), "0 x 0");
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(ISBNText(), "ISBN978-4-77777-123-3");
}

TEST_F(BookPanel, DataFieldsAreStoredAsTheCheckTakesThem) {
  const struct {
    const char* line;
    const char* upperPrefix;
    const char* lowerPrefix;
  } prefixes[] = {
      {"set 1134 12", "012", "192"},
      {"set 1134 9780", "780", "192"},
      {"set 1138 1\xE3\x82\xA2" "2", "780", "102"},  // the last three characters; ア is no digit
  };
  for (const auto& p : prefixes) {
    SCOPED_TRACE(p.line);
    ASSERT_EQ(Play(p.line), 0);
    EXPECT_EQ(Text(R().upperPrefix), p.upperPrefix);
    EXPECT_EQ(Text(R().lowerPrefix), p.lowerPrefix);
    EXPECT_EQ(Text(1134), p.upperPrefix);
    EXPECT_EQ(Text(1138), p.lowerPrefix);
  }
  // '\' typed in the price code is the yen sign.
  ASSERT_EQ(Play("set 1132 \"C3071 \\\\500E\""), 0);
  EXPECT_EQ(Text(R().priceCode), "C3071 " + kYen + "500E");
  EXPECT_EQ(Text(1132), "C3071 " + kYen + "500E");
  EXPECT_EQ(Text(1140), "3071005001");  // 102 3071 00500 and its check digit
}

TEST_F(BookPanel, InvalidDataShowsQuestionMarksAndBuildsNothing) {
  ASSERT_EQ(Play("set 1128 4-77777-12"), 0);
  EXPECT_EQ(Text(1129), "?");
  EXPECT_EQ(Text(1136), "?");
  EXPECT_EQ(Text(1140), "2000012342");
  EXPECT_EQ(Text(1141), "?");
  EXPECT_FALSE(Enabled(1041));
  ASSERT_EQ(Play("set 1128 4-77777-123\nset 1132 C12345"), 0);
  EXPECT_EQ(Text(1129), "3");
  EXPECT_EQ(Text(1140), "?");
  EXPECT_FALSE(Enabled(1041));
  ASSERT_EQ(Play("set 1132 \"C2000 \\\\1234E\""), 0);
  EXPECT_TRUE(Enabled(1041));
}

TEST_F(BookPanel, TextGroupsAndTheDigitsTracking) {
  EXPECT_EQ(Text(1146), "ISBN,分類価格文字:");
  for (int id : {1148, 1151, 1152, 1029, 1036, 1154, 1155, 1157, 1163}) EXPECT_TRUE(Visible(id)) << id;
  for (int id : {1076, 1078, 1081, 1083, 1086, 1089}) EXPECT_FALSE(Visible(id)) << id;
  ASSERT_EQ(Play("choose 1146 JAN文字:"), 0);
  for (int id : {1148, 1151, 1152, 1029, 1036, 1154, 1155, 1157, 1163}) EXPECT_FALSE(Visible(id)) << id;
  for (int id : {1076, 1078, 1081, 1083, 1086, 1089}) EXPECT_TRUE(Visible(id)) << id;
  EXPECT_FALSE(Enabled(1086));
  ASSERT_EQ(Play("choose 1081 右"), 0);
  EXPECT_TRUE(Enabled(1086));
  EXPECT_EQ(R().textAlignment, 3);
  // The line spacing only with two lines.
  ASSERT_EQ(Play("choose 1146 ISBN,分類価格文字:\ncheck 1029 off"), 0);
  EXPECT_FALSE(Enabled(1036));
  EXPECT_EQ(R().isbnTwoLines, 0);
}

// The ISBN text's place is kept in points and shown in the ruler unit (mm
// here) at the current scale; a unit typed with it is taken.
TEST_F(BookPanel, ISBNTextPlaceInTheRulerUnit) {
  EXPECT_EQ(Text(1154), "43.6845");
  ASSERT_EQ(Play("set 1154 \"10 mm\""), 0);
  EXPECT_NEAR(R().isbnTextX, 10 * kPtPerMm, 1e-9);
  EXPECT_EQ(Text(1154).rfind("10", 0), 0u);
  ASSERT_EQ(Play("set 1155 \"-36 pt\""), 0);
  EXPECT_NEAR(R().isbnTextY, -36, 1e-9);
  // Text that is no length leaves the value and shows it again.
  ASSERT_EQ(Play("set 1154 abc"), 0);
  EXPECT_NEAR(R().isbnTextX, 10 * kPtPerMm, 1e-9);
  EXPECT_EQ(Text(1154), "10");
  // Beyond 1000 pt at the shown scale: refused, the value stays.
  ASSERT_EQ(Play("set 1154 \"20 in\""), 0);
  EXPECT_NEAR(R().isbnTextX, 10 * kPtPerMm, 1e-9);
  EXPECT_EQ(Text(1154), "10");
  // At 200 % the typed place is half as far at 100 %; the spin steps one
  // ruler unit.
  ASSERT_EQ(Play("set 1032 200\nset 1154 10"), 0);
  EXPECT_NEAR(R().isbnTextX, 5 * kPtPerMm, 1e-9);
  ASSERT_EQ(Play("spin 1072 up"), 0);
  EXPECT_NEAR(R().isbnTextX, 5.5 * kPtPerMm, 1e-9);
  ASSERT_EQ(Play("set 1032 100"), 0);
  EXPECT_EQ(Text(1154), "5.5");
}

TEST_F(BookPanel, ISBNFontAndSizeApartFromTheDigits) {
  const std::string digitsFont = Text(R().font.fontName);
  ASSERT_EQ(Play("choose 1148 Helvetica"), 0);
  EXPECT_EQ(Text(R().isbnTextFont.fontName), "Helvetica");
  EXPECT_EQ(Text(R().font.fontName), digitsFont);
  // The standard size: 3.34 mm of Helvetica's ascent (0.72 of the size).
  ASSERT_EQ(Play("set 1151 30\nclick 1150"), 0);
  EXPECT_NEAR(R().isbnTextFont.size, 13.1, 1e-9);
  EXPECT_EQ(Text(1151), "13.1");
  ASSERT_EQ(Play("set 1151 200"), 0);
  EXPECT_EQ(R().isbnTextFont.size, 129.6);
  EXPECT_EQ(R().font.size, 13.5);
}

TEST_F(BookPanel, FocusCycleOfTheCutPanel) {
  ASSERT_EQ(Play("focus 1128\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1032)->m_hWnd);
  ASSERT_EQ(Play("focus 1032\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1128)->m_hWnd);
  // Whole, the dialog's own tab order holds.
  ASSERT_EQ(Play("click 1042\nfocus 1032\nkey tab"), 0);
  EXPECT_NE(GetFocus(), Control(1128)->m_hWnd);
}

TEST_F(BookPanel, LiveEditsRebuildTheTrackedBarcode) {
  ASSERT_EQ(Play("click 1041\nset 1039 14\nset 1151 20"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups().front(), "G"), "14.000000");
  EXPECT_EQ(Tag(Groups().front(), "N"), "20.000000");
  ASSERT_EQ(Play("set 1128 1-23456-789"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups().front(), "c"), "1-23456-789");
}

}  // namespace
}  // namespace booktest
