/*
 * The ITF panel dialog. It binds each control id to a member, routes every notification to a
 * handler, and passes edits through the ITFCtrlr into the record, redrawing when live.
 * OnInitDialog prepares the spins and combos, then RefreshFromParams copies the record into the
 * controls. Data edits go through the controller's SetData, which checks them and gets the check
 * digit; Create is enabled only for valid data. The alignment combo decides which of the
 * digit-place, pitch and tracking controls can be used.
 */
#include "barcode/linear/ITFViewController.h"

#include <string>

#include "barcode/linear/ITFCtrlr.h"
#include "core/DialogHelpers.h"
#include "core/TextHelpers.h"

namespace {

// What the data edit gives: 251 bytes.
constexpr size_t kDataCapacity = kITFDataBytes + 2;

// Indices in the alignment combo, matching textAlignment's values: 0 is the standard format, 4 is
// solid.
constexpr int kStandardFormat = 0, kSolid = 4;


// Null or not-yet-created windows are skipped, because the dialog may have failed to be made.
void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

ITFViewController::ITFViewController(CWnd* parent, ITFCtrlr* controller)
    : LinearBarcodeViewController(kITFDialogTemplate, parent, controller) {
  // If this fails, m_hWnd stays null, and Enable then leaves the controls alone.
  Create(kITFDialogTemplate, parent);
}

const RuntimeClass* ITFViewController::Class() {
  static const RuntimeClass c{"ITFViewController", LinearBarcodeViewController::Class()};
  return &c;
}

// The static_cast is valid because the constructor is always given an ITFCtrlr.
ITFCtrlr* ITFViewController::Itf() const { return static_cast<ITFCtrlr*>(ctrlr); }

// The base's bindings come first. The ids here match the Shown ids in the field table, so a record
// row and its control share one id.
void ITFViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1528, dataEdit);
  DDX_Control(dx, 1529, textOutputBox);
  DDX_Control(dx, 1530, checkTextEdit);
  DDX_Control(dx, 1532, outlineTextBox);
  DDX_Control(dx, 1533, transparentBackgroundBox);
  DDX_Control(dx, 1535, scaleEdit);
  DDX_Control(dx, 1600, scaleSpin);
  DDX_Control(dx, 1536, sizeDisplayCombo);
  DDX_Control(dx, 1537, symbolWidthEdit);
  DDX_Control(dx, 1539, symbolHeightEdit);
  DDX_Control(dx, 1601, symbolHeightSpin);
  DDX_Control(dx, 1540, panelIcon);
  DDX_Control(dx, 1541, liveBox);
  DDX_Control(dx, 1542, createButton);
  DDX_Control(dx, kITFSeparatorId, separatorLine);
  DDX_Control(dx, 1545, narrowWidthEdit);
  DDX_Control(dx, 1548, narrowWidthSpin);
  DDX_Control(dx, 1547, wideRatioEdit);
  DDX_Control(dx, 1549, wideRatioSpin);
  DDX_Control(dx, 1551, barHeightEdit);
  DDX_Control(dx, 1552, barHeightSpin);
  DDX_Control(dx, 1554, leftMarginEdit);
  DDX_Control(dx, 1555, leftMarginSpin);
  DDX_Control(dx, 1556, rightMarginEdit);
  DDX_Control(dx, 1557, rightMarginSpin);
  DDX_Control(dx, 1559, topMarginEdit);
  DDX_Control(dx, 1560, topMarginSpin);
  DDX_Control(dx, 1561, bottomMarginEdit);
  DDX_Control(dx, 1562, bottomMarginSpin);
  DDX_Control(dx, 1563, bearerBarTypeCombo);
  DDX_Control(dx, 1564, bearerBarWidthEdit);
  DDX_Control(dx, 1565, bearerBarWidthSpin);
  DDX_Control(dx, 1567, barWidthCorrectionEdit);
  DDX_Control(dx, 1568, barWidthCorrectionSpin);
  DDX_Control(dx, 1569, textGroupLabel);
  DDX_Control(dx, 1571, fontLabel);
  DDX_Control(dx, 1572, fontCombo);
  DDX_Control(dx, 1574, standardTextSizeButton);
  DDX_Control(dx, 1575, textSizeEdit);
  DDX_Control(dx, 1576, textSizeSpin);
  DDX_Control(dx, 1577, textAlignmentLabel);
  DDX_Control(dx, 1578, textAlignmentCombo);
  DDX_Control(dx, 1579, textVerticalPositionLabel);
  DDX_Control(dx, 1580, textVerticalPositionEdit);
  DDX_Control(dx, 1581, textVerticalPositionSpin);
  DDX_Control(dx, 1582, trackingLabel);
  DDX_Control(dx, 1583, trackingEdit);
  DDX_Control(dx, 1584, trackingSpin);
  DDX_Control(dx, 1585, horizontalScaleLabel);
  DDX_Control(dx, 1586, horizontalScaleEdit);
  DDX_Control(dx, 1587, horizontalScaleSpin);
  DDX_Control(dx, 1588, text14XLabel);
  DDX_Control(dx, 1589, text14XEdit);
  DDX_Control(dx, 1590, text14XSpin);
  DDX_Control(dx, 1591, text16XLabel);
  DDX_Control(dx, 1592, text16XEdit);
  DDX_Control(dx, 1593, text16XSpin);
  DDX_Control(dx, 1594, text6XLabel);
  DDX_Control(dx, 1595, text6XEdit);
  DDX_Control(dx, 1596, text6XSpin);
  DDX_Control(dx, 1597, pitchLabel);
  DDX_Control(dx, 1598, pitchEdit);
  DDX_Control(dx, 1599, pitchSpin);
}

