/*
 * Drives the Data Matrix panel: it binds the controls, routes their messages and keeps the record
 * and the panel in step through the shared gDataMatrixPanelState. Showing goes record →
 * FillPanelState → controls in ShowPanelState. Edits to the data, shape, size, scheme, GS1 and
 * excluded bytes go controls → state → ApplyPanelState in ApplyPanel, which then shows back what
 * the record kept and generates live only when the data fit. The caption, reverse, quiet zone and
 * offsets are set on the record by their own handlers before the live redraw.
 */
#include "barcode/twod/DataMatrixViewController.h"

#include <cmath>
#include <string>
#include <vector>

#include "barcode/twod/DataMatrixCtrlr.h"
#include "barcode/twod/encoders/DataMatrix.h"
#include "core/DialogHelpers.h"
#include "core/Ranges.h"
#include "core/TextHelpers.h"

namespace {

// Eight items: 0 automatic, 1 the separator, 2..7 the schemes 0..5, matching the panel state's
// offset of 2.
const char* const kSchemeItems[] = {"自動切換（推奨: 通常最高圧縮率）",
                                    "-",
                                    "ASCII",
                                    "C40 / ASCII",
                                    "テキスト / ASCII",
                                    "X12 / ASCII",
                                    "EDIFACT / ASCII",
                                    "Base 256"};
// Twelve positions in textAlignment order 0..11; the list index is stored as the alignment.
const char* const kPositionItems[] = {"上左", "上中央", "上右", "下左", "下中央", "下右",
                                      "左上", "左中央", "左下", "右上", "右中央", "右下"};
constexpr char kAutomaticSize[] = "自動判別（推奨: 最小）";

// "自動判別", "-", then "R x C" of the table's rows first .. first + count - 1.
void FillSizes(CComboBox* combo, int first, int count) {
  // Each item after the two leading ones shows rows x columns of one table row, keeping the list
  // index equal to the size setting + 2.
  std::vector<std::string> items{kAutomaticSize, "-"};
  for (int i = first; i < first + count; ++i)
    items.push_back(std::to_string(DataMatrixSymbolTable[i][kDMSymbolRows]) + " x " +
                    std::to_string(DataMatrixSymbolTable[i][kDMSymbolColumns]));
  // texts points into items, so both stay alive until FillComboUtf8 has copied them.
  std::vector<const char*> texts;
  for (const std::string& item : items) texts.push_back(item.c_str());
  FillComboUtf8(combo, texts.data(), texts.size());
}

void Show(CWnd* control, bool show) {
  // Controls whose window does not exist yet are passed over.
  if (control != nullptr && control->m_hWnd != nullptr) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

}  // namespace

DataMatrixViewController::DataMatrixViewController(CWnd* parent, DataMatrixCtrlr* controller)
    : TwoDViewController(kDataMatrixDialogTemplate, parent, controller) {
  // The panel's window is made at construction from the template.
  Create(kDataMatrixDialogTemplate, parent);
}

const RuntimeClass* DataMatrixViewController::Class() {
  // Built once, chained to BarcodeViewController's class.
  static const RuntimeClass c{"DataMatrixViewController", BarcodeViewController::Class()};
  return &c;
}

// ctrlr is the controller passed at construction, cast back to its Data Matrix type.
DataMatrixCtrlr* DataMatrixViewController::Dm() const { return static_cast<DataMatrixCtrlr*>(ctrlr); }

void DataMatrixViewController::DoDataExchange(CDataExchange* dx) {
  // The base binds its own controls first; the handlers here and the base refresh reach the
  // controls through these members.
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 2253, squareRadio);
  DDX_Control(dx, 2254, rectangleRadio);
  DDX_Control(dx, 2208, squareSizeCombo);
  DDX_Control(dx, 2209, rectangleSizeCombo);
  DDX_Control(dx, 2211, schemeCombo);
  DDX_Control(dx, 2255, gs1Box);
  DDX_Control(dx, 2213, textOutputBox);
  DDX_Control(dx, 2214, aiHint);
  DDX_Control(dx, 2256, dataEdit);
  DDX_Control(dx, 2216, excludedEdit);
  DDX_Control(dx, 2217, controlCodeCombo);
  DDX_Control(dx, 2219, statusEdit);
  DDX_Control(dx, 2221, outlineTextBox);
  DDX_Control(dx, 2220, transparentBackgroundBox);
  DDX_Control(dx, 2222, reverseBox);
  DDX_Control(dx, 2224, moduleSizeEdit);
  DDX_Control(dx, 2225, moduleSizeSpin);
  DDX_Control(dx, 2258, symbolWidthEdit);
  DDX_Control(dx, 2233, liveBox);
  DDX_Control(dx, kDataMatrixCreateButtonId, createButton);
  DDX_Control(dx, 2234, panelIcon);
  DDX_Control(dx, kDataMatrixSeparatorId, separatorLine);
  DDX_Control(dx, 2227, quietZoneEdit);
  DDX_Control(dx, 2228, quietZoneSpin);
  DDX_Control(dx, 2230, barWidthCorrectionEdit);
  DDX_Control(dx, 2231, barWidthCorrectionSpin);
  DDX_Control(dx, 2236, textGroupLabel);
  DDX_Control(dx, 2238, fontLabel);
  DDX_Control(dx, 2239, fontCombo);
  DDX_Control(dx, 2242, textSizeEdit);
  DDX_Control(dx, 2243, textSizeSpin);
  DDX_Control(dx, 2241, standardTextSizeButton);
  DDX_Control(dx, 2244, textAlignmentLabel);
  DDX_Control(dx, 2245, textAlignmentCombo);
  DDX_Control(dx, 2260, offsetXEdit);
  DDX_Control(dx, 2261, offsetXSpin);
  DDX_Control(dx, 2262, offsetYEdit);
  DDX_Control(dx, 2263, offsetYSpin);
  DDX_Control(dx, 2246, trackingLabel);
  DDX_Control(dx, 2247, trackingEdit);
  DDX_Control(dx, 2248, trackingSpin);
  DDX_Control(dx, 2249, horizontalScaleLabel);
  DDX_Control(dx, 2250, horizontalScaleEdit);
  DDX_Control(dx, 2251, horizontalScaleSpin);
}

