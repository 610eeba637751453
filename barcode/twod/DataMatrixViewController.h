// The Data Matrix panel dialog (template 152): shape, size and scheme lists,
// GS1 mode, the data text with its control-code list, the fill ratio and the
// symbol size, the module settings and the caption; every edit goes to the
// controller through the panel state and regenerates at once while "ライブ"
// is ticked.
#pragma once
#include <string>

#include "barcode/twod/TwoDViewController.h"

class DataMatrixCtrlr;

inline constexpr UINT kDataMatrixDialogTemplate = 152;
inline constexpr int kDataMatrixSeparatorId = 2235;
inline constexpr int kDataMatrixCreateButtonId = 2232;

class DataMatrixViewController final : public TwoDViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  DataMatrixViewController(CWnd* parent, DataMatrixCtrlr* controller);

  virtual void ShowSizeList(int shape);
  virtual void EnableByGS1Mode();
  void RefreshFromParams() override;
  virtual void ShowPanelState();

  BOOL OnInitDialog() override;

  void OnClickedGS1();
  void OnClickedShape();
  void OnSelChangeSymbolOption();
  void OnKillFocusExcludedChars();
  void OnClickedTextOutput();
  void OnClickedReverse();
  void OnSelChangeTextPosition();
  void OnKillFocusModuleSize();
  void OnKillFocusQuietZone();
  void OnKillFocusOffsetX();
  void OnKillFocusOffsetY();
  void OnDeltaPosModuleSize(NMHDR* header, LRESULT* result);
  void OnDeltaPosQuietZone(NMHDR* header, LRESULT* result);
  void OnDeltaPosOffsetX(NMHDR* header, LRESULT* result);
  void OnDeltaPosOffsetY(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The apply path: the panel into the state, the state into the record, the
  // status shown, regenerated when the data fit.
  void ApplyPanel() override;
  std::string SizeText() override;

 private:
  DataMatrixCtrlr* Dm() const;
  bool GS1Ticked() const { return gs1Box.GetCheck() == BST_CHECKED; }
  int ShownShape() const { return rectangleRadio.GetCheck() == BST_CHECKED ? 1 : 0; }
  // A "-" item selected in a list is replaced by the item after it.
  static void SkipSeparator(CComboBox& combo);
  // A spin step on an offset edit: the shown number plus the step, then the
  // edit's handler.
  void StepOffset(CEdit* edit, NMHDR* header, LRESULT* result, void (DataMatrixViewController::*handler)());

  CButton squareRadio;        // 2253
  CButton rectangleRadio;     // 2254
  CComboBox squareSizeCombo;  // 2208
  CComboBox rectangleSizeCombo;  // 2209
  CComboBox schemeCombo;      // 2211
  CButton gs1Box;             // 2255
  CButton textOutputBox;      // 2213
  CStatic aiHint;             // 2214
  CEdit excludedEdit;         // 2216
  CEdit statusEdit;           // 2219
  CButton reverseBox;         // 2222
  CEdit moduleSizeEdit;       // 2224
  CSpinButtonCtrl moduleSizeSpin;  // 2225
  CEdit quietZoneEdit;        // 2227
  CSpinButtonCtrl quietZoneSpin;   // 2228
  CEdit offsetXEdit;          // 2260
  CSpinButtonCtrl offsetXSpin;     // 2261
  CEdit offsetYEdit;          // 2262
  CSpinButtonCtrl offsetYSpin;     // 2263
};
