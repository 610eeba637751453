/*
 * Panel dialog for Micro QR records, exchanging values with MicroQRCtrlr through the shared
 * gMicroQRPanelState. OnInitDialog fills the lists, then RefreshFromParams has the controller fill
 * the state from the record and shows it. A change to level, version, mode or mask runs
 * ApplyPanel, which reads the lists into the state and has the controller write the record and
 * re-analyse. It then shows the returned status and regenerates live only when the data fit.
 * Module size, quiet zone and line end are written into the record directly by their own handlers.
 */
#include "barcode/twod/MicroQRViewController.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "barcode/twod/MicroQRCtrlr.h"
#include "core/DialogHelpers.h"
#include "core/Ranges.h"
#include "core/TextHelpers.h"

namespace {

// The list index is the record's level, so Q at index 2 is the item UpdateLevelList removes and
// adds back.
const char* const kLevelItems[] = {"L (7%) - M2, M3, M4", "M (15%) - M2, M3, M4", "Q (25%) - M4"};
// Index 1 is a "-" separator that SkipSeparator steps past. Turning indices into record values is
// left to the controller.
const char* const kVersionItems[] = {"自動判別（推奨: 最小）", "-", "M1 - 0~9", "M2 - 0~9, A~Z, SP$%*+-./:", "M3",
                                     "M4"};
const char* const kModeItems[] = {"Shift-JIS（推奨）",
                                  "UTF-8",
                                  "数字（半角 0~9）",
                                  "英数字（半角 0~9, A~Z, SP$%*+-./:）",
                                  "8ビットバイト",
                                  "漢字（JIS X 0208）",
                                  "混在（Shift-JISと同じ）"};
const char* const kLineEndItems[] = {"<CR>", "<LF>", "<CR><LF>"};
// Same separator at index 1 as the version list.
const char* const kMaskItems[] = {"自動判別（推奨）", "-", "0", "1", "2", "3", "4", "5", "6", "7"};
// The level list without and with Q.
constexpr int kLevelsUpToM = 2;
// List sizes: L and M only (2 items), or with Q (3 items).
constexpr int kLevelsUpToQ = 3;

}  // namespace

MicroQRViewController::MicroQRViewController(CWnd* parent, MicroQRCtrlr* controller)
    : TwoDViewController(kMicroQRDialogTemplate, parent, controller) {
  // Create makes the window; the header notes that m_hWnd stays null if it cannot.
  Create(kMicroQRDialogTemplate, parent);
}

const RuntimeClass* MicroQRViewController::Class() {
  // The parent runtime class named here is BarcodeViewController's, not TwoDViewController's.
  static const RuntimeClass c{"MicroQRViewController", BarcodeViewController::Class()};
  return &c;
}

MicroQRCtrlr* MicroQRViewController::Ctrlr() const { return static_cast<MicroQRCtrlr*>(ctrlr); }

// Binds each control id to its member. The ids must match dialog template 140 and the message map
// below.
void MicroQRViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 2003, loadFileButton);
  DDX_Control(dx, 2005, levelCombo);
  DDX_Control(dx, 2007, versionCombo);
  DDX_Control(dx, 2009, modeCombo);
  DDX_Control(dx, 2011, dataEdit);
  DDX_Control(dx, 2013, controlCodeCombo);
  DDX_Control(dx, 2015, statusEdit);
  DDX_Control(dx, 2016, transparentBackgroundBox);
  DDX_Control(dx, 2018, moduleSizeEdit);
  DDX_Control(dx, 2019, moduleSizeSpin);
  DDX_Control(dx, 2021, symbolWidthEdit);
  DDX_Control(dx, 2023, maskEdit);
  DDX_Control(dx, 2024, panelIcon);
  DDX_Control(dx, 2025, liveBox);
  DDX_Control(dx, kMicroQRCreateButtonId, createButton);
  DDX_Control(dx, kMicroQRSeparatorId, separatorLine);
  DDX_Control(dx, 2029, quietZoneEdit);
  DDX_Control(dx, 2030, quietZoneSpin);
  DDX_Control(dx, 2032, barWidthCorrectionEdit);
  DDX_Control(dx, 2033, barWidthCorrectionSpin);
  DDX_Control(dx, 2035, lineEndCombo);
  DDX_Control(dx, 2037, maskCombo);
}