const MessageMap* ITFViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = ITFViewController;
  // The parent map is CDialogEx's, so every handler this panel answers is listed here, the base's
  // (B::) included. Kill-focus commits an edit, DeltaPos handles a spin click, and SelChange
  // handles a combo choice.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::KillFocus(1528, &V::OnKillFocusData),
          On::Clicked(1529, &V::OnClickedTextOutput),
          On::Clicked(1532, &B::OnClickedOutlineText),
          On::Clicked(1533, &B::OnClickedTransparentBackground),
          On::KillFocus(1535, &B::OnKillFocusScale),
          On::DeltaPos(1600, &B::OnDeltaPosScale),
          On::SelChange(1536, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1539, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1601, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1540, &B::OnClickedCollapseIcon),
          On::Clicked(1541, &B::OnClickedLive),
          On::Clicked(1542, &B::OnClickedCreate),
          On::KillFocus(1545, &V::OnKillFocusNarrowWidth),
          On::DeltaPos(1548, &V::OnDeltaPosNarrowWidth),
          On::KillFocus(1547, &V::OnKillFocusWideRatio),
          On::DeltaPos(1549, &V::OnDeltaPosWideRatio),
          On::KillFocus(1551, &B::OnKillFocusBarHeight),
          On::DeltaPos(1552, &B::OnDeltaPosBarHeight),
          On::KillFocus(1554, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1555, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1556, &B::OnKillFocusRightMargin),
          On::DeltaPos(1557, &B::OnDeltaPosRightMargin),
          On::KillFocus(1559, &B::OnKillFocusTopMargin),
          On::DeltaPos(1560, &B::OnDeltaPosTopMargin),
          On::KillFocus(1561, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1562, &B::OnDeltaPosBottomMargin),
          On::SelChange(1563, &B::OnSelChangeBearerBarType),
          On::KillFocus(1564, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1565, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1567, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1568, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1572, &B::OnSelChangeFont),
          On::Clicked(1574, &B::OnClickedStandardTextSize),
          On::KillFocus(1575, &B::OnKillFocusTextSize),
          On::DeltaPos(1576, &B::OnDeltaPosTextSize),
          On::SelChange(1578, &V::OnSelChangeTextAlignment),
          On::KillFocus(1580, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1581, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1583, &B::OnKillFocusTracking),
          On::DeltaPos(1584, &B::OnDeltaPosTracking),
          On::KillFocus(1586, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1587, &B::OnDeltaPosHorizontalScale),
          On::KillFocus(1589, &V::OnKillFocusText14XPosition),
          On::DeltaPos(1590, &V::OnDeltaPosText14XPosition),
          On::KillFocus(1592, &V::OnKillFocusText16XPosition),
          On::DeltaPos(1593, &V::OnDeltaPosText16XPosition),
          On::KillFocus(1595, &V::OnKillFocusText6XPosition),
          On::DeltaPos(1596, &V::OnDeltaPosText6XPosition),
          On::KillFocus(1598, &V::OnKillFocusTextCharPitch),
          On::DeltaPos(1599, &V::OnDeltaPosTextCharPitch),
      });
  return &map;
}

