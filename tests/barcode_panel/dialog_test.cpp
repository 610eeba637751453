// The EAN/UPC panel dialog: what typing, clicking, choosing and the keys do
// to the panel's controls and the record behind them.
#include <algorithm>

#include "PanelFixture.h"
#include "Panels.h"

namespace paneltest {
namespace {

class Dialog : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    ASSERT_EQ(Play(Choose(kJAN13)), 0);
  }
  static HWND Control(int id) { return View()->GetDlgItem(id)->m_hWnd; }
  // The panel icon as the panel command prints it ("icon 111 16x16").
  std::string IconLine() {
    for (const std::string& l : PlayLines("panel barcode"))
      if (l.find(" 1170 icon ") != std::string::npos) return l.substr(l.find("icon icon ") + 5);
    return std::string();
  }
};

struct EditCase {
  const char* script;
  std::vector<std::pair<int, std::string>> shown;
};

TEST_F(Dialog, EditsShowWhatTheControllerKept) {
  const EditCase cases[] = {
      // Text that is no number is 0, clamped to the lower bound; the lengths
      // are shown again at the new scale.
      {"set 1176 abc", {{kScale, "10"}, {kBarHeight, "2.285"}, {kSymbolHeight, "2.659"}}},
      {"set 1176 200", {{kScale, "200"}, {kBarHeight, "45.7"}, {kTextPosition, "6.16"}}},
      // One spin step of the correction is 10/1000 mm.
      {"spin 1198 up", {{kCorrection, "10"}}},
      {"spin 1198 down", {{kCorrection, "-10"}}},
      {"set 1197 1e9", {{kCorrection, "1000"}}},
      // A wrong check digit is corrected on leaving the data field.
      {"set 1020 4912345678905", {{kData, "4912345678904"}, {kCheckDigit, "4"}}},
      {"set 1020 491234567890", {{kData, "491234567890"}, {kCheckDigit, "4"}}},
      {"set 1025 123", {{kCheckDigit, "?"}, {kSymbolWidth, "?"}}},
      // One symbol-height step in read-out mode 1 raises every bar and a
      // text placed above the bars' bottom by the same amount.
      {"choose 1034 \"ベアラバーを除く幅(mm)×高さ(mm):\"\nspin 1038 up",
       {{kSymbolHeight, "27.59"},
        {kBarHeight, "23.85"},
        {kGuardBarHeight, "25.5"},
        {kAddOnBarHeight, "22.9"},
        {kTextPosition, "3.08"},
        {kAddOnTextPosition, "-23.065"}}},
      {"set 1036 1", {{kSymbolHeight, "3.74"}, {kBarHeight, "0"}, {kAddOnBarHeight, "0"}}},
      {"set 1074 500", {{kTextSize, "129.6"}}},
      {"set 1049 -3", {{kAddOnBarHeight, "0"}}},
      {"set 1082 -2000", {{kAddOnTextPosition, "-1000"}}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.script);
    ASSERT_EQ(Play("flyout barcode 初期設定\n" + std::string(c.script)), 0);
    for (const auto& [id, text] : c.shown) EXPECT_EQ(Text(id), text) << id;
  }
}

TEST_F(Dialog, AnInvalidAddOnDisablesCreate) {
  ASSERT_EQ(Play("set 1025 123"), 0);
  EXPECT_FALSE(Enabled(kCreate));
  EXPECT_EQ(Record().addOnMode, 0);
  ASSERT_EQ(Play("set 1025 12"), 0);
  EXPECT_TRUE(Enabled(kCreate));
  EXPECT_EQ(Record().addOnMode, 2);
}

