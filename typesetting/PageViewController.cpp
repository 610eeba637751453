/*
 * Builds the Page mode's panel on top of the shared data-file dialog and routes its own buttons to
 * PageCtrlr. The base dialog is given this template's control ids, so its shared code finds the
 * data-file, record and field controls here. Two extra buttons, change record and run, are bound
 * by id. Set, which is the button or a double-click on the field list, sends the selected row with
 * command 1 and the auto-adjust box. Change record sends command 2, and run calls RunMode(1). The
 * message map chains these entries onto the base's, then adds the shared handlers for the same
 * ids.
 */
#include "typesetting/PageViewController.h"

#include <initializer_list>

#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"
#include "typesetting/PageCtrlr.h"

namespace {


}  // namespace

// Each shared control role is given its id in template 150; roles not set here stay zero from the
// value-initialized struct.
KumihanControlIds PageControlIds() {
  KumihanControlIds ids{};
  ids.chooseDataFile = 2167;
  ids.delimiterCombo = 2168;
  ids.dataFileName = 2169;
  ids.recentFileCombo = 2170;
  ids.recordEdit = 2172;
  ids.recordSpin = 2187;
  ids.firstRecord = 2173;
  ids.previousRecord = 2174;
  ids.nextRecord = 2175;
  ids.lastRecord = 2176;
  ids.fieldList = 2177;
  ids.textAutoAdjust = 2181;
  ids.assignLabel = 2179;
  ids.assignText = 2180;
  ids.assignSet = 2182;
  ids.assignReset = 2183;
  ids.separator = 2184;
  return ids;
}

PageViewController::PageViewController(CWnd* parent, PageCtrlr* controller_)
    : KumihanViewController(kPageDialogTemplate, parent, controller_, PageControlIds()) {}

void PageViewController::DoDataExchange(CDataExchange* dx) {
  KumihanViewController::DoDataExchange(dx);
  DDX_Control(dx, kPageChangeRecord, changeRecordButton);
  DDX_Control(dx, kPageRun, runButton);
}

BOOL PageViewController::OnInitDialog() {
  KumihanViewController::OnInitDialog();
  InitDataFileControls(2, 0);
  return TRUE;
}

void PageViewController::ResizeToPanel(int dw, int dh) {
  ResizeDataFileControls(dw, dh,
                         {&assignLabel, &assignText, &changeRecordButton, &textAutoAdjustBox, &assignSetButton,
                          &assignResetButton, &separator, &runButton});
}

void PageViewController::ShowAssignment(int32_t fieldIndex, const char* text, int enable) {
  ShowAssignedField(fieldIndex, text, -1, enable);
}

// Focus goes back to the host window before anything else, even when no command follows; with no
// row selected (GetCurSel gives -1) nothing is assigned.
void PageViewController::OnClickedSet() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller == nullptr) return;
  const int row = fieldList.GetCurSel();
  if (row < 0) return;
  controller->AssignField(row, 1, textAutoAdjustBox.GetCheck() == BST_CHECKED ? 1 : 0);
}

// Command 2 moves the selection's assignments to the shown record and needs no field, hence row
// -1.
void PageViewController::OnClickedChangeRecord() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller != nullptr) controller->AssignField(-1, 2, 0);
}

void PageViewController::OnClickedRun() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller != nullptr) controller->RunMode(1);
}

// Built once, on the first call; a double-click in the field list acts as Set, and reset goes to
// the base's handler.
const MessageMap* PageViewController::GetMessageMap() const {
  using T = PageViewController;
  static const MessageMap own(KumihanViewController::GetMessageMap(),
                              {
                                  On::Clicked(2182, &T::OnClickedSet),
                                  On::DoubleClick(2177, &T::OnClickedSet),
                                  On::Clicked(2183, &KumihanViewController::OnClickedReset),
                                  On::Clicked(kPageChangeRecord, &T::OnClickedChangeRecord),
                                  On::Clicked(kPageRun, &T::OnClickedRun),
                              });
  // Wraps the own map with the shared controls' entries for the same ids, also built only once.
  static const MessageMap* map = KumihanMessageMap(&own, PageControlIds());
  return map;
}

const RuntimeClass* PageViewController::Class() {
  static const RuntimeClass c{"PageViewController", KumihanViewController::Class()};
  return &c;
}
