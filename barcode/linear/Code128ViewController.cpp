/*
 * The Code 128 and GS1-128 panel: it binds the dialog's controls, sends each control's messages to
 * its own handlers or to the shared BarcodeViewController ones, and shows the controller's record.
 * Every change to the data, the excluded characters or the three option boxes goes through
 * ApplyData. ApplyData reads the panel, hands everything to the controller's SetData, writes the
 * stored text back and shows the check result. The function-code and control-code combos insert a
 * tag at the caret saved in dataSelection when the data edit last lost the focus.
 * UpdateGS1Controls keeps which controls are enabled, and what the function-code combo lists, in
 * step with the check boxes.
 */
#include "barcode/linear/Code128ViewController.h"

#include <cstring>
#include <string>

#include "barcode/linear/Code128Ctrlr.h"
#include "core/ControlCodeTokens.h"
#include "core/TextHelpers.h"

namespace {

// What the data edit gives: 249 bytes; the excluded characters: 31 bytes.
constexpr size_t kDataCapacity = kCode128DataBytes + 2;
constexpr size_t kExcludedCapacity = kCode128ExcludedBytes + 2;

// The first item of the function-code combo: a label, not a code, so a choice of it inserts
// nothing.
const char kFunctionCodeLabel[] = "入力用機能コード";

// Any state other than BST_CHECKED, including indeterminate, reads as unchecked.
bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

// Does nothing for a null pointer or a control with no window yet, so it can run before or without
// the dialog's controls.
void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

// Create runs the dialog's initialisation, OnInitDialog included, so the first refresh from the
// record happens before the constructor returns.
CODE128ViewController::CODE128ViewController(CWnd* parent, CODE128Ctrlr* controller)
    : LinearBarcodeViewController(kCode128DialogTemplate, parent, controller) {
  Create(kCode128DialogTemplate, parent);
}

const RuntimeClass* CODE128ViewController::Class() {
  // Built once on first call and chained to LinearBarcodeViewController's class, so runtime class
  // checks see this panel as a linear barcode view.
  static const RuntimeClass c{"CODE128ViewController", LinearBarcodeViewController::Class()};
  return &c;
}

// The cast holds because the constructor passes a CODE128Ctrlr as the controller.
CODE128Ctrlr* CODE128ViewController::Code128() const { return static_cast<CODE128Ctrlr*>(ctrlr); }

void CODE128ViewController::DoDataExchange(CDataExchange* dx) {
  // The shared controls are bound first. Members bound below but not declared in this class's
  // header (scale, margins, font and the rest) are inherited.
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1456, gs1Box);
  DDX_Control(dx, 1458, autoEncodeBox);
  DDX_Control(dx, 1459, autoFnc1Box);
  DDX_Control(dx, 1460, aiHint);
  DDX_Control(dx, 1461, dataEdit);
  DDX_Control(dx, 1462, textOutputBox);
  DDX_Control(dx, 1463, checkTextEdit);
  DDX_Control(dx, 1465, excludedEdit);
  DDX_Control(dx, 1466, excludedHint);
  DDX_Control(dx, 1467, functionCodeCombo);
  DDX_Control(dx, 1386, controlCodeCombo);
  DDX_Control(dx, 1468, outlineTextBox);
  DDX_Control(dx, 1469, transparentBackgroundBox);
  DDX_Control(dx, 1471, scaleEdit);
  DDX_Control(dx, 1472, scaleSpin);
  DDX_Control(dx, 1473, sizeDisplayCombo);
  DDX_Control(dx, 1474, symbolWidthEdit);
  DDX_Control(dx, 1476, symbolHeightEdit);
  DDX_Control(dx, 1477, symbolHeightSpin);
  DDX_Control(dx, 1478, liveBox);
  DDX_Control(dx, 1479, createButton);
  DDX_Control(dx, 1480, panelIcon);
  DDX_Control(dx, kCode128SeparatorId, separatorLine);
  DDX_Control(dx, 1483, moduleWidthEdit);
  DDX_Control(dx, 1484, moduleWidthSpin);
  DDX_Control(dx, 1486, barHeightEdit);
  DDX_Control(dx, 1487, barHeightSpin);
  DDX_Control(dx, 1489, leftMarginEdit);
  DDX_Control(dx, 1490, leftMarginSpin);
  DDX_Control(dx, 1491, rightMarginEdit);
  DDX_Control(dx, 1492, rightMarginSpin);
  DDX_Control(dx, 1494, topMarginEdit);
  DDX_Control(dx, 1495, topMarginSpin);
  DDX_Control(dx, 1496, bottomMarginEdit);
  DDX_Control(dx, 1497, bottomMarginSpin);
  DDX_Control(dx, 1498, bearerBarTypeCombo);
  DDX_Control(dx, 1499, bearerBarWidthEdit);
  DDX_Control(dx, 1500, bearerBarWidthSpin);
  DDX_Control(dx, 1502, barWidthCorrectionEdit);
  DDX_Control(dx, 1503, barWidthCorrectionSpin);
  DDX_Control(dx, 1504, textGroupLabel);
  DDX_Control(dx, 1506, fontLabel);
  DDX_Control(dx, 1507, fontCombo);
  DDX_Control(dx, 1509, standardTextSizeButton);
  DDX_Control(dx, 1510, textSizeEdit);
  DDX_Control(dx, 1511, textSizeSpin);
  DDX_Control(dx, 1512, textAlignmentLabel);
  DDX_Control(dx, 1513, textAlignmentCombo);
  DDX_Control(dx, 1514, textVerticalPositionLabel);
  DDX_Control(dx, 1515, textVerticalPositionEdit);
  DDX_Control(dx, 1516, textVerticalPositionSpin);
  DDX_Control(dx, 1517, trackingLabel);
  DDX_Control(dx, 1518, trackingEdit);
  DDX_Control(dx, 1519, trackingSpin);
  DDX_Control(dx, 1520, horizontalScaleLabel);
  DDX_Control(dx, 1521, horizontalScaleEdit);
  DDX_Control(dx, 1522, horizontalScaleSpin);
}

