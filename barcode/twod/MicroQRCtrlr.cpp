// The Micro QR panel controller, and the kind's registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/twod/MicroQRCtrlr.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "barcode/KindRegistration.h"
#include "barcode/twod/MicroQRViewController.h"
#include "barcode/twod/QRDataText.h"
#include "barcode/twod/QRParams.h"
#include "barcode/twod/QRUnits.h"
#include "barcode/twod/QRWorkData.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "sdk/suites/CharacterEncoding.h"
#include "core/MergeData.h"

namespace {

// The record's block, freed again when the constructor does not finish.
struct RecordBlock {
  void* block = nullptr;
  bool kept = false;
  ~RecordBlock() {
    if (block == nullptr || kept) return;
    ForgetSymbolDataOwner(block);
    if (gVexaGlobals->currentBarcodeParams == block) gVexaGlobals->currentBarcodeParams = nullptr;
    sSPBlocks->FreeBlock(block);
  }
};

bool IsUtf8(const Params_MicroQR& r) { return r.mode == kQRModeUtf8Setting; }

// The record's data as the panel shows it (UTF-8).
std::string DataAsUtf8(const Params_MicroQR& r) {
  const std::string_view data(r.data, strnlen(r.data, kMicroQRDataBytes));
  return IsUtf8(r) ? std::string(data) : qr::ShiftJisToUtf8(data);
}

}  // namespace

