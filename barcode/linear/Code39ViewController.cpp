#include "barcode/linear/Code39ViewController.h"

#include <cstring>
#include <string>

#include "barcode/linear/Code39Ctrlr.h"
#include "core/ControlCodeTokens.h"
#include "core/TextHelpers.h"

namespace {

// What the data edit gives: 251 bytes; the excluded characters: 31 bytes.
constexpr size_t kDataCapacity = kCode39DataBytes + 2;
constexpr size_t kExcludedCapacity = kCode39ExcludedBytes + 2;

constexpr int kFirstRadio = 1390;
constexpr int kLastRadio = 1392;

const char* const kCheckKindItems[] = {"モジュラス43"};

bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

CODE39ViewController::CODE39ViewController(CWnd* parent, CODE39Ctrlr* controller)
    : LinearBarcodeViewController(kCode39DialogTemplate, parent, controller) {
  Create(kCode39DialogTemplate, parent);
}

const RuntimeClass* CODE39ViewController::Class() {
  static const RuntimeClass c{"CODE39ViewController", LinearBarcodeViewController::Class()};
  return &c;
}

CODE39Ctrlr* CODE39ViewController::Code39() const { return static_cast<CODE39Ctrlr*>(ctrlr); }

void CODE39ViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1378, fullAsciiBox);
  DDX_Control(dx, 1380, dataEdit);
  DDX_Control(dx, 1381, textOutputBox);
  DDX_Control(dx, 1382, checkTextEdit);
  DDX_Control(dx, 1384, excludedEdit);
  DDX_Control(dx, 1385, controlCodeCombo);
  DDX_Control(dx, 1386, startStopInDataBox);
  DDX_Control(dx, 1387, startStopOutputBox);
  DDX_Control(dx, 1393, checkKindLabel);
  DDX_Control(dx, 1394, checkKindCombo);
  DDX_Control(dx, 1395, outlineTextBox);
  DDX_Control(dx, 1396, transparentBackgroundBox);
  DDX_Control(dx, 1398, scaleEdit);
  DDX_Control(dx, 1399, scaleSpin);
  DDX_Control(dx, 1400, sizeDisplayCombo);
  DDX_Control(dx, 1401, symbolWidthEdit);
  DDX_Control(dx, 1403, symbolHeightEdit);
  DDX_Control(dx, 1404, symbolHeightSpin);
  DDX_Control(dx, 1405, liveBox);
  DDX_Control(dx, 1406, createButton);
  DDX_Control(dx, 1407, panelIcon);
  DDX_Control(dx, kCode39SeparatorId, separatorLine);
  DDX_Control(dx, 1409, narrowWidthEdit);
  DDX_Control(dx, 1410, narrowWidthSpin);
  DDX_Control(dx, 1412, wideRatioEdit);
  DDX_Control(dx, 1413, wideRatioSpin);
  DDX_Control(dx, 1415, barHeightEdit);
  DDX_Control(dx, 1416, barHeightSpin);
  DDX_Control(dx, 1418, charGapEdit);
  DDX_Control(dx, 1419, charGapSpin);
  DDX_Control(dx, 1421, leftMarginEdit);
  DDX_Control(dx, 1422, leftMarginSpin);
  DDX_Control(dx, 1423, rightMarginEdit);
  DDX_Control(dx, 1424, rightMarginSpin);
  DDX_Control(dx, 1426, topMarginEdit);
  DDX_Control(dx, 1427, topMarginSpin);
  DDX_Control(dx, 1428, bottomMarginEdit);
  DDX_Control(dx, 1429, bottomMarginSpin);
  DDX_Control(dx, 1430, bearerBarTypeCombo);
  DDX_Control(dx, 1431, bearerBarWidthEdit);
  DDX_Control(dx, 1432, bearerBarWidthSpin);
  DDX_Control(dx, 1434, barWidthCorrectionEdit);
  DDX_Control(dx, 1435, barWidthCorrectionSpin);
  DDX_Control(dx, 1436, textGroupLabel);
  DDX_Control(dx, 1438, fontLabel);
  DDX_Control(dx, 1439, fontCombo);
  DDX_Control(dx, 1441, standardTextSizeButton);
  DDX_Control(dx, 1442, textSizeEdit);
  DDX_Control(dx, 1443, textSizeSpin);
  DDX_Control(dx, 1444, textAlignmentLabel);
  DDX_Control(dx, 1445, textAlignmentCombo);
  DDX_Control(dx, 1446, textVerticalPositionLabel);
  DDX_Control(dx, 1447, textVerticalPositionEdit);
  DDX_Control(dx, 1448, textVerticalPositionSpin);
  DDX_Control(dx, 1449, trackingLabel);
  DDX_Control(dx, 1450, trackingEdit);
  DDX_Control(dx, 1451, trackingSpin);
  DDX_Control(dx, 1452, horizontalScaleLabel);
  DDX_Control(dx, 1453, horizontalScaleEdit);
  DDX_Control(dx, 1454, horizontalScaleSpin);
}

