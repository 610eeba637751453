/*
 * Runs the input dialogs of the mobile-phone data formats. A shared base reads each field from the
 * record's tab-separated mobileFields and shows it as UTF-8. On OK it converts each field back to
 * Shift-JIS and joins the fields in the format's way. It then composes the data with
 * qr::ComposeMobileData and writes both mobileFields and data only after every check has passed.
 * Four subclasses supply the template, edit IDs, capacities, required fields and join. The
 * launchers run one modal dialog each and report its result.
 */
#include "barcode/twod/QRMobileDialogs.h"

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <new>

#include "barcode/twod/QRCtrlr.h"
#include "barcode/twod/QRMobileFormats.h"
#include "core/DialogHelpers.h"
#include "core/PanelFramework.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"

namespace {

// Pairs edit ids[i] with capacities[i + 1], so the capacity tables are read one entry ahead of the
// IDs. required holds 1-based field numbers: {1, 3, 5} marks fields 0, 2 and 4.
std::vector<MobileDialogField> Fields(const int* ids, const int* capacities, int count,
                                      std::initializer_list<int> required) {
  std::vector<MobileDialogField> fields;
  for (int i = 0; i < count; ++i) {
    bool needed = false;
    for (int r : required) needed = needed || r == i + 1;
    fields.push_back(MobileDialogField{ids[i], capacities[i + 1], needed});
  }
  return fields;
}

// Position i is field i + 1 of the tab-separated record, as LoadFields reads it.
constexpr int kAddressEdits[kAddressFieldCount] = {2039, 2040, 2041, 2042, 2043, 2044, 2045, 2046,
                                                   2048, 2049, 2050, 2051, 2056, 2058, 2052, 2060};
constexpr int kMailEdits[kMailFieldCount] = {2058, 2059, 2060};
constexpr int kWebEdits[kWebFieldCount] = {2061, 2062};
constexpr int kAppEdits[kAppFieldCount] = {2064, 2065, 2063, 2066, 2067, 2068, 2069, 2070, 2071,
                                           2072, 2073, 2074, 2075, 2076, 2077, 2078, 2079, 2080};
// The third mail field (edit 2060) is the body, whose stored text is shown with its line-break
// tokens turned back into text.
constexpr size_t kMailBody = 2;

// Pads with empty strings or cuts to exactly N, so each Join always gets its fixed count of
// fields.
template <size_t N>
std::vector<std::string> Sized(const std::vector<std::string>& fields) {
  std::vector<std::string> out(fields);
  out.resize(N);
  return out;
}

// Anything thrown while building or running the dialog is reported as -1; a null result pointer
// just drops the outcome.
template <typename Dialog>
void Launch(QRCtrlr* controller, const char* caption, int* result) {
  const int r = [&] {
    try {
      Dialog dialog(controller, caption);
      return RunModalDialog(dialog);
    } catch (...) {
      return -1;
    }
  }();
  if (result != nullptr) *result = r;
}

}  // namespace

// --- the shared dialog

QRMobileDialogController::QRMobileDialogController(UINT templateId, QRCtrlr* controller, const char* text,
                                                   std::vector<MobileDialogField> list)
    : CDialogEx(templateId, ModalDialogOwner()), ctrlr(controller), caption(text), fields(std::move(list)) {
  // Each field gets its own edit control and an admitted byte count that starts at its capacity
  // and may grow in LoadFields.
  for (size_t i = 0; i < fields.size(); ++i) {
    edits_.push_back(std::make_unique<CEdit>());
    admits_.push_back(static_cast<size_t>(fields[i].capacity));
  }
}

QRMobileDialogController::~QRMobileDialogController() = default;

const RuntimeClass* QRMobileDialogController::Class() {
  static const RuntimeClass c{"QRMobileDialogController", CDialogEx::Class()};
  return &c;
}

void QRMobileDialogController::DoDataExchange(CDataExchange* dx) {
  CDialogEx::DoDataExchange(dx);
  for (size_t i = 0; i < fields.size(); ++i) DDX_Control(dx, fields[i].editId, *edits_[i]);
}

BOOL QRMobileDialogController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  SetWindowTextUtf8(this, caption.c_str());
  LoadFields();
  return TRUE;
}

