#include "barcode/common/LinearViewController.h"

#include "barcode/common/LinearCtrlr.h"
#include "core/ParamFields.h"

LinearBarcodeViewController::LinearBarcodeViewController(UINT templateId, CWnd* parent,
                                                         LinearBarcodeCtrlr* controller)
    : BarcodeViewController(templateId, parent, controller) {}

const RuntimeClass* LinearBarcodeViewController::Class() {
  static const RuntimeClass c{"LinearBarcodeViewController", BarcodeViewController::Class()};
  return &c;
}

LinearBarcodeCtrlr* LinearBarcodeViewController::Linear() const { return static_cast<LinearBarcodeCtrlr*>(ctrlr); }

void LinearBarcodeViewController::OnClickedTextOutput() {
  Refocus();
  ctrlr->StoreChoice(FieldRole::kShowText, textOutputBox.GetCheck() == BST_CHECKED ? 1 : 0);
  Live();
}

void LinearBarcodeViewController::OnKillFocusSymbolHeight() {
  double v = ParseNumber(&symbolHeightEdit);
  Linear()->SetSymbolHeight(v);
  ShowNumber(v, &symbolHeightEdit);
  const double s = Linear()->Scale();
  ShowNumber(Linear()->Number(FieldRole::kBarHeight) * s, &barHeightEdit);
  ShowNumber(Linear()->Number(FieldRole::kTextVerticalPosition) * s, &textVerticalPositionEdit);
  Live();
  if (CycleKeyHeld(false) && cycleFirst != nullptr) cycleFirst->SetFocus();
}

void LinearBarcodeViewController::ApplyElementEdit(CEdit* edit) {
  ParseSetShowControl(edit);
  UpdateSizeDisplay();
  Live();
}

void LinearBarcodeViewController::OnKillFocusNarrowWidth() { ApplyElementEdit(&narrowWidthEdit); }
void LinearBarcodeViewController::OnKillFocusWideRatio() { ApplyElementEdit(&wideRatioEdit); }
void LinearBarcodeViewController::OnKillFocusCharGap() { ApplyElementEdit(&charGapEdit); }

void LinearBarcodeViewController::OnDeltaPosSymbolHeight(NMHDR* h, LRESULT* r) {
  Step(&symbolHeightEdit, h, r, 1, &LinearBarcodeViewController::OnKillFocusSymbolHeight);
}
void LinearBarcodeViewController::OnDeltaPosNarrowWidth(NMHDR* h, LRESULT* r) {
  Step(&narrowWidthEdit, h, r, 0.01, &LinearBarcodeViewController::OnKillFocusNarrowWidth);
}
void LinearBarcodeViewController::OnDeltaPosWideRatio(NMHDR* h, LRESULT* r) {
  Step(&wideRatioEdit, h, r, 0.01, &LinearBarcodeViewController::OnKillFocusWideRatio);
}
void LinearBarcodeViewController::OnDeltaPosCharGap(NMHDR* h, LRESULT* r) {
  Step(&charGapEdit, h, r, 0.01, &LinearBarcodeViewController::OnKillFocusCharGap);
}
