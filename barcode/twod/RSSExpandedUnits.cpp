// Defaults, data check, height rules, build and placement of DataBar Expanded.
#include "barcode/twod/RSSExpandedUnits.h"

#include <cstring>
#include <string>

#include "barcode/twod/RSS14Units.h"
#include "barcode/twod/RSSUnits.h"
#include "barcode/twod/encoders/CompositeWork.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"

namespace rssexpanded {
namespace {

// Adapter with the generic record type that LoadLastSettingOrDefaults calls back with.
void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_RSS*>(params)); }

const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kRSSExpandedBarcodeKind)].presetFile; }

// The bit string stays with the check that made it, beside the texts it
// belongs to.
std::string& Bits() {
  // One string shared by every Expanded record and replaced on each check; PathCount and Build
  // read it.
  static std::string bits;
  return bits;
}

void PublishBits(const std::string& bits) {
  Bits() = bits;
  // Copied only when the host buffer exists; it is cut to 2047 characters plus a terminator. For
  // example, a 3000-character string keeps its first 2047.
  if (gVexaGlobals->bitStr_RSSExp != nullptr) {
    char* out = static_cast<char*>(gVexaGlobals->bitStr_RSSExp);
    const size_t n = std::min<size_t>(bits.size(), 2047);
    std::memcpy(out, bits.data(), n);
    out[n] = '\0';
  }
}

// Symbol characters a row, 0 for the one-row variants.
int SegmentsOf(const Params_RSS& r, int variant) { return DataBarExpandedStacked(variant) ? r.segmentsPerRow : 0; }

// Uses ccRowCount from the last check.
double CompositeHeight(const Params_RSS& r) { return ccRowCount * r.compositeRowHeight + r.separatorHeight; }

// Bar rows of the last check's symbol.
int RowsOf(const Params_RSS& r, int variant) {
  const int n = rssExpSymbolCharCount;
  const int s = r.segmentsPerRow;
  // Computes ceil(n / s). For example, n = 10 and s = 4 give 3 rows, and n = 4 and s = 4 give 1
  // row.
  if (!DataBarExpandedStacked(variant) || s < 2 || n <= s) return 1;
  return (n + s - 1) / s;
}

// The text argument is ignored; the bits come from the last check.
int PathCount(const DataBarOmniOptions& o, std::string_view, const CompositeComponent* cc) {
  return RSSExpandedPathCount(o, CheckedBits(), cc);
}

ResultCode Build(const DataBarOmniOptions& o, const DataBarOmniTexts& texts, const CompositeComponent* cc,
                 BarcodeGeometry& g, const RealMatrix& placement) {
  return BuildRSSExpandedSymbol(o, CheckedBits(), texts, cc, g, placement);
}

}  // namespace

const std::string& CheckedBits() { return Bits(); }

void FillDefaults(Params_RSS* r) {
  // The lines below set the fields of the other two kinds, which the field table does not list.
  FillFieldDefaults(r, RSSExpandedFields());
  // Fields of the other two kinds.
  r->panelVariant = 0;
  r->compositeExcludedChars[0] = '\0';
  r->truncatedBarHeight = 0;
  r->stackedRowHeight = 0;
  r->limitedSeparatorHeight = 0;
  r->font.Resolve(kRSSTextHeightMm);
  // With the built-in values this gives 8.636, matching field 'C'.
  r->symbolHeight = r->barHeight + r->topMargin + r->bottomMargin;
  r->replacedArt = nullptr;
}

void SetDefaults(Params_RSS* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
  // Values loaded from "Last Setting" can be odd or too small for a composite, so they are clamped
  // here.
  ClampToRanges(r);
}

int BuiltVariant(const Params_RSS& r) {
  const int v = RSSUsableVariant(kRSSExpandedVariants, r.variant);
  // An unchosen variant or a "-" line falls back to variant 0.
  return v < 0 ? 0 : v;
}

