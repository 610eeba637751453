#include "barcode/eanupc/BOOKViewController.h"

#include <cstring>
#include <string>

#include "barcode/eanupc/BOOKCtrlr.h"
#include "core/BarcodeDispatch.h"
#include "core/CharHelpers.h"
#include "core/DialogHelpers.h"
#include "core/TextHelpers.h"

namespace {

// What the ISBN, price code and prefix edits give: at most 60 bytes, room for
// the yen signs of the price code.
constexpr size_t kDataCapacity = 62;
constexpr size_t kDataBuffer = 64;

const char* const kModeItems[] = {"ISBNコード＜10桁構成＞:", "ISBNコード＜13桁構成＞:"};
const char* const kTextGroupItems[] = {"ISBN,分類価格文字:", "JAN文字:"};
const char* const kAlignmentItems[] = {"標準フォーマット", "左", "中央", "右", "べた"};

// The two overlaid text groups.
const int kISBNGroup[] = {1147, 1148, 1149, 1150, 1151, 1070, 1153, 1152, 1029, 1035, 1036, 1071,
                          1159, 1154, 1072, 1155, 1073, 1156, 1157, 1074, 1158, 1163, 1075};
const int kJANGroup[] = {1093, 1076, 1077, 1164, 1078, 1079, 1080, 1081, 1082,
                         1083, 1084, 1085, 1086, 1087, 1088, 1089, 1091};
const int kLineSpacingControls[] = {1035, 1036, 1071};
const int kJANTrackingControls[] = {1085, 1086, 1087};

bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

BOOKViewController::BOOKViewController(CWnd* parent, BOOKCtrlr* controller)
    : BarcodeViewController(kBOOKDialogTemplate, parent, controller) {
  Create(kBOOKDialogTemplate, parent);
}

const RuntimeClass* BOOKViewController::Class() {
  static const RuntimeClass c{"BOOKViewController", BarcodeViewController::Class()};
  return &c;
}

BOOKCtrlr* BOOKViewController::Book() const { return static_cast<BOOKCtrlr*>(ctrlr); }

void BOOKViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1125, isbnModeCombo);
  DDX_Control(dx, 1031, upperPrefixShown);
  DDX_Control(dx, 1090, prefixDash);
  DDX_Control(dx, 1128, isbnEdit);
  DDX_Control(dx, 1129, isbnCheckEdit);
  DDX_Control(dx, 1130, isbnTextBox);
  DDX_Control(dx, 1132, priceCodeEdit);
  DDX_Control(dx, 1131, priceTextBox);
  DDX_Control(dx, 1134, upperPrefixEdit);
  DDX_Control(dx, 1136, upperDigitsEdit);
  DDX_Control(dx, 1135, upperSymbolBox);
  DDX_Control(dx, 1138, lowerPrefixEdit);
  DDX_Control(dx, 1140, lowerDigitsEdit);
  DDX_Control(dx, 1139, lowerSymbolBox);
  DDX_Control(dx, 1027, outlineTextBox);
  DDX_Control(dx, 1028, transparentBackgroundBox);
  DDX_Control(dx, 1032, scaleEdit);
  DDX_Control(dx, 1033, scaleSpin);
  DDX_Control(dx, 1141, symbolWidthEdit);
  DDX_Control(dx, 1040, liveBox);
  DDX_Control(dx, 1041, createButton);
  DDX_Control(dx, 1042, panelIcon);
  DDX_Control(dx, kBOOKSeparatorId, separatorLine);
  DDX_Control(dx, 1039, barHeightEdit);
  DDX_Control(dx, 1044, barHeightSpin);
  DDX_Control(dx, 1052, symbolGapEdit);
  DDX_Control(dx, 1053, symbolGapSpin);
  DDX_Control(dx, 1055, leftMarginEdit);
  DDX_Control(dx, 1056, leftMarginSpin);
  DDX_Control(dx, 1057, rightMarginEdit);
  DDX_Control(dx, 1058, rightMarginSpin);
  DDX_Control(dx, 1060, topMarginEdit);
  DDX_Control(dx, 1061, topMarginSpin);
  DDX_Control(dx, 1062, bottomMarginEdit);
  DDX_Control(dx, 1063, bottomMarginSpin);
  DDX_Control(dx, 1068, barWidthCorrectionEdit);
  DDX_Control(dx, 1069, barWidthCorrectionSpin);
  DDX_Control(dx, 1146, textGroupCombo);
  DDX_Control(dx, 1148, isbnFontCombo);
  DDX_Control(dx, 1151, isbnTextSizeEdit);
  DDX_Control(dx, 1070, isbnTextSizeSpin);
  DDX_Control(dx, 1152, isbnAlignmentCombo);
  DDX_Control(dx, 1029, twoLinesBox);
  DDX_Control(dx, 1036, lineSpacingEdit);
  DDX_Control(dx, 1071, lineSpacingSpin);
  DDX_Control(dx, 1154, isbnTextXEdit);
  DDX_Control(dx, 1072, isbnTextXSpin);
  DDX_Control(dx, 1155, isbnTextYEdit);
  DDX_Control(dx, 1073, isbnTextYSpin);
  DDX_Control(dx, 1157, isbnTrackingEdit);
  DDX_Control(dx, 1074, isbnTrackingSpin);
  DDX_Control(dx, 1163, isbnHorizontalScaleEdit);
  DDX_Control(dx, 1075, isbnHorizontalScaleSpin);
  DDX_Control(dx, 1093, fontLabel);
  DDX_Control(dx, 1076, fontCombo);
  DDX_Control(dx, 1078, textSizeEdit);
  DDX_Control(dx, 1079, textSizeSpin);
  DDX_Control(dx, 1164, standardTextSizeButton);
  DDX_Control(dx, 1080, textAlignmentLabel);
  DDX_Control(dx, 1081, textAlignmentCombo);
  DDX_Control(dx, 1082, textVerticalPositionLabel);
  DDX_Control(dx, 1083, textVerticalPositionEdit);
  DDX_Control(dx, 1084, textVerticalPositionSpin);
  DDX_Control(dx, 1085, trackingLabel);
  DDX_Control(dx, 1086, trackingEdit);
  DDX_Control(dx, 1087, trackingSpin);
  DDX_Control(dx, 1088, horizontalScaleLabel);
  DDX_Control(dx, 1089, horizontalScaleEdit);
  DDX_Control(dx, 1091, horizontalScaleSpin);
}

