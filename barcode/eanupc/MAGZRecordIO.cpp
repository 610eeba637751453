// The magazine code record's rows, and the record as art tags, as a preset
// record and from the previous version's binary record. Everything read back
// is outside input: each field is brought into its range before the record
// is used.
#include <cstring>
#include <string>

#include "barcode/eanupc/MAGZUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"
#include "presets/PresetFields.h"

namespace {

// "Default Setting" always gives the magazine-code text this font.
constexpr char kDefaultSettingTextFont[] = "KozGoPr6N-Regular";

ParamFieldTable MakeFields() {
  static const Params_MAGZ r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  const uint8_t fixed = kFieldLegacyFixed;
  const uint8_t text = kFieldSingleLine;
  return {
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 1, 0).Shown(1239).Legacy(L::kInt16, 104),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, 17).Legacy(L::kFloat, 108),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1237).Legacy(L::kFloat, 112),
      FieldOf<F::Real>(r, 'E', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1260).Legacy(L::kFloat, 1032),
      // What the data check made of the data; the check sets it again.
      FieldOf<F::Short>(r, 'F', r.addOnMode, kFieldNoDefault).Choice(0, 3, 0).Legacy(L::kInt16, 1036),
      FieldOf<F::Real>(r, 'G', r.barHeight).As(R::kBarHeight).Length(0, 1000, 15).Shown(1245).Legacy(L::kFloat, 1040),
      FieldOf<F::Real>(r, 'J', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 5).Shown(1302).Legacy(L::kFloat, 1044),
      FieldOf<F::Real>(r, 'K', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 35).Shown(1252).Legacy(L::kFloat, 1048),
      FieldOf<F::Real>(r, 'L', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, 1).Shown(1255).Legacy(L::kFloat, 1052),
      FieldOf<F::Real>(r, 'M', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, 1).Shown(1257).Legacy(L::kFloat, 1056),
      FieldOf<F::Real>(r, 'N', r.symbolGap).As(R::kSymbolGap).Length(0, 1000, 2.31).Shown(1248).Legacy(L::kFloat, 1060),
      FieldOf<F::Flag>(r, 'Q', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1235).Legacy(L::kInt32, 1064),
      FieldOf<F::Short>(r, 'R', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 1072),
      FieldOf<F::Short>(r, 'r', r.magazineTextFont.fontIndex, kFieldNoDefault).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 1336),
      FieldOf<F::LengthPrefixed>(r, 'S', r.font.fontName, text).As(R::kFontName).Text("").Legacy(L::kBytesText, 1074, 255),
      FieldOf<F::LengthPrefixed>(r, 's', r.magazineTextFont.fontName, text).Text("").Legacy(L::kBytesText, 1338, 255),
      FieldOf<F::Real>(r, 'T', r.font.size, fixed).As(R::kTextSize).Size(1, 129.6, 7.83).Shown(1269).Legacy(L::kFixed, 1332),
      FieldOf<F::Real>(r, 't', r.magazineTextFont.size, fixed).Size(1, 129.6, 9.25).Shown(1272).Legacy(L::kFixed, 1596),
      FieldOf<F::Real>(r, 'U', r.janLineSpacing).Ratio(-1000, 1000, 1.2).Shown(1277).Legacy(L::kFloat, 1616),
      FieldOf<F::Short>(r, 'u', r.magazineTextAlignment).Choice(0, 2, 2).Shown(1275).Legacy(L::kInt16, 1620),
      // The text positions follow from the fonts: set by the kind.
      FieldOf<F::Real>(r, 'V', r.janTextX, kFieldNoDefault).Length(-1000, 1000, 0).Shown(1280).Legacy(L::kFloat, 1600),
      FieldOf<F::Real>(r, 'v', r.magazineTextX, kFieldNoDefault).Length(-1000, 1000, 0).Shown(1297).Legacy(L::kFloat, 1604),
      FieldOf<F::Real>(r, 'Y', r.janTextY, kFieldNoDefault).Length(-1000, 1000, 0).Shown(1281).Legacy(L::kFloat, 1608),
      FieldOf<F::Real>(r, 'y', r.magazineTextY, kFieldNoDefault).Length(-1000, 1000, 0).Shown(1299).Legacy(L::kFloat, 1612),
      FieldOf<F::Real>(r, 'Z', r.tracking, fixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1285).Legacy(L::kFixed, 1624),
      FieldOf<F::Real>(r, 'z', r.magazineTracking, fixed).Plain(-1000, 10000, 0).Shown(1286).Legacy(L::kFixed, 1628),
      FieldOf<F::Real>(r, 'a', r.horizontalScale, fixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1293).Legacy(L::kFixed, 1632),
      FieldOf<F::Real>(r, 'p', r.magazineHorizontalScale, fixed).Plain(2, 10000, 100).Shown(1291).Legacy(L::kFixed, 1636),
      FieldOf<F::LengthPrefixed>(r, 'b', r.data, kFieldOptionalTag | text).As(R::kData).Text("491012345074").Legacy(L::kShiftJisText, 116, 253),
      FieldOf<F::LengthPrefixed>(r, 'c', r.addOnData, kFieldOptionalTag | text).As(R::kAddOnData).Text("00680").Legacy(L::kShiftJisText, 372, 253),
      FieldOf<F::Flag>(r, 'd', r.showMagazineCodeText).Flag(1).Shown(1031).Legacy(L::kInt32, 884),
      // The texts: UTF-8 under j to m in tags (e to h in presets), and again
      // in Shift-JIS under e to h in tags for older readers.
      FieldOf<F::CString>(r, 'e', r.magazineCodeLabel, text).Tagged('j').ShiftJisTwin('e').Text("\xE9\x9B\x91\xE8\xAA\x8C").Legacy(L::kShiftJisCString, 888, 63),
      FieldOf<F::CString>(r, 'f', r.magazineTextSeparator1, text).Tagged('k').ShiftJisTwin('f').Text("-").Legacy(L::kShiftJisCString, 952, 7),
      FieldOf<F::CString>(r, 'g', r.magazineTextSeparator2, text).Tagged('l').ShiftJisTwin('g').Text("/").Legacy(L::kShiftJisCString, 960, 7),
      FieldOf<F::CString>(r, 'h', r.magazineTextSuffix, text).Tagged('m').ShiftJisTwin('h').Text("").Legacy(L::kShiftJisCString, 968, 63),
      // Not in the previous version's record: off.
      FieldOf<F::Flag>(r, 'i', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1231),
  };
}

