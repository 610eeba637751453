/*
 * Runs the dialog panel shared by the DataBar kinds, over the variant list its RSSCtrlr supplies.
 * The variant combo drives everything: EnableByVariant enables controls from the selected row's
 * flags, and for Expanded it also writes the segments per row into the record. ApplyData is the
 * common path for data, variant and excluded-character changes. It moves a "-" selection to the
 * next line, stores the variant, hands the edits to the controller's SetData, rewrites the edits
 * from the stored record and updates the live preview only when the data are valid. Size and text
 * edits go through the base controller's handlers or through ApplySizeEdit and Step.
 */
#include "barcode/twod/RSSViewController.h"

#include <cstring>
#include <string>

#include "barcode/twod/RSSCtrlr.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"

namespace {

// What the data edits give: 255 bytes; the excluded characters: 31 bytes.
constexpr size_t kDataCapacity = 255 + 2;
constexpr size_t kExcludedCapacity = kRSSExcludedBytes + 2;

// The size-display lines stand for sizeDisplayMode 0 and 1, and the alignment lines for
// textAlignment 0 to 4.
const char* const kSizeDisplayItems[] = {"余白を含めた幅(mm)×高さ(mm):", "バーのみの幅(mm)×高さ(mm):"};
const char* const kAlignmentItems[] = {"標準フォーマット", "左", "中央", "右", "べた"};
// Combo index i stands for 2 × (i + 1) segments per row, from 2 to 20.
const char* const kSegmentItems[] = {"2", "4", "6", "8", "10", "12", "14", "16", "18", "20"};
const char* const kControlCodeItems[] = {"入力用機能コード（２Ｄ）", "<FNC 1>"};

bool Checked(const CButton& box) { return box.GetCheck() == BST_CHECKED; }

void Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

void Show(CWnd* control, bool show) {
  if (control != nullptr && control->m_hWnd != nullptr) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// The combo's line replaced by text, the selection kept.
void ReplaceItem(CComboBox* combo, int index, const char* text) {
  if (combo->m_hWnd == nullptr) return;
  const int selected = combo->GetCurSel();
  combo->DeleteString(static_cast<UINT>(index));
  combo->InsertString(index, Utf8ToUtf16(text).c_str());
  combo->SetCurSel(selected);
}

}  // namespace

RSSViewController::RSSViewController(CWnd* parent, RSSCtrlr* controller)
    : BarcodeViewController(kRSSDialogTemplate, parent, controller), variants(controller->Variants()) {
  Create(kRSSDialogTemplate, parent);
}

const RuntimeClass* RSSViewController::Class() {
  static const RuntimeClass c{"RSSViewController", BarcodeViewController::Class()};
  return &c;
}

RSSCtrlr* RSSViewController::Rss() const { return static_cast<RSSCtrlr*>(ctrlr); }

// Expanded is told by the controller's barcode type, and only Expanded shows and uses the segment
// combo.
bool RSSViewController::IsExpanded() const {
  return ctrlr != nullptr && ctrlr->barcodeType == BarcodeTypeOfKind(kRSSExpandedBarcodeKind);
}

// A combo line outside the list, or no selection, gives null. Unlike RSSVariantRowOf, a "-" line
// is returned as a row.
const RSSVariantRow* RSSViewController::SelectedRow() const {
  const int line = variantCombo.GetCurSel();
  if (line < 0 || line >= RSSVariantCount(variants)) return nullptr;
  return &variants[line];
}

// Binds each member to its control in the dialog template. The message map uses the same numbers.
void RSSViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1027, variantLabel);
  DDX_Control(dx, 1887, variantCombo);
  DDX_Control(dx, 1888, segmentsLabel);
  DDX_Control(dx, 1889, segmentsCombo);
  DDX_Control(dx, 1965, dataEdit);
  DDX_Control(dx, 1966, checkTextEdit);
  DDX_Control(dx, 1891, dataOutputBox);
  DDX_Control(dx, 1028, ai01CheckDigitBox);
  DDX_Control(dx, 1892, excludedHintLabel);
  DDX_Control(dx, 1893, compositeLabel);
  DDX_Control(dx, 1021, compositeEdit);
  DDX_Control(dx, 1894, compositeOutputBox);
  DDX_Control(dx, 1895, excludedLabel);
  DDX_Control(dx, 1896, excludedEdit);
  DDX_Control(dx, 1897, controlCodeCombo);
  DDX_Control(dx, 1898, outlineTextBox);
  DDX_Control(dx, 1899, transparentBackgroundBox);
  DDX_Control(dx, 1901, scaleEdit);
  DDX_Control(dx, 1902, scaleSpin);
  DDX_Control(dx, 1903, sizeDisplayCombo);
  DDX_Control(dx, 1904, symbolWidthEdit);
  DDX_Control(dx, 1906, symbolHeightEdit);
  DDX_Control(dx, 1907, symbolHeightSpin);
  DDX_Control(dx, 1908, liveBox);
  DDX_Control(dx, 1909, createButton);
  DDX_Control(dx, 1910, panelIcon);
  DDX_Control(dx, kRSSSeparatorId, separatorLine);
  DDX_Control(dx, 1913, moduleWidthEdit);
  DDX_Control(dx, 1914, moduleWidthSpin);
  DDX_Control(dx, 1915, linearHeightLabel);
  DDX_Control(dx, 1916, barHeightEdit);
  DDX_Control(dx, 1917, barHeightSpin);
  DDX_Control(dx, 1918, compositeHeightLabel);
  DDX_Control(dx, 1919, compositeHeightEdit);
  DDX_Control(dx, 1920, compositeHeightSpin);
  DDX_Control(dx, 1921, separatorLabel);
  DDX_Control(dx, 1922, separatorEdit);
  DDX_Control(dx, 1923, separatorSpin);
  DDX_Control(dx, 1925, leftMarginEdit);
  DDX_Control(dx, 1926, leftMarginSpin);
  DDX_Control(dx, 1927, rightMarginEdit);
  DDX_Control(dx, 1928, rightMarginSpin);
  DDX_Control(dx, 1930, topMarginEdit);
  DDX_Control(dx, 1931, topMarginSpin);
  DDX_Control(dx, 1932, bottomMarginEdit);
  DDX_Control(dx, 1933, bottomMarginSpin);
  DDX_Control(dx, 1938, barWidthCorrectionEdit);
  DDX_Control(dx, 1939, barWidthCorrectionSpin);
  DDX_Control(dx, 1940, textGroupLabel);
  DDX_Control(dx, 1942, fontLabel);
  DDX_Control(dx, 1943, fontCombo);
  DDX_Control(dx, 1945, standardTextSizeButton);
  DDX_Control(dx, 1946, textSizeEdit);
  DDX_Control(dx, 1947, textSizeSpin);
  DDX_Control(dx, 1948, textAlignmentLabel);
  DDX_Control(dx, 1949, textAlignmentCombo);
  DDX_Control(dx, 1950, textVerticalPositionLabel);
  DDX_Control(dx, 1951, textVerticalPositionEdit);
  DDX_Control(dx, 1952, textVerticalPositionSpin);
  DDX_Control(dx, 1953, compositeAdvanceLabel);
  DDX_Control(dx, 1954, compositeAdvanceEdit);
  DDX_Control(dx, 1955, compositeAdvanceSpin);
  DDX_Control(dx, 1956, trackingLabel);
  DDX_Control(dx, 1957, trackingEdit);
  DDX_Control(dx, 1958, trackingSpin);
  DDX_Control(dx, 1959, horizontalScaleLabel);
  DDX_Control(dx, 1960, horizontalScaleEdit);
  DDX_Control(dx, 1961, horizontalScaleSpin);
}

