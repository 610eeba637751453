// A parameter record's fields as one table: the letter that keys each field
// in art tags and preset records, how its value is written, and where it
// lives in the record. The table drives a kind's tag writer and its preset
// writer and reader; what a kind reads specially (older keys, relative
// values) stays in the kind's own code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ArtTags.h"
#include "presets/PresetStore.h"

enum class FieldType : uint8_t {
  Flag,            // int32_t: tag "0"/"1", preset Bool
  Short,           // int16_t: "%hd"
  Real,            // double: tag "%.6lf" with '_' for '-', preset "%.6lf"
  LengthPrefixed,  // unsigned char[256]
};

// Options of a field.
constexpr uint8_t kFieldOptionalTag = 1;  // the host refusing the tag value ("TGDT") is not a failure
constexpr uint8_t kFieldLegacyFixed = 2;  // tags of the previous version hold a 16.16 decimal text

struct ParamField {
  char key;
  FieldType type;
  size_t offset;
  uint8_t options;
  size_t size;  // of the member
};

// Whether a member of size bytes holds a value of type. The readers and
// writers below refuse a field that does not: a table that pairs a key with
// the wrong member must not write past it.
constexpr bool FieldFits(FieldType type, size_t size) {
  switch (type) {
    case FieldType::Flag: return size == sizeof(int32_t);
    case FieldType::Short: return size == sizeof(int16_t);
    case FieldType::Real: return size == sizeof(double);
    case FieldType::LengthPrefixed: return size == 256;
  }
  return false;
}

// A field of record base (a sample record) at member.
template <typename Record, typename Member>
ParamField FieldOf(const Record& base, char key, FieldType type, const Member& member, uint8_t options = 0) {
  return ParamField{key, type,
                    static_cast<size_t>(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&base)),
                    options, sizeof(Member)};
}
// The same with the type known at compile time: a member that does not fit
// does not compile.
template <FieldType type, typename Record, typename Member>
ParamField FieldOf(const Record& base, char key, const Member& member, uint8_t options = 0) {
  static_assert(FieldFits(type, sizeof(Member)), "the member does not hold a value of the field's type");
  return FieldOf(base, key, type, member, options);
}

using ParamFieldTable = std::vector<ParamField>;

// One tag per field, in table order; the first failure is returned
// (kBadParameterErr for a field whose member does not fit its type).
ResultCode WriteFieldTags(ArtHandle group, const void* record, const ParamFieldTable& fields);
// Reads one field's tag (current or previous-version key through the reader);
// reals are taken whole (the kind clamps the record afterwards).
ResultCode ReadFieldTag(ParamTagReader& tags, void* record, const ParamField& field);

// One key line per field, in table order; a field that does not fit its type
// refuses the record.
void AppendFieldPresetValues(PresetRecordText& text, const void* record, const ParamFieldTable& fields);
// Reads every field the record text holds (a field that does not fit its type
// is left alone); the keys found, in table order.
std::string ReadFieldPresetValues(const PresetRecordText& text, void* record, const ParamFieldTable& fields);