bool IsText(char key) { return key == 'e' || key == 'f' || key == 'g' || key == 'h'; }

}  // namespace

const ParamFieldTable& MAGZFields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace magz {

void ClampToRanges(Params_MAGZ* r) { ClampFields(r, MAGZFields()); }

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_MAGZ* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kMagazineBarcodeKind)) return s;
  return WriteFieldTags(group, r, MAGZFields());
}

ResultCode ReadParamTags(ArtHandle group, Params_MAGZ* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kMagazineBarcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  // Without the data, the add-on or a text the rest is still read: the user
  // is told that the code could not be restored completely.
  bool missing = false;
  ResultCode status = 0;
  const ParamFieldTable& fields = MAGZFields();
  auto read = [&](const ParamField& f) {
    const ResultCode s = ReadFieldTag(tags, r, f);
    if (s == kTagNotFoundErr) {
      missing = true;
      return true;
    }
    status = s;
    return s == 0;
  };
  for (char key : {'b', 'c'})
    if (!read(*FindFieldByKey(fields, key))) break;
  for (const ParamField& f : fields) {
    if (status != 0) break;
    if (f.key == 'b' || f.key == 'c') continue;
    if (f.key == 'i') {
      if (ReadFieldTag(tags, r, f) != 0) r->outlineText = 0;
    } else if (IsText(f.key)) {
      read(f);
    } else if ((status = ReadFieldTag(tags, r, f)) != 0) {
      break;
    }
  }
  ClampToRanges(r);
  SplitCodeIntoParts(r);
  // A failure of its own outranks the missing data: the record read so far
  // mixes two barcodes and the caller must not take it.
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_MAGZ* r) {
  AppendPresetNameLine(text, r->presetName);
  AppendFieldPresetValues(text, r, MAGZFields());
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const PresetRecordText& text, Params_MAGZ* r, int16_t presetIndex) {
  ForgetSymbolDataOwner(r);
  const std::string found = ReadFieldPresetValues(text, r, MAGZFields());
  if (found.find('i') == std::string::npos) r->outlineText = 0;
  if (presetIndex == -2) StoreLengthPrefixed(r->magazineTextFont.fontName, kDefaultSettingTextFont);
  ClampToRanges(r);
  SplitCodeIntoParts(r);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyMAGZRecord& legacy, Params_MAGZ* r) {
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(kMagazineBarcodeKind)].presetFile);
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, MAGZFields());
  r->outlineText = 0;
  ClampToRanges(r);
  SplitCodeIntoParts(r);
}

}  // namespace magz
