/*
 * The NW-7 panel dialog binds its controls to members, sends their notifications either to the
 * shared BarcodeViewController handlers or to NW-7's own, and keeps the panel and the controller's
 * record in step. The data settings (data, excluded characters, start, stop, check mode radios and
 * check kind) are always read together by ApplyData, stored and checked through NW7Ctrlr::SetData,
 * and the edits are then rewritten from the record as stored. RefreshData goes the other way, from
 * the record alone. The create button follows the check's result, and ApplyData calls Live only on
 * valid data.
 */
#include "barcode/linear/NW7ViewController.h"

#include <cstring>
#include <string>

#include "barcode/linear/NW7Ctrlr.h"
#include "core/DialogHelpers.h"
#include "barcode/linear/encoders/CheckDigitMode.h"
#include "core/TextHelpers.h"

namespace {

// What the data edit gives: 251 bytes; the excluded characters: 31 bytes.
constexpr size_t kDataCapacity = kNW7DataBytes + 2;
// Both buffers are two bytes longer than the stored limits. SetData, not the read from the edit,
// cuts the text to 251 and 31 bytes at a whole character.
constexpr size_t kExcludedCapacity = kNW7ExcludedBytes + 2;

// A radio's offset from 1313 is stored as checkDigitMode: 1313 gives 0 and 1315 gives 2.
// RefreshData checks the radio at the same offset.
constexpr int kFirstRadio = 1313;
constexpr int kLastRadio = 1315;

// The selected index is stored as startChar or stopChar without translation. Index 0 is "in the
// data", 1 to 4 are A to D and 5 to 8 are a to d, so the order must not change.
const char* const kStartStopItems[] = {"データに含む", "A", "B", "C", "D", "a", "b", "c", "d"};
// The selected index is stored as checkDigitKind, so these 11 items must follow the NW7CheckKind
// values from 0 up to kDSR9.
const char* const kCheckKindItems[] = {
    "モジュラス10/ウェイト2,1(分割)", "モジュラス10/ウェイト2,1(一括)", "モジュラス10/ウェイト3,1",
    "モジュラス11/ウェイト2~7",       "モジュラス11/ウェイト1,2,3...",  "加重モジュラス11",
    "モジュラス16",                   "7DR",                            "7DSR",
    "9DR",                            "9DSR"};

// Only BST_CHECKED counts as on; an indeterminate state reads as off.
bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

// Does nothing for a null control or one with no window yet, so it can be called before the
// controls are bound.
void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

// Creating the dialog here runs OnInitDialog at once, which reads the controller's record through
// NW7().
NW7ViewController::NW7ViewController(CWnd* parent, NW7Ctrlr* controller)
    : LinearBarcodeViewController(kNW7DialogTemplate, parent, controller) {
  Create(kNW7DialogTemplate, parent);
}

const RuntimeClass* NW7ViewController::Class() {
  static const RuntimeClass c{"NW7ViewController", LinearBarcodeViewController::Class()};
  return &c;
}

// The cast holds because the constructor takes only an NW7Ctrlr.
NW7Ctrlr* NW7ViewController::NW7() const { return static_cast<NW7Ctrlr*>(ctrlr); }

// The base binds its own controls first. Each ID here must match the dialog template and the IDs
// in GetMessageMap; the rows' Shown IDs, such as 1305 for the data, refer to the same controls.
void NW7ViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1305, dataEdit);
  DDX_Control(dx, 1306, checkTextEdit);
  DDX_Control(dx, 1307, textOutputBox);
  DDX_Control(dx, 1309, excludedEdit);
  DDX_Control(dx, 1310, startStopOutputBox);
  DDX_Control(dx, 1039, startCombo);
  DDX_Control(dx, 1040, stopCombo);
  DDX_Control(dx, 1312, checkKindLabel);
  DDX_Control(dx, 1041, checkKindCombo);
  DDX_Control(dx, 1317, outlineTextBox);
  DDX_Control(dx, 1318, transparentBackgroundBox);
  DDX_Control(dx, 1320, scaleEdit);
  DDX_Control(dx, 1321, scaleSpin);
  DDX_Control(dx, 1322, sizeDisplayCombo);
  DDX_Control(dx, 1323, symbolWidthEdit);
  DDX_Control(dx, 1325, symbolHeightEdit);
  DDX_Control(dx, 1326, symbolHeightSpin);
  DDX_Control(dx, 1327, panelIcon);
  DDX_Control(dx, 1328, liveBox);
  DDX_Control(dx, 1329, createButton);
  DDX_Control(dx, kNW7SeparatorId, separatorLine);
  DDX_Control(dx, 1332, narrowWidthEdit);
  DDX_Control(dx, 1333, narrowWidthSpin);
  DDX_Control(dx, 1335, wideRatioEdit);
  DDX_Control(dx, 1336, wideRatioSpin);
  DDX_Control(dx, 1338, barHeightEdit);
  DDX_Control(dx, 1339, barHeightSpin);
  DDX_Control(dx, 1341, charGapEdit);
  DDX_Control(dx, 1342, charGapSpin);
  DDX_Control(dx, 1344, leftMarginEdit);
  DDX_Control(dx, 1345, leftMarginSpin);
  DDX_Control(dx, 1346, rightMarginEdit);
  DDX_Control(dx, 1347, rightMarginSpin);
  DDX_Control(dx, 1349, topMarginEdit);
  DDX_Control(dx, 1350, topMarginSpin);
  DDX_Control(dx, 1351, bottomMarginEdit);
  DDX_Control(dx, 1352, bottomMarginSpin);
  DDX_Control(dx, 1353, bearerBarTypeCombo);
  DDX_Control(dx, 1354, bearerBarWidthEdit);
  DDX_Control(dx, 1355, bearerBarWidthSpin);
  DDX_Control(dx, 1357, barWidthCorrectionEdit);
  DDX_Control(dx, 1358, barWidthCorrectionSpin);
  DDX_Control(dx, 1359, textGroupLabel);
  DDX_Control(dx, 1361, fontLabel);
  DDX_Control(dx, 1362, fontCombo);
  DDX_Control(dx, 1364, standardTextSizeButton);
  DDX_Control(dx, 1365, textSizeEdit);
  DDX_Control(dx, 1366, textSizeSpin);
  DDX_Control(dx, 1367, textAlignmentLabel);
  DDX_Control(dx, 1368, textAlignmentCombo);
  DDX_Control(dx, 1369, textVerticalPositionLabel);
  DDX_Control(dx, 1370, textVerticalPositionEdit);
  DDX_Control(dx, 1371, textVerticalPositionSpin);
  DDX_Control(dx, 1372, trackingLabel);
  DDX_Control(dx, 1373, trackingEdit);
  DDX_Control(dx, 1374, trackingSpin);
  DDX_Control(dx, 1375, horizontalScaleLabel);
  DDX_Control(dx, 1376, horizontalScaleEdit);
  DDX_Control(dx, 1377, horizontalScaleSpin);
}