const MessageMap* RSSViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = RSSViewController;
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::SelChange(1887, &V::OnSelChangeVariant),
          On::SelChange(1889, &V::OnSelChangeSegmentsPerRow),
          On::KillFocus(1965, &V::OnKillFocusData),
          On::Clicked(1891, &V::OnClickedDataOutput),
          On::Clicked(1028, &V::OnSelChangeVariant),
          On::KillFocus(1021, &V::OnKillFocusCompositeData),
          On::Clicked(1894, &V::OnClickedCompositeOutput),
          On::KillFocus(1896, &V::OnKillFocusExcludedChars),
          On::SelChange(1897, &V::OnSelChangeControlCode),
          On::Clicked(1898, &B::OnClickedOutlineText),
          On::Clicked(1899, &B::OnClickedTransparentBackground),
          On::KillFocus(1901, &B::OnKillFocusScale),
          On::DeltaPos(1902, &B::OnDeltaPosScale),
          On::SelChange(1903, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1906, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1907, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1908, &B::OnClickedLive),
          On::Clicked(1909, &B::OnClickedCreate),
          On::Clicked(1910, &B::OnClickedCollapseIcon),
          On::KillFocus(1913, &V::OnKillFocusModuleWidth),
          On::DeltaPos(1914, &V::OnDeltaPosModuleWidth),
          On::KillFocus(1916, &B::OnKillFocusBarHeight),
          On::DeltaPos(1917, &B::OnDeltaPosBarHeight),
          On::KillFocus(1919, &V::OnKillFocusCompositeBarHeight),
          On::DeltaPos(1920, &V::OnDeltaPosCompositeBarHeight),
          On::KillFocus(1922, &V::OnKillFocusSeparatorHeight),
          On::DeltaPos(1923, &V::OnDeltaPosSeparatorHeight),
          On::KillFocus(1925, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1926, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1927, &B::OnKillFocusRightMargin),
          On::DeltaPos(1928, &B::OnDeltaPosRightMargin),
          On::KillFocus(1930, &B::OnKillFocusTopMargin),
          On::DeltaPos(1931, &B::OnDeltaPosTopMargin),
          On::KillFocus(1932, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1933, &B::OnDeltaPosBottomMargin),
          On::KillFocus(1938, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1939, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1943, &B::OnSelChangeFont),
          On::Clicked(1945, &B::OnClickedStandardTextSize),
          On::KillFocus(1946, &B::OnKillFocusTextSize),
          On::DeltaPos(1947, &B::OnDeltaPosTextSize),
          On::SelChange(1949, &B::OnSelChangeTextAlignment),
          On::KillFocus(1951, &B::OnKillFocusTextVerticalPosition),
          On::DeltaPos(1952, &B::OnDeltaPosTextVerticalPosition),
          On::KillFocus(1954, &V::OnKillFocusCompositeAdvance),
          On::DeltaPos(1955, &V::OnDeltaPosCompositeAdvance),
          On::KillFocus(1957, &B::OnKillFocusTracking),
          On::DeltaPos(1958, &B::OnDeltaPosTracking),
          On::KillFocus(1960, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1961, &B::OnDeltaPosHorizontalScale),
      });
  return &map;
}

