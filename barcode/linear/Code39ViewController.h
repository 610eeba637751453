// The Code 39 panel dialog (template 130): the data with its full-ASCII,
// start/stop and check options, the control-code combo that puts a token at
// the data edit's remembered caret, the element widths and the gap, and the
// display of the whole record.
#pragma once
#include "barcode/common/LinearViewController.h"
#include "core/DialogHelpers.h"

class CODE39Ctrlr;

inline constexpr UINT kCode39DialogTemplate = 130;
inline constexpr int kCode39SeparatorId = 1455;

class CODE39ViewController final : public LinearBarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  CODE39ViewController(CWnd* parent, CODE39Ctrlr* controller);

  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnChangeDataOption();
  void OnKillFocusData();
  void OnKillFocusExcludedChars();
  void OnSelChangeControlCode();
  void OnClickedStartStopOutput();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  CODE39Ctrlr* Code39() const;
  // The data, the excluded characters and the options from the panel into
  // the record, checked and shown; regenerates when valid and live.
  void ApplyData();
  // The check result: the check text, the control-code combo and the check
  // kind enabled by the options, the create button by the validity.
  void ShowCheck(bool valid, const char* checkText);

  CButton fullAsciiBox;       // 1378
  CEdit dataEdit;             // 1380
  CEdit checkTextEdit;        // 1382
  CEdit excludedEdit;         // 1384
  CComboBox controlCodeCombo; // 1385
  CButton startStopInDataBox; // 1386
  CButton startStopOutputBox; // 1387
  CStatic checkKindLabel;     // 1393
  CComboBox checkKindCombo;   // 1394
  // Where the caret of the data edit was when it last lost the focus.
  EditSelection dataSelection;
};
