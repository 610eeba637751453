// DataBar Expanded's rows, and the record as art tags and as a preset
// record. Everything read back is outside input: each field is brought into
// its range before the record is used.
#include <cstdint>

#include "barcode/twod/RSSExpandedUnits.h"
#include "barcode/twod/RSSUnits.h"
#include "core/TextHelpers.h"

// Rows with a null name end the list. The "-" rows carry -1 in the number column.
const RSSVariantRow kRSSExpandedVariants[] = {
    // name, number, composite, excluded chars, separator, segments, linear bar height
    {"拡張型", 0, 0, 1, 0, 0, 1},
    {"拡張多層型", 1, 0, 1, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"拡張型 CC-A", 2, 1, 1, 1, 0, 1},
    {"拡張多層型 CC-A", 3, 1, 1, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"拡張型 CC-B", 4, 1, 1, 1, 0, 1},
    {"拡張多層型 CC-B", 5, 1, 1, 1, 1, 1},
    {nullptr, 0, 0, 0, 0, 0, 0},
};

namespace {

// The built-in values in modules of X = 0.254 mm: 34 X bars, 2 X composite
// rows, a 1 X separator.
constexpr double kModule = 0.254;
// 34 × 0.254 = 8.636 mm.
constexpr double kBarHeight = 34 * kModule;

ParamFieldTable MakeFields() {
  // The zeroed record only gives each FieldOf the member it names.
  static const Params_RSS r{};
  using F = FieldType;
  using R = FieldRole;
  // In the order the tags are written: A..W without E, I and J, X, Y, then a..h.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1891),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 1, 0).Shown(1903),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kBarHeight),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1901),
      FieldOf<F::Real>(r, 'F', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1938),
      FieldOf<F::Real>(r, 'G', r.moduleWidth).Length(0.1, 1000, kModule).Shown(1913),
      FieldOf<F::Real>(r, 'H', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1916),
      FieldOf<F::Real>(r, 'K', r.separatorHeight).Length(0, 1000, kModule).Shown(1922),
      FieldOf<F::Real>(r, 'L', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 0).Shown(1925),
      FieldOf<F::Real>(r, 'M', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 0).Shown(1927),
      FieldOf<F::Real>(r, 'N', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, 0).Shown(1930),
      FieldOf<F::Real>(r, 'O', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, 0).Shown(1932),
      FieldOf<F::Flag>(r, 'P', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1899),
      FieldOf<F::Short>(r, 'Q', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1),
      FieldOf<F::LengthPrefixed>(r, 'R', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text(""),
      FieldOf<F::Real>(r, 'S', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1946),
      FieldOf<F::Short>(r, 'T', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1949),
      FieldOf<F::Real>(r, 'U', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, kRSSTextHeightMm).Shown(1951),
      FieldOf<F::Real>(r, 'V', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1957),
      FieldOf<F::Real>(r, 'W', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1960),
      FieldOf<F::LengthPrefixed>(r, 'X', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text(kRSSExpandedDefaultData).Shown(1965),
      FieldOf<F::LengthPrefixed>(r, 'Y', r.compositeData, kFieldOptionalTag | kFieldSingleLine).Text("(90)12BCR41").Shown(1021),
      FieldOf<F::Short>(r, 'a', r.variant).Choice(-1, 7, -1).Shown(1887),
      FieldOf<F::Short>(r, 'b', r.segmentsPerRow).Choice(2, 20, 4),
      FieldOf<F::Flag>(r, 'c', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1898),
      FieldOf<F::CString>(r, 'd', r.excludedChars, kFieldOptionalTag | kFieldSingleLine).Text("").Shown(1896),
      FieldOf<F::Flag>(r, 'e', r.ai01CheckDigitIncluded).Flag(1),
      FieldOf<F::Flag>(r, 'f', r.showCompositeText).Flag(1).Shown(1894),
      FieldOf<F::Real>(r, 'g', r.compositeRowHeight).Length(0, 1000, 2 * kModule).Shown(1919),
      FieldOf<F::Real>(r, 'h', r.compositeAdvance).Ratio(-1000, 1000, 1.2).Shown(1954),
  };
}

// The key string puts 'a' and 'e' ahead of the A..W block, an order different from the table's.
const RSSTagOrder kTagOrder{kRSSExpandedBarcodeKind, kRSSExpandedVariants, "aeABCDFGHKLMNOPQRSTUVWbcdfgh", 'c', 'd'};

}  // namespace

const ParamFieldTable& RSSExpandedFields() {
  // Built once, on the first call.
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace rssexpanded {

void ClampToRanges(Params_RSS* r) {
  // After the table ranges are applied, the pairing and composite rules below run, in that order.
  ClampRSSRecord(r, RSSExpandedFields(), kRSSExpandedVariants);
  // The segments per row come in pairs; a composite needs the four-column
  // component's width, four segments at least.
  if (r->segmentsPerRow % 2 != 0) --r->segmentsPerRow;
  if (r->segmentsPerRow < 2) r->segmentsPerRow = 2;
  const RSSVariantRow* row = RSSVariantRowOf(kRSSExpandedVariants, r->variant);
  // A variant with no row, such as -1, skips the composite rule. For example, a CC-A variant with
  // 2 segments gets 4.
  if (row != nullptr && row->usesComposite && r->segmentsPerRow < 4) r->segmentsPerRow = 4;
}

ResultCode WriteParamTags(ArtHandle group, const Params_RSS* r) {
  return WriteRSSParamTags(group, r, RSSExpandedFields(), kRSSExpandedBarcodeKind);
}

ResultCode ReadParamTags(ArtHandle group, Params_RSS* r) {
  const ResultCode s = ReadRSSParamTags(group, r, RSSExpandedFields(), kTagOrder);
  // Clamps even when the read reports an error, provided group and record exist, so partly read
  // fields are still brought into range.
  if (group != nullptr && r != nullptr) ClampToRanges(r);
  return s;
}

ResultCode WritePresetRecord(PresetRecordText& text, const Params_RSS* r) {
  return WriteRSSPresetRecord(text, r, RSSExpandedFields());
}

void ReadPresetRecord(const PresetRecordText& text, Params_RSS* r, int16_t presetIndex) {
  ReadRSSPresetRecord(text, r, RSSExpandedFields(), kRSSExpandedVariants, 'c');
  // For the default setting the data go back to the built-in text and the excluded characters are
  // cleared; the composite data keep the value read.
  if (presetIndex == kRSSDefaultSettingIndex) {
    StoreLengthPrefixed(r->data, kRSSExpandedDefaultData);
    r->excludedChars[0] = '\0';
  }
  // Runs last, so the default-setting overrides are brought into range as well.
  ClampToRanges(r);
}

}  // namespace rssexpanded
