#include "barcode/common/BarcodeViewController.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "barcode/common/BarcodeCtrlr.h"
#include "core/DialogHelpers.h"
#include "core/FontInfo.h"
#include "core/ParamFields.h"
#include "core/TextHelpers.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

constexpr int kIconSize = 16;
// What the panels read from an edit: enough for any number.
constexpr size_t kNumberTextBytes = 128;

HICON LoadPanelIcon(int id) {
  return static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(id), IMAGE_ICON, kIconSize, kIconSize,
                                       LR_DEFAULTCOLOR));
}

const char* const kBarSizeDisplayItems[] = {"シンボルの全幅(mm)×全高(mm):", "ベアラバーを除く幅(mm)×高さ(mm):",
                                            "バーのみの幅(mm)×高さ(mm):"};
const char* const kBearerBarItems[] = {"枠ベアラバーの幅(mm):", "上下ベアラバーの幅(mm):", "ベアラバーなし"};
const char* const kBarAlignmentItems[] = {"標準フォーマット", "左", "中央", "右", "べた"};

}  // namespace

BarcodeViewController::BarcodeViewController(UINT templateId, CWnd* parent, BarcodeCtrlr* controller)
    : CDialogEx(templateId, parent), ctrlr(controller) {}

BarcodeViewController::~BarcodeViewController() {
  delete fontNames;
  if (collapsedIcon != nullptr) DestroyIcon(collapsedIcon);
  if (expandedIcon != nullptr) DestroyIcon(expandedIcon);
}

const RuntimeClass* BarcodeViewController::Class() {
  static const RuntimeClass c{"BarcodeViewController", CDialogEx::Class()};
  return &c;
}

BOOL BarcodeViewController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  std::setlocale(LC_ALL, "jpn");
  if (sAIContext->GetPlatformAppWindow(&appWindow) != kNoErr) appWindow = nullptr;
  if (Bound(liveBox)) {
    liveBox.SetCheck(BST_CHECKED);
    if (ctrlr != nullptr) ctrlr->live = 1;
  }
  if (Bound(panelIcon)) {
    collapsedIcon = LoadPanelIcon(kCollapsedIcon);
    expandedIcon = LoadPanelIcon(kExpandedIcon);
    ToggleCollapsed(1);
  }
  passCtrlEnter = 0;
  return TRUE;
}

BOOL BarcodeViewController::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN && !(passCtrlEnter && GetKeyState(VK_CONTROL) < 0)) {
      Refocus();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) return TRUE;
  }
  return CDialogEx::PreTranslateMessage(msg);
}

void BarcodeViewController::RefreshScaledFields() {
  UpdateSizeDisplay();
  ShowFieldControls(true);
}

void BarcodeViewController::RefreshFromParams() {
  ShowFieldControls(false);
  RefreshScaledFields();
}

void BarcodeViewController::ShowFieldControls(bool scaled) {
  if (ctrlr == nullptr || ctrlr->fields == nullptr || ctrlr->params == nullptr) return;
  const ParamFieldTable& fields = *ctrlr->fields;
  void* record = ctrlr->params;
  for (const ParamField& f : fields) {
    CWnd* control = f.controlId != 0 ? GetDlgItem(f.controlId) : nullptr;
    if (control == nullptr || control->m_hWnd == nullptr || !FieldIsNumber(f)) continue;
    const bool isScaled = f.unit == FieldUnit::kScaledLength || f.unit == FieldUnit::kScaledSize ||
                          f.unit == FieldUnit::kScaledPoints;
    if (isScaled != scaled) continue;
    double v = FieldPanelValue(record, fields, f);
    switch (f.unit) {
      case FieldUnit::kFlag:
        control->SendMessage(BM_SETCHECK, v != 0 ? BST_CHECKED : BST_UNCHECKED);
        break;
      case FieldUnit::kChoice:
        control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<intptr_t>(v)));
        break;
      case FieldUnit::kScaledSize:
        SetFieldFromPanel(record, fields, f, v);
        ShowNumber(v, control);
        break;
      case FieldUnit::kScaledPoints:
        SetWindowTextLength(v, control);
        break;
      case FieldUnit::kNone:
        break;
      default:
        ShowNumber(v, control);
    }
  }
}

void BarcodeViewController::UpdateSizeDisplay() {
  if (ctrlr == nullptr) return;
  char width[kNumberTextBytes] = "?";
  ctrlr->GetSymbolWidthText(width);
  width[sizeof width - 1] = '\0';
  SetWindowTextUtf8(&symbolWidthEdit, width);
  if (Bound(symbolHeightEdit)) SetWindowTextReal(ctrlr->GetSymbolHeight(), &symbolHeightEdit);
}