const MessageMap* BOOKViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = BOOKViewController;
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::SelChange(1125, &V::OnSelChangeISBNMode),
          On::KillFocus(1128, &V::OnKillFocusISBN),
          On::KillFocus(1132, &V::OnChangeBookData),
          On::KillFocus(1134, &V::OnChangeBookData),
          On::KillFocus(1138, &V::OnChangeBookData),
          On::Clicked(1130, &V::OnClickedISBNText),
          On::Clicked(1131, &V::OnClickedPriceText),
          On::Clicked(1135, &V::OnClickedUpperSymbol),
          On::Clicked(1139, &V::OnClickedLowerSymbol),
          On::Clicked(1027, &B::OnClickedOutlineText),
          On::Clicked(1028, &B::OnClickedTransparentBackground),
          On::KillFocus(1032, &B::OnKillFocusScaleEndingCycle),
          On::DeltaPos(1033, &B::OnDeltaPosScale),
          On::Clicked(1040, &B::OnClickedLive),
          On::Clicked(1041, &B::OnClickedCreate),
          On::Clicked(1042, &B::OnClickedCollapseIcon),
          On::KillFocus(1039, &B::OnKillFocusBarHeight),
          On::DeltaPos(1044, &B::OnDeltaPosBarHeight),
          On::KillFocus(1052, &B::OnKillFocusSymbolGap),
          On::DeltaPos(1053, &B::OnDeltaPosSymbolGap),
          On::KillFocus(1055, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1056, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1057, &B::OnKillFocusRightMargin),
          On::DeltaPos(1058, &B::OnDeltaPosRightMargin),
          On::KillFocus(1060, &B::OnKillFocusTopMargin),
          On::DeltaPos(1061, &B::OnDeltaPosTopMargin),
          On::KillFocus(1062, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1063, &B::OnDeltaPosBottomMargin),
          On::KillFocus(1068, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1069, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1146, &V::OnSelChangeTextGroup),
          On::SelChange(1148, &V::OnSelChangeISBNFont),
          On::Clicked(1150, &V::OnClickedISBNStandardTextSize),
          On::KillFocus(1151, &V::OnKillFocusISBNTextSize),
          On::DeltaPos(1070, &V::OnDeltaPosISBNTextSize),
          On::SelChange(1152, &V::OnSelChangeISBNTextAlignment),
          On::Clicked(1029, &V::OnClickedTwoLines),
          On::KillFocus(1036, &V::OnKillFocusLineSpacing),
          On::DeltaPos(1071, &V::OnDeltaPosLineSpacing),
          On::KillFocus(1154, &V::OnKillFocusISBNTextX),
          On::DeltaPos(1072, &V::OnDeltaPosISBNTextX),
          On::KillFocus(1155, &V::OnKillFocusISBNTextY),
          On::DeltaPos(1073, &V::OnDeltaPosISBNTextY),
          On::KillFocus(1157, &V::OnKillFocusISBNTracking),
          On::DeltaPos(1074, &V::OnDeltaPosISBNTracking),
          On::KillFocus(1163, &V::OnKillFocusISBNHorizontalScale),
          On::DeltaPos(1075, &V::OnDeltaPosISBNHorizontalScale),
          On::SelChange(1076, &B::OnSelChangeFont),
          On::KillFocus(1078, &B::OnKillFocusTextSize),
          On::DeltaPos(1079, &B::OnDeltaPosTextSize),
          On::Clicked(1164, &B::OnClickedStandardTextSize),
          On::SelChange(1081, &V::OnSelChangeJANTextAlignment),
          On::KillFocus(1083, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1084, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1086, &B::OnKillFocusTracking),
          On::DeltaPos(1087, &B::OnDeltaPosTracking),
          On::KillFocus(1089, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1091, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

BOOL BOOKViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &barHeightSpin, &symbolGapSpin, &leftMarginSpin, &rightMarginSpin, &topMarginSpin,
        &bottomMarginSpin, &barWidthCorrectionSpin, &textSizeSpin, &textVerticalPositionSpin, &trackingSpin,
        &horizontalScaleSpin, &isbnTextSizeSpin, &lineSpacingSpin, &isbnTextXSpin, &isbnTextYSpin,
        &isbnTrackingSpin, &isbnHorizontalScaleSpin})
    InitSpinButton(spin);
  FillComboUtf8(&isbnModeCombo, kModeItems);
  FillComboUtf8(&textGroupCombo, kTextGroupItems);
  FillComboUtf8(&isbnAlignmentCombo, kAlignmentItems);
  FillComboUtf8(&textAlignmentCombo, kAlignmentItems);
  FillFontCombos({&isbnFontCombo});
  textGroupCombo.SetCurSel(0);
  ShowTextGroup(0);
  // Shift with Tab or Enter leaving the ISBN goes to the scale; Tab or
  // Enter leaving the scale goes back to the ISBN.
  cycleFirst = &isbnEdit;
  cycleLast = &scaleEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void BOOKViewController::UpdateSizeDisplay() {
  if (ctrlr == nullptr) return;
  char size[128];
  Book()->GetSymbolSizeText(size);
  SetWindowTextUtf8(&symbolWidthEdit, size);
}

