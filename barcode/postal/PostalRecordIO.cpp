// The postal records' rows, and a record as art tags, as a preset record and
// from the previous version's binary record. Everything read back is outside
// input: each field is brought into its range before the record is used.
#include <cstring>
#include <string>

#include "barcode/postal/PostalUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "presets/PresetFields.h"

namespace {

// The previous version's data: at most 253 bytes.
constexpr uint16_t kLegacyDataLimit = 253;

// The columns the two kinds differ in.
struct PostalColumn {
  int controlBase;  // the data edit; every other control by its distance from it
  const char* data;
  double barWidth, pitch, longBar, timingBar, sideMargin, topBottomMargin;
  bool pitchIsRatio;  // PostNet: the space/bar ratio, unscaled
  bool legacy;        // the previous version kept a record of the kind
};

// Control ids relative to the data edit (1812 and 1850): the panels share
// their order.
enum Offset : int {
  kTransparent = 2, kScaleEdit = 4, kBarWidthEdit = 13, kPitchEdit = 16, kLongEdit = 19, kTimingEdit = 22,
  kLeftEdit = 25, kRightEdit = 27, kTopEdit = 30, kBottomEdit = 32, kCorrectionEdit = 35,
};

ParamFieldTable MakeFields(const PostalColumn& k) {
  static const Params_POST r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  const auto at = [&](int offset) { return k.controlBase + offset; };
  // The previous version's places, where it kept the kind.
  const auto old = [&](ParamField f, LegacyValue how, uint16_t place, uint16_t limit = 0) {
    return k.legacy ? f.Legacy(how, place, limit) : f;
  };
  ParamField pitch = FieldOf<F::Real>(r, 'D', r.barPitch).Shown(at(kPitchEdit));
  if (k.pitchIsRatio) pitch.Plain(0, 1000, k.pitch);
  else pitch.Length(0, 1000, k.pitch);
  // In the order the tags are written: A..L.
  return {
      old(FieldOf<F::Real>(r, 'A', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(at(kScaleEdit)), L::kFloat, 108),
      old(FieldOf<F::Real>(r, 'B', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(at(kCorrectionEdit)), L::kFloat, 628),
      old(FieldOf<F::Real>(r, 'C', r.barWidth).Length(0, 1000, k.barWidth).Shown(at(kBarWidthEdit)), L::kFloat, 632),
      old(pitch, L::kFloat, 636),
      old(FieldOf<F::Real>(r, 'E', r.longBarHeight).Length(0, 1000, k.longBar).Shown(at(kLongEdit)), L::kFloat, 640),
      old(FieldOf<F::Real>(r, 'F', r.timingBarHeight).Length(0, 1000, k.timingBar).Shown(at(kTimingEdit)), L::kFloat, 644),
      old(FieldOf<F::Real>(r, 'G', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, k.sideMargin).Shown(at(kLeftEdit)), L::kFloat, 648),
      old(FieldOf<F::Real>(r, 'H', r.rightMargin).As(R::kRightMargin).Length(0, 1000, k.sideMargin).Shown(at(kRightEdit)), L::kFloat, 652),
      old(FieldOf<F::Real>(r, 'I', r.topMargin).As(R::kTopMargin).Length(0, 1000, k.topBottomMargin).Shown(at(kTopEdit)), L::kFloat, 656),
      old(FieldOf<F::Real>(r, 'J', r.bottomMargin).As(R::kBottomMargin).Length(0, 1000, k.topBottomMargin).Shown(at(kBottomEdit)), L::kFloat, 660),
      old(FieldOf<F::Flag>(r, 'K', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(at(kTransparent)), L::kInt32, 664),
      old(FieldOf<F::LengthPrefixed>(r, 'L', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text(k.data).Shown(k.controlBase),
          L::kShiftJisText, 112, kLegacyDataLimit),
  };
}

}  // namespace

const ParamFieldTable& JapanPostFields() {
  static const ParamFieldTable table =
      MakeFields(PostalColumn{1812, "0000000-1-2-3", 0.6, 1.2, 3.6, 1.2, 2.0, 2.0, false, true});
  return table;
}

const ParamFieldTable& PostNetFields() {
  static const ParamFieldTable table =
      MakeFields(PostalColumn{1850, "12345", 0.508, 1.3, 3.175, 1.27, 3.175, 1.016, true, false});
  return table;
}

namespace postal {

void ClampToRanges(const PostalKind& kind, Params_POST* r) {
  ClampFields(r, kind.fields());
  r->showText = 0;
}

// --- tags

ResultCode WriteParamTags(const PostalKind& kind, ArtHandle group, const Params_POST* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kind.barcodeKind)) return s;
  return WriteFieldTags(group, r, kind.fields());
}

ResultCode ReadParamTags(const PostalKind& kind, ArtHandle group, Params_POST* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kind.barcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  const ParamFieldTable& fields = kind.fields();
  // Without the data the rest is still read: the user is told that the code
  // could not be restored completely.
  bool missing = false;
  ResultCode status = ReadFieldTag(tags, r, *FindFieldByKey(fields, 'L'));
  if (status == kTagNotFoundErr) {
    missing = true;
    status = 0;
  }
  for (const ParamField& f : fields) {
    if (status != 0) break;
    if (f.key != 'L') status = ReadFieldTag(tags, r, f);
  }
  ClampToRanges(kind, r);
  // A failure of its own outranks the missing data: the record read so far
  // mixes two barcodes and the caller must not take it.
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(const PostalKind& kind, PresetRecordText& text, const Params_POST* r) {
  AppendPresetNameLine(text, r->presetName);
  AppendFieldPresetValues(text, r, kind.fields());
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const PostalKind& kind, const PresetRecordText& text, Params_POST* r) {
  ForgetSymbolDataOwner(r);
  ReadFieldPresetValues(text, r, kind.fields());
  ClampToRanges(kind, r);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyPOSTRecord& legacy, Params_POST* r) {
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(kJapanPostBarcodeKind)].presetFile);
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, JapanPostFields());
  ClampToRanges(kJapanPostKind, r);
}

}  // namespace postal
