/*
 * Implements the dialog base that the typesetting panels share. It binds each control whose id is
 * nonzero, shows the controller's grid parameters, field rows, recent files and record position,
 * and hands the user's edits back to KumihanCtrlr. Edits commit when they lose the focus. Return
 * and most clicks move the focus to the host window, so the focused edit's kill-focus handler runs
 * before anything else. Spin arrows rewrite their edit's text and then call that edit's kill-focus
 * handler, so typed and stepped values take one path. KumihanMessageMap builds the routing and
 * skips every id of 0.
 */
#include "typesetting/KumihanViewController.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "core/DialogHelpers.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/KumihanCtrlr.h"

namespace {

// Start of the confirmation alert; OnSelChangeRecentFile appends the entry's path to it.
const char kRemoveRecentQuestion[] = "次のエントリをリストから削除してもよろしいですか？\n";
// Items of the delimiter combo in order; the selected index goes to SetDelimiter as it is.
const char* const kDelimiterItems[] = {"タブ区切り", "コンマ区切り", "改行区切り"};
// Prompt shown in the data-file name edit by InitDataFileControls until a file is chosen.
const char kNoDataFile[] = "Shift-JIS または UTF-8 フォーマットのテキストファイルを開いてください。";
// Texts the handlers read from an edit.
constexpr size_t kEditTextBytes = 1024;
// The data-file name edit shows at most this many UTF-16 units.
constexpr size_t kPathUnits = 300;

// A member whose id was 0 is never bound in DoDataExchange and keeps a null handle, so every
// control that some dialog may lack is tested with this first.
bool Exists(const CWnd& control) { return control.m_hWnd != nullptr; }

// Reads into a zeroed buffer of kEditTextBytes, so the result is always terminated even when the
// read fails.
std::string TextOf(CWnd* edit) {
  char text[kEditTextBytes] = {};
  GetWindowTextUtf8(edit, text, sizeof text);
  return text;
}

// The text's leading integer; 0 when it does not start with one.
long LeadingInteger(const std::string& text) {
  // strtol skips leading white space, so "  42mm" gives 42. Out-of-range text saturates at the
  // long limits, which the callers then clamp to int32_t.
  const long v = std::strtol(text.c_str(), nullptr, 10);
  return v;
}

// Keeps at most units UTF-16 units. If the last kept unit is a high surrogate, it is dropped too:
// with units 3 and a pair at 2..3, only 2 units remain.
std::u16string Cut(std::u16string text, size_t units) {
  if (text.size() <= units) return text;
  size_t n = units;
  // a pair stays whole
  if (n > 0 && text[n - 1] >= 0xD800 && text[n - 1] <= 0xDBFF) --n;  // a pair stays whole
  return text.substr(0, n);
}

// A row is a fixed-size slot that need not be terminated, so the length is bounded by rowBytes -
// 1. It is then trimmed to the prefix WholeUtf8Prefix accepts before conversion and cutting.
std::u16string RowText(const char* row, size_t rowBytes, size_t units) {
  const size_t length = WholeUtf8Prefix(row, strnlen(row, rowBytes - 1));
  return Cut(Utf8ToUtf16(std::string_view(row, length)), units);
}

}  // namespace

KumihanViewController::KumihanViewController(UINT dialogId, CWnd* parent, KumihanCtrlr* controller_,
                                             const KumihanControlIds& ids_)
    : CDialogEx(dialogId, parent), controller(controller_), ids(ids_) {}

KumihanViewController::~KumihanViewController() = default;