BOOL RSSViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  const bool expanded = IsExpanded();
  Show(&segmentsLabel, expanded);
  Show(&segmentsCombo, expanded);
  Show(&excludedHintLabel, !expanded);
  // The check box and the control-code combo stay hidden in this panel.
  Show(&ai01CheckDigitBox, false);
  FillVariantList();
  FillComboUtf8(&segmentsCombo, kSegmentItems);
  FillComboUtf8(&sizeDisplayCombo, kSizeDisplayItems);
  FillComboUtf8(&textAlignmentCombo, kAlignmentItems);
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &moduleWidthSpin, &barHeightSpin, &compositeHeightSpin, &separatorSpin,
        &leftMarginSpin, &rightMarginSpin, &topMarginSpin, &bottomMarginSpin, &barWidthCorrectionSpin, &textSizeSpin,
        &textVerticalPositionSpin, &compositeAdvanceSpin, &trackingSpin, &horizontalScaleSpin})
    InitSpinButton(spin);
  EnableByVariant();
  FillComboUtf8(&controlCodeCombo, kControlCodeItems);
  controlCodeCombo.SetCurSel(0);
  Show(&controlCodeCombo, false);
  // The data edit is where an FNC1 token goes until another data edit loses focus.
  rememberedEdit = &dataEdit;
  rememberedSelection = EditSelection{};
  FillFontCombos();
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  RefreshFromParams();
  return TRUE;
}

void RSSViewController::FillVariantList() {
  variantCombo.ResetContent();
  for (int i = 0; variants != nullptr && variants[i].name != nullptr; ++i)
    variantCombo.AddString(Utf8ToUtf16(variants[i].name).c_str());
  variantCombo.SetCurSel(0);
}

void RSSViewController::SetSegmentsFirstItem(int onlyTwo) { ReplaceItem(&segmentsCombo, 0, onlyTwo ? "2" : "-"); }

