// Defaults, data check, build and placement of Code 39.
#include "barcode/linear/Code39Units.h"

#include <cstring>
#include <string>

#include "barcode/linear/encoders/Code39.h"
#include "barcode/linear/encoders/Code39Symbol.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"

namespace code39 {
namespace {

void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_CODE39*>(params)); }

const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kCode39BarcodeKind)].presetFile; }

}  // namespace

void FillDefaults(Params_CODE39* r) {
  FillFieldDefaults(r, Code39Fields());
  r->font.Resolve(kCode39TextHeightMm);
  r->replacedArt = nullptr;
}

void SetDefaults(Params_CODE39* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

int CheckData(Params_CODE39* r, char* checkText) {
  if (checkText != nullptr) std::strcpy(checkText, r->checkDigitMode == kCheckDigitNone ? "" : "?");
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kCode39BarcodeKind);
  const std::string_view typed = LengthPrefixedView(r->data);
  const std::string data = r->fullASCII ? ParseFullASCIITags(typed) : std::string(typed);
  std::string framed;
  if (r->startStopInData) {
    framed = data;
  } else {
    if (data.size() > kCode39DataBytes + 1) return 0;
    framed = "*" + data + "*";
  }
  // What no length byte holds is refused before it is stored.
  if (framed.size() > 255) return 0;
  unsigned char buffer[256];
  StoreLengthPrefixed(buffer, framed);
  // A NUL-terminated copy: the field may have been filled to its last byte.
  char excluded[kCode39ExcludedCapacity];
  const size_t n = strnlen(r->excludedChars, kCode39ExcludedBytes);
  std::memcpy(excluded, r->excludedChars, n);
  excluded[n] = '\0';
  const int valid = EncodeCode39Data(buffer, r->fullASCII, r->checkDigitMode, r->checkDigitKind, excluded, checkText);
  if (!valid) ClearEncodedSymbolGlobals();
  return valid;
}

ResultCode BuildArt(Params_CODE39* r, const RealMatrix& placement, int32_t fromDataMerge) {
  const int characters = gVexaGlobals->symbolData[0];
  if (characters == 0) return 0;
  BarcodeGeometry g;
  g.pathCount = 5 * characters + 1 + (r->bearerBarType == kBearerTopBottom ? 2 : 0);
  g.cancelled = 0;
  if (ResultCode s = g.AllocatePaths()) return s;
  if (r->showText && gVexaGlobals->displayText[0] > 0) {
    g.textCount = gVexaGlobals->displayText[0];
    if (ResultCode s = g.AllocateTexts()) return s;  // the geometry frees the paths
  }
  ResultCode status = BuildCode39Symbol(*r, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kCode39BarcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, r->showText, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(Params_CODE39* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kCode39BarcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(r, placement, 0);
}

}  // namespace code39