void KumihanViewController::DoDataExchange(CDataExchange* dx) {
  CDialogEx::DoDataExchange(dx);
  // Ids of 0 mark controls this dialog lacks; skipping them leaves those members without a window.
  auto bind = [&](UINT id, CWnd& control) {
    if (id != 0) DDX_Control(dx, id, control);
  };
  bind(ids.unitWidthEdit, unitWidthEdit);
  bind(ids.unitWidthSpin, unitWidthSpin);
  bind(ids.unitHeightEdit, unitHeightEdit);
  bind(ids.unitHeightSpin, unitHeightSpin);
  bind(ids.takeFromSelection, takeFromSelectionButton);
  bind(ids.horizontalGapEdit, horizontalGapEdit);
  bind(ids.horizontalGapSpin, horizontalGapSpin);
  bind(ids.verticalGapEdit, verticalGapEdit);
  bind(ids.verticalGapSpin, verticalGapSpin);
  bind(ids.columnsEdit, columnsEdit);
  bind(ids.columnsSpin, columnsSpin);
  bind(ids.rowsEdit, rowsEdit);
  bind(ids.rowsSpin, rowsSpin);
  for (int i = 0; i < 4; ++i) bind(ids.direction[i], directionButtons[i]);
  bind(ids.outline, outlineBox);
  bind(ids.totalWidthEdit, totalWidthEdit);
  bind(ids.totalWidthSpin, totalWidthSpin);
  bind(ids.totalHeightEdit, totalHeightEdit);
  bind(ids.totalHeightSpin, totalHeightSpin);
  bind(ids.chooseDataFile, chooseDataFileButton);
  bind(ids.delimiterCombo, delimiterCombo);
  bind(ids.dataFileName, dataFileNameEdit);
  bind(ids.recentFileCombo, recentFileCombo);
  bind(ids.recordEdit, recordEdit);
  bind(ids.recordSpin, recordSpin);
  bind(ids.firstRecord, firstButton);
  bind(ids.previousRecord, previousButton);
  bind(ids.nextRecord, nextButton);
  bind(ids.lastRecord, lastButton);
  bind(ids.fieldList, fieldList);
  bind(ids.textAutoAdjust, textAutoAdjustBox);
  bind(ids.assignKindCombo, assignKindCombo);
  bind(ids.assignLabel, assignLabel);
  bind(ids.assignText, assignText);
  bind(ids.assignSet, assignSetButton);
  bind(ids.assignReset, assignResetButton);
  bind(ids.separator, separator);
}

BOOL KumihanViewController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // The locale is process-wide, so this also changes how the C library parses numbers elsewhere,
  // including the strtod in LengthSpun.
  std::setlocale(LC_ALL, "jpn");
  // Without the host window, Refocus does nothing, and edits then commit only when the user moves
  // the focus.
  if (sAIContext->GetPlatformAppWindow(&hostWindow) != kNoErr) hostWindow = nullptr;
  VexaGlobals* g = gVexaGlobals;
  if (g != nullptr) {
    // Every typesetting dialog starts with text auto-adjust off in every mode.
    g->textAutoAdjust = 0;
    g->serialTextAutoAdjust = 0;
    g->layoutTextAutoAdjust = 0;
    g->pageTextAutoAdjust = 0;
    g->oneByOneTextAutoAdjust = 0;
  }
  for (CSpinButtonCtrl* spin : {&unitWidthSpin, &unitHeightSpin, &horizontalGapSpin, &verticalGapSpin, &columnsSpin,
                                &rowsSpin, &totalWidthSpin, &totalHeightSpin, &recordSpin})
    InitSpinButton(spin);
  return TRUE;
}

BOOL KumihanViewController::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN) {
      // The edit with the focus commits as the focus leaves it.
      Refocus();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) return TRUE;
  }
  return CDialogEx::PreTranslateMessage(msg);
}

void KumihanViewController::Refocus() const {
  // Moving the focus off the dialog sends kill-focus to whichever edit held it, which is what
  // commits that edit.
  if (hostWindow != nullptr) ::SetFocus(hostWindow);
}

// Does nothing in this base class; the method is virtual so a dialog can supply its own.
void KumihanViewController::CreateToolTip(CWnd*, const char*) {}