const MessageMap* MicroQRViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using T = TwoDViewController;
  using M = MicroQRViewController;
  // Handlers for controls shared with other kinds go to the base classes. Level, version, mode and
  // mask all route to one handler, so any of them reapplies the whole panel.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::Clicked(2016, &B::OnClickedTransparentBackground),
          On::Clicked(2025, &B::OnClickedLive),
          On::Clicked(kMicroQRCreateButtonId, &B::OnClickedCreate),
          On::Clicked(2024, &B::OnClickedCollapseIcon),
          On::KillFocus(2032, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(2033, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(2005, &M::OnSelChangeSymbolOption),
          On::SelChange(2007, &M::OnSelChangeSymbolOption),
          On::SelChange(2009, &M::OnSelChangeSymbolOption),
          On::SelChange(2037, &M::OnSelChangeSymbolOption),
          On::Clicked(2003, &M::OnClickedLoadFile),
          On::SetFocus(2011, &T::OnSetFocusData),
          On::Change(2011, &T::OnChangeData),
          On::KillFocus(2011, &T::OnKillFocusData),
          On::SelChange(2013, &T::OnSelChangeControlCode),
          On::KillFocus(2018, &M::OnKillFocusModuleSize),
          On::DeltaPos(2019, &M::OnDeltaPosModuleSize),
          On::KillFocus(2029, &M::OnKillFocusQuietZone),
          On::DeltaPos(2030, &M::OnDeltaPosQuietZone),
          On::SelChange(2035, &M::OnSelChangeLineEnd),
      });
  return &map;
}

BOOL MicroQRViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin : {&barWidthCorrectionSpin, &moduleSizeSpin, &quietZoneSpin}) InitSpinButton(spin);
  FillComboUtf8(&levelCombo, kLevelItems);
  FillComboUtf8(&versionCombo, kVersionItems);
  FillComboUtf8(&modeCombo, kModeItems);
  FillComboUtf8(&lineEndCombo, kLineEndItems);
  FillComboUtf8(&maskCombo, kMaskItems);
  FillControlCodeList();
  lastEdit = &moduleSizeEdit;
  dataSelStart = dataSelEnd = 0;
  // Runs after the lists are filled, since the selections it sets are indices into them.
  RefreshFromParams();
  return TRUE;
}

// --- display

void MicroQRViewController::UpdateLevelList(int versionInUse) {
  const int count = levelCombo.GetCount();
  // Read before the list changes, so the selection can be kept or clamped.
  const int selected = levelCombo.GetCurSel();
  // M2 and M3 offer L and M only. If Q is present it is removed, and a selection of 2 (Q) becomes
  // 1 (M).
  if (versionInUse == 2 || versionInUse == 3) {
    Enable(&levelCombo, true);
    if (count == kLevelsUpToQ) {
      levelCombo.DeleteString(kLevelsUpToQ - 1);
      levelCombo.SetCurSel(selected >= kLevelsUpToM ? kLevelsUpToM - 1 : selected);
    }
    return;
  }
  // M4 offers Q. Without a version with levels (M1, or no version) the
  // disabled list still holds every level, so that a Q the record keeps is
  // not lost to the next apply.
  Enable(&levelCombo, versionInUse == 4);
  // Q is added back at the end, so the old selection index still points at the same level.
  if (count == kLevelsUpToM) {
    levelCombo.AddString(Utf8ToUtf16(kLevelItems[kLevelsUpToQ - 1]).c_str());
    levelCombo.SetCurSel(selected);
  }
}

void MicroQRViewController::ShowLevel(int level, int versionInUse) {
  // The version's list first: a level it lacks shows as its highest, the
  // level the symbol gets.
  UpdateLevelList(versionInUse);
  const int levels = levelCombo.GetCount();
  // A level the list lacks shows as its last item, e.g. level 2 with a two-item list selects 1.
  levelCombo.SetCurSel(level < levels ? level : levels - 1);
}

void MicroQRViewController::SetDataEditable(int editable) {
  // Made read-only rather than disabled; the control code list is disabled with it.
  dataEdit.SetReadOnly(editable ? FALSE : TRUE);
  Enable(&controlCodeCombo, editable != 0);
}

void MicroQRViewController::ShowPanelState() {
  MicroQRPanelState& st = gMicroQRPanelState;
  // Nonzero when the data do not fit, which disables the create button below.
  const int notFit = Ctrlr()->FillPanelState(st);
  ShowDataText(st.dataText);
  ShowLevel(st.level, st.versionInUse);
  versionCombo.SetCurSel(st.versionIndex);
  modeCombo.SetCurSel(st.modeIndex);
  lineEndCombo.SetCurSel(st.lineEnd);
  maskCombo.SetCurSel(st.maskIndex);
  SetWindowTextUtf8(&statusEdit, st.statusText);
  SetWindowTextUtf8(&maskEdit, st.maskText);
  UpdateSizeDisplay();
  EnableCreateButton(!notFit);
}

