#include "test_kind.h"

#include <cstring>

#include "presets/PresetKinds.h"

int16_t gTestReaderIndex = 0;
const char* gTestRawValue = nullptr;

namespace {

ResultCode WriteTestRecord(PresetRecordText& text, const BarcodeParams* params) {
  const TestRecord* r = static_cast<const TestRecord*>(params);
  AppendPresetNameLine(text, r->presetName);
  AppendPresetValue(text, "A", PresetValueType::Long, &r->count);
  AppendPresetValue(text, "B", PresetValueType::Short, &r->small);
  AppendPresetValue(text, "C", PresetValueType::CString, &r->text);
  AppendPresetValue(text, "D", PresetValueType::LengthPrefixed, &r->label);
  AppendPresetValue(text, "E", PresetValueType::Bool, &r->flag);
  AppendPresetValue(text, "F", PresetValueType::Double, &r->ratio);
  AppendPresetValue(text, "G", PresetValueType::SJISText, &r->sjis);
  if (gTestRawValue != nullptr) text.bytes += std::string("Z\t") + gTestRawValue + "\r\n";
  return 0;
}

ResultCode ReadTestRecord(const PresetRecordText& text, BarcodeParams* params, int16_t index) {
  TestRecord* r = static_cast<TestRecord*>(params);
  gTestReaderIndex = index;
  ReadPresetValue(text, "A", PresetValueType::Long, &r->count);
  ReadPresetValue(text, "B", PresetValueType::Short, &r->small);
  ReadPresetValue(text, "C", PresetValueType::CString, &r->text);
  ReadPresetValue(text, "D", PresetValueType::LengthPrefixed, &r->label);
  ReadPresetValue(text, "E", PresetValueType::Bool, &r->flag);
  ReadPresetValue(text, "F", PresetValueType::Double, &r->ratio);
  ReadPresetValue(text, "G", PresetValueType::SJISText, &r->sjis);
  return 0;
}

PresetKindRegistration gWithIndex(kTestPresetFile, WriteTestRecord, ReadTestRecord, true);
PresetKindRegistration gWithoutIndex(kTestPresetFileNoIndex, WriteTestRecord, ReadTestRecord, false);

}  // namespace

void SetLengthPrefixed(unsigned char (&field)[256], const char* text) {
  const size_t n = std::strlen(text);
  field[0] = static_cast<unsigned char>(n);
  std::memcpy(field + 1, text, n);
}

void FillTestDefaults(BarcodeParams* params) {
  TestRecord* r = static_cast<TestRecord*>(params);
  r->count = 7;
  r->small = -3;
  std::strcpy(r->text, "日本語");
  SetLengthPrefixed(r->label, "ラベル");
  r->flag = 0;
  r->ratio = 0.6;
  std::strcpy(r->sjis, "\x83\x65\x83\x58\x83\x67");  // "テスト" in Shift-JIS
}
