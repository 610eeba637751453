// The input dialogs of the QR mobile-phone formats, run modally from the QR
// panel's data-type list: the address book (template 142), mail (126), web
// bookmark (143) and i-appli (144). Each shows the fields of the QR record's
// field record and, on OK, writes them back as a new field record and
// composes the QR data text from it. Each launcher runs its dialog to the end
// when it is made and reports 0 for OK, 1 for Cancel and -1 otherwise.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "dialogs/Dialogs.h"

class QRCtrlr;

inline constexpr UINT kQRMailDialogTemplate = 126;
inline constexpr UINT kQRAddressDialogTemplate = 142;
inline constexpr UINT kQRWebDialogTemplate = 143;
inline constexpr UINT kQRAppDialogTemplate = 144;

// One field of a dialog: its edit, its capacity (Shift-JIS bytes in the
// record) and whether OK needs it filled.
struct MobileDialogField {
  int editId;
  int capacity;
  bool required;
};

// What the four dialogs share: the edits in field-record order, loading them
// from the record and saving them back.
class QRMobileDialogController : public CDialogEx {
 public:
  QRMobileDialogController(UINT templateId, QRCtrlr* controller, const char* caption,
                           std::vector<MobileDialogField> fields);
  ~QRMobileDialogController() override;

  BOOL OnInitDialog() override;
  // Saves and ends with IDOK, or stays open while a required field is empty.
  void OnOK() override;

  // Each field of the record, at most its capacity, in its edit (UTF-8).
  void LoadFields();
  // The edits into the record's field record and data text; 0 (nothing saved)
  // when a required field is empty.
  int SaveFields();

  CEdit& Edit(size_t field) { return *edits_[field]; }

  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  // The field record of the dialog's family from its fields (Shift-JIS).
  virtual std::string Join(const std::vector<std::string>& fields) const = 0;
  // The text a field's edit shows of what the record holds, and back.
  virtual std::string ShownText(size_t field, const std::string& stored) const;

  QRCtrlr* ctrlr;
  std::string caption;
  std::vector<MobileDialogField> fields;
  std::vector<std::unique_ptr<CEdit>> edits_;
  // How many Shift-JIS bytes each edit may give back: its capacity, or more
  // when the record already held more (a mail body whose line breaks were
  // stored as tokens), so that reopening and OK change nothing.
  std::vector<size_t> admits_;
};

class QRMobileAddressDialogController final : public QRMobileDialogController {
 public:
  QRMobileAddressDialogController(QRCtrlr* controller, const char* caption);
  // Also greys out the rows the chosen format does not carry.
  BOOL OnInitDialog() override;

 protected:
  std::string Join(const std::vector<std::string>& fields) const override;
};

class QRMobileMailDialogController final : public QRMobileDialogController {
 public:
  QRMobileMailDialogController(QRCtrlr* controller, const char* caption);
  // The body's focus notifications, bound to nothing that acts.
  void OnSetFocusBody() {}
  void OnKillFocusBody() {}
  const MessageMap* GetMessageMap() const override;

 protected:
  std::string Join(const std::vector<std::string>& fields) const override;
  // The body shows its stored line-break tokens as real line breaks.
  std::string ShownText(size_t field, const std::string& stored) const override;
};

class QRMobileWebDialogController final : public QRMobileDialogController {
 public:
  QRMobileWebDialogController(QRCtrlr* controller, const char* caption);

 protected:
  std::string Join(const std::vector<std::string>& fields) const override;
};

class QRMobileAppDialogController final : public QRMobileDialogController {
 public:
  QRMobileAppDialogController(QRCtrlr* controller, const char* caption);

 protected:
  std::string Join(const std::vector<std::string>& fields) const override;
};

// The launchers.
class QRMobileAddressDialog {
 public:
  QRMobileAddressDialog(QRCtrlr* controller, const char* caption, int* result);
  virtual ~QRMobileAddressDialog() = default;
};
class QRMobileMailDialog {
 public:
  QRMobileMailDialog(QRCtrlr* controller, const char* caption, int* result);
  virtual ~QRMobileMailDialog() = default;
};
class QRMobileWebDialog {
 public:
  QRMobileWebDialog(QRCtrlr* controller, const char* caption, int* result);
  virtual ~QRMobileWebDialog() = default;
};
class QRMobileAppDialog {
 public:
  QRMobileAppDialog(QRCtrlr* controller, const char* caption, int* result);
  virtual ~QRMobileAppDialog() = default;
};
