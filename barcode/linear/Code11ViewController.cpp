/*
 * A modeless panel dialog for Code 11 that binds its controls, routes their notifications and
 * shows and edits the controller's record. OnInitDialog fills the spins and combos, then
 * RefreshFromParams draws the whole record. RefreshData runs the data check on the record as it
 * stands and shows its result. Edits to the data, the check radios or the check kind combo all go
 * through ApplyDataAndCheckOptions: it stores them through the controller, checks them, redraws
 * the data and the check text, updates the size display and regenerates only when the data is
 * valid.
 */
#include "barcode/linear/Code11ViewController.h"

#include <string>

#include "barcode/linear/Code11Ctrlr.h"
#include "core/DialogHelpers.h"
#include "barcode/linear/encoders/CheckDigitMode.h"
#include "core/TextHelpers.h"

namespace {

// What the data edit gives: 251 bytes.
constexpr size_t kDataCapacity = kCode11DataBytes + 2;

// The three check-mode radio buttons, 1683 to 1685: a radio's offset from kFirstRadio is the
// record's checkDigitMode, so id 1684 is mode kFirstRadio + 1 and back.
constexpr int kFirstRadio = 1683;
constexpr int kLastRadio = 1685;

// The combo's item positions are the checkDigitKind values, so the order of these two items must
// not change.
const char* const kCheckKindItems[] = {"モジュラス11", "モジュラス11 ダブル"};


// Does nothing for a null pointer or for a control whose window does not exist yet.
void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

// The dialog window is created here in the constructor, from the same template the base is given.
CODE11ViewController::CODE11ViewController(CWnd* parent, CODE11Ctrlr* controller)
    : LinearBarcodeViewController(kCode11DialogTemplate, parent, controller) {
  Create(kCode11DialogTemplate, parent);
}

// The static descriptor is built once and chained to the base's, so runtime type queries see this
// class as a LinearBarcodeViewController.
const RuntimeClass* CODE11ViewController::Class() {
  static const RuntimeClass c{"CODE11ViewController", LinearBarcodeViewController::Class()};
  return &c;
}

// The cast holds only because the constructor is always given a CODE11Ctrlr.
CODE11Ctrlr* CODE11ViewController::Code11() const { return static_cast<CODE11Ctrlr*>(ctrlr); }

// Binds each control id to its member; the ids must match those in the message map. The second
// ratio uses 1675 and 1676, outside the run of the other ids.
void CODE11ViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1678, dataEdit);
  DDX_Control(dx, 1679, textOutputBox);
  DDX_Control(dx, 1680, checkTextEdit);
  DDX_Control(dx, 1686, checkKindLabel);
  DDX_Control(dx, 1687, checkKindCombo);
  DDX_Control(dx, 1688, outlineTextBox);
  DDX_Control(dx, 1689, transparentBackgroundBox);
  DDX_Control(dx, 1691, scaleEdit);
  DDX_Control(dx, 1692, scaleSpin);
  DDX_Control(dx, 1693, sizeDisplayCombo);
  DDX_Control(dx, 1694, symbolWidthEdit);
  DDX_Control(dx, 1696, symbolHeightEdit);
  DDX_Control(dx, 1697, symbolHeightSpin);
  DDX_Control(dx, 1698, liveBox);
  DDX_Control(dx, 1699, createButton);
  DDX_Control(dx, 1700, panelIcon);
  DDX_Control(dx, kCode11SeparatorId, separatorLine);
  DDX_Control(dx, 1703, narrowWidthEdit);
  DDX_Control(dx, 1704, narrowWidthSpin);
  DDX_Control(dx, 1706, ratio1Edit);
  DDX_Control(dx, 1707, ratio1Spin);
  DDX_Control(dx, 1675, ratio2Edit);
  DDX_Control(dx, 1676, ratio2Spin);
  DDX_Control(dx, 1709, barHeightEdit);
  DDX_Control(dx, 1710, barHeightSpin);
  DDX_Control(dx, 1712, charGapEdit);
  DDX_Control(dx, 1713, charGapSpin);
  DDX_Control(dx, 1715, leftMarginEdit);
  DDX_Control(dx, 1716, leftMarginSpin);
  DDX_Control(dx, 1717, rightMarginEdit);
  DDX_Control(dx, 1718, rightMarginSpin);
  DDX_Control(dx, 1720, topMarginEdit);
  DDX_Control(dx, 1721, topMarginSpin);
  DDX_Control(dx, 1722, bottomMarginEdit);
  DDX_Control(dx, 1723, bottomMarginSpin);
  DDX_Control(dx, 1724, bearerBarTypeCombo);
  DDX_Control(dx, 1725, bearerBarWidthEdit);
  DDX_Control(dx, 1726, bearerBarWidthSpin);
  DDX_Control(dx, 1728, barWidthCorrectionEdit);
  DDX_Control(dx, 1729, barWidthCorrectionSpin);
  DDX_Control(dx, 1730, textGroupLabel);
  DDX_Control(dx, 1732, fontLabel);
  DDX_Control(dx, 1733, fontCombo);
  DDX_Control(dx, 1735, standardTextSizeButton);
  DDX_Control(dx, 1736, textSizeEdit);
  DDX_Control(dx, 1737, textSizeSpin);
  DDX_Control(dx, 1738, textAlignmentLabel);
  DDX_Control(dx, 1739, textAlignmentCombo);
  DDX_Control(dx, 1740, textVerticalPositionLabel);
  DDX_Control(dx, 1741, textVerticalPositionEdit);
  DDX_Control(dx, 1742, textVerticalPositionSpin);
  DDX_Control(dx, 1743, trackingLabel);
  DDX_Control(dx, 1744, trackingEdit);
  DDX_Control(dx, 1745, trackingSpin);
  DDX_Control(dx, 1746, horizontalScaleLabel);
  DDX_Control(dx, 1747, horizontalScaleEdit);
  DDX_Control(dx, 1748, horizontalScaleSpin);
}

