// The ITF record's rows, and the record as art tags, as a preset record and
// from the previous version's binary record. Everything read back is outside
// input: each field is brought into its range before the record is used.
#include <cstring>
#include <limits>
#include <string>

#include "barcode/linear/LinearRecordIO.h"
#include "barcode/linear/ITFUnits.h"
#include "barcode/linear/encoders/ITFSymbol.h"
#include "barcode/linear/encoders/TwoOfFive.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/LinearSymbol.h"
#include "core/SymbolGeometry.h"
#include "presets/PresetFields.h"

namespace {

// Bounds of the wide/narrow ratio. They are the range of row 'c', and they are also passed to
// WideRatioOf whenever a stored wide width is turned into a ratio.
constexpr double kMinRatio = 2, kMaxRatio = 3;

// The built-in values, as a first start shows them.
constexpr double kBarHeight = 31.8, kBearerWidth = 4.8;

// Each row binds a one-letter tag key to a member of r. The chained calls give, in turn, the row's
// role, its range and built-in value, the panel control that shows it, and the type and byte
// offset it had in the previous version's binary record. Example: the built-in symbol height is
// 31.8 + 2 × 4.8 = 41.4 mm, the bar height plus two bearer bars.
ParamFieldTable MakeFields() {
  // A static, value-initialized record whose members the rows name; being static, it outlives
  // every table built from it.
  static const Params_ITF r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  // In the order the tags are written: A..Z, then a..d.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1529).Legacy(L::kInt32, 104),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 2, 0).Shown(1536).Legacy(L::kInt16, 108),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kBarHeight + 2 * kBearerWidth).Legacy(L::kFloat, 112),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1535).Legacy(L::kFloat, 116),
      FieldOf<F::Real>(r, 'E', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1567).Legacy(L::kFloat, 632),
      // Set by every data check; ITF-14 for the built-in data.
      FieldOf<F::Short>(r, 'F', r.variant).Choice(-1, 4, static_cast<int>(ITFVariant::kITF14)).Legacy(L::kInt16, 636),
      FieldOf<F::Real>(r, 'G', r.narrowWidth).Length(0.1, 1000, 1.016).Shown(1545).Legacy(L::kFloat, 640),
      FieldOf<F::Real>(r, 'I', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1551).Legacy(L::kFloat, 648),
      FieldOf<F::Real>(r, 'J', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 10.16).Shown(1554).Legacy(L::kFloat, 652),
      FieldOf<F::Real>(r, 'K', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 10.16).Shown(1556).Legacy(L::kFloat, 656),
      FieldOf<F::Real>(r, 'L', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, 0).Shown(1559).Legacy(L::kFloat, 660),
      FieldOf<F::Real>(r, 'M', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, 0).Shown(1561).Legacy(L::kFloat, 664),
      FieldOf<F::Short>(r, 'N', r.bearerBarType).As(R::kBearerBarType).Choice(0, 2, kBearerFrame).Shown(1563).Legacy(L::kInt16, 668),
      FieldOf<F::Real>(r, 'O', r.bearerBarWidth).As(R::kBearerBarWidth).Length(0, 1000, kBearerWidth).Shown(1564).Legacy(L::kFloat, 672),
      FieldOf<F::Flag>(r, 'P', r.transparentBackground).As(R::kTransparentBackground).Flag(1).Shown(1533).Legacy(L::kInt32, 676),
      FieldOf<F::Short>(r, 'Q', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 680),
      FieldOf<F::LengthPrefixed>(r, 'R', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text("").Legacy(L::kBytesText, 682, 255),
      FieldOf<F::Real>(r, 'S', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1575).Legacy(L::kFixed, 940),
      FieldOf<F::Short>(r, 'T', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1578).Legacy(L::kInt16, 944),
      FieldOf<F::Real>(r, 'U', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, 11.8).Shown(1580).Legacy(L::kFloat, 948),
      FieldOf<F::Real>(r, 'V', r.text14XPosition).Length(-1000, 1000, 25).Shown(1589).Legacy(L::kFloat, 952),
      FieldOf<F::Real>(r, 'W', r.text16XPosition).Length(-1000, 1000, 25).Shown(1592).Legacy(L::kFloat, 956),
      FieldOf<F::Real>(r, 'X', r.text6XPosition).Length(-1000, 1000, 10).Shown(1595).Legacy(L::kFloat, 960),
      FieldOf<F::Real>(r, 'Y', r.textCharPitch).Length(-1000, 1000, 4.57).Shown(1598).Legacy(L::kFloat, 964),
      FieldOf<F::Real>(r, 'Z', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1583).Legacy(L::kFixed, 968),
      FieldOf<F::Real>(r, 'a', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1586).Legacy(L::kFixed, 972),
      FieldOf<F::LengthPrefixed>(r, 'b', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text("1490123456789").Shown(1528).Legacy(L::kShiftJisText, 120, 255),
      // The previous version kept the wide width: read specially.
      FieldOf<F::Real>(r, 'c', r.wideRatio).Plain(kMinRatio, kMaxRatio, kDefaultWideRatio).Shown(1547),
      // Not in the previous version's record: off.
      FieldOf<F::Flag>(r, 'd', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1532),
  };
}

// The key must be in the table: the result is dereferenced unchecked. It is only called with 'c'
// and 'd'.
const ParamField& Row(char key) { return *FindFieldByKey(ITFFields(), key); }

// Every field after the data, in key order; the first failure among the
// required ones ends it.
ResultCode ReadFields(ParamTagReader& tags, Params_ITF* r) {
  // Rows b, c and d are skipped here. The data ('b') is handed to linear_io::ReadTags separately,
  // and c and d are optional, so their failure must not end the read.
  for (const ParamField& f : ITFFields()) {
    if (f.key == 'b' || f.key == 'c' || f.key == 'd') continue;
    if (ResultCode s = ReadFieldTag(tags, r, f)) return s;
  }
  // A nonzero status means the ratio tag could not be read. The narrow width is already in the
  // record at this point, because 'G' comes earlier in the loop, and the fallback needs it.
  if (ReadFieldTag(tags, r, Row('c')) != 0) {
    // Before the ratio, the wide element's width was kept under H.
    double wide = std::numeric_limits<double>::quiet_NaN();
    // wide starts as NaN and the accepted range is all finite doubles, so any stored H value
    // reaches WideRatioOf, which keeps the result within kMinRatio..kMaxRatio. Without H, the
    // built-in ratio is used.
    r->wideRatio = tags.Real('H', &wide, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()) == 0
                       ? WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio)
                       : kDefaultWideRatio;
  }
  // A missing outline tag turns outline text off instead of failing the read.
  if (ReadFieldTag(tags, r, Row('d')) != 0) r->outlineText = 0;
  // The data, the ratio and the outline flag never make this return nonzero; only the required
  // rows can.
  return 0;
}

}  // namespace

