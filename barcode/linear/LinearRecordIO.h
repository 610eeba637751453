// The record-IO steps the linear kinds share: their tags with the data read
// first, and their preset records.
#pragma once
#include <cstdint>
#include <string>

#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/ResultCodes.h"
#include "presets/PresetFields.h"

namespace linear_io {

// The kind marker, then every field the rows name.
template <class Params>
ResultCode WriteTags(ArtHandle group, int16_t kind, const Params* r, const ParamFieldTable& fields) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kind)) return s;
  return WriteFieldTags(group, r, fields);
}

// The data under dataKey, then the rest through readFields; clamped either way.
// Without the data the rest is still read: the user is told that the code
// could not be restored completely. A failure of its own outranks the missing
// data: the record read so far mixes two barcodes and the caller must not
// take it.
template <class Params>
ResultCode ReadTags(ArtHandle group, int16_t kind, char dataKey, Params* r,
                    ResultCode (*readFields)(ParamTagReader&, Params*), void (*clamp)(Params*)) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kind)) return s;
  ForgetSymbolDataOwner(r);
  bool missing = false;
  ResultCode status = tags.LengthPrefixed(dataKey, r->data);
  if (status == kTagNotFoundErr) {
    missing = true;
    status = 0;
  }
  if (status == 0) status = readFields(tags, r);
  clamp(r);
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

template <class Params>
ResultCode WritePreset(PresetRecordText& text, const Params* r, const ParamFieldTable& fields) {
  AppendPresetNameLine(text, r->presetName);
  AppendFieldPresetValues(text, r, fields);
  return text.refused ? kResultIoError : 0;
}

// A preset record written before the outline text existed (no outlineKey)
// draws the text filled.
template <class Params>
void ReadPreset(const PresetRecordText& text, Params* r, const ParamFieldTable& fields, char outlineKey,
                void (*clamp)(Params*)) {
  ForgetSymbolDataOwner(r);
  const std::string found = ReadFieldPresetValues(text, r, fields);
  if (found.find(outlineKey) == std::string::npos) r->outlineText = 0;
  clamp(r);
}

}  // namespace linear_io