// Handlers from B are the shared barcode ones. Those from V handle the data, the check options,
// the symbol height, the narrow width, the two ratios and the gap. All three radios and the kind
// combo go to one handler, which rereads every check option.
const MessageMap* CODE11ViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = CODE11ViewController;
  // A function-local static, so the map is built on the first call and shared by every instance.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::KillFocus(1678, &V::OnKillFocusData),
          On::Clicked(1679, &V::OnClickedTextOutput),
          On::Clicked(1683, &V::OnChangeCheckOption),
          On::Clicked(1684, &V::OnChangeCheckOption),
          On::Clicked(1685, &V::OnChangeCheckOption),
          On::SelChange(1687, &V::OnChangeCheckOption),
          On::Clicked(1688, &B::OnClickedOutlineText),
          On::Clicked(1689, &B::OnClickedTransparentBackground),
          On::KillFocus(1691, &B::OnKillFocusScale),
          On::DeltaPos(1692, &B::OnDeltaPosScale),
          On::SelChange(1693, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1696, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1697, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1698, &B::OnClickedLive),
          On::Clicked(1699, &B::OnClickedCreate),
          On::Clicked(1700, &B::OnClickedCollapseIcon),
          On::KillFocus(1703, &V::OnKillFocusNarrowWidth),
          On::DeltaPos(1704, &V::OnDeltaPosNarrowWidth),
          On::KillFocus(1706, &V::OnKillFocusWideRatio1),
          On::DeltaPos(1707, &V::OnDeltaPosWideRatio1),
          On::KillFocus(1675, &V::OnKillFocusWideRatio2),
          On::DeltaPos(1676, &V::OnDeltaPosWideRatio2),
          On::KillFocus(1709, &B::OnKillFocusBarHeight),
          On::DeltaPos(1710, &B::OnDeltaPosBarHeight),
          On::KillFocus(1712, &V::OnKillFocusCharGap),
          On::DeltaPos(1713, &V::OnDeltaPosCharGap),
          On::KillFocus(1715, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1716, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1717, &B::OnKillFocusRightMargin),
          On::DeltaPos(1718, &B::OnDeltaPosRightMargin),
          On::KillFocus(1720, &B::OnKillFocusTopMargin),
          On::DeltaPos(1721, &B::OnDeltaPosTopMargin),
          On::KillFocus(1722, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1723, &B::OnDeltaPosBottomMargin),
          On::SelChange(1724, &B::OnSelChangeBearerBarType),
          On::KillFocus(1725, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1726, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1728, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1729, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1733, &B::OnSelChangeFont),
          On::Clicked(1735, &B::OnClickedStandardTextSize),
          On::KillFocus(1736, &B::OnKillFocusTextSize),
          On::DeltaPos(1737, &B::OnDeltaPosTextSize),
          On::SelChange(1739, &B::OnSelChangeTextAlignment),
          On::KillFocus(1741, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1742, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1744, &B::OnKillFocusTracking),
          On::DeltaPos(1745, &B::OnDeltaPosTracking),
          On::KillFocus(1747, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1748, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

BOOL CODE11ViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  // Each spin must be set up before RefreshFromParams writes values through its edit.
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &barHeightSpin, &leftMarginSpin, &rightMarginSpin, &topMarginSpin,
        &bottomMarginSpin, &bearerBarWidthSpin, &barWidthCorrectionSpin, &textSizeSpin, &textVerticalPositionSpin,
        &trackingSpin, &horizontalScaleSpin, &narrowWidthSpin, &ratio1Spin, &ratio2Spin, &charGapSpin})
    InitSpinButton(spin);
  // The combo must be filled before RefreshData calls SetCurSel, or the selection finds no item.
  FillComboUtf8(&checkKindCombo, kCheckKindItems);
  FillBarCombos();
  FillFontCombos();
  // The ends of the focus cycle; OnKillFocusData moves focus to cycleLast.
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void CODE11ViewController::ShowCheck(bool valid, const char* checkText) {
  // The kind label and combo are enabled only when a check digit is in use. The create button
  // follows the data's validity alone.
  const Params_CODE11& r = *Code11()->record;
  SetWindowTextUtf8(&checkTextEdit, checkText);
  Enable(&checkKindLabel, r.checkDigitMode != kCheckDigitNone);
  Enable(&checkKindCombo, r.checkDigitMode != kCheckDigitNone);
  EnableCreateButton(valid);
}

