/*
 * The QR Code panel: it fills its lists, shows the controller's panel state and hands edits back
 * to the controller. DoDataExchange binds members to dialog ids, and the message map sends each
 * control's notifications to a handler. Display runs through RefreshFromParams and ShowPanelState,
 * which has the controller fill gQRPanelState and copies it into the controls. ApplyPanel goes the
 * other way: it reads the controls into gQRPanelState, lets ApplyPanelState analyse it, shows the
 * returned texts, and builds live art only when the data fit. Module size, quiet zone and line end
 * are written straight into the record without that analysis.
 */
#include "barcode/twod/QRViewController.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "barcode/twod/QRCtrlr.h"
#include "barcode/twod/QRMobileFormats.h"
#include "core/DialogHelpers.h"
#include "core/Ranges.h"
#include "core/TextHelpers.h"

namespace {

// OnSelChangeModel compares the combo index with record->model, so item order must match the
// record's values 0 (Model 1) and 1 (Model 2).
const char* const kModelItems[] = {"モデル１（非推奨）", "モデル２"};
const char* const kLevelItems[] = {"L (7%)", "M (15%)", "Q (25%)", "H (30%)"};
// Seven items, as many as the record's mode values -2 to 4.
const char* const kModeItems[] = {"Shift-JIS（推奨）",
                                  "UTF-8",
                                  "数字（半角 0~9）",
                                  "英数字（半角 0~9, A~Z, SP$%*+-./:）",
                                  "8ビットバイト",
                                  "漢字（JIS X 0208）",
                                  "混在（Shift-JISと同じ）"};
// The item index is the record's lineEnd (0 CR, 1 LF, 2 CR LF); OnSelChangeLineEnd and
// RefreshFromParams use it unchanged.
const char* const kLineEndItems[] = {"<CR>", "<LF>", "<CR><LF>"};
// UpdateVersionList tells the two models' version lists apart by these counts: 2 + 14 = 16 items
// for Model 1, 2 + 40 = 42 for Model 2.
constexpr int kModel1Versions = 14;
constexpr int kModel2Versions = 40;
// Items before version 1 in the version list: automatic and the separator.
constexpr int kVersionListHead = 2;

// "first", "-", then the numbers from..to, then tail.
std::vector<std::string> NumberedItems(const char* first, int from, int to, const char* tail = nullptr) {
  // For example, ("auto", 1, 40) gives "auto", "-", "1".."40", which is 42 items; with first null
  // there is neither head item nor separator.
  std::vector<std::string> items;
  if (first != nullptr) {
    items.push_back(first);
    items.push_back("-");
  }
  for (int n = from; n <= to; ++n) items.push_back(std::to_string(n));
  if (tail != nullptr) items.push_back(tail);
  return items;
}

// The c_str pointers stay valid because items is not changed while FillComboUtf8 runs.
void Fill(CComboBox* combo, const std::vector<std::string>& items) {
  std::vector<const char*> texts;
  for (const std::string& item : items) texts.push_back(item.c_str());
  FillComboUtf8(combo, texts.data(), texts.size());
}

void AddItem(CComboBox& combo, const std::string& utf8) { combo.AddString(Utf8ToUtf16(utf8).c_str()); }

}  // namespace

QRViewController::QRViewController(CWnd* parent, QRCtrlr* controller)
    : TwoDViewController(kQRDialogTemplate, parent, controller) {
  Create(kQRDialogTemplate, parent);
}

const RuntimeClass* QRViewController::Class() {
  static const RuntimeClass c{"QRViewController", BarcodeViewController::Class()};
  return &c;
}

QRCtrlr* QRViewController::Qr() const { return static_cast<QRCtrlr*>(ctrlr); }

