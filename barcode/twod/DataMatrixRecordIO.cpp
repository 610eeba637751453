// The Data Matrix record's rows, and the record as art tags and as a preset
// record. Everything read back is outside input: each field is brought into
// its range, the texts are bounded by their fields and cut at whole
// characters.
#include <cstring>
#include <string>
#include <vector>

#include "barcode/twod/DataMatrixUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/TextHelpers.h"
#include "presets/PresetFields.h"

namespace {

ParamFieldTable MakeFields() {
  static const Params_DataMatrix r{};
  using F = FieldType;
  using R = FieldRole;
  // In the order of the tags and preset lines (no key "O"). The shape, size
  // and scheme lists are shown by the panel itself (their items are offset).
  return {
      FieldOf<F::Flag>(r, 'A', r.gs1).Flag(0),
      FieldOf<F::Short>(r, 'B', r.shape).Choice(0, 1, 0),
      FieldOf<F::Short>(r, 'C', r.squareSize).Choice(-2, kDataMatrixSquareCount - 1, -2),
      FieldOf<F::Short>(r, 'D', r.rectangleSize).Choice(-2, kDataMatrixRectangleCount - 1, -2),
      FieldOf<F::Short>(r, 'E', r.scheme).Choice(-2, 5, -2),
      FieldOf<F::CString>(r, 'F', r.data, kFieldOptionalTag).As(R::kData).Text(kDataMatrixSampleData),
      FieldOf<F::Flag>(r, 'G', r.showText).As(R::kShowText).Flag(1).Shown(2213),
      FieldOf<F::CString>(r, 'H', r.excludedChars, kFieldOptionalTag | kFieldSingleLine).Text(""),
      FieldOf<F::Flag>(r, 'I', r.outlineText).As(R::kOutlineText).Flag(0).Shown(2221),
      FieldOf<F::Flag>(r, 'J', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(2220),
      FieldOf<F::Flag>(r, 'K', r.reverseImage).Flag(0).Shown(2222),
      // Millimetres; Data Matrix has no scale, so its "length" is the module size as typed.
      FieldOf<F::Real>(r, 'L', r.moduleSize).Length(0, 1000, 0.3528).Shown(2224),
      FieldOf<F::Short>(r, 'M', r.quietZone).Plain(1, 100, 2).Shown(2227),
      FieldOf<F::Real>(r, 'N', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(2230),
      FieldOf<F::Short>(r, 'P', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1),
      FieldOf<F::LengthPrefixed>(r, 'Q', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text(""),
      FieldOf<F::Real>(r, 'R', r.font.size, kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(2242),
      FieldOf<F::Short>(r, 'S', r.textAlignment).As(R::kTextAlignment).Choice(0, 11, 4).Shown(2245),
      FieldOf<F::Real>(r, 'T', r.tracking).As(R::kTracking).Plain(-1000, 10000, 0).Shown(2247),
      FieldOf<F::Real>(r, 'U', r.horizontalScale).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(2250),
      FieldOf<F::Real>(r, 'V', r.textOffsetX).Points(-1000, 1000, 0).Shown(2260),
      FieldOf<F::Real>(r, 'W', r.textOffsetY).Points(-1000, 1000, 0).Shown(2262),
  };
}

const ParamField& Row(char key) { return *FindFieldByKey(DataMatrixFields(), key); }

// A choice whose -1 is no setting (between automatic -2 and the first row).
void NoMinusOne(int16_t* v) {
  if (*v == -1) *v = -2;
}

}  // namespace

const ParamFieldTable& DataMatrixFields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace dm {

void ClampToRanges(Params_DataMatrix* r) {
  ClampFields(r, DataMatrixFields());
  NoMinusOne(&r->squareSize);
  NoMinusOne(&r->rectangleSize);
  NoMinusOne(&r->scheme);
  r->data[WholeShiftJisPrefix(r->data, strnlen(r->data, kDataMatrixDataBytes))] = '\0';
  r->excludedChars[strnlen(r->excludedChars, kDataMatrixExcludedBytes)] = '\0';
  // Whatever was chosen before belongs to other data.
  r->symbolIndex = -1;
}

std::string DataTextForPreset(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\r') out += "<CR>";
    else if (c == '\n') out += "<LF>";
    else if (c == '\t') out += "<HT>";
    else out += c;
  }
  return out;
}

std::string DataTextFromTokens(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 4, "<CR>") == 0) out += '\r';
    else if (text.compare(i, 4, "<LF>") == 0) out += '\n';
    else if (text.compare(i, 4, "<HT>") == 0) out += '\t';
    else {
      out += text[i];
      continue;
    }
    i += 3;
  }
  return out;
}

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_DataMatrix* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kDataMatrixBarcodeKind)) return s;
  return WriteFieldTags(group, r, DataMatrixFields());
}

ResultCode ReadParamTags(ArtHandle group, Params_DataMatrix* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kDataMatrixBarcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  // The data first, cut at a whole Shift-JIS character of the field.
  bool missing = false;
  std::string data;
  const ResultCode s = tags.Text('F', &data, kDataMatrixDataBytes + 8, TagTextEncoding::kShiftJis);
  if (s == kTagNotFoundErr) missing = true;
  else if (s != 0) return s;
  else StoreData(r, std::string_view(data.data(), strnlen(data.data(), data.size())));

  ResultCode failed = 0;
  for (char key : {'A', 'B', 'C', 'D', 'E', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'P', 'Q', 'R', 'S', 'T', 'U',
                   'V', 'W'}) {
    failed = ReadFieldTag(tags, r, Row(key));
    if (failed != 0) break;
  }
  ClampToRanges(r);
  if (failed != 0) return failed;
  return missing ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_DataMatrix* r) {
  AppendPresetNameLine(text, r->presetName);
  for (const ParamField& f : DataMatrixFields()) {
    if (f.key == 'F') {
      // UTF-8, its line breaks and tabs as tokens: a preset line ends at a
      // line break, and "$" with a TAB would split the file's records.
      const std::string value =
          DataTextForPreset(ShiftJisTextToUtf8(std::string_view(r->data, strnlen(r->data, kDataMatrixDataBytes))));
      AppendPresetValue(text, "F", PresetValueType::CString, value.c_str(), value.size() + 1);
      continue;
    }
    AppendFieldPresetValues(text, r, ParamFieldTable{f});
  }
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const PresetRecordText& text, Params_DataMatrix* r, int16_t presetIndex) {
  ForgetSymbolDataOwner(r);
  ParamFieldTable rest;
  for (const ParamField& f : DataMatrixFields())
    if (f.key != 'F') rest.push_back(f);
  ReadFieldPresetValues(text, r, rest);
  std::string value;
  if (FindPresetValue(text, "F", &value) != 0) {
    std::string sjis = Utf8TextToShiftJis(value);
    // Tokens that no longer fit stand for bytes that do: the data was written
    // from a field of this size.
    if (sjis.size() > kDataMatrixDataBytes) sjis = DataTextFromTokens(sjis);
    StoreData(r, sjis);
  }
  if (presetIndex == kDataMatrixDefaultSettingIndex) r->excludedChars[0] = '\0';
  ClampToRanges(r);
}

}  // namespace dm
