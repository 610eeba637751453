// The Code 93 record's rows, and the record as art tags and as a preset
// record. Everything read back is outside input: each field is brought into
// its range before the record is used.
#include <cstring>
#include <string>

#include "barcode/linear/LinearRecordIO.h"
#include "barcode/linear/Code93Units.h"
#include "barcode/linear/encoders/Code93Symbol.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/SymbolGeometry.h"
#include "presets/PresetFields.h"

namespace {

// The built-in values, as a first start shows them.
constexpr double kBarHeight = 10.16, kTopMargin = 0.254, kBottomMargin = 2.004;

// r is a value-initialised record that serves only as the anchor for each member's location. Keys
// skip some letters and continue in lower case. The symbol-height default is the sum of its parts:
// 0.254 + 10.16 + 2.004 = 12.418. The numbers passed to Shown match the panel's control ids in
// DoDataExchange, so moving a control means changing both.
ParamFieldTable MakeFields() {
  static const Params_CODE93 r{};
  using F = FieldType;
  using R = FieldRole;
  // In the order the tags and preset values are written.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1751),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 2, 0).Shown(1760),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kTopMargin + kBarHeight + kBottomMargin),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1759),
      FieldOf<F::Real>(r, 'G', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1781),
      FieldOf<F::Real>(r, 'H', r.moduleWidth).Length(0.1, 1000, 0.254).Shown(1769),
      FieldOf<F::Real>(r, 'J', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1771),
      FieldOf<F::Real>(r, 'L', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 2.54).Shown(1773),
      FieldOf<F::Real>(r, 'M', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 2.54).Shown(1774),
      FieldOf<F::Real>(r, 'N', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, kTopMargin).Shown(1776),
      FieldOf<F::Real>(r, 'O', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, kBottomMargin).Shown(1777),
      // Older tags kept only a flag: read specially.
      FieldOf<F::Short>(r, 'P', r.bearerBarType).As(R::kBearerBarType).Choice(0, 2, kBearerNone).Shown(1778),
      FieldOf<F::Real>(r, 'Q', r.bearerBarWidth).As(R::kBearerBarWidth).Length(0, 1000, 0).Shown(1779),
      FieldOf<F::Flag>(r, 'R', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1757),
      FieldOf<F::Short>(r, 'S', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1),
      FieldOf<F::LengthPrefixed>(r, 'T', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text(""),
      FieldOf<F::Real>(r, 'U', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1788),
      FieldOf<F::Short>(r, 'V', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1790),
      FieldOf<F::Real>(r, 'W', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, kCode93TextHeightMm).Shown(1792),
      FieldOf<F::Real>(r, 'Y', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1794),
      FieldOf<F::Real>(r, 'Z', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1796),
      FieldOf<F::LengthPrefixed>(r, 'a', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text("0123-CODE93").Shown(1750),
      FieldOf<F::CString>(r, 'b', r.excludedChars, kFieldOptionalTag | kFieldSingleLine).Text("").Shown(1754),
      FieldOf<F::Flag>(r, 'c', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1756),
  };
}

// Every key after a, in reading order; the first failure among A..Z ends it.
ResultCode ReadFields(ParamTagReader& tags, Params_CODE93* r) {
  // Tag sets that are not current stored the bearer bars as a single flag under 'P', so that key
  // alone is read differently for them.
  const bool current = tags.IsCurrent();
  for (const ParamField& f : Code93Fields()) {
    // Lower-case keys are skipped here. linear_io::ReadTags is handed 'a', and 'b' and 'c' are
    // read after the loop.
    if (f.key < 'A' || f.key > 'Z') continue;
    ResultCode s = 0;
    if (f.key == 'P' && !current) {
      int32_t frame = 0;
      s = tags.Flag('P', &frame);
      // An old nonzero flag becomes a frame and zero becomes no bearer bars. Top-and-bottom bars
      // cannot come from an old tag.
      if (s == 0) r->bearerBarType = frame ? kBearerFrame : kBearerNone;
    } else {
      s = ReadFieldTag(tags, r, f);
    }
    // The first failing key ends the read with its status. Later rows, including 'b' and 'c', keep
    // whatever the record already held.
    if (s != 0) return s;
  }
  // What older tag sets lack takes its built-in value.
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code93Fields(), 'b')) != 0) r->excludedChars[0] = '\0';
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code93Fields(), 'c')) != 0) r->outlineText = 0;
  return 0;
}

}  // namespace

// The table is built once, on the first call, and is shared by the panel, the tags, the presets
// and the clamping. The returned reference stays valid for the program's life.
const ParamFieldTable& Code93Fields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace code93 {

// Each row's range is applied to its field, using the same table that reads and writes it.
void ClampToRanges(Params_CODE93* r) { ClampFields(r, Code93Fields()); }

ResultCode WriteParamTags(ArtHandle group, const Params_CODE93* r) {
  return linear_io::WriteTags(group, kCode93BarcodeKind, r, Code93Fields());
}

ResultCode ReadParamTags(ArtHandle group, Params_CODE93* r) {
  // ReadTags is given both the per-key reader and the clamp, so values read from art are brought
  // into range before use.
  return linear_io::ReadTags(group, kCode93BarcodeKind, 'a', r, &ReadFields, &ClampToRanges);
}

ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE93* r) {
  return linear_io::WritePreset(text, r, Code93Fields());
}

void ReadPresetRecord(const PresetRecordText& text, Params_CODE93* r) {
  // 'c' is the last key of the table.
  linear_io::ReadPreset(text, r, Code93Fields(), 'c', &ClampToRanges);
}

}  // namespace code93