void BOOKViewController::UpdateISBNPrefix() {
  const bool isbn13 = Book()->record->isbnMode == 1;
  if (isbn13) {
    CString prefix;
    upperPrefixEdit.GetWindowText(prefix);
    upperPrefixShown.SetWindowText(prefix.GetString());
  } else {
    upperPrefixShown.SetWindowText(u"");
  }
  prefixDash.ShowWindow(isbn13 ? SW_SHOW : SW_HIDE);
}

void BOOKViewController::UpdateTextControls() {
  const bool standard = textAlignmentCombo.GetCurSel() == 0;
  for (int id : kJANTrackingControls) Enable(GetDlgItem(id), !standard);
}

void BOOKViewController::ShowTextGroup(int group) {
  for (int id : kISBNGroup)
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(group == 0 ? SW_SHOW : SW_HIDE);
  for (int id : kJANGroup)
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(group == 1 ? SW_SHOW : SW_HIDE);
}

void BOOKViewController::ShowData(bool valid, const char* isbnCheck, const char* upperDigits,
                                  const char* lowerDigits) {
  const Params_BOOK& r = *Book()->record;
  char text[256];
  LengthPrefixedToC(r.isbn, text);
  SetWindowTextUtf8(&isbnEdit, text);
  SetWindowTextUtf8(&isbnCheckEdit, isbnCheck);
  LengthPrefixedToC(r.priceCode, text);
  SetWindowTextUtf8(&priceCodeEdit, text);
  LengthPrefixedToC(r.upperPrefix, text);
  SetWindowTextUtf8(&upperPrefixEdit, text);
  LengthPrefixedToC(r.lowerPrefix, text);
  SetWindowTextUtf8(&lowerPrefixEdit, text);
  SetWindowTextUtf8(&upperDigitsEdit, upperDigits);
  SetWindowTextUtf8(&lowerDigitsEdit, lowerDigits);
  UpdateISBNPrefix();
  EnableCreateButton(valid);
}

