// Defaults, data check, height rules, build and placement of the DataBar
// omnidirectional family.
#include "barcode/twod/RSS14Units.h"

#include <cstring>
#include <string>

#include "barcode/twod/RSSUnits.h"
#include "barcode/twod/encoders/CompositeWork.h"
#include "barcode/twod/encoders/DataBarWork.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"

namespace rss14 {
namespace {

// Adapter with the generic record type that LoadLastSettingOrDefaults calls back with.
void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_RSS*>(params)); }

// The kind's preset file name, looked up in kBarcodeIdentities by the kind's barcode type.
const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kRSS14BarcodeKind)].presetFile; }

// The composite part of the height: the last check's rows and a separator.
double CompositeHeight(const Params_RSS& r) { return ccRowCount * r.compositeRowHeight + r.separatorHeight; }

}  // namespace

void FillDefaults(Params_RSS* r) {
  // The field table supplies the value of every field it lists; the lines below set the fields
  // that only the other two kinds use.
  FillFieldDefaults(r, RSS14Fields());
  // Fields of the other two kinds.
  r->panelVariant = 0;
  r->segmentsPerRow = 0;
  r->ai01CheckDigitIncluded = 0;
  r->excludedChars[0] = '\0';
  r->limitedSeparatorHeight = 0;
  r->font.Resolve(kRSSTextHeightMm);
  // Derived rather than stored in the table. For example, a bar height of 10 mm with 1 mm top and
  // bottom margins gives 12 mm.
  r->symbolHeight = r->barHeight + r->topMargin + r->bottomMargin;
  r->replacedArt = nullptr;
}

void SetDefaults(Params_RSS* r) {
  // The record is about to be zeroed, so the note that the shared outputs belong to it is dropped
  // first.
  ForgetSymbolDataOwner(r);
  // Zeroing leaves presetName empty; presetFileName is written again on the next line because
  // FillDefaults does not touch it.
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  LoadLastSettingOrDefaults(r, FillDefaultsOfRecord);
}

int BuiltVariant(const Params_RSS& r) {
  // A negative result means the variant is not usable; the standard form is built in that case.
  const int v = RSSUsableVariant(kRSS14Variants, r.variant);
  return v < 0 ? kDataBarStandard : v;
}

int CheckData(Params_RSS* r, char* checkText) {
  // The check text reads "?" until the check gives a digit.
  if (checkText != nullptr) std::strcpy(checkText, "?");
  ClearEncodedSymbolGlobals();
  // Marks the shared outputs as this record's, which CheckIsCurrent and SymbolDataBelongsTo later
  // test.
  NoteSymbolDataOwner(r, kRSS14BarcodeKind);
  unsigned char data[256];
  // The encoder works on a 256-byte copy, because it may change the text, for example by appending
  // a check digit. data[0] is the length prefix.
  std::memcpy(data, r->data, sizeof data);
  char check[2] = "?";
  const int linear = EncodeRSS14Data(data, check);
  // Copies both bytes, including the terminator.
  if (checkText != nullptr) std::memcpy(checkText, check, sizeof check);
  // A digit appended to 13 digits stays out of the record: the panel shows it
  // in the check text.
  if (linear && data[0] == r->data[0]) std::memcpy(r->data, data, sizeof data);

  const int variant = BuiltVariant(*r);
  // 0 means no composite, 1 means CC-A, and any other value is treated as CC-B.
  const int composite = DataBarOmniComposite(variant);
  // Reset before every check, so a linear-only variant does not carry composite rows from an
  // earlier check into the height rules.
  ccIsCCA = 0;
  ccRowCount = 0;
  int compositeValid = 1;
  if (composite != 0) {
    ccIsCCA = composite == 1 ? 1 : 0;
    unsigned char copy[256];
    // The composite encoder gets a copy, so the record keeps the composite data exactly as stored.
    std::memcpy(copy, r->compositeData, sizeof copy);
    const RSSExcludedCopy excluded(r->compositeExcludedChars);
    compositeValid = EncodeCCData(copy, excluded.text,
                                  static_cast<int16_t>(DataBarOmniLinearKind(DataBarOmniForm(variant))));
  }
  // On failure the shared symbol data and composite text are emptied, and BuildArt and
  // CreateBarcode then build nothing.
  if (!linear || !compositeValid) {
    gVexaGlobals->symbolData[0] = 0;
    gVexaGlobals->compositeText[0] = 0;
    return 0;
  }
  return 1;
}

DataBarOmniOptions OptionsOf(const Params_RSS& r) {
  DataBarOmniOptions o;
  // The built variant, not the raw field, so an unchosen variant or a "-" line builds the standard
  // form.
  o.variant = BuiltVariant(r);
  o.moduleWidth = r.moduleWidth;
  o.barHeight = r.barHeight;
  o.truncatedBarHeight = r.truncatedBarHeight;
  o.stackedRowHeight = r.stackedRowHeight;
  o.compositeRowHeight = r.compositeRowHeight;
  o.separatorHeight = r.separatorHeight;
  o.leftMargin = r.leftMargin;
  o.rightMargin = r.rightMargin;
  o.topMargin = r.topMargin;
  o.bottomMargin = r.bottomMargin;
  o.sizeDisplayMode = r.sizeDisplayMode;
  o.barWidthCorrection = r.barWidthCorrection;
  o.scaleFactor = r.scaleFactor;
  o.showText = r.showText != 0;
  o.showCompositeText = r.showCompositeText != 0;
  // The resolved font index is passed on, not the stored fontIndex field.
  o.fontIndex = r.font.ResolvedIndex();
  o.fontSize = r.font.size;
  o.textAlignment = r.textAlignment;
  o.textVerticalPosition = r.textVerticalPosition;
  o.compositeAdvance = r.compositeAdvance;
  o.tracking = r.tracking;
  o.horizontalScale = r.horizontalScale;
  return o;
}