int CheckData(Params_RSS* r, char* checkText) {
  if (checkText != nullptr) std::strcpy(checkText, "?");
  ClearEncodedSymbolGlobals();
  NoteSymbolDataOwner(r, kRSSExpandedBarcodeKind);
  // Reset first, so a failed check leaves no character count and no bits behind.
  rssExpSymbolCharCount = 0;
  Bits().clear();
  const int variant = BuiltVariant(*r);
  const int composite = DataBarExpandedComposite(variant);
  const bool stacked = DataBarExpandedStacked(variant);
  const RSSExcludedCopy excluded(r->excludedChars);
  const RSSExpandedEncoding e =
      EncodeRSSExpanded(LengthPrefixedView(r->data), SegmentsOf(*r, variant), composite > 0, excluded.text);
  if (checkText != nullptr) {
    // The first character of the encoder's check text, or a space when the encoder gives none.
    checkText[0] = e.checkText.empty() ? ' ' : e.checkText[0];
    checkText[1] = '\0';
  }
  int linear = 0;
  if (e.valid) {
    EncodedSymbol s;
    s.valid = true;
    s.displayText = e.text;
    s.symbolData = e.symbolData;
    // The linear part counts as valid only when PublishEncodedSymbol accepts the symbol.
    linear = PublishEncodedSymbol(s) ? 1 : 0;
  }
  if (linear) {
    // After a valid check the record holds the encoder's data text, and the flag is set to 1
    // whatever value it had before.
    StoreLengthPrefixed(r->data, e.data);
    r->ai01CheckDigitIncluded = 1;
    // The character count feeds RowsOf and the symbol width.
    rssExpSymbolCharCount = static_cast<int16_t>(e.symbolChars);
    PublishBits(e.bits);
  }

  ccIsCCA = 0;
  ccRowCount = 0;
  int compositeValid = 1;
  if (composite > 0) {
    ccIsCCA = composite == 1 ? 1 : 0;
    unsigned char copy[256];
    std::memcpy(copy, r->compositeData, sizeof copy);
    // The composite is encoded against the stacked or the one-row Expanded linear kind, following
    // the variant.
    compositeValid = EncodeCCData(copy, excluded.text, stacked ? kCCLinearExpandedStacked : kCCLinearExpanded);
  }
  if (!linear || !compositeValid) {
    gVexaGlobals->symbolData[0] = 0;
    gVexaGlobals->compositeText[0] = 0;
    // Emptying the shared texts makes BuildArt and CreateBarcode build nothing.
    return 0;
  }
  return 1;
}

DataBarOmniOptions OptionsOf(const Params_RSS& r) {
  // Starts from the omnidirectional copy, then replaces the variant with this list's fallback and
  // adds segmentsPerRow.
  DataBarOmniOptions o = rss14::OptionsOf(r);
  o.variant = BuiltVariant(r);
  o.barHeight = r.barHeight;
  o.separatorHeight = r.separatorHeight;
  o.segmentsPerRow = r.segmentsPerRow;
  return o;
}

ResultCode BuildArt(Params_RSS* r, const RealMatrix& placement, int32_t fromDataMerge) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  // The bit string and the composite must be this record's own.
  if (!SymbolDataBelongsTo(r, kRSSExpandedBarcodeKind) && !CheckData(r, nullptr)) return 0;
  const DataBarOmniOptions options = OptionsOf(*r);
  // The path count and the build both read the bit string from the check that just ran.
  const RSSSymbolSteps steps{kRSSExpandedBarcodeKind, DataBarExpandedComposite(options.variant) > 0, &PathCount,
                             &Build};
  return BuildRSSArt(r, options, steps, placement, fromDataMerge);
}

ResultCode CreateBarcode(Params_RSS* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  // Any nonzero code from the placement is returned unchanged.
  if (ResultCode s = RSSPlacement(referencePath, kRSSExpandedBarcodeKind, &placement)) return s;
  return BuildArt(r, placement, 0);
}

// --- height rules

double SymbolHeightOf(const Params_RSS& r) {
  const int variant = RSSUsableVariant(kRSSExpandedVariants, r.variant);
  // A "-" line, an unusable variant or an unchosen variant keeps the stored height.
  if (variant != r.variant || variant < 0) return r.symbolHeight;
  const int rows = RowsOf(r, variant);
  // Three separators lie between each pair of rows. For example, 3 rows with h = 8.636 and k =
  // 0.254 give 25.908 + 1.524 = 27.432.
  double height = rows * r.barHeight + (rows - 1) * 3 * r.separatorHeight;
  if (DataBarExpandedComposite(variant) > 0) height += CompositeHeight(r);
  if (r.sizeDisplayMode == 0) height += r.topMargin + r.bottomMargin;
  return height;
}

void SolveSymbolHeight(Params_RSS* r, double symbolHeightMm) {
  r->symbolHeight = symbolHeightMm;
  const int variant = RSSUsableVariant(kRSSExpandedVariants, r->variant);
  if (variant != r->variant || variant < 0) return;
  const int rows = RowsOf(*r, variant);
  const double m = r->sizeDisplayMode == 0 ? r->topMargin + r->bottomMargin : 0;
  const double e = DataBarExpandedComposite(variant) > 0 ? CompositeHeight(*r) : 0;
  // Inverse of the rule above. For example, (27.432 - 1.524) / 3 = 8.636.
  const double wanted = (symbolHeightMm - m - (rows - 1) * 3 * r->separatorHeight - e) / rows;
  // When the store reports false, the symbol height is recomputed from the bar height as stored.
  if (!StoreSolvedBarHeight(r, RSSExpandedFields(), 'H', &r->barHeight, wanted)) r->symbolHeight = SymbolHeightOf(*r);
}

}  // namespace rssexpanded