// The ids bound here are the ones the message map routes.
void QRViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1967, modelCombo);
  DDX_Control(dx, 1968, levelCombo);
  DDX_Control(dx, 1969, versionCombo);
  DDX_Control(dx, 1970, modeCombo);
  DDX_Control(dx, 1971, partCountCombo);
  DDX_Control(dx, 1972, gs1Box);
  DDX_Control(dx, 1975, dataTypeCombo);
  DDX_Control(dx, 1974, dataEdit);
  DDX_Control(dx, 1047, ctrlEnterHint);
  DDX_Control(dx, 1976, excludedLabel);
  DDX_Control(dx, 1977, excludedEdit);
  DDX_Control(dx, 1978, controlCodeCombo);
  DDX_Control(dx, 1142, statusEdit);
  DDX_Control(dx, 1979, transparentBackgroundBox);
  DDX_Control(dx, 1981, moduleSizeEdit);
  DDX_Control(dx, 1982, moduleSizeSpin);
  DDX_Control(dx, 1984, symbolWidthEdit);
  DDX_Control(dx, 1986, maskEdit);
  DDX_Control(dx, 2000, liveBox);
  DDX_Control(dx, kQRCreateButtonId, createButton);
  DDX_Control(dx, 1999, panelIcon);
  DDX_Control(dx, kQRSeparatorId, separatorLine);
  DDX_Control(dx, 1988, quietZoneEdit);
  DDX_Control(dx, 1989, quietZoneSpin);
  DDX_Control(dx, 1991, barWidthCorrectionEdit);
  DDX_Control(dx, 1992, barWidthCorrectionSpin);
  DDX_Control(dx, 1994, maxColumnsCombo);
  DDX_Control(dx, 1995, lineEndLabel);
  DDX_Control(dx, 1996, lineEndCombo);
  DDX_Control(dx, 1998, maskCombo);
}

const MessageMap* QRViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using T = TwoDViewController;
  using Q = QRViewController;
  // Model has its own handler because it resizes the version list; the other symbol option lists
  // all re-apply the whole panel. Line end only stores the index, with no re-analysis.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::SelChange(1967, &Q::OnSelChangeModel),
          On::SelChange(1968, &Q::OnSelChangeSymbolOption),
          On::SelChange(1969, &Q::OnSelChangeSymbolOption),
          On::SelChange(1970, &Q::OnSelChangeSymbolOption),
          On::SelChange(1971, &Q::OnSelChangeSymbolOption),
          On::SelChange(1994, &Q::OnSelChangeSymbolOption),
          On::SelChange(1998, &Q::OnSelChangeSymbolOption),
          On::Clicked(1972, &Q::OnClickedGS1),
          On::SetFocus(1974, &T::OnSetFocusData),
          On::Change(1974, &T::OnChangeData),
          On::KillFocus(1974, &T::OnKillFocusData),
          On::CloseUp(1975, &Q::OnCloseUpDataType),
          On::KillFocus(1977, &Q::OnKillFocusExcludedChars),
          On::SelChange(1978, &T::OnSelChangeControlCode),
          On::SelChange(1996, &Q::OnSelChangeLineEnd),
          On::KillFocus(1981, &Q::OnKillFocusModuleSize),
          On::DeltaPos(1982, &Q::OnDeltaPosModuleSize),
          On::KillFocus(1988, &Q::OnKillFocusQuietZone),
          On::DeltaPos(1989, &Q::OnDeltaPosQuietZone),
          On::Clicked(1979, &B::OnClickedTransparentBackground),
          On::Clicked(2000, &B::OnClickedLive),
          On::Clicked(kQRCreateButtonId, &B::OnClickedCreate),
          On::Clicked(1999, &B::OnClickedCollapseIcon),
          On::KillFocus(1991, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1992, &B::OnDeltaPosBarWidthCorrection),
      });
  return &map;
}

