// The postal kinds' rows of facts, defaults, data check, build, placement
// and size read-out.
#include "barcode/postal/PostalUnits.h"

#include <cstring>

#include "barcode/postal/encoders/Postal.h"
#include "barcode/postal/encoders/PostalSymbol.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/CharHelpers.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"

namespace {

int EncodeJapanPostWorking(unsigned char* working, char* checkText) { return EncodeJapanPostData(working, checkText); }
int32_t JapanPostPaths(int) { return kJapanPostBarCount + 1; }
int32_t PostNetPaths(int codes) { return PostNetPathCount(codes); }

const char* PresetFile(const PostalKind& kind) {
  return kBarcodeIdentities[BarcodeTypeOfKind(kind.barcodeKind)].presetFile;
}

}  // namespace

const PostalKind kJapanPostKind = {kJapanPostBarcodeKind, &JapanPostFields, &EncodeJapanPostWorking,
                                   &GetJapanPostSymbolSize, &JapanPostPaths, &BuildJapanPostSymbol};
const PostalKind kPostNetKind = {kPostNetBarcodeKind, &PostNetFields, &EncodePostNetData, &GetPostNetSymbolSize,
                                 &PostNetPaths, &BuildPostNetSymbol};

namespace postal {

void FillDefaults(const PostalKind& kind, Params_POST* r) {
  FillFieldDefaults(r, kind.fields());
  r->showText = 0;
  r->replacedArt = nullptr;
}

void SetDefaults(const PostalKind& kind, Params_POST* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile(kind));
  FillDefaults(kind, r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  const auto fill = kind.barcodeKind == kJapanPostBarcodeKind
                        ? +[](BarcodeParams* p) { FillDefaults(kJapanPostKind, static_cast<Params_POST*>(p)); }
                        : +[](BarcodeParams* p) { FillDefaults(kPostNetKind, static_cast<Params_POST*>(p)); };
  LoadLastSettingOrDefaults(r, fill);
  r->showText = 0;
}

int CheckData(const PostalKind& kind, Params_POST* r, char* checkText) {
  char check[kPostalCheckBytes] = "?";
  NoteSymbolDataOwner(r, kind.barcodeKind);
  // A copy: PostNet appends its check digit to the data it checks.
  unsigned char working[256];
  CopyLengthPrefixed(r->data, working);
  const int valid = kind.encode(working, check);
  if (!valid) ClearEncodedSymbolGlobals();
  if (checkText != nullptr) std::memcpy(checkText, check, sizeof check);
  return valid;
}

ResultCode BuildArt(const PostalKind& kind, Params_POST* r, const RealMatrix& placement, int32_t fromDataMerge) {
  const int codes = gVexaGlobals->symbolData[0];
  if (codes == 0) return 0;
  BarcodeGeometry g;
  g.pathCount = kind.pathCount(codes);
  g.cancelled = 0;
  if (ResultCode s = g.AllocatePaths()) return s;
  ResultCode status = kind.build(*r, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kind.barcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, 0, 0, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(const PostalKind& kind, Params_POST* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kind.barcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(kind, r, placement, 0);
}

void FormatSymbolSize(const PostalKind& kind, const Params_POST& r, char* text) {
  std::strcpy(text, "?");
  double w = 0, h = 0;
  if (gVexaGlobals->symbolData[0] == 0 || !kind.symbolSize(r, &w, &h)) return;
  std::strcpy(text, FormatSizeReadOut(w * r.scaleFactor, h * r.scaleFactor).c_str());
}

}  // namespace postal
