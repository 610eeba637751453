// The Code 11 panel dialog (template 134): the data with its check options,
// the element widths, the two wide/narrow ratios and the gap, and the
// display of the whole record.
#pragma once
#include "barcode/common/LinearViewController.h"

class CODE11Ctrlr;

inline constexpr UINT kCode11DialogTemplate = 134;
inline constexpr int kCode11SeparatorId = 1701;

class CODE11ViewController final : public LinearBarcodeViewController {
 public:
  CODE11ViewController(CWnd* parent, CODE11Ctrlr* controller);

  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnKillFocusData();
  void OnChangeCheckOption();
  void OnKillFocusWideRatio1();
  void OnKillFocusWideRatio2();
  void OnDeltaPosWideRatio1(NMHDR* header, LRESULT* result);
  void OnDeltaPosWideRatio2(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CODE11Ctrlr* Code11() const;
  // The data and the check options from the panel into the record, checked
  // and shown; regenerates when valid and live.
  void ApplyDataAndCheckOptions();
  void ShowCheck(bool valid, const char* checkText);

  CEdit dataEdit;             // 1678
  CEdit checkTextEdit;        // 1680
  CStatic checkKindLabel;     // 1686
  CComboBox checkKindCombo;   // 1687
  CEdit ratio1Edit;           // 1706
  CSpinButtonCtrl ratio1Spin;
  CEdit ratio2Edit;           // 1675
  CSpinButtonCtrl ratio2Spin;
};
