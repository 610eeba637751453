// The panel dialog of JAN-13, JAN-8, UPC-A and UPC-E (template 101): the
// data and add-on fields with their check digit, the symbol height with the
// guard-bar and add-on adjustments, and the display of the whole record.
#pragma once
#include "barcode/common/BarcodeViewController.h"

class EANUPCCtrlr;

inline constexpr UINT kEANUPCDialogTemplate = 101;
inline constexpr int kEANUPCSeparatorId = 1096;

class EANUPCViewController final : public BarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  EANUPCViewController(CWnd* parent, EANUPCCtrlr* controller);

  virtual void UpdateTextControls();
  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnKillFocusData();
  void OnKillFocusAddOn();
  void OnKillFocusSymbolHeight();
  void OnKillFocusGuardBarHeight();
  void OnKillFocusAddOnBarHeight();
  void OnKillFocusAddOnTextPosition();
  void OnDeltaPosSymbolHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosGuardBarHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosAddOnBarHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosAddOnTextPosition(NMHDR* header, LRESULT* result);
  void OnClickedTextOutput();
  void OnClickedAddOnTextOutput();
  void OnClickedQuietZoneMark();
  void OnSelChangeTextAlignment();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  EANUPCCtrlr* Eanupc() const;
  // A spin click on one of this dialog's own edits.
  void Step(CEdit* edit, NMHDR* header, LRESULT* result, void (EANUPCViewController::*handler)());

  CEdit dataEdit;             // 1020
  CEdit checkDigitEdit;       // 1022
  CButton textOutputBox;      // 1023
  CEdit addOnEdit;            // 1025
  CButton addOnTextOutputBox; // 1026
  CStatic excludedNote;       // 1029
  CEdit guardBarHeightEdit;   // 1046
  CSpinButtonCtrl guardBarHeightSpin;
  CEdit addOnBarHeightEdit;   // 1049
  CSpinButtonCtrl addOnBarHeightSpin;
  CStatic addOnTextPositionLabel;  // 1081
  CEdit addOnTextPositionEdit;     // 1082
  CSpinButtonCtrl addOnTextPositionSpin;
  CButton quietZoneMarkBox;   // 1091
};