const MessageMap* DataMatrixViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using T = TwoDViewController;
  using V = DataMatrixViewController;
  // Built once; shared handlers of the base classes serve the generic fields and the data edit,
  // while both shape radios share one handler and all three lists another.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::Clicked(2221, &B::OnClickedOutlineText),
          On::Clicked(2220, &B::OnClickedTransparentBackground),
          On::Clicked(2233, &B::OnClickedLive),
          On::Clicked(kDataMatrixCreateButtonId, &B::OnClickedCreate),
          On::Clicked(2234, &B::OnClickedCollapseIcon),
          On::KillFocus(2230, &B::OnKillFocusBarWidthCorrection),
          On::KillFocus(2242, &B::OnKillFocusTextSize),
          On::KillFocus(2247, &B::OnKillFocusTracking),
          On::KillFocus(2250, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(2231, &B::OnDeltaPosBarWidthCorrection),
          On::DeltaPos(2243, &B::OnDeltaPosTextSize),
          On::DeltaPos(2248, &B::OnDeltaPosTracking),
          On::DeltaPos(2251, &B::OnDeltaPosHorizontalScale),
          On::SelChange(2239, &B::OnSelChangeFont),
          On::Clicked(2241, &B::OnClickedStandardTextSize),
          On::SelChange(2245, &V::OnSelChangeTextPosition),
          On::Clicked(2213, &V::OnClickedTextOutput),
          On::Clicked(2255, &V::OnClickedGS1),
          On::Clicked(2253, &V::OnClickedShape),
          On::Clicked(2254, &V::OnClickedShape),
          On::SelChange(2208, &V::OnSelChangeSymbolOption),
          On::SelChange(2209, &V::OnSelChangeSymbolOption),
          On::SelChange(2211, &V::OnSelChangeSymbolOption),
          On::Clicked(2222, &V::OnClickedReverse),
          On::KillFocus(2216, &V::OnKillFocusExcludedChars),
          On::SetFocus(2256, &T::OnSetFocusData),
          On::Change(2256, &T::OnChangeData),
          On::KillFocus(2256, &T::OnKillFocusData),
          On::SelChange(2217, &T::OnSelChangeControlCode),
          On::KillFocus(2224, &V::OnKillFocusModuleSize),
          On::KillFocus(2227, &V::OnKillFocusQuietZone),
          On::KillFocus(2260, &V::OnKillFocusOffsetX),
          On::KillFocus(2262, &V::OnKillFocusOffsetY),
          On::DeltaPos(2225, &V::OnDeltaPosModuleSize),
          On::DeltaPos(2228, &V::OnDeltaPosQuietZone),
          On::DeltaPos(2261, &V::OnDeltaPosOffsetX),
          On::DeltaPos(2263, &V::OnDeltaPosOffsetY),
      });
  return &map;
}

