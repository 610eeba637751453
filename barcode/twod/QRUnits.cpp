// Defaults, data analysis, build and placement of QR Code.
#include "barcode/twod/QRUnits.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "barcode/twod/QRDataText.h"
#include "barcode/twod/QRMobileFormats.h"
#include "barcode/twod/QRWorkData.h"
#include "barcode/twod/TwoDWorkState.h"
#include "barcode/twod/encoders/QRGeometry.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/TextHelpers.h"
#include "sdk/SuitePointers.h"
#include "sdk/suites/CharacterEncoding.h"

namespace qr {
namespace {

// The analysis the shared raw block and part slots hold: valid while
// symbolData belongs to the record it was made for.
QRAnalysis gLastAnalysis;

void FillDefaultsOfFile(BarcodeParams* params) { FillDefaults(static_cast<Params_QR*>(params)); }

uint8_t* RawBlock() { return gVexaGlobals != nullptr ? static_cast<uint8_t*>(gVexaGlobals->rawData_QR) : nullptr; }

// The attachment's raw data from its field record into the shared block.
void LoadAttachmentRaw(const Params_QR& r) {
  std::string text, raw;
  const bool ok = ComposeMobileText(kQRDataAttachment, r.mobileFields, &text, &raw) == 0;
  uint8_t* block = RawBlock();
  if (block == nullptr) return;
  if (!ok) raw.clear();
  std::memcpy(block, raw.data(), raw.size());
  qrRawLength = static_cast<int32_t>(raw.size());
  qrRawDataComplete = ok ? 1 : 0;
}

// The data text into the shared block; a GS1 text prepared first.
void LoadDataTextRaw(Params_QR& r) {
  r.data[kQRDataBytes] = '\0';
  if (r.gs1 != 1) {
    ParseQRDataText(r.data, r.lineEnd, nullptr);
    return;
  }
  const QRGS1Text t = PrepareGS1QRDataText(r.data, std::string_view(r.excludedChars, strnlen(r.excludedChars, kQRExcludedBytes)));
  if (t.corrected.size() <= kQRDataBytes && t.corrected != r.data)
    std::memcpy(r.data, t.corrected.c_str(), t.corrected.size() + 1);
  ParseQRDataText(t.prepared.c_str(), r.lineEnd, t.dropSet.c_str());
  if (!t.valid) qrRawDataComplete = 0;
}

// The file name of an attachment as the data text shows it (Shift-JIS unless
// the record is UTF-8; the data text of type 15 is Shift-JIS).
std::string AttachmentDisplayName(const std::string& utf8) { return Utf8ToShiftJis(utf8); }

}  // namespace

void FillDefaults(Params_QR* r) {
  FillFieldDefaults(r, QRFields());
  r->showText = 0;
  r->versionInUse = -1;
  r->partsInUse = 1;
  r->replacedArt = nullptr;
}

void SetDefaults(Params_QR* r) {
  // The last analysis's part blocks go; nothing may build from it any more.
  FreeQRDataParts();
  if (gVexaGlobals != nullptr) {
    gVexaGlobals->qrDataPartCount = 0;
    gVexaGlobals->symbolDataRecord = nullptr;
  }
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, kBarcodeIdentities[kQRBarcodeType].presetFile);
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  LoadLastSettingOrDefaults(r, FillDefaultsOfFile);
}

QRAnalysisSettings SettingsOf(const Params_QR& r) {
  QRAnalysisSettings s;
  s.model = r.model == 0 ? kQRModel1 : kQRModel2;
  s.level = r.level;
  s.versionSetting = s.model == kQRModel2 ? r.versionModel2 : r.versionModel1;
  s.mode = r.mode;
  s.partCount = r.partCount;
  s.gs1 = r.gs1 == 1;
  s.dataType = r.dataType;
  return s;
}

