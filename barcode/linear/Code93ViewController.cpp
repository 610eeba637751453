/*
 * The Code 93 panel dialog binds the template's controls and routes their messages. Most go to
 * shared handlers, and the data, excluded-characters, control-code and module-width messages go to
 * this class. An edit to the data or the excluded characters runs through ApplyData: the
 * controller's SetData stores and checks it, then the stored text is written back to the edits,
 * the check characters are shown, and the art is regenerated when the data is valid.
 * RefreshFromParams redraws the whole record and is called once OnInitDialog has set up the spins
 * and combos. The data edit's selection is saved when it loses focus, and the control-code combo
 * inserts its token there.
 */
#include "barcode/linear/Code93ViewController.h"

#include <cstring>
#include <string>

#include "barcode/linear/Code93Ctrlr.h"
#include "core/TextHelpers.h"

namespace {

// What the data edit gives: 252 bytes; the excluded characters: 31 bytes.
constexpr size_t kDataCapacity = kCode93DataBytes + 2;
// The buffers are two bytes larger than the stored limits. SetData cuts the text down to what the
// record holds.
constexpr size_t kExcludedCapacity = kCode93ExcludedBytes + 2;


}  // namespace

// The base class is given the template and the controller, and Create then makes the window under
// parent.
CODE93ViewController::CODE93ViewController(CWnd* parent, CODE93Ctrlr* controller)
    : LinearBarcodeViewController(kCode93DialogTemplate, parent, controller) {
  Create(kCode93DialogTemplate, parent);
}

// A single static RuntimeClass chains this class to LinearBarcodeViewController's.
const RuntimeClass* CODE93ViewController::Class() {
  static const RuntimeClass c{"CODE93ViewController", LinearBarcodeViewController::Class()};
  return &c;
}

// ctrlr is the base class's controller pointer. The constructor only ever receives a CODE93Ctrlr,
// which is what makes this downcast hold.
CODE93Ctrlr* CODE93ViewController::Code93() const { return static_cast<CODE93Ctrlr*>(ctrlr); }

void CODE93ViewController::DoDataExchange(CDataExchange* dx) {
  // The base class binds its own controls first, then each control id here is bound to its member.
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1750, dataEdit);
  DDX_Control(dx, 1751, textOutputBox);
  DDX_Control(dx, 1752, checkTextEdit);
  DDX_Control(dx, 1754, excludedEdit);
  DDX_Control(dx, 1755, controlCodeCombo);
  DDX_Control(dx, 1756, outlineTextBox);
  DDX_Control(dx, 1757, transparentBackgroundBox);
  DDX_Control(dx, 1759, scaleEdit);
  DDX_Control(dx, 1797, scaleSpin);
  DDX_Control(dx, 1760, sizeDisplayCombo);
  DDX_Control(dx, 1761, symbolWidthEdit);
  DDX_Control(dx, 1763, symbolHeightEdit);
  DDX_Control(dx, 1798, symbolHeightSpin);
  DDX_Control(dx, 1764, liveBox);
  DDX_Control(dx, 1765, createButton);
  DDX_Control(dx, 1766, panelIcon);
  DDX_Control(dx, kCode93SeparatorId, separatorLine);
  DDX_Control(dx, 1769, moduleWidthEdit);
  DDX_Control(dx, 1799, moduleWidthSpin);
  DDX_Control(dx, 1771, barHeightEdit);
  DDX_Control(dx, 1800, barHeightSpin);
  DDX_Control(dx, 1773, leftMarginEdit);
  DDX_Control(dx, 1801, leftMarginSpin);
  DDX_Control(dx, 1774, rightMarginEdit);
  DDX_Control(dx, 1802, rightMarginSpin);
  DDX_Control(dx, 1776, topMarginEdit);
  DDX_Control(dx, 1803, topMarginSpin);
  DDX_Control(dx, 1777, bottomMarginEdit);
  DDX_Control(dx, 1804, bottomMarginSpin);
  DDX_Control(dx, 1778, bearerBarTypeCombo);
  DDX_Control(dx, 1779, bearerBarWidthEdit);
  DDX_Control(dx, 1805, bearerBarWidthSpin);
  DDX_Control(dx, 1781, barWidthCorrectionEdit);
  DDX_Control(dx, 1806, barWidthCorrectionSpin);
  DDX_Control(dx, 1782, textGroupLabel);
  DDX_Control(dx, 1784, fontLabel);
  DDX_Control(dx, 1785, fontCombo);
  DDX_Control(dx, 1787, standardTextSizeButton);
  DDX_Control(dx, 1788, textSizeEdit);
  DDX_Control(dx, 1807, textSizeSpin);
  DDX_Control(dx, 1789, textAlignmentLabel);
  DDX_Control(dx, 1790, textAlignmentCombo);
  DDX_Control(dx, 1791, textVerticalPositionLabel);
  DDX_Control(dx, 1792, textVerticalPositionEdit);
  DDX_Control(dx, 1808, textVerticalPositionSpin);
  DDX_Control(dx, 1793, trackingLabel);
  DDX_Control(dx, 1794, trackingEdit);
  DDX_Control(dx, 1809, trackingSpin);
  DDX_Control(dx, 1795, horizontalScaleLabel);
  DDX_Control(dx, 1796, horizontalScaleEdit);
  DDX_Control(dx, 1810, horizontalScaleSpin);
}