void CODE11ViewController::RefreshData() {
  const Params_CODE11& r = *Code11()->record;
  char check[3] = "";
  // GetData checks the record as it is, without storing anything, and fills check.
  const bool valid = Code11()->GetData(check) != 0;
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  // A mode outside kCheckDigitNone..kCheckDigitAppend, for example one read from a damaged record,
  // selects offset 0, the first radio.
  const int mode = r.checkDigitMode >= kCheckDigitNone && r.checkDigitMode <= kCheckDigitAppend ? r.checkDigitMode : 0;
  CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio + mode);
  checkKindCombo.SetCurSel(r.checkDigitKind);
  ShowCheck(valid, check);
}

void CODE11ViewController::RefreshFromParams() {
  Params_CODE11& r = *Code11()->record;
  // Resolves the font with 0 here, unlike FillDefaults, before the base refresh reads it; the font
  // combo is then selected from the resolved font.
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
}

// --- the data

void CODE11ViewController::ApplyDataAndCheckOptions() {
  // Sized to the data edit's capacity, so GetWindowTextUtf8 cannot write past it.
  char data[kDataCapacity];
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  // When no radio is checked the result is outside the range, and mode falls back to 0.
  const int checked = GetCheckedRadioButton(kFirstRadio, kLastRadio);
  const int16_t mode = static_cast<int16_t>(checked >= kFirstRadio && checked <= kLastRadio ? checked - kFirstRadio : 0);
  char check[3] = "";
  const bool valid =
      Code11()->SetData(data, mode, static_cast<int16_t>(checkKindCombo.GetCurSel()), check) != 0;
  // The edit is rewritten from the record, so it shows the data as SetData stored it, not as
  // typed.
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(Code11()->record->data)).c_str());
  ShowCheck(valid, check);
  // The size display is updated even for invalid data; only regeneration waits for valid data.
  UpdateSizeDisplay();
  if (valid) Live();
}

void CODE11ViewController::OnKillFocusData() {
  ApplyDataAndCheckOptions();
  // After the data is applied, focus wraps to the end of the cycle when CycleKeyHeld(true) reports
  // the key.
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void CODE11ViewController::OnChangeCheckOption() {
  // Refocus runs before the options are read.
  Refocus();
  ApplyDataAndCheckOptions();
}

// --- sizes

void CODE11ViewController::OnKillFocusWideRatio1() { ApplyElementEdit(&ratio1Edit); }
void CODE11ViewController::OnKillFocusWideRatio2() { ApplyElementEdit(&ratio2Edit); }

// Each spin notch steps the edit by 0.01, then the kill-focus handler applies the new value.
void CODE11ViewController::OnDeltaPosWideRatio1(NMHDR* h, LRESULT* r) {
  Step(&ratio1Edit, h, r, 0.01, &CODE11ViewController::OnKillFocusWideRatio1);
}
void CODE11ViewController::OnDeltaPosWideRatio2(NMHDR* h, LRESULT* r) {
  Step(&ratio2Edit, h, r, 0.01, &CODE11ViewController::OnKillFocusWideRatio2);
}
