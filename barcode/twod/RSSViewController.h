// The DataBar panel dialog (template 138), shared by the omnidirectional
// family, Limited and Expanded: the variant list of the controller's kind,
// the linear and composite data with their excluded characters, the module
// width, the linear, composite and separator heights, the composite text's
// leading, and the display of the whole record.
#pragma once
#include "barcode/common/BarcodeViewController.h"
#include "core/DialogHelpers.h"

class RSSCtrlr;
struct RSSVariantRow;

inline constexpr UINT kRSSDialogTemplate = 138;
inline constexpr int kRSSSeparatorId = 1911;

class RSSViewController final : public BarcodeViewController {
 public:
  // Makes the dialog window as a child of parent (m_hWnd stays null when it
  // cannot be made).
  RSSViewController(CWnd* parent, RSSCtrlr* controller);

  void RefreshFromParams() override;
  void RefreshScaledFields() override;
  void FillVariantList();
  // The first line of the segments list: "2" when onlyTwo, else "-".
  void SetSegmentsFirstItem(int onlyTwo);
  void SetControlCodePrompt(const char* text);
  // Which controls the selected variant uses.
  void EnableByVariant();
  // The linear height edit shows the bar height the variant uses.
  void ShowVariantBarHeight();
  void RefreshData();

  BOOL OnInitDialog() override;

  void OnSelChangeVariant();
  void OnSelChangeSegmentsPerRow();
  void OnKillFocusData();
  void OnKillFocusCompositeData();
  void OnKillFocusExcludedChars();
  void OnSelChangeControlCode();
  void OnClickedDataOutput();
  void OnClickedCompositeOutput();
  void OnKillFocusSymbolHeight();
  void OnKillFocusModuleWidth();
  void OnKillFocusCompositeBarHeight();
  void OnKillFocusSeparatorHeight();
  void OnKillFocusCompositeAdvance();
  void OnDeltaPosSymbolHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosModuleWidth(NMHDR* header, LRESULT* result);
  void OnDeltaPosCompositeBarHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosSeparatorHeight(NMHDR* header, LRESULT* result);
  void OnDeltaPosCompositeAdvance(NMHDR* header, LRESULT* result);

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  RSSCtrlr* Rss() const;
  // The row of the selected line of the variant list (null for none).
  const RSSVariantRow* SelectedRow() const;
  // The variant and the texts from the panel into the record, checked and
  // shown; regenerates when valid and live.
  void ApplyData();
  // A size edit its row names: clamped, stored, shown; the read-out follows.
  void ApplySizeEdit(CEdit* edit);
  void Step(CEdit* edit, NMHDR* header, LRESULT* result, double factor, void (RSSViewController::*handler)());
  bool IsExpanded() const;

  CStatic variantLabel;         // 1027
  CComboBox variantCombo;       // 1887
  CStatic segmentsLabel;        // 1888
  CComboBox segmentsCombo;      // 1889
  CEdit dataEdit;               // 1965
  CEdit checkTextEdit;          // 1966
  CButton dataOutputBox;        // 1891
  CButton ai01CheckDigitBox;    // 1028
  CStatic excludedHintLabel;    // 1892
  CStatic compositeLabel;       // 1893
  CEdit compositeEdit;          // 1021
  CButton compositeOutputBox;   // 1894
  CStatic excludedLabel;        // 1895
  CEdit excludedEdit;           // 1896
  CComboBox controlCodeCombo;   // 1897
  CEdit moduleWidthEdit;        // 1913
  CSpinButtonCtrl moduleWidthSpin;
  CStatic linearHeightLabel;    // 1915
  CStatic compositeHeightLabel; // 1918
  CEdit compositeHeightEdit;    // 1919
  CSpinButtonCtrl compositeHeightSpin;
  CStatic separatorLabel;       // 1921
  CEdit separatorEdit;          // 1922
  CSpinButtonCtrl separatorSpin;
  CStatic compositeAdvanceLabel;  // 1953
  CEdit compositeAdvanceEdit;   // 1954
  CSpinButtonCtrl compositeAdvanceSpin;
  const RSSVariantRow* variants = nullptr;
  // The data edit last left and where its caret was.
  CEdit* rememberedEdit = nullptr;
  EditSelection rememberedSelection;
};