const MessageMap* CODE93ViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = CODE93ViewController;
  // V entries are this class's handlers and B entries are the shared ones. The map chains to
  // CDialogEx's map for anything not listed.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::KillFocus(1750, &V::OnKillFocusData),
          On::Clicked(1751, &V::OnClickedTextOutput),
          On::KillFocus(1754, &V::OnKillFocusExcludedChars),
          On::SelChange(1755, &V::OnSelChangeControlCode),
          On::Clicked(1756, &B::OnClickedOutlineText),
          On::Clicked(1757, &B::OnClickedTransparentBackground),
          On::KillFocus(1759, &B::OnKillFocusScale),
          On::DeltaPos(1797, &B::OnDeltaPosScale),
          On::SelChange(1760, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1763, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1798, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1764, &B::OnClickedLive),
          On::Clicked(1765, &B::OnClickedCreate),
          On::Clicked(1766, &B::OnClickedCollapseIcon),
          On::KillFocus(1769, &V::OnKillFocusModuleWidth),
          On::DeltaPos(1799, &V::OnDeltaPosModuleWidth),
          On::KillFocus(1771, &B::OnKillFocusBarHeight),
          On::DeltaPos(1800, &B::OnDeltaPosBarHeight),
          On::KillFocus(1773, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1801, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1774, &B::OnKillFocusRightMargin),
          On::DeltaPos(1802, &B::OnDeltaPosRightMargin),
          On::KillFocus(1776, &B::OnKillFocusTopMargin),
          On::DeltaPos(1803, &B::OnDeltaPosTopMargin),
          On::KillFocus(1777, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1804, &B::OnDeltaPosBottomMargin),
          On::SelChange(1778, &B::OnSelChangeBearerBarType),
          On::KillFocus(1779, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1805, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1781, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1806, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1785, &B::OnSelChangeFont),
          On::Clicked(1787, &B::OnClickedStandardTextSize),
          On::KillFocus(1788, &B::OnKillFocusTextSize),
          On::DeltaPos(1807, &B::OnDeltaPosTextSize),
          On::SelChange(1790, &B::OnSelChangeTextAlignment),
          On::KillFocus(1792, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1808, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1794, &B::OnKillFocusTracking),
          On::DeltaPos(1809, &B::OnDeltaPosTracking),
          On::KillFocus(1796, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1810, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

BOOL CODE93ViewController::OnInitDialog() {
  // The spins and combos must be set up before RefreshFromParams, which selects and writes into
  // them.
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &barHeightSpin, &leftMarginSpin, &rightMarginSpin, &topMarginSpin,
        &bottomMarginSpin, &bearerBarWidthSpin, &barWidthCorrectionSpin, &textSizeSpin, &textVerticalPositionSpin,
        &trackingSpin, &horizontalScaleSpin, &moduleWidthSpin})
    InitSpinButton(spin);
  FillControlCodeCombo(&controlCodeCombo);
  FillBarCombos();
  FillFontCombos();
  // These bounds are used by OnKillFocusData to move the focus to cycleLast when the cycle key is
  // held.
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void CODE93ViewController::ShowCheck(bool valid, const char* checkText) {
  // The Create button is enabled only while the data checks as valid.
  SetWindowTextUtf8(&checkTextEdit, checkText);
  EnableCreateButton(valid);
}