// The base shows the stored text as it is; only an override that returns something else lets a
// field grow past its capacity.
std::string QRMobileDialogController::ShownText(size_t, const std::string& stored) const { return stored; }

// Fields are taken by 1-based tab index, and strnlen keeps the read inside kQRMobileFieldBytes
// even without a terminator.
void QRMobileDialogController::LoadFields() {
  const char* record = ctrlr->record->mobileFields;
  const std::string_view fieldRecord(record, strnlen(record, kQRMobileFieldBytes));
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string stored = GetTabField(fieldRecord, static_cast<int>(i) + 1);
    const size_t capacity = static_cast<size_t>(fields[i].capacity);
    std::string shown = ShownText(i, stored);
    // A rewritten text raises the field's admitted size, so SaveFields will not cut what was shown
    // whole.
    if (shown != stored) {
      // A text the record holds in another form is shown whole.
      if (shown.size() > admits_[i]) admits_[i] = shown.size();
    } else if (shown.size() > capacity) {
      // An unchanged text over capacity is cut to the prefix WholeShiftJisPrefix gives for that
      // capacity.
      shown.resize(WholeShiftJisPrefix(shown.data(), capacity));
    }
    SetWindowTextUtf8(edits_[i].get(), qr::ShiftJisToUtf8(shown).c_str());
  }
}

// Returns 0 and leaves the record as it was when a required field is empty, the joined record is
// too long, or composing fails; returns 1 only after both copies.
int QRMobileDialogController::SaveFields() {
  std::vector<std::string> texts;
  for (size_t i = 0; i < fields.size(); ++i) {
    // Enough UTF-8 for the Shift-JIS the field admits (three bytes at most each).
    std::vector<char> utf8(3 * admits_[i] + 4);
    // The buffer is three bytes per admitted Shift-JIS byte plus slack: an admitted 100 gives 304
    // bytes.
    const size_t n = GetWindowTextUtf8(edits_[i].get(), utf8.data(), utf8.size());
    // An empty required field refuses without an alert, so the dialog simply stays open.
    if (fields[i].required && n == 0) return 0;
    std::string sjis = qr::Utf8ToShiftJis(std::string_view(utf8.data(), n));
    if (sjis.size() > admits_[i]) sjis.resize(WholeShiftJisPrefix(sjis.data(), admits_[i]));
    texts.push_back(std::move(sjis));
  }
  const std::string fieldRecord = Join(texts);
  Params_QR& r = *ctrlr->record;
  if (fieldRecord.size() > kQRMobileFieldBytes) {
    ShowErrorAlert(FourCC("tLFs"));
    return 0;
  }
  // The zero-filled buffer of kQRDataBytes + 1 leaves room for the composed data and its
  // terminator.
  std::string data(kQRDataBytes + 1, '\0');
  if (ResultCode code = qr::ComposeMobileData(r.dataType, fieldRecord.c_str(), data.data())) {
    ShowErrorAlert(code);
    return 0;
  }
  std::memcpy(r.mobileFields, fieldRecord.c_str(), fieldRecord.size() + 1);
  // Copies the composed data up to its first NUL, terminator included.
  std::memcpy(r.data, data.c_str(), std::strlen(data.c_str()) + 1);
  return 1;
}

// The dialog closes only when SaveFields returned 1; otherwise it stays open for another try.
void QRMobileDialogController::OnOK() {
  if (SaveFields() == 1) EndDialog(IDOK);
}

// --- the four dialogs

QRMobileAddressDialogController::QRMobileAddressDialogController(QRCtrlr* controller, const char* text)
    : QRMobileDialogController(kQRAddressDialogTemplate, controller, text,
                               Fields(kAddressEdits, kAddressFieldCapacity, kAddressFieldCount, {1, 3, 5})) {}

// Runs after the base has loaded the fields, so the disabled controls still show their stored
// values. MECARD disables one control, MEMORY nine, and any other type none.
BOOL QRMobileAddressDialogController::OnInitDialog() {
  QRMobileDialogController::OnInitDialog();
  static constexpr int kMecardOnly[] = {2057};
  static constexpr int kMemoryOnly[] = {2047, 2046, 2053, 2056, 2054, 2059, 2052, 2061, 2060};
  const int type = ctrlr->record->dataType;
  const int* ids = nullptr;
  size_t count = 0;
  if (type == kQRDataMECARD) {
    ids = kMecardOnly;
    count = std::size(kMecardOnly);
  } else if (type == kQRDataMEMORY) {
    ids = kMemoryOnly;
    count = std::size(kMemoryOnly);
  }
  for (size_t i = 0; i < count; ++i)
    if (CWnd* c = GetDlgItem(ids[i])) c->EnableWindow(FALSE);
  return TRUE;
}