ResultCode BuildArt(Params_RSS* r, const RealMatrix& placement, int32_t fromDataMerge) {
  // Returns 0 without building anything when the last check left no symbol data.
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  const DataBarOmniOptions options = OptionsOf(*r);
  // The steps name the kind, whether a composite is drawn, and the callbacks that count paths and
  // build the linear symbol.
  const RSSSymbolSteps steps{kRSS14BarcodeKind, DataBarOmniComposite(options.variant) != 0, &RSS14PathCount, &BuildRSS14Symbol};
  return BuildRSSArt(r, options, steps, placement, fromDataMerge);
}

ResultCode CreateBarcode(Params_RSS* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  // Any nonzero code from the placement is returned unchanged, and nothing is built.
  if (ResultCode s = RSSPlacement(referencePath, kRSS14BarcodeKind, &placement)) return s;
  return BuildArt(r, placement, 0);
}

// --- height rules

double SymbolHeightOf(const Params_RSS& r) {
  const int variant = RSSUsableVariant(kRSS14Variants, r.variant);
  const int form = DataBarOmniForm(r.variant);
  // A "-" line, an unusable variant or an unknown form keeps the stored symbol height.
  if (variant != r.variant || form < 0) return r.symbolHeight;
  const double h = r.barHeight, k = r.separatorHeight, j = r.stackedRowHeight;
  double height = 0;
  switch (form) {
    case kDataBarStandard: height = h; break;
    case kDataBarTruncated: height = r.truncatedBarHeight; break;
    // Equals 2.4 j + k. For example, j = 5 and k = 0.254 give 12.254.
    case kDataBarStacked: height = j + k + 1.4 * j; break;
    // The stacked omnidirectional form: two bar rows and three separators. For example, h = 10 and
    // k = 0.254 give 20.762.
    default: height = 2 * h + 3 * k; break;
  }
  // Uses ccRowCount from the last check. For example, 4 rows of 0.508 plus a 0.254 separator add
  // 2.286.
  if (DataBarOmniComposite(variant) != 0) height += CompositeHeight(r);
  // Read-out mode 0 counts the margins; any other mode leaves them out.
  if (r.sizeDisplayMode == 0) height += r.topMargin + r.bottomMargin;
  return height;
}

double* VariantBarHeight(Params_RSS* r) {
  if (RSSUsableVariant(kRSS14Variants, r->variant) != r->variant) return nullptr;
  switch (DataBarOmniForm(r->variant)) {
    case kDataBarStandard:
    // The stacked omnidirectional form shares barHeight with the standard form.
    case kDataBarStackedOmni: return &r->barHeight;
    case kDataBarTruncated: return &r->truncatedBarHeight;
    case kDataBarStacked: return &r->stackedRowHeight;
    default: return nullptr;
  }
}

char BarHeightKeyOf(const Params_RSS& r, const double* linear) {
  // Any other pointer, including stackedRowHeight, maps to 'J'.
  return linear == &r.barHeight ? 'H' : linear == &r.truncatedBarHeight ? 'I' : 'J';
}

void SolveSymbolHeight(Params_RSS* r, double symbolHeightMm) {
  r->symbolHeight = symbolHeightMm;
  double* linear = VariantBarHeight(r);
  if (linear == nullptr) return;
  // m and e are taken off in the same way SymbolHeightOf adds them, so the two functions stay
  // inverses.
  const double m = r->sizeDisplayMode == 0 ? r->topMargin + r->bottomMargin : 0;
  const double e = DataBarOmniComposite(r->variant) != 0 ? CompositeHeight(*r) : 0;
  const double k = r->separatorHeight;
  double wanted;
  switch (DataBarOmniForm(r->variant)) {
    case kDataBarStandard:
    case kDataBarTruncated: wanted = symbolHeightMm - m - e; break;
    // Inverse of 2.4 j + k. For example, 12.254 with m = e = 0 and k = 0.254 gives 12 / 2.4 = 5.
    case kDataBarStacked: wanted = (symbolHeightMm - m - k - e) / 2.4; break;
    // Inverse of 2h + 3k. For example, 20.762 with k = 0.254 gives 10.
    default: wanted = (symbolHeightMm - m - 3 * k - e) * 0.5; break;
  }
  // When the store reports false, the symbol height is recomputed from the bar height as stored,
  // so the two fields agree again.
  if (!StoreSolvedBarHeight(r, RSS14Fields(), BarHeightKeyOf(*r, linear), linear, wanted))
    r->symbolHeight = SymbolHeightOf(*r);
}

}  // namespace rss14
