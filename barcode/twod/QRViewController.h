// The QR Code panel dialog (template 139): the symbol settings, the data
// text with its data-type list, the data count against the capacity, the
// mask and the symbol size; every edit goes to the controller through the
// panel state and regenerates at once while "ライブ" is ticked.
#pragma once
#include <cstdint>
#include <string>

#include "barcode/twod/TwoDViewController.h"

class QRCtrlr;
struct QRPanelState;

inline constexpr UINT kQRDialogTemplate = 139;
inline constexpr int kQRSeparatorId = 2002;
inline constexpr int kQRCreateButtonId = 2001;

class QRViewController final : public TwoDViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  QRViewController(CWnd* parent, QRCtrlr* controller);

  virtual void FillDataTypeList();
  virtual void UpdateVersionList(int model2);
  virtual void SetDataEditable(int editable);
  virtual void EnableByDataType(int16_t type);
  void RefreshFromParams() override;
  virtual void ShowPanelState();

  BOOL OnInitDialog() override;

  void OnSelChangeModel();
  void OnSelChangeSymbolOption();
  void OnClickedGS1();
  void OnCloseUpDataType();
  void OnKillFocusExcludedChars();
  void OnSelChangeLineEnd();
  void OnKillFocusModuleSize();
  void OnKillFocusQuietZone();
  void OnDeltaPosModuleSize(NMHDR* header, LRESULT* result);
  void OnDeltaPosQuietZone(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The common apply path: the panel into the state, the state into the
  // record, the status shown, regenerated when the data fit.
  void ApplyPanel() override;
  std::string SizeText() override;

 private:
  QRCtrlr* Qr() const;
  bool GS1Ticked() const { return gs1Box.GetCheck() == BST_CHECKED; }
  // A "-" item selected in a list is replaced by the item after it.
  static void SkipSeparator(CComboBox& combo);

  CComboBox modelCombo;       // 1967
  CComboBox levelCombo;       // 1968
  CComboBox versionCombo;     // 1969
  CComboBox modeCombo;        // 1970
  CComboBox partCountCombo;   // 1971
  CButton gs1Box;             // 1972
  CComboBox dataTypeCombo;    // 1975
  CStatic ctrlEnterHint;      // 1047
  CStatic excludedLabel;      // 1976
  CEdit excludedEdit;         // 1977
  CEdit statusEdit;           // 1142
  CEdit moduleSizeEdit;       // 1981
  CSpinButtonCtrl moduleSizeSpin;  // 1982
  CEdit maskEdit;             // 1986
  CEdit quietZoneEdit;        // 1988
  CSpinButtonCtrl quietZoneSpin;   // 1989
  CComboBox maxColumnsCombo;  // 1994
  CStatic lineEndLabel;       // 1995
  CComboBox lineEndCombo;     // 1996
  CComboBox maskCombo;        // 1998
};
