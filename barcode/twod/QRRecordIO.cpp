// The QR record's rows, and the record as art tags, as a preset record and
// from the previous version's binary record. Everything read back is outside
// input: each field is brought into its range and every text is bounded by
// its field and cut at a whole character.
#include <cstring>
#include <string>
#include <vector>

#include "barcode/twod/QRDataText.h"
#include "barcode/twod/QRMobileFormats.h"
#include "barcode/twod/QRUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/TextHelpers.h"
#include "presets/PresetFields.h"

namespace {

ParamFieldTable MakeFields() {
  static const Params_QR r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  // In the order of the tags and preset lines. The previous version's record
  // holds the eight settings it had at the places named.
  return {
      FieldOf<F::Short>(r, 'A', r.model).Choice(0, 1, 1).Legacy(L::kInt16, 108),
      FieldOf<F::Short>(r, 'B', r.level).Choice(0, 3, 1).Shown(1968).Legacy(L::kInt16, 110),
      FieldOf<F::Short>(r, 'C', r.versionModel1).Choice(-2, 13, -2).Legacy(L::kInt16, 112),
      FieldOf<F::Short>(r, 'D', r.versionModel2).Choice(-2, 39, -2).Legacy(L::kInt16, 114),
      FieldOf<F::Short>(r, 'E', r.mode).Choice(-2, 4, -2).Legacy(L::kInt16, 118),
      FieldOf<F::Short>(r, 'F', r.partCount).Choice(-1, 16, -1).Legacy(L::kInt16, 120),
      // Millimetres; QR has no scale, so its "length" is the module size as typed.
      FieldOf<F::Real>(r, 'G', r.moduleSize).Length(0, 1000, 0.3528).Shown(1981).Legacy(L::kFloat, 124),
      FieldOf<F::Short>(r, 'I', r.quietZone).Plain(4, 100, 4).Legacy(L::kInt16, 7232),
      FieldOf<F::Short>(r, 'K', r.lineEnd).Choice(0, 2, 2).Shown(1996).Legacy(L::kInt16, 7234),
      FieldOf<F::Real>(r, 'L', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1991),
      FieldOf<F::Short>(r, 'M', r.mask).Choice(-2, 7, -2),
      FieldOf<F::Short>(r, 'N', r.dataType).Choice(0, kQRDataTypeCount - 1, 0),
      FieldOf<F::Short>(r, 'O', r.spareSetting),
      // The data text, and the field record it is composed from for the
      // format types; readers take the one of the record's data type.
      FieldOf<F::CString>(r, 'H', r.data, kFieldOptionalTag).As(R::kData).Text(kQRSampleData).Legacy(L::kZeroTerminated, 128, 7104),
      FieldOf<F::CString>(r, 'P', r.mobileFields, kFieldOptionalTag).Text(""),
      FieldOf<F::Short>(r, 'S', r.maxColumns).Choice(1, 17, 16),
      FieldOf<F::Flag>(r, 'T', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(1979),
      FieldOf<F::Short>(r, 'U', r.gs1).Choice(0, 1, 0),
      FieldOf<F::CString>(r, 'V', r.excludedChars, kFieldOptionalTag | kFieldSingleLine).Text(""),
  };
}

const ParamField& Row(char key) { return *FindFieldByKey(QRFields(), key); }

bool UsesDataText(int16_t type) { return type == kQRDataFreeEdit || type == kQRDataFromFile; }

// A data text read from elsewhere: real line breaks and control bytes become
// tokens (they stand for the same raw bytes), so the text can always be saved
// as a preset line.
void NormalizeDataText(Params_QR* r) {
  qr::TokenizeControlBytes(r->data, sizeof r->data, r->lineEnd, r->mode == kQRModeUtf8Setting);
}

// The data of a format type composed again from the field record; nothing to
// build (and false) when it cannot be.
bool Recompose(Params_QR* r) {
  if (qr::ComposeMobileData(r->dataType, r->mobileFields, r->data) == 0) return true;
  r->data[0] = '\0';
  return false;
}

// The attachment's field record is a UTF-8 name and a hexadecimal dump: it is
// stored as it is. The other field records and data texts are Shift-JIS in
// the record and UTF-8 in the file, unless the record is UTF-8 itself.
bool ConvertsInPresets(const Params_QR& r, char key) {
  if (r.mode == kQRModeUtf8Setting) return false;
  return !(key == 'P' && r.dataType == kQRDataAttachment);
}

}  // namespace

const ParamFieldTable& QRFields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace qr {

void ClampToRanges(Params_QR* r) {
  ClampFields(r, QRFields());
  r->showText = 0;
  const int maxVersion = r->model == 0 ? kQRMaxVersion[kQRModel1] : kQRMaxVersion[kQRModel2];
  if (r->versionInUse < 1 || r->versionInUse > maxVersion) r->versionInUse = -1;
  if (r->partsInUse < 1 || r->partsInUse > kQRMaxParts) r->partsInUse = 1;
}

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_QR* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kQRBarcodeKind)) return s;
  return WriteFieldTags(group, r, QRFields());
}