void BarcodeViewController::ToggleCollapsed(int32_t reset) {
  if (!Bound(panelIcon)) return;
  shownWhole = reset ? 0 : 1 - shownWhole;
  panelIcon.SetIcon(shownWhole ? expandedIcon : collapsedIcon);
  if (ctrlr == nullptr || ctrlr->panel == nullptr) return;
  // The sizes are known only once the controller has attached to the panel.
  const PanelSize size = shownWhole ? ctrlr->expandedSize : ctrlr->collapsedSize;
  if (size.width > 0 && size.height > 0) sAIPanel->SetSize(ctrlr->panel, size);
}

void BarcodeViewController::SetController(BarcodeCtrlr* controller) { ctrlr = controller; }

void BarcodeViewController::SetCreateButtonLabel(int32_t regenerate) {
  SetWindowTextUtf8(&createButton, regenerate ? "再生" : "作成");
}

void BarcodeViewController::EnableCreateButton(int32_t enable) {
  if (Bound(createButton)) createButton.EnableWindow(enable ? TRUE : FALSE);
}

void BarcodeViewController::Refocus() const {
  if (appWindow != nullptr) ::SetFocus(appWindow);
}

void BarcodeViewController::Live() const {
  if (ctrlr != nullptr && ctrlr->live) ctrlr->Generate(0);
}

double BarcodeViewController::ParseNumber(CWnd* control) {
  char text[kNumberTextBytes];
  GetWindowTextUtf8(control, text, sizeof text);
  const double v = std::strtod(text, nullptr);
  // "nan" converts, but is no number a setter could clamp.
  return std::isnan(v) ? 0 : v;
}

void BarcodeViewController::ShowNumber(double value, CWnd* control) {
  if (Bound(*control)) SetWindowTextReal(value, control);
}

void BarcodeViewController::ParseSetShow(CWnd* edit, ResultCode (BarcodeCtrlr::*setter)(double&)) {
  double v = ParseNumber(edit);
  (ctrlr->*setter)(v);
  ShowNumber(v, edit);
}

void BarcodeViewController::ParseSetShowControl(CWnd* edit) {
  double v = ParseNumber(edit);
  ctrlr->SetFieldOfControl(edit->GetDlgCtrlID(), v);
  ShowNumber(v, edit);
}

bool BarcodeViewController::ParseLengthSetShow(CWnd* edit) {
  if (ctrlr == nullptr || ctrlr->fields == nullptr || ctrlr->params == nullptr || !Bound(*edit)) return false;
  const ParamField* f = FindFieldByControl(*ctrlr->fields, edit->GetDlgCtrlID());
  if (f == nullptr) return false;
  double points = FieldPanelValue(ctrlr->params, *ctrlr->fields, *f);
  CString typed;
  edit->GetWindowText(typed);
  HostStringRef entry = nullptr;
  bool stored = false;
  try {
    const HostString text(typed.GetString(), static_cast<size_t>(typed.GetLength()));
    if (ParseMeasurementEntry(text.Get(), f->min, f->max, &entry, &points) == 0) {
      ctrlr->SetFieldOfControl(f->controlId, points);
      stored = true;
    }
  } catch (...) {
    // Text the host cannot take is no length.
  }
  if (entry != nullptr) {
    size_t units = 0;
    std::u16string shown;
    const SPErr e = sAIUnicodeString->GetUtf16(entry, nullptr, 0, &units);
    if (e == kNoErr || e == kBufferTooShortErr) {
      shown.assign(units + 1, u'\0');
      if (sAIUnicodeString->GetUtf16(entry, shown.data(), shown.size(), nullptr) == kNoErr) shown.resize(units);
      else shown.clear();
    }
    sAIUnicodeString->Dispose(entry);
    if (!shown.empty()) {
      edit->SetWindowText(shown.c_str());
      return stored;
    }
  }
  SetWindowTextLength(FieldPanelValue(ctrlr->params, *ctrlr->fields, *f), edit);
  return stored;
}

void BarcodeViewController::StepEdit(CWnd* edit, NMHDR* header, LRESULT* result, double factor,
                                     void (BarcodeViewController::*handler)()) {
  Refocus();
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  const double v = ParseNumber(edit) + updown->iDelta * factor;
  ShowNumber(v, edit);
  (this->*handler)();
  *result = 0;
}

// --- shared handlers

void BarcodeViewController::OnClickedOutlineText() {
  Refocus();
  ctrlr->SetOutlineText(outlineTextBox.GetCheck() == BST_CHECKED);
  Live();
}

void BarcodeViewController::OnClickedTransparentBackground() {
  Refocus();
  ctrlr->SetTransparentBackground(transparentBackgroundBox.GetCheck() == BST_CHECKED);
  Live();
}

