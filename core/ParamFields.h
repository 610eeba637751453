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
};

// A field of record base (a sample record) at member.
template <typename Record, typename Member>
ParamField FieldOf(const Record& base, char key, FieldType type, const Member& member, uint8_t options = 0) {
  return ParamField{key, type,
                    static_cast<size_t>(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&base)),
                    options};
}

using ParamFieldTable = std::vector<ParamField>;

// One tag per field, in table order; the first failure is returned.
ResultCode WriteFieldTags(ArtHandle group, const void* record, const ParamFieldTable& fields);
// Reads one field's tag (current or previous-version key through the reader);
// reals are taken whole (the kind clamps the record afterwards).
ResultCode ReadFieldTag(ParamTagReader& tags, void* record, const ParamField& field);

// One key line per field, in table order.
void AppendFieldPresetValues(PresetRecordText& text, const void* record, const ParamFieldTable& fields);
// Reads every field the record text holds; the keys found, in table order.
std::string ReadFieldPresetValues(const PresetRecordText& text, void* record, const ParamFieldTable& fields);
