// The magazine code's panel as a person uses it: the data and add-on, the
// code parts that compose them, the magazine-code text fields and its check
// box, the size read-out with its editable height, the standard text places
// and the text groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "KindPanel.h"
#include "MagazineSupport.h"
#include "barcode/eanupc/MAGZParams.h"
#include "core/TextHelpers.h"

namespace magazinetest {
namespace {

class MagazinePanel : public vexatest::KindPanelTest {
 protected:
  MagazinePanel() : KindPanelTest("共通雑誌コード") {}
  static Params_MAGZ& R() { return RecordAs<Params_MAGZ>(); }
  using KindPanelTest::Text;
  static std::string Text(const unsigned char* field) { return magazinetest::Text(field); }
  std::string Parts() {
    std::string parts;
    for (int id : {1215, 1217, 1219, 1221, 1223, 1225, 1227}) parts += Text(id) + "|";
    return parts;
  }
  // The texts of the newest magazine code.
  std::vector<std::string> BarcodeTexts() {
    const std::vector<host::Art*> groups = Groups();
    return groups.empty() ? std::vector<std::string>() : Texts(groups.front());
  }
};

TEST_F(MagazinePanel, TheDefaultRecordOnThePanel) {
  EXPECT_EQ(Text(1211), "491012345074");
  EXPECT_EQ(Text(1212), "2");
  EXPECT_EQ(Text(1213), "00680");
  EXPECT_EQ(Parts(), "491|0|12345|07|4|0|0680|");
  EXPECT_EQ(Text(1228), kLabel);
  EXPECT_EQ(Text(1229), "12345");
  EXPECT_EQ(Text(1232), "07");
  EXPECT_EQ(Text(1230), "-");
  EXPECT_EQ(Text(1233), "/");
  EXPECT_EQ(Text(1037), "89.17");
  EXPECT_EQ(Text(1045), "17");
  EXPECT_EQ(Text(1277), "120");  // the line spacing in percent
  ASSERT_EQ(Play("click 1242"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  const std::vector<std::string> texts = BarcodeTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), kLabel + "12345-07"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "4910123450742"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "00680"), texts.end());
}

TEST_F(MagazinePanel, EditingACodePartRegeneratesDataAndCheckDigit) {
  ASSERT_EQ(Play("click 1242\nset 1219 54321"), 0);
  EXPECT_EQ(Text(R().data), "491054321074");
  EXPECT_EQ(Text(1211), "491054321074");
  EXPECT_EQ(Text(1212), "2");  // 491054321074: 3*(4+0+2+4+0+9) + (7+1+3+5+1+4) = 78, check 2
  EXPECT_EQ(Text(1229), "54321");
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups().front(), "b"), "491054321074");
  // Parts are padded; a price above 10000 is none.
  ASSERT_EQ(Play("set 1221 9\nset 1227 12000"), 0);
  EXPECT_EQ(Parts(), "491|0|54321|09|4|0|0000|");
  EXPECT_EQ(Text(1213), "00000");
  EXPECT_EQ(Text(R().addOnData), "00000");
  // The data edit pads or cuts to twelve digits, the add-on to five.
  ASSERT_EQ(Play("set 1211 4910123450748"), 0);
  EXPECT_EQ(Text(1211), "491012345074");
  EXPECT_EQ(Text(1212), "2");
  ASSERT_EQ(Play("set 1211 49101234\nset 1213 \"\""), 0);
  EXPECT_EQ(Text(1211), "491012340000");
  EXPECT_EQ(Text(1213), "00000");
  EXPECT_EQ(Parts(), "491|0|12340|00|0|0|0000|");
  EXPECT_EQ(R().addOnMode, 3);
}