void BOOKViewController::RefreshData() {
  Params_BOOK& r = *Book()->record;
  // Older records hold the yen sign of the price code as '\'.
  char price[kDataBuffer];
  const std::string_view stored = LengthPrefixedView(r.priceCode);
  if (stored.size() < sizeof price) {
    std::memcpy(price, stored.data(), stored.size());
    price[stored.size()] = '\0';
    if (ReplaceBackslashWithYen(price, sizeof price)) {
      StoreLengthPrefixed(r.priceCode, price);
      ForgetSymbolDataOwner(&r);
    }
  }
  char check[kBookCheckBytes], upper[kBookDigitsBytes], lower[kBookDigitsBytes];
  const bool valid = BOOKCtrlr::CheckData(&r, check, upper, lower) != 0;
  ShowData(valid, check, upper, lower);
}

void BOOKViewController::RefreshFromParams() {
  Params_BOOK& r = *Book()->record;
  r.font.Resolve(0);
  r.isbnTextFont.Resolve(0);
  RefreshData();
  isbnModeCombo.SetCurSel(r.isbnMode >= 0 && r.isbnMode <= 1 ? r.isbnMode : -1);
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
  SelectFontInCombo(&r.isbnTextFont, &isbnFontCombo);
  for (int id : kLineSpacingControls) Enable(GetDlgItem(id), r.isbnTwoLines != 0);
  UpdateTextControls();
}

// --- the data

void BOOKViewController::PadPrefix(const char* typed, char* out) {
  // The last three characters, whole UTF-8 ones.
  const size_t length = std::strlen(typed);
  size_t starts[3];
  size_t count = 0;
  for (size_t i = 0; i < length; i += Utf8Length(static_cast<unsigned char>(typed[i]))) {
    if (count == 3) {
      starts[0] = starts[1];
      starts[1] = starts[2];
      count = 2;
    }
    starts[count++] = i;
  }
  std::string padded(3 - count, '0');
  for (size_t k = 0; k < count; ++k) {
    const char c = typed[starts[k]];
    padded += c >= '0' && c <= '9' && Utf8Length(static_cast<unsigned char>(c)) == 1 ? c : '0';
  }
  std::memcpy(out, padded.data(), 3);
  out[3] = '\0';
}

