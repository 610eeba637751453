/*
 * Holds the shared machinery of the DataBar kinds: lookups in variant lists that end at a row with
 * a null name, the tag and preset readers, the art build and the height solver. Both readers fill
 * the record field by field and always finish with ClampRSSRecord, so the variant ends up on a
 * usable line or at -1. BuildRSSArt reads the symbol data and texts the last data check left in
 * the shared globals, sizes the geometry through the kind's path-count step and fills it through
 * the kind's builder. StoreSolvedBarHeight is the common inverse used by each kind's
 * SolveSymbolHeight.
 */
#include "barcode/twod/RSSUnits.h"

#include <cstring>
#include <string>

#include "barcode/twod/encoders/CompositeWork.h"
#include "core/ArtBuilder.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodePlacement.h"
#include "core/Ranges.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/PresetFields.h"

// A null table counts 0. The count stops at the first null name.
int RSSVariantCount(const RSSVariantRow* table) {
  int n = 0;
  while (table != nullptr && table[n].name != nullptr) ++n;
  return n;
}

int RSSUsableVariant(const RSSVariantRow* table, int variant) {
  const int count = RSSVariantCount(table);
  if (variant < 0 || variant >= count) return -1;
  if (table[variant].number < 0) return variant + 1 < count ? variant + 1 : -1;
  return variant;
}

int RSSVariantUsesComposite(const RSSVariantRow* table, const Params_RSS& record) {
  const int line = RSSUsableVariant(table, record.variant);
  return line >= 0 && table[line].usesComposite ? 1 : 0;
}

// Unlike RSSUsableVariant, this gives null for a "-" line instead of the line after it.
const RSSVariantRow* RSSVariantRowOf(const RSSVariantRow* table, int variant) {
  const int count = RSSVariantCount(table);
  if (variant < 0 || variant >= count || table[variant].number < 0) return nullptr;
  return &table[variant];
}

namespace {

const ParamField* Key(const ParamFieldTable& fields, char key) { return FindFieldByKey(fields, key); }

// A data key: its absence is no failure here.
ResultCode ReadDataKey(ParamTagReader& tags, Params_RSS* r, const ParamFieldTable& fields, char key, bool* missing) {
  const ParamField* f = Key(fields, key);
  if (f == nullptr) return 0;
  const ResultCode s = ReadFieldTag(tags, r, *f);
  if (s == kTagNotFoundErr) {
    *missing = true;
    return 0;
  }
  return s;
}

// Keys the table lacks are skipped. A failed outline read turns the outline off, and a failed
// excluded-characters read empties that field. Any other failure stops the loop at that key.
ResultCode ReadOrdered(ParamTagReader& tags, Params_RSS* r, const ParamFieldTable& fields, const RSSTagOrder& order) {
  for (char key : order.keys) {
    const ParamField* f = Key(fields, key);
    if (f == nullptr) continue;
    const ResultCode s = ReadFieldTag(tags, r, *f);
    if (key == order.outlineKey) {
      if (s != 0) r->outlineText = 0;
    } else if (key == order.excludedKey) {
      if (s != 0) StoreFieldText(r, *f, "");
    } else if (s != 0) {
      return s;
    }
  }
  return 0;
}

}  // namespace

// The reading order is the data "X", the unused "E" of older tags, the composite data "Y", then
// the kind's order. The clamp runs even after a failure, and a failure status outranks the
// missing-data result.
ResultCode ReadRSSParamTags(ArtHandle group, Params_RSS* r, const ParamFieldTable& fields, const RSSTagOrder& order) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, order.kind)) return s;
  ForgetSymbolDataOwner(r);
  bool missing = false;
  ResultCode status = ReadDataKey(tags, r, fields, 'X', &missing);
  if (status == 0 && !tags.IsCurrent()) {
    // Older tags always carried "E"; its value means nothing now.
    char unused[kTagTextMax + 1];
    status = tags.Text('E', unused, sizeof unused);
  }
  if (status == 0) status = ReadDataKey(tags, r, fields, 'Y', &missing);
  if (status == 0) status = ReadOrdered(tags, r, fields, order);
  ClampRSSRecord(r, fields, order.variants);
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

