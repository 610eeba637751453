// The panel dialog of the book code (template 127): the ISBN, the price code
// and the two prefixes with what the check makes of them, the four output
// switches, and two overlaid text groups (the ISBN text and the digits
// under the bars) chosen by a combo box.
#pragma once
#include "barcode/common/BarcodeViewController.h"

class BOOKCtrlr;

inline constexpr UINT kBOOKDialogTemplate = 127;
inline constexpr int kBOOKSeparatorId = 1200;

class BOOKViewController final : public BarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  BOOKViewController(CWnd* parent, BOOKCtrlr* controller);

  void UpdateSizeDisplay() override;
  virtual void UpdateISBNPrefix();
  virtual void UpdateTextControls();
  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  // The ISBN, price code and prefix edits and the form combo.
  void OnChangeBookData();
  void OnKillFocusISBN();
  void OnSelChangeISBNMode();
  void OnClickedISBNText();
  void OnClickedPriceText();
  void OnClickedUpperSymbol();
  void OnClickedLowerSymbol();
  void OnSelChangeTextGroup();
  // The ISBN text group.
  void OnSelChangeISBNFont();
  void OnClickedISBNStandardTextSize();
  void OnKillFocusISBNTextSize();
  void OnSelChangeISBNTextAlignment();
  void OnClickedTwoLines();
  void OnKillFocusLineSpacing();
  void OnKillFocusISBNTextX();
  void OnKillFocusISBNTextY();
  void OnKillFocusISBNTracking();
  void OnKillFocusISBNHorizontalScale();
  void OnDeltaPosISBNTextSize(NMHDR* header, LRESULT* result);
  void OnDeltaPosLineSpacing(NMHDR* header, LRESULT* result);
  void OnDeltaPosISBNTextX(NMHDR* header, LRESULT* result);
  void OnDeltaPosISBNTextY(NMHDR* header, LRESULT* result);
  void OnDeltaPosISBNTracking(NMHDR* header, LRESULT* result);
  void OnDeltaPosISBNHorizontalScale(NMHDR* header, LRESULT* result);
  // The digits' alignment also enables their tracking.
  void OnSelChangeJANTextAlignment();

  // The prefix as stored: its last three characters, non-digits as '0',
  // padded on the left with '0' (out: 4 bytes).
  static void PadPrefix(const char* typed, char* out);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  BOOKCtrlr* Book() const;
  void Step(CEdit* edit, NMHDR* header, LRESULT* result, void (BOOKViewController::*handler)());
  // The data fields and the check's outputs as the record holds them.
  void ShowData(bool valid, const char* isbnCheck, const char* upperDigits, const char* lowerDigits);
  void SetBox(CButton& box, int32_t on);
  void ShowTextGroup(int group);

  CComboBox isbnModeCombo;   // 1125
  CEdit upperPrefixShown;    // 1031
  CStatic prefixDash;        // 1090
  CEdit isbnEdit;            // 1128
  CEdit isbnCheckEdit;       // 1129
  CButton isbnTextBox;       // 1130
  CEdit priceCodeEdit;       // 1132
  CButton priceTextBox;      // 1131
  CEdit upperPrefixEdit;     // 1134
  CEdit upperDigitsEdit;     // 1136
  CButton upperSymbolBox;    // 1135
  CEdit lowerPrefixEdit;     // 1138
  CEdit lowerDigitsEdit;     // 1140
  CButton lowerSymbolBox;    // 1139
  CComboBox textGroupCombo;  // 1146
  CComboBox isbnFontCombo;   // 1148
  CEdit isbnTextSizeEdit;    // 1151
  CSpinButtonCtrl isbnTextSizeSpin;
  CComboBox isbnAlignmentCombo;  // 1152
  CButton twoLinesBox;       // 1029
  CEdit lineSpacingEdit;     // 1036
  CSpinButtonCtrl lineSpacingSpin;
  CEdit isbnTextXEdit;       // 1154
  CSpinButtonCtrl isbnTextXSpin;
  CEdit isbnTextYEdit;       // 1155
  CSpinButtonCtrl isbnTextYSpin;
  CEdit isbnTrackingEdit;    // 1157
  CSpinButtonCtrl isbnTrackingSpin;
  CEdit isbnHorizontalScaleEdit;  // 1163
  CSpinButtonCtrl isbnHorizontalScaleSpin;
};
