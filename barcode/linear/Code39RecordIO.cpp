// The Code 39 record's rows, and the record as art tags, as a preset record
// and from the previous version's binary record. Everything read back is
// outside input: each field is brought into its range before the record is
// used.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "barcode/linear/LinearRecordIO.h"
#include "barcode/linear/Code39Units.h"
#include "barcode/linear/encoders/Code39.h"
#include "barcode/linear/encoders/Code39Symbol.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/LinearSymbol.h"
#include "core/SymbolGeometry.h"
#include "presets/PresetFields.h"

namespace {

constexpr double kMinRatio = 2, kMaxRatio = 3;

// The built-in values, as a first start shows them.
constexpr double kNarrowWidth = 0.254, kBarHeight = 10.16, kTopMargin = 0.254, kBottomMargin = 2.004;

ParamFieldTable MakeFields() {
  static const Params_CODE39 r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  // In the order the tags are written: A..Z, then a..g.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1381).Legacy(L::kInt32, 104),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 2, 0).Shown(1400).Legacy(L::kInt16, 108),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kTopMargin + kBarHeight + kBottomMargin).Legacy(L::kFloat, 112),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1398).Legacy(L::kFloat, 116),
      // Shown by the panel's data display: turned on, the default data is invalid.
      FieldOf<F::Flag>(r, 'F', r.startStopInData).Flag(0).Legacy(L::kInt32, 636),
      FieldOf<F::Real>(r, 'G', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1434).Legacy(L::kFloat, 640),
      FieldOf<F::Real>(r, 'H', r.narrowWidth).Length(0.1, 1000, kNarrowWidth).Shown(1409).Legacy(L::kFloat, 644),
      FieldOf<F::Real>(r, 'J', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1415).Legacy(L::kFloat, 652),
      FieldOf<F::Real>(r, 'K', r.charGap).Length(0, 1000, 0.254).Shown(1418).Legacy(L::kFloat, 656),
      FieldOf<F::Real>(r, 'L', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 2.54).Shown(1421).Legacy(L::kFloat, 660),
      FieldOf<F::Real>(r, 'M', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 2.54).Shown(1423).Legacy(L::kFloat, 664),
      FieldOf<F::Real>(r, 'N', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, kTopMargin).Shown(1426).Legacy(L::kFloat, 668),
      FieldOf<F::Real>(r, 'O', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, kBottomMargin).Shown(1428).Legacy(L::kFloat, 672),
      // The previous version kept only a flag: read specially.
      FieldOf<F::Short>(r, 'P', r.bearerBarType).As(R::kBearerBarType).Choice(0, 2, kBearerNone).Shown(1430),
      FieldOf<F::Real>(r, 'Q', r.bearerBarWidth).As(R::kBearerBarWidth).Length(0, 1000, 0).Shown(1431).Legacy(L::kFloat, 680),
      FieldOf<F::Flag>(r, 'R', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1396).Legacy(L::kInt32, 684),
      FieldOf<F::Short>(r, 'S', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 688),
      FieldOf<F::LengthPrefixed>(r, 'T', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text("").Legacy(L::kBytesText, 690, 255),
      FieldOf<F::Real>(r, 'U', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1442).Legacy(L::kFixed, 948),
      FieldOf<F::Short>(r, 'V', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1445).Legacy(L::kInt16, 952),
      FieldOf<F::Real>(r, 'W', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, kCode39TextHeightMm).Shown(1447).Legacy(L::kFloat, 956),
      FieldOf<F::Flag>(r, 'X', r.printStartStop).Flag(1).Shown(1387).Legacy(L::kInt32, 960),
      FieldOf<F::Real>(r, 'Y', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1450).Legacy(L::kFixed, 964),
      FieldOf<F::Real>(r, 'Z', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1453).Legacy(L::kFixed, 968),
      FieldOf<F::LengthPrefixed>(r, 'a', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text("0123-CODE39").Shown(1380).Legacy(L::kShiftJisText, 120, 255),
      FieldOf<F::CString>(r, 'b', r.excludedChars, kFieldOptionalTag | kFieldSingleLine).Text("").Shown(1384),
      // The previous version kept a check flag: read specially. Both are
      // shown by the data display (radio buttons; a combo of one kind).
      FieldOf<F::Short>(r, 'c', r.checkDigitMode).Choice(kCheckDigitNone, kCheckDigitAppend, kCheckDigitNone),
      FieldOf<F::Short>(r, 'd', r.checkDigitKind).Choice(kCode39CheckMod43, kCode39CheckMod43, kCode39CheckMod43),
      // The previous version kept the wide width: read specially.
      FieldOf<F::Real>(r, 'e', r.wideRatio).Plain(kMinRatio, kMaxRatio, kDefaultWideRatio).Shown(1412),
      // Not in the previous version's record: off.
      FieldOf<F::Flag>(r, 'f', r.fullASCII).Flag(0).Shown(1378),
      FieldOf<F::Flag>(r, 'g', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1395),
  };
}

// --- tags

// Every key after a, in reading order; the first failure among A..Z ends it.
ResultCode ReadFields(ParamTagReader& tags, Params_CODE39* r) {
  const bool current = tags.IsCurrent();
  // The check settings: c and d now, a check flag under E before.
  if (current) {
    if (ResultCode s = ReadFieldTag(tags, r, *FindFieldByKey(Code39Fields(), 'c'))) return s;
    if (ResultCode s = ReadFieldTag(tags, r, *FindFieldByKey(Code39Fields(), 'd'))) return s;
  } else {
    // Tags without the flag had no check character.
    int32_t check = 0;
    const ResultCode s = tags.Flag('E', &check);
    if (s != 0 && s != kTagNotFoundErr) return s;
    r->checkDigitMode = check ? kCheckDigitAppend : kCheckDigitNone;
    r->checkDigitKind = kCode39CheckMod43;
  }
  for (const ParamField& f : Code39Fields()) {
    if (f.key < 'A' || f.key > 'Z') continue;
    ResultCode s = 0;
    if (f.key == 'P' && !current) {
      // The previous version kept only a flag: on is a frame.
      int32_t frame = 0;
      s = tags.Flag('P', &frame);
      if (s == 0) r->bearerBarType = frame ? kBearerFrame : kBearerNone;
    } else {
      s = ReadFieldTag(tags, r, f);
    }
    if (s != 0) return s;
  }
  // What older tag sets lack takes its built-in value.
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code39Fields(), 'b')) != 0) r->excludedChars[0] = '\0';
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code39Fields(), 'e')) != 0) {
    // Before the ratio, the wide element's width was kept under I.
    double wide = std::numeric_limits<double>::quiet_NaN();
    r->wideRatio = tags.Real('I', &wide, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()) == 0
                       ? WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio)
                       : kDefaultWideRatio;
  }
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code39Fields(), 'f')) != 0) r->fullASCII = 0;
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code39Fields(), 'g')) != 0) r->outlineText = 0;
  return 0;
}

}  // namespace