void RSSViewController::SetControlCodePrompt(const char* text) { ReplaceItem(&controlCodeCombo, 0, text); }

// With no selected row, a row with every flag at 0 stands in, so every variant-dependent control
// is disabled. For Expanded, a segment selection of index 0 under a composite becomes index 1, and
// 4 segments are written to the record.
void RSSViewController::EnableByVariant() {
  const RSSVariantRow* row = SelectedRow();
  const RSSVariantRow none{"", -1, 0, 0, 0, 0, 0};
  const RSSVariantRow& v = row != nullptr ? *row : none;
  if (IsExpanded()) {
    int sel = segmentsCombo.GetCurSel();
    // No selection counts as index 0, so 2 segments.
    if (sel < 0) sel = 0;
    Enable(&segmentsLabel, v.usesSegmentsPerRow != 0);
    Enable(&segmentsCombo, v.usesSegmentsPerRow != 0);
    if (v.usesSegmentsPerRow) {
      SetSegmentsFirstItem(variantCombo.GetCurSel() == 1);
      // A composite needs at least 4 segments per row.
      if (v.usesComposite && sel == 0) sel = 1;
      Rss()->record->segmentsPerRow = static_cast<int16_t>(2 * (sel + 1));
      segmentsCombo.SetCurSel(sel);
    }
    SetWindowTextUtf8(&excludedLabel, "符号化除外文字(共用):");
  } else {
    SetWindowTextUtf8(&excludedLabel, "符号化除外文字(2D):");
  }
  const bool composite = v.usesComposite != 0;
  for (CWnd* c : {static_cast<CWnd*>(&linearHeightLabel), static_cast<CWnd*>(&barHeightEdit),
                  static_cast<CWnd*>(&barHeightSpin)})
    Enable(c, v.usesLinearBarHeight != 0);
  for (CWnd* c : {static_cast<CWnd*>(&separatorLabel), static_cast<CWnd*>(&separatorEdit),
                  static_cast<CWnd*>(&separatorSpin)})
    Enable(c, v.usesSeparatorHeight != 0);
  Enable(&excludedLabel, v.usesExcludedChars != 0);
  Enable(&excludedEdit, v.usesExcludedChars != 0);
  Enable(&compositeLabel, composite);
  Enable(&compositeEdit, composite);
  // The composite text box is enabled only when the data text is shown too.
  Enable(&compositeOutputBox, composite && Checked(dataOutputBox));
  for (CWnd* c : {static_cast<CWnd*>(&compositeHeightLabel), static_cast<CWnd*>(&compositeHeightEdit),
                  static_cast<CWnd*>(&compositeHeightSpin), static_cast<CWnd*>(&compositeAdvanceLabel),
                  static_cast<CWnd*>(&compositeAdvanceEdit), static_cast<CWnd*>(&compositeAdvanceSpin)})
    Enable(c, composite);
}

// --- display

void RSSViewController::RefreshData() {
  std::string data, composite, excluded;
  int32_t ai01 = 0;
  char check[2] = "?";
  const bool invalid = Rss()->GetData(&data, check, &composite, &excluded, &ai01) != 0;
  SetWindowTextUtf8(&dataEdit, data.c_str());
  SetWindowTextUtf8(&checkTextEdit, check);
  SetWindowTextUtf8(&compositeEdit, composite.c_str());
  SetWindowTextUtf8(&excludedEdit, excluded.c_str());
  ai01CheckDigitBox.SetCheck(ai01 ? BST_CHECKED : BST_UNCHECKED);
  EnableCreateButton(!invalid);
}

void RSSViewController::RefreshFromParams() {
  Params_RSS& r = *Rss()->record;
  r.font.Resolve(0);
  // An unchosen variant takes the combo's current line, which is 0 after FillVariantList, so both
  // fields hold a real line from here on. For example, 6 segments select combo index 2.
  if (r.variant == -1) {
    const int line = variantCombo.GetCurSel();
    r.variant = r.panelVariant = static_cast<int16_t>(line < 0 ? 0 : line);
  }
  if (r.segmentsPerRow >= 2) segmentsCombo.SetCurSel(r.segmentsPerRow / 2 - 1);
  RefreshData();
  // The rows' controls, the variant list among them.
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
  // EnableByVariant runs after the base refresh has set the variant combo, so the enabling follows
  // the record's line.
  EnableByVariant();
}

