// The contract of every registered barcode kind with a panel, played as a
// person uses it: the default barcode from "作成" scans; every control its
// rows name changes the record, the saved tags and the panel after the
// barcode is selected again; "Last Setting" survives a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "DocumentScan.h"
#include "HostFixture.h"
#include "KindRows.h"
#include "Numbers.h"
#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/common/BarcodeViewController.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"
#include "sdk/HostString.h"

namespace kindtest {
namespace {

constexpr char kBarcodeMenu[] = "バーコードVEXA4";

std::vector<int16_t> TypesWithPanels() {
  std::vector<int16_t> types;
  for (int16_t t : RegisteredTypes())
    if (FindBarcodeKindUnits(t)->createController != nullptr) types.push_back(t);
  return types;
}

std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

class PanelContract : public ::testing::TestWithParam<int16_t> {
 protected:
  void SetUp() override {
    h = std::make_unique<vexatest::ModuleHost>(options);
    ASSERT_EQ(Play("new-document\nmenu \"" + std::string(kBarcodeMenu) + "\" \"" + BarcodeTypeName(GetParam()) + "\""),
              0);
    ASSERT_NE(Ctrlr(), nullptr);
  }
  void TearDown() override {
    EXPECT_EQ(h->Quit(), std::vector<std::string>{});
    EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
  }

  int Play(const std::string& script) { return h->Play(script); }
  static BarcodeCtrlr* Ctrlr() { return gVexaPlugin->barcodeCtrlr; }
  static void* Record() { return gVexaGlobals->currentBarcodeParams; }
  const ParamFieldTable& Fields() const { return *FindBarcodeKindUnits(GetParam())->fields; }
  static CWnd* Control(int id) { return Ctrlr()->BarcodeView()->GetDlgItem(id); }
  // A user can type into or click the control.
  static bool Reachable(int id) { return Control(id)->IsWindowEnabled() && Control(id)->IsWindowVisible(); }
  // Points in one unit of the length the panel shows for a field.
  static double PointsPerShownUnit(const ParamField& f) {
    return f.unit == FieldUnit::kScaledPoints ? host::PointsPerRulerUnit(gVexaGlobals->rulerUnits) : 1;
  }

  static std::string ControlText(int id) {
    CString text;
    Control(id)->GetWindowText(text);
    return HostString(text.GetString(), static_cast<size_t>(text.GetLength())).Utf8();
  }
  // What the panel shows for a field, as the field's number.
  static double Shown(const ParamField& f) {
    CWnd* c = Control(f.controlId);
    switch (f.unit) {
      case FieldUnit::kFlag: return c->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
      case FieldUnit::kChoice: return static_cast<double>(c->SendMessage(CB_GETCURSEL));
      default: return std::strtod(ControlText(f.controlId).c_str(), nullptr);
    }
  }
  static std::string ComboItem(int id, int index) {
    CComboBox* combo = static_cast<CComboBox*>(Control(id));
    CString text;
    combo->GetLBText(index, text);
    return HostString(text.GetString(), static_cast<size_t>(text.GetLength())).Utf8();
  }
  // The script line that makes the panel show value in the field's control.
  static std::string SetLine(const ParamField& f, double value) {
    const std::string id = std::to_string(f.controlId);
    switch (f.unit) {
      case FieldUnit::kFlag: return "check " + id + (value != 0 ? " on" : " off");
      case FieldUnit::kChoice: return "choose " + id + " \"" + ComboItem(f.controlId, static_cast<int>(value)) + "\"";
      default: return "set " + id + " " + Number(value);
    }
  }
  // A panel value of the field other than the shown one, inside its range.
  double OtherPanelValue(const ParamField& f, double shown) const {
    switch (f.unit) {
      case FieldUnit::kFlag: return shown != 0 ? 0 : 1;
      case FieldUnit::kChoice: {
        const int count = static_cast<int>(Control(f.controlId)->SendMessage(CB_GETCOUNT));
        if (count <= 0) return shown;
        // A "-" line separates groups of a list: choosing it moves on.
        int next = (static_cast<int>(shown) + 1) % count;
        while (next != static_cast<int>(shown) && ComboItem(f.controlId, next) == "-") next = (next + 1) % count;
        return static_cast<double>(next);
      }
      default: {
        double lo = f.min / PointsPerShownUnit(f), hi = f.max / PointsPerShownUnit(f);
        if (f.unit == FieldUnit::kScaledSize) {
          const double s = RecordScale(Record(), Fields());
          lo *= s, hi *= s;
        }
        double step = std::round((hi - lo) / 9 * 4) / 4;
        if (step == 0) step = (hi - lo) / 4;  // a narrow range such as a wide/narrow ratio
        return shown + step <= hi ? shown + step : shown - step;
      }
    }
  }
  // The record's value the setter stores for a panel value.
  double Stored(const ParamField& f, double panelValue) const {
    const double s = RecordScale(Record(), Fields());
    switch (f.unit) {
      case FieldUnit::kScale:
      case FieldUnit::kRatio: return panelValue / 100;
      case FieldUnit::kScaledLength:
      case FieldUnit::kScaledSize: return panelValue / s;
      case FieldUnit::kScaledPoints: return panelValue * PointsPerShownUnit(f) / s;
      default: return panelValue;
    }
  }
  static host::Art* NewestGroup() {
    host::Art* found = nullptr;
    host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
      const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
      if (found == nullptr && t != nullptr && t->value == "Parent") found = a;
    });
    return found;
  }