DataStatus AnalyzeRecord(Params_QR* r) {
  DataStatus status;
  if (RawBlock() == nullptr) return status;
  if (r->dataType == kQRDataAttachment) LoadAttachmentRaw(*r);
  else LoadDataTextRaw(*r);
  QRAnalysis a;
  ::AnalyzeQRData(SettingsOf(*r), &a, &status.capacity, &status.length);
  status.fits = a.fits;
  r->versionInUse = static_cast<int16_t>(a.versionInUse);
  r->partsInUse = static_cast<int16_t>(a.partsInUse);
  gLastAnalysis = a;
  NoteSymbolDataOwner(r, kQRBarcodeKind);
  return status;
}

int CheckData(Params_QR* r, char* checkText) {
  const bool fits = AnalyzeRecord(r).fits;
  if (checkText != nullptr) std::strcpy(checkText, fits ? "" : "?");
  return fits ? 1 : 0;
}

ResultCode BuildArt(Params_QR* r, const RealMatrix& placement, int32_t fromDataMerge) {
  if (r->versionInUse == -1) return 0;
  // Only this record's own analysis may be drawn under its tags.
  if (!CheckDataUnlessCurrent(kQRBarcodeType, r) || gVexaGlobals->symbolData[0] == 0 || !gLastAnalysis.fits) return 0;
  QRBuildInput in;
  in.settings = SettingsOf(*r);
  in.analysis = gLastAnalysis;
  in.raw = std::string_view(reinterpret_cast<const char*>(RawBlock()), static_cast<size_t>(qrRawLength));
  in.mask = r->mask;
  in.geometry = QRGeometrySettings{r->moduleSize, r->quietZone, r->maxColumns, r->barWidthCorrection};
  BarcodeGeometry g;
  ResultCode status = BuildQRSymbol(in, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kQRBarcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, 0, 0, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(Params_QR* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kQRBarcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(r, placement, 0);
}

std::string FormatSymbolSize(const Params_QR& r) {
  const QRSetSize size = GetQRSetSize(r.versionInUse, r.partsInUse, r.quietZone, r.moduleSize, r.maxColumns);
  // Four decimals, as the panel's other read-outs round.
  auto rounded = [](double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4lf", v);
    return std::strtod(text, nullptr);
  };
  char text[128];
  FormatUtf8(text, "%g x %g", rounded(size.width), rounded(size.height));
  return text;
}

ResultCode ComposeMobileData(int16_t type, const char* fields, char* out) {
  std::string text;
  const std::string_view record(fields, strnlen(fields, kQRMobileFieldBytes));
  if (ResultCode r = ComposeMobileText(type, record, &text, nullptr, AttachmentDisplayName)) return r;
  const size_t n = text.size() > kQRDataBytes ? WholeShiftJisPrefix(text.data(), kQRDataBytes) : text.size();
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return 0;
}

// The conversions are the core's; the kind keeps its names for its callers.
std::string ShiftJisToUtf8(std::string_view sjis) { return ShiftJisTextToUtf8(sjis); }
std::string Utf8ToShiftJis(std::string_view utf8) { return Utf8TextToShiftJis(utf8); }

void StoreText(bool utf8, const std::string& text, char* out, size_t capacity) {
  size_t n = strnlen(text.c_str(), text.size());
  if (n > capacity - 1)
    n = utf8 ? WholeUtf8Prefix(text.data(), capacity - 1) : WholeShiftJisPrefix(text.data(), capacity - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

void StoreRecordText(const Params_QR& r, const std::string& text, char* out, size_t capacity) {
  StoreText(r.mode == kQRModeUtf8Setting, text, out, capacity);
}

bool TokenizeControlBytes(char* data, size_t capacity, int lineEnd, bool utf8) {
  const size_t n = strnlen(data, capacity - 1);
  if (FindControlByte(std::string_view(data, n), 0) == n) return false;
  const QRDataText t = QRRawToDataText(std::string_view(data, n), lineEnd, capacity - 1, utf8 ? 1 : 17);
  std::memcpy(data, t.text.data(), t.text.size());
  data[t.text.size()] = '\0';
  return true;
}

}  // namespace qr
