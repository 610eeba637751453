// Defaults, data analysis, build and placement of Micro QR.
#include "barcode/twod/MicroQRUnits.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "barcode/twod/QRUnits.h"
#include "barcode/twod/QRWorkData.h"
#include "barcode/twod/TwoDWorkState.h"
#include "barcode/twod/encoders/QRGeometry.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/TextHelpers.h"

namespace microqr {
namespace {

// The analysis the shared raw block holds: valid while symbolData belongs to
// the record it was made for.
MicroQRAnalysis gLastAnalysis;

// Adapter with the callback shape that LoadLastSettingOrDefaults takes: it casts the generic
// record back to Params_MicroQR and fills the built-in values, so the loader can fall back on
// them.
void FillDefaultsOfFile(BarcodeParams* params) { FillDefaults(static_cast<Params_MicroQR*>(params)); }

// Null while there are no globals. AnalyzeRecord then returns an empty status (fits false), and
// BuildGeometry reads qrRawLength bytes from this block.
uint8_t* RawBlock() { return gVexaGlobals != nullptr ? static_cast<uint8_t*>(gVexaGlobals->rawData_QR) : nullptr; }

}  // namespace

void FillDefaults(Params_MicroQR* r) {
  FillFieldDefaults(r, MicroQRFields());
  r->showText = 0;
  // -1 means no version chosen. BuildGeometry returns 0 at once, and FormatSymbolSize gives "?".
  r->versionInUse = -1;
  r->replacedArt = nullptr;
}

void SetDefaults(Params_MicroQR* r) {
  // The last analysis's part blocks go; nothing may build from it any more.
  FreeQRDataParts();
  if (gVexaGlobals != nullptr) {
    gVexaGlobals->qrDataPartCount = 0;
    gVexaGlobals->symbolDataRecord = nullptr;
  }
  // The record is zeroed only after the part blocks are freed and the owner is cleared, so no
  // global is left pointing at a stale analysis. presetFileName is copied back on the next line
  // because the zeroing wiped it and FillDefaults keeps it as it is.
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, kBarcodeIdentities[kMicroQRBarcodeType].presetFile);
  FillDefaults(r);
  LoadLastSettingOrDefaults(r, FillDefaultsOfFile);
}

MicroQRAnalysisSettings SettingsOf(const Params_MicroQR& r) {
  MicroQRAnalysisSettings s;
  s.level = r.level;
  s.versionSetting = r.versionSetting;
  s.mode = r.mode;
  return s;
}

DataStatus AnalyzeRecord(Params_MicroQR* r) {
  DataStatus status;
  if (RawBlock() == nullptr) return status;
  // Terminates the data at index kMicroQRDataBytes, so parsing stops inside the field even when a
  // read left it unterminated.
  r->data[kMicroQRDataBytes] = '\0';
  ParseQRDataText(r->data, r->lineEnd, nullptr);
  MicroQRAnalysis a;
  ::AnalyzeMicroQRData(SettingsOf(*r), &a, &status.capacity, &status.length);
  status.fits = a.fits;
  // A version is recorded only when the data fit; otherwise -1 makes BuildGeometry and
  // FormatSymbolSize refuse.
  r->versionInUse = static_cast<int16_t>(a.fits ? a.versionInUse : -1);
  // Kept at file scope so BuildGeometry can take the version, level and chosen mode without
  // analysing again. The owner note on the next line ties it to this record.
  gLastAnalysis = a;
  NoteSymbolDataOwner(r, kMicroQRBarcodeKind);
  return status;
}

int CheckData(Params_MicroQR* r, char* checkText) {
  const bool fits = AnalyzeRecord(r).fits;
  // An empty text means the data fit, "?" means they do not, so checkText must hold at least two
  // bytes.
  if (checkText != nullptr) std::strcpy(checkText, fits ? "" : "?");
  return fits ? 1 : 0;
}

ResultCode BuildGeometry(Params_MicroQR* r, BarcodeGeometry& g, const RealMatrix& placement) {
  // -1 is set by AnalyzeRecord when the data did not fit, or by the defaults before any analysis.
  if (r->versionInUse == -1) return 0;
  // Only this record's own analysis may be drawn under its tags.
  if (!CheckDataUnlessCurrent(kMicroQRBarcodeType, r) || gVexaGlobals->symbolData[0] == 0 || !gLastAnalysis.fits)
    return 0;
  MicroQRBuildInput in;
  in.request.version = gLastAnalysis.versionInUse;
  in.request.level = gLastAnalysis.level;
  in.request.mode = gLastAnalysis.chosenMode;
  // A negative mask is passed as -1; otherwise only the low two bits are kept, e.g. 5 becomes 1.
  in.request.mask = r->mask < 0 ? -1 : (r->mask & 3);
  in.raw = std::string_view(reinterpret_cast<const char*>(RawBlock()), static_cast<size_t>(qrRawLength));
  in.geometry = QRGeometrySettings{r->moduleSize, r->quietZone, 1, r->barWidthCorrection};
  return BuildMicroQRSymbol(in, g, placement);
}

ResultCode BuildArt(Params_MicroQR* r, const RealMatrix& placement, int32_t fromDataMerge) {
  BarcodeGeometry g;
  ResultCode status = BuildGeometry(r, g, placement);
  // A nonzero code, or geometry without paths, is returned unchanged, so nothing to build yields
  // no art and code 0.
  if (status != 0 || g.pathCount == 0) return status;
  gVexaGlobals->barcodeKind = kMicroQRBarcodeKind;
  return BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, 0, 0, fromDataMerge);
}

ResultCode CreateBarcode(Params_MicroQR* r, ArtHandle referencePath) {
  // Without marked symbol data there is nothing to build.
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  // The default placement is used when there is no reference path or its placement cannot be read;
  // a failure of the default itself is returned.
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kMicroQRBarcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(r, placement, 0);
}

std::string FormatSymbolSize(const Params_MicroQR& r) {
  // Before a version is chosen there is no size to tell.
  if (r.versionInUse < 1 || r.versionInUse > kMicroQRMaxVersion) return "?";
  // The side in modules, quiet zone on both sides, times the module size. If GetMicroQRSymbolSize
  // gives 13, with quietZone 2 and moduleSize 0.5: (13 + 4) × 0.5 = 8.5.
  const double side = (GetMicroQRSymbolSize(r.versionInUse) + 2.0 * r.quietZone) * r.moduleSize;
  char text[64];
  std::snprintf(text, sizeof text, "%.4lf", side);
  // Round-tripping through four decimals drops binary noise, so %g prints 8.5 rather than
  // 8.50000001.
  const double rounded = std::strtod(text, nullptr);
  char out[128];
  FormatUtf8(out, "%g x %g", rounded, rounded);
  return out;
}

}  // namespace microqr
