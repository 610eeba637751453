// The panel base of the linear kinds: the handlers their panels share (the
// symbol height that moves the bars and the text, the element widths and the
// gap, their spins, the text output), bound by each kind's message map.
#pragma once
#include "barcode/common/BarcodeViewController.h"

class LinearBarcodeCtrlr;

class LinearBarcodeViewController : public BarcodeViewController {
 public:
  void OnClickedTextOutput();
  // The symbol height stored; the bar height and the text position it moved
  // shown again.
  void OnKillFocusSymbolHeight();
  void OnKillFocusNarrowWidth();
  void OnKillFocusWideRatio();
  void OnKillFocusCharGap();
  void OnDeltaPosSymbolHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosNarrowWidth(NMHDR* header, LRESULT* result);
  void OnDeltaPosWideRatio(NMHDR* header, LRESULT* result);
  void OnDeltaPosCharGap(NMHDR* header, LRESULT* result);

  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  LinearBarcodeViewController(UINT templateId, CWnd* parent, LinearBarcodeCtrlr* controller);

  // An element edit (a row names it): clamped, stored, shown; the size
  // read-out follows.
  void ApplyElementEdit(CEdit* edit);
  // A spin click on edit, then the handler of the panel's own class.
  template <class Panel>
  void Step(CEdit* edit, NMHDR* header, LRESULT* result, double factor, void (Panel::*handler)()) {
    StepEdit(edit, header, result, factor, static_cast<void (BarcodeViewController::*)()>(handler));
  }

  // Bound by the kinds whose dialogs have them.
  CButton textOutputBox;
  CEdit narrowWidthEdit;
  CSpinButtonCtrl narrowWidthSpin;
  CEdit wideRatioEdit;
  CSpinButtonCtrl wideRatioSpin;
  CEdit charGapEdit;
  CSpinButtonCtrl charGapSpin;

 private:
  LinearBarcodeCtrlr* Linear() const;
};
