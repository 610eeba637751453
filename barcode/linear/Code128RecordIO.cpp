// The Code 128 record's rows, and the record as art tags, as a preset record
// and from the previous version's data and binary record. Everything read
// back is outside input: each field is brought into its range before the
// record is used.
#include <cstring>
#include <string>

#include "barcode/linear/Code128Units.h"
#include "barcode/linear/encoders/Code128Symbol.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ControlCodeTokens.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "presets/PresetFields.h"

namespace {

// The preset index of "Default Setting".
constexpr int16_t kDefaultSettingIndex = -2;

// The built-in values, as a first start shows them.
constexpr double kBarHeight = 10.16, kTopMargin = 0.254, kBottomMargin = 2.004;

ParamFieldTable MakeFields() {
  static const Params_CODE128 r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  // In the order the tags and preset lines are written: A..X, then a..d.
  return {
      FieldOf<F::Flag>(r, 'A', r.showText).As(R::kShowText).Flag(1).Shown(1462).Legacy(L::kInt32, 104),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode).As(R::kSizeDisplayMode).Choice(0, 2, 0).Shown(1473).Legacy(L::kInt16, 108),
      FieldOf<F::Real>(r, 'C', r.symbolHeight).As(R::kSymbolHeight).Length(0, 1000, kTopMargin + kBarHeight + kBottomMargin).Legacy(L::kFloat, 112),
      FieldOf<F::Real>(r, 'D', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1471).Legacy(L::kFloat, 116),
      FieldOf<F::Real>(r, 'F', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1502).Legacy(L::kFloat, 1404),
      FieldOf<F::Real>(r, 'G', r.narrowWidth).Length(0, 1000, 0.254).Shown(1483).Legacy(L::kFloat, 1408),
      FieldOf<F::Real>(r, 'H', r.barHeight).As(R::kBarHeight).Length(0, 1000, kBarHeight).Shown(1486).Legacy(L::kFloat, 1412),
      FieldOf<F::Real>(r, 'I', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, 2.54).Shown(1489).Legacy(L::kFloat, 1416),
      FieldOf<F::Real>(r, 'J', r.rightMargin).As(R::kRightMargin).Length(0, 1000, 2.54).Shown(1491).Legacy(L::kFloat, 1420),
      FieldOf<F::Real>(r, 'K', r.topMargin).As(R::kTopMargin).Length(-1000, 1000, kTopMargin).Shown(1494).Legacy(L::kFloat, 1424),
      FieldOf<F::Real>(r, 'L', r.bottomMargin).As(R::kBottomMargin).Length(-1000, 1000, kBottomMargin).Shown(1496).Legacy(L::kFloat, 1428),
      // The previous version kept only a flag: read specially.
      FieldOf<F::Short>(r, 'M', r.bearerBarType).As(R::kBearerBarType).Choice(0, 2, kBearerNone).Shown(1498),
      FieldOf<F::Real>(r, 'N', r.bearerBarWidth).As(R::kBearerBarWidth).Length(0, 1000, 0).Shown(1499).Legacy(L::kFloat, 1436),
      FieldOf<F::Flag>(r, 'O', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1469).Legacy(L::kInt32, 1440),
      FieldOf<F::Short>(r, 'P', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 1444),
      FieldOf<F::LengthPrefixed>(r, 'Q', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text("").Legacy(L::kBytesText, 1446, 255),
      FieldOf<F::Real>(r, 'R', r.font.size, kFieldLegacyFixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1510).Legacy(L::kFixed, 1704),
      FieldOf<F::Short>(r, 'S', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1513).Legacy(L::kInt16, 1708),
      FieldOf<F::Real>(r, 'T', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, kCode128TextHeightMm).Shown(1515).Legacy(L::kFloat, 1712),
      FieldOf<F::Real>(r, 'U', r.tracking, kFieldLegacyFixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1518).Legacy(L::kFixed, 1716),
      FieldOf<F::Real>(r, 'V', r.horizontalScale, kFieldLegacyFixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1521).Legacy(L::kFixed, 1720),
      // The previous version kept the data in its own byte form: read specially.
      FieldOf<F::LengthPrefixed>(r, 'W', r.data, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text(kCode128DefaultData).Shown(1461),
      FieldOf<F::CString>(r, 'X', r.excludedChars, kFieldOptionalTag | kFieldSingleLine).Text("").Shown(1465),
      FieldOf<F::Flag>(r, 'a', r.gs1Mode).Flag(1).Shown(1456),
      // Shown by the panel's data display: turned off, the default data is invalid.
      FieldOf<F::Flag>(r, 'b', r.autoEncode).Flag(1),
      FieldOf<F::Flag>(r, 'c', r.autoInsertFnc1).Flag(1),
      FieldOf<F::Flag>(r, 'd', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1468),
  };
}

int32_t BothOn(const Params_CODE128& r) { return r.gs1Mode && r.autoEncode ? 1 : 0; }

// The previous version's single-byte codes 161..205 as tags.
const char* LegacyCodeName(unsigned char b) {
  if (b >= 161 && b <= 192) return kControlCodeTokens[b - 161];
  switch (b) {
    case 193: case 196: return kCode128Tokens[0];
    case 194: case 197: return kCode128Tokens[1];
    case 195: case 198: return kCode128Tokens[2];
    case 199: return kCode128Tokens[3];
    case 200: return kCode128Tokens[4];
    case 201: return kCode128Tokens[5];
    case 202: return kCode128Tokens[6];
    case 203: case 204: return kCode128Tokens[7];
    case 205: return kControlCodeTokens[32];  // "<DEL>"
    default: return nullptr;
  }
}

// The previous version's data as today's text: its codes as tags, the rest
// read as Shift-JIS (the codes share their bytes with half-width katakana, so
// they go first).
void LegacyDataToText(unsigned char* data, int16_t startCode) {
  code128::ConvertLegacyData(data, startCode);
  char utf8[256];
  LegacyShiftJisText(data + 1, data[0], utf8, sizeof utf8);
  StoreLengthPrefixed(data, std::string_view(utf8, strnlen(utf8, sizeof utf8)));
}

// --- tags

// Every key after W, in reading order; the first failure among A..V ends it.
ResultCode ReadFields(ParamTagReader& tags, Params_CODE128* r, bool dataRead) {
  const bool current = tags.IsCurrent();
  if (!current) {
    // The previous version kept the data in its byte form behind a start code.
    int16_t start = 0;
    const ResultCode s = tags.Short('E', &start, INT16_MIN, INT16_MAX);
    if (s != 0 && s != kTagNotFoundErr) return s;
    // Data that was not read is not converted again.
    if (dataRead) LegacyDataToText(r->data, s == 0 ? start : 0);
  }
  for (const ParamField& f : Code128Fields()) {
    if (f.key < 'A' || f.key > 'V') continue;
    ResultCode s = 0;
    if (f.key == 'M' && !current) {
      // The previous version kept only a flag: on is a frame.
      int32_t frame = 0;
      s = tags.Flag('M', &frame);
      if (s == 0) r->bearerBarType = frame ? kBearerFrame : kBearerNone;
    } else {
      s = ReadFieldTag(tags, r, f);
    }
    if (s != 0) return s;
  }
  // What older tag sets lack is off or empty.
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code128Fields(), 'X')) != 0) r->excludedChars[0] = '\0';
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code128Fields(), 'a')) != 0) r->gs1Mode = 0;
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code128Fields(), 'b')) != 0) r->autoEncode = 0;
  int32_t insert = 0;
  r->autoInsertFnc1 = tags.Flag('c', &insert) == 0 ? BothOn(*r) : 0;
  if (ReadFieldTag(tags, r, *FindFieldByKey(Code128Fields(), 'd')) != 0) r->outlineText = 0;
  return 0;
}

}  // namespace