void CODE93ViewController::RefreshData() {
  const Params_CODE93& r = *Code93()->record;
  char check[kCode93CheckTextBytes] = "";
  // The check runs before the edits are filled, so the check text and the button match the record
  // as it stands.
  const bool valid = Code93()->GetData(check) != 0;
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  // The excluded characters are cut at 31 bytes, because the field may have no terminator when it
  // is full.
  SetWindowTextUtf8(&excludedEdit,
                    std::string(r.excludedChars, strnlen(r.excludedChars, kCode93ExcludedBytes)).c_str());
  ShowCheck(valid, check);
}

void CODE93ViewController::RefreshFromParams() {
  Params_CODE93& r = *Code93()->record;
  // The font is resolved before the shared refresh, because SelectFontInCombo reads it afterwards.
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
}

// --- the data

void CODE93ViewController::ApplyData() {
  char data[kDataCapacity], excluded[kExcludedCapacity];
  // Each edit's text is read in UTF-8 and cut to its buffer.
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  GetWindowTextUtf8(&excludedEdit, excluded, sizeof excluded);
  char check[kCode93CheckTextBytes] = "";
  const bool valid = Code93()->SetData(data, excluded, check) != 0;
  const Params_CODE93& r = *Code93()->record;
  // The edits are rewritten from the record, so they show what was actually kept, after cutting
  // and after CR and LF have been removed.
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  SetWindowTextUtf8(&excludedEdit, r.excludedChars);
  ShowCheck(valid, check);
  // The size read-out is updated even for invalid data; it then shows "?".
  UpdateSizeDisplay();
  if (valid) Live();
}

void CODE93ViewController::OnKillFocusData() {
  // The selection is saved before ApplyData rewrites the edit's text, which would otherwise lose
  // the caret position needed later by OnSelChangeControlCode.
  dataSelection = GetEditSelection(&dataEdit);
  ApplyData();
  // When CycleKeyHeld(true) reports the key, the focus wraps to cycleLast.
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void CODE93ViewController::OnKillFocusExcludedChars() { ApplyData(); }

void CODE93ViewController::OnSelChangeControlCode() {
  const int item = controlCodeCombo.GetCurSel();
  // The combo is reset to its label at once, so the same control code can be chosen again.
  controlCodeCombo.SetCurSel(0);
  // The first item is the combo's label.
  if (item < 1) return;
  // Items after the label are numbered from 0 for InsertControlCodeToken. The token goes in at the
  // saved selection.
  InsertTokenAtSelection(&InsertControlCodeToken, item - 1, &dataEdit, &dataSelection);
}

// --- sizes

void CODE93ViewController::OnKillFocusModuleWidth() {
  // The edit is parsed, stored, and shown back in its stored form, then the size read-out and the
  // art follow.
  ParseSetShowControl(&moduleWidthEdit);
  UpdateSizeDisplay();
  Live();
}

void CODE93ViewController::OnDeltaPosModuleWidth(NMHDR* h, LRESULT* r) {
  // Each spin step moves the value by 0.01. The step then runs OnKillFocusModuleWidth through a
  // base-class member pointer.
  StepEdit(&moduleWidthEdit, h, r, 0.01,
           static_cast<void (BarcodeViewController::*)()>(&CODE93ViewController::OnKillFocusModuleWidth));
}
