#include "core/ParamFields.h"

#include <limits>

namespace {

template <typename T>
T* At(void* record, const ParamField& f) {
  return reinterpret_cast<T*>(static_cast<char*>(record) + f.offset);
}
template <typename T>
const T* At(const void* record, const ParamField& f) {
  return reinterpret_cast<const T*>(static_cast<const char*>(record) + f.offset);
}

PresetValueType PresetTypeOf(FieldType type) {
  switch (type) {
    case FieldType::Flag: return PresetValueType::Bool;
    case FieldType::Short: return PresetValueType::Short;
    case FieldType::Real: return PresetValueType::Double;
    case FieldType::LengthPrefixed: return PresetValueType::LengthPrefixed;
  }
  return PresetValueType::Double;
}

}  // namespace

ResultCode WriteFieldTags(ArtHandle group, const void* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields) {
    if (!FieldFits(f.type, f.size)) return kBadParameterErr;
    const char key[2] = {f.key, '\0'};
    ResultCode r = 0;
    switch (f.type) {
      case FieldType::Flag: r = SetFlagTag(group, key, *At<int32_t>(record, f)); break;
      case FieldType::Short: r = SetShortTag(group, key, *At<int16_t>(record, f)); break;
      case FieldType::Real: r = SetRealTag(group, key, *At<double>(record, f)); break;
      case FieldType::LengthPrefixed:
        r = (f.options & kFieldOptionalTag) ? SetOptionalLengthPrefixedTag(group, key, At<unsigned char>(record, f))
                                            : SetLengthPrefixedTag(group, key, At<unsigned char>(record, f));
        break;
    }
    if (r != 0) return r;
  }
  return 0;
}

ResultCode ReadFieldTag(ParamTagReader& tags, void* record, const ParamField& f) {
  constexpr double kAny = std::numeric_limits<double>::max();
  if (!FieldFits(f.type, f.size)) return kBadParameterErr;
  switch (f.type) {
    case FieldType::Flag: return tags.Flag(f.key, At<int32_t>(record, f));
    case FieldType::Short:
      return tags.Short(f.key, At<int16_t>(record, f), std::numeric_limits<int16_t>::min(),
                        std::numeric_limits<int16_t>::max());
    case FieldType::Real:
      if ((f.options & kFieldLegacyFixed) && !tags.IsCurrent()) {
        char text[kTagTextMax + 1];
        if (ResultCode r = tags.Text(f.key, text, sizeof text)) return r;
        *At<double>(record, f) = LegacyFixedValue(text);
        return 0;
      }
      return tags.Real(f.key, At<double>(record, f), -kAny, kAny);
    case FieldType::LengthPrefixed: return tags.LengthPrefixed(f.key, At<unsigned char>(record, f));
  }
  return kBadParameterErr;
}

void AppendFieldPresetValues(PresetRecordText& text, const void* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields) {
    if (!FieldFits(f.type, f.size)) {
      text.refused = true;
      continue;
    }
    const char key[2] = {f.key, '\0'};
    AppendPresetValue(text, key, PresetTypeOf(f.type), At<char>(record, f), f.size);
  }
}

std::string ReadFieldPresetValues(const PresetRecordText& text, void* record, const ParamFieldTable& fields) {
  std::string found;
  for (const ParamField& f : fields) {
    if (!FieldFits(f.type, f.size)) continue;
    const char key[2] = {f.key, '\0'};
    if (ReadPresetValue(text, key, PresetTypeOf(f.type), At<char>(record, f), f.size)) found += f.key;
  }
  return found;
}