BOOL QRViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin : {&barWidthCorrectionSpin, &moduleSizeSpin, &quietZoneSpin}) InitSpinButton(spin);
  FillComboUtf8(&modelCombo, kModelItems);
  FillComboUtf8(&levelCombo, kLevelItems);
  // Filled with Model 2's 42 items; ShowPanelState trims the list to 16 when Model 1 is shown.
  Fill(&versionCombo, NumberedItems("自動判別（推奨: 最小）", 1, kModel2Versions));
  FillComboUtf8(&modeCombo, kModeItems);
  Fill(&partCountCombo, NumberedItems("自動判別（推奨: 最小）", 2, 16));
  // Inserted at index 2, so the list reads automatic, separator, 1, then 2..16.
  partCountCombo.InsertString(2, Utf8ToUtf16("1（分割しない）").c_str());
  // Seventeen items, 1..16 and then automatic, with no separator, so ApplyPanel does not call
  // SkipSeparator on this list.
  Fill(&maxColumnsCombo, NumberedItems(nullptr, 1, 16, "自動"));
  FillComboUtf8(&lineEndCombo, kLineEndItems);
  Fill(&maskCombo, NumberedItems("自動判別（推奨）", 0, 7));
  FillDataTypeList();
  FillControlCodeList();
  lastEdit = &moduleSizeEdit;
  dataSelStart = dataSelEnd = 0;
  // Runs last: SetCurSel needs the lists already filled.
  RefreshFromParams();
  return TRUE;
}

// --- display

void QRViewController::FillDataTypeList() {
  dataTypeCombo.ResetContent();
  // One item per table row up to the null-name sentinel, so a combo index is a MobileDataTypeTable
  // row, the same as the record's dataType.
  for (int i = 0; MobileDataTypeTable[i].name != nullptr; ++i) {
    std::u16string name = Utf8ToUtf16(MobileDataTypeTable[i].name);
    // Names are cut at 127 UTF-16 units.
    if (name.size() > 127) name.resize(127);
    dataTypeCombo.AddString(name.c_str());
  }
}

void QRViewController::UpdateVersionList(int model2) {
  const int count = versionCombo.GetCount();
  // Acts only when the count is exactly the other model's length, so repeated calls are no-ops.
  // Model 2 on a 16-item list appends 15..40 to reach 42; Model 1 on 42 items deletes indices 41
  // down to 16, from the end so the indices still to delete do not shift.
  if (model2 && count == kVersionListHead + kModel1Versions) {
    for (int v = kModel1Versions + 1; v <= kModel2Versions; ++v) AddItem(versionCombo, std::to_string(v));
  } else if (!model2 && count == kVersionListHead + kModel2Versions) {
    for (int i = count - 1; i >= kVersionListHead + kModel1Versions; --i) versionCombo.DeleteString(static_cast<UINT>(i));
  }
}

void QRViewController::SetDataEditable(int editable) {
  dataEdit.SetReadOnly(editable ? FALSE : TRUE);
  // Control codes can be inserted only into an editable text without GS1.
  Enable(&controlCodeCombo, editable && !GS1Ticked());
}

void QRViewController::EnableByDataType(int16_t type) {
  // Free edit and from-file types carry their own data text; only free edit may be typed into,
  // while a file's text is shown read-only.
  const bool ownText = type == kQRDataFreeEdit || type == kQRDataFromFile;
  for (CWnd* c : std::initializer_list<CWnd*>{&gs1Box, &ctrlEnterHint, &lineEndLabel, &lineEndCombo}) Enable(c, ownText);
  Enable(&excludedLabel, ownText && GS1Ticked());
  Enable(&excludedEdit, ownText && GS1Ticked());
  SetDataEditable(type == kQRDataFreeEdit);
}