// The table is built once, on first use, and is shared by every reader, writer and clamp of this
// kind.
const ParamFieldTable& ITFFields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace itf {

// Clamping goes through the same table, so each row's own range and built-in value apply.
void ClampToRanges(Params_ITF* r) { ClampFields(r, ITFFields()); }

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_ITF* r) {
  // Every row is written, the data included, tagged with the ITF kind number.
  return linear_io::WriteTags(group, kITFBarcodeKind, r, ITFFields());
}

ResultCode ReadParamTags(ArtHandle group, Params_ITF* r) {
  // The data's key 'b' is passed separately. ReadFields reads the other rows, and ClampToRanges
  // runs on what was read.
  return linear_io::ReadTags(group, kITFBarcodeKind, 'b', r, &ReadFields, &ClampToRanges);
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_ITF* r) {
  return linear_io::WritePreset(text, r, ITFFields());
}

void ReadPresetRecord(const PresetRecordText& text, Params_ITF* r) {
  // 'd' is the outline-text row's key, the one row without a legacy place.
  linear_io::ReadPreset(text, r, ITFFields(), 'd', &ClampToRanges);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyITFRecord& legacy, Params_ITF* r) {
  // The record's symbol-data ownership is dropped before its contents are overwritten.
  ForgetSymbolDataOwner(r);
  // The whole name buffer is zeroed first, so no bytes of an earlier name remain after the shorter
  // copy.
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(kITFBarcodeKind)].presetFile);
  // The preset name comes from the 64 bytes at offset 32, read as Shift-JIS text.
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  // Only rows with a Legacy place are read here; 'c' and 'd' have none and are set below.
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, ITFFields());
  // The wide width at offset 644 is a little-endian 32-bit float. Copying its bits with memcpy
  // reinterprets them without breaking aliasing rules. narrowWidth, at offset 640, is already read
  // at this point.
  const auto bits = static_cast<uint32_t>(LegacyInt32(legacy.bytes + 644));
  float wide = 0;
  std::memcpy(&wide, &bits, sizeof wide);
  r->wideRatio = WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio);
  r->outlineText = 0;
  // Clamping comes last, because every field of the old record is outside input.
  ClampToRanges(r);
}

}  // namespace itf
