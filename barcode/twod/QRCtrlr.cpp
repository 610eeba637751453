// The QR panel controller, and the kind's registration with the dispatch
// over kinds (units and controller factory) and the preset store.
#include "barcode/twod/QRCtrlr.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "barcode/KindRegistration.h"
#include "barcode/twod/QRDataText.h"
#include "barcode/twod/QRMobileDialogs.h"
#include "barcode/twod/QRMobileFormats.h"
#include "barcode/twod/QRViewController.h"
#include "barcode/twod/QRWorkData.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/FileHelpers.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "barcode/twod/QRMergeData.h"

namespace {

// The record's block, freed again when the constructor does not finish.
struct RecordBlock {
  // The allocated record, or null when allocation failed.
  void* block = nullptr;
  // Set only once the constructor has finished; until then the destructor frees the block.
  bool kept = false;
  // Runs when the constructor throws before kept is set. It clears the owner note and the
  // current-params pointer before freeing, so no global is left pointing into the freed block.
  ~RecordBlock() {
    if (block == nullptr || kept) return;
    ForgetSymbolDataOwner(block);
    if (gVexaGlobals->currentBarcodeParams == block) gVexaGlobals->currentBarcodeParams = nullptr;
    sSPBlocks->FreeBlock(block);
  }
};

// The record's data as the panel shows it (UTF-8).
std::string DataAsUtf8(const Params_QR& r) {
  // Bounded by kQRDataBytes, so a full field without a terminator is still read safely.
  const std::string_view data(r.data, strnlen(r.data, kQRDataBytes));
  // A UTF-8 mode record is shown as stored; every other mode keeps Shift-JIS and is converted.
  return r.mode == kQRModeUtf8Setting ? std::string(data) : qr::ShiftJisToUtf8(data);
}

bool HasControlBytes(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    // Any byte below 0x20, which includes CR, LF and tab, or DEL counts.
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

void CopyBounded(char* out, size_t capacity, const char* text) {
  // capacity - 1 leaves room for the terminator. WholeUtf8Prefix shortens the copy so it never
  // ends inside a multibyte character.
  const size_t n = WholeUtf8Prefix(text, strnlen(text, capacity - 1));
  std::memcpy(out, text, n);
  out[n] = '\0';
}

}  // namespace

QRCtrlr::QRCtrlr(void** slot) {
  VexaGlobals* g = gVexaGlobals;
  barcodeType = kQRBarcodeType;
  RecordBlock made;
  // A failed allocation throws while made.block is still null, so its destructor frees nothing.
  ThrowIfError(sSPBlocks->AllocateBlock(sizeof(Params_QR), kBarcodeIdentities[barcodeType].recordName, &made.block));
  record = static_cast<Params_QR*>(made.block);
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  // The record becomes current and gets its preset file name before SetDefaults fills it.
  g->currentBarcodeParams = record;
  std::strcpy(record->presetFileName, kBarcodeIdentities[barcodeType].presetFile);
  qr::SetDefaults(record);
  params = record;
  fields = &QRFields();

  PanelPlatformWindow window = nullptr;
  ThrowIfError(sAIPanel->GetPlatformWindow(panel, &window));
  auto* dialog = new QRViewController(CWnd::FromHandle(window), this);
  view = dialog;
  // A dialog without a window throws; the record block is then freed by made's destructor.
  if (dialog->m_hWnd == nullptr) throw ai::Error(kResultIoError);
  // The panel shows the dialog cut at its separator line at first.
  RECT whole{}, line{};
  dialog->GetWindowRect(&whole);
  if (CWnd* separator = dialog->GetDlgItem(kQRSeparatorId)) separator->GetWindowRect(&line);
  else line = whole;
  // Passes the dialog bottom minus the separator top, e.g. 400 - 250 = 150. Without a separator,
  // line equals whole and the full dialog height is passed.
  AttachToPanel(whole.bottom - line.top);

  // The block is kept, and the slot written, only after every step above succeeded, so a caller
  // never receives the record of a failed controller.
  made.kept = true;
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

void QRCtrlr::Alert(const char* text) {
  HostString message(text);
  sAIUser->MessageAlert(message.Get());
}

bool QRCtrlr::AskOKCancel(const char* text, int defaultOK) {
  HostString question(text);
  int32_t ok = 0;
  // A failing alert call counts as Cancel.
  if (sAIUser->OKCancelAlert(question.Get(), defaultOK, &ok) != 0) return false;
  return ok != 0;
}

// --- the panel's exchange

int QRCtrlr::UpdateDataStatus(char* statusText, char* maskText) {
  // Re-analyses the record on every update, so the texts always describe the current data.
  const qr::DataStatus s = qr::AnalyzeRecord(record);
  constexpr size_t kText = sizeof(QRPanelState::statusText);
  // A negative capacity is shown as "?" after the length.
  if (s.capacity < 0) {
    FormatUtf8(statusText, kText, " %ld / ?", static_cast<long>(s.length));
  } else if (record->partsInUse <= 1) {
    FormatUtf8(statusText, kText, " %ld / %ld （型番: %d　単独）", static_cast<long>(s.length),
               static_cast<long>(s.capacity), record->versionInUse);
  } else {
    FormatUtf8(statusText, kText, " %ld / %ld （型番: %d  連結数: %d）", static_cast<long>(s.length),
               static_cast<long>(s.capacity), record->versionInUse, record->partsInUse);
  }
  // Mask -2 shows the automatic text; any other value is shown as user-chosen.
  if (record->mask == -2) FormatUtf8(maskText, kText, " 自動判別");
  else FormatUtf8(maskText, kText, " %d （ユーザ指定）", record->mask);
  return s.fits ? 1 : 0;
}

int QRCtrlr::FillPanelState(QRPanelState& st) {
  Params_QR& r = *record;
  st.model = r.model;
  st.level = r.level;
  const int16_t version = r.model == 1 ? r.versionModel2 : r.versionModel1;
  // List indices are record values plus 2, e.g. version 5 is index 7 and mask -2 is index 0. Model
  // 1 shows versionModel2, any other model versionModel1.
  st.versionIndex = static_cast<int16_t>(version + 2);
  st.modeIndex = static_cast<int16_t>(r.mode + 2);
  st.partCountIndex = static_cast<int16_t>(r.partCount + 1);
  st.gs1 = r.gs1 == 1 ? 1 : 0;
  CopyBounded(st.excludedChars, sizeof st.excludedChars, r.excludedChars);
  st.dataType = r.dataType;
  st.maxColumnsIndex = static_cast<int16_t>(r.maxColumns - 1);
  st.lineEnd = r.lineEnd;
  st.maskIndex = static_cast<int16_t>(r.mask + 2);
  // Remembered so SelectDataType can restore the type when a change fails.
  previousDataType = r.dataType;
  const int fits = UpdateDataStatus(st.statusText, st.maskText);
  if (!fits) {
    std::strcpy(st.statusText, "?");
    std::strcpy(st.maskText, "?");
  }
  st.dataText = DataAsUtf8(r);
  // 0 when the data fit, 1 when not: the reverse of UpdateDataStatus.
  return fits ? 0 : 1;
}

int QRCtrlr::ApplyPanelState(QRPanelState& st, int* textReformatted) {
  Params_QR& r = *record;
  *textReformatted = 0;
  r.model = st.model;
  // Only the current model's version is written; the other model's version is kept.
  if (r.model == 1) r.versionModel2 = static_cast<int16_t>(st.versionIndex - 2);
  else r.versionModel1 = static_cast<int16_t>(st.versionIndex - 2);
  r.level = st.level;
  r.mode = static_cast<int16_t>(st.modeIndex - 2);
  r.partCount = static_cast<int16_t>(st.partCountIndex - 1);
  r.gs1 = st.gs1 ? 1 : 0;
  r.dataType = st.dataType;
  // A mobile format type and UTF-8 mode are not combined: the mode falls back to Shift-JIS
  // automatic with an alert.
  if (r.mode == kQRModeUtf8Setting && IsMobileFormatType(r.dataType)) {
    r.mode = kQRModeShiftJisAutomatic;
    Alert(kQRUtf8MobileAlert);
  }
  // Model 1 has no ECI: its data cannot be marked as UTF-8.
  if (r.mode == kQRModeUtf8Setting && r.model == 0) {
    r.mode = kQRModeShiftJisAutomatic;
    Alert(kQRUtf8Model1Alert);
  }
  r.maxColumns = static_cast<int16_t>(st.maxColumnsIndex + 1);
  r.mask = static_cast<int16_t>(st.maskIndex - 2);
  // GS1 is off for mobile formats, and its excluded characters are cleared whenever GS1 is off.
  if (IsMobileFormatType(r.dataType)) r.gs1 = 0;
  if (r.gs1 == 1) CopyBounded(r.excludedChars, sizeof r.excludedChars, st.excludedChars);
  else r.excludedChars[0] = '\0';

  // The data text in the record's encoding; what does not fit the record is
  // cut at a whole character.
  const std::string text = r.mode == kQRModeUtf8Setting ? st.dataText : qr::Utf8ToShiftJis(st.dataText);
  qr::StoreRecordText(r, text, r.data, sizeof r.data);
  const int fits = UpdateDataStatus(st.statusText, st.maskText);
  if (!fits) {
    std::strcpy(st.statusText, "?");
    std::strcpy(st.maskText, "?");
  }
  // Real line breaks and control bytes typed into the edit become tokens of
  // the same bytes; the text keeps everything else as typed.
  if (HasControlBytes(r.data)) {
    // The encoding passed follows the record's mode.
    const int encoding = r.mode == kQRModeUtf8Setting ? 1 : 17;
    const QRDataText t =
        QRRawToDataText(std::string_view(r.data, std::strlen(r.data)), r.lineEnd, kQRDataBytes, encoding);
    std::memcpy(r.data, t.text.data(), t.text.size());
    r.data[t.text.size()] = '\0';
  }
  // The panel shows what the record keeps: a text cut to fit, a character
  // without a Shift-JIS form ("?"), a corrected GS1 check digit.
  std::string kept = DataAsUtf8(r);
  // Compared as UTF-8, the form the panel shows.
  if (kept != st.dataText) {
    st.dataText = std::move(kept);
    *textReformatted = 1;
  }
  return fits ? 0 : 1;
}

int QRCtrlr::SetGS1Mode(int on) {
  // Turning GS1 on asks first; a cancel leaves it off and returns 0.
  if (on == 1 && !AskOKCancel(kQRGS1Question, 0)) {
    record->gs1 = 0;
    return 0;
  }
  record->gs1 = on ? 1 : 0;
  return 1;
}

int QRCtrlr::SetModel(int16_t& model) {
  // Choosing model 0 asks first; a cancel sets both the record and the caller's value back to 1.
  if (model == 0 && !AskOKCancel(kQRModel1Question, 0)) {
    record->model = 1;
    model = 1;
    return 0;
  }
  record->model = model;
  return 1;
}

int QRCtrlr::SelectDataType(int16_t& type) {
  Params_QR& r = *record;
  // What a cancelled or failed change gives back.
  const std::string fields(r.mobileFields, strnlen(r.mobileFields, kQRMobileFieldBytes));
  // Copies taken before ChangeDataType, which may overwrite fields and data.
  const std::string data(r.data, strnlen(r.data, kQRDataBytes));
  previousDataType = r.dataType;
  // Returns the type itself (≥ 0) for mobile formats, which then open their dialog. It returns -1
  // when the data were taken directly, -2 when refused or failed, and -3 when free edit was
  // already set.
  const int16_t result = ChangeDataType(type);
  if (result >= 0 && RunMobileFormatDialog() == 0) {
    r.dataType = type;
    return 1;
  }
  // -1: the data came from a file or attachment, so the panel refreshes and regenerates.
  if (result == -1) {
    r.dataType = type;
    RefreshAndRegenerate();
    return 1;
  }
  // Reached on -2, -3 or a cancelled dialog: fields, data and type are restored.
  std::memcpy(r.mobileFields, fields.c_str(), fields.size() + 1);
  std::memcpy(r.data, data.c_str(), data.size() + 1);
  r.dataType = previousDataType;
  type = previousDataType;
  // A file read for the change may have replaced the shared raw data.
  ForgetSymbolDataOwner(record);
  return 0;
}

int16_t QRCtrlr::ChangeDataType(int16_t type) {
  Params_QR& r = *record;
  const int16_t prev = previousDataType;
  r.dataType = type;
  // Leaving a mobile format for free edit asks first; a cancel gives -2 and the fields stay.
  if (type == kQRDataFreeEdit) {
    if (IsMobileFormatType(prev)) {
      if (!AskOKCancel(kQRDropFormatQuestion, 1)) return -2;
      r.mobileFields[0] = '\0';
    }
    // -1 when switching from another type, -3 when free edit was already set.
    return prev != kQRDataFreeEdit ? -1 : -3;
  }
  // Mobile formats other than attachment leave UTF-8 mode. Their fields are kept only when the old
  // type is in the same family.
  if (IsMobileFormatType(type) && type != kQRDataAttachment) {
    LeaveUtf8Mode();
    if (MobileFamilyOf(prev) != MobileFamilyOf(type)) r.mobileFields[0] = '\0';
    return type;
  }
  if (type == kQRDataAttachment) {
    LeaveUtf8Mode();
    // The file is read before the fields are cleared, so a failed read changes nothing there.
    if (!ImportRawDataFile(1, nullptr)) return -2;
    if (prev != kQRDataAttachment) r.mobileFields[0] = '\0';
    return TakeAttachmentFile() == 0 ? -1 : -2;
  }
  if (type == kQRDataFromFile) {
    // Starts as Shift-JIS; the import may report another encoding through the pointer.
    int encoding = kEncodingShiftJis;
    if (!ImportRawDataFile(0, &encoding)) return -2;
    if (prev != kQRDataFromFile) r.mobileFields[0] = '\0';
    return TakeDataFile(encoding) == 0 ? -1 : -2;
  }
  // Any other type is refused.
  return -2;
}

void QRCtrlr::LeaveUtf8Mode() {
  Params_QR& r = *record;
  if (r.mode != kQRModeUtf8Setting) return;
  // The data text follows the mode, or it would be read as other characters.
  const std::string sjis = qr::Utf8ToShiftJis(std::string_view(r.data, strnlen(r.data, kQRDataBytes)));
  r.mode = kQRModeShiftJisAutomatic;
  qr::StoreRecordText(r, sjis, r.data, sizeof r.data);
}

ResultCode QRCtrlr::TakeAttachmentFile() {
  Params_QR& r = *record;
  // If the path's name cannot be read, the attachment is formatted with an empty name.
  char name[kMaxPathBytes + 4] = "";
  try {
    GetPathFileName(qrImportedFilePath, name, sizeof name);
  } catch (...) {
    name[0] = '\0';
  }
  // Copied with an explicit length because the raw bytes may contain NUL.
  const std::string bytes(static_cast<const char*>(gVexaGlobals->rawData_QR), static_cast<size_t>(qrRawLength));
  const std::string fieldRecord = FormatAttachmentField(name, bytes);
  std::string text;
  ResultCode code = ComposeMobileText(kQRDataAttachment, fieldRecord, &text, nullptr,
                                      [](const std::string& utf8) { return qr::Utf8ToShiftJis(utf8); });
  // A field record longer than kQRMobileFieldBytes is refused with the same code as an oversized
  // data file.
  if (code == 0 && fieldRecord.size() > kQRMobileFieldBytes) code = FourCC("tLFs");
  // On any error the fields are cleared and the data text is left untouched.
  if (code != 0) {
    ShowErrorAlert(code);
    r.mobileFields[0] = '\0';
    return code;
  }
  std::memcpy(r.mobileFields, fieldRecord.c_str(), fieldRecord.size() + 1);
  qr::StoreRecordText(r, text, r.data, sizeof r.data);
  return 0;
}

ResultCode QRCtrlr::TakeDataFile(int encoding) {
  Params_QR& r = *record;
  const std::string_view raw(static_cast<const char*>(gVexaGlobals->rawData_QR), static_cast<size_t>(qrRawLength));
  // SIZE_MAX places no limit here, so the full length can be checked below.
  std::string text = QRRawToDataText(raw, r.lineEnd, SIZE_MAX, encoding).text;
  // Converted to the record's encoding when the file's encoding differs.
  if (r.mode == kQRModeUtf8Setting && encoding != kEncodingUtf8) text = qr::ShiftJisToUtf8(text);
  else if (r.mode != kQRModeUtf8Setting && encoding == kEncodingUtf8) text = qr::Utf8ToShiftJis(text);
  // A file whose text would be cut is refused whole: nothing of it is lost
  // without the user knowing, and the data keep what they held.
  if (text.size() > kQRDataBytes) {
    ShowErrorAlert(FourCC("tLFs"));
    return FourCC("tLFs");
  }
  std::memcpy(r.data, text.c_str(), text.size() + 1);
  return 0;
}

ResultCode QRCtrlr::RunMobileFormatDialog() {
  const int16_t type = record->dataType;
  // A type outside the table counts as confirmed.
  if (type < 0 || type >= kQRDataTypeCount) return 0;
  const std::string caption = std::string("VEXA4: ") + MobileDataTypeTable[type].name;
  int result = -1;
  switch (MobileFamilyOf(type)) {
    // Each dialog is made and deleted at once; its outcome comes back through result, which stays
    // -1 unless the dialog sets it.
    case MobileFamily::kAddress: delete new QRMobileAddressDialog(this, caption.c_str(), &result); break;
    case MobileFamily::kMail: delete new QRMobileMailDialog(this, caption.c_str(), &result); break;
    case MobileFamily::kWeb: delete new QRMobileWebDialog(this, caption.c_str(), &result); break;
    case MobileFamily::kApp: delete new QRMobileAppDialog(this, caption.c_str(), &result); break;
    // Families without a dialog count as confirmed.
    default: return 0;
  }
  return result == 0 ? 0 : kResultCancelled;
}

std::string QRCtrlr::FormatSymbolSize() const {
  // No version yet gives "?" before the shared formatter is reached.
  if (record->versionInUse < 1) return "?";
  return qr::FormatSymbolSize(*record);
}

// --- registration

namespace {

// A namespace-scope object whose constructor registers the QR kind during static initialization.
struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = QRMergeDataUnits();
    units.type = kQRBarcodeType;
    units.recordSize = sizeof(Params_QR);
    units.fields = &QRFields();
    // Each lambda adapts the dispatch's untyped record pointer to Params_QR.
    units.setDefaults = [](void* record) { QRCtrlr::SetDefaults(static_cast<Params_QR*>(record)); };
    units.fillDefaults = [](void* record) { qr::FillDefaults(static_cast<Params_QR*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return qr::CheckData(static_cast<Params_QR*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return QRCtrlr::CreateBarcode(static_cast<Params_QR*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return QRCtrlr::WriteParamTags(group, static_cast<const Params_QR*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return QRCtrlr::ReadParamTags(group, static_cast<Params_QR*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new QRCtrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<QRCtrlr*>(controller); };
    // The legacy name and record size let records stored in the older layout be found and
    // converted with ConvertLegacyParams.
    units.legacyKindNames[0] = "VEXA_PST_QR";
    units.legacyRecordSize = kLegacyQRRecordSize;
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<LegacyQRRecord>(bytes, static_cast<Params_QR*>(record), &QRCtrlr::ConvertLegacyParams);
    };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return QRCtrlr::WritePresetRecord(text, static_cast<const Params_QR*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          QRCtrlr::ReadPresetRecord(text, static_cast<Params_QR*>(params), index);
          return 0;
        });
  }
} gRegistration;

}  // namespace