// Copies the sized fields into the fixed array that JoinAddressFields takes.
std::string QRMobileAddressDialogController::Join(const std::vector<std::string>& f) const {
  const std::vector<std::string> v = Sized<kAddressFieldCount>(f);
  std::string a[kAddressFieldCount];
  for (int i = 0; i < kAddressFieldCount; ++i) a[i] = v[static_cast<size_t>(i)];
  return JoinAddressFields(a);
}

QRMobileMailDialogController::QRMobileMailDialogController(QRCtrlr* controller, const char* text)
    : QRMobileDialogController(kQRMailDialogTemplate, controller, text,
                               Fields(kMailEdits, kMailFieldCapacity, kMailFieldCount, {1})) {}

// Built once, with the CDialogEx map as its base. Focus gained and lost on the body edit 2060 go
// to the body handlers.
const MessageMap* QRMobileMailDialogController::GetMessageMap() const {
  using M = QRMobileMailDialogController;
  static const MessageMap map(CDialogEx::GetMessageMap(), {
                                                              On::SetFocus(2060, &M::OnSetFocusBody),
                                                              On::KillFocus(2060, &M::OnKillFocusBody),
                                                          });
  return &map;
}

std::string QRMobileMailDialogController::Join(const std::vector<std::string>& f) const {
  const std::vector<std::string> v = Sized<kMailFieldCount>(f);
  const std::string a[kMailFieldCount] = {v[0], v[1], v[2]};
  return JoinMailFields(a);
}

// Only the body changes form, which is why only that field's admitted size can grow when loading.
std::string QRMobileMailDialogController::ShownText(size_t field, const std::string& stored) const {
  return field == kMailBody ? LineBreakTokensToText(stored) : stored;
}

QRMobileWebDialogController::QRMobileWebDialogController(QRCtrlr* controller, const char* text)
    : QRMobileDialogController(kQRWebDialogTemplate, controller, text,
                               Fields(kWebEdits, kWebFieldCapacity, kWebFieldCount, {2})) {}

std::string QRMobileWebDialogController::Join(const std::vector<std::string>& f) const {
  const std::vector<std::string> v = Sized<kWebFieldCount>(f);
  const std::string a[kWebFieldCount] = {v[0], v[1]};
  return JoinWebFields(a);
}

// The first two fields (edits 2064 and 2065) must not be empty.
QRMobileAppDialogController::QRMobileAppDialogController(QRCtrlr* controller, const char* text)
    : QRMobileDialogController(kQRAppDialogTemplate, controller, text,
                               Fields(kAppEdits, kAppFieldCapacity, kAppFieldCount, {1, 2})) {}

std::string QRMobileAppDialogController::Join(const std::vector<std::string>& f) const {
  const std::vector<std::string> v = Sized<kAppFieldCount>(f);
  std::string a[kAppFieldCount];
  for (int i = 0; i < kAppFieldCount; ++i) a[i] = v[static_cast<size_t>(i)];
  return JoinAppFields(a);
}

// --- launchers

QRMobileAddressDialog::QRMobileAddressDialog(QRCtrlr* controller, const char* caption, int* result) {
  // Each launcher does its whole work in its constructor: the dialog has run and closed before the
  // constructor returns.
  Launch<QRMobileAddressDialogController>(controller, caption, result);
}
QRMobileMailDialog::QRMobileMailDialog(QRCtrlr* controller, const char* caption, int* result) {
  Launch<QRMobileMailDialogController>(controller, caption, result);
}
QRMobileWebDialog::QRMobileWebDialog(QRCtrlr* controller, const char* caption, int* result) {
  Launch<QRMobileWebDialogController>(controller, caption, result);
}
QRMobileAppDialog::QRMobileAppDialog(QRCtrlr* controller, const char* caption, int* result) {
  Launch<QRMobileAppDialogController>(controller, caption, result);
}
