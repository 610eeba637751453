// Defaults, data check, build and placement of Code 11.
#include "barcode/linear/Code11Units.h"

#include <cstring>

#include "barcode/linear/LinearKindUnits.h"
#include "barcode/linear/encoders/Code11.h"
#include "barcode/linear/encoders/Code11Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"

namespace code11 {
namespace {

void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_CODE11*>(params)); }

}  // namespace

void FillDefaults(Params_CODE11* r) {
  FillFieldDefaults(r, Code11Fields());
  r->font.Resolve(kCode11TextHeightMm);
  r->replacedArt = nullptr;
}

void SetDefaults(Params_CODE11* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, IdentityOfKind(kCode11BarcodeKind)->presetFile);
  FillDefaults(r);
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

int CheckData(Params_CODE11* r, char* checkText) {
  if (checkText != nullptr) {
    std::strcpy(checkText, r->checkDigitMode == kCheckDigitNone ? ""
                           : r->checkDigitKind == static_cast<int16_t>(Code11CheckKind::kCAndK) ? "??"
                                                                                                 : "?");
  }
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kCode11BarcodeKind);
  unsigned char copy[256];
  std::memcpy(copy, r->data, sizeof copy);
  const int valid = EncodeCode11Data(copy, r->checkDigitMode, r->checkDigitKind, checkText);
  if (!valid) ClearEncodedSymbolGlobals();
  return valid;
}

ResultCode BuildArt(Params_CODE11* r, const RealMatrix& placement, int32_t fromDataMerge) {
  const int32_t paths = 3 * gVexaGlobals->symbolData[0] + 7 + (r->bearerBarType == kBearerTopBottom ? 2 : 0);
  return BuildLinearArt(r, paths, kCode11BarcodeKind, fromDataMerge,
                        [&](BarcodeGeometry& g) { return BuildCode11Symbol(*r, g, placement); });
}

ResultCode CreateBarcode(Params_CODE11* r, ArtHandle referencePath) {
  return CreateLinearBarcode(referencePath, kCode11BarcodeKind,
                             [&](const RealMatrix& placement) { return BuildArt(r, placement, 0); });
}

}  // namespace code11
