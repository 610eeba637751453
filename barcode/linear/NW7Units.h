// The parameter unit of NW-7: built-in values, data check, build and
// placement (NW7Units.cpp), the record's rows, tags, preset records and the
// previous version's record (NW7RecordIO.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/linear/NW7Params.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The data the panel and the check take; the excluded characters.
constexpr size_t kNW7DataBytes = 251;
constexpr size_t kNW7ExcludedBytes = kNW7ExcludedCapacity - 1;

const ParamFieldTable& NW7Fields();

// The previous version's binary record, little-endian.
constexpr size_t kLegacyNW7RecordSize = 984;
struct LegacyNW7Record {
  unsigned char bytes[kLegacyNW7RecordSize];
};

namespace nw7 {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_NW7* record);
// Zeroes the record, fills the built-in values, then overlays "Last Setting".
void SetDefaults(Params_NW7* record);
// Frames the data with the chosen start and stop characters and checks it:
// 1 valid, 0 invalid (symbolData empty). checkText (2 bytes) gets the check
// character, "?" or "". The record is not changed.
int CheckData(Params_NW7* record, char* checkText);
ResultCode BuildArt(Params_NW7* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_NW7* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_NW7* record);
ResultCode ReadParamTags(ArtHandle group, Params_NW7* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_NW7* record);
void ReadPresetRecord(const PresetRecordText& text, Params_NW7* record);
void ConvertLegacyParams(const LegacyNW7Record& legacy, Params_NW7* record);
// Every field read from outside into the range its panel setter allows.
void ClampToRanges(Params_NW7* record);

}  // namespace nw7
