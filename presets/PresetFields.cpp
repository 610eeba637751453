#include "presets/PresetFields.h"

namespace {

PresetValueType PresetTypeOf(FieldType type) {
  switch (type) {
    case FieldType::Flag: return PresetValueType::Bool;
    case FieldType::Short: return PresetValueType::Short;
    case FieldType::Real: return PresetValueType::Double;
    case FieldType::LengthPrefixed: return PresetValueType::LengthPrefixed;
    case FieldType::CString: return PresetValueType::CString;
  }
  return PresetValueType::Double;
}

char* At(void* record, const ParamField& f) { return static_cast<char*>(record) + f.offset; }
const char* At(const void* record, const ParamField& f) { return static_cast<const char*>(record) + f.offset; }

}  // namespace

void AppendFieldPresetValues(PresetRecordText& text, const void* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields) {
    if (!FieldFits(f.type, f.size)) {
      text.refused = true;
      continue;
    }
    const char key[2] = {f.key, '\0'};
    AppendPresetValue(text, key, PresetTypeOf(f.type), At(record, f), f.size);
  }
}

std::string ReadFieldPresetValues(const PresetRecordText& text, void* record, const ParamFieldTable& fields) {
  const PresetKeyIndex values(text);
  std::string found;
  for (const ParamField& f : fields) {
    if (!FieldFits(f.type, f.size)) continue;
    if (values.Read(f.key, PresetTypeOf(f.type), At(record, f), f.size)) found += f.key;
  }
  return found;
}
