// The panel dialog of the magazine code (template 128): the data and add-on
// with the check digit, the seven code parts, the magazine-code text in the
// order it is printed, the size read-out with its editable height, and two
// overlaid text groups (the digit lines and the magazine-code text) chosen
// by a combo box.
#pragma once
#include "barcode/common/BarcodeViewController.h"
#include "barcode/eanupc/MAGZParams.h"

class MAGZCtrlr;

inline constexpr UINT kMAGZDialogTemplate = 128;
inline constexpr int kMAGZSeparatorId = 1243;

class MAGZViewController final : public BarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  MAGZViewController(CWnd* parent, MAGZCtrlr* controller);

  void RefreshFromParams() override;
  virtual void RefreshData();

  BOOL OnInitDialog() override;

  void OnKillFocusData();
  void OnKillFocusAddOn();
  void OnKillFocusCodePart();
  void OnClickedMagazineCodeText();
  void OnKillFocusMagazineTextField();
  void OnKillFocusSymbolHeight();
  void OnDeltaPosSymbolHeight(NMHDR* header, LRESULT* result);
  void OnSelChangeTextGroup();
  // The digit lines' group (their font, size, tracking and horizontal scale
  // use the shared handlers).
  void OnKillFocusJANLineSpacing();
  void OnKillFocusJANTextX();
  void OnKillFocusJANTextY();
  void OnClickedJANStandardPosition();
  void OnDeltaPosJANLineSpacing(NMHDR* header, LRESULT* result);
  void OnDeltaPosJANTextX(NMHDR* header, LRESULT* result);
  void OnDeltaPosJANTextY(NMHDR* header, LRESULT* result);
  // The magazine-code text's group.
  void OnSelChangeMagazineFont();
  void OnKillFocusMagazineTextSize();
  void OnSelChangeMagazineTextAlignment();
  void OnKillFocusMagazineTextX();
  void OnKillFocusMagazineTextY();
  void OnClickedMagazineStandardPosition();
  void OnKillFocusMagazineTracking();
  void OnKillFocusMagazineHorizontalScale();
  void OnDeltaPosMagazineTextSize(NMHDR* header, LRESULT* result);
  void OnDeltaPosMagazineTextX(NMHDR* header, LRESULT* result);
  void OnDeltaPosMagazineTextY(NMHDR* header, LRESULT* result);
  void OnDeltaPosMagazineTracking(NMHDR* header, LRESULT* result);
  void OnDeltaPosMagazineHorizontalScale(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  MAGZCtrlr* Magazine() const;
  void Step(CEdit* edit, NMHDR* header, LRESULT* result, void (MAGZViewController::*handler)());
  // The data, add-on, check digit and parts as given, the parts' magazine
  // code and issue also in the text line.
  void ShowData(const char* data, const char* addOn, const char* check, const MagazineCodeParts parts);
  void ShowTextFields();
  void ShowTextGroup(int group);
  // A field the edit shows (its row names it), then a live build.
  void SetShownField(CEdit* edit);

  CEdit dataEdit;            // 1211
  CEdit checkDigitEdit;      // 1212
  CEdit addOnEdit;           // 1213
  CEdit partEdits[kMagazineCodePartCount];  // 1215, 1217, ..., 1227
  CButton magazineCodeTextBox;  // 1031
  CEdit labelEdit;           // 1228
  CEdit magazineCodeShown;   // 1229
  CEdit separator1Edit;      // 1230
  CEdit issueShown;          // 1232
  CEdit separator2Edit;      // 1233
  CEdit suffixEdit;          // 1234
  CComboBox textGroupCombo;  // 1262
  CEdit janLineSpacingEdit;  // 1277
  CSpinButtonCtrl janLineSpacingSpin;
  CEdit janTextXEdit;        // 1280
  CSpinButtonCtrl janTextXSpin;
  CEdit janTextYEdit;        // 1281
  CSpinButtonCtrl janTextYSpin;
  CComboBox magazineFontCombo;  // 1267
  CEdit magazineTextSizeEdit;   // 1272
  CSpinButtonCtrl magazineTextSizeSpin;
  CComboBox magazineAlignmentCombo;  // 1275
  CEdit magazineTextXEdit;   // 1297
  CSpinButtonCtrl magazineTextXSpin;
  CEdit magazineTextYEdit;   // 1299
  CSpinButtonCtrl magazineTextYSpin;
  CEdit magazineTrackingEdit;  // 1286
  CSpinButtonCtrl magazineTrackingSpin;
  CEdit magazineHorizontalScaleEdit;  // 1291
  CSpinButtonCtrl magazineHorizontalScaleSpin;
};