// The map is built once and chains to CDialogEx's. The start and stop combos, the three check
// radios and the kind combo all go to OnChangeDataOption, because any data option needs the whole
// data checked again. Symbol height, narrow width, wide ratio and character gap have NW-7
// handlers; the rest use the base's.
const MessageMap* NW7ViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = NW7ViewController;
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::KillFocus(1305, &V::OnKillFocusData),
          On::Clicked(1307, &V::OnClickedTextOutput),
          On::KillFocus(1309, &V::OnKillFocusExcludedChars),
          On::Clicked(1310, &V::OnClickedStartStopOutput),
          On::SelChange(1039, &V::OnChangeDataOption),
          On::SelChange(1040, &V::OnChangeDataOption),
          On::Clicked(1313, &V::OnChangeDataOption),
          On::Clicked(1314, &V::OnChangeDataOption),
          On::Clicked(1315, &V::OnChangeDataOption),
          On::SelChange(1041, &V::OnChangeDataOption),
          On::Clicked(1317, &B::OnClickedOutlineText),
          On::Clicked(1318, &B::OnClickedTransparentBackground),
          On::KillFocus(1320, &B::OnKillFocusScale),
          On::DeltaPos(1321, &B::OnDeltaPosScale),
          On::SelChange(1322, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1325, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1326, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1327, &B::OnClickedCollapseIcon),
          On::Clicked(1328, &B::OnClickedLive),
          On::Clicked(1329, &B::OnClickedCreate),
          On::KillFocus(1332, &V::OnKillFocusNarrowWidth),
          On::DeltaPos(1333, &V::OnDeltaPosNarrowWidth),
          On::KillFocus(1335, &V::OnKillFocusWideRatio),
          On::DeltaPos(1336, &V::OnDeltaPosWideRatio),
          On::KillFocus(1338, &B::OnKillFocusBarHeight),
          On::DeltaPos(1339, &B::OnDeltaPosBarHeight),
          On::KillFocus(1341, &V::OnKillFocusCharGap),
          On::DeltaPos(1342, &V::OnDeltaPosCharGap),
          On::KillFocus(1344, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1345, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1346, &B::OnKillFocusRightMargin),
          On::DeltaPos(1347, &B::OnDeltaPosRightMargin),
          On::KillFocus(1349, &B::OnKillFocusTopMargin),
          On::DeltaPos(1350, &B::OnDeltaPosTopMargin),
          On::KillFocus(1351, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1352, &B::OnDeltaPosBottomMargin),
          On::SelChange(1353, &B::OnSelChangeBearerBarType),
          On::KillFocus(1354, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1355, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1357, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1358, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1362, &B::OnSelChangeFont),
          On::Clicked(1364, &B::OnClickedStandardTextSize),
          On::KillFocus(1365, &B::OnKillFocusTextSize),
          On::DeltaPos(1366, &B::OnDeltaPosTextSize),
          On::SelChange(1368, &B::OnSelChangeTextAlignment),
          On::KillFocus(1370, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1371, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1373, &B::OnKillFocusTracking),
          On::DeltaPos(1374, &B::OnDeltaPosTracking),
          On::KillFocus(1376, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1377, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

// The combos are filled before RefreshFromParams, because SetCurSel on an empty combo selects
// nothing. cycleFirst and cycleLast mark the two ends of the focus cycle that OnKillFocusData
// uses.
BOOL NW7ViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &barHeightSpin, &leftMarginSpin, &rightMarginSpin, &topMarginSpin,
        &bottomMarginSpin, &bearerBarWidthSpin, &barWidthCorrectionSpin, &textSizeSpin, &textVerticalPositionSpin,
        &trackingSpin, &horizontalScaleSpin, &narrowWidthSpin, &wideRatioSpin, &charGapSpin})
    InitSpinButton(spin);
  FillComboUtf8(&startCombo, kStartStopItems);
  FillComboUtf8(&stopCombo, kStartStopItems);
  FillComboUtf8(&checkKindCombo, kCheckKindItems);
  FillBarCombos();
  FillFontCombos();
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void NW7ViewController::ShowCheck(bool valid, const char* checkText) {
  const Params_NW7& r = *NW7()->record;
  SetWindowTextUtf8(&checkTextEdit, checkText);
  // The kind label and combo are enabled only while a check mode other than none is chosen.
  Enable(&checkKindLabel, r.checkDigitMode != kCheckDigitNone);
  Enable(&checkKindCombo, r.checkDigitMode != kCheckDigitNone);
  EnableCreateButton(valid);
}