void RSSViewController::RefreshScaledFields() {
  BarcodeViewController::RefreshScaledFields();
  ShowVariantBarHeight();
}

void RSSViewController::ShowVariantBarHeight() {
  double linear = 0;
  // The bar-height edit shows the variant's own linear height at the current scale, in place of
  // the standard one the rows wrote.
  Rss()->GetVariantBarHeight(&linear);
  // The first refresh can come before the members are bound: the rows have
  // just shown the standard bar height in the same edit.
  CWnd* edit = Bound(barHeightEdit) ? &barHeightEdit : GetDlgItem(1916);
  if (edit != nullptr && edit->m_hWnd != nullptr) ShowNumber(linear * Rss()->Scale(), edit);
}

// --- the data

void RSSViewController::ApplyData() {
  // Selecting a "-" line moves the combo to the line after it, when there is one.
  int line = variantCombo.GetCurSel();
  const int count = RSSVariantCount(variants);
  if (line >= 0 && line < count && variants[line].number < 0 && line + 1 < count) {
    ++line;
    variantCombo.SetCurSel(line);
  }
  Params_RSS& r = *Rss()->record;
  // With no selection the record keeps its variant.
  if (line >= 0) r.variant = r.panelVariant = static_cast<int16_t>(line);
  EnableByVariant();
  ShowVariantBarHeight();
  char data[kDataCapacity], composite[kDataCapacity], excluded[kExcludedCapacity];
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  GetWindowTextUtf8(&compositeEdit, composite, sizeof composite);
  GetWindowTextUtf8(&excludedEdit, excluded, sizeof excluded);
  std::string shown = data;
  char check[2] = "?";
  // SetData can change the data text, and the edit is rewritten from shown afterwards.
  const bool invalid = Rss()->SetData(&shown, check, composite, excluded, Checked(ai01CheckDigitBox)) != 0;
  // The data as stored: on one line, corrected where the check hands them back.
  SetWindowTextUtf8(&dataEdit, shown.c_str());
  SetWindowTextUtf8(&checkTextEdit, check);
  SetWindowTextUtf8(&compositeEdit, std::string(LengthPrefixedView(r.compositeData)).c_str());
  const char* stored = Rss()->ExcludedField();
  // The stored field may fill all 31 bytes without a terminator, so at most 31 bytes are read.
  SetWindowTextUtf8(&excludedEdit, std::string(stored, strnlen(stored, kRSSExcludedBytes)).c_str());
  UpdateSizeDisplay();
  EnableCreateButton(!invalid);
  // Invalid data disable the create button and leave the live preview as it was.
  if (!invalid) Live();
}

void RSSViewController::OnSelChangeVariant() {
  Refocus();
  ApplyData();
}

void RSSViewController::OnSelChangeSegmentsPerRow() {
  Refocus();
  int sel = segmentsCombo.GetCurSel();
  const RSSVariantRow* row = SelectedRow();
  // Under a stacked composite variant the first line, or no selection, becomes index 1, which is 4
  // segments.
  if (row != nullptr && row->usesSegmentsPerRow && row->usesComposite && sel <= 0) {
    sel = 1;
    segmentsCombo.SetCurSel(sel);
  }
  // No selection on a variant without a composite counts as 2 segments.
  if (sel < 0) sel = 0;
  Rss()->record->segmentsPerRow = static_cast<int16_t>(2 * (sel + 1));
  // The stacked padding depends on the row length: the size shown comes
  // from a new check.
  ForgetSymbolDataOwner(Rss()->record);
  UpdateSizeDisplay();
  Live();
}