BOOL DataMatrixViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  // Square sizes from table row 0, rectangles from kDataMatrixFirstRectangle.
  FillSizes(&squareSizeCombo, 0, kDataMatrixSquareCount);
  FillSizes(&rectangleSizeCombo, kDataMatrixFirstRectangle, kDataMatrixRectangleCount);
  // Both lists start on the automatic item until the refresh selects the record's values.
  squareSizeCombo.SetCurSel(0);
  rectangleSizeCombo.SetCurSel(0);
  FillComboUtf8(&schemeCombo, kSchemeItems);
  FillComboUtf8(&textAlignmentCombo, kPositionItems);
  for (CSpinButtonCtrl* spin : {&barWidthCorrectionSpin, &textSizeSpin, &trackingSpin, &horizontalScaleSpin,
                                &moduleSizeSpin, &quietZoneSpin, &offsetXSpin, &offsetYSpin})
    InitSpinButton(spin);
  FillControlCodeList();
  FillFontCombos();
  // lastEdit starts on the module-size edit and the data selection empty.
  lastEdit = &moduleSizeEdit;
  dataSelStart = dataSelEnd = 0;
  // Runs last, after every list is filled, since showing the state selects indexes in them.
  RefreshFromParams();
  return TRUE;
}

// --- display

void DataMatrixViewController::ShowSizeList(int shape) {
  // Only the current shape's list is visible; the other keeps its selection.
  Show(&squareSizeCombo, shape == 0);
  Show(&rectangleSizeCombo, shape == 1);
}

void DataMatrixViewController::EnableByGS1Mode() {
  const bool gs1 = GS1Ticked();
  // The AI hint is on only in GS1 mode, the control-code list only outside it.
  Enable(&aiHint, gs1);
  Enable(&controlCodeCombo, !gs1);
}

void DataMatrixViewController::ShowPanelState() {
  DataMatrixPanelState& st = gDataMatrixPanelState;
  // Returns 1 when the data do not fit, which disables the create button below.
  const int notFit = Dm()->FillPanelState(st);
  gs1Box.SetCheck(st.gs1 ? BST_CHECKED : BST_UNCHECKED);
  ShowDataText(st.dataText);
  squareRadio.SetCheck(st.shape == 0 ? BST_CHECKED : BST_UNCHECKED);
  rectangleRadio.SetCheck(st.shape == 1 ? BST_CHECKED : BST_UNCHECKED);
  ShowSizeList(st.shape);
  // Only the current shape's list gets its index.
  if (st.shape == 1) rectangleSizeCombo.SetCurSel(st.rectangleSizeIndex);
  else squareSizeCombo.SetCurSel(st.squareSizeIndex);
  schemeCombo.SetCurSel(st.schemeIndex);
  SetWindowTextUtf8(&excludedEdit, st.excludedChars);
  SetWindowTextUtf8(&statusEdit, st.statusText);
  UpdateSizeDisplay();
  EnableCreateButton(!notFit);
}