const MessageMap* CODE128ViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = CODE128ViewController;
  // All three option boxes share one handler. The data and excluded edits apply on losing the
  // focus, not on each keystroke. The settings every barcode shares go to BarcodeViewController's
  // handlers.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::Clicked(1456, &V::OnClickedGS1Option),
          On::Clicked(1458, &V::OnClickedGS1Option),
          On::Clicked(1459, &V::OnClickedGS1Option),
          On::KillFocus(1461, &V::OnKillFocusData),
          On::Clicked(1462, &V::OnClickedTextOutput),
          On::KillFocus(1465, &V::OnKillFocusExcludedChars),
          On::SelChange(1467, &V::OnSelChangeFunctionCode),
          On::SelChange(1386, &V::OnSelChangeControlCode),
          On::Clicked(1468, &B::OnClickedOutlineText),
          On::Clicked(1469, &B::OnClickedTransparentBackground),
          On::KillFocus(1471, &B::OnKillFocusScale),
          On::DeltaPos(1472, &B::OnDeltaPosScale),
          On::SelChange(1473, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1476, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1477, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1478, &B::OnClickedLive),
          On::Clicked(1479, &B::OnClickedCreate),
          On::Clicked(1480, &B::OnClickedCollapseIcon),
          On::KillFocus(1483, &V::OnKillFocusModuleWidth),
          On::DeltaPos(1484, &V::OnDeltaPosModuleWidth),
          On::KillFocus(1486, &B::OnKillFocusBarHeight),
          On::DeltaPos(1487, &B::OnDeltaPosBarHeight),
          On::KillFocus(1489, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1490, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1491, &B::OnKillFocusRightMargin),
          On::DeltaPos(1492, &B::OnDeltaPosRightMargin),
          On::KillFocus(1494, &B::OnKillFocusTopMargin),
          On::DeltaPos(1495, &B::OnDeltaPosTopMargin),
          On::KillFocus(1496, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1497, &B::OnDeltaPosBottomMargin),
          On::SelChange(1498, &B::OnSelChangeBearerBarType),
          On::KillFocus(1499, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1500, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1502, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1503, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1507, &B::OnSelChangeFont),
          On::Clicked(1509, &B::OnClickedStandardTextSize),
          On::KillFocus(1510, &B::OnKillFocusTextSize),
          On::DeltaPos(1511, &B::OnDeltaPosTextSize),
          On::SelChange(1513, &B::OnSelChangeTextAlignment),
          On::KillFocus(1515, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1516, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1518, &B::OnKillFocusTracking),
          On::DeltaPos(1519, &B::OnDeltaPosTracking),
          On::KillFocus(1521, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1522, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

BOOL CODE128ViewController::OnInitDialog() {
  // The spins, the hidden controls and the combo lists are set up before RefreshFromParams, so the
  // record's values land in controls that are already filled.
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &barHeightSpin, &leftMarginSpin, &rightMarginSpin, &topMarginSpin,
        &bottomMarginSpin, &bearerBarWidthSpin, &barWidthCorrectionSpin, &textSizeSpin, &textVerticalPositionSpin,
        &trackingSpin, &horizontalScaleSpin, &moduleWidthSpin})
    InitSpinButton(spin);
  // The box stays hidden but keeps its check state. UpdateGS1Controls still enables it and reads
  // it to decide the function-code combo and the AI hint.
  autoFnc1Box.ShowWindow(SW_HIDE);
  excludedHint.ShowWindow(SW_HIDE);
  FillFunctionCodeList(false);
  FillControlCodeCombo(&controlCodeCombo);
  FillBarCombos();
  FillFontCombos();
  // With no saved caret yet, the first inserted tag goes to the edit's empty selection.
  dataSelection = EditSelection{};
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- the option controls

