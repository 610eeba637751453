// The base of the four typesetting panel dialogs: the controls they share,
// what the controllers show through them (grid fields, field list, recent
// files, data-file name, record navigation) and the handlers each dialog
// binds to its own control ids (KumihanControlIds; 0 where a dialog has no
// such control).
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "core/ResultCodes.h"
#include "dialogs/Controls.h"
#include "dialogs/Dialog.h"
#include "sdk/Types.h"

class KumihanCtrlr;

struct KumihanControlIds {
  UINT unitWidthEdit, unitWidthSpin, unitHeightEdit, unitHeightSpin;
  UINT takeFromSelection;
  UINT horizontalGapEdit, horizontalGapSpin, verticalGapEdit, verticalGapSpin;
  UINT columnsEdit, columnsSpin, rowsEdit, rowsSpin;
  UINT direction[4];
  UINT outline;
  UINT totalWidthEdit, totalWidthSpin, totalHeightEdit, totalHeightSpin;
  UINT chooseDataFile, delimiterCombo, dataFileName, recentFileCombo;
  UINT recordEdit, recordSpin, firstRecord, previousRecord, nextRecord, lastRecord;
  UINT fieldList;
  UINT textAutoAdjust;
  UINT assignKindCombo, assignLabel, assignText, assignSet, assignReset, separator;
};

// Rows the controllers hand in.
inline constexpr size_t kFieldRowBytes = 509;

class KumihanViewController : public CDialogEx {
 public:
  KumihanViewController(UINT dialogId, CWnd* parent, KumihanCtrlr* controller, const KumihanControlIds& ids);
  ~KumihanViewController() override;

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  virtual void CreateToolTip(CWnd* control, const char* text);
  virtual void LoadSmallIcons();
  virtual void LoadLargeIcons();
  virtual void ShowDirection(int16_t direction);
  virtual void RefreshGridFields();
  // Only the grid's lengths, again in the document's ruler unit.
  void ShowGridLengths();
  virtual void SetController(KumihanCtrlr* controller);
  virtual void DisableRecordControls();
  virtual void FillFieldList(const char* rows, int count);
  virtual void FillRecentFileCombo(const char* rows, int count, int goToFirstRecord);
  virtual void ShowDataFilePath(const char* utf8);
  virtual void ShowDataFilePathW(const char16_t* text);
  virtual void GoToRecord(int recordNumber);
  virtual void ResizeToPanel(int dw, int dh);

  // What the data-file modes' dialogs (Layout, Page, one-by-one) share.
  // As the dialog opens: the first delimiterChoices of tab, comma and line
  // with delimiter selected, text auto-fit off, the navigation's icons,
  // record 1 with the navigation off until a file is read, and the prompt
  // for a file.
  void InitDataFileControls(size_t delimiterChoices, int delimiter);
  // The dialog grown with its panel: the file's name and the recent files
  // widen, the field list widens and grows, the controls below it move down.
  void ResizeDataFileControls(int dw, int dh, std::initializer_list<CWnd*> below);
  // The selection's assignment: its field row (none when outside the list),
  // its text, the assignment kind (comboIndex >= 0) and whether "セット" and
  // "リセット" can be used.
  void ShowAssignedField(int32_t fieldIndex, const char* text, int16_t comboIndex, int enable);

  // The shared handlers; each dialog's message map binds them to its ids
  // (KumihanMessageEntries).
  void OnKillFocusUnitWidth();
  void OnKillFocusUnitHeight();
  void OnKillFocusHorizontalGap();
  void OnKillFocusVerticalGap();
  void OnKillFocusTotalWidth();
  void OnKillFocusTotalHeight();
  void OnKillFocusColumnCount();
  void OnKillFocusRowCount();
  void OnClickedTakeFromSelection();
  void OnClickedDirection0();
  void OnClickedDirection1();
  void OnClickedDirection2();
  void OnClickedDirection3();
  void OnClickedOutline();
  void OnSelChangeDelimiter();
  void OnClickedChooseDataFile();
  void OnSelChangeRecentFile();
  void OnClickedFirstRecord();
  void OnClickedPreviousRecord();
  void OnClickedNextRecord();
  void OnClickedLastRecord();
  void OnKillFocusRecordNumber();
  void OnClickedTextAutoAdjust();
  // "リセット" of the Layout and Page dialogs: the selection's assignments go.
  void OnClickedReset();
  void OnUnitWidthSpin(NMHDR* header, LRESULT* result);
  void OnUnitHeightSpin(NMHDR* header, LRESULT* result);
  void OnHorizontalGapSpin(NMHDR* header, LRESULT* result);
  void OnVerticalGapSpin(NMHDR* header, LRESULT* result);
  void OnTotalWidthSpin(NMHDR* header, LRESULT* result);
  void OnTotalHeightSpin(NMHDR* header, LRESULT* result);
  void OnColumnCountSpin(NMHDR* header, LRESULT* result);
  void OnRowCountSpin(NMHDR* header, LRESULT* result);
  void OnRecordNumberSpin(NMHDR* header, LRESULT* result);

  HWND hostWindow = nullptr;
  KumihanCtrlr* controller = nullptr;
  const KumihanControlIds ids;

  CEdit unitWidthEdit, unitHeightEdit, horizontalGapEdit, verticalGapEdit, columnsEdit, rowsEdit;
  CEdit totalWidthEdit, totalHeightEdit;
  CSpinButtonCtrl unitWidthSpin, unitHeightSpin, horizontalGapSpin, verticalGapSpin, columnsSpin, rowsSpin;
  CSpinButtonCtrl totalWidthSpin, totalHeightSpin;
  CButton takeFromSelectionButton, directionButtons[4], outlineBox;
  CButton chooseDataFileButton;
  CComboBox delimiterCombo, recentFileCombo;
  CEdit dataFileNameEdit, recordEdit;
  CSpinButtonCtrl recordSpin;
  CButton firstButton, previousButton, nextButton, lastButton;
  CListBox fieldList;
  CButton textAutoAdjustBox;
  CComboBox assignKindCombo;
  CStatic assignLabel, separator;
  CEdit assignText;
  CButton assignSetButton, assignResetButton;

  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

 private:
  void Refocus() const;
  // A length edit lost the focus: the setter, and the stored value shown
  // again when it took the text.
  void LengthEdited(CEdit* edit, ResultCode (KumihanCtrlr::*setter)(HostStringRef));
  void LengthSpun(CEdit* edit, NMHDR* header, void (KumihanViewController::*edited)());
  void CountEdited(CEdit* edit, ResultCode (KumihanCtrlr::*setter)(int32_t*));
  void Direction(int16_t direction);
  int ShownRecord();
};

// The entries that bind the shared handlers to a dialog's ids; a dialog's
// map is made once from them (plus its own entries).
const MessageMap* KumihanMessageMap(const MessageMap* base, const KumihanControlIds& ids);
