// The NW-7 panel dialog (template 129): the data with its excluded
// characters, start and stop choices and check options, the element widths
// and the gap, and the display of the whole record.
#pragma once
#include "barcode/common/LinearViewController.h"

class NW7Ctrlr;

inline constexpr UINT kNW7DialogTemplate = 129;
inline constexpr int kNW7SeparatorId = 1330;

class NW7ViewController final : public LinearBarcodeViewController {
 public:
  NW7ViewController(CWnd* parent, NW7Ctrlr* controller);

  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnChangeDataOption();
  void OnKillFocusData();
  void OnKillFocusExcludedChars();
  void OnClickedStartStopOutput();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  NW7Ctrlr* NW7() const;
  // The data, the excluded characters and the options from the panel into
  // the record, checked and shown; regenerates when valid and live.
  void ApplyData();
  // The check result: the check text, the check kind enabled by the option,
  // the create button by the validity.
  void ShowCheck(bool valid, const char* checkText);

  CEdit dataEdit;             // 1305
  CEdit checkTextEdit;        // 1306
  CEdit excludedEdit;         // 1309
  CButton startStopOutputBox; // 1310
  CComboBox startCombo;       // 1039
  CComboBox stopCombo;        // 1040
  CStatic checkKindLabel;     // 1312
  CComboBox checkKindCombo;   // 1041
};
