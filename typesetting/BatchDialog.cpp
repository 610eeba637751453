/*
 * Shows a batch run's settings from a BatchInfo and lets the user pick the naming mode, start
 * number and digit count, writing each choice straight back into that BatchInfo. Every change
 * recomposes the first output file name and shows its full path, so a bad choice is reported at
 * once. OK closes the dialog only when that name can be made. BatchDialog runs the controller
 * modally and turns OK into 0 and anything else into kResultRefused.
 */
#include "typesetting/BatchDialog.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/DialogHelpers.h"
#include "core/FileHelpers.h"
#include "core/FileNaming.h"
#include "core/PanelFramework.h"
#include "core/StatusReporter.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/BatchRun.h"

namespace {

// The four naming radios have consecutive ids, and the radio at offset i stands for namingMode i.
constexpr UINT kFirstNamingRadio = 2102;
// The digit combo's entry at index i means digitCount i + 1: index 0 is the first, word entry
// (count 1), then "2" through "10".
constexpr int kMaxDigitCount = 10;
}  // namespace

BatchDialogController::BatchDialogController(BatchInfo* info, const char* caption, HWND* windowSlot, CWnd* parent)
    : CDialogEx(kBatchDialogTemplate, parent != nullptr ? parent : ModalDialogOwner()),
      info_(info),
      caption_(caption),
      windowSlot_(windowSlot) {}

void BatchDialogController::DoDataExchange(CDataExchange* dx) {
  CDialogEx::DoDataExchange(dx);
  DDX_Control(dx, 2096, startRecordEdit);
  DDX_Control(dx, 2097, endRecordEdit);
  DDX_Control(dx, 2098, gridEdit);
  DDX_Control(dx, 2099, pageCountEdit);
  DDX_Control(dx, 2100, autoAdjustEdit);
  DDX_Control(dx, 2108, firstFileEdit);
  for (int i = 0; i < 4; ++i) DDX_Control(dx, static_cast<int>(kFirstNamingRadio) + i, namingRadios[i]);
  DDX_Control(dx, 2106, startNumberEdit);
  DDX_Control(dx, 2107, startNumberSpin);
  DDX_Control(dx, 2205, digitLabel);
  DDX_Control(dx, 2206, digitCombo);
}

BOOL BatchDialogController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  // Gives the caller the live window handle; ModalFlag in BatchDialog clears it again when the
  // dialog ends.
  if (windowSlot_ != nullptr) *windowSlot_ = GetSafeHwnd();
  SetWindowTextUtf8(this, caption_);
  InitSpinButton(&startNumberSpin);
  SetWindowTextInt(info_->startRecord, &startRecordEdit);
  SetWindowTextInt(info_->endRecord, &endRecordEdit);
  char grid[64];
  std::snprintf(grid, sizeof grid, "%ld x %ld", static_cast<long>(info_->columns), static_cast<long>(info_->rows));
  SetWindowTextUtf8(&gridEdit, grid);
  SetWindowTextInt(info_->pageCount, &pageCountEdit);
  SetWindowTextUtf8(&autoAdjustEdit, info_->textAutoAdjust ? "ON" : "OFF");
  // A mode outside the four radios falls back to the first, so exactly one radio is checked.
  if (info_->namingMode < kNumberBeforeName || info_->namingMode > kReplacePlaceholder)
    info_->namingMode = kNumberBeforeName;
  for (int i = 0; i < 4; ++i) namingRadios[i].SetCheck(i == info_->namingMode ? BST_CHECKED : BST_UNCHECKED);
  if (info_->startNumber < 0) info_->startNumber = 0;
  SetWindowTextInt(info_->startNumber, &startNumberEdit);
  digitCombo.ResetContent();
  digitCombo.AddString(u"自動");
  for (int d = 2; d <= kMaxDigitCount; ++d) {
    // One character for 2..9; d == 10 overwrites both slots, giving '1', '0' and the terminator.
    char16_t digits[3] = {static_cast<char16_t>(u'0' + d % 10), 0, 0};
    if (d >= 10) {
      digits[0] = static_cast<char16_t>(u'0' + d / 10);
      digits[1] = static_cast<char16_t>(u'0' + d % 10);
    }
    digitCombo.AddString(reinterpret_cast<const WCHAR*>(digits));
  }
  // An out-of-range count becomes 1, the combo's first entry.
  if (info_->digitCount < 1 || info_->digitCount > kMaxDigitCount) info_->digitCount = 1;
  EnableDigits();
  // Composing the name may change digitCount, so the combo is selected only after it.
  ShowFirstFileName();
  SelectDigits();
  return TRUE;
}

void BatchDialogController::EnableDigits() {
  // Only the two modes that put a number before or after the name use a digit count.
  const BOOL on = info_->namingMode == kNumberBeforeName || info_->namingMode == kNumberAfterName;
  digitLabel.EnableWindow(on);
  digitCombo.EnableWindow(on);
}

