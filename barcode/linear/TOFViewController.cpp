#include "barcode/linear/TOFViewController.h"

#include <cstring>
#include <string>

#include "barcode/linear/TOFCtrlr.h"
#include "barcode/linear/encoders/CheckDigitMode.h"
#include "core/DialogHelpers.h"
#include "core/TextHelpers.h"

namespace {

// What the data edit gives: 251 bytes.
constexpr size_t kDataCapacity = kTOFDataBytes + 2;

constexpr int kFirstRadio = 1608;
constexpr int kLastRadio = 1610;

// NumericCheckKind, in its order.
const char* const kCheckKindItems[] = {"モジュラス10/ウェイト2,1(分割)", "モジュラス10/ウェイト2,1(一括)",
                                       "モジュラス10/ウェイト3,1",       "モジュラス11/ウェイト2~7",
                                       "モジュラス11/ウェイト1,2,3...",  "加重モジュラス11",
                                       "7DR",                            "7DSR",
                                       "9DR",                            "9DSR"};
// MSICheckKind, in its order.
const char* const kMSICheckKindItems[] = {"モジュラス10", "モジュラス10 ダブル", "モジュラス11",
                                          "モジュラス11, モジュラス10"};
const char kSpaceWidthLabel[] = "スペースの幅(mm)";


void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

TOFViewController::TOFViewController(CWnd* parent, TOFCtrlr* controller)
    : LinearBarcodeViewController(kTOFDialogTemplate, parent, controller) {
  Create(kTOFDialogTemplate, parent);
}

const RuntimeClass* TOFViewController::Class() {
  static const RuntimeClass c{"TOFViewController", LinearBarcodeViewController::Class()};
  return &c;
}

TOFCtrlr* TOFViewController::Tof() const { return static_cast<TOFCtrlr*>(ctrlr); }

void TOFViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1603, dataEdit);
  DDX_Control(dx, 1604, textOutputBox);
  DDX_Control(dx, 1605, checkTextEdit);
  DDX_Control(dx, 1611, checkKindLabel);
  DDX_Control(dx, 1612, checkKindCombo);
  DDX_Control(dx, 1613, outlineTextBox);
  DDX_Control(dx, 1614, transparentBackgroundBox);
  DDX_Control(dx, 1616, scaleEdit);
  DDX_Control(dx, 1617, scaleSpin);
  DDX_Control(dx, 1618, sizeDisplayCombo);
  DDX_Control(dx, 1619, symbolWidthEdit);
  DDX_Control(dx, 1621, symbolHeightEdit);
  DDX_Control(dx, 1622, symbolHeightSpin);
  DDX_Control(dx, 1623, liveBox);
  DDX_Control(dx, 1624, createButton);
  DDX_Control(dx, 1625, panelIcon);
  DDX_Control(dx, kTOFSeparatorId, separatorLine);
  DDX_Control(dx, 1628, narrowWidthEdit);
  DDX_Control(dx, 1629, narrowWidthSpin);
  DDX_Control(dx, 1631, wideRatioEdit);
  DDX_Control(dx, 1632, wideRatioSpin);
  DDX_Control(dx, 1634, barHeightEdit);
  DDX_Control(dx, 1635, barHeightSpin);
  DDX_Control(dx, 1636, charGapLabel);
  DDX_Control(dx, 1637, charGapEdit);
  DDX_Control(dx, 1638, charGapSpin);
  DDX_Control(dx, 1640, leftMarginEdit);
  DDX_Control(dx, 1641, leftMarginSpin);
  DDX_Control(dx, 1642, rightMarginEdit);
  DDX_Control(dx, 1643, rightMarginSpin);
  DDX_Control(dx, 1645, topMarginEdit);
  DDX_Control(dx, 1646, topMarginSpin);
  DDX_Control(dx, 1647, bottomMarginEdit);
  DDX_Control(dx, 1648, bottomMarginSpin);
  DDX_Control(dx, 1649, bearerBarTypeCombo);
  DDX_Control(dx, 1650, bearerBarWidthEdit);
  DDX_Control(dx, 1651, bearerBarWidthSpin);
  DDX_Control(dx, 1653, barWidthCorrectionEdit);
  DDX_Control(dx, 1654, barWidthCorrectionSpin);
  DDX_Control(dx, 1655, textGroupLabel);
  DDX_Control(dx, 1657, fontLabel);
  DDX_Control(dx, 1658, fontCombo);
  DDX_Control(dx, 1660, standardTextSizeButton);
  DDX_Control(dx, 1661, textSizeEdit);
  DDX_Control(dx, 1662, textSizeSpin);
  DDX_Control(dx, 1663, textAlignmentLabel);
  DDX_Control(dx, 1664, textAlignmentCombo);
  DDX_Control(dx, 1665, textVerticalPositionLabel);
  DDX_Control(dx, 1666, textVerticalPositionEdit);
  DDX_Control(dx, 1667, textVerticalPositionSpin);
  DDX_Control(dx, 1668, trackingLabel);
  DDX_Control(dx, 1669, trackingEdit);
  DDX_Control(dx, 1670, trackingSpin);
  DDX_Control(dx, 1671, horizontalScaleLabel);
  DDX_Control(dx, 1672, horizontalScaleEdit);
  DDX_Control(dx, 1673, horizontalScaleSpin);
}