TEST_F(Dialog, TextSwitchesEnableTheirDependants) {
  ASSERT_EQ(Play("check 1026 off\ncheck 1023 off"), 0);
  EXPECT_FALSE(Enabled(kAddOnTextOutput));
  EXPECT_EQ(Record().showText, 0);
  ASSERT_EQ(Play("check 1023 on"), 0);
  EXPECT_TRUE(Enabled(kAddOnTextOutput));
  EXPECT_FALSE(Checked(kAddOnTextOutput));

  struct Case {
    const char* alignment;
    bool addOnPosition, tracking, quietZone;
  } cases[] = {
      {"べた", false, true, false},
      {"中央", true, true, false},
      {"標準フォーマット", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    ASSERT_EQ(Play(std::string("choose 1077 ") + c.alignment), 0);
    EXPECT_EQ(Enabled(kAddOnTextPosition), c.addOnPosition);
    EXPECT_EQ(Enabled(kTracking), c.tracking);
    EXPECT_EQ(Enabled(kQuietZoneMark), c.quietZone);
  }
  EXPECT_EQ(Record().textAlignment, 0);
}

TEST_F(Dialog, TheFontComboStoresTheHostNameOfItsEntry) {
  ASSERT_EQ(Play("choose 1072 \"OCR-B 10 BT\""), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Record().font.fontName + 1), Record().font.fontName[0]),
            "OCR-B");

  // With nothing selected the combo shows the font held again, and its name
  // is taken again from that entry.
  auto* combo = static_cast<CComboBox*>(View()->GetDlgItem(kFont));
  const int held = combo->GetCurSel();
  ASSERT_GE(held, 0);
  ASSERT_EQ(Record().font.fontIndex, held);
  Record().font.fontName[0] = 1;
  Record().font.fontName[1] = 'X';
  combo->SetCurSel(-1);
  ASSERT_EQ(combo->GetCurSel(), -1);
  View()->OnSelChangeFont();
  EXPECT_EQ(combo->GetCurSel(), held);
  EXPECT_EQ(Record().font.fontIndex, held);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(Record().font.fontName + 1), Record().font.fontName[0]),
            "OCR-B");
  EXPECT_EQ(GetFocus(), host::AppWindow());
}

TEST_F(Dialog, EnterGivesTheKeyboardBackAndFiresNothing) {
  for (const char* edit : {"1176", "1181", "1088"}) {
    SCOPED_TRACE(edit);
    ASSERT_EQ(Play(std::string("focus ") + edit + "\nkey enter\nkey escape"), 0);
    EXPECT_EQ(GetFocus(), host::AppWindow());
    EXPECT_TRUE(Groups().empty());
    EXPECT_EQ(Text(kCreate), "作成");
    EXPECT_TRUE(IsWindowVisible(View()->m_hWnd));
  }
}

TEST_F(Dialog, TheCutDialogCyclesBetweenDataAndSymbolHeight) {
  ASSERT_EQ(Play("focus 1020\nkey shift-tab"), 0);
  EXPECT_EQ(GetFocus(), Control(kSymbolHeight));
  ASSERT_EQ(Play("focus 1036\nkey tab"), 0);
  EXPECT_EQ(GetFocus(), Control(kData));
  // Whole, the dialog's own tab order holds.
  ASSERT_EQ(Play("click 1170\nfocus 1036\nkey tab"), 0);
  EXPECT_NE(GetFocus(), Control(kData));
}

TEST_F(Dialog, ThePanelIconSwitchesBetweenCutAndWhole) {
  // A new dialog is sized once, cut, when it attaches: never before, when
  // the sizes are not known yet.
  const size_t from = h->host().CallLog().size();
  ASSERT_EQ(Play(Choose(kJAN8)), 0);
  const auto& log = h->host().CallLog();
  EXPECT_EQ(std::count_if(log.begin() + static_cast<long>(from), log.end(),
                          [](const std::string& l) { return l.rfind("Panel.SetSize ", 0) == 0; }),
            1);
  const host::Panel* p = host::FindPanel("barcode");
  EXPECT_EQ(p->size.height, 180);
  const double cut = p->size.height;
  EXPECT_EQ(IconLine(), "icon 111 16x16");
  ASSERT_EQ(Play("click 1170"), 0);
  EXPECT_GT(p->size.height, cut);
  EXPECT_EQ(p->size.height, Ctrlr()->expandedSize.height);
  EXPECT_EQ(IconLine(), "icon 116 16x16");
  ASSERT_EQ(Play("click 1170"), 0);
  EXPECT_EQ(p->size.height, cut);
  EXPECT_EQ(IconLine(), "icon 111 16x16");
}

TEST_F(Dialog, TheQuietZoneCaptionNamesTheKind) {
  const struct {
    const char* kind;
    const char* caption;
    const char* note;
  } cases[] = {
      // JAN-13 is shown already; each other kind replaces the one before.
      {kJAN13, "右余白部に '>' を付加", "符号化除外文字: 数字以外（標準フォーマット時無効）"},
      {kJAN8, "左右余白部に各 '<' と '>' を付加", "符号化除外文字: 数字以外（標準フォーマット時無効）"},
      {kUPCA, "右余白部に '>' を付加（アドオン時）", "符号化除外文字: 数字以外"},
      {kUPCE, "右余白部に '>' を付加（アドオン時）", "符号化除外文字: 数字以外（標準フォーマット時無効）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    if (c.kind != kJAN13) {
      ASSERT_EQ(Play(Choose(c.kind)), 0);
    }
    EXPECT_EQ(Text(kQuietZoneMark), c.caption);
    EXPECT_EQ(Text(kExcludedNote), c.note);
  }
}

}  // namespace
}  // namespace paneltest
