#include "typesetting/OneByOneViewController.h"

#include <cstdlib>
#include <initializer_list>

#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"
#include "typesetting/MergeDataFile.h"
#include "typesetting/OneByOneCtrlr.h"

namespace {

const char kPageLabel[] = "ページ番号:";
const char kRecordLabel[] = "レコード番号:";

bool LineMode() { return gVexaGlobals->oneByOneDelimiter == kDelimiterLine; }

}  // namespace

KumihanControlIds OneByOneControlIds() {
  KumihanControlIds ids{};
  ids.chooseDataFile = 2188;
  ids.delimiterCombo = kOneByOneDelimiterCombo;
  ids.dataFileName = 2190;
  ids.recentFileCombo = 2191;
  ids.recordEdit = 2192;
  ids.recordSpin = 2193;
  ids.firstRecord = 2194;
  ids.previousRecord = 2195;
  ids.nextRecord = 2196;
  ids.lastRecord = 2197;
  ids.fieldList = kOneByOneFieldList;
  ids.textAutoAdjust = 2199;
  return ids;
}

OneByOneViewController::OneByOneViewController(CWnd* parent, OneByOneCtrlr* controller_)
    : KumihanViewController(kOneByOneDialogTemplate, parent, controller_, OneByOneControlIds()) {}

void OneByOneViewController::DoDataExchange(CDataExchange* dx) {
  KumihanViewController::DoDataExchange(dx);
  DDX_Control(dx, kOneByOneLinesLabel, linesLabel);
  DDX_Control(dx, kOneByOneLinesEdit, linesEdit);
  DDX_Control(dx, kOneByOneLinesSpin, linesSpin);
  DDX_Control(dx, kOneByOneRecordLabel, recordLabel);
}

BOOL OneByOneViewController::OnInitDialog() {
  KumihanViewController::OnInitDialog();
  InitSpinButton(&linesSpin);
  InitDataFileControls(3, gVexaGlobals->oneByOneDelimiter);
  SetWindowTextInt(gVexaGlobals->oneByOneLinesPerPage, &linesEdit);
  ShowLineModeControls();
  ShowRecordLabel();
  return TRUE;
}

void OneByOneViewController::ShowLineModeControls() {
  const int show = LineMode() ? SW_SHOW : SW_HIDE;
  for (CWnd* w : std::initializer_list<CWnd*>{&linesLabel, &linesEdit, &linesSpin}) w->ShowWindow(show);
}

void OneByOneViewController::ShowRecordLabel() {
  SetWindowTextUtf8(&recordLabel, LineMode() ? kPageLabel : kRecordLabel);
}

void OneByOneViewController::ResizeToPanel(int dw, int dh) {
  ResizeDataFileControls(dw, dh, {&linesLabel, &linesEdit, &linesSpin, &textAutoAdjustBox});
}

void OneByOneViewController::OnSelChangeOneByOneDelimiter() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller == nullptr) return;
  const int index = delimiterCombo.GetCurSel();
  if (index < 0) return;
  controller->SetDelimiter(static_cast<int16_t>(index));
  ShowLineModeControls();
  GoToRecord(1);
  ShowRecordLabel();
}

void OneByOneViewController::OnKillFocusLinesPerPage() {
  if (controller == nullptr) return;
  char text[64] = {};
  GetWindowTextUtf8(&linesEdit, text, sizeof text);
  const long typed = std::strtol(text, nullptr, 10);
  int32_t n = typed < INT32_MIN ? INT32_MIN : typed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(typed);
  controller->SetLinesPerPage(&n);
  SetWindowTextInt(n, &linesEdit);
  GoToRecord(1);
}

void OneByOneViewController::OnLinesPerPageSpin(NMHDR* header, LRESULT* result) {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  char text[64] = {};
  GetWindowTextUtf8(&linesEdit, text, sizeof text);
  const long long v = std::strtoll(text, nullptr, 10) + updown->iDelta;
  SetWindowTextInt(static_cast<long>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v), &linesEdit);
  OnKillFocusLinesPerPage();
  *result = 0;
}

void OneByOneViewController::OnDblClkFieldList() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller == nullptr) return;
  const int row = fieldList.GetCurSel();
  if (row < 0) return;
  gVexaGlobals->oneByOneField = row + 1;
  controller->RunMode(0);
}

const MessageMap* OneByOneViewController::GetMessageMap() const {
  using T = OneByOneViewController;
  static const MessageMap own(KumihanViewController::GetMessageMap(),
                              {
                                  On::SelChange(kOneByOneDelimiterCombo, &T::OnSelChangeOneByOneDelimiter),
                                  On::KillFocus(kOneByOneLinesEdit, &T::OnKillFocusLinesPerPage),
                                  On::DeltaPos(kOneByOneLinesSpin, &T::OnLinesPerPageSpin),
                                  On::DoubleClick(kOneByOneFieldList, &T::OnDblClkFieldList),
                              });
  // The delimiter combo has its own handler here: the shared one is left out.
  static const KumihanControlIds shared = [] {
    KumihanControlIds ids = OneByOneControlIds();
    ids.delimiterCombo = 0;
    return ids;
  }();
  static const MessageMap* map = KumihanMessageMap(&own, shared);
  return map;
}

const RuntimeClass* OneByOneViewController::Class() {
  static const RuntimeClass c{"OneByOneViewController", KumihanViewController::Class()};
  return &c;
}
