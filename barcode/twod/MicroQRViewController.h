// The Micro QR panel dialog (template 140): level, version and mode, the
// data text with its file import, the data count against the capacity, the
// mask and the symbol size; every edit goes to the controller through the
// panel state and regenerates at once while "ライブ" is ticked.
#pragma once
#include <cstdint>
#include <string>

#include "barcode/twod/TwoDViewController.h"

class MicroQRCtrlr;

inline constexpr UINT kMicroQRDialogTemplate = 140;
inline constexpr int kMicroQRSeparatorId = 2027;
inline constexpr int kMicroQRCreateButtonId = 2026;

class MicroQRViewController final : public TwoDViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  MicroQRViewController(CWnd* parent, MicroQRCtrlr* controller);

  // The level list for the version in use: M2 and M3 offer L and M, M4 adds
  // Q; M1 (error detection only) and no version leave the list disabled.
  virtual void UpdateLevelList(int versionInUse);
  virtual void SetDataEditable(int editable);
  void RefreshFromParams() override;
  virtual void ShowPanelState();

  BOOL OnInitDialog() override;

  void OnSelChangeSymbolOption();
  void OnClickedLoadFile();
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
  // The panel into the state, the state into the record, the status shown,
  // regenerated when the data fit.
  void ApplyPanel() override;
  std::string SizeText() override;

 private:
  MicroQRCtrlr* Ctrlr() const;
  // The record's level in the list of the version in use.
  void ShowLevel(int level, int versionInUse);
  // A "-" item selected in a list is replaced by the item after it.
  static void SkipSeparator(CComboBox& combo);

  CComboBox levelCombo;            // 2005
  CComboBox versionCombo;          // 2007
  CComboBox modeCombo;             // 2009
  CButton loadFileButton;          // 2003
  CEdit statusEdit;                // 2015
  CEdit moduleSizeEdit;            // 2018
  CSpinButtonCtrl moduleSizeSpin;  // 2019
  CEdit maskEdit;                  // 2023
  CEdit quietZoneEdit;             // 2029
  CSpinButtonCtrl quietZoneSpin;   // 2030
  CComboBox lineEndCombo;          // 2035
  CComboBox maskCombo;             // 2037
};
