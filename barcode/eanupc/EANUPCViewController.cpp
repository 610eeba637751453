#include "barcode/eanupc/EANUPCViewController.h"

#include <cstring>
#include <string>

#include "barcode/eanupc/EANUPCCtrlr.h"
#include "core/DialogHelpers.h"

namespace {

// What the data and add-on edits hold: up to 255 bytes of UTF-8.
constexpr size_t kDataTextBytes = 257;

constexpr int kAlignmentStandard = 0;
constexpr int kAlignmentSolid = 4;

bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

EANUPCViewController::EANUPCViewController(CWnd* parent, EANUPCCtrlr* controller)
    : BarcodeViewController(kEANUPCDialogTemplate, parent, controller) {
  Create(kEANUPCDialogTemplate, parent);
}

const RuntimeClass* EANUPCViewController::Class() {
  static const RuntimeClass c{"EANUPCViewController", BarcodeViewController::Class()};
  return &c;
}

EANUPCCtrlr* EANUPCViewController::Eanupc() const { return static_cast<EANUPCCtrlr*>(ctrlr); }

void EANUPCViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1020, dataEdit);
  DDX_Control(dx, 1022, checkDigitEdit);
  DDX_Control(dx, 1023, textOutputBox);
  DDX_Control(dx, 1025, addOnEdit);
  DDX_Control(dx, 1026, addOnTextOutputBox);
  DDX_Control(dx, 1029, excludedNote);
  DDX_Control(dx, 1173, outlineTextBox);
  DDX_Control(dx, 1174, transparentBackgroundBox);
  DDX_Control(dx, 1176, scaleEdit);
  DDX_Control(dx, 1177, scaleSpin);
  DDX_Control(dx, 1034, sizeDisplayCombo);
  DDX_Control(dx, 1035, symbolWidthEdit);
  DDX_Control(dx, 1036, symbolHeightEdit);
  DDX_Control(dx, 1038, symbolHeightSpin);
  DDX_Control(dx, 1178, liveBox);
  DDX_Control(dx, 1179, createButton);
  DDX_Control(dx, 1170, panelIcon);
  DDX_Control(dx, kEANUPCSeparatorId, separatorLine);
  DDX_Control(dx, 1181, barHeightEdit);
  DDX_Control(dx, 1182, barHeightSpin);
  DDX_Control(dx, 1046, guardBarHeightEdit);
  DDX_Control(dx, 1047, guardBarHeightSpin);
  DDX_Control(dx, 1049, addOnBarHeightEdit);
  DDX_Control(dx, 1050, addOnBarHeightSpin);
  DDX_Control(dx, 1184, symbolGapEdit);
  DDX_Control(dx, 1185, symbolGapSpin);
  DDX_Control(dx, 1187, leftMarginEdit);
  DDX_Control(dx, 1188, leftMarginSpin);
  DDX_Control(dx, 1189, rightMarginEdit);
  DDX_Control(dx, 1190, rightMarginSpin);
  DDX_Control(dx, 1192, topMarginEdit);
  DDX_Control(dx, 1193, topMarginSpin);
  DDX_Control(dx, 1194, bottomMarginEdit);
  DDX_Control(dx, 1195, bottomMarginSpin);
  DDX_Control(dx, 1064, bearerBarTypeCombo);
  DDX_Control(dx, 1065, bearerBarWidthEdit);
  DDX_Control(dx, 1066, bearerBarWidthSpin);
  DDX_Control(dx, 1197, barWidthCorrectionEdit);
  DDX_Control(dx, 1198, barWidthCorrectionSpin);
  DDX_Control(dx, 1070, textGroupLabel);
  DDX_Control(dx, 1071, fontLabel);
  DDX_Control(dx, 1072, fontCombo);
  DDX_Control(dx, 1074, textSizeEdit);
  DDX_Control(dx, 1075, textSizeSpin);
  DDX_Control(dx, 1003, standardTextSizeButton);
  DDX_Control(dx, 1076, textAlignmentLabel);
  DDX_Control(dx, 1077, textAlignmentCombo);
  DDX_Control(dx, 1078, textVerticalPositionLabel);
  DDX_Control(dx, 1079, textVerticalPositionEdit);
  DDX_Control(dx, 1080, textVerticalPositionSpin);
  DDX_Control(dx, 1081, addOnTextPositionLabel);
  DDX_Control(dx, 1082, addOnTextPositionEdit);
  DDX_Control(dx, 1083, addOnTextPositionSpin);
  DDX_Control(dx, 1084, trackingLabel);
  DDX_Control(dx, 1085, trackingEdit);
  DDX_Control(dx, 1086, trackingSpin);
  DDX_Control(dx, 1087, horizontalScaleLabel);
  DDX_Control(dx, 1088, horizontalScaleEdit);
  DDX_Control(dx, 1089, horizontalScaleSpin);
  DDX_Control(dx, 1091, quietZoneMarkBox);
}

