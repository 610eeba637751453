// Defaults, data check, build and placement of NW-7.
#include "barcode/linear/NW7Units.h"

#include <cstring>
#include <optional>
#include <string>

#include "barcode/linear/LinearKindUnits.h"
#include "barcode/linear/encoders/NW7.h"
#include "barcode/linear/encoders/NW7Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"

namespace nw7 {
namespace {

// An adapter that lets LoadLastSettingOrDefaults, which works on any BarcodeParams, fill NW-7's
// defaults.
void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_NW7*>(params)); }

}  // namespace

// The rows give each field its built-in value. The font is then resolved against the standard text
// height, and replacedArt is cleared so that a fresh record replaces no art.
void FillDefaults(Params_NW7* r) {
  FillFieldDefaults(r, NW7Fields());
  r->font.Resolve(kNW7TextHeightMm);
  r->replacedArt = nullptr;
}

// The memset leaves presetFileName empty, so the kind's preset file is copied in before the
// defaults and "Last Setting" are applied over it.
void SetDefaults(Params_NW7* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, IdentityOfKind(kNW7BarcodeKind)->presetFile);
  FillDefaults(r);
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

// checkText is set before framing, so it holds "" or "?" even when the framing is refused. The
// globals are cleared first, so a refusal leaves symbolData empty.
int CheckData(Params_NW7* r, char* checkText) {
  if (checkText != nullptr) std::strcpy(checkText, r->checkDigitMode == kCheckDigitNone ? "" : "?");
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kNW7BarcodeKind);
  // Data that leaves no room for the start, the stop and a check character
  // is refused before it is framed.
  const std::optional<std::string> framed = FrameNW7Data(LengthPrefixedView(r->data), r->startChar, r->stopChar);
  if (!framed) return 0;
  unsigned char buffer[256];
  StoreLengthPrefixed(buffer, *framed);
  // A NUL-terminated copy: the field may have been filled to its last byte.
  char excluded[kNW7ExcludedCapacity];
  const size_t n = strnlen(r->excludedChars, kNW7ExcludedBytes);
  std::memcpy(excluded, r->excludedChars, n);
  excluded[n] = '\0';
  const int valid = EncodeNW7Data(buffer, r->checkDigitMode, r->checkDigitKind, excluded, checkText);
  // After an invalid check the globals are cleared, so symbolData[0] is 0 and BuildArt and
  // CreateBarcode return 0 without drawing.
  if (!valid) ClearEncodedSymbolGlobals();
  return valid;
}

ResultCode BuildArt(Params_NW7* r, const RealMatrix& placement, int32_t fromDataMerge) {
  // Four paths per unit of symbolData[0], one more, and two for top and bottom bearer bars. For
  // example, 10 gives 43 paths with top and bottom bars and 41 with a frame or none.
  const int32_t paths = 4 * gVexaGlobals->symbolData[0] + 1 + (r->bearerBarType == kBearerTopBottom ? 2 : 0);
  return BuildLinearArt(r, paths, kNW7BarcodeKind, fromDataMerge,
                        [&](BarcodeGeometry& g) { return BuildNW7Symbol(*r, g, placement); });
}

// Passes fromDataMerge as 0, since a build from the panel is never part of a data merge.
ResultCode CreateBarcode(Params_NW7* r, ArtHandle referencePath) {
  return CreateLinearBarcode(referencePath, kNW7BarcodeKind,
                             [&](const RealMatrix& placement) { return BuildArt(r, placement, 0); });
}

}  // namespace nw7