void BOOKViewController::OnChangeBookData() {
  Params_BOOK& r = *Book()->record;
  r.isbnMode = static_cast<int16_t>(isbnModeCombo.GetCurSel());
  char isbn[kDataBuffer], price[kDataBuffer], upper[kDataBuffer], lower[kDataBuffer];
  GetWindowTextUtf8(&isbnEdit, isbn, kDataCapacity);
  GetWindowTextUtf8(&priceCodeEdit, price, kDataCapacity);
  GetWindowTextUtf8(&upperPrefixEdit, upper, kDataCapacity);
  GetWindowTextUtf8(&lowerPrefixEdit, lower, kDataCapacity);
  ReplaceBackslashWithYen(price, sizeof price);
  char upperPrefix[4], lowerPrefix[4];
  PadPrefix(upper, upperPrefix);
  PadPrefix(lower, lowerPrefix);
  StoreLengthPrefixed(r.isbn, isbn);
  StoreLengthPrefixed(r.priceCode, price);
  StoreLengthPrefixed(r.upperPrefix, upperPrefix);
  StoreLengthPrefixed(r.lowerPrefix, lowerPrefix);
  char check[kBookCheckBytes], upperDigits[kBookDigitsBytes], lowerDigits[kBookDigitsBytes];
  const bool valid = BOOKCtrlr::CheckData(&r, check, upperDigits, lowerDigits) != 0;
  ShowData(valid, check, upperDigits, lowerDigits);
  UpdateSizeDisplay();
  if (valid) Live();
}