void BarcodeViewController::OnKillFocusScale() {
  ParseSetShow(&scaleEdit, &BarcodeCtrlr::SetScale);
  RefreshScaledFields();
  Live();
}

void BarcodeViewController::OnSelChangeSizeDisplayMode() {
  Refocus();
  ctrlr->SetSizeDisplayMode(static_cast<int16_t>(sizeDisplayCombo.GetCurSel()));
  UpdateSizeDisplay();
}

bool BarcodeViewController::CycleKeyHeld(bool withShift) const {
  if (shownWhole) return false;
  const bool key = GetKeyState(VK_TAB) < 0 || GetKeyState(VK_RETURN) < 0;
  return key && (GetKeyState(VK_SHIFT) < 0) == withShift;
}

void BarcodeViewController::OnKillFocusScaleEndingCycle() {
  OnKillFocusScale();
  if (CycleKeyHeld(false) && cycleFirst != nullptr) cycleFirst->SetFocus();
}

void BarcodeViewController::OnClickedLive() {
  Refocus();
  ctrlr->live = liveBox.GetCheck() == BST_CHECKED ? 1 : 0;
  if (ctrlr->live) ctrlr->Generate(0);
}

void BarcodeViewController::OnClickedCreate() {
  Refocus();
  ctrlr->Generate(1);
}

void BarcodeViewController::OnClickedCollapseIcon() {
  Refocus();
  ToggleCollapsed(0);
}

