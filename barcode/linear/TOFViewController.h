// The panel dialog the 2 of 5 kinds and MSI share (template 133): the data
// with its check-digit options, the element widths and the gap, and the
// display of the whole record. It fits itself to its controller's kind: the
// gap row hidden or relabelled, MSI's check kinds in the kind combo.
#pragma once
#include "barcode/common/LinearViewController.h"

class TOFCtrlr;

inline constexpr UINT kTOFDialogTemplate = 133;
inline constexpr int kTOFSeparatorId = 1626;

class TOFViewController final : public LinearBarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  TOFViewController(CWnd* parent, TOFCtrlr* controller);

  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnChangeCheckOption();
  void OnKillFocusData();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  TOFCtrlr* Tof() const;
  // The data and the check options from the panel into the record, checked
  // and shown; regenerates when valid and live.
  void ApplyDataAndCheckOptions();
  // The check result: the check text, the kind enabled by the mode, the
  // create button by the validity.
  void ShowCheck(bool valid, const char* checkText);

  CEdit dataEdit;             // 1603
  CEdit checkTextEdit;        // 1605
  CStatic checkKindLabel;     // 1611
  CComboBox checkKindCombo;   // 1612
  CStatic charGapLabel;       // 1636
};
