/*
 * The panel of the serial-number mode: the Kumihan base view runs the grid controls named by
 * SerialControlIds, and this view adds the start and step edits, the zero-step button, the serial
 * count with its spin, and the two run buttons. Each handler passes its edit's text or number to
 * the SerialBCCtrlr, which does the work. ShowAssignment stores editable_, which ShowDataEdits and
 * the assignment-kind handler read later. Most handlers first give the keyboard focus back to
 * hostWindow when there is one.
 */
#include "typesetting/SerialBCViewController.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"
#include "typesetting/AssignmentTags.h"
#include "typesetting/SerialBCCtrlr.h"

namespace {

// The assignment-kind combo's entries in index order; OnInitDialog fills the combo with them and
// selects index 0.
const char* const kAssignKindItems[] = {"繰り返し連番指定", "ノンブル（位置固定、全ページ作成時有効）",
                                        "ノンブル（奇偶位置切替、全ページ作成時有効）"};

// An edit's whole text as UTF-8, cut at a whole character to max bytes.
std::string EditText(CWnd* edit, size_t max) {
  // The buffer holds max bytes plus a terminator, and the length is cut to max again, so the
  // string never exceeds max bytes.
  std::vector<char> text(max + 1, '\0');
  const size_t n = GetWindowTextUtf8(edit, text.data(), text.size());
  return std::string(text.data(), n < max ? n : max);
}

// Only the first 64 bytes are read, and strtol stops at the first non-digit: "12abc" gives 12, and
// text that starts with no number gives 0.
long LeadingNumber(CWnd* edit) { return std::strtol(EditText(edit, 64).c_str(), nullptr, 10); }

int32_t ClampToInt32(double v) {
  // Values outside int32 saturate: a count of 2147483647 spun up by 1 gives 2147483648.0, which
  // becomes INT32_MAX.
  return v < -2147483648.0 ? INT32_MIN : v > 2147483647.0 ? INT32_MAX : static_cast<int32_t>(v);
}

}  // namespace

KumihanControlIds SerialControlIds() {
  // The grid control ids the base view uses; 2086, 2089 and 2090 are also written as literals in
  // GetMessageMap.
  KumihanControlIds ids{};
  ids.unitWidthEdit = 2067;
  ids.unitWidthSpin = 2068;
  ids.unitHeightEdit = 2069;
  ids.unitHeightSpin = 2070;
  ids.takeFromSelection = 1824;
  ids.horizontalGapEdit = 2071;
  ids.horizontalGapSpin = 2072;
  ids.verticalGapEdit = 2073;
  ids.verticalGapSpin = 2074;
  ids.columnsEdit = 1850;
  ids.columnsSpin = 1851;
  ids.rowsEdit = 1852;
  ids.rowsSpin = 1853;
  ids.direction[0] = 2077;
  ids.direction[1] = 2078;
  ids.direction[2] = 2079;
  ids.direction[3] = 2080;
  ids.outline = 2081;
  ids.totalWidthEdit = 2075;
  ids.totalWidthSpin = 2076;
  ids.totalHeightEdit = 2082;
  ids.totalHeightSpin = 2083;
  ids.textAutoAdjust = 2088;
  ids.assignKindCombo = 2086;
  ids.assignText = 2087;
  ids.assignSet = 2089;
  ids.assignReset = 2090;
  return ids;
}

SerialBCViewController::SerialBCViewController(CWnd* parent, SerialBCCtrlr* controller_)
    : KumihanViewController(kSerialDialogTemplate, parent, controller_, SerialControlIds()) {}

void SerialBCViewController::DoDataExchange(CDataExchange* dx) {
  KumihanViewController::DoDataExchange(dx);
  DDX_Control(dx, kSerialStartEdit, startEdit);
  DDX_Control(dx, kSerialStepEdit, stepEdit);
  DDX_Control(dx, kSerialZeroStep, zeroStepButton);
  DDX_Control(dx, kSerialCountEdit, serialCountEdit);
  DDX_Control(dx, kSerialCountSpin, serialCountSpin);
  DDX_Control(dx, kSerialRunOnePage, runOnePageButton);
  DDX_Control(dx, kSerialRunAllPages, runAllPagesButton);
}

BOOL SerialBCViewController::OnInitDialog() {
  KumihanViewController::OnInitDialog();
  // The initial ShowAssignment call shows empty texts and the start and step edits, marks nothing
  // editable, and selects combo index 0. This disables Set, Reset, the combo and the zero-step
  // button, and makes the step edit read-only.
  InitSpinButton(&serialCountSpin);
  FillComboUtf8(&assignKindCombo, kAssignKindItems);
  assignKindCombo.SetCurSel(0);
  textAutoAdjustBox.SetCheck(BST_UNCHECKED);
  LoadSmallIcons();
  ShowAssignment(nullptr, nullptr, nullptr, 0, 1, 0);
  return TRUE;
}

void SerialBCViewController::RefreshGridFields() {
  KumihanViewController::RefreshGridFields();
  auto* c = static_cast<SerialBCCtrlr*>(controller);
  // The serial count is written only while the controller and its record exist; otherwise the edit
  // keeps its text.
  if (c != nullptr && c->record != nullptr) SetWindowTextInt(c->record->serialCount, &serialCountEdit);
}