void DataMatrixViewController::RefreshFromParams() {
  if (Dm() == nullptr || Dm()->record == nullptr) return;
  Params_DataMatrix& r = *Dm()->record;
  r.font.Resolve(0);
  ShowPanelState();
  // The rows' controls: module size, quiet zone, correction, the caption's.
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
  // Runs after the GS1 box was set from the record.
  EnableByGS1Mode();
}

std::string DataMatrixViewController::SizeText() {
  // "?" also while no controller is attached.
  return Dm() != nullptr ? Dm()->FormatSymbolSize() : std::string("?");
}

// --- the apply path

void DataMatrixViewController::SkipSeparator(CComboBox& combo) {
  // Index 1 is the "-" separator; picking it moves on to index 2, the first real setting.
  if (combo.GetCurSel() == 1) combo.SetCurSel(2);
}

void DataMatrixViewController::ApplyPanel() {
  EnableByGS1Mode();
  DataMatrixPanelState& st = gDataMatrixPanelState;
  // The whole state is gathered before the single ApplyPanelState call.
  st.dataText = ReadDataText();
  st.shape = static_cast<int16_t>(ShownShape());
  CComboBox& sizes = st.shape == 1 ? rectangleSizeCombo : squareSizeCombo;
  SkipSeparator(sizes);
  (st.shape == 1 ? st.rectangleSizeIndex : st.squareSizeIndex) = static_cast<int16_t>(sizes.GetCurSel());
  SkipSeparator(schemeCombo);
  st.schemeIndex = static_cast<int16_t>(schemeCombo.GetCurSel());
  st.gs1 = GS1Ticked() ? 1 : 0;
  // Bounded by the state's 32-byte buffer: 31 bytes and a terminator.
  GetWindowTextUtf8(&excludedEdit, st.excludedChars, sizeof st.excludedChars);

  // The copy lets the data edit be rewritten only when the record kept something other than what
  // was typed.
  const std::string typed = st.dataText;
  const int notFit = Dm()->ApplyPanelState(st);
  // The panel shows what the record keeps: a corrected GS1 check digit, a
  // character without a Shift-JIS form, a text cut to the field.
  if (st.dataText != typed) ShowDataText(st.dataText);
  // The excluded and status texts are always rewritten from the state.
  SetWindowTextUtf8(&excludedEdit, st.excludedChars);
  SetWindowTextUtf8(&statusEdit, st.statusText);
  UpdateSizeDisplay();
  EnableCreateButton(!notFit);
  // Live generation runs only when the data fit.
  if (!notFit) LiveGenerate();
}

// --- handlers

void DataMatrixViewController::OnClickedGS1() {
  Refocus();
  // gs1 is set on the record directly as well as through the state in ApplyPanel.
  Dm()->record->gs1 = GS1Ticked() ? 1 : 0;
  EnableByGS1Mode();
  ApplyPanel();
}

void DataMatrixViewController::OnClickedShape() {
  Refocus();
  // The list is switched first so ApplyPanel reads the newly shown shape's list.
  ShowSizeList(ShownShape());
  ApplyPanel();
}

void DataMatrixViewController::OnSelChangeSymbolOption() {
  Refocus();
  ApplyPanel();
}

// Excluded bytes apply when the edit loses focus, not on each keystroke.
void DataMatrixViewController::OnKillFocusExcludedChars() { ApplyPanel(); }

void DataMatrixViewController::OnClickedTextOutput() {
  Refocus();
  // Caption and reverse toggles go straight to the record and only redraw; the panel state and
  // data status stay as they are.
  Dm()->record->showText = textOutputBox.GetCheck() == BST_CHECKED ? 1 : 0;
  Live();
}