ResultCode ReadParamTags(ArtHandle group, Params_QR* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kQRBarcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  if (ReadFieldTag(tags, r, Row('N')) != 0) r->dataType = 0;
  if (ReadFieldTag(tags, r, Row('O')) != 0) r->spareSetting = 0;
  if (r->dataType < 0 || r->dataType >= kQRDataTypeCount) r->dataType = 0;

  bool incomplete = false;
  bool haveData = false;
  std::string data;
  if (!UsesDataText(r->dataType)) {
    const ResultCode s = tags.Text('P', r->mobileFields, sizeof r->mobileFields, TagTextEncoding::kShiftJis);
    if (s == 0 || s == kTagNotFoundErr) {
      // Without its tag the field record the panel holds is taken.
      incomplete = s != 0;
      if (!Recompose(r)) incomplete = true;
    } else {
      r->data[0] = r->mobileFields[0] = '\0';
    }
  } else {
    // Cut at a whole character of the record's encoding once its mode is read.
    const ResultCode s = tags.Text('H', &data, kQRDataBytes + 8);
    if (s == 0) haveData = true;
    else if (s == kTagNotFoundErr) incomplete = true;
    else return s;
    r->mobileFields[0] = '\0';
  }

  ResultCode failed = 0;
  for (char key : {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'I', 'K'}) {
    failed = ReadFieldTag(tags, r, Row(key));
    if (failed != 0) break;
  }
  if (failed == 0) {
    if (ReadFieldTag(tags, r, Row('L')) != 0) r->barWidthCorrection = 0;
    if (ReadFieldTag(tags, r, Row('M')) != 0) r->mask = -2;
    if (ReadFieldTag(tags, r, Row('S')) != 0) r->maxColumns = 16;
    if (ReadFieldTag(tags, r, Row('T')) != 0) r->transparentBackground = 0;
    if (ReadFieldTag(tags, r, Row('U')) != 0) r->gs1 = 0;
    if (tags.Text('V', r->excludedChars, sizeof r->excludedChars) != 0) r->excludedChars[0] = '\0';
  }
  if (haveData) StoreRecordText(*r, std::string(data.data(), strnlen(data.data(), data.size())), r->data, sizeof r->data);
  ClampToRanges(r);
  NormalizeDataText(r);
  // A failure of its own outranks the missing data: the record read so far
  // mixes two barcodes and the caller must not take it.
  if (failed != 0) return failed;
  return incomplete ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_QR* r) {
  AppendPresetNameLine(text, r->presetName);
  const char dataKey = UsesDataText(r->dataType) ? 'H' : 'P';
  for (const ParamField& f : QRFields()) {
    if (f.key == 'H' || f.key == 'P') {
      if (f.key != dataKey) continue;
      const char* field = FieldCText(r, f);
      std::string value(field, strnlen(field, f.size - 1));
      if (ConvertsInPresets(*r, f.key)) value = ShiftJisToUtf8(value);
      const char key[2] = {f.key, '\0'};
      AppendPresetValue(text, key, PresetValueType::CString, value.c_str(), value.size() + 1);
      continue;
    }
    AppendFieldPresetValues(text, r, ParamFieldTable{f});
  }
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const PresetRecordText& text, Params_QR* r, int16_t presetIndex) {
  ForgetSymbolDataOwner(r);
  ParamFieldTable numbers;
  for (const ParamField& f : QRFields())
    if (FieldIsNumber(f)) numbers.push_back(f);
  const std::string found = ReadFieldPresetValues(text, r, numbers);
  auto has = [&](char key) { return found.find(key) != std::string::npos; };
  if (!has('L')) r->barWidthCorrection = 0;
  if (!has('M')) r->mask = -2;
  if (!has('N')) r->dataType = 0;
  if (!has('O')) r->spareSetting = 0;
  if (!has('T')) r->transparentBackground = 0;
  if (!has('U')) r->gs1 = 0;
  // "Default Setting" of a file from elsewhere keeps the standard module.
  if (presetIndex == -2) r->moduleSize = 0.3528;
  if (r->dataType < 0 || r->dataType >= kQRDataTypeCount) r->dataType = 0;
  if (r->mode < -2 || r->mode > 4) r->mode = kQRModeShiftJisAutomatic;

  const char key = UsesDataText(r->dataType) ? 'H' : 'P';
  std::string value;
  const bool haveValue = FindPresetValue(text, key == 'H' ? "H" : "P", &value) != 0;
  if (haveValue && ConvertsInPresets(*r, key)) value = Utf8ToShiftJis(value);
  if (key == 'H') {
    if (haveValue) StoreRecordText(*r, value, r->data, sizeof r->data);
    r->mobileFields[0] = '\0';
  } else {
    if (haveValue) {
      const size_t n = value.size() > kQRMobileFieldBytes
                           ? WholeShiftJisPrefix(value.data(), kQRMobileFieldBytes)
                           : strnlen(value.c_str(), value.size());
      std::memcpy(r->mobileFields, value.data(), n);
      r->mobileFields[n] = '\0';
    } else {
      r->mobileFields[0] = '\0';
    }
    Recompose(r);
  }
  if (!FindPresetValue(text, "V", r->excludedChars, sizeof r->excludedChars)) r->excludedChars[0] = '\0';
  if (presetIndex == -2) r->excludedChars[0] = '\0';
  ClampToRanges(r);
  NormalizeDataText(r);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyQRRecord& legacy, Params_QR* r) {
  ForgetSymbolDataOwner(r);
  // Everything the old record does not hold takes its built-in value.
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[kQRBarcodeType].presetFile);
  FillDefaults(r);
  r->data[0] = r->mobileFields[0] = r->excludedChars[0] = '\0';
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, QRFields());
  r->versionInUse = LegacyInt16(legacy.bytes + 116);
  // The old data ends at its terminator or the field's end, at a whole character.
  const size_t n = strnlen(r->data, kQRDataBytes);
  r->data[r->mode == kQRModeUtf8Setting ? WholeUtf8Prefix(r->data, n) : WholeShiftJisPrefix(r->data, n)] = '\0';
  r->barWidthCorrection = 0;
  r->maxColumns = 16;
  r->mask = -2;
  r->dataType = 0;
  r->spareSetting = 0;
  r->transparentBackground = 0;
  r->gs1 = 0;
  ClampToRanges(r);
  NormalizeDataText(r);
}

}  // namespace qr