TEST_F(MagazinePanel, MagazineCodeTextFieldsAndItsCheckBox) {
  ASSERT_EQ(Play("click 1242\nset 1234 5"), 0);
  EXPECT_STREQ(R().magazineTextSuffix, "5");
  std::vector<std::string> texts = BarcodeTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), kLabel + "12345-7/5"), texts.end());
  // The separators keep 7 bytes, the label 63.
  ASSERT_EQ(Play("set 1230 123456789\nset 1228 " + std::string(30, 'L') + std::string(40, 'M')), 0);
  EXPECT_STREQ(R().magazineTextSeparator1, "1234567");
  EXPECT_EQ(Text(1230), "1234567");
  EXPECT_EQ(std::string(R().magazineCodeLabel).size(), 63u);
  // The check box stores its flag and rebuilds the tracked barcode.
  ASSERT_EQ(Play("check 1031 off"), 0);
  EXPECT_EQ(R().showMagazineCodeText, 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups().front(), "d"), "0");
  EXPECT_EQ(BarcodeTexts().size(), 2u);
}

TEST_F(MagazinePanel, SymbolHeightMovesTheBars) {
  ASSERT_EQ(Play("set 1045 20"), 0);
  EXPECT_EQ(R().barHeight, 18);
  EXPECT_EQ(Text(1245), "18");
  ASSERT_EQ(Play("choose 1239 \"バーのみの幅(mm)×高さ(mm):\""), 0);
  EXPECT_EQ(Text(1037), "49.17");
  EXPECT_EQ(Text(1045), "18");
  ASSERT_EQ(Play("set 1045 12"), 0);
  EXPECT_EQ(R().barHeight, 12);
  // Smaller than the margins in mode 0: the bars keep a height of 0 and the
  // height shown is what they can give.
  ASSERT_EQ(Play("choose 1239 \"余白を含めた幅(mm)×高さ(mm):\"\nset 1045 1"), 0);
  EXPECT_EQ(R().barHeight, 0);
  EXPECT_EQ(Text(1045), "2");
  EXPECT_EQ(R().symbolHeight, 2);
  // At 200 % the height shown is twice the stored one.
  ASSERT_EQ(Play("set 1237 200\nset 1045 40"), 0);
  EXPECT_EQ(R().barHeight, 18);
  EXPECT_EQ(Text(1245), "36");
}

TEST_F(MagazinePanel, StandardPlacesAndTextGroups) {
  EXPECT_TRUE(Visible(1280));
  EXPECT_FALSE(Visible(1297));
  ASSERT_EQ(Play("set 1280 3\nset 1269 10\nclick 1295"), 0);
  EXPECT_NEAR(R().janTextX, 13 * 10 * 0.6 / kPtPerMm + 3.63, 1e-9);
  ASSERT_EQ(Play("choose 1262 雑誌コード文字:"), 0);
  EXPECT_FALSE(Visible(1280));
  EXPECT_TRUE(Visible(1297));
  ASSERT_EQ(Play("set 1302 7\nchoose 1275 左\nset 1297 3\nclick 1296"), 0);
  EXPECT_EQ(R().magazineTextX, -7);
  EXPECT_EQ(Text(1297), "-7");
  EXPECT_EQ(R().magazineTextAlignment, 2);
  EXPECT_EQ(Text(1275), "右");
  // The magazine font apart from the digits' font.
  const std::string digitsFont = Text(R().font.fontName);
  ASSERT_EQ(Play("choose 1267 Helvetica"), 0);
  EXPECT_EQ(Text(R().magazineTextFont.fontName), "Helvetica");
  EXPECT_EQ(Text(R().font.fontName), digitsFont);
  // The line spacing is a ratio shown in percent.
  ASSERT_EQ(Play("choose 1262 JAN文字:\nset 1277 150"), 0);
  EXPECT_DOUBLE_EQ(R().janLineSpacing, 1.5);
}

TEST_F(MagazinePanel, FocusCycleOfTheCutPanel) {
  ASSERT_EQ(Play("focus 1211\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1045)->m_hWnd);
  ASSERT_EQ(Play("focus 1045\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1211)->m_hWnd);
}

}  // namespace
}  // namespace magazinetest