void CODE128ViewController::FillFunctionCodeList(bool fnc1Only) {
  // Remembered so UpdateGS1Controls refills the list only when the mode changes, and so
  // OnSelChangeFunctionCode knows which inserter the item index belongs to.
  functionCodesFnc1Only = fnc1Only;
  if (fnc1Only) {
    // The short list offers one token, the one at index 4 of the token table, after the label.
    const char* const items[] = {kFunctionCodeLabel, kCode128Tokens[4]};
    FillComboUtf8(&functionCodeCombo, items);
  } else {
    // The label comes first, so each item's position is its token index plus one.
    const char* items[kCode128TokenCount + 1] = {kFunctionCodeLabel};
    for (int i = 0; i < kCode128TokenCount; ++i) items[i + 1] = kCode128Tokens[i];
    FillComboUtf8(&functionCodeCombo, items, kCode128TokenCount + 1);
  }
  functionCodeCombo.SetCurSel(0);
}

void CODE128ViewController::UpdateGS1Controls() {
  const bool gs1 = Checked(gs1Box), automatic = Checked(autoEncodeBox);
  // Automatic encoding gets the one-token list and manual encoding gets the full list. The list is
  // rebuilt only when it does not match the box.
  if (automatic != functionCodesFnc1Only) FillFunctionCodeList(automatic);
  if (gs1) {
    Enable(&autoFnc1Box, automatic);
    // In GS1 automatic mode with automatic FNC1 checked, the user inserts no function codes.
    Enable(&functionCodeCombo, !(automatic && Checked(autoFnc1Box)));
    // Control codes are not offered in GS1 mode.
    Enable(&controlCodeCombo, false);
  } else {
    Enable(&autoFnc1Box, false);
    Enable(&functionCodeCombo, true);
    Enable(&controlCodeCombo, true);
  }
  // The hint is enabled only in GS1 automatic mode with the automatic FNC1 box enabled and
  // checked. Enabling that box already requires GS1 and automatic encoding.
  Enable(&aiHint, gs1Box.IsWindowEnabled() && gs1 && autoFnc1Box.IsWindowEnabled() && Checked(autoFnc1Box));
  excludedHint.ShowWindow(SW_HIDE);
}

// --- display

void CODE128ViewController::ShowCheck(bool valid, const char* checkText) {
  SetWindowTextUtf8(&checkTextEdit, checkText);
  // Create is enabled only when the data checked valid.
  EnableCreateButton(valid);
}

