// The Code 39 panel dialog (template 130): the data with its full-ASCII,
// start/stop and check options, the control-code combo that puts a token at
// the data edit's remembered caret, the element widths and the gap, and the
// display of the whole record.
#pragma once
#include "core/BarcodeViewController.h"
#include "core/DialogHelpers.h"

class CODE39Ctrlr;

inline constexpr UINT kCode39DialogTemplate = 130;
inline constexpr int kCode39SeparatorId = 1455;

class CODE39ViewController final : public BarcodeViewController {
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
  void OnClickedTextOutput();
  void OnClickedStartStopOutput();
  void OnKillFocusSymbolHeight();
  void OnKillFocusNarrowWidth();
  void OnKillFocusWideRatio();
  void OnKillFocusCharGap();
  void OnDeltaPosSymbolHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosNarrowWidth(NMHDR* header, LRESULT* result);
  void OnDeltaPosWideRatio(NMHDR* header, LRESULT* result);
  void OnDeltaPosCharGap(NMHDR* header, LRESULT* result);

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
  // An element edit (a row names it): clamped, stored, shown; the size
  // read-out follows.
  void ApplyElementEdit(CEdit* edit);
  void Step(CEdit* edit, NMHDR* header, LRESULT* result, double factor, void (CODE39ViewController::*handler)());

  CButton fullAsciiBox;       // 1378
  CEdit dataEdit;             // 1380
  CEdit checkTextEdit;        // 1382
  CButton textOutputBox;      // 1381
  CEdit excludedEdit;         // 1384
  CComboBox controlCodeCombo; // 1385
  CButton startStopInDataBox; // 1386
  CButton startStopOutputBox; // 1387
  CStatic checkKindLabel;     // 1393
  CComboBox checkKindCombo;   // 1394
  CEdit narrowWidthEdit;      // 1409
  CSpinButtonCtrl narrowWidthSpin;
  CEdit wideRatioEdit;        // 1412
  CSpinButtonCtrl wideRatioSpin;
  CEdit charGapEdit;          // 1418
  CSpinButtonCtrl charGapSpin;
  // Where the caret of the data edit was when it last lost the focus.
  EditSelection dataSelection;
};