const MessageMap* TOFViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = TOFViewController;
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::KillFocus(1603, &V::OnKillFocusData),
          On::Clicked(1604, &V::OnClickedTextOutput),
          On::Clicked(1608, &V::OnChangeCheckOption),
          On::Clicked(1609, &V::OnChangeCheckOption),
          On::Clicked(1610, &V::OnChangeCheckOption),
          On::SelChange(1612, &V::OnChangeCheckOption),
          On::Clicked(1613, &B::OnClickedOutlineText),
          On::Clicked(1614, &B::OnClickedTransparentBackground),
          On::KillFocus(1616, &B::OnKillFocusScale),
          On::DeltaPos(1617, &B::OnDeltaPosScale),
          On::SelChange(1618, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1621, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1622, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1623, &B::OnClickedLive),
          On::Clicked(1624, &B::OnClickedCreate),
          On::Clicked(1625, &B::OnClickedCollapseIcon),
          On::KillFocus(1628, &V::OnKillFocusNarrowWidth),
          On::DeltaPos(1629, &V::OnDeltaPosNarrowWidth),
          On::KillFocus(1631, &V::OnKillFocusWideRatio),
          On::DeltaPos(1632, &V::OnDeltaPosWideRatio),
          On::KillFocus(1634, &B::OnKillFocusBarHeight),
          On::DeltaPos(1635, &B::OnDeltaPosBarHeight),
          On::KillFocus(1637, &V::OnKillFocusCharGap),
          On::DeltaPos(1638, &V::OnDeltaPosCharGap),
          On::KillFocus(1640, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1641, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1642, &B::OnKillFocusRightMargin),
          On::DeltaPos(1643, &B::OnDeltaPosRightMargin),
          On::KillFocus(1645, &B::OnKillFocusTopMargin),
          On::DeltaPos(1646, &B::OnDeltaPosTopMargin),
          On::KillFocus(1647, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1648, &B::OnDeltaPosBottomMargin),
          On::SelChange(1649, &B::OnSelChangeBearerBarType),
          On::KillFocus(1650, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1651, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1653, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1654, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1658, &B::OnSelChangeFont),
          On::Clicked(1660, &B::OnClickedStandardTextSize),
          On::KillFocus(1661, &B::OnKillFocusTextSize),
          On::DeltaPos(1662, &B::OnDeltaPosTextSize),
          On::SelChange(1664, &B::OnSelChangeTextAlignment),
          On::KillFocus(1666, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1667, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1669, &B::OnKillFocusTracking),
          On::DeltaPos(1670, &B::OnDeltaPosTracking),
          On::KillFocus(1672, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1673, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

BOOL TOFViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  const TOFKind& kind = Tof()->kind;
  if (kind.msiCheckKinds) FillComboUtf8(&checkKindCombo, kMSICheckKindItems);
  else FillComboUtf8(&checkKindCombo, kCheckKindItems);
  // The gap row: Code 2 of 5's every space, Matrix and NEC's character gap.
  if (!kind.usesGap) {
    for (CWnd* c : {static_cast<CWnd*>(&charGapLabel), static_cast<CWnd*>(&charGapEdit), static_cast<CWnd*>(&charGapSpin)})
      c->ShowWindow(SW_HIDE);
  } else if (&kind == &kCode2of5Kind) {
    SetWindowTextUtf8(&charGapLabel, kSpaceWidthLabel);
  }
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &narrowWidthSpin, &wideRatioSpin, &barHeightSpin, &charGapSpin,
        &leftMarginSpin, &rightMarginSpin, &topMarginSpin, &bottomMarginSpin, &bearerBarWidthSpin,
        &barWidthCorrectionSpin, &textSizeSpin, &textVerticalPositionSpin, &trackingSpin, &horizontalScaleSpin})
    InitSpinButton(spin);
  FillBarCombos();
  FillFontCombos();
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void TOFViewController::ShowCheck(bool valid, const char* checkText) {
  const Params_TOF& r = *Tof()->record;
  SetWindowTextUtf8(&checkTextEdit, checkText);
  Enable(&checkKindLabel, r.checkDigitMode != kCheckDigitNone);
  Enable(&checkKindCombo, r.checkDigitMode != kCheckDigitNone);
  EnableCreateButton(valid);
}

void TOFViewController::RefreshData() {
  const Params_TOF& r = *Tof()->record;
  char check[kTOFCheckTextBytes] = "";
  const bool valid = Tof()->GetData(check) != 0;
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  const int mode = r.checkDigitMode >= kCheckDigitNone && r.checkDigitMode <= kCheckDigitAppend ? r.checkDigitMode : 0;
  CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio + mode);
  checkKindCombo.SetCurSel(r.checkDigitKind);
  ShowCheck(valid, check);
}

void TOFViewController::RefreshFromParams() {
  Params_TOF& r = *Tof()->record;
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
}

// --- the data

void TOFViewController::ApplyDataAndCheckOptions() {
  char data[kDataCapacity];
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  const int checked = GetCheckedRadioButton(kFirstRadio, kLastRadio);
  const int16_t mode = static_cast<int16_t>(checked >= kFirstRadio && checked <= kLastRadio ? checked - kFirstRadio : 0);
  char check[kTOFCheckTextBytes] = "";
  const bool valid =
      Tof()->SetData(data, mode, static_cast<int16_t>(checkKindCombo.GetCurSel()), check) != 0;
  // The data as stored: without line breaks.
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(Tof()->record->data)).c_str());
  ShowCheck(valid, check);
  UpdateSizeDisplay();
  if (valid) Live();
}

void TOFViewController::OnChangeCheckOption() {
  Refocus();
  ApplyDataAndCheckOptions();
}

void TOFViewController::OnKillFocusData() {
  ApplyDataAndCheckOptions();
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

// --- sizes


