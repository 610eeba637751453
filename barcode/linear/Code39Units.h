// The parameter unit of Code 39: built-in values, data check, build and
// placement (Code39Units.cpp), the record's rows, tags, preset records and
// the previous version's record (Code39RecordIO.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/linear/Code39Params.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The data the panel and the check take: 251 bytes (249 characters framed
// by the start and stop "*").
constexpr size_t kCode39DataBytes = 251;
constexpr size_t kCode39ExcludedBytes = kCode39ExcludedCapacity - 1;

const ParamFieldTable& Code39Fields();

// The previous version's binary record, little-endian.
constexpr size_t kLegacyCode39RecordSize = 984;
struct LegacyCode39Record {
  unsigned char bytes[kLegacyCode39RecordSize];
};

namespace code39 {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_CODE39* record);
// Zeroes the record, fills the built-in values, then overlays "Last
// Setting" (the preset file is created or mended when it cannot be read).
void SetDefaults(Params_CODE39* record);
// Frames the data with "*" (unless it holds them already), full-ASCII tags
// read, and checks it: 1 valid, 0 invalid (symbolData empty). checkText (2
// bytes) gets the check character, "?" or "". The record is not changed.
int CheckData(Params_CODE39* record, char* checkText);
ResultCode BuildArt(Params_CODE39* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_CODE39* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_CODE39* record);
ResultCode ReadParamTags(ArtHandle group, Params_CODE39* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE39* record);
void ReadPresetRecord(const PresetRecordText& text, Params_CODE39* record);
void ConvertLegacyParams(const LegacyCode39Record& legacy, Params_CODE39* record);
// Brings every field read from outside into the range its panel setter
// allows; enumerations outside their set and values that are no numbers
// take the built-in value; texts lose what a preset line cannot hold.
void ClampToRanges(Params_CODE39* record);

}  // namespace code39
