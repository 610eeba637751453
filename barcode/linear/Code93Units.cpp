// Defaults, data check, build and placement of Code 93.
#include "barcode/linear/Code93Units.h"

#include <cstring>

#include "barcode/linear/Code93Ctrlr.h"
#include "barcode/linear/LinearKindUnits.h"
#include "barcode/linear/encoders/Code93.h"
#include "barcode/linear/encoders/Code93Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"

namespace code93 {
namespace {

// This adapter gives FillDefaults the BarcodeParams signature that LoadLastSettingOrDefaults
// takes.
void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_CODE93*>(params)); }

}  // namespace

// replacedArt is not a row of the table, so it is cleared here by hand.
void FillDefaults(Params_CODE93* r) {
  FillFieldDefaults(r, Code93Fields());
  r->font.Resolve(kCode93TextHeightMm);
  r->replacedArt = nullptr;
}

void SetDefaults(Params_CODE93* r) {
  // The record is dropped as the noted owner of the symbol data before its bytes are wiped.
  // CheckData notes a record as owner.
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  // presetFileName is restored right after the memset. FillDefaults leaves it alone.
  std::strcpy(r->presetFileName, IdentityOfKind(kCode93BarcodeKind)->presetFile);
  FillDefaults(r);
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

int CheckData(Params_CODE93* r, char* checkText) {
  if (checkText != nullptr) std::strcpy(checkText, "??");
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kCode93BarcodeKind);
  // ParseControlTags needs no more room than its length-prefixed input, and that input fits in 256
  // bytes.
  unsigned char parsed[256];
  CODE93Ctrlr::ParseControlTags(r->data, parsed);
  // A NUL-terminated copy: the field may have been filled to its last byte.
  char excluded[kCode93ExcludedCapacity];
  // n is at most 31, so the terminator at excluded[n] always fits in the 32-byte buffer.
  const size_t n = strnlen(r->excludedChars, kCode93ExcludedBytes);
  std::memcpy(excluded, r->excludedChars, n);
  excluded[n] = '\0';
  const int valid = EncodeCode93Data(parsed, excluded, checkText);
  // An invalid result also empties the globals, so symbolData[0] reads 0 afterwards.
  if (!valid) ClearEncodedSymbolGlobals();
  return valid;
}

ResultCode BuildArt(Params_CODE93* r, const RealMatrix& placement, int32_t fromDataMerge) {
  // The path count grows with the encoded symbol. For example, symbolData[0] = 20 with
  // top-and-bottom bearer bars gives 3·20 + 8 + 2 = 70.
  const int32_t paths = 3 * gVexaGlobals->symbolData[0] + 8 + (r->bearerBarType == kBearerTopBottom ? 2 : 0);
  return BuildLinearArt(r, paths, kCode93BarcodeKind, fromDataMerge,
                        [&](BarcodeGeometry& g) { return BuildCode93Symbol(*r, g, placement); });
}

ResultCode CreateBarcode(Params_CODE93* r, ArtHandle referencePath) {
  // A placement from the reference path is built with fromDataMerge set to 0.
  return CreateLinearBarcode(referencePath, kCode93BarcodeKind,
                             [&](const RealMatrix& placement) { return BuildArt(r, placement, 0); });
}

}  // namespace code93