const ParamFieldTable& Code128Fields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace code128 {

void ClampToRanges(Params_CODE128* r) { ClampFields(r, Code128Fields()); }

int ConvertLegacyData(unsigned char* data, int16_t startCode) {
  const std::string old(LengthPrefixedView(data));
  std::string out;
  if (startCode >= 1 && startCode <= 3) out = kCode128Tokens[startCode - 1];
  int complete = 1;
  for (char c : old) {
    const char* name = LegacyCodeName(static_cast<unsigned char>(c));
    const size_t grows = name != nullptr ? std::strlen(name) : 1;
    if (out.size() + grows > kCode128DataBytes) {
      complete = 0;
      break;
    }
    if (name != nullptr) out += name;
    else out.push_back(c);
  }
  StoreLengthPrefixed(data, out.substr(0, kCode128DataBytes));
  return complete;
}

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_CODE128* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kCode128BarcodeKind)) return s;
  // c always says what a and b say, whatever the record was given.
  Params_CODE128 written = *r;
  written.autoInsertFnc1 = BothOn(written);
  return WriteFieldTags(group, &written, Code128Fields());
}

ResultCode ReadParamTags(ArtHandle group, Params_CODE128* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kCode128BarcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  // Without the data the rest is still read: the user is told that the code
  // could not be restored completely.
  bool missing = false;
  ResultCode status = tags.LengthPrefixed('W', r->data);
  if (status == kTagNotFoundErr) {
    missing = true;
    status = 0;
  }
  if (status == 0) status = ReadFields(tags, r, !missing);
  ClampToRanges(r);
  // A failure of its own outranks the missing data: the record read so far
  // mixes two barcodes and the caller must not take it.
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE128* r) {
  Params_CODE128 written = *r;
  written.autoInsertFnc1 = BothOn(written);
  AppendPresetNameLine(text, written.presetName);
  AppendFieldPresetValues(text, &written, Code128Fields());
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const PresetRecordText& text, Params_CODE128* r, int16_t index) {
  ForgetSymbolDataOwner(r);
  const std::string found = ReadFieldPresetValues(text, r, Code128Fields());
  // "Default Setting" always brings the sample data back.
  if (index == kDefaultSettingIndex) {
    StoreLengthPrefixed(r->data, kCode128DefaultData);
    r->excludedChars[0] = '\0';
  }
  r->autoInsertFnc1 = BothOn(*r);
  if (found.find('d') == std::string::npos) r->outlineText = 0;
  ClampToRanges(r);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyCode128Record& legacy, Params_CODE128* r) {
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(kCode128BarcodeKind)].presetFile);
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, Code128Fields());
  std::memcpy(r->data, legacy.bytes + 120, sizeof r->data);
  LegacyDataToText(r->data, LegacyInt16(legacy.bytes + 1400));
  r->bearerBarType = LegacyInt32(legacy.bytes + 1432) != 0 ? kBearerFrame : kBearerNone;
  // The converted data names its sets: it is encoded as it stands.
  r->gs1Mode = 0;
  r->autoEncode = 0;
  r->autoInsertFnc1 = 0;
  r->outlineText = 0;
  r->excludedChars[0] = '\0';
  ClampToRanges(r);
}

}  // namespace code128