const MessageMap* CODE39ViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = CODE39ViewController;
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::Clicked(1378, &V::OnChangeDataOption),
          On::KillFocus(1380, &V::OnKillFocusData),
          On::Clicked(1381, &V::OnClickedTextOutput),
          On::KillFocus(1384, &V::OnKillFocusExcludedChars),
          On::SelChange(1385, &V::OnSelChangeControlCode),
          On::Clicked(1386, &V::OnChangeDataOption),
          On::Clicked(1387, &V::OnClickedStartStopOutput),
          On::Clicked(1390, &V::OnChangeDataOption),
          On::Clicked(1391, &V::OnChangeDataOption),
          On::Clicked(1392, &V::OnChangeDataOption),
          On::SelChange(1394, &V::OnChangeDataOption),
          On::Clicked(1395, &B::OnClickedOutlineText),
          On::Clicked(1396, &B::OnClickedTransparentBackground),
          On::KillFocus(1398, &B::OnKillFocusScale),
          On::DeltaPos(1399, &B::OnDeltaPosScale),
          On::SelChange(1400, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1403, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1404, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1405, &B::OnClickedLive),
          On::Clicked(1406, &B::OnClickedCreate),
          On::Clicked(1407, &B::OnClickedCollapseIcon),
          On::KillFocus(1409, &V::OnKillFocusNarrowWidth),
          On::DeltaPos(1410, &V::OnDeltaPosNarrowWidth),
          On::KillFocus(1412, &V::OnKillFocusWideRatio),
          On::DeltaPos(1413, &V::OnDeltaPosWideRatio),
          On::KillFocus(1415, &B::OnKillFocusBarHeight),
          On::DeltaPos(1416, &B::OnDeltaPosBarHeight),
          On::KillFocus(1418, &V::OnKillFocusCharGap),
          On::DeltaPos(1419, &V::OnDeltaPosCharGap),
          On::KillFocus(1421, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1422, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1423, &B::OnKillFocusRightMargin),
          On::DeltaPos(1424, &B::OnDeltaPosRightMargin),
          On::KillFocus(1426, &B::OnKillFocusTopMargin),
          On::DeltaPos(1427, &B::OnDeltaPosTopMargin),
          On::KillFocus(1428, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1429, &B::OnDeltaPosBottomMargin),
          On::SelChange(1430, &B::OnSelChangeBearerBarType),
          On::KillFocus(1431, &B::OnKillFocusBearerBarWidth),
          On::DeltaPos(1432, &B::OnDeltaPosBearerBarWidth),
          On::KillFocus(1434, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1435, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1439, &B::OnSelChangeFont),
          On::Clicked(1441, &B::OnClickedStandardTextSize),
          On::KillFocus(1442, &B::OnKillFocusTextSize),
          On::DeltaPos(1443, &B::OnDeltaPosTextSize),
          On::SelChange(1445, &B::OnSelChangeTextAlignment),
          On::KillFocus(1447, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1448, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1450, &B::OnKillFocusTracking),
          On::DeltaPos(1451, &B::OnDeltaPosTracking),
          On::KillFocus(1453, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1454, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

BOOL CODE39ViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &barHeightSpin, &leftMarginSpin, &rightMarginSpin, &topMarginSpin,
        &bottomMarginSpin, &bearerBarWidthSpin, &barWidthCorrectionSpin, &textSizeSpin, &textVerticalPositionSpin,
        &trackingSpin, &horizontalScaleSpin, &narrowWidthSpin, &wideRatioSpin, &charGapSpin})
    InitSpinButton(spin);
  FillControlCodeCombo(&controlCodeCombo);
  FillComboUtf8(&checkKindCombo, kCheckKindItems);
  FillBarCombos();
  FillFontCombos();
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void CODE39ViewController::ShowCheck(bool valid, const char* checkText) {
  const Params_CODE39& r = *Code39()->record;
  SetWindowTextUtf8(&checkTextEdit, checkText);
  Enable(&controlCodeCombo, r.fullASCII != 0);
  Enable(&checkKindLabel, r.checkDigitMode != kCheckDigitNone);
  Enable(&checkKindCombo, r.checkDigitMode != kCheckDigitNone);
  EnableCreateButton(valid);
}