void BOOKViewController::OnKillFocusISBN() {
  OnChangeBookData();
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void BOOKViewController::OnSelChangeISBNMode() {
  Refocus();
  OnChangeBookData();
}

// --- the output switches: the lower symbol is never drawn alone from here

void BOOKViewController::SetBox(CButton& box, int32_t on) { box.SetCheck(on ? BST_CHECKED : BST_UNCHECKED); }

void BOOKViewController::OnClickedISBNText() {
  Refocus();
  Params_BOOK& r = *Book()->record;
  r.showISBNText = Checked(isbnTextBox) ? 1 : 0;
  if (!r.showISBNText) {
    r.showPriceText = 0;
    r.showUpperSymbol = 1;
    SetBox(priceTextBox, 0);
    SetBox(upperSymbolBox, 1);
  }
  ForgetSymbolDataOwner(&r);
  UpdateSizeDisplay();
  Live();
}

void BOOKViewController::OnClickedPriceText() {
  Refocus();
  Params_BOOK& r = *Book()->record;
  r.showPriceText = Checked(priceTextBox) ? 1 : 0;
  if (r.showPriceText) {
    r.showISBNText = 1;
    SetBox(isbnTextBox, 1);
  }
  Live();
}

void BOOKViewController::OnClickedUpperSymbol() {
  Refocus();
  Params_BOOK& r = *Book()->record;
  r.showUpperSymbol = Checked(upperSymbolBox) ? 1 : 0;
  if (!r.showUpperSymbol) {
    r.showLowerSymbol = 0;
    r.showISBNText = 1;
    SetBox(lowerSymbolBox, 0);
    SetBox(isbnTextBox, 1);
  }
  ForgetSymbolDataOwner(&r);
  UpdateSizeDisplay();
  Live();
}

void BOOKViewController::OnClickedLowerSymbol() {
  Refocus();
  Params_BOOK& r = *Book()->record;
  r.showLowerSymbol = Checked(lowerSymbolBox) ? 1 : 0;
  if (r.showLowerSymbol) {
    r.showUpperSymbol = 1;
    SetBox(upperSymbolBox, 1);
  }
  ForgetSymbolDataOwner(&r);
  UpdateSizeDisplay();
  Live();
}

// --- the text groups

void BOOKViewController::OnSelChangeTextGroup() {
  Refocus();
  const int group = textGroupCombo.GetCurSel();
  ShowTextGroup(group == 1 ? 1 : 0);
  if (group == 1) UpdateTextControls();
}

void BOOKViewController::OnSelChangeISBNFont() {
  Refocus();
  if (StoreFontChoice(&isbnFontCombo, &Book()->record->isbnTextFont)) Live();
}

void BOOKViewController::OnClickedISBNStandardTextSize() {
  Refocus();
  ShowNumber(Book()->ApplyStandardISBNTextSize(), &isbnTextSizeEdit);
  Live();
}

void BOOKViewController::OnKillFocusISBNTextSize() {
  ParseSetShowControl(&isbnTextSizeEdit);
  Live();
}

void BOOKViewController::OnSelChangeISBNTextAlignment() {
  Refocus();
  double index = isbnAlignmentCombo.GetCurSel();
  Book()->SetFieldOfControl(1152, index);
  Live();
}

void BOOKViewController::OnClickedTwoLines() {
  Refocus();
  double on = Checked(twoLinesBox) ? 1 : 0;
  Book()->SetFieldOfControl(1029, on);
  for (int id : kLineSpacingControls) Enable(GetDlgItem(id), on != 0);
  Live();
}

void BOOKViewController::OnKillFocusLineSpacing() {
  ParseSetShowControl(&lineSpacingEdit);
  Live();
}

void BOOKViewController::OnKillFocusISBNTextX() {
  if (ParseLengthSetShow(&isbnTextXEdit)) Live();
}

void BOOKViewController::OnKillFocusISBNTextY() {
  if (ParseLengthSetShow(&isbnTextYEdit)) Live();
}

void BOOKViewController::OnKillFocusISBNTracking() {
  ParseSetShowControl(&isbnTrackingEdit);
  Live();
}

void BOOKViewController::OnKillFocusISBNHorizontalScale() {
  ParseSetShowControl(&isbnHorizontalScaleEdit);
  Live();
}

void BOOKViewController::Step(CEdit* edit, NMHDR* header, LRESULT* result, void (BOOKViewController::*handler)()) {
  StepEdit(edit, header, result, 1, static_cast<void (BarcodeViewController::*)()>(handler));
}

void BOOKViewController::OnDeltaPosISBNTextSize(NMHDR* h, LRESULT* r) {
  Step(&isbnTextSizeEdit, h, r, &BOOKViewController::OnKillFocusISBNTextSize);
}
void BOOKViewController::OnDeltaPosLineSpacing(NMHDR* h, LRESULT* r) {
  Step(&lineSpacingEdit, h, r, &BOOKViewController::OnKillFocusLineSpacing);
}
void BOOKViewController::OnDeltaPosISBNTextX(NMHDR* h, LRESULT* r) {
  Step(&isbnTextXEdit, h, r, &BOOKViewController::OnKillFocusISBNTextX);
}
void BOOKViewController::OnDeltaPosISBNTextY(NMHDR* h, LRESULT* r) {
  Step(&isbnTextYEdit, h, r, &BOOKViewController::OnKillFocusISBNTextY);
}
void BOOKViewController::OnDeltaPosISBNTracking(NMHDR* h, LRESULT* r) {
  Step(&isbnTrackingEdit, h, r, &BOOKViewController::OnKillFocusISBNTracking);
}
void BOOKViewController::OnDeltaPosISBNHorizontalScale(NMHDR* h, LRESULT* r) {
  Step(&isbnHorizontalScaleEdit, h, r, &BOOKViewController::OnKillFocusISBNHorizontalScale);
}

void BOOKViewController::OnSelChangeJANTextAlignment() {
  Refocus();
  UpdateTextControls();
  ctrlr->SetTextAlignment(static_cast<int16_t>(textAlignmentCombo.GetCurSel()));
  Live();
}