MicroQRCtrlr::MicroQRCtrlr(void** slot) {
  VexaGlobals* g = gVexaGlobals;
  barcodeType = kMicroQRBarcodeType;
  RecordBlock made;
  ThrowIfError(
      sSPBlocks->AllocateBlock(sizeof(Params_MicroQR), kBarcodeIdentities[barcodeType].recordName, &made.block));
  record = static_cast<Params_MicroQR*>(made.block);
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  g->currentBarcodeParams = record;
  std::strcpy(record->presetFileName, kBarcodeIdentities[barcodeType].presetFile);
  microqr::SetDefaults(record);
  params = record;
  fields = &MicroQRFields();

  PanelPlatformWindow window = nullptr;
  ThrowIfError(sAIPanel->GetPlatformWindow(panel, &window));
  auto* dialog = new MicroQRViewController(CWnd::FromHandle(window), this);
  view = dialog;
  if (dialog->m_hWnd == nullptr) throw ai::Error(kResultIoError);
  // The panel shows the dialog cut at its separator line at first.
  RECT whole{}, line{};
  dialog->GetWindowRect(&whole);
  if (CWnd* separator = dialog->GetDlgItem(kMicroQRSeparatorId)) separator->GetWindowRect(&line);
  else line = whole;
  AttachToPanel(whole.bottom - line.top);

  made.kept = true;
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

// --- the panel's exchange

int MicroQRCtrlr::UpdateDataStatus(char* statusText, char* maskText) {
  const microqr::DataStatus s = microqr::AnalyzeRecord(record);
  constexpr size_t kText = sizeof(MicroQRPanelState::statusText);
  if (s.capacity < 0) {
    FormatUtf8(statusText, kText, " %ld / ?", static_cast<long>(s.length));
  } else {
    FormatUtf8(statusText, kText, " %ld / %ld （型番: M%d ）", static_cast<long>(s.length),
               static_cast<long>(s.capacity), record->versionInUse);
  }
  if (record->mask == -2) FormatUtf8(maskText, kText, " 自動判別");
  else FormatUtf8(maskText, kText, " %d （ユーザ指定）", record->mask);
  return s.fits ? 1 : 0;
}

int MicroQRCtrlr::FillPanelState(MicroQRPanelState& st) {
  Params_MicroQR& r = *record;
  st.level = r.level;
  st.versionIndex = static_cast<int16_t>(r.versionSetting + 2);
  st.modeIndex = static_cast<int16_t>(r.mode + 2);
  st.lineEnd = r.lineEnd;
  st.maskIndex = static_cast<int16_t>(r.mask + 2);
  const int fits = UpdateDataStatus(st.statusText, st.maskText);
  st.versionInUse = fits ? r.versionInUse : static_cast<int16_t>(-1);
  if (!fits) {
    std::strcpy(st.statusText, "?");
    std::strcpy(st.maskText, "?");
  }
  st.dataText = DataAsUtf8(r);
  return fits ? 0 : 1;
}

int MicroQRCtrlr::ApplyPanelState(MicroQRPanelState& st, int* rewritten) {
  Params_MicroQR& r = *record;
  *rewritten = 0;
  r.level = st.level;
  r.versionSetting = static_cast<int16_t>(st.versionIndex - 2);
  r.mode = static_cast<int16_t>(st.modeIndex - 2);
  r.mask = static_cast<int16_t>(st.maskIndex - 2);
  // A fixed version keeps only a level it has: its format information
  // would otherwise name another symbol.
  if (r.versionSetting >= 0) r.level = static_cast<int16_t>(ClampMicroQRLevel(r.versionSetting + 1, r.level));
  st.level = r.level;
  // The data text in the record's encoding; what does not fit the record is
  // cut at a whole character.
  const std::string text = IsUtf8(r) ? st.dataText : qr::Utf8ToShiftJis(st.dataText);
  qr::StoreText(IsUtf8(r), text, r.data, sizeof r.data);
  const int fits = UpdateDataStatus(st.statusText, st.maskText);
  st.versionInUse = fits ? r.versionInUse : static_cast<int16_t>(-1);
  if (!fits) {
    std::strcpy(st.statusText, "?");
    std::strcpy(st.maskText, "?");
  }
  // Real line breaks and control bytes typed into the edit become tokens of
  // the same bytes.
  qr::TokenizeControlBytes(r.data, sizeof r.data, r.lineEnd, IsUtf8(r));
  // The panel shows what the record keeps: a text cut to fit, a character
  // without a Shift-JIS form ("?"), the tokens.
  std::string kept = DataAsUtf8(r);
  if (kept != st.dataText) {
    st.dataText = std::move(kept);
    *rewritten = 1;
  }
  return fits ? 0 : 1;
}

int16_t MicroQRCtrlr::ImportDataFile() {
  Params_MicroQR& r = *record;
  int encoding = kEncodingShiftJis;
  if (!ImportRawDataFile(0, &encoding)) return -3;
  const std::string_view raw(static_cast<const char*>(gVexaGlobals->rawData_QR), static_cast<size_t>(qrRawLength));
  std::string text = QRRawToDataText(raw, r.lineEnd, SIZE_MAX, encoding).text;
  if (IsUtf8(r) && encoding != kEncodingUtf8) text = qr::ShiftJisToUtf8(text);
  else if (!IsUtf8(r) && encoding == kEncodingUtf8) text = qr::Utf8ToShiftJis(text);
  // The raw block now holds the file, not this record's analysed data.
  ForgetSymbolDataOwner(record);
  // A file whose text would be cut is refused whole: nothing of it is lost
  // without the user knowing, and the data keep what they held.
  if (text.size() > kMicroQRDataBytes) {
    ShowErrorAlert(FourCC("tLFs"));
    return -3;
  }
  std::memcpy(r.data, text.c_str(), text.size() + 1);
  return -1;
}

// --- registration

namespace {

bool KeepsShiftJis(const Params_MicroQR& r) { return r.mode != kQRModeUtf8Setting; }

struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.type = kMicroQRBarcodeType;
    units.mergeData = WholeTwoDTextMergeUnits<Params_MicroQR, KeepsShiftJis, &MicroQRCtrlr::BuildArt>();
    units.recordSize = sizeof(Params_MicroQR);
    units.fields = &MicroQRFields();
    units.setDefaults = [](void* record) { MicroQRCtrlr::SetDefaults(static_cast<Params_MicroQR*>(record)); };
    units.fillDefaults = [](void* record) { microqr::FillDefaults(static_cast<Params_MicroQR*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return microqr::CheckData(static_cast<Params_MicroQR*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return MicroQRCtrlr::CreateBarcode(static_cast<Params_MicroQR*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return MicroQRCtrlr::WriteParamTags(group, static_cast<const Params_MicroQR*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return MicroQRCtrlr::ReadParamTags(group, static_cast<Params_MicroQR*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new MicroQRCtrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<MicroQRCtrlr*>(controller); };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return MicroQRCtrlr::WritePresetRecord(text, static_cast<const Params_MicroQR*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          MicroQRCtrlr::ReadPresetRecord(text, static_cast<Params_MicroQR*>(params), index);
          return 0;
        });
  }
} gRegistration;

}  // namespace
