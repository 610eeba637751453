// The EAN/UPC panel controller, and the four kinds' registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/eanupc/EANUPCCtrlr.h"

#include <cmath>
#include <cstring>

#include "barcode/eanupc/EANUPCViewController.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"
#include "presets/PresetKinds.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

using L = EANUPCLimits;

// The standard character height of the human-readable text.
constexpr double kStandardTextHeightPt = kEANUPCTextHeightMm * 72 / 25.4;

double InRange(double v, double lo, double hi) {
  if (std::isnan(v) || v < lo) return lo;
  return v > hi ? hi : v;
}

// A NUL-terminated text into a length-prefixed field; a text that does not
// fit leaves the field as it was.
void StoreLengthPrefixed(unsigned char* field, const char* text) {
  const size_t n = std::strlen(text);
  if (n > 255) return;
  field[0] = static_cast<unsigned char>(n);
  std::memcpy(field + 1, text, n);
}

void LengthPrefixedToC(const unsigned char* field, char* out) {
  std::memcpy(out, field + 1, field[0]);
  out[field[0]] = '\0';
}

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

}  // namespace

// --- the panel controller

EANUPCCtrlr::EANUPCCtrlr(const EANUPCKind& k, void** slot) : kind(k) {
  VexaGlobals* g = gVexaGlobals;
  barcodeType = kind.barcodeType;
  RecordBlock made;
  ThrowIfError(sSPBlocks->AllocateBlock(sizeof(Params_EANUPC), kBarcodeIdentities[kind.barcodeType].recordName,
                                        &made.block));
  record = static_cast<Params_EANUPC*>(made.block);
  std::memset(static_cast<void*>(record), 0, sizeof *record);
  g->currentBarcodeParams = record;
  std::strcpy(record->presetFileName, PresetFileOf(kind));
  eanupc::SetDefaults(kind, record);
  params = record;
  minLimits = L::minLimits;
  maxLimits = L::maxLimits;

  PanelPlatformWindow window = nullptr;
  ThrowIfError(sAIPanel->GetPlatformWindow(panel, &window));
  auto* dialog = new EANUPCViewController(CWnd::FromHandle(window), this);
  view = dialog;
  if (dialog->m_hWnd == nullptr) throw ai::Error(kResultIoError);
  // The panel shows the dialog cut at its separator line at first.
  RECT whole{}, line{};
  dialog->GetWindowRect(&whole);
  if (CWnd* separator = dialog->GetDlgItem(kEANUPCSeparatorId)) separator->GetWindowRect(&line);
  else line = whole;
  AttachToPanel(whole.bottom - line.top);

  made.kept = true;
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

double EANUPCCtrlr::Scale() const {
  return record != nullptr && record->scaleFactor > 0 ? record->scaleFactor : 1.0;
}

void EANUPCCtrlr::RefreshView() {
  if (EANUPCViewController* v = static_cast<EANUPCViewController*>(view)) v->RefreshFromParams();
}

ResultCode EANUPCCtrlr::SetCreateButtonMode(int32_t regenerate) {
  if (BarcodeViewController* v = BarcodeView()) v->SetCreateButtonLabel(regenerate);
  return 0;
}

void EANUPCCtrlr::SetSizeDisplayMode(int16_t index) { record->sizeDisplayMode = index; }

void EANUPCCtrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  // The width needs this record's own data check.
  if (!CheckDataUnlessCurrent(kind.barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  const double w = kind.symbolWidth(*record) * Scale();
  if (!(w >= 0)) return;
  HostStringRef formatted = nullptr;
  if (sAIUser->FormatReal(w, 4, &formatted) != kNoErr || formatted == nullptr) return;
  std::string utf8;
  size_t needed = 0;
  const SPErr r = sAIUnicodeString->GetUtf8(formatted, nullptr, 0, &needed);
  if (r == kNoErr || r == kBufferTooShortErr) {
    utf8.assign(needed + 1, '\0');
    if (sAIUnicodeString->GetUtf8(formatted, utf8.data(), utf8.size(), nullptr) == kNoErr) utf8.resize(needed);
    else utf8.clear();
  }
  sAIUnicodeString->Dispose(formatted);
  if (utf8.empty()) return;
  const size_t n = WholeUtf8Prefix(utf8.data(), utf8.size() < 127 ? utf8.size() : 127);
  std::memcpy(text, utf8.data(), n);
  text[n] = '\0';
}

namespace {

// Both bearer bars count in the whole symbol's height unless there are none.
double BearerAllowance(const Params_EANUPC& r) {
  return r.bearerBarType == 2 ? 0.0 : 2.0 * static_cast<float>(r.bearerBarWidth);
}

}  // namespace

double EANUPCCtrlr::GetSymbolHeight() {
  Params_EANUPC& r = *record;
  switch (r.sizeDisplayMode) {
    case 0:
      r.symbolHeight = r.topMargin + r.barHeight + r.bottomMargin + BearerAllowance(r);
      break;
    case 1:
      r.symbolHeight = r.topMargin + r.barHeight + r.bottomMargin;
      break;
    case 2:
      r.symbolHeight = r.barHeight;
      break;
    default:
      break;
  }
  return r.symbolHeight * Scale();
}

ResultCode EANUPCCtrlr::SetSymbolHeight(double& value) {
  Params_EANUPC& r = *record;
  const double s = Scale();
  ClampToLimit(value, L::kSymbolHeight);
  r.symbolHeight = value / s;
  // What the symbol height holds besides the data bars, by read-out mode.
  double besides = 0;
  switch (r.sizeDisplayMode) {
    case 0:
      besides = r.topMargin + r.bottomMargin + BearerAllowance(r);
      break;
    case 1:
      besides = r.topMargin + r.bottomMargin;
      break;
    case 2:
      besides = 0;
      break;
    default:
      return 0;
  }
  // The derived heights stay in the bar heights' range; the symbol height
  // shown is then the one the bars can give.
  const double bar = InRange(r.symbolHeight - besides, L::minLimits[L::kBarHeight] / s, L::maxLimits[L::kBarHeight] / s);
  if (bar != r.symbolHeight - besides) {
    r.symbolHeight = bar + besides;
    value = r.symbolHeight * s;
  }
  const double d = static_cast<float>(r.barHeight - bar);
  r.barHeight = bar;
  r.guardBarHeight =
      InRange(r.guardBarHeight - d, L::minLimits[L::kGuardBarHeight] / s, L::maxLimits[L::kGuardBarHeight] / s);
  r.addOnBarHeight =
      InRange(r.addOnBarHeight - d, L::minLimits[L::kAddOnBarHeight] / s, L::maxLimits[L::kAddOnBarHeight] / s);
  // A text placed above the bars' bottom keeps its distance from their top.
  if (r.textVerticalPosition < 0)
    r.textVerticalPosition = InRange(r.textVerticalPosition + d, L::minLimits[L::kTextVerticalPosition] / s,
                                     L::maxLimits[L::kTextVerticalPosition] / s);
  if (r.addOnTextVerticalPosition < 0)
    r.addOnTextVerticalPosition =
        InRange(r.addOnTextVerticalPosition + d, L::minLimits[L::kAddOnTextVerticalPosition] / s,
                L::maxLimits[L::kAddOnTextVerticalPosition] / s);
  return 0;
}

void EANUPCCtrlr::SetBearerBarType(int16_t index) { record->bearerBarType = index; }

double EANUPCCtrlr::ApplyStandardTextSize() {
  record->font.size = record->font.StandardTextSize(kStandardTextHeightPt);
  return record->font.size * Scale();
}

void EANUPCCtrlr::SetOutlineText(int32_t flag) { record->outlineText = flag ? 1 : 0; }
void EANUPCCtrlr::SetTransparentBackground(int32_t flag) { record->transparentBackground = flag ? 1 : 0; }

ResultCode EANUPCCtrlr::SetScale(double& value) {
  record->scaleFactor = ClampToLimit(value, L::kScale) / 100;
  return 0;
}

ResultCode EANUPCCtrlr::SetBarHeight(double& value) {
  record->barHeight = ClampToLimit(value, L::kBarHeight) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetSymbolGap(double& value) {
  record->symbolGap = ClampToLimit(value, L::kSymbolGap) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetLeftMargin(double& value) {
  record->leftMargin = ClampToLimit(value, L::kLeftMargin) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetRightMargin(double& value) {
  record->rightMargin = ClampToLimit(value, L::kRightMargin) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetTopMargin(double& value) {
  record->topMargin = ClampToLimit(value, L::kTopMargin) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetBottomMargin(double& value) {
  record->bottomMargin = ClampToLimit(value, L::kBottomMargin) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetBearerBarWidth(double& value) {
  record->bearerBarWidth = ClampToLimit(value, L::kBearerBarWidth) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetBarWidthCorrection(double& value) {
  record->barWidthCorrection = ClampToLimit(value, L::kBarWidthCorrection);
  return 0;
}

int16_t EANUPCCtrlr::SetFontIndex(int16_t index) {
  const int16_t held = record->font.fontIndex;
  if (index >= 0) record->font.fontIndex = index;
  return held;
}

void EANUPCCtrlr::SetFontName(const unsigned char* name) {
  if (name != nullptr) std::memcpy(record->font.fontName, name, static_cast<size_t>(name[0]) + 1);
}

ResultCode EANUPCCtrlr::SetTextSize(double& value) {
  const double s = Scale();
  value = InRange(value, L::minLimits[L::kTextSize] * s, L::maxLimits[L::kTextSize] * s);
  record->font.size = value / s;
  return 0;
}

ResultCode EANUPCCtrlr::SetTextVerticalPosition(double& value) {
  record->textVerticalPosition = ClampToLimit(value, L::kTextVerticalPosition) / Scale();
  return 0;
}

void EANUPCCtrlr::SetTextAlignment(int16_t index) { record->textAlignment = index; }

ResultCode EANUPCCtrlr::SetTracking(double& value) {
  record->tracking = ClampToLimit(value, L::kTracking);
  return 0;
}
ResultCode EANUPCCtrlr::SetHorizontalScale(double& value) {
  record->horizontalScale = ClampToLimit(value, L::kHorizontalScale);
  return 0;
}

ResultCode EANUPCCtrlr::SetGuardBarHeight(double& value) {
  record->guardBarHeight = ClampToLimit(value, L::kGuardBarHeight) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetAddOnBarHeight(double& value) {
  record->addOnBarHeight = ClampToLimit(value, L::kAddOnBarHeight) / Scale();
  return 0;
}
ResultCode EANUPCCtrlr::SetAddOnTextVerticalPosition(double& value) {
  record->addOnTextVerticalPosition = ClampToLimit(value, L::kAddOnTextVerticalPosition) / Scale();
  return 0;
}

int EANUPCCtrlr::GetData(char* mainText, char* addOnText, char* checkText) {
  LengthPrefixedToC(record->data, mainText);
  LengthPrefixedToC(record->addOnData, addOnText);
  return eanupc::CheckData(kind, record, checkText) ? 0 : 1;
}

int EANUPCCtrlr::SetData(char* mainText, const char* addOnText, char* checkText) {
  StoreLengthPrefixed(record->data, mainText);
  StoreLengthPrefixed(record->addOnData, addOnText);
  if (!eanupc::CheckData(kind, record, checkText)) return 1;
  // A corrected check digit goes back to the panel.
  if (record->data[0] == std::strlen(mainText)) LengthPrefixedToC(record->data, mainText);
  return 0;
}

// --- registration

namespace {

template <typename Ctrlr>
void RegisterKind() {
  const EANUPCKind& kind = Ctrlr::Kind();
  BarcodeKindUnits units{};
  units.type = kind.barcodeType;
  units.recordSize = sizeof(Params_EANUPC);
  units.checkData = [](void* record, char* checkText) {
    return Ctrlr::CheckData(static_cast<Params_EANUPC*>(record), checkText);
  };
  units.createBarcode = [](void* record, ArtHandle referencePath) {
    return Ctrlr::CreateBarcode(static_cast<Params_EANUPC*>(record), referencePath);
  };
  units.writeParamTags = [](ArtHandle group, const void* record) {
    return Ctrlr::WriteParamTags(group, static_cast<const Params_EANUPC*>(record));
  };
  units.readParamTags = [](ArtHandle group, void* record) {
    return Ctrlr::ReadParamTags(group, static_cast<Params_EANUPC*>(record));
  };
  units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new Ctrlr(recordSlot); };
  units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<Ctrlr*>(controller); };
  RegisterBarcodeKindUnits(units);
  RegisterPresetKind(
      PresetFileOf(kind),
      [](PresetRecordText& text, const BarcodeParams* params) {
        return EANUPCCtrlr::WritePresetRecord(text, static_cast<const Params_EANUPC*>(params));
      },
      [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
        Ctrlr::ReadPresetRecord(text, static_cast<Params_EANUPC*>(params), index);
        return 0;
      },
      true);
}

struct Registration {
  Registration() {
    RegisterKind<JAN13Ctrlr>();
    RegisterKind<JAN8Ctrlr>();
    RegisterKind<UPCACtrlr>();
    RegisterKind<UPCECtrlr>();
  }
} gRegistration;

}  // namespace