void DataMatrixViewController::OnClickedReverse() {
  Refocus();
  Dm()->record->reverseImage = reverseBox.GetCheck() == BST_CHECKED ? 1 : 0;
  Live();
}

void DataMatrixViewController::OnSelChangeTextPosition() {
  // A new position starts without offsets.
  for (CEdit* edit : {&offsetXEdit, &offsetYEdit}) {
    // Both offsets are zeroed in the record and in their edits before the new alignment is stored.
    double zero = 0;
    Dm()->SetFieldOfControl(edit->GetDlgCtrlID(), zero);
    SetWindowTextLength(0, edit);
  }
  Refocus();
  Dm()->SetTextAlignment(static_cast<int16_t>(textAlignmentCombo.GetCurSel()));
  Live();
}

void DataMatrixViewController::OnKillFocusModuleSize() {
  // The module size changes the size read-out too, so that is refreshed before the live redraw.
  ParseSetShowControl(&moduleSizeEdit);
  UpdateSizeDisplay();
  Live();
  WrapToDataEdit();
}

void DataMatrixViewController::OnKillFocusQuietZone() {
  // Rounds to whole modules within 1..100, e.g. 2.6 becomes 3 and 0 becomes 1; the edit then shows
  // the kept value.
  const double v = InRange(std::round(ParseNumber(&quietZoneEdit)), 1, 100);
  Dm()->record->quietZone = static_cast<int16_t>(v);
  ShowNumber(v, &quietZoneEdit);
  UpdateSizeDisplay();
  Live();
}

void DataMatrixViewController::OnKillFocusOffsetX() {
  // Redraws only when the length was parsed and stored.
  if (ParseLengthSetShow(&offsetXEdit)) Live();
}

void DataMatrixViewController::OnKillFocusOffsetY() {
  if (ParseLengthSetShow(&offsetYEdit)) Live();
}

void DataMatrixViewController::OnDeltaPosModuleSize(NMHDR* h, LRESULT* r) {
  // Steps of 0.1, then the kill-focus handler, cast to the base member type StepEdit takes.
  StepEdit(&moduleSizeEdit, h, r, 0.1,
           static_cast<void (BarcodeViewController::*)()>(&DataMatrixViewController::OnKillFocusModuleSize));
}

void DataMatrixViewController::OnDeltaPosQuietZone(NMHDR* h, LRESULT* r) {
  Refocus();
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(h);
  // Bounded and truncated before the step, e.g. 2.7 stepped by +1 shows 3; the kill-focus handler
  // then rounds and clamps it.
  const double whole = std::trunc(InRange(ParseNumber(&quietZoneEdit), -1e6, 1e6));
  ShowNumber(whole + updown->iDelta, &quietZoneEdit);
  OnKillFocusQuietZone();
  *r = 0;
}

void DataMatrixViewController::StepOffset(CEdit* edit, NMHDR* h, LRESULT* r,
                                          void (DataMatrixViewController::*handler)()) {
  Refocus();
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(h);
  // Steps of one unit of the document's ruler, the unit the edit shows.
  const double shown = InRange(ParseNumber(edit), -1e6, 1e6);
  // The stepped value is only shown; the handler passed in parses, stores and redraws it.
  ShowNumber(shown + updown->iDelta, edit);
  (this->*handler)();
  *r = 0;
}

void DataMatrixViewController::OnDeltaPosOffsetX(NMHDR* h, LRESULT* r) {
  // Both offsets step through StepOffset with their own kill-focus handler.
  StepOffset(&offsetXEdit, h, r, &DataMatrixViewController::OnKillFocusOffsetX);
}

void DataMatrixViewController::OnDeltaPosOffsetY(NMHDR* h, LRESULT* r) {
  StepOffset(&offsetYEdit, h, r, &DataMatrixViewController::OnKillFocusOffsetY);
}