namespace {

HICON Icon(int id, int size) {
  return static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

void KumihanViewController::LoadSmallIcons() {
  // Icons 16 pixels square, one per direction button, in button order.
  const int icons[4] = {137, 138, 139, 140};
  for (int i = 0; i < 4; ++i)
    if (Exists(directionButtons[i])) directionButtons[i].SetIcon(Icon(icons[i], 16));
}

void KumihanViewController::LoadLargeIcons() {
  CButton* buttons[4] = {&firstButton, &previousButton, &nextButton, &lastButton};
  // Icons 32 pixels square for first, previous, next and last, in that order.
  const int icons[4] = {144, 143, 142, 141};
  for (int i = 0; i < 4; ++i)
    if (Exists(*buttons[i])) buttons[i]->SetIcon(Icon(icons[i], 32));
}

void KumihanViewController::ShowDirection(int16_t direction) {
  for (int k = 0; k < 4; ++k)
    if (Exists(directionButtons[k])) directionButtons[k].SetState(direction == k);
}

void KumihanViewController::ShowGridLengths() {
  // Both calls below dereference gridParams, so each grid method returns early without it.
  if (controller == nullptr || controller->gridParams == nullptr) return;
  const Params_Lay& g = *controller->gridParams;
  if (Exists(unitWidthEdit)) SetWindowTextLength(g.unitWidth, &unitWidthEdit);
  if (Exists(unitHeightEdit)) SetWindowTextLength(g.unitHeight, &unitHeightEdit);
  if (Exists(horizontalGapEdit)) SetWindowTextLength(g.horizontalGap, &horizontalGapEdit);
  if (Exists(verticalGapEdit)) SetWindowTextLength(g.verticalGap, &verticalGapEdit);
  if (Exists(totalWidthEdit)) SetWindowTextLength(g.totalWidth, &totalWidthEdit);
  if (Exists(totalHeightEdit)) SetWindowTextLength(g.totalHeight, &totalHeightEdit);
}

void KumihanViewController::RefreshGridFields() {
  if (controller == nullptr || controller->gridParams == nullptr) return;
  const Params_Lay& g = *controller->gridParams;
  // The counts, direction and outline follow the lengths. RedrawLayoutOutline then redraws the
  // outline in the document from the same parameters.
  ShowGridLengths();
  if (Exists(columnsEdit)) SetWindowTextInt(g.columns, &columnsEdit);
  if (Exists(rowsEdit)) SetWindowTextInt(g.rows, &rowsEdit);
  ShowDirection(g.direction);
  if (Exists(outlineBox)) outlineBox.SetCheck(g.outline != 0 ? BST_CHECKED : BST_UNCHECKED);
  RedrawLayoutOutline(controller);
}

void KumihanViewController::SetController(KumihanCtrlr* controller_) { controller = controller_; }

void KumihanViewController::DisableRecordControls() {
  for (CWnd* w : std::initializer_list<CWnd*>{&recordEdit, &recordSpin, &firstButton, &previousButton, &nextButton,
                                              &lastButton})
    if (Exists(*w)) w->EnableWindow(FALSE);
}

void KumihanViewController::FillFieldList(const char* rows, int count) {
  if (!Exists(fieldList)) return;
  // Deletes from the end so the remaining indices stay valid while the list shrinks. The list is
  // emptied even when rows is null.
  for (int i = fieldList.GetCount() - 1; i >= 0; --i) fieldList.DeleteString(static_cast<UINT>(i));
  if (rows == nullptr) return;
  for (int i = 0; i < count; ++i) {
    // Row i starts at i * kFieldRowBytes; the unit limit equals the row size, so at most one unit
    // per byte is kept.
    const std::u16string text = RowText(rows + static_cast<size_t>(i) * kFieldRowBytes, kFieldRowBytes, kFieldRowBytes);
    fieldList.AddString(reinterpret_cast<const WCHAR*>(text.c_str()));
  }
}

void KumihanViewController::FillRecentFileCombo(const char* rows, int count, int goToFirstRecord) {
  // A null rows leaves the combo as it was, whereas a count of 0 or less empties it.
  if (rows == nullptr || !Exists(recentFileCombo)) return;
  for (int i = recentFileCombo.GetCount() - 1; i >= 0; --i) recentFileCombo.DeleteString(static_cast<UINT>(i));
  if (count <= 0) return;
  for (int i = 0; i < count; ++i) {
    const std::u16string text = RowText(rows + static_cast<size_t>(i) * kFilePathRowBytes, kFilePathRowBytes, kPathUnits);
    recentFileCombo.AddString(reinterpret_cast<const WCHAR*>(text.c_str()));
  }
  recentFileCombo.SetCurSel(0);
  // The first record is shown only when the caller asks, since refreshing the list alone should
  // not move the record.
  if (goToFirstRecord) GoToRecord(1);
}

void KumihanViewController::ShowDataFilePath(const char* utf8) {
  if (utf8 == nullptr) return;
  // Converts the whole-character prefix of the text and cuts it to kPathUnits before the UTF-16
  // overload shows it.
  const std::u16string text = Cut(Utf8ToUtf16(std::string_view(utf8, WholeUtf8Prefix(utf8, std::strlen(utf8)))), kPathUnits);
  ShowDataFilePathW(text.c_str());
}

void KumihanViewController::ShowDataFilePathW(const char16_t* text) {
  if (text == nullptr || !Exists(dataFileNameEdit)) return;
  const std::u16string cut = Cut(text, kPathUnits);
  dataFileNameEdit.SetWindowText(reinterpret_cast<const WCHAR*>(cut.c_str()));
}

void KumihanViewController::GoToRecord(int recordNumber) {
  // With no fields read there is no record to show, so the navigation goes off and the controller
  // is not asked.
  if (!Exists(fieldList) || fieldList.GetCount() <= 0 || controller == nullptr) {
    DisableRecordControls();
    return;
  }
  int32_t n = recordNumber, atEnd = 0;
  // The controller may change n to the record it actually reached and sets atEnd at the last one.
  // The number shown below is the one it returned, not the one asked for.
  controller->GoToRecord(&n, &atEnd);
  char text[32];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(n));
  if (Exists(recordEdit)) {
    SetWindowTextUtf8(&recordEdit, text);
    recordEdit.EnableWindow(TRUE);
  }
  if (Exists(recordSpin)) recordSpin.EnableWindow(TRUE);
  // First and previous work only after record 1, and next and last only before the end. At record
  // 1 of 5, first and previous are off and next and last are on.
  if (Exists(firstButton)) firstButton.EnableWindow(n > 1);
  if (Exists(previousButton)) previousButton.EnableWindow(n > 1);
  if (Exists(nextButton)) nextButton.EnableWindow(!atEnd);
  if (Exists(lastButton)) lastButton.EnableWindow(!atEnd);
}

void KumihanViewController::ResizeToPanel(int, int) {}

void KumihanViewController::InitDataFileControls(size_t delimiterChoices, int delimiter) {
  // At most as many items as the table holds, even when more are asked for.
  FillComboUtf8(&delimiterCombo, kDelimiterItems, std::min(delimiterChoices, std::size(kDelimiterItems)));
  delimiterCombo.SetCurSel(delimiter);
  textAutoAdjustBox.SetCheck(BST_UNCHECKED);
  LoadLargeIcons();
  SetWindowTextUtf8(&recordEdit, "1");
  DisableRecordControls();
  ShowDataFilePath(kNoDataFile);
}

void KumihanViewController::ResizeDataFileControls(int dw, int dh, std::initializer_list<CWnd*> below) {
  CRect r;
  GetWindowRect(&r);
  // Only the size changes; SWP_NOMOVE keeps the dialog where it is.
  SetWindowPos(nullptr, 0, 0, r.Width() + dw, r.Height() + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ResizeControlBy(this, &dataFileNameEdit, dw, 0);
  ResizeControlBy(this, &recentFileCombo, dw, 0);
  ResizeControlBy(this, &fieldList, dw, dh);
  for (CWnd* w : below) OffsetControlY(this, w, dh);
}

void KumihanViewController::ShowAssignedField(int32_t fieldIndex, const char* text, int16_t comboIndex, int enable) {
  // An index outside the list clears the selection instead of selecting a row.
  if (fieldIndex >= 0 && fieldIndex < fieldList.GetCount())
    fieldList.SetCurSel(fieldIndex);
  else
    fieldList.SetCurSel(-1);
  SetWindowTextUtf8(&assignText, text != nullptr ? text : "");
  if (comboIndex >= 0) assignKindCombo.SetCurSel(comboIndex);
  assignSetButton.EnableWindow(enable ? TRUE : FALSE);
  assignResetButton.EnableWindow(enable ? TRUE : FALSE);
}

// --- grid handlers

void KumihanViewController::LengthEdited(CEdit* edit, ResultCode (KumihanCtrlr::*setter)(HostStringRef)) {
  if (controller == nullptr || controller->gridParams == nullptr) return;
  HostString text(TextOf(edit));
  // A text the host cannot read stays as typed until the next refresh.
  if ((controller->*setter)(text.Get()) == 0) RefreshGridFields();
}

void KumihanViewController::OnKillFocusUnitWidth() { LengthEdited(&unitWidthEdit, &KumihanCtrlr::SetUnitWidth); }
void KumihanViewController::OnKillFocusUnitHeight() { LengthEdited(&unitHeightEdit, &KumihanCtrlr::SetUnitHeight); }
void KumihanViewController::OnKillFocusHorizontalGap() {
  LengthEdited(&horizontalGapEdit, &KumihanCtrlr::SetHorizontalGap);
}
void KumihanViewController::OnKillFocusVerticalGap() { LengthEdited(&verticalGapEdit, &KumihanCtrlr::SetVerticalGap); }
void KumihanViewController::OnKillFocusTotalWidth() { LengthEdited(&totalWidthEdit, &KumihanCtrlr::SetTotalWidth); }
void KumihanViewController::OnKillFocusTotalHeight() {
  LengthEdited(&totalHeightEdit, &KumihanCtrlr::SetTotalHeight);
}

void KumihanViewController::CountEdited(CEdit* edit, ResultCode (KumihanCtrlr::*setter)(int32_t*)) {
  if (controller == nullptr || controller->gridParams == nullptr) return;
  // Text with no leading digits gives 0. "12 rows" gives 12.
  const long typed = LeadingInteger(TextOf(edit));
  int32_t n = typed < INT32_MIN ? INT32_MIN : typed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(typed);
  (controller->*setter)(&n);
  RefreshGridFields();
}

void KumihanViewController::OnKillFocusColumnCount() { CountEdited(&columnsEdit, &KumihanCtrlr::SetColumnCount); }
void KumihanViewController::OnKillFocusRowCount() { CountEdited(&rowsEdit, &KumihanCtrlr::SetRowCount); }

void KumihanViewController::OnClickedTakeFromSelection() {
  Refocus();
  if (controller == nullptr || controller->gridParams == nullptr) return;
  controller->TakeUnitSizeFromSelection();
  RefreshGridFields();
}

void KumihanViewController::Direction(int16_t direction) {
  Refocus();
  if (controller == nullptr || controller->gridParams == nullptr) return;
  // Written straight into the shared parameters with no controller call, then shown and drawn.
  controller->gridParams->direction = direction;
  ShowDirection(direction);
  RedrawLayoutOutline(controller);
}

void KumihanViewController::OnClickedDirection0() { Direction(0); }
void KumihanViewController::OnClickedDirection1() { Direction(1); }
void KumihanViewController::OnClickedDirection2() { Direction(2); }
void KumihanViewController::OnClickedDirection3() { Direction(3); }

void KumihanViewController::OnClickedOutline() {
  Refocus();
  if (controller == nullptr || controller->gridParams == nullptr) return;
  // Stored as 1 or 0, the same form RefreshGridFields reads back.
  controller->gridParams->outline = outlineBox.GetCheck() == BST_CHECKED ? 1 : 0;
  RedrawLayoutOutline(controller);
}

// --- data-file handlers

void KumihanViewController::OnSelChangeDelimiter() {
  Refocus();
  if (controller == nullptr) return;
  const int index = delimiterCombo.GetCurSel();
  if (index < 0) return;
  // The same file is read again with the new delimiter, so the view returns to record 1.
  controller->SetDelimiter(static_cast<int16_t>(index));
  GoToRecord(1);
}

void KumihanViewController::OnClickedChooseDataFile() {
  Refocus();
  if (controller == nullptr) return;
  char name[kFilePathRowBytes] = {};
  // Index -1 asks the controller to let the user choose a file; name receives its path only when
  // one is taken.
  if (controller->SelectDataFile(-1, name)) {
    ShowDataFilePath(name);
    controller->RefreshRecentFiles(1);
  }
}

void KumihanViewController::OnSelChangeRecentFile() {
  Refocus();
  if (controller == nullptr) return;
  const int index = recentFileCombo.GetCurSel();
  if (index < 0) return;
  const std::vector<std::string>& entries = controller->recentFiles.Entries();
  // Alt held while picking any entry but the first asks to remove it. The first entry always
  // opens, even with Alt held.
  if (GetKeyState(VK_MENU) < 0 && index > 0) {
    // Selection goes back to the first entry before the alert, so the combo never shows the entry
    // being removed.
    recentFileCombo.SetCurSel(0);
    if (static_cast<size_t>(index) >= entries.size()) return;
    // Copied because Remove below changes the list the reference points into.
    const std::string path = entries[static_cast<size_t>(index)];
    HostString question(kRemoveRecentQuestion + path);
    int32_t ok = 0;
    // Nothing is removed when the alert fails or the user cancels.
    if (sAIUser->OKCancelAlert(question.Get(), 1, &ok) != kNoErr || !ok) return;
    controller->recentFiles.Remove(path);
  } else {
    char name[kFilePathRowBytes] = {};
    // A refused entry leaves the shown record where it was.
    if (!controller->SelectDataFile(static_cast<int16_t>(index), name)) {
      controller->RefreshRecentFiles(0);
      return;
    }
    ShowDataFilePath(name);
  }
  // Reached after a removal or an opened entry; the argument 1 differs from the 0 passed when an
  // entry is refused.
  controller->RefreshRecentFiles(1);
}

int KumihanViewController::ShownRecord() {
  const long n = LeadingInteger(TextOf(&recordEdit));
  // The edit's leading integer clamped to the int range; "abc" gives 0.
  return n < INT32_MIN ? INT32_MIN : n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
}

void KumihanViewController::OnClickedFirstRecord() {
  Refocus();
  GoToRecord(1);
}
void KumihanViewController::OnClickedPreviousRecord() {
  Refocus();
  const int n = ShownRecord();
  // Stepping is skipped at INT32_MIN so n - 1 cannot overflow; the controller still decides where
  // the record lands.
  GoToRecord(n > INT32_MIN ? n - 1 : n);
}
void KumihanViewController::OnClickedNextRecord() {
  Refocus();
  const int n = ShownRecord();
  GoToRecord(n < INT32_MAX ? n + 1 : n);
}
void KumihanViewController::OnClickedLastRecord() {
  Refocus();
  // Passed to the controller unchanged; the number it writes back is what the edit then shows.
  GoToRecord(-1);
}

void KumihanViewController::OnKillFocusRecordNumber() {
  const int n = ShownRecord();
  // Anything below 1, including text without digits, goes to record 1.
  GoToRecord(n < 1 ? 1 : n);
}

void KumihanViewController::OnClickedTextAutoAdjust() {
  Refocus();
  if (controller != nullptr) controller->SetTextAutoAdjust(textAutoAdjustBox.GetCheck() == BST_CHECKED ? 1 : 0);
}

void KumihanViewController::OnClickedReset() {
  Refocus();
  // Runs with no check on the field list or the selection; the arguments go to the controller
  // unchanged.
  if (controller != nullptr) controller->AssignField(-1, -1, 0);
}

// --- spins: the edit's value plus the arrow's step, then its edit's handler

void KumihanViewController::LengthSpun(CEdit* edit, NMHDR* header, void (KumihanViewController::*edited)()) {
  Refocus();
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  // Text that does not parse gives 0, and a non-finite value such as "inf" is also reset to 0.
  // "10.5" with iDelta 1 becomes 11.5.
  double v = std::strtod(TextOf(edit).c_str(), nullptr);
  if (!std::isfinite(v)) v = 0;
  SetWindowTextReal(v + updown->iDelta, edit);
  (this->*edited)();
}

void KumihanViewController::OnUnitWidthSpin(NMHDR* h, LRESULT* r) {
  LengthSpun(&unitWidthEdit, h, &KumihanViewController::OnKillFocusUnitWidth);
  *r = 0;
}
void KumihanViewController::OnUnitHeightSpin(NMHDR* h, LRESULT* r) {
  LengthSpun(&unitHeightEdit, h, &KumihanViewController::OnKillFocusUnitHeight);
  *r = 0;
}
void KumihanViewController::OnHorizontalGapSpin(NMHDR* h, LRESULT* r) {
  LengthSpun(&horizontalGapEdit, h, &KumihanViewController::OnKillFocusHorizontalGap);
  *r = 0;
}
void KumihanViewController::OnVerticalGapSpin(NMHDR* h, LRESULT* r) {
  LengthSpun(&verticalGapEdit, h, &KumihanViewController::OnKillFocusVerticalGap);
  *r = 0;
}
void KumihanViewController::OnTotalWidthSpin(NMHDR* h, LRESULT* r) {
  LengthSpun(&totalWidthEdit, h, &KumihanViewController::OnKillFocusTotalWidth);
  *r = 0;
}
void KumihanViewController::OnTotalHeightSpin(NMHDR* h, LRESULT* r) {
  LengthSpun(&totalHeightEdit, h, &KumihanViewController::OnKillFocusTotalHeight);
  *r = 0;
}

namespace {

void StepInteger(CEdit* edit, NMHDR* header) {
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  // The sum is taken in double so adding iDelta to a saturated long cannot overflow. It is then
  // clamped to the int32 range: "2147483647" plus 1 stays 2147483647.
  const double v = static_cast<double>(LeadingInteger(TextOf(edit))) + updown->iDelta;
  SetWindowTextInt(static_cast<long>(std::fmax(-2147483648.0, std::fmin(2147483647.0, v))), edit);
}

}  // namespace

void KumihanViewController::OnColumnCountSpin(NMHDR* h, LRESULT* r) {
  Refocus();
  StepInteger(&columnsEdit, h);
  // The count commits through the same path as a typed value.
  OnKillFocusColumnCount();
  *r = 0;
}
void KumihanViewController::OnRowCountSpin(NMHDR* h, LRESULT* r) {
  Refocus();
  StepInteger(&rowsEdit, h);
  OnKillFocusRowCount();
  *r = 0;
}
void KumihanViewController::OnRecordNumberSpin(NMHDR* h, LRESULT* r) {
  Refocus();
  StepInteger(&recordEdit, h);
  // Stepping below 1 is pulled back to record 1 by the kill-focus handler.
  OnKillFocusRecordNumber();
  *r = 0;
}

const RuntimeClass* KumihanViewController::Class() {
  // Built on first use and chained to CDialogEx's class, so the runtime-class walk reaches the
  // base.
  static const RuntimeClass c{"KumihanViewController", CDialogEx::Class()};
  return &c;
}

const MessageMap* KumihanMessageMap(const MessageMap* base, const KumihanControlIds& ids) {
  using T = KumihanViewController;
  std::vector<MessageEntry> entries;
  // Entries for ids of 0 are skipped, so a dialog lacking a control gets no routing for it.
  auto add = [&](UINT id, MessageEntry e) {
    if (id != 0) entries.push_back(std::move(e));
  };
  add(ids.unitWidthEdit, On::KillFocus(ids.unitWidthEdit, &T::OnKillFocusUnitWidth));
  add(ids.unitHeightEdit, On::KillFocus(ids.unitHeightEdit, &T::OnKillFocusUnitHeight));
  add(ids.horizontalGapEdit, On::KillFocus(ids.horizontalGapEdit, &T::OnKillFocusHorizontalGap));
  add(ids.verticalGapEdit, On::KillFocus(ids.verticalGapEdit, &T::OnKillFocusVerticalGap));
  add(ids.totalWidthEdit, On::KillFocus(ids.totalWidthEdit, &T::OnKillFocusTotalWidth));
  add(ids.totalHeightEdit, On::KillFocus(ids.totalHeightEdit, &T::OnKillFocusTotalHeight));
  add(ids.columnsEdit, On::KillFocus(ids.columnsEdit, &T::OnKillFocusColumnCount));
  add(ids.rowsEdit, On::KillFocus(ids.rowsEdit, &T::OnKillFocusRowCount));
  add(ids.takeFromSelection, On::Clicked(ids.takeFromSelection, &T::OnClickedTakeFromSelection));
  add(ids.direction[0], On::Clicked(ids.direction[0], &T::OnClickedDirection0));
  add(ids.direction[1], On::Clicked(ids.direction[1], &T::OnClickedDirection1));
  add(ids.direction[2], On::Clicked(ids.direction[2], &T::OnClickedDirection2));
  add(ids.direction[3], On::Clicked(ids.direction[3], &T::OnClickedDirection3));
  add(ids.outline, On::Clicked(ids.outline, &T::OnClickedOutline));
  add(ids.delimiterCombo, On::SelChange(ids.delimiterCombo, &T::OnSelChangeDelimiter));
  add(ids.chooseDataFile, On::Clicked(ids.chooseDataFile, &T::OnClickedChooseDataFile));
  add(ids.recentFileCombo, On::SelChange(ids.recentFileCombo, &T::OnSelChangeRecentFile));
  add(ids.firstRecord, On::Clicked(ids.firstRecord, &T::OnClickedFirstRecord));
  add(ids.previousRecord, On::Clicked(ids.previousRecord, &T::OnClickedPreviousRecord));
  add(ids.nextRecord, On::Clicked(ids.nextRecord, &T::OnClickedNextRecord));
  add(ids.lastRecord, On::Clicked(ids.lastRecord, &T::OnClickedLastRecord));
  add(ids.recordEdit, On::KillFocus(ids.recordEdit, &T::OnKillFocusRecordNumber));
  add(ids.textAutoAdjust, On::Clicked(ids.textAutoAdjust, &T::OnClickedTextAutoAdjust));
  add(ids.unitWidthSpin, On::DeltaPos(ids.unitWidthSpin, &T::OnUnitWidthSpin));
  add(ids.unitHeightSpin, On::DeltaPos(ids.unitHeightSpin, &T::OnUnitHeightSpin));
  add(ids.horizontalGapSpin, On::DeltaPos(ids.horizontalGapSpin, &T::OnHorizontalGapSpin));
  add(ids.verticalGapSpin, On::DeltaPos(ids.verticalGapSpin, &T::OnVerticalGapSpin));
  add(ids.totalWidthSpin, On::DeltaPos(ids.totalWidthSpin, &T::OnTotalWidthSpin));
  add(ids.totalHeightSpin, On::DeltaPos(ids.totalHeightSpin, &T::OnTotalHeightSpin));
  add(ids.columnsSpin, On::DeltaPos(ids.columnsSpin, &T::OnColumnCountSpin));
  add(ids.rowsSpin, On::DeltaPos(ids.rowsSpin, &T::OnRowCountSpin));
  add(ids.recordSpin, On::DeltaPos(ids.recordSpin, &T::OnRecordNumberSpin));
  // Allocated on the heap and chained to base; the caller keeps the returned map.
  return new MessageMap(base, std::move(entries));
}