void QRViewController::ShowPanelState() {
  QRPanelState& st = gQRPanelState;
  // Nonzero when the data do not fit; Create is then disabled.
  const int notFit = Qr()->FillPanelState(st);
  ShowDataText(st.dataText);
  modelCombo.SetCurSel(st.model);
  // Resized before versionCombo.SetCurSel so that an index above Model 1's 16 items exists.
  UpdateVersionList(st.model == 1);
  levelCombo.SetCurSel(st.level);
  versionCombo.SetCurSel(st.versionIndex);
  modeCombo.SetCurSel(st.modeIndex);
  partCountCombo.SetCurSel(st.partCountIndex);
  gs1Box.SetCheck(st.gs1 ? BST_CHECKED : BST_UNCHECKED);
  Enable(&controlCodeCombo, !st.gs1);
  SetWindowTextUtf8(&excludedEdit, st.excludedChars);
  Enable(&excludedEdit, st.gs1 != 0);
  Enable(&excludedLabel, st.gs1 != 0);
  dataTypeCombo.SetCurSel(st.dataType);
  // Runs after the GS1 enables above and overrides them for types without their own text.
  EnableByDataType(st.dataType);
  maxColumnsCombo.SetCurSel(st.maxColumnsIndex);
  lineEndCombo.SetCurSel(st.lineEnd);
  maskCombo.SetCurSel(st.maskIndex);
  SetWindowTextUtf8(&statusEdit, st.statusText);
  SetWindowTextUtf8(&maskEdit, st.maskText);
  UpdateSizeDisplay();
  EnableCreateButton(!notFit);
}

void QRViewController::RefreshFromParams() {
  // Nothing to show until a controller with a record is attached.
  if (Qr() == nullptr || Qr()->record == nullptr) return;
  ShowPanelState();
  const Params_QR& r = *Qr()->record;
  ShowNumber(r.moduleSize, &moduleSizeEdit);
  ShowNumber(r.quietZone, &quietZoneEdit);
  ShowNumber(r.barWidthCorrection, &barWidthCorrectionEdit);
  // Taken from the record again because OnSelChangeLineEnd writes only the record.
  lineEndCombo.SetCurSel(r.lineEnd);
  transparentBackgroundBox.SetCheck(r.transparentBackground ? BST_CHECKED : BST_UNCHECKED);
}

std::string QRViewController::SizeText() { return Qr() != nullptr ? Qr()->FormatSymbolSize() : std::string("?"); }

// --- the common apply path

void QRViewController::SkipSeparator(CComboBox& combo) {
  // Index 1 is the "-" separator in the version, part count and mask lists; it moves to index 2,
  // the first real entry (version 1, one part, mask 0).
  if (combo.GetCurSel() == 1) combo.SetCurSel(2);
}

void QRViewController::ApplyPanel() {
  QRPanelState& st = gQRPanelState;
  st.dataText = ReadDataText();
  st.model = static_cast<int16_t>(modelCombo.GetCurSel());
  st.level = static_cast<int16_t>(levelCombo.GetCurSel());
  SkipSeparator(versionCombo);
  st.versionIndex = static_cast<int16_t>(versionCombo.GetCurSel());
  st.modeIndex = static_cast<int16_t>(modeCombo.GetCurSel());
  SkipSeparator(partCountCombo);
  st.partCountIndex = static_cast<int16_t>(partCountCombo.GetCurSel());
  st.gs1 = GS1Ticked() ? 1 : 0;
  Enable(&excludedLabel, st.gs1 != 0);
  Enable(&excludedEdit, st.gs1 != 0);
  GetWindowTextUtf8(&excludedEdit, st.excludedChars, sizeof st.excludedChars + 1);
  st.dataType = static_cast<int16_t>(dataTypeCombo.GetCurSel());
  st.maxColumnsIndex = static_cast<int16_t>(maxColumnsCombo.GetCurSel());
  SkipSeparator(maskCombo);
  st.maskIndex = static_cast<int16_t>(maskCombo.GetCurSel());

  int reformatted = 0;
  // May rewrite the data text (reformatted set) and the excluded characters, so both are shown
  // again below.
  const int notFit = Qr()->ApplyPanelState(st, &reformatted);
  if (reformatted) ShowDataText(st.dataText);
  SetWindowTextUtf8(&excludedEdit, st.excludedChars);
  SetWindowTextUtf8(&statusEdit, st.statusText);
  SetWindowTextUtf8(&maskEdit, st.maskText);
  UpdateSizeDisplay();
  EnableCreateButton(!notFit);
  // Live art is built only from data that fit.
  if (!notFit) LiveGenerate();
}

