// The NW-7 record's rows, and the record as art tags, as a preset record and
// from the previous version's binary record. Everything read back is outside
// input: each field is brought into its range before the record is used.
#include <cstring>
#include <limits>
#include <string>

#include "barcode/linear/LinearRecordIO.h"
#include "barcode/linear/NW7Units.h"
#include "barcode/linear/encoders/NW7.h"
#include "barcode/linear/encoders/NW7Symbol.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/LinearSymbol.h"
#include "core/SymbolGeometry.h"
#include "presets/PresetFields.h"

namespace {

constexpr double kMinRatio = 2, kMaxRatio = 3;

// The built-in values, as a first start shows them.
constexpr double kBarHeight = 10.16, kTopMargin = 0.254, kBottomMargin = 2.004;

ParamFieldTable MakeFields() {
  static const Params_NW7 r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  // In the order the tags and preset values are written: A..Z, then a..g.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1307).Legacy(L::kInt32, 104),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 2, 0).Shown(1322).Legacy(L::kInt16, 108),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kTopMargin + kBarHeight + kBottomMargin).Legacy(L::kFloat, 112),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1320).Legacy(L::kFloat, 116),
      FieldOf<F::Short>(r, 'F', r.startChar).Choice(0, 8, 1).Shown(1039).Legacy(L::kInt16, 636),
      FieldOf<F::Short>(r, 'G', r.stopChar).Choice(0, 8, 1).Shown(1040).Legacy(L::kInt16, 638),
      FieldOf<F::Real>(r, 'H', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1357).Legacy(L::kFloat, 640),
      FieldOf<F::Real>(r, 'I', r.narrowWidth).Length(0.1, 1000, 0.254).Shown(1332).Legacy(L::kFloat, 644),
      FieldOf<F::Real>(r, 'K', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1338).Legacy(L::kFloat, 652),
      FieldOf<F::Real>(r, 'L', r.charGap).Length(0, 1000, 0.254).Shown(1341).Legacy(L::kFloat, 656),
      FieldOf<F::Real>(r, 'M', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 2.921).Shown(1344).Legacy(L::kFloat, 660),
      FieldOf<F::Real>(r, 'N', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 2.921).Shown(1346).Legacy(L::kFloat, 664),
      FieldOf<F::Real>(r, 'O', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, kTopMargin).Shown(1349).Legacy(L::kFloat, 668),
      FieldOf<F::Real>(r, 'P', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, kBottomMargin).Shown(1351).Legacy(L::kFloat, 672),
      // The previous version kept only a flag: read specially.
      FieldOf<F::Short>(r, 'Q', r.bearerBarType).As(R::kBearerBarType).Choice(0, 2, kBearerNone).Shown(1353),
      FieldOf<F::Real>(r, 'R', r.bearerBarWidth).As(R::kBearerBarWidth).Length(0, 1000, 0).Shown(1354).Legacy(L::kFloat, 680),
      FieldOf<F::Flag>(r, 'S', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1318).Legacy(L::kInt32, 684),
      FieldOf<F::Short>(r, 'T', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 688),
      FieldOf<F::LengthPrefixed>(r, 'U', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text("").Legacy(L::kBytesText, 690, 255),
      FieldOf<F::Real>(r, 'V', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1365).Legacy(L::kFixed, 948),
      FieldOf<F::Short>(r, 'W', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1368).Legacy(L::kInt16, 952),
      FieldOf<F::Real>(r, 'X', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, kNW7TextHeightMm).Shown(1370).Legacy(L::kFloat, 956),
      FieldOf<F::Flag>(r, 'Y', r.printStartStop).Flag(1).Shown(1310).Legacy(L::kInt32, 960),
      FieldOf<F::Real>(r, 'Z', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1373).Legacy(L::kFixed, 964),
      FieldOf<F::Real>(r, 'a', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1376).Legacy(L::kFixed, 968),
      FieldOf<F::LengthPrefixed>(r, 'b', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text("0123456789").Shown(1305).Legacy(L::kShiftJisText, 120, 255),
      FieldOf<F::CString>(r, 'c', r.excludedChars, kFieldOptionalTag | kFieldSingleLine).Text("").Shown(1309),
      // The previous version kept a check flag: read specially. Both are
      // shown by the data display (radio buttons and the kind's combo).
      FieldOf<F::Short>(r, 'd', r.checkDigitMode).Choice(kCheckDigitNone, kCheckDigitAppend, kCheckDigitNone),
      FieldOf<F::Short>(r, 'e', r.checkDigitKind).Choice(0, static_cast<int>(NW7CheckKind::kDSR9), 0),
      // The previous version kept the wide width: read specially.
      FieldOf<F::Real>(r, 'f', r.wideRatio).Plain(kMinRatio, kMaxRatio, kDefaultWideRatio).Shown(1335),
      FieldOf<F::Flag>(r, 'g', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1317),
  };
}

// Every key but b, in reading order; the first failure ends it.
ResultCode ReadFields(ParamTagReader& tags, Params_NW7* r) {
  const bool current = tags.IsCurrent();
  for (const ParamField& f : NW7Fields()) {
    ResultCode s = 0;
    switch (f.key) {
      case 'b':
        continue;
      case 'c':  // What older tag sets lack takes its built-in value.
        if (ReadFieldTag(tags, r, f) != 0) r->excludedChars[0] = '\0';
        continue;
      case 'g':
        if (ReadFieldTag(tags, r, f) != 0) r->outlineText = 0;
        continue;
      case 'f':
        if (ReadFieldTag(tags, r, f) != 0) {
          // Before the ratio, the wide element's width was kept under J.
          double wide = std::numeric_limits<double>::quiet_NaN();
          r->wideRatio =
              tags.Real('J', &wide, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()) == 0
                  ? WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio)
                  : kDefaultWideRatio;
        }
        continue;
      case 'd':
        if (!current) {
          // Older tags kept a check flag under E: on was the modulus 16 character appended.
          // Tags without the flag had no check character.
          int32_t check = 0;
          s = tags.Flag('E', &check);
          if (s == kTagNotFoundErr) s = 0;
          r->checkDigitMode = check ? kCheckDigitAppend : kCheckDigitNone;
          r->checkDigitKind = static_cast<int16_t>(NW7CheckKind::kMod16);
        } else {
          s = ReadFieldTag(tags, r, f);
        }
        break;
      case 'e':
        if (!current) continue;
        s = ReadFieldTag(tags, r, f);
        break;
      case 'Q':
        if (!current) {
          int32_t frame = 0;
          s = tags.Flag('Q', &frame);
          if (s == 0) r->bearerBarType = frame ? kBearerFrame : kBearerNone;
        } else {
          s = ReadFieldTag(tags, r, f);
        }
        break;
      default:
        s = ReadFieldTag(tags, r, f);
    }
    if (s != 0) return s;
  }
  return 0;
}

}  // namespace

