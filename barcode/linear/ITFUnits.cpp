// Defaults, data check, build and placement of ITF.
#include "barcode/linear/ITFUnits.h"

#include <cstring>
#include <string>

#include "barcode/linear/encoders/ITFSymbol.h"
#include "barcode/linear/encoders/TwoOfFive.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/TextHelpers.h"

namespace itf {
namespace {

// Adapter with the BarcodeParams* signature that LoadLastSettingOrDefaults takes; it assumes the
// record is an ITF record.
void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_ITF*>(params)); }

const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kITFBarcodeKind)].presetFile; }

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The row defaults are written first; the font is then resolved against the ITF text height, and
// no art is marked for replacement.
void FillDefaults(Params_ITF* r) {
  FillFieldDefaults(r, ITFFields());
  r->font.Resolve(kITFTextHeightMm);
  r->replacedArt = nullptr;
}

void SetDefaults(Params_ITF* r) {
  // Ownership is released before the memset, which would otherwise wipe the record the owner note
  // refers to.
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  // Zeroing also cleared the preset file name, so it is restored from the kind's identity.
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

// The data is encoded from a copy, so the record changes only when the encode succeeds.
int CheckData(Params_ITF* r, char* checkText) {
  char check[3] = "";
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kITFBarcodeKind);
  unsigned char buffer[256];
  std::memcpy(buffer, r->data, sizeof buffer);
  const int valid = EncodeITFData(buffer, check);
  if (valid) {
    // The variant is derived from the published symbol data, not from the typed data.
    r->variant = static_cast<int16_t>(ITFVariantOf(PublishedSymbolTexts().symbolData));
    // A corrected check digit stays in the data; an appended one does not.
    if (buffer[0] == r->data[0]) std::memcpy(r->data, buffer, sizeof buffer);
  } else {
    // On failure the globals are cleared again, so no partial symbol stays published.
    ClearEncodedSymbolGlobals();
  }
  // Only the first character is handed on, followed by a terminator.
  if (checkText != nullptr) {
    checkText[0] = check[0];
    checkText[1] = '\0';
  }
  return valid;
}

int HasUserCheckDigit(const unsigned char* data) {
  if (data == nullptr) return 1;
  int digits = 0;
  for (int i = 1; i <= data[0]; ++i)
    if (IsDigit(data[i])) ++digits;
  // Non-digits are not counted. Example: "1490123456789" has 13 digits and returns 0, so the check
  // digit is still to come; 14 digits return 1.
  return digits == 5 || digits == 13 || digits == 15 ? 0 : 1;
}

ResultCode BuildArt(Params_ITF* r, const RealMatrix& placement, int32_t fromDataMerge) {
  const SymbolTexts texts = PublishedSymbolTexts();
  const int pathCount = ITFPathCount(*r);
  // With no paths or no symbol data, nothing is built and the result is still success.
  if (pathCount == 0 || texts.symbolData.empty()) return 0;
  BarcodeGeometry g;
  g.pathCount = pathCount;
  g.cancelled = 0;
  if (ResultCode s = g.AllocatePaths()) return s;
  if (r->showText && !texts.display.empty()) {
    g.textCount = static_cast<int32_t>(texts.display.size());
    if (ResultCode s = g.AllocateTexts()) return s;  // the geometry frees the paths
  }
  ResultCode status = BuildITFSymbol(*r, texts, g, placement);
  if (status == 0) {
    // The global kind is set before BuildBarcodeArt runs.
    gVexaGlobals->barcodeKind = kITFBarcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, r->showText, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(Params_ITF* r, ArtHandle referencePath) {
  // Without encoded symbol data, nothing is created.
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  // The reference path's placement is used when it can be read; otherwise the default placement is
  // used.
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kITFBarcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(r, placement, 0);
}

}  // namespace itf
