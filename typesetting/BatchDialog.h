// The batch dialog (template 146): the plan of an all-pages run and the
// numbering of its files.
#pragma once
#include "core/BatchInfo.h"
#include "dialogs/Dialogs.h"

inline constexpr UINT kBatchDialogTemplate = 146;

class BatchDialogController : public CDialogEx {
 public:
  BatchDialogController(BatchInfo* info, const char* caption, HWND* windowSlot = nullptr, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // The first file's full path into the read-only edit; false (after an
  // alert) when no name can be made.
  bool ShowFirstFileName();
  void OnClickedNaming(UINT id);
  void OnKillFocusStartNumber();
  void OnDeltaPosStartNumber(NMHDR* header, LRESULT* result);
  void OnSelChangeDigits();
  void OnClickedOk();
  void OnClickedCancel();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void EnableDigits();
  void SelectDigits();
  void SetStartNumber(long long n);

  BatchInfo* info_;
  const char* caption_;
  HWND* windowSlot_;
  CEdit startRecordEdit;   // 2096
  CEdit endRecordEdit;     // 2097
  CEdit gridEdit;          // 2098
  CEdit pageCountEdit;     // 2099
  CEdit autoAdjustEdit;    // 2100
  CEdit firstFileEdit;     // 2108
  CButton namingRadios[4];  // 2102..2105
  CEdit startNumberEdit;   // 2106
  CSpinButtonCtrl startNumberSpin;  // 2107
  CStatic digitLabel;      // 2205
  CComboBox digitCombo;    // 2206
};

// Runs the dialog modally: 0 for OK, "Cncl" for Cancel. The controller's
// batchDialogWindow holds the dialog's window while it runs.
class BatchDialog {
 public:
  BatchDialog(BatchInfo* info, const char* caption, HWND* windowSlot);
  int result = 0;
};