void CODE128ViewController::RefreshData() {
  const Params_CODE128& r = *Code128()->record;
  // The data as taken, before the check corrects it.
  const std::string data(LengthPrefixedView(r.data));
  char check[kCode128CheckTextCapacity] = "??";
  const bool valid = Code128()->GetData(check) != 0;
  SetWindowTextUtf8(&dataEdit, data.c_str());
  SetWindowTextUtf8(&excludedEdit,
                    std::string(r.excludedChars, strnlen(r.excludedChars, kCode128ExcludedBytes)).c_str());
  gs1Box.SetCheck(r.gs1Mode ? BST_CHECKED : BST_UNCHECKED);
  autoEncodeBox.SetCheck(r.autoEncode ? BST_CHECKED : BST_UNCHECKED);
  // This box has no field of its own: it is checked exactly when both GS1 and automatic encoding
  // are on.
  autoFnc1Box.SetCheck(r.gs1Mode && r.autoEncode ? BST_CHECKED : BST_UNCHECKED);
  ShowCheck(valid, check);
}

void CODE128ViewController::RefreshFromParams() {
  Params_CODE128& r = *Code128()->record;
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
  // Runs last because it reads the check boxes RefreshData has just set.
  UpdateGS1Controls();
}

// --- the data

void CODE128ViewController::ApplyData() {
  // Runs first so the enabled controls and the function-code list follow the box just clicked.
  UpdateGS1Controls();
  char data[kDataCapacity], excluded[kExcludedCapacity];
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  GetWindowTextUtf8(&excludedEdit, excluded, sizeof excluded);
  char check[kCode128CheckTextCapacity] = "??";
  const bool valid =
      Code128()->SetData(data, sizeof data, check, excluded, Checked(gs1Box), Checked(autoEncodeBox)) == 0;
  // The data as stored: without line breaks, GS1-128's check digit corrected.
  const Params_CODE128& r = *Code128()->record;
  // The stored text replaces what was typed, so corrections made by the check show at once.
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  SetWindowTextUtf8(&excludedEdit, r.excludedChars);
  ShowCheck(valid, check);
  UpdateSizeDisplay();
  // A new symbol is made only from valid data.
  if (valid) Live();
}

void CODE128ViewController::OnClickedGS1Option() {
  Refocus();
  ApplyData();
}

void CODE128ViewController::OnKillFocusData() {
  // Saved before ApplyData rewrites the edit, so a later combo insert goes where the caret was.
  dataSelection = GetEditSelection(&dataEdit);
  ApplyData();
  // When CycleKeyHeld(true) reports the key, focus wraps to cycleLast, the symbol height edit set
  // in OnInitDialog.
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void CODE128ViewController::OnKillFocusExcludedChars() { ApplyData(); }

void CODE128ViewController::OnSelChangeFunctionCode() {
  const int item = functionCodeCombo.GetCurSel();
  // The combo is reset to the label at once, so choosing the same code again is a new selection
  // change.
  functionCodeCombo.SetCurSel(0);
  // The first item is the combo's label.
  if (item < 1) return;
  // For example, item 1 in the short list gives index 0 for InsertFnc1Token, while in the full
  // list it gives token 0 for InsertCode128Token.
  InsertTokenAtSelection(functionCodesFnc1Only ? &InsertFnc1Token : &InsertCode128Token, item - 1, &dataEdit,
                         &dataSelection);
}

void CODE128ViewController::OnSelChangeControlCode() {
  const int item = controlCodeCombo.GetCurSel();
  controlCodeCombo.SetCurSel(0);
  if (item < 1) return;
  // The same reset-and-insert as the function-code combo: item n inserts control code n - 1.
  InsertTokenAtSelection(&InsertControlCodeToken, item - 1, &dataEdit, &dataSelection);
}

// --- the text

// --- sizes

void CODE128ViewController::OnKillFocusModuleWidth() {
  // Parses, stores and reshows the edit's value before the size display and the live symbol are
  // updated from it.
  ParseSetShowControl(&moduleWidthEdit);
  UpdateSizeDisplay();
  Live();
}

void CODE128ViewController::OnDeltaPosModuleWidth(NMHDR* h, LRESULT* r) {
  // Each spin step moves the value by 0.01, then runs the same path as leaving the edit.
  StepEdit(&moduleWidthEdit, h, r, 0.01,
           static_cast<void (BarcodeViewController::*)()>(&CODE128ViewController::OnKillFocusModuleWidth));
}