const ParamFieldTable& NW7Fields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace nw7 {

void ClampToRanges(Params_NW7* r) { ClampFields(r, NW7Fields()); }

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_NW7* r) {
  return linear_io::WriteTags(group, kNW7BarcodeKind, r, NW7Fields());
}

ResultCode ReadParamTags(ArtHandle group, Params_NW7* r) {
  return linear_io::ReadTags(group, kNW7BarcodeKind, 'b', r, &ReadFields, &ClampToRanges);
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_NW7* r) {
  return linear_io::WritePreset(text, r, NW7Fields());
}

void ReadPresetRecord(const PresetRecordText& text, Params_NW7* r) {
  linear_io::ReadPreset(text, r, NW7Fields(), 'g', &ClampToRanges);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyNW7Record& legacy, Params_NW7* r) {
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, IdentityOfKind(kNW7BarcodeKind)->presetFile);
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, NW7Fields());
  const bool check = LegacyInt32(legacy.bytes + 632) != 0;
  r->checkDigitMode = check ? kCheckDigitAppend : kCheckDigitNone;
  r->checkDigitKind = static_cast<int16_t>(check ? NW7CheckKind::kMod16 : NW7CheckKind::kMod10W21Split);
  const auto bits = static_cast<uint32_t>(LegacyInt32(legacy.bytes + 648));
  float wide = 0;
  std::memcpy(&wide, &bits, sizeof wide);
  r->wideRatio = WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio);
  r->bearerBarType = LegacyInt32(legacy.bytes + 676) != 0 ? kBearerFrame : kBearerNone;
  r->outlineText = 0;
  r->excludedChars[0] = '\0';
  ClampToRanges(r);
}

}  // namespace nw7