  std::unique_ptr<vexatest::ModuleHost> h;
  host::Options options;
};

TEST_P(PanelContract, TheDefaultBarcodeScans) {
  const KindRow* row = FindKindRow(GetParam());
  ASSERT_NE(row, nullptr) << "add the kind's row to tests/kinds/KindRows.cpp";
  ASSERT_EQ(Play("click " + std::to_string(row->createButton)), 0);
  ASSERT_NE(NewestGroup(), nullptr);
  vexatest::TempDir dir;
  const vexatest::DocumentReading reading =
      vexatest::SaveAndDecode(*h, dir.path(), "360 780 660 560", row->zxingFormat, row->zbarOptions);
  EXPECT_EQ(reading.zxing, row->zxingDefault);
  EXPECT_EQ(reading.zbar, std::set<std::string>(row->zbarDefault.begin(), row->zbarDefault.end()));
}

TEST_P(PanelContract, EveryControlChangesTheRecordTheTagsAndTheReselectedPanel) {
  const KindRow* row = FindKindRow(GetParam());
  ASSERT_NE(row, nullptr) << "add the kind's row to tests/kinds/KindRows.cpp";
  int tested = 0;
  for (const ParamField& f : Fields()) {
    if (f.controlId == 0 || IsTextField(f)) continue;
    SCOPED_TRACE(std::string("field ") + f.key + ", control " + std::to_string(f.controlId));
    ASSERT_NE(Control(f.controlId), nullptr) << "the row names a control the panel lacks";
    std::string undo;
    if (!Reachable(f.controlId)) {
      for (const KindRow::Enabling& e : row->enabling)
        if (e.controlId == f.controlId) {
          ASSERT_EQ(Play("deselect\n" + e.enable), 0);
          undo = e.undo;
        }
      ASSERT_TRUE(Reachable(f.controlId)) << "say in the kind's row how the control is enabled and shown";
    }
    const double before = Shown(f);
    const double value = OtherPanelValue(f, before);
    ASSERT_NE(value, before);
    // Typed into the panel: stored, and shown as stored.
    ASSERT_EQ(Play("deselect\n" + SetLine(f, value)), 0);
    const double stored = Stored(f, value);
    EXPECT_NEAR(FieldNumber(Record(), f), stored, 1e-9);
    EXPECT_NEAR(Shown(f), value, 1e-3);
    // Built: the group's tag of the field holds it.
    ASSERT_EQ(Play("click " + std::to_string(row->createButton)), 0);
    host::Art* group = NewestGroup();
    ASSERT_NE(group, nullptr);
    const host::Tag* tag = group->FindTag(std::string(1, f.key));
    ASSERT_NE(tag, nullptr);
    std::string text = tag->value;
    if (!text.empty() && text[0] == '_') text[0] = '-';
    EXPECT_NEAR(std::strtod(text.c_str(), nullptr), stored, 1e-6);
    // The panel set back, then the barcode selected again: its value returns.
    ASSERT_EQ(Play("deselect\n" + SetLine(f, before)), 0);
    EXPECT_NEAR(Shown(f), before, 1e-3);
    ASSERT_EQ(Play("select-barcode 1"), 0);
    EXPECT_NEAR(FieldNumber(Record(), f), stored, 1e-6);
    EXPECT_NEAR(Shown(f), value, 1e-3);
    ASSERT_EQ(Play("deselect\n" + SetLine(f, before)), 0);
    if (!undo.empty()) {
      ASSERT_EQ(Play(undo), 0);
    }
    ++tested;
  }
  EXPECT_GT(tested, 0);
}

TEST_P(PanelContract, LastSettingSurvivesARestart) {
  const ParamField* shown = nullptr;
  for (const ParamField& f : Fields())
    if (f.unit == FieldUnit::kScaledLength && f.controlId != 0 && Reachable(f.controlId)) shown = &f;
  ASSERT_NE(shown, nullptr);
  const double value = OtherPanelValue(*shown, Shown(*shown));
  ASSERT_EQ(Play(SetLine(*shown, value)), 0);
  const std::string menu = "menu \"" + std::string(kBarcodeMenu) + "\" \"" + BarcodeTypeName(GetParam()) + "\"";
  ASSERT_EQ(Play("restart\nnew-document\n" + menu), 0);
  EXPECT_NEAR(Shown(*shown), value, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Registered, PanelContract, ::testing::ValuesIn(TypesWithPanels()),
                         [](const ::testing::TestParamInfo<int16_t>& i) { return kBarcodeIdentities[i.param].marker; });

}  // namespace
}  // namespace kindtest
