// The DataBar omnidirectional family's rows, and the record as art tags and
// as a preset record. Everything read back is outside input: each field is
// brought into its range before the record is used.
#include <cstdint>

#include "barcode/twod/RSS14Units.h"
#include "barcode/twod/RSSUnits.h"
#include "core/TextHelpers.h"

const RSSVariantRow kRSS14Variants[] = {
    // name, number, composite, excluded chars, separator, segments, linear bar height
    {"標準型", 0, 0, 0, 0, 0, 1},
    {"切詰型", 1, 0, 0, 0, 0, 0},
    {"二層型", 2, 0, 0, 1, 1, 0},
    {"標準二層型", 3, 0, 0, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"標準型 CC-A", 4, 1, 1, 1, 0, 1},
    {"切詰型 CC-A", 5, 1, 1, 1, 0, 0},
    {"二層型 CC-A", 6, 1, 1, 1, 1, 0},
    {"標準二層型 CC-A", 7, 1, 1, 1, 1, 1},
    {"-", -1, 0, 0, 0, 0, 0},
    {"標準型 CC-B", 8, 1, 1, 1, 0, 1},
    {"切詰型 CC-B", 9, 1, 1, 1, 0, 0},
    {"二層型 CC-B", 10, 1, 1, 1, 1, 0},
    {"標準二層型 CC-B", 11, 1, 1, 1, 1, 1},
    {nullptr, 0, 0, 0, 0, 0, 0},
};

namespace {

// The built-in values in modules of X = 0.254 mm: 33 X bars, 13 X truncated,
// 5 X for the stacked upper row, 2 X composite rows, 1 X separators.
constexpr double kModule = 0.254;
constexpr double kBarHeight = 33 * kModule, kTruncatedBarHeight = 13 * kModule, kStackedRowHeight = 5 * kModule;

ParamFieldTable MakeFields() {
  static const Params_RSS r{};
  using F = FieldType;
  using R = FieldRole;
  // In the order the tags are written: A..W without E, X, Y, then a..f.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1891),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 1, 0).Shown(1903),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kBarHeight),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1901),
      FieldOf<F::Real>(r, 'F', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1938),
      FieldOf<F::Real>(r, 'G', r.moduleWidth).Length(0.1, 1000, kModule).Shown(1913),
      // The panel's linear bar height shows the variant's own (the controller).
      FieldOf<F::Real>(r, 'H', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1916),
      FieldOf<F::Real>(r, 'I', r.truncatedBarHeight).Length(0, 1000, kTruncatedBarHeight),
      FieldOf<F::Real>(r, 'J', r.stackedRowHeight).Length(0, 1000, kStackedRowHeight),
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
      FieldOf<F::LengthPrefixed>(r, 'X', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text(kRSS14DefaultData).Shown(1965),
      FieldOf<F::LengthPrefixed>(r, 'Y', r.compositeData, kFieldOptionalTag | kFieldSingleLine).Text(kRSS14DefaultCompositeData).Shown(1021),
      FieldOf<F::Short>(r, 'a', r.variant).Choice(-1, 13, -1).Shown(1887),
      FieldOf<F::Flag>(r, 'b', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1898),
      FieldOf<F::Flag>(r, 'c', r.showCompositeText).Flag(1).Shown(1894),
      FieldOf<F::CString>(r, 'd', r.compositeExcludedChars, kFieldOptionalTag | kFieldSingleLine).Text("").Shown(1896),
      FieldOf<F::Real>(r, 'e', r.compositeRowHeight).Length(0, 1000, 2 * kModule).Shown(1919),
      FieldOf<F::Real>(r, 'f', r.compositeAdvance).Ratio(-1000, 1000, 1.2).Shown(1954),
  };
}

const RSSTagOrder kTagOrder{kRSS14BarcodeKind, kRSS14Variants, "aABCDFGHIJKLMNOPQRSTUVWbcdef", 'b', 'd'};

}  // namespace

const ParamFieldTable& RSS14Fields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace rss14 {

void ClampToRanges(Params_RSS* r) { ClampRSSRecord(r, RSS14Fields(), kRSS14Variants); }

ResultCode WriteParamTags(ArtHandle group, const Params_RSS* r) {
  return WriteRSSParamTags(group, r, RSS14Fields(), kRSS14BarcodeKind);
}

ResultCode ReadParamTags(ArtHandle group, Params_RSS* r) { return ReadRSSParamTags(group, r, RSS14Fields(), kTagOrder); }

ResultCode WritePresetRecord(PresetRecordText& text, const Params_RSS* r) {
  return WriteRSSPresetRecord(text, r, RSS14Fields());
}

void ReadPresetRecord(const PresetRecordText& text, Params_RSS* r, int16_t presetIndex) {
  ReadRSSPresetRecord(text, r, RSS14Fields(), kRSS14Variants, 'b');
  if (presetIndex == kRSSDefaultSettingIndex) {
    StoreLengthPrefixed(r->data, kRSS14DefaultData);
    r->compositeExcludedChars[0] = '\0';
  }
}

}  // namespace rss14