// Nothing is written after a failed marker.
ResultCode WriteRSSParamTags(ArtHandle group, const Params_RSS* r, const ParamFieldTable& fields, int16_t kind) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kind)) return s;
  return WriteFieldTags(group, r, fields);
}

// A refused record text becomes kResultIoError, even though every line has been appended.
ResultCode WriteRSSPresetRecord(PresetRecordText& text, const Params_RSS* r, const ParamFieldTable& fields) {
  AppendPresetNameLine(text, r->presetName);
  AppendFieldPresetValues(text, r, fields);
  return text.refused ? kResultIoError : 0;
}

void ReadRSSPresetRecord(const PresetRecordText& text, Params_RSS* r, const ParamFieldTable& fields,
                         const RSSVariantRow* variants, char outlineKey) {
  ForgetSymbolDataOwner(r);
  // found holds the keys the text held, which is how a missing outline key is detected.
  const std::string found = ReadFieldPresetValues(text, r, fields);
  if (found.find(outlineKey) == std::string::npos) r->outlineText = 0;
  ClampRSSRecord(r, fields, variants);
}

void ClampRSSRecord(Params_RSS* r, const ParamFieldTable& fields, const RSSVariantRow* variants) {
  ClampFields(r, fields);
  // -1 stays "not chosen yet". Any other value becomes a usable line or -1.
  if (r->variant != -1) r->variant = static_cast<int16_t>(RSSUsableVariant(variants, r->variant));
}

// A variant with a composite needs a stored component whose result is 0, otherwise the build fails
// with bad data before any allocation. A path count of 0 or less is also bad data. Two texts are
// allocated only when the text is shown. The shared barcodeKind is set just before the art is
// built from the geometry.
ResultCode BuildRSSArt(Params_RSS* r, const DataBarOmniOptions& options, const RSSSymbolSteps& steps,
                       const RealMatrix& placement, int32_t fromDataMerge) {
  CompositeComponent cc;
  const CompositeComponent* component = nullptr;
  if (steps.composite) {
    cc = StoredCompositeComponent();
    if (cc.result != 0) return kResultBadData;
    component = &cc;
  }
  const std::string_view gtin13 = LengthPrefixedView(gVexaGlobals->symbolData);
  BarcodeGeometry g;
  g.pathCount = steps.pathCount(options, gtin13, component);
  g.cancelled = 0;
  if (g.pathCount <= 0) return kResultBadData;
  if (ResultCode s = g.AllocatePaths()) return s;
  if (r->showText) {
    g.textCount = 2;
    if (ResultCode s = g.AllocateTexts()) return s;  // the geometry frees the paths
  }
  const DataBarOmniTexts texts{gtin13, LengthPrefixedView(gVexaGlobals->displayText),
                               LengthPrefixedView(gVexaGlobals->secondaryText)};
  ResultCode status = steps.build(options, texts, component, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = steps.kind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, r->showText, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode RSSPlacement(ArtHandle referencePath, int16_t kind, RealMatrix* placement) {
  // A null path or a failing path placement both fall back to the default placement.
  if (referencePath == nullptr || GetPathPlacement(referencePath, placement, kind) != 0)
    return GetDefaultPlacement(placement);
  return 0;
}

// The range is the field's range divided by the record scale: a range of 5 to 50 at scale 2 allows
// 2.5 to 25, so asking 30 stores 25 and returns false. A negative text position shifts by the old
// bar minus the new: going from 10 to 12 moves it by -2.
bool StoreSolvedBarHeight(Params_RSS* r, const ParamFieldTable& fields, char key, double* linear, double wanted) {
  const ParamField* f = FindFieldByKey(fields, key);
  const double s = RecordScale(r, fields);
  const double bar = f != nullptr ? InRange(wanted, f->min / s, f->max / s) : wanted;
  if (r->textVerticalPosition < 0) r->textVerticalPosition += *linear - bar;
  *linear = bar;
  return bar == wanted;
}

// strnlen stops at 31 bytes, so text[n] is at most text[31] and the copy is always terminated.
RSSExcludedCopy::RSSExcludedCopy(const char (&field)[kRSSExcludedCapacity]) {
  const size_t n = strnlen(field, kRSSExcludedBytes);
  std::memcpy(text, field, n);
  text[n] = '\0';
}