BOOL ITFViewController::OnInitDialog() {
  // Nothing is set up if the base dialog fails to initialize.
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &narrowWidthSpin, &wideRatioSpin, &barHeightSpin, &leftMarginSpin,
        &rightMarginSpin, &topMarginSpin, &bottomMarginSpin, &bearerBarWidthSpin, &barWidthCorrectionSpin,
        &textSizeSpin, &textVerticalPositionSpin, &trackingSpin, &horizontalScaleSpin, &text14XSpin, &text16XSpin,
        &text6XSpin, &pitchSpin})
    InitSpinButton(spin);
  // The combos are filled before RefreshFromParams, so it has entries to select.
  FillBarCombos();
  FillFontCombos();
  // These bound the focus cycle. OnKillFocusData jumps back to cycleLast when the cycle key is
  // held.
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void ITFViewController::UpdateTextControls() {
  // The combo's selection is read, not the record, so this can run before the new alignment is
  // stored. Example: centred (2) disables the digit places and the pitch and enables the tracking.
  const int alignment = textAlignmentCombo.GetCurSel();
  const bool places = alignment == kStandardFormat || alignment == kSolid;
  for (CWnd* c : {static_cast<CWnd*>(&text14XLabel), static_cast<CWnd*>(&text14XEdit), static_cast<CWnd*>(&text14XSpin),
                  static_cast<CWnd*>(&text16XLabel), static_cast<CWnd*>(&text16XEdit), static_cast<CWnd*>(&text16XSpin),
                  static_cast<CWnd*>(&text6XLabel), static_cast<CWnd*>(&text6XEdit), static_cast<CWnd*>(&text6XSpin)})
    Enable(c, places);
  for (CWnd* c : {static_cast<CWnd*>(&pitchLabel), static_cast<CWnd*>(&pitchEdit), static_cast<CWnd*>(&pitchSpin)})
    Enable(c, alignment == kStandardFormat);
  for (CWnd* c : {static_cast<CWnd*>(&trackingLabel), static_cast<CWnd*>(&trackingEdit), static_cast<CWnd*>(&trackingSpin)})
    Enable(c, alignment != kStandardFormat);
}

void ITFViewController::RefreshData() {
  const Params_ITF& r = *Itf()->record;
  // The data as it was before the check: a corrected check digit shows at
  // the next refresh.
  const std::string data(LengthPrefixedView(r.data));
  // One character plus its terminator.
  char check[2] = "";
  // GetData checks the data and fills in the check digit. Create is enabled only when the data is
  // valid.
  const bool valid = Itf()->GetData(check) != 0;
  SetWindowTextUtf8(&dataEdit, data.c_str());
  SetWindowTextUtf8(&checkTextEdit, check);
  EnableCreateButton(valid);
}

void ITFViewController::RefreshFromParams() {
  Params_ITF& r = *Itf()->record;
  // The font is resolved before the base refresh shows the text settings.
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
  // This runs last, because it reads the alignment combo's current selection.
  UpdateTextControls();
}

// --- the data

void ITFViewController::ApplyData() {
  char data[kDataCapacity];
  // The edit's text is cut to the buffer size.
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  char check[2] = "";
  // SetData stores and checks the data and fills in the check digit.
  const bool valid = Itf()->SetData(data, check) != 0;
  // The data as stored: without line breaks, with a corrected check digit.
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(Itf()->record->data)).c_str());
  SetWindowTextUtf8(&checkTextEdit, check);
  EnableCreateButton(valid);
  // The size display is updated even for invalid data, because the stored data changed.
  UpdateSizeDisplay();
  // The symbol is regenerated only for valid data.
  if (valid) Live();
}

void ITFViewController::OnKillFocusData() {
  ApplyData();
  // After the data is committed, focus moves to cycleLast when the cycle key is held.
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void ITFViewController::OnSelChangeTextAlignment() {
  // Refocus comes first. The controls are then enabled for the new choice before the controller
  // stores it.
  Refocus();
  UpdateTextControls();
  ctrlr->SetTextAlignment(static_cast<int16_t>(textAlignmentCombo.GetCurSel()));
  Live();
}

// --- sizes

void ITFViewController::ApplyEdit(CEdit* edit, bool sizeChanges) {
  // The edit is parsed, stored and shown again. The four edits below pass false: the digits'
  // places and pitch do not change the displayed size.
  ParseSetShowControl(edit);
  if (sizeChanges) UpdateSizeDisplay();
  Live();
}

void ITFViewController::OnKillFocusText14XPosition() { ApplyEdit(&text14XEdit, false); }
void ITFViewController::OnKillFocusText16XPosition() { ApplyEdit(&text16XEdit, false); }
void ITFViewController::OnKillFocusText6XPosition() { ApplyEdit(&text6XEdit, false); }
void ITFViewController::OnKillFocusTextCharPitch() { ApplyEdit(&pitchEdit, false); }

void ITFViewController::OnDeltaPosText14XPosition(NMHDR* h, LRESULT* r) {
  // One millimetre per spin step. The kill-focus handler is passed so that the stepped value is
  // committed.
  Step(&text14XEdit, h, r, 1, &ITFViewController::OnKillFocusText14XPosition);
}
void ITFViewController::OnDeltaPosText16XPosition(NMHDR* h, LRESULT* r) {
  Step(&text16XEdit, h, r, 1, &ITFViewController::OnKillFocusText16XPosition);
}
void ITFViewController::OnDeltaPosText6XPosition(NMHDR* h, LRESULT* r) {
  Step(&text6XEdit, h, r, 1, &ITFViewController::OnKillFocusText6XPosition);
}
void ITFViewController::OnDeltaPosTextCharPitch(NMHDR* h, LRESULT* r) {
  // The pitch steps finer, by 0.1 mm.
  Step(&pitchEdit, h, r, 0.1, &ITFViewController::OnKillFocusTextCharPitch);
}
