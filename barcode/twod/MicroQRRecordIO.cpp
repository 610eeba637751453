// The Micro QR record's rows, and the record as art tags and as a preset
// record. Everything read back is outside input: each field is brought into
// its range and the data text is bounded by its field and cut at a whole
// character.
#include <cstring>
#include <string>
#include <vector>

#include "barcode/twod/MicroQRUnits.h"
#include "barcode/twod/QRParams.h"
#include "barcode/twod/QRUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/TextHelpers.h"
#include "presets/PresetFields.h"

namespace {

ParamFieldTable MakeFields() {
  static const Params_MicroQR r{};
  using F = FieldType;
  using R = FieldRole;
  // In the order of the tags and preset lines.
  return {
      FieldOf<F::Short>(r, 'B', r.level).Choice(0, 2, 0).Shown(2005),
      FieldOf<F::Short>(r, 'C', r.versionSetting).Choice(-2, 3, -2),
      FieldOf<F::Short>(r, 'E', r.mode).Choice(-2, 4, -2),
      // Millimetres; Micro QR has no scale, so its "length" is the module size as typed.
      FieldOf<F::Real>(r, 'G', r.moduleSize).Length(0, 1000, 0.3528).Shown(2018),
      FieldOf<F::Short>(r, 'I', r.quietZone).Plain(2, 100, 2).Shown(2029),
      FieldOf<F::Short>(r, 'K', r.lineEnd).Choice(0, 2, 2).Shown(2035),
      FieldOf<F::Real>(r, 'L', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(2032),
      // The panel lists masks 0 to 7; the symbol takes the mask modulo 4.
      FieldOf<F::Short>(r, 'M', r.mask).Choice(-2, 7, -2),
      FieldOf<F::CString>(r, 'H', r.data, kFieldOptionalTag).As(R::kData).Text(kMicroQRSampleData),
      FieldOf<F::Flag>(r, 'N', r.transparentBackground).As(R::kTransparentBackground).Flag(0).Shown(2016),
  };
}

const ParamField& Row(char key) { return *FindFieldByKey(MicroQRFields(), key); }

bool IsUtf8(const Params_MicroQR& r) { return r.mode == kQRModeUtf8Setting; }

// A data text read from elsewhere: real line breaks and control bytes become
// tokens of the same bytes, so the text can always be saved as a preset line.
void NormalizeDataText(Params_MicroQR* r) {
  qr::TokenizeControlBytes(r->data, sizeof r->data, r->lineEnd, IsUtf8(*r));
}

}  // namespace

const ParamFieldTable& MicroQRFields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace microqr {

void ClampToRanges(Params_MicroQR* r) {
  ClampFields(r, MicroQRFields());
  r->showText = 0;
  // Inside the rows' bounds but no setting: -1 is neither automatic nor a version or mask.
  if (r->versionSetting == -1) r->versionSetting = -2;
  if (r->mask == -1) r->mask = -2;
  // A fixed version offers only its own levels (M1 none, M2 and M3 up to M).
  if (r->versionSetting >= 0) r->level = static_cast<int16_t>(ClampMicroQRLevel(r->versionSetting + 1, r->level));
  if (r->versionInUse < 1 || r->versionInUse > kMicroQRMaxVersion) r->versionInUse = -1;
  const size_t n = strnlen(r->data, kMicroQRDataBytes);
  r->data[IsUtf8(*r) ? WholeUtf8Prefix(r->data, n) : WholeShiftJisPrefix(r->data, n)] = '\0';
}

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_MicroQR* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kMicroQRBarcodeKind)) return s;
  return WriteFieldTags(group, r, MicroQRFields());
}

ResultCode ReadParamTags(ArtHandle group, Params_MicroQR* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kMicroQRBarcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  // The data first; it is cut at a whole character once the mode is known.
  std::string data;
  bool haveData = false, incomplete = false;
  const ResultCode d = tags.Text('H', &data, kMicroQRDataBytes + 8);
  if (d == 0) haveData = true;
  else if (d == kTagNotFoundErr) incomplete = true;
  else return d;

  ResultCode failed = 0;
  for (char key : {'B', 'C', 'E', 'G', 'I', 'K'}) {
    failed = ReadFieldTag(tags, r, Row(key));
    if (failed != 0) break;
  }
  if (failed == 0) {
    if (ReadFieldTag(tags, r, Row('L')) != 0) r->barWidthCorrection = 0;
    if (ReadFieldTag(tags, r, Row('M')) != 0) r->mask = -2;
    failed = ReadFieldTag(tags, r, Row('N'));
    if (failed != 0) r->transparentBackground = 0;
  }
  if (haveData) qr::StoreText(IsUtf8(*r), std::string(data.data(), strnlen(data.data(), data.size())), r->data,
                              sizeof r->data);
  ClampToRanges(r);
  NormalizeDataText(r);
  // What could be read is kept; a failure outranks the missing data.
  if (failed != 0) return failed;
  return incomplete ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_MicroQR* r) {
  AppendPresetNameLine(text, r->presetName);
  for (const ParamField& f : MicroQRFields()) {
    if (f.key != 'H') {
      AppendFieldPresetValues(text, r, ParamFieldTable{f});
      continue;
    }
    // Preset files hold UTF-8: the record's Shift-JIS data is converted.
    std::string value(r->data, strnlen(r->data, kMicroQRDataBytes));
    if (!IsUtf8(*r)) value = qr::ShiftJisToUtf8(value);
    AppendPresetValue(text, "H", PresetValueType::CString, value.c_str(), value.size() + 1);
  }
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const PresetRecordText& text, Params_MicroQR* r, int16_t presetIndex) {
  ForgetSymbolDataOwner(r);
  ParamFieldTable numbers;
  for (const ParamField& f : MicroQRFields())
    if (FieldIsNumber(f)) numbers.push_back(f);
  const std::string found = ReadFieldPresetValues(text, r, numbers);
  auto has = [&](char key) { return found.find(key) != std::string::npos; };
  if (!has('L')) r->barWidthCorrection = 0;
  if (!has('M')) r->mask = -2;
  if (!has('N')) r->transparentBackground = 0;
  // "Default Setting" of a file from elsewhere keeps the standard module.
  if (presetIndex == -2) r->moduleSize = 0.3528;
  // The data's encoding follows the mode: a mode from outside is settled first.
  if (r->mode < -2 || r->mode > 4) r->mode = kQRModeShiftJisAutomatic;
  std::string value;
  if (FindPresetValue(text, "H", &value) != 0) {
    if (!IsUtf8(*r)) value = qr::Utf8ToShiftJis(value);
    qr::StoreText(IsUtf8(*r), value, r->data, sizeof r->data);
  }
  ClampToRanges(r);
  NormalizeDataText(r);
}

}  // namespace microqr