const MessageMap* EANUPCViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using E = EANUPCViewController;
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::KillFocus(1020, &E::OnKillFocusData),
          On::Clicked(1023, &E::OnClickedTextOutput),
          On::KillFocus(1025, &E::OnKillFocusAddOn),
          On::Clicked(1026, &E::OnClickedAddOnTextOutput),
          On::Clicked(1173, &B::OnClickedOutlineText),
          On::Clicked(1174, &B::OnClickedTransparentBackground),
          On::KillFocus(1176, &B::OnKillFocusScale),
          On::DeltaPos(1177, &B::OnDeltaPosScale),
          On::SelChange(1034, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1036, &E::OnKillFocusSymbolHeight),
          On::DeltaPos(1038, &E::OnDeltaPosSymbolHeight),
          On::Clicked(1178, &B::OnClickedLive),
          On::Clicked(1179, &B::OnClickedCreate),
          On::Clicked(1170, &B::OnClickedCollapseIcon),
          On::KillFocus(1181, &B::OnKillFocusBarHeight),
          On::DeltaPos(1182, &B::OnDeltaPosBarHeight),
          On::KillFocus(1046, &E::OnKillFocusGuardBarHeight),
          On::DeltaPos(1047, &E::OnDeltaPosGuardBarHeight),
          On::KillFocus(1049, &E::OnKillFocusAddOnBarHeight),
          On::DeltaPos(1050, &E::OnDeltaPosAddOnBarHeight),
          On::KillFocus(1184, &B::OnKillFocusSymbolGap),
          On::DeltaPos(1185, &B::OnDeltaPosSymbolGap),
          On::KillFocus(1187, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1188, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1189, &B::OnKillFocusRightMargin),
          On::DeltaPos(1190, &B::OnDeltaPosRightMargin),
          On::KillFocus(1192, &B::OnKillFocusTopMargin),
          On::DeltaPos(1193, &B::OnDeltaPosTopMargin),
          On::KillFocus(1194, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1195, &B::OnDeltaPosBottomMargin),
          On::SelChange(1064, &B::OnSelChangeBearerBarType),
          On::KillFocus(1065, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1066, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1197, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1198, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1072, &B::OnSelChangeFont),
          On::KillFocus(1074, &B::OnKillFocusTextSize),
          On::DeltaPos(1075, &B::OnDeltaPosTextSize),
          On::Clicked(1003, &B::OnClickedStandardTextSize),
          On::SelChange(1077, &E::OnSelChangeTextAlignment),
          On::KillFocus(1079, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1080, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1082, &E::OnKillFocusAddOnTextPosition),
          On::DeltaPos(1083, &E::OnDeltaPosAddOnTextPosition),
          On::KillFocus(1085, &B::OnKillFocusTracking),
          On::DeltaPos(1086, &B::OnDeltaPosTracking),
          On::KillFocus(1088, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1089, &B::OnDeltaPosHorizontalScale),
          On::Clicked(1091, &E::OnClickedQuietZoneMark),
      });
  return &map;
}

BOOL EANUPCViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  const EANUPCKind& kind = Eanupc()->kind;
  SetWindowTextUtf8(&quietZoneMarkBox, kind.quietZoneCaption);
  if (kind.excludedNote != nullptr) SetWindowTextUtf8(&excludedNote, kind.excludedNote);
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &barHeightSpin, &symbolGapSpin, &leftMarginSpin, &rightMarginSpin,
        &topMarginSpin, &bottomMarginSpin, &bearerBarWidthSpin, &barWidthCorrectionSpin, &textSizeSpin,
        &textVerticalPositionSpin, &trackingSpin, &horizontalScaleSpin, &guardBarHeightSpin, &addOnBarHeightSpin,
        &addOnTextPositionSpin})
    InitSpinButton(spin);
  FillBarCombos();
  FillFontCombos();
  // Shift with Tab or Enter leaving the data goes to the symbol height; Tab
  // or Enter leaving the symbol height goes back to the data.
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void EANUPCViewController::UpdateTextControls() {
  const int alignment = textAlignmentCombo.GetCurSel();
  for (int id : {1081, 1082, 1083}) Enable(GetDlgItem(id), alignment != kAlignmentSolid);
  for (int id : {1084, 1085, 1086}) Enable(GetDlgItem(id), alignment != kAlignmentStandard);
  Enable(&quietZoneMarkBox, alignment == kAlignmentStandard);
}

void EANUPCViewController::RefreshData() {
  char data[kDataTextBytes], addOn[kDataTextBytes], check[2];
  const int invalid = Eanupc()->GetData(data, addOn, check);
  SetWindowTextUtf8(&dataEdit, data);
  SetWindowTextUtf8(&addOnEdit, addOn);
  SetWindowTextUtf8(&checkDigitEdit, check);
  EnableCreateButton(!invalid);
}

void EANUPCViewController::RefreshFromParams() {
  Params_EANUPC& r = *Eanupc()->record;
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  Enable(&addOnTextOutputBox, r.showText != 0);
  Enable(&quietZoneMarkBox, r.textAlignment == kAlignmentStandard);
  SelectFontInCombo(&r.font, &fontCombo);
  UpdateTextControls();
}