void MicroQRViewController::RefreshFromParams() {
  // Nothing is shown before a controller with a record exists.
  if (Ctrlr() == nullptr || Ctrlr()->record == nullptr) return;
  ShowPanelState();
  const Params_MicroQR& r = *Ctrlr()->record;
  ShowNumber(r.moduleSize, &moduleSizeEdit);
  ShowNumber(r.quietZone, &quietZoneEdit);
  ShowNumber(r.barWidthCorrection, &barWidthCorrectionEdit);
  lineEndCombo.SetCurSel(r.lineEnd);
  transparentBackgroundBox.SetCheck(r.transparentBackground ? BST_CHECKED : BST_UNCHECKED);
}

std::string MicroQRViewController::SizeText() {
  // "?" while there is no record to measure.
  return Ctrlr() != nullptr && Ctrlr()->record != nullptr ? Ctrlr()->FormatSymbolSize() : std::string("?");
}

// --- the apply path

void MicroQRViewController::SkipSeparator(CComboBox& combo) {
  // Index 1 is the "-" item in both the version and mask lists, so the state never carries it.
  if (combo.GetCurSel() == 1) combo.SetCurSel(2);
}

void MicroQRViewController::ApplyPanel() {
  MicroQRPanelState& st = gMicroQRPanelState;
  st.dataText = ReadDataText();
  const int level = levelCombo.GetCurSel();
  // With no selection (-1) the record's level stays.
  st.level = level >= 0 ? static_cast<int16_t>(level) : Ctrlr()->record->level;
  SkipSeparator(versionCombo);
  st.versionIndex = static_cast<int16_t>(versionCombo.GetCurSel());
  st.modeIndex = static_cast<int16_t>(modeCombo.GetCurSel());
  SkipSeparator(maskCombo);
  st.maskIndex = static_cast<int16_t>(maskCombo.GetCurSel());

  int rewritten = 0;
  // rewritten is set only when the controller kept a text different from the one typed. Only then
  // is the edit reset, so an unchanged edit is not rewritten.
  const int notFit = Ctrlr()->ApplyPanelState(st, &rewritten);
  if (rewritten) ShowDataText(st.dataText);
  // The list is redone for the version the analysis chose, which can differ from the last one
  // shown.
  ShowLevel(st.level, st.versionInUse);
  SetWindowTextUtf8(&statusEdit, st.statusText);
  SetWindowTextUtf8(&maskEdit, st.maskText);
  UpdateSizeDisplay();
  EnableCreateButton(!notFit);
  // Live regeneration runs only when the data fit.
  if (!notFit) LiveGenerate();
}

// --- handlers

void MicroQRViewController::OnSelChangeSymbolOption() {
  Refocus();
  ApplyPanel();
}

void MicroQRViewController::OnClickedLoadFile() {
  Refocus();
  // A result of -3 from the import returns without refreshing the panel.
  if (Ctrlr()->ImportDataFile() == -3) return;
  ShowPanelState();
  Live();
}

void MicroQRViewController::OnSelChangeLineEnd() {
  Refocus();
  const int index = lineEndCombo.GetCurSel();
  // The line end goes straight into the record; no analysis or regeneration runs here.
  if (index >= 0) Ctrlr()->record->lineEnd = static_cast<int16_t>(index);
}

void MicroQRViewController::OnKillFocusModuleSize() {
  // Clamped to 0..1000 and shown back, so the edit always holds the value the record keeps.
  const double v = InRange(ParseNumber(&moduleSizeEdit), 0, 1000);
  Ctrlr()->record->moduleSize = v;
  ShowNumber(v, &moduleSizeEdit);
  UpdateSizeDisplay();
  Live();
  WrapToDataEdit();
}

void MicroQRViewController::OnKillFocusQuietZone() {
  // Rounded to a whole number, then clamped to 2..100, e.g. 1.6 becomes 2 and 250 becomes 100.
  const double v = InRange(std::round(ParseNumber(&quietZoneEdit)), 2, 100);
  Ctrlr()->record->quietZone = static_cast<int16_t>(v);
  ShowNumber(v, &quietZoneEdit);
  UpdateSizeDisplay();
  Live();
}

void MicroQRViewController::OnDeltaPosModuleSize(NMHDR* h, LRESULT* r) {
  // Steps by 0.1; the kill-focus handler then clamps and stores the result.
  StepEdit(&moduleSizeEdit, h, r, 0.1,
           static_cast<void (BarcodeViewController::*)()>(&MicroQRViewController::OnKillFocusModuleSize));
}

void MicroQRViewController::OnDeltaPosQuietZone(NMHDR* h, LRESULT* r) {
  Refocus();
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(h);
  // The current text is truncated to a whole number, then the spin delta is added, e.g. "3.7"
  // stepped up shows 4. The kill-focus handler then rounds and clamps it to 2..100.
  const double whole = std::trunc(InRange(ParseNumber(&quietZoneEdit), -1e6, 1e6));
  ShowNumber(whole + updown->iDelta, &quietZoneEdit);
  OnKillFocusQuietZone();
  *r = 0;
}