const ParamFieldTable& Code39Fields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace code39 {

void ClampToRanges(Params_CODE39* r) { ClampFields(r, Code39Fields()); }

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_CODE39* r) {
  return linear_io::WriteTags(group, kCode39BarcodeKind, r, Code39Fields());
}

ResultCode ReadParamTags(ArtHandle group, Params_CODE39* r) {
  return linear_io::ReadTags(group, kCode39BarcodeKind, 'a', r, &ReadFields, &ClampToRanges);
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE39* r) {
  return linear_io::WritePreset(text, r, Code39Fields());
}

void ReadPresetRecord(const PresetRecordText& text, Params_CODE39* r) {
  linear_io::ReadPreset(text, r, Code39Fields(), 'g', &ClampToRanges);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyCode39Record& legacy, Params_CODE39* r) {
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(kCode39BarcodeKind)].presetFile);
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, Code39Fields());
  r->checkDigitMode = LegacyInt32(legacy.bytes + 632) != 0 ? kCheckDigitAppend : kCheckDigitNone;
  r->checkDigitKind = kCode39CheckMod43;
  const auto bits = static_cast<uint32_t>(LegacyInt32(legacy.bytes + 648));
  float wide = 0;
  std::memcpy(&wide, &bits, sizeof wide);
  r->wideRatio = WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio);
  r->bearerBarType = LegacyInt32(legacy.bytes + 676) != 0 ? kBearerFrame : kBearerNone;
  r->fullASCII = 0;
  r->outlineText = 0;
  r->excludedChars[0] = '\0';
  ClampToRanges(r);
}

}  // namespace code39