void BarcodeViewController::OnKillFocusBarHeight() {
  ParseSetShow(&barHeightEdit, &BarcodeCtrlr::SetBarHeight);
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnKillFocusSymbolGap() {
  ParseSetShow(&symbolGapEdit, &BarcodeCtrlr::SetSymbolGap);
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnKillFocusLeftMargin() {
  ParseSetShow(&leftMarginEdit, &BarcodeCtrlr::SetLeftMargin);
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnKillFocusRightMargin() {
  ParseSetShow(&rightMarginEdit, &BarcodeCtrlr::SetRightMargin);
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnKillFocusTopMargin() {
  ParseSetShow(&topMarginEdit, &BarcodeCtrlr::SetTopMargin);
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnKillFocusBottomMargin() {
  ParseSetShow(&bottomMarginEdit, &BarcodeCtrlr::SetBottomMargin);
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnSelChangeBearerBarType() {
  Refocus();
  ctrlr->SetBearerBarType(static_cast<int16_t>(bearerBarTypeCombo.GetCurSel()));
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnKillFocusBearerBarWidth() {
  ParseSetShow(&bearerBarWidthEdit, &BarcodeCtrlr::SetBearerBarWidth);
  UpdateSizeDisplay();
  Live();
}

void BarcodeViewController::OnKillFocusBarWidthCorrection() {
  ParseSetShow(&barWidthCorrectionEdit, &BarcodeCtrlr::SetBarWidthCorrection);
  Live();
}

void BarcodeViewController::OnSelChangeFont() {
  Refocus();
  int index = fontCombo.GetCurSel();
  const int16_t held = ctrlr->SetFontIndex(static_cast<int16_t>(index));
  if (held == index) return;
  if (index < 0) {
    fontCombo.SetCurSel(held);
    index = held;
  }
  CString display;
  if (index >= 0 && index < fontCombo.GetCount()) fontCombo.GetLBText(index, display);
  char name[256];
  CStringToUtf8(display, name, sizeof name);
  LookUpFontNameByDisplayName(name, sizeof name, INT32_MAX);
  unsigned char lengthPrefixed[256];
  ctrlr->SetFontName(StoreLengthPrefixed(lengthPrefixed, name) ? lengthPrefixed : nullptr);
  Live();
}

bool BarcodeViewController::StoreFontChoice(CComboBox* combo, FontInfo* font) {
  int index = combo->GetCurSel();
  const int16_t held = font->fontIndex;
  if (index == held) return false;
  if (index < 0) {
    combo->SetCurSel(held);
    index = held;
  } else {
    font->fontIndex = static_cast<int16_t>(index);
  }
  CString display;
  if (index >= 0 && index < combo->GetCount()) combo->GetLBText(index, display);
  char name[256];
  CStringToUtf8(display, name, sizeof name);
  LookUpFontNameByDisplayName(name, sizeof name, INT32_MAX);
  StoreLengthPrefixed(font->fontName, name);
  return true;
}

void BarcodeViewController::OnKillFocusTextSize() {
  ParseSetShow(&textSizeEdit, &BarcodeCtrlr::SetTextSize);
  Live();
}

void BarcodeViewController::OnClickedStandardTextSize() {
  Refocus();
  ShowNumber(ctrlr->ApplyStandardTextSize(), &textSizeEdit);
  Live();
}

void BarcodeViewController::OnSelChangeTextAlignment() {
  Refocus();
  ctrlr->SetTextAlignment(static_cast<int16_t>(textAlignmentCombo.GetCurSel()));
  Live();
}

void BarcodeViewController::OnKillFocusTextVerticalPosition() {
  ParseSetShow(&textVerticalPositionEdit, &BarcodeCtrlr::SetTextVerticalPosition);
  Live();
}

void BarcodeViewController::OnKillFocusTracking() {
  ParseSetShow(&trackingEdit, &BarcodeCtrlr::SetTracking);
  Live();
}

void BarcodeViewController::OnKillFocusHorizontalScale() {
  ParseSetShow(&horizontalScaleEdit, &BarcodeCtrlr::SetHorizontalScale);
  Live();
}

// --- spin buttons

void BarcodeViewController::OnDeltaPosScale(NMHDR* h, LRESULT* r) {
  StepEdit(&scaleEdit, h, r, 1, &BarcodeViewController::OnKillFocusScale);
}
void BarcodeViewController::OnDeltaPosBarHeight(NMHDR* h, LRESULT* r) {
  StepEdit(&barHeightEdit, h, r, 1, &BarcodeViewController::OnKillFocusBarHeight);
}
void BarcodeViewController::OnDeltaPosSymbolGap(NMHDR* h, LRESULT* r) {
  StepEdit(&symbolGapEdit, h, r, 1, &BarcodeViewController::OnKillFocusSymbolGap);
}
void BarcodeViewController::OnDeltaPosLeftMargin(NMHDR* h, LRESULT* r) {
  StepEdit(&leftMarginEdit, h, r, 1, &BarcodeViewController::OnKillFocusLeftMargin);
}
void BarcodeViewController::OnDeltaPosRightMargin(NMHDR* h, LRESULT* r) {
  StepEdit(&rightMarginEdit, h, r, 1, &BarcodeViewController::OnKillFocusRightMargin);
}
void BarcodeViewController::OnDeltaPosTopMargin(NMHDR* h, LRESULT* r) {
  StepEdit(&topMarginEdit, h, r, 1, &BarcodeViewController::OnKillFocusTopMargin);
}
void BarcodeViewController::OnDeltaPosBottomMargin(NMHDR* h, LRESULT* r) {
  StepEdit(&bottomMarginEdit, h, r, 1, &BarcodeViewController::OnKillFocusBottomMargin);
}
void BarcodeViewController::OnDeltaPosBearerBarWidth(NMHDR* h, LRESULT* r) {
  StepEdit(&bearerBarWidthEdit, h, r, 1, &BarcodeViewController::OnKillFocusBearerBarWidth);
}
// One step of the correction is 10/1000 mm.
void BarcodeViewController::OnDeltaPosBarWidthCorrection(NMHDR* h, LRESULT* r) {
  StepEdit(&barWidthCorrectionEdit, h, r, 10, &BarcodeViewController::OnKillFocusBarWidthCorrection);
}
void BarcodeViewController::OnDeltaPosTextSize(NMHDR* h, LRESULT* r) {
  StepEdit(&textSizeEdit, h, r, 1, &BarcodeViewController::OnKillFocusTextSize);
}
void BarcodeViewController::OnDeltaPosTextVerticalPosition(NMHDR* h, LRESULT* r) {
  StepEdit(&textVerticalPositionEdit, h, r, 1, &BarcodeViewController::OnKillFocusTextVerticalPosition);
}
void BarcodeViewController::OnDeltaPosTracking(NMHDR* h, LRESULT* r) {
  StepEdit(&trackingEdit, h, r, 1, &BarcodeViewController::OnKillFocusTracking);
}
void BarcodeViewController::OnDeltaPosHorizontalScale(NMHDR* h, LRESULT* r) {
  StepEdit(&horizontalScaleEdit, h, r, 1, &BarcodeViewController::OnKillFocusHorizontalScale);
}

void BarcodeViewController::FillFontCombos(std::initializer_list<CComboBox*> also) {
  delete fontNames;
  fontNames = ListHostFontNames();
  auto fill = [this](CComboBox* combo) {
    combo->ResetContent();
    for (INT_PTR i = 0; i < fontNames->GetSize(); ++i) combo->AddString(fontNames->GetAt(i));
  };
  fill(&fontCombo);
  for (CComboBox* combo : also) fill(combo);
}

void BarcodeViewController::FillBarCombos() {
  FillComboUtf8(&sizeDisplayCombo, kBarSizeDisplayItems);
  FillComboUtf8(&bearerBarTypeCombo, kBearerBarItems);
  FillComboUtf8(&textAlignmentCombo, kBarAlignmentItems);
}