// --- handlers

void QRViewController::OnSelChangeModel() {
  Refocus();
  int16_t chosen = static_cast<int16_t>(modelCombo.GetCurSel());
  // The controller may refuse the change; the combo then goes back to Model 2 and nothing is
  // applied.
  if (chosen != Qr()->record->model && !Qr()->SetModel(chosen)) {
    modelCombo.SetCurSel(1);
    return;
  }
  // Resized before ApplyPanel reads versionCombo, so the version index matches the new model.
  UpdateVersionList(chosen == 1);
  ApplyPanel();
}

void QRViewController::OnSelChangeSymbolOption() {
  Refocus();
  ApplyPanel();
}

void QRViewController::OnClickedGS1() {
  Refocus();
  // When the controller refuses GS1 the box is unchecked and the panel is not re-applied.
  if (!Qr()->SetGS1Mode(GS1Ticked() ? 1 : 0)) {
    gs1Box.SetCheck(BST_UNCHECKED);
    return;
  }
  Enable(&controlCodeCombo, !GS1Ticked());
  ApplyPanel();
}

void QRViewController::OnKillFocusExcludedChars() { ApplyPanel(); }

void QRViewController::OnCloseUpDataType() {
  Refocus();
  int16_t type = static_cast<int16_t>(dataTypeCombo.GetCurSel());
  // Separator rows of the data type list are skipped to the following row.
  if (IsDataTypeSeparator(type)) {
    ++type;
    dataTypeCombo.SetCurSel(type);
  }
  if (type < 0) return;
  if (!Qr()->SelectDataType(type)) {
    dataTypeCombo.SetCurSel(type);
    return;
  }
  // The controller changed the record for the new type, so the whole panel is shown from it
  // instead of read from the controls.
  ShowPanelState();
  Live();
}

void QRViewController::OnSelChangeLineEnd() {
  Refocus();
  const int index = lineEndCombo.GetCurSel();
  if (index >= 0) Qr()->record->lineEnd = static_cast<int16_t>(index);
}

void QRViewController::OnKillFocusModuleSize() {
  // Clamped to 0..1000 mm, the range of the module size row.
  const double v = InRange(ParseNumber(&moduleSizeEdit), 0, 1000);
  Qr()->record->moduleSize = v;
  ShowNumber(v, &moduleSizeEdit);
  UpdateSizeDisplay();
  Live();
  WrapToDataEdit();
}

void QRViewController::OnKillFocusQuietZone() {
  // Rounded and then clamped to the quiet zone row's 4..100 modules: 3.6 becomes 4, 150 becomes
  // 100.
  const double v = InRange(std::round(ParseNumber(&quietZoneEdit)), 4, 100);
  Qr()->record->quietZone = static_cast<int16_t>(v);
  ShowNumber(v, &quietZoneEdit);
  UpdateSizeDisplay();
  Live();
}

void QRViewController::OnDeltaPosModuleSize(NMHDR* h, LRESULT* r) {
  // Steps by 0.1 mm and then runs the kill-focus handler, which clamps, stores and redraws.
  StepEdit(&moduleSizeEdit, h, r, 0.1, static_cast<void (BarcodeViewController::*)()>(&QRViewController::OnKillFocusModuleSize));
}

void QRViewController::OnDeltaPosQuietZone(NMHDR* h, LRESULT* r) {
  Refocus();
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(h);
  // The ±1e6 clamp keeps trunc and the later int16_t cast in range; "7.8" with iDelta +1 shows 8,
  // which OnKillFocusQuietZone then clamps and stores.
  const double whole = std::trunc(InRange(ParseNumber(&quietZoneEdit), -1e6, 1e6));
  ShowNumber(whole + updown->iDelta, &quietZoneEdit);
  OnKillFocusQuietZone();
  *r = 0;
}
