// The Code 93 panel dialog (template 135): the data with its excluded
// characters, the control-code combo that puts a token at the data edit's
// remembered caret, the module width, and the display of the whole record.
#pragma once
#include "barcode/common/LinearViewController.h"
#include "core/DialogHelpers.h"

class CODE93Ctrlr;

inline constexpr UINT kCode93DialogTemplate = 135;
inline constexpr int kCode93SeparatorId = 1767;

class CODE93ViewController final : public LinearBarcodeViewController {
 public:
  CODE93ViewController(CWnd* parent, CODE93Ctrlr* controller);

  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnKillFocusData();
  void OnKillFocusExcludedChars();
  void OnSelChangeControlCode();
  void OnKillFocusModuleWidth();
  void OnDeltaPosModuleWidth(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CODE93Ctrlr* Code93() const;
  // The data and the excluded characters from the panel into the record,
  // checked and shown; regenerates when valid and live.
  void ApplyData();
  void ShowCheck(bool valid, const char* checkText);

  CEdit dataEdit;             // 1750
  CEdit checkTextEdit;        // 1752
  CEdit excludedEdit;         // 1754
  CComboBox controlCodeCombo; // 1755
  CEdit moduleWidthEdit;      // 1769
  CSpinButtonCtrl moduleWidthSpin;
  // Where the caret of the data edit was when it last lost the focus.
  EditSelection dataSelection;
};
