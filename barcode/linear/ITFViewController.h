// The ITF panel dialog (template 132): the data with its check digit, the
// element widths, the digits' places and pitch for the standard format and
// the display of the whole record.
#pragma once
#include "barcode/common/LinearViewController.h"

class ITFCtrlr;

inline constexpr UINT kITFDialogTemplate = 132;
inline constexpr int kITFSeparatorId = 1543;

class ITFViewController final : public LinearBarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  ITFViewController(CWnd* parent, ITFCtrlr* controller);

  // The digits' places for the standard format and "べた", the pitch for the
  // standard format alone, the tracking for the text lines.
  virtual void UpdateTextControls();
  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnKillFocusData();
  void OnSelChangeTextAlignment();
  void OnKillFocusText14XPosition();
  void OnKillFocusText16XPosition();
  void OnKillFocusText6XPosition();
  void OnKillFocusTextCharPitch();
  void OnDeltaPosText14XPosition(NMHDR* header, LRESULT* result);
  void OnDeltaPosText16XPosition(NMHDR* header, LRESULT* result);
  void OnDeltaPosText6XPosition(NMHDR* header, LRESULT* result);
  void OnDeltaPosTextCharPitch(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  ITFCtrlr* Itf() const;
  // The data from the panel into the record, checked and shown; regenerates
  // when valid and live.
  void ApplyData();
  void ApplyEdit(CEdit* edit, bool sizeChanges);

  CEdit dataEdit;             // 1528
  CEdit checkTextEdit;        // 1530
  CStatic text14XLabel;       // 1588
  CEdit text14XEdit;          // 1589
  CSpinButtonCtrl text14XSpin;
  CStatic text16XLabel;       // 1591
  CEdit text16XEdit;          // 1592
  CSpinButtonCtrl text16XSpin;
  CStatic text6XLabel;        // 1594
  CEdit text6XEdit;           // 1595
  CSpinButtonCtrl text6XSpin;
  CStatic pitchLabel;         // 1597
  CEdit pitchEdit;            // 1598
  CSpinButtonCtrl pitchSpin;
};