void RSSViewController::OnKillFocusData() {
  // The caret is kept so that a later control-code choice inserts at the same place.
  rememberedSelection = GetEditSelection(&dataEdit);
  rememberedEdit = &dataEdit;
  ApplyData();
  // When CycleKeyHeld(true) reports the key, focus wraps to the last edit of the cycle, the
  // symbol-height edit.
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void RSSViewController::OnKillFocusCompositeData() {
  rememberedSelection = GetEditSelection(&compositeEdit);
  rememberedEdit = &compositeEdit;
  ApplyData();
}

void RSSViewController::OnKillFocusExcludedChars() { ApplyData(); }

void RSSViewController::OnSelChangeControlCode() {
  // The combo is reset to its prompt at once, so the same item can be chosen again.
  const int item = controlCodeCombo.GetCurSel();
  controlCodeCombo.SetCurSel(0);
  // The first line is the list's prompt.
  if (item < 1 || rememberedEdit == nullptr) return;
  // item - 1 makes the FNC1 line index 0.
  InsertTokenAtSelection(&InsertFnc1Token, item - 1, rememberedEdit, &rememberedSelection);
}

// --- the texts

void RSSViewController::OnClickedDataOutput() {
  Refocus();
  // The show-text choice goes through the controller's StoreChoice, and the composite text box
  // follows it.
  ctrlr->StoreChoice(FieldRole::kShowText, Checked(dataOutputBox) ? 1 : 0);
  const RSSVariantRow* row = SelectedRow();
  Enable(&compositeOutputBox, row != nullptr && row->usesComposite && Checked(dataOutputBox));
  Live();
}

void RSSViewController::OnClickedCompositeOutput() {
  Refocus();
  // The composite text flag is written straight into the record, with no role lookup.
  Rss()->record->showCompositeText = Checked(compositeOutputBox) ? 1 : 0;
  Live();
}

// --- sizes

void RSSViewController::OnKillFocusSymbolHeight() {
  // The edit shows the height as typed, even when the solver clamps the bar. The bar height and
  // text position are shown again because solving can move both.
  double v = ParseNumber(&symbolHeightEdit);
  Rss()->SetSymbolHeight(v);
  ShowNumber(v, &symbolHeightEdit);
  ShowVariantBarHeight();
  ShowNumber(Rss()->record->textVerticalPosition * Rss()->Scale(), &textVerticalPositionEdit);
  Live();
  // When CycleKeyHeld(false) reports the key, focus wraps to the first edit of the cycle, the data
  // edit.
  if (CycleKeyHeld(false) && cycleFirst != nullptr) cycleFirst->SetFocus();
}

// ParseSetShowControl stores the edit's field. The size display and the preview follow it.
void RSSViewController::ApplySizeEdit(CEdit* edit) {
  ParseSetShowControl(edit);
  UpdateSizeDisplay();
  Live();
}

void RSSViewController::OnKillFocusModuleWidth() { ApplySizeEdit(&moduleWidthEdit); }
void RSSViewController::OnKillFocusCompositeBarHeight() { ApplySizeEdit(&compositeHeightEdit); }
void RSSViewController::OnKillFocusSeparatorHeight() { ApplySizeEdit(&separatorEdit); }
void RSSViewController::OnKillFocusCompositeAdvance() { ApplySizeEdit(&compositeAdvanceEdit); }

// The derived handler is cast to the base member-pointer type that StepEdit takes. It is called on
// this same object.
void RSSViewController::Step(CEdit* edit, NMHDR* header, LRESULT* result, double factor,
                             void (RSSViewController::*handler)()) {
  StepEdit(edit, header, result, factor, static_cast<void (BarcodeViewController::*)()>(handler));
}

void RSSViewController::OnDeltaPosSymbolHeight(NMHDR* h, LRESULT* r) {
  Step(&symbolHeightEdit, h, r, 1, &RSSViewController::OnKillFocusSymbolHeight);
}
void RSSViewController::OnDeltaPosModuleWidth(NMHDR* h, LRESULT* r) {
  // The module width steps by 0.01 per spin click. The other edits here step by 1.
  Step(&moduleWidthEdit, h, r, 0.01, &RSSViewController::OnKillFocusModuleWidth);
}
void RSSViewController::OnDeltaPosCompositeBarHeight(NMHDR* h, LRESULT* r) {
  Step(&compositeHeightEdit, h, r, 1, &RSSViewController::OnKillFocusCompositeBarHeight);
}
void RSSViewController::OnDeltaPosSeparatorHeight(NMHDR* h, LRESULT* r) {
  Step(&separatorEdit, h, r, 1, &RSSViewController::OnKillFocusSeparatorHeight);
}
void RSSViewController::OnDeltaPosCompositeAdvance(NMHDR* h, LRESULT* r) {
  Step(&compositeAdvanceEdit, h, r, 1, &RSSViewController::OnKillFocusCompositeAdvance);
}