void NW7ViewController::RefreshData() {
  const Params_NW7& r = *NW7()->record;
  char check[2] = "";
  // The check runs on the record as it is, so the check text and the create button match the
  // stored settings.
  const bool valid = NW7()->GetData(check) != 0;
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  SetWindowTextUtf8(&excludedEdit, std::string(r.excludedChars, strnlen(r.excludedChars, kNW7ExcludedBytes)).c_str());
  startCombo.SetCurSel(r.startChar);
  stopCombo.SetCurSel(r.stopChar);
  // A mode outside the known range shows the first radio, offset 0. The record itself is not
  // changed here.
  const int mode = r.checkDigitMode >= kCheckDigitNone && r.checkDigitMode <= kCheckDigitAppend ? r.checkDigitMode : 0;
  CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio + mode);
  checkKindCombo.SetCurSel(r.checkDigitKind);
  ShowCheck(valid, check);
}

void NW7ViewController::RefreshFromParams() {
  Params_NW7& r = *NW7()->record;
  // The font is resolved before either refresh, so SelectFontInCombo sees a resolved font. The
  // data is shown before the base's fields.
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
}

// --- the data

void NW7ViewController::ApplyData() {
  char data[kDataCapacity], excluded[kExcludedCapacity];
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  GetWindowTextUtf8(&excludedEdit, excluded, sizeof excluded);
  const int checked = GetCheckedRadioButton(kFirstRadio, kLastRadio);
  // If no radio is checked, GetCheckedRadioButton gives a value outside 1313 to 1315 and the mode
  // becomes 0.
  const int16_t mode = static_cast<int16_t>(checked >= kFirstRadio && checked <= kLastRadio ? checked - kFirstRadio : 0);
  char check[2] = "";
  const bool valid = NW7()->SetData(data, excluded, static_cast<int16_t>(startCombo.GetCurSel()),
                                    static_cast<int16_t>(stopCombo.GetCurSel()), mode,
                                    static_cast<int16_t>(checkKindCombo.GetCurSel()), check) != 0;
  // The data as stored: without line breaks.
  const Params_NW7& r = *NW7()->record;
  // The edits are rewritten from the record, because StorePanelText removed CR and LF and may have
  // cut the text. What the user sees is then what will be encoded.
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  SetWindowTextUtf8(&excludedEdit, r.excludedChars);
  ShowCheck(valid, check);
  UpdateSizeDisplay();
  // A failed check still updates the display, but no live preview is drawn.
  if (valid) Live();
}

void NW7ViewController::OnChangeDataOption() {
  // Refocus comes before ApplyData, so a change made with a click on a combo or radio is handled
  // like the loss of focus on an edit.
  Refocus();
  ApplyData();
}

void NW7ViewController::OnKillFocusData() {
  ApplyData();
  // When CycleKeyHeld(true) reports the key, focus moves to cycleLast, the symbol height edit,
  // which closes the cycle at the data edit.
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

// Excluded characters are shown in the text but not encoded. The whole data is still applied and
// checked again, so the stored texts and the create button stay together.
void NW7ViewController::OnKillFocusExcludedChars() { ApplyData(); }

// --- the text

void NW7ViewController::OnClickedStartStopOutput() {
  Refocus();
  // Only the shown text changes; the start and stop do not take part in the check, so nothing is
  // checked again before Live.
  NW7()->record->printStartStop = Checked(startStopOutputBox) ? 1 : 0;
  Live();
}

// --- sizes


