// Defaults, data check, build and placement of Code 128 and GS1-128.
#include "barcode/linear/Code128Units.h"

#include <cstring>
#include <string>
#include <string_view>

#include "barcode/linear/Code128Ctrlr.h"
#include "barcode/linear/encoders/Code128.h"
#include "barcode/linear/encoders/Code128Symbol.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"

namespace code128 {
namespace {

void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_CODE128*>(params)); }

const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kCode128BarcodeKind)].presetFile; }

}  // namespace

void FillDefaults(Params_CODE128* r) {
  FillFieldDefaults(r, Code128Fields());
  r->font.Resolve(kCode128TextHeightMm);
  r->replacedArt = nullptr;
}

void SetDefaults(Params_CODE128* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

int CheckData(Params_CODE128* r, char* checkText) {
  if (checkText != nullptr) std::strcpy(checkText, "??");
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kCode128BarcodeKind);
  const std::string_view data = LengthPrefixedView(r->data);
  if (data.size() >= 250) return 0;
  // Typed data has no bytes of its own in the marker range: such bytes come
  // only from damaged text, and would read as set or function characters.
  for (char c : data)
    if (static_cast<unsigned char>(c) >= kCode128CodeA) return 0;
  // A NUL-terminated copy (the field may have been filled to its last byte)
  // with room for the delimiter pair GS1-128's optimiser adds.
  char excluded[64] = {};
  std::memcpy(excluded, r->excludedChars, strnlen(r->excludedChars, kCode128ExcludedBytes));
  unsigned char internal[256];
  const short length = static_cast<short>(data.size());
  if (!r->autoEncode) {
    CODE128Ctrlr::ParseControlTags(r->data, internal, 0, length);
    return EncodeCode128Data(internal, excluded, checkText);
  }
  CODE128Ctrlr::ParseControlTags(r->data, internal, 1, length);
  const int gs1 = r->gs1Mode != 0 ? 1 : 0;
  unsigned char corrected[256];
  if (!CODE128Ctrlr::OptimizeCodeSets(internal, excluded, sizeof excluded, gs1, gs1, corrected)) return 0;
  // Only GS1-128 gives the data back changed: the (01) check digit completed
  // or corrected, kept even when the encoder then refuses the symbol.
  if (gs1) std::memcpy(r->data, corrected, corrected[0] + 1u);
  return EncodeCode128Data(internal, excluded, checkText);
}

ResultCode BuildArt(Params_CODE128* r, const RealMatrix& placement, int32_t fromDataMerge) {
  const int values = gVexaGlobals->symbolData[0];
  if (values == 0) return 0;
  BarcodeGeometry g;
  g.pathCount = 3 * values + 5 + (r->bearerBarType == kBearerTopBottom ? 2 : 0);
  g.cancelled = 0;
  if (ResultCode s = g.AllocatePaths()) return s;
  // The text is one line.
  if (r->showText && gVexaGlobals->displayText[0] > 0) {
    g.textCount = 1;
    if (ResultCode s = g.AllocateTexts()) return s;  // the geometry frees the paths
  }
  ResultCode status = BuildCode128Symbol(*r, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kCode128BarcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, r->showText, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(Params_CODE128* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kCode128BarcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(r, placement, 0);
}

}  // namespace code128
