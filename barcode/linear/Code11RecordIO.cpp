// The Code 11 record's rows, and the record as art tags and as a preset
// record. Everything read back is outside input: each field is brought into
// its range before the record is used.
#include <cstring>
#include <string>

#include "barcode/linear/LinearRecordIO.h"
#include "barcode/linear/Code11Units.h"
#include "barcode/linear/encoders/Code11.h"
#include "barcode/linear/encoders/Code11Symbol.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/SymbolGeometry.h"
#include "presets/PresetFields.h"

namespace {

// The built-in values, as a first start shows them.
constexpr double kBarHeight = 10.16, kTopMargin = 0.254, kBottomMargin = 2.004;

ParamFieldTable MakeFields() {
  static const Params_CODE11 r{};
  using F = FieldType;
  using R = FieldRole;
  // In the order the tags and preset values are written.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1679),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 2, 0).Shown(1693),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kTopMargin + kBarHeight + kBottomMargin),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1691),
      FieldOf<F::Real>(r, 'E', r.charGap).Length(0, 1000, 0.254).Shown(1712),
      FieldOf<F::Real>(r, 'F', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1728),
      FieldOf<F::Real>(r, 'G', r.narrowWidth).Length(0.1, 1000, 0.254).Shown(1703),
      FieldOf<F::Real>(r, 'I', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1709),
      FieldOf<F::Real>(r, 'J', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 2.54).Shown(1715),
      FieldOf<F::Real>(r, 'K', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 2.54).Shown(1717),
      FieldOf<F::Real>(r, 'L', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, kTopMargin).Shown(1720),
      FieldOf<F::Real>(r, 'M', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, kBottomMargin).Shown(1722),
      // Older tags kept only a flag: read specially.
      FieldOf<F::Short>(r, 'N', r.bearerBarType).As(R::kBearerBarType).Choice(0, 2, kBearerNone).Shown(1724),
      FieldOf<F::Real>(r, 'O', r.bearerBarWidth).As(R::kBearerBarWidth).Length(0, 1000, 0).Shown(1725),
      FieldOf<F::Flag>(r, 'P', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1689),
      FieldOf<F::Short>(r, 'Q', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1),
      FieldOf<F::LengthPrefixed>(r, 'R', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text(""),
      FieldOf<F::Real>(r, 'S', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1736),
      FieldOf<F::Short>(r, 'T', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1739),
      FieldOf<F::Real>(r, 'U', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, kCode11TextHeightMm).Shown(1741),
      FieldOf<F::Real>(r, 'V', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1744),
      FieldOf<F::Real>(r, 'W', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1747),
      FieldOf<F::LengthPrefixed>(r, 'X', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text("12345678").Shown(1678),
      // Shown by the data display (radio buttons and the kind's combo).
      FieldOf<F::Short>(r, 'Y', r.checkDigitMode).Choice(kCheckDigitNone, kCheckDigitAppend, kCheckDigitAppend),
      FieldOf<F::Short>(r, 'Z', r.checkDigitKind).Choice(0, 1, static_cast<int>(Code11CheckKind::kCAndK)),
      FieldOf<F::Real>(r, 'a', r.ratio1).Plain(2, 4, 3.5).Shown(1706),
      FieldOf<F::Real>(r, 'b', r.ratio2).Plain(2, 3, 2.24).Shown(1675),
      FieldOf<F::Flag>(r, 'c', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1688),
  };
}

const ParamField& Field(char key) { return *FindFieldByKey(Code11Fields(), key); }

// Every key after X, in reading order; the first failure ends it.
ResultCode ReadFields(ParamTagReader& tags, Params_CODE11* r) {
  const bool current = tags.IsCurrent();
  if (current) {
    if (ResultCode s = ReadFieldTag(tags, r, Field('Y'))) return s;
    if (ResultCode s = ReadFieldTag(tags, r, Field('Z'))) return s;
  } else {
    // Older tags kept a check flag under E, which now keys the gap: the
    // flag is taken as the flag only and the gap keeps its value.
    int32_t check = 0;
    const ResultCode s = tags.Flag('E', &check);
    if (s != 0 && s != kTagNotFoundErr) return s;
    r->checkDigitMode = check ? kCheckDigitAppend : kCheckDigitNone;
    r->checkDigitKind = static_cast<int16_t>(Code11CheckKind::kCAndK);
  }
  for (const ParamField& f : Code11Fields()) {
    if (f.key < 'A' || f.key > 'W') continue;
    if (!current && f.key == 'E') continue;
    ResultCode s = 0;
    if (f.key == 'N' && !current) {
      int32_t frame = 0;
      s = tags.Flag('N', &frame);
      if (s == 0) r->bearerBarType = frame ? kBearerFrame : kBearerNone;
    } else {
      s = ReadFieldTag(tags, r, f);
    }
    if (s != 0) return s;
  }
  if (ResultCode s = ReadFieldTag(tags, r, Field('a'))) return s;
  if (ResultCode s = ReadFieldTag(tags, r, Field('b'))) return s;
  if (ReadFieldTag(tags, r, Field('c')) != 0) r->outlineText = 0;
  return 0;
}

}  // namespace

const ParamFieldTable& Code11Fields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace code11 {

void ClampToRanges(Params_CODE11* r) { ClampFields(r, Code11Fields()); }

ResultCode WriteParamTags(ArtHandle group, const Params_CODE11* r) {
  return linear_io::WriteTags(group, kCode11BarcodeKind, r, Code11Fields());
}

ResultCode ReadParamTags(ArtHandle group, Params_CODE11* r) {
  return linear_io::ReadTags(group, kCode11BarcodeKind, 'X', r, &ReadFields, &ClampToRanges);
}

ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE11* r) {
  return linear_io::WritePreset(text, r, Code11Fields());
}

void ReadPresetRecord(const PresetRecordText& text, Params_CODE11* r) {
  linear_io::ReadPreset(text, r, Code11Fields(), 'c', &ClampToRanges);
}

}  // namespace code11
