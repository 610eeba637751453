// The rows of the record the 2 of 5 kinds and MSI share, and the record as
// art tags, as a preset record and from the previous version's binary
// record. Everything read back is outside input: each field is brought into
// its range before the record is used.
#include <cstring>
#include <limits>
#include <string>

#include "barcode/linear/TOFUnits.h"
#include "barcode/linear/encoders/TwoOfFive.h"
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
constexpr double kGap = 0.254;

int16_t DefaultCheckMode(const TOFKind& k) { return k.msiCheckKinds ? kCheckDigitAppend : kCheckDigitNone; }
int16_t DefaultCheckKind(const TOFKind& k) {
  return static_cast<int16_t>(k.msiCheckKinds ? static_cast<int16_t>(MSICheckKind::kMod10)
                                              : static_cast<int16_t>(NumericCheckKind::kMod10W31));
}
int16_t LastCheckKind(const TOFKind& k) {
  return static_cast<int16_t>(k.msiCheckKinds ? static_cast<int16_t>(MSICheckKind::kMod11Mod10)
                                              : static_cast<int16_t>(NumericCheckKind::kDSR9));
}

ParamFieldTable MakeFields(const TOFKind& k) {
  static const Params_TOF r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  // In the order the tags are written; the gap (E) only where the kind has one.
  // The previous version's places are those of its Interleaved 2 of 5 record.
  ParamFieldTable t = {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1604).Legacy(L::kInt32, 104),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 2, 0).Shown(1618).Legacy(L::kInt16, 108),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kTopMargin + kBarHeight + kBottomMargin).Legacy(L::kFloat, 112),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1616).Legacy(L::kFloat, 116),
      FieldOf<F::Real>(r, 'F', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1653).Legacy(L::kFloat, 636),
      FieldOf<F::Real>(r, 'G', r.narrowWidth).Length(0.1, 1000, kNarrowWidth).Shown(1628).Legacy(L::kFloat, 640),
      FieldOf<F::Real>(r, 'I', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1634).Legacy(L::kFloat, 648),
  };
  if (k.usesGap) t.push_back(FieldOf<F::Real>(r, 'E', r.charGap).Length(0, 1000, kGap).Shown(1637));
  const ParamFieldTable rest = {
      FieldOf<F::Real>(r, 'J', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 2.54).Shown(1640).Legacy(L::kFloat, 652),
      FieldOf<F::Real>(r, 'K', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 2.54).Shown(1642).Legacy(L::kFloat, 656),
      FieldOf<F::Real>(r, 'L', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, kTopMargin).Shown(1645).Legacy(L::kFloat, 660),
      FieldOf<F::Real>(r, 'M', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, kBottomMargin).Shown(1647).Legacy(L::kFloat, 664),
      FieldOf<F::Short>(r, 'N', r.bearerBarType).As(R::kBearerBarType).Choice(0, 2, kBearerNone).Shown(1649).Legacy(L::kInt16, 668),
      FieldOf<F::Real>(r, 'O', r.bearerBarWidth).As(R::kBearerBarWidth).Length(0, 1000, 0).Shown(1650).Legacy(L::kFloat, 672),
      FieldOf<F::Flag>(r, 'P', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1614).Legacy(L::kInt32, 676),
      FieldOf<F::Short>(r, 'Q', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 680),
      FieldOf<F::LengthPrefixed>(r, 'R', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text("").Legacy(L::kBytesText, 682, 255),
      FieldOf<F::Real>(r, 'S', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1661).Legacy(L::kFixed, 940),
      FieldOf<F::Short>(r, 'T', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1664).Legacy(L::kInt16, 944),
      FieldOf<F::Real>(r, 'U', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, kTOFTextHeightMm).Shown(1666).Legacy(L::kFloat, 948),
      FieldOf<F::Real>(r, 'V', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1669).Legacy(L::kFixed, 952),
      FieldOf<F::Real>(r, 'W', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1672).Legacy(L::kFixed, 956),
      FieldOf<F::LengthPrefixed>(r, 'X', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text("12345678").Shown(1603).Legacy(L::kShiftJisText, 120, 255),
      // The previous version kept a check flag: read specially. Both are
      // shown by the data display (radio buttons and the kind combo).
      FieldOf<F::Short>(r, 'Y', r.checkDigitMode).Choice(kCheckDigitNone, kCheckDigitAppend, DefaultCheckMode(k)),
      FieldOf<F::Short>(r, 'Z', r.checkDigitKind).Choice(0, LastCheckKind(k), DefaultCheckKind(k)),
      // The previous version kept the wide width: read specially.
      FieldOf<F::Real>(r, 'a', r.wideRatio).Plain(kMinRatio, kMaxRatio, kDefaultWideRatio).Shown(1631),
      FieldOf<F::Flag>(r, 'b', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1613),
  };
  t.insert(t.end(), rest.begin(), rest.end());
  return t;
}

const ParamField& Row(const TOFKind& k, char key) { return *FindFieldByKey(TOFFields(k), key); }

// --- tags

// Every field after the data, in reading order; the first failure among the
// required ones ends it.
ResultCode ReadFields(const TOFKind& k, ParamTagReader& tags, Params_TOF* r) {
  const bool current = tags.IsCurrent();
  if (current) {
    if (ResultCode s = ReadFieldTag(tags, r, Row(k, 'Y'))) return s;
    if (ResultCode s = ReadFieldTag(tags, r, Row(k, 'Z'))) return s;
  } else {
    // Before, E was a check flag: it is that alone (the gap keeps its value).
    int32_t check = 0;
    const ResultCode s = tags.Flag('E', &check);
    if (s != 0 && s != kTagNotFoundErr) return s;
    r->checkDigitMode = check ? kCheckDigitAppend : kCheckDigitNone;
    r->checkDigitKind = DefaultCheckKind(k);
  }
  for (const ParamField& f : TOFFields(k)) {
    if (f.key < 'A' || f.key > 'W') continue;
    if (f.key == 'E' && !current) continue;
    ResultCode s = 0;
    if (f.key == 'N' && !current && k.msiCheckKinds) {
      // MSI's previous version kept only a flag: on is a frame.
      int32_t frame = 0;
      s = tags.Flag('N', &frame);
      if (s == 0) r->bearerBarType = frame ? kBearerFrame : kBearerNone;
    } else {
      s = ReadFieldTag(tags, r, f);
    }
    if (s != 0) return s;
  }
  if (ReadFieldTag(tags, r, Row(k, 'a')) != 0) {
    // Before the ratio, the wide element's width was kept under H.
    double wide = std::numeric_limits<double>::quiet_NaN();
    r->wideRatio = tags.Real('H', &wide, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()) == 0
                       ? WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio)
                       : kDefaultWideRatio;
  }
  if (ReadFieldTag(tags, r, Row(k, 'b')) != 0) r->outlineText = 0;
  return 0;
}

}  // namespace

