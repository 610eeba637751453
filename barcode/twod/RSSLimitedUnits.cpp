// Defaults, data check, height rules, build and placement of DataBar Limited.
#include "barcode/twod/RSSLimitedUnits.h"

#include "barcode/twod/RSS14Units.h"

#include <cstring>
#include <string>

#include "barcode/twod/RSSUnits.h"
#include "barcode/twod/encoders/CompositeWork.h"
#include "core/EncodedSymbol.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"

namespace rsslimited {
namespace {

// Gives FillDefaults the BarcodeParams* form that LoadLastSettingOrDefaults takes for filling in
// what a stored setting lacks.
void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_RSS*>(params)); }

// The composite's column count follows from this kind.
constexpr int16_t kLimitedLinearKind = 8;

// The preset file name comes from the identity entry of the Limited kind's barcode type.
const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kRSSLimitedBarcodeKind)].presetFile; }

// The composite part of the height: the last check's rows and a separator.
double CompositeHeight(const Params_RSS& r) { return ccRowCount * r.compositeRowHeight + r.limitedSeparatorHeight; }

}  // namespace

// FillFieldDefaults covers only the rows of the Limited table. The derived symbol height is the
// bar height plus both margins, so a bar of 10 with margins of 1 and 1 gives 12.
void FillDefaults(Params_RSS* r) {
  FillFieldDefaults(r, RSSLimitedFields());
  // Fields of the other two kinds.
  r->panelVariant = 0;
  r->segmentsPerRow = 0;
  r->ai01CheckDigitIncluded = 0;
  r->excludedChars[0] = '\0';
  r->truncatedBarHeight = 0;
  r->stackedRowHeight = 0;
  r->separatorHeight = 0;
  r->font.Resolve(kRSSTextHeightMm);
  r->symbolHeight = r->barHeight + r->topMargin + r->bottomMargin;
  r->replacedArt = nullptr;
}

// The owner note is dropped before memset zeroes the record. The preset file name is set before
// the defaults and the Last Setting load, which fill in around it.
void SetDefaults(Params_RSS* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

int BuiltVariant(const Params_RSS& r) {
  const int v = RSSUsableVariant(kRSSLimitedVariants, r.variant);
  return v < 0 ? 0 : v;
}

// Each check starts with "?" as the check text, clears the shared encoded globals and notes this
// record as their owner. It encodes a 256-byte copy of the data, then encodes the composite data
// (when the variant has one) on another copy with NUL-terminated excluded characters. If either
// encoding fails, the shared symbol data and composite text are emptied, so BuildArt and
// CreateBarcode then build nothing.
int CheckData(Params_RSS* r, char* checkText) {
  if (checkText != nullptr) std::strcpy(checkText, "?");
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kRSSLimitedBarcodeKind);
  unsigned char data[256];
  std::memcpy(data, r->data, sizeof data);
  char check[2] = "?";
  const int linear = PublishEncodedSymbol(EncodeRSSLimited(LengthPrefixedView(data)), data, check, sizeof check);
  if (checkText != nullptr) std::memcpy(checkText, check, sizeof check);
  // A digit appended to 13 digits stays out of the record: the panel shows it
  // in the check text.
  if (linear && data[0] == r->data[0]) std::memcpy(r->data, data, sizeof data);

  const int variant = BuiltVariant(*r);
  const int composite = DataBarLimitedComposite(variant);
  // The composite flags are reset on every check, so a variant without a composite leaves
  // ccRowCount at 0 for CompositeHeight.
  ccIsCCA = 0;
  ccRowCount = 0;
  int compositeValid = 1;
  if (composite > 0) {
    // Composite kind 1 is CC-A; any other positive kind leaves ccIsCCA at 0.
    ccIsCCA = composite == 1 ? 1 : 0;
    unsigned char copy[256];
    std::memcpy(copy, r->compositeData, sizeof copy);
    const RSSExcludedCopy excluded(r->compositeExcludedChars);
    compositeValid = EncodeCCData(copy, excluded.text, kLimitedLinearKind);
  }
  if (!linear || !compositeValid) {
    gVexaGlobals->symbolData[0] = 0;
    gVexaGlobals->compositeText[0] = 0;
    return 0;
  }
  return 1;
}

// Starts from the omnidirectional options and swaps in the built variant and the Limited separator
// height.
DataBarOmniOptions OptionsOf(const Params_RSS& r) {
  DataBarOmniOptions o = rss14::OptionsOf(r);
  o.variant = BuiltVariant(r);
  o.separatorHeight = r.limitedSeparatorHeight;
  return o;
}

ResultCode BuildArt(Params_RSS* r, const RealMatrix& placement, int32_t fromDataMerge) {
  // An empty shared symbol, left by a failed or cleared check, returns 0 and builds nothing.
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  const DataBarOmniOptions options = OptionsOf(*r);
  const RSSSymbolSteps steps{kRSSLimitedBarcodeKind, DataBarLimitedComposite(options.variant) > 0, &RSSLimitedPathCount, &BuildRSSLimitedSymbol};
  return BuildRSSArt(r, options, steps, placement, fromDataMerge);
}

ResultCode CreateBarcode(Params_RSS* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  // A non-zero status from the placement is returned before any build.
  if (ResultCode s = RSSPlacement(referencePath, kRSSLimitedBarcodeKind, &placement)) return s;
  return BuildArt(r, placement, 0);
}

// --- height rules

double SymbolHeightOf(const Params_RSS& r) {
  // A record that is not on its own usable line (unchosen, on a "-" line or outside the list)
  // keeps its stored height. Otherwise the height is worked out, for example: bar 10, plus 4
  // composite rows of 1 and a separator of 0.5, gives 14.5, and mode 0 adds the margins.
  const int variant = RSSUsableVariant(kRSSLimitedVariants, r.variant);
  if (variant != r.variant || variant < 0) return r.symbolHeight;
  double height = r.barHeight;
  if (DataBarLimitedComposite(variant) > 0) height += CompositeHeight(r);
  if (r.sizeDisplayMode == 0) height += r.topMargin + r.bottomMargin;
  return height;
}

// The symbol height is stored first, so an unusable variant keeps the height asked for. For
// example, asking 20 with margins of 2 and a composite of 4.5 asks for a bar of 13.5. If that bar
// is clamped, the symbol height is recomputed from the clamped bar.
void SolveSymbolHeight(Params_RSS* r, double symbolHeightMm) {
  r->symbolHeight = symbolHeightMm;
  const int variant = RSSUsableVariant(kRSSLimitedVariants, r->variant);
  if (variant != r->variant || variant < 0) return;
  const double m = r->sizeDisplayMode == 0 ? r->topMargin + r->bottomMargin : 0;
  const double e = DataBarLimitedComposite(variant) > 0 ? CompositeHeight(*r) : 0;
  if (!StoreSolvedBarHeight(r, RSSLimitedFields(), 'H', &r->barHeight, symbolHeightMm - m - e))
    r->symbolHeight = SymbolHeightOf(*r);
}

}  // namespace rsslimited
