#include "typesetting/LayoutViewController.h"

#include <initializer_list>

#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"
#include "typesetting/LayoutCtrlr.h"

namespace {

const char* const kAssignKindItems[] = {"繰り返しフィールド指定", "見出しフィールド指定（改ページ因子）",
                                        "ノンブル（位置固定、全ページ取込時有効）",
                                        "ノンブル（奇偶位置切替、全ページ取込時有効）"};

}  // namespace

KumihanControlIds LayoutControlIds() {
  KumihanControlIds ids{};
  ids.unitWidthEdit = 2122;
  ids.unitWidthSpin = 2123;
  ids.unitHeightEdit = 2124;
  ids.unitHeightSpin = 2125;
  ids.takeFromSelection = 2126;
  ids.horizontalGapEdit = 2127;
  ids.horizontalGapSpin = 2128;
  ids.verticalGapEdit = 2129;
  ids.verticalGapSpin = 2130;
  ids.columnsEdit = 2131;
  ids.columnsSpin = 2132;
  ids.rowsEdit = 2133;
  ids.rowsSpin = 2134;
  ids.direction[0] = 2135;
  ids.direction[1] = 2136;
  ids.direction[2] = 2137;
  ids.direction[3] = 2138;
  ids.outline = 2139;
  ids.totalWidthEdit = 2140;
  ids.totalWidthSpin = 2141;
  ids.totalHeightEdit = 2142;
  ids.totalHeightSpin = 2143;
  ids.chooseDataFile = 2145;
  ids.delimiterCombo = 2091;
  ids.dataFileName = 2147;
  ids.recentFileCombo = 2097;
  ids.recordEdit = 2148;
  ids.recordSpin = 2149;
  ids.firstRecord = 2146;
  ids.previousRecord = 2150;
  ids.nextRecord = 2151;
  ids.lastRecord = 2152;
  ids.fieldList = 2153;
  ids.textAutoAdjust = 2156;
  ids.assignKindCombo = 2154;
  ids.assignLabel = 2186;
  ids.assignText = 2155;
  ids.assignSet = 2157;
  ids.assignReset = 2158;
  ids.separator = 2159;
  return ids;
}

LayoutViewController::LayoutViewController(CWnd* parent, LayoutCtrlr* controller_)
    : KumihanViewController(kLayoutDialogTemplate, parent, controller_, LayoutControlIds()) {}

void LayoutViewController::DoDataExchange(CDataExchange* dx) {
  KumihanViewController::DoDataExchange(dx);
  DDX_Control(dx, kLayoutRunOneRecord, runOneRecordButton);
  DDX_Control(dx, kLayoutRunOnePage, runOnePageButton);
  DDX_Control(dx, kLayoutRunAllPages, runAllPagesButton);
}

BOOL LayoutViewController::OnInitDialog() {
  KumihanViewController::OnInitDialog();
  InitDataFileControls(2, 0);
  FillComboUtf8(&assignKindCombo, kAssignKindItems);
  assignKindCombo.SetCurSel(0);
  LoadSmallIcons();
  return TRUE;
}

void LayoutViewController::ResizeToPanel(int dw, int dh) {
  ResizeDataFileControls(dw, dh,
                         {&assignKindCombo, &assignLabel, &assignText, &textAutoAdjustBox, &assignSetButton,
                          &assignResetButton, &separator, &runOneRecordButton, &runOnePageButton, &runAllPagesButton});
}

void LayoutViewController::ShowAssignment(int16_t fieldIndex, const char* text, int enableEditing,
                                          int enableFieldList, int16_t comboIndex) {
  ShowAssignedField(fieldIndex, text, comboIndex, enableEditing);
  assignKindCombo.EnableWindow(enableEditing ? TRUE : FALSE);
  fieldList.EnableWindow(enableFieldList ? TRUE : FALSE);
  if (!enableFieldList) fieldList.SetCurSel(-1);
}

void LayoutViewController::Run(int16_t mode) {
  if (controller == nullptr) return;
  const int32_t before = gVexaGlobals->layoutRecord;
  controller->RunMode(mode);
  // A refused run said why (a file it could not read); the preview would say
  // it again. One that moved the record on past blank records shows where.
  if (controller->runRefused && gVexaGlobals->layoutRecord == before) return;
  GoToRecord(gVexaGlobals->layoutRecord);
}

void LayoutViewController::OnClickedRunOneRecord() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  Run(0);
}

void LayoutViewController::OnClickedRunOnePage() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  Run(1);
}

void LayoutViewController::OnClickedRunAllPages() {
  // A length still being typed is committed before the run reads the grid.
  unitWidthEdit.SetFocus();
  Run(2);
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
}

void LayoutViewController::OnSelChangeAssignKind() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller == nullptr) return;
  const int16_t kind = controller->ComboIndexToAssignKind(static_cast<int16_t>(assignKindCombo.GetCurSel()));
  const bool fields = kind == 0 || kind == 1;
  fieldList.EnableWindow(fields ? TRUE : FALSE);
  if (kind == 2 || kind == 3) fieldList.SetCurSel(-1);
}

void LayoutViewController::OnClickedSet() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller == nullptr) return;
  const int combo = assignKindCombo.GetCurSel();
  const int row = fieldList.GetCurSel();
  // Page-number kinds need no field row.
  if (combo <= 1 && row < 0) return;
  controller->AssignField(row, static_cast<int16_t>(combo),
                          textAutoAdjustBox.GetCheck() == BST_CHECKED ? 1 : 0);
}

const MessageMap* LayoutViewController::GetMessageMap() const {
  using T = LayoutViewController;
  static const MessageMap own(KumihanViewController::GetMessageMap(),
                              {
                                  On::Clicked(kLayoutRunOneRecord, &T::OnClickedRunOneRecord),
                                  On::Clicked(kLayoutRunOnePage, &T::OnClickedRunOnePage),
                                  On::Clicked(kLayoutRunAllPages, &T::OnClickedRunAllPages),
                                  On::SelChange(2154, &T::OnSelChangeAssignKind),
                                  On::Clicked(2157, &T::OnClickedSet),
                                  On::DoubleClick(2153, &T::OnClickedSet),
                                  On::Clicked(2158, &KumihanViewController::OnClickedReset),
                              });
  static const MessageMap* map = KumihanMessageMap(&own, LayoutControlIds());
  return map;
}

const RuntimeClass* LayoutViewController::Class() {
  static const RuntimeClass c{"LayoutViewController", KumihanViewController::Class()};
  return &c;
}