void SerialBCViewController::ShowDataEdits(bool serialKind, bool editable) {
  startEdit.ShowWindow(serialKind ? SW_SHOW : SW_HIDE);
  stepEdit.ShowWindow(serialKind ? SW_SHOW : SW_HIDE);
  // The zero-step button is enabled only when the edits are shown and the assignment is editable.
  zeroStepButton.EnableWindow(serialKind && editable ? TRUE : FALSE);
}

void SerialBCViewController::ShowAssignment(const char* start, const char* step, const char* assignInfo,
                                            int editable, int serialKind, int16_t comboIndex) {
  // Null texts show as empty. A negative comboIndex leaves the combo's selection as it is.
  editable_ = editable != 0;
  SetWindowTextUtf8(&startEdit, start != nullptr ? start : "");
  SetWindowTextUtf8(&stepEdit, step != nullptr ? step : "");
  SetWindowTextUtf8(&assignText, assignInfo != nullptr ? assignInfo : "");
  if (comboIndex >= 0) assignKindCombo.SetCurSel(comboIndex);
  for (CWnd* w : {static_cast<CWnd*>(&assignSetButton), static_cast<CWnd*>(&assignResetButton),
                  static_cast<CWnd*>(&assignKindCombo)})
    w->EnableWindow(editable_ ? TRUE : FALSE);
  stepEdit.SetReadOnly(editable_ ? FALSE : TRUE);
  ShowDataEdits(serialKind != 0, editable_);
}

void SerialBCViewController::OnClickedZeroStep() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  std::string start = EditText(&startEdit, kSerialTextMax);
  // Each digit of the start becomes '0' and the result replaces the step, so "A123" gives the step
  // "A000"; the controller is not told.
  ZeroDigits(start.data());
  SetWindowTextUtf8(&stepEdit, start.c_str());
}

void SerialBCViewController::OnSelChangeAssignKind() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller == nullptr) return;
  const int16_t kind = controller->ComboIndexToAssignKind(static_cast<int16_t>(assignKindCombo.GetCurSel()));
  // The start and step edits are shown for the repeat kind and for any negative kind the
  // controller returns.
  ShowDataEdits(kind == kAssignRepeatField || kind < 0, editable_);
}

void SerialBCViewController::OnClickedSet() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  if (controller == nullptr) return;
  const std::string step = EditText(&stepEdit, kSerialTextMax);
  // The combo index is passed as it is, not converted to a kind, together with the step cut to
  // kSerialTextMax bytes.
  controller->AssignSerialTemplate(step.c_str(), static_cast<int16_t>(assignKindCombo.GetCurSel()),
                                   textAutoAdjustBox.GetCheck() == BST_CHECKED ? 1 : 0);
}

void SerialBCViewController::OnClickedReset() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  // A null step with index -1 asks the controller to take the assignment off.
  if (controller != nullptr) controller->AssignSerialTemplate(nullptr, -1, 0);
}

void SerialBCViewController::OnKillFocusSerialCount() {
  if (controller == nullptr) return;
  int32_t n = ClampToInt32(static_cast<double>(LeadingNumber(&serialCountEdit)));
  // The count is passed by pointer, so SetSerialCount can change it, and the edit then shows the
  // value actually kept.
  controller->SetSerialCount(&n);
  SetWindowTextInt(n, &serialCountEdit);
}

void SerialBCViewController::OnSerialCountSpin(NMHDR* header, LRESULT* result) {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  // The new text is the edit's number plus the spin's delta; "5" with a delta of -1 writes 4,
  // which the next line commits.
  SetWindowTextInt(ClampToInt32(static_cast<double>(LeadingNumber(&serialCountEdit)) + updown->iDelta),
                   &serialCountEdit);
  OnKillFocusSerialCount();
  *result = 0;
}

void SerialBCViewController::OnClickedRunOnePage() {
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
  // Mode 1 runs for one page and mode 2 for all pages.
  if (controller != nullptr) controller->RunMode(1);
}

void SerialBCViewController::OnClickedRunAllPages() {
  // A value still being typed is committed before the run reads it.
  unitWidthEdit.SetFocus();
  if (controller != nullptr) controller->RunMode(2);
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
}

const MessageMap* SerialBCViewController::GetMessageMap() const {
  using T = SerialBCViewController;
  // The serial entries are chained onto the base view's map, and KumihanMessageMap then adds the
  // grid control handlers. Both maps are static, so they are built once.
  static const MessageMap own(KumihanViewController::GetMessageMap(),
                              {
                                  On::Clicked(kSerialZeroStep, &T::OnClickedZeroStep),
                                  On::SelChange(2086, &T::OnSelChangeAssignKind),
                                  On::Clicked(2089, &T::OnClickedSet),
                                  On::Clicked(2090, &T::OnClickedReset),
                                  On::KillFocus(kSerialCountEdit, &T::OnKillFocusSerialCount),
                                  On::DeltaPos(kSerialCountSpin, &T::OnSerialCountSpin),
                                  On::Clicked(kSerialRunOnePage, &T::OnClickedRunOnePage),
                                  On::Clicked(kSerialRunAllPages, &T::OnClickedRunAllPages),
                              });
  static const MessageMap* map = KumihanMessageMap(&own, SerialControlIds());
  return map;
}

const RuntimeClass* SerialBCViewController::Class() {
  // Chained to the base view's runtime class.
  static const RuntimeClass c{"SerialBCViewController", KumihanViewController::Class()};
  return &c;
}
