// The Code 128 and GS1-128 panel dialog (template 131): the data with its
// GS1-128 and automatic-encoding options, the function-code and control-code
// combos that put a tag at the data edit's remembered caret, the module width,
// and the display of the whole record.
#pragma once
#include "barcode/common/LinearViewController.h"
#include "core/DialogHelpers.h"

class CODE128Ctrlr;

inline constexpr UINT kCode128DialogTemplate = 131;
inline constexpr int kCode128SeparatorId = 1481;

class CODE128ViewController final : public LinearBarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  CODE128ViewController(CWnd* parent, CODE128Ctrlr* controller);

  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnClickedGS1Option();
  void OnKillFocusData();
  void OnKillFocusExcludedChars();
  void OnSelChangeFunctionCode();
  void OnSelChangeControlCode();
  void OnKillFocusModuleWidth();
  void OnDeltaPosModuleWidth(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CODE128Ctrlr* Code128() const;
  // The data, the excluded characters and the two options from the panel
  // into the record, checked and shown; regenerates when valid and live.
  void ApplyData();
  // Which of the option, hint and combo controls the check boxes enable, and
  // what the function-code combo offers.
  void UpdateGS1Controls();
  // The function codes automatic encoding leaves to the user: "<FNC 1>" only.
  void FillFunctionCodeList(bool fnc1Only);
  void ShowCheck(bool valid, const char* checkText);

  CButton gs1Box;              // 1456
  CButton autoEncodeBox;       // 1458
  CButton autoFnc1Box;         // 1459, always hidden
  CStatic aiHint;              // 1460
  CEdit dataEdit;              // 1461
  CEdit checkTextEdit;         // 1463
  CEdit excludedEdit;          // 1465
  CStatic excludedHint;        // 1466, always hidden
  CComboBox functionCodeCombo; // 1467
  CComboBox controlCodeCombo;  // 1386
  CEdit moduleWidthEdit;       // 1483
  CSpinButtonCtrl moduleWidthSpin;
  bool functionCodesFnc1Only = false;
  // Where the caret of the data edit was when it last lost the focus.
  EditSelection dataSelection;
};