void CODE39ViewController::RefreshData() {
  const Params_CODE39& r = *Code39()->record;
  char check[2] = "";
  const bool valid = Code39()->GetData(check) != 0;
  const std::string data(LengthPrefixedView(r.data));
  SetWindowTextUtf8(&dataEdit, data.c_str());
  SetWindowTextUtf8(&excludedEdit, std::string(r.excludedChars, strnlen(r.excludedChars, kCode39ExcludedBytes)).c_str());
  fullAsciiBox.SetCheck(r.fullASCII ? BST_CHECKED : BST_UNCHECKED);
  startStopInDataBox.SetCheck(r.startStopInData ? BST_CHECKED : BST_UNCHECKED);
  const int mode = r.checkDigitMode >= kCheckDigitNone && r.checkDigitMode <= kCheckDigitAppend ? r.checkDigitMode : 0;
  CheckRadioButton(kFirstRadio, kLastRadio, kFirstRadio + mode);
  checkKindCombo.SetCurSel(r.checkDigitKind);
  ShowCheck(valid, check);
}

void CODE39ViewController::RefreshFromParams() {
  Params_CODE39& r = *Code39()->record;
  r.font.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
}

// --- the data

void CODE39ViewController::ApplyData() {
  char data[kDataCapacity], excluded[kExcludedCapacity];
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  GetWindowTextUtf8(&excludedEdit, excluded, sizeof excluded);
  const int checked = GetCheckedRadioButton(kFirstRadio, kLastRadio);
  const int16_t mode = static_cast<int16_t>(checked >= kFirstRadio && checked <= kLastRadio ? checked - kFirstRadio : 0);
  char check[2] = "";
  const bool valid = Code39()->SetData(data, excluded, Checked(fullAsciiBox), Checked(startStopInDataBox), mode,
                                       static_cast<int16_t>(checkKindCombo.GetCurSel()), check) != 0;
  // The data as stored: without line breaks.
  const Params_CODE39& r = *Code39()->record;
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(r.data)).c_str());
  SetWindowTextUtf8(&excludedEdit, r.excludedChars);
  ShowCheck(valid, check);
  UpdateSizeDisplay();
  if (valid) Live();
}

void CODE39ViewController::OnChangeDataOption() {
  Refocus();
  ApplyData();
}

void CODE39ViewController::OnKillFocusData() {
  dataSelection = GetEditSelection(&dataEdit);
  ApplyData();
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void CODE39ViewController::OnKillFocusExcludedChars() { ApplyData(); }

void CODE39ViewController::OnSelChangeControlCode() {
  const int item = controlCodeCombo.GetCurSel();
  controlCodeCombo.SetCurSel(0);
  // The first item is the combo's label.
  if (item < 1) return;
  InsertTokenAtSelection(&InsertControlCodeToken, item - 1, &dataEdit, &dataSelection);
}

// --- the text

void CODE39ViewController::OnClickedStartStopOutput() {
  Refocus();
  Code39()->record->printStartStop = Checked(startStopOutputBox) ? 1 : 0;
  Live();
}

// --- sizes


