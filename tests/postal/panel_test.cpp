// The two postal panels played as a person uses them: the symbols made from
// them, read back from the document and compared bar for bar with zint's
// rows; refused data; the size read-out; the bar sizes and their spins; the
// cut dialog's focus cycle; a barcode selected again; live editing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentScan.h"
#include "KindPanel.h"
#include "PostalFixtures.h"
#include "barcode/postal/PostalCtrlr.h"
#include "core/TextHelpers.h"

namespace postaltest {
namespace {

// A script argument: quoted, as text with spaces must be.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The fixture of one data, by its data column.
Fixture FixtureOf(const char* file, size_t rows, const std::string& data) {
  for (const Fixture& f : Load(file, rows))
    if (f.data == data) return f;
  ADD_FAILURE() << "no fixture for " << data;
  return {};
}

// The bars of the document's newest barcode.
std::vector<DrawnBar> NewestBars(const std::vector<host::Art*>& groups) {
  if (groups.empty()) return {};
  vexatest::ArtGeometry art;
  vexatest::GeometryOfArt(groups.front(), &art);
  return DrawnBars(art.geometry);
}

class JapanPostPanel : public vexatest::KindPanelTest {
 protected:
  JapanPostPanel() : KindPanelTest("郵便カスタマ") {}
  Params_POST& R() { return RecordAs<Params_POST>(); }
};

class PostNetPanel : public vexatest::KindPanelTest {
 protected:
  PostNetPanel() : KindPanelTest("PostNet") {}
  Params_POST& R() { return RecordAs<Params_POST>(); }
};

TEST_F(JapanPostPanel, SymbolsFromThePanelHaveZintsBars) {
  // The check character as the panel shows it, then the 67 bars.
  const struct {
    const char* data;
    const char* check;
  } cases[] = {{"0000000-1-2-3", "CC8"}, {"1234567", "CC8"}, {"2630023-13-2-503", "CC7"}, {"5300001-2-4-3C-1203", "CC8"},
               {"UVWXYZ", "4"}, {"123456789012345678AB", "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    ASSERT_EQ(Play("deselect\nset 1812 " + Quoted(c.data)), 0);
    EXPECT_EQ(Text(1813), c.check);
    EXPECT_TRUE(Enabled(1821));
    ASSERT_EQ(Play("click 1821"), 0);
    const std::vector<DrawnBar> bars = NewestBars(Groups());
    ASSERT_EQ(bars.size(), static_cast<size_t>(kJapanPostBarCount));
    EXPECT_EQ(JapanPostKindsOfBars(bars), ZintJapanPostBars(FixtureOf("japanpost.txt", 3, c.data)));
    EXPECT_EQ(Tag(Groups().front(), "L"), c.data);
  }
}

TEST_F(PostNetPanel, SymbolsFromThePanelHaveZintsBars) {
  const struct {
    const char* typed;
    const char* check;
    const char* fixture;
    size_t bars;
  } cases[] = {{"12345", "5", "12345", 32}, {"12345-6789", "5", "12345-6789", 52},
               {"12345678901", "4", "12345678901", 62}, {"ZIP 12345-6789-01", "4", "ZIP 12345-6789-01", 62}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(Play("deselect\nset 1850 " + Quoted(c.typed)), 0);
    EXPECT_EQ(Text(1851), c.check);
    // The record keeps the data as typed; the check digit is added at each check.
    EXPECT_EQ(std::string(LengthPrefixedView(R().data)), c.typed);
    ASSERT_EQ(Play("click 1859"), 0);
    const std::vector<DrawnBar> bars = NewestBars(Groups());
    ASSERT_EQ(bars.size(), c.bars);
    EXPECT_EQ(PostNetKindsOfBars(bars), ZintPostNetBars(FixtureOf("postnet.txt", 2, c.fixture), c.bars));
  }
}

// What the panel refuses shows "?" for the check and the size and leaves
// "作成" disabled.
TEST_F(JapanPostPanel, RefusedDataDisablesCreate) {
  EXPECT_EQ(Text(1819), "83.8 x 7.6");
  for (const std::string& bad : {std::string("abc"), std::string("123 4567"), std::string("\xEF\xBC\x91" "23"),
                                 std::string(254, '1')}) {
    SCOPED_TRACE(bad.substr(0, 10));
    ASSERT_EQ(Play("set 1812 " + Quoted(bad)), 0);
    EXPECT_EQ(Text(1813), "?");
    EXPECT_EQ(Text(1819), "?");
    EXPECT_FALSE(Enabled(1821));
  }
  EXPECT_TRUE(Groups().empty());
  ASSERT_EQ(Play("set 1812 A"), 0);
  EXPECT_EQ(Text(1813), "3");
  EXPECT_TRUE(Enabled(1821));
}

TEST_F(PostNetPanel, RefusedDataDisablesCreate) {
  EXPECT_EQ(Text(1857), "43.0784 x 5.207");
  for (const char* bad : {"1234", "123456", "1234567890", ""}) {
    SCOPED_TRACE(bad);
    ASSERT_EQ(Play("set 1850 " + Quoted(bad)), 0);
    EXPECT_EQ(Text(1851), "?");
    EXPECT_EQ(Text(1857), "?");
    EXPECT_FALSE(Enabled(1859));
  }
}

// Lengths show at the scale and are stored at 100 %; PostNet's space/bar
// ratio is no length and shows as it is; a spin step is 0.01.
TEST_F(PostNetPanel, SizesAtTheScaleTheRatioUnscaled) {
  ASSERT_EQ(Play("set 1854 200"), 0);
  EXPECT_EQ(Text(1863), "1.016");
  EXPECT_EQ(Text(1866), "1.3");
  EXPECT_EQ(Text(1857), "86.1568 x 10.414");
  ASSERT_EQ(Play("set 1866 2\nset 1863 2"), 0);
  EXPECT_DOUBLE_EQ(R().barPitch, 2);
  EXPECT_DOUBLE_EQ(R().barWidth, 1);
  ASSERT_EQ(Play("spin 1867 up\nspin 1864 down"), 0);
  EXPECT_DOUBLE_EQ(R().barPitch, 2.01);
  EXPECT_NEAR(R().barWidth, 0.995, 1e-12);
  ASSERT_EQ(Play("set 1869 5000\nset 1872 -1"), 0);
  EXPECT_DOUBLE_EQ(R().longBarHeight, 500);  // 1000 shown at 200 %
  EXPECT_EQ(Text(1869), "1000");
  EXPECT_DOUBLE_EQ(R().timingBarHeight, 0);
}

TEST_F(JapanPostPanel, BarSizesAndTheirSpins) {
  ASSERT_EQ(Play("set 1816 150"), 0);
  EXPECT_EQ(Text(1819), "125.7 x 11.4");
  EXPECT_EQ(Text(1825), "0.9");
  ASSERT_EQ(Play("set 1828 3\nspin 1832 up\nspin 1835 up\nspin 1826 up"), 0);
  EXPECT_DOUBLE_EQ(R().barPitch, 2);
  EXPECT_NEAR(R().longBarHeight, (5.4 + 0.01) / 1.5, 1e-12);
  EXPECT_NEAR(R().timingBarHeight, (1.8 + 0.01) / 1.5, 1e-12);
  EXPECT_NEAR(R().barWidth, (0.9 + 0.01) / 1.5, 1e-12);
  EXPECT_EQ(Text(1819), "204.91 x 11.41");
}

TEST_F(JapanPostPanel, FocusCycleOfTheCutPanel) {
  ASSERT_EQ(Play("focus 1812\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1816)->m_hWnd);
  ASSERT_EQ(Play("focus 1816\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1812)->m_hWnd);
  // Whole, the dialog's own tab order holds.
  ASSERT_EQ(Play("click 1822\nfocus 1816\nkey tab"), 0);
  EXPECT_NE(GetFocus(), Control(1812)->m_hWnd);
}

TEST_F(PostNetPanel, FocusCycleOfTheCutPanel) {
  ASSERT_EQ(Play("focus 1850\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1854)->m_hWnd);
  ASSERT_EQ(Play("focus 1854\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(1850)->m_hWnd);
}

// The panel follows a selected barcode; with "ライブ" on an edit rebuilds it.
TEST_F(JapanPostPanel, ReselectAndLiveEditing) {
  ASSERT_EQ(Play("set 1812 1070061A\nset 1831 4.2\ncheck 1814 on\nclick 1821"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups().front(), "E"), "4.200000");
  EXPECT_EQ(Tag(Groups().front(), "K"), "1");
  ASSERT_EQ(Play("deselect\nset 1812 1234567\nset 1831 3.6\ncheck 1814 off\nselect-barcode 1"), 0);
  EXPECT_EQ(Text(1812), "1070061A");
  EXPECT_EQ(Text(1831), "4.2");
  EXPECT_TRUE(Checked(1814));
  EXPECT_EQ(Text(1821), "再生");
  ASSERT_EQ(Play("set 1812 1234567"), 0);
  ASSERT_EQ(Groups().size(), 1u);
  EXPECT_EQ(Tag(Groups().front(), "L"), "1234567");
  EXPECT_EQ(JapanPostKindsOfBars(NewestBars(Groups())),
            ZintJapanPostBars(FixtureOf("japanpost.txt", 3, "1234567")));
}

}  // namespace
}  // namespace postaltest