// --- handlers

void EANUPCViewController::OnKillFocusAddOn() {
  char data[kDataTextBytes], addOn[kDataTextBytes], check[2] = "?";
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  GetWindowTextUtf8(&addOnEdit, addOn, sizeof addOn);
  const bool valid = Eanupc()->SetData(data, addOn, check) == 0;
  SetWindowTextUtf8(&dataEdit, data);
  SetWindowTextUtf8(&addOnEdit, addOn);
  SetWindowTextUtf8(&checkDigitEdit, check);
  UpdateSizeDisplay();
  EnableCreateButton(valid);
  if (valid) Live();
}

void EANUPCViewController::OnKillFocusData() {
  OnKillFocusAddOn();
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void EANUPCViewController::OnKillFocusSymbolHeight() {
  double v = ParseNumber(&symbolHeightEdit);
  Eanupc()->SetSymbolHeight(v);
  ShowNumber(v, &symbolHeightEdit);
  const Params_EANUPC& r = *Eanupc()->record;
  const double s = Eanupc()->Scale();
  ShowNumber(r.barHeight * s, &barHeightEdit);
  ShowNumber(r.guardBarHeight * s, &guardBarHeightEdit);
  ShowNumber(r.addOnBarHeight * s, &addOnBarHeightEdit);
  ShowNumber(r.textVerticalPosition * s, &textVerticalPositionEdit);
  ShowNumber(r.addOnTextVerticalPosition * s, &addOnTextPositionEdit);
  Live();
  if (CycleKeyHeld(false) && cycleFirst != nullptr) cycleFirst->SetFocus();
}

void EANUPCViewController::OnKillFocusGuardBarHeight() {
  ParseSetShow(&guardBarHeightEdit, static_cast<ResultCode (BarcodeCtrlr::*)(double&)>(&EANUPCCtrlr::SetGuardBarHeight));
  UpdateSizeDisplay();
  Live();
}

void EANUPCViewController::OnKillFocusAddOnBarHeight() {
  ParseSetShow(&addOnBarHeightEdit,
               static_cast<ResultCode (BarcodeCtrlr::*)(double&)>(&EANUPCCtrlr::SetAddOnBarHeight));
  UpdateSizeDisplay();
  Live();
}

void EANUPCViewController::OnKillFocusAddOnTextPosition() {
  ParseSetShow(&addOnTextPositionEdit,
               static_cast<ResultCode (BarcodeCtrlr::*)(double&)>(&EANUPCCtrlr::SetAddOnTextVerticalPosition));
  UpdateSizeDisplay();
  Live();
}

void EANUPCViewController::Step(CEdit* edit, NMHDR* header, LRESULT* result,
                                void (EANUPCViewController::*handler)()) {
  StepEdit(edit, header, result, 1, static_cast<void (BarcodeViewController::*)()>(handler));
}

void EANUPCViewController::OnDeltaPosSymbolHeight(NMHDR* h, LRESULT* r) {
  Step(&symbolHeightEdit, h, r, &EANUPCViewController::OnKillFocusSymbolHeight);
}
void EANUPCViewController::OnDeltaPosGuardBarHeight(NMHDR* h, LRESULT* r) {
  Step(&guardBarHeightEdit, h, r, &EANUPCViewController::OnKillFocusGuardBarHeight);
}
void EANUPCViewController::OnDeltaPosAddOnBarHeight(NMHDR* h, LRESULT* r) {
  Step(&addOnBarHeightEdit, h, r, &EANUPCViewController::OnKillFocusAddOnBarHeight);
}
void EANUPCViewController::OnDeltaPosAddOnTextPosition(NMHDR* h, LRESULT* r) {
  Step(&addOnTextPositionEdit, h, r, &EANUPCViewController::OnKillFocusAddOnTextPosition);
}

void EANUPCViewController::OnClickedTextOutput() {
  Refocus();
  const bool on = Checked(textOutputBox);
  ctrlr->StoreChoice(FieldRole::kShowText, on ? 1 : 0);
  Enable(&addOnTextOutputBox, on);
  Live();
}

void EANUPCViewController::OnClickedAddOnTextOutput() {
  Refocus();
  ctrlr->StoreChoice(FieldRole::kShowAddOnText, Checked(addOnTextOutputBox) ? 1 : 0);
  Live();
}

void EANUPCViewController::OnClickedQuietZoneMark() {
  Refocus();
  ctrlr->StoreChoice(FieldRole::kQuietZoneMark, Checked(quietZoneMarkBox) ? 1 : 0);
  Live();
}

void EANUPCViewController::OnSelChangeTextAlignment() {
  Refocus();
  UpdateTextControls();
  Refocus();
  ctrlr->SetTextAlignment(static_cast<int16_t>(textAlignmentCombo.GetCurSel()));
  Live();
}