const ParamFieldTable& TOFFields(const TOFKind& k) {
  static const ParamFieldTable tables[] = {MakeFields(kInterleaved2of5Kind), MakeFields(kCode2of5Kind),
                                           MakeFields(kMatrix2of5Kind), MakeFields(kNEC2of5Kind),
                                           MakeFields(kMSIPlesseyKind)};
  if (&k == &kCode2of5Kind) return tables[1];
  if (&k == &kMatrix2of5Kind) return tables[2];
  if (&k == &kNEC2of5Kind) return tables[3];
  if (&k == &kMSIPlesseyKind) return tables[4];
  return tables[0];
}

namespace tof {

void ClampToRanges(const TOFKind& k, Params_TOF* r) { ClampFields(r, TOFFields(k)); }

// --- tags

ResultCode WriteParamTags(const TOFKind& k, ArtHandle group, const Params_TOF* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, k.barcodeKind)) return s;
  return WriteFieldTags(group, r, TOFFields(k));
}

ResultCode ReadParamTags(const TOFKind& k, ArtHandle group, Params_TOF* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, k.barcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  // Without the data the rest is still read: the user is told that the code
  // could not be restored completely.
  bool missing = false;
  ResultCode status = tags.LengthPrefixed('X', r->data);
  if (status == kTagNotFoundErr) {
    missing = true;
    status = 0;
  }
  if (status == 0) status = ReadFields(k, tags, r);
  ClampToRanges(k, r);
  // A failure of its own outranks the missing data: the record read so far
  // mixes two barcodes and the caller must not take it.
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(const TOFKind& k, PresetRecordText& text, const Params_TOF* r) {
  AppendPresetNameLine(text, r->presetName);
  AppendFieldPresetValues(text, r, TOFFields(k));
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const TOFKind& k, const PresetRecordText& text, Params_TOF* r) {
  ForgetSymbolDataOwner(r);
  const std::string found = ReadFieldPresetValues(text, r, TOFFields(k));
  if (found.find('b') == std::string::npos) r->outlineText = 0;
  ClampToRanges(k, r);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyTOFRecord& legacy, Params_TOF* r) {
  const TOFKind& k = kInterleaved2of5Kind;
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(k.barcodeKind)].presetFile);
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, TOFFields(k));
  r->checkDigitMode = LegacyInt32(legacy.bytes + 632) != 0 ? kCheckDigitAppend : kCheckDigitNone;
  r->checkDigitKind = DefaultCheckKind(k);
  const auto bits = static_cast<uint32_t>(LegacyInt32(legacy.bytes + 644));
  float wide = 0;
  std::memcpy(&wide, &bits, sizeof wide);
  r->wideRatio = WideRatioOf(wide, r->narrowWidth, kMinRatio, kMaxRatio);
  r->outlineText = 0;
  ClampToRanges(k, r);
}

}  // namespace tof