bool BatchDialogController::ShowFirstFileName() {
  ResultCode r = 0;
  try {
    r = ComposeNumberedFileName(info_, static_cast<unsigned>(info_->startNumber));
    if (r == 0) {
      char path[kMaxPathBytes + 1] = {};
      // A path that cannot be expanded still counts as success; only the shown text goes empty.
      if (sAIFilePath->GetFullPathUtf8(info_->outputPath, path, sizeof path) != kNoErr) path[0] = '\0';
      SetWindowTextUtf8(&firstFileEdit, path);
      return true;
    }
    SetWindowTextUtf8(&firstFileEdit, "");
  } catch (const ai::Error& e) {
    // Not shown is not agreed to: OK keeps the dialog open, and says why.
    r = e.Code();
  }
  ShowBatchAlert(r);
  return false;
}

void BatchDialogController::OnClickedNaming(UINT id) {
  info_->namingMode = static_cast<int16_t>(id - kFirstNamingRadio);
  ShowFirstFileName();
  EnableDigits();
}

// Clamps to 0..INT32_MAX, e.g. -5 becomes 0 and 3000000000 becomes 2147483647.
void BatchDialogController::SetStartNumber(long long n) {
  if (n < 0) n = 0;
  if (n > INT32_MAX) n = INT32_MAX;
  info_->startNumber = static_cast<int32_t>(n);
  SetWindowTextInt(info_->startNumber, &startNumberEdit);
  ShowFirstFileName();
  // Naming may have widened the digits.
  SelectDigits();
}

void BatchDialogController::SelectDigits() {
  digitCombo.SetCurSel(std::min<int>(std::max<int>(info_->digitCount, 1), kMaxDigitCount) - 1);
}

void BatchDialogController::OnKillFocusStartNumber() {
  char text[64];
  GetWindowTextUtf8(&startNumberEdit, text, sizeof text);
  errno = 0;
  // Text that is not a number gives 0.
  long long n = std::strtoll(text, nullptr, 10);
  // On overflow strtoll returns its extreme value, whose sign picks the bound to clamp to.
  if (errno == ERANGE) n = n < 0 ? 0 : INT32_MAX;
  SetStartNumber(n);
}

void BatchDialogController::OnDeltaPosStartNumber(NMHDR* header, LRESULT* result) {
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  // The sum is taken in 64 bits, so stepping up from INT32_MAX cannot overflow before
  // SetStartNumber clamps it.
  SetStartNumber(static_cast<long long>(info_->startNumber) + updown->iDelta);
  *result = 0;
}

void BatchDialogController::OnSelChangeDigits() {
  const int selection = digitCombo.GetCurSel();
  // A negative selection (nothing chosen) leaves digitCount unchanged.
  if (selection < 0) return;
  info_->digitCount = static_cast<int16_t>(selection + 1);
  ShowFirstFileName();
  SelectDigits();
}

void BatchDialogController::OnClickedOk() {
  // A name that cannot be made, or that names the template, keeps the dialog open.
  if (!ShowFirstFileName()) return;
  // GetKeyState is negative while Ctrl is held, so OK with Ctrl sets directSave.
  info_->directSave = GetKeyState(VK_CONTROL) < 0 ? 1 : 0;
  EndDialog(IDOK);
}

void BatchDialogController::OnClickedCancel() { EndDialog(IDCANCEL); }

const MessageMap* BatchDialogController::GetMessageMap() const {
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::CommandRange(BN_CLICKED, kFirstNamingRadio, kFirstNamingRadio + 3,
                           &BatchDialogController::OnClickedNaming),
          On::KillFocus(2106, &BatchDialogController::OnKillFocusStartNumber),
          On::Notify(UDN_DELTAPOS, 2107, &BatchDialogController::OnDeltaPosStartNumber),
          On::SelChange(2206, &BatchDialogController::OnSelChangeDigits),
          On::Clicked(IDOK, &BatchDialogController::OnClickedOk),
          On::Clicked(IDCANCEL, &BatchDialogController::OnClickedCancel),
      });
  return &map;
}

const RuntimeClass* BatchDialogController::Class() {
  static const RuntimeClass c{"BatchDialogController", CDialogEx::Class()};
  return &c;
}

BatchDialog::BatchDialog(BatchInfo* info, const char* caption, HWND* windowSlot) {
  struct ModalFlag {
    // Marks a modal dialog as active for exactly the dialog's lifetime; the destructor resets the
    // flag and the window slot even when DoModal throws.
    explicit ModalFlag(HWND* slot) : slot_(slot) { gModalDialogActive = 1; }
    ~ModalFlag() {
      gModalDialogActive = 0;
      if (slot_ != nullptr) *slot_ = nullptr;
    }
    HWND* slot_;
  } flag(windowSlot);
  BatchDialogController dialog(info, caption, windowSlot);
  // Cancel, closing the window and a failed DoModal all count as refused.
  result = dialog.DoModal() == IDOK ? 0 : kResultRefused;
}
