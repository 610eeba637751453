// Which writer and reader handle the records of a preset file. Each barcode
// kind and typesetting mode registers its own from its own file, usually with
// a static PresetKindRegistration.
#pragma once
#include <cstdint>

#include "presets/PresetStore.h"

// Fills text with one complete record (AppendPresetNameLine, then the key
// lines); 0 on success.
using PresetRecordWriter = ResultCode (*)(PresetRecordText& text, const BarcodeParams* params);
// Reads the key lines of text into params.
using PresetRecordReader = ResultCode (*)(const PresetRecordText& text, BarcodeParams* params, int16_t index);

// The index a reader registered without takesIndex receives.
constexpr int16_t kPresetIndexNotGiven = INT16_MIN;

struct PresetKind {
  const char* fileName;
  PresetRecordWriter writer;
  PresetRecordReader reader;
  bool takesIndex;
};

// fileName is a bare preset file name, kept by pointer (a literal). False
// when the name is already registered or an argument is missing.
bool RegisterPresetKind(const char* fileName, PresetRecordWriter writer, PresetRecordReader reader, bool takesIndex);
// The kind registered under exactly fileName (at most 255 bytes), or null.
const PresetKind* FindPresetKind(const char* fileName);

struct PresetKindRegistration {
  PresetKindRegistration(const char* fileName, PresetRecordWriter writer, PresetRecordReader reader,
                         bool takesIndex) {
    RegisterPresetKind(fileName, writer, reader, takesIndex);
  }
};
