// The parameter unit of Code 11: built-in values, data check, build and
// placement (Code11Units.cpp), the record's rows, tags and preset records
// (Code11RecordIO.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/linear/Code11Params.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The data the panel and the check take.
constexpr size_t kCode11DataBytes = 251;

const ParamFieldTable& Code11Fields();

namespace code11 {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_CODE11* record);
// Zeroes the record, fills the built-in values, then overlays "Last Setting".
void SetDefaults(Params_CODE11* record);
// Checks a copy of the data: 1 valid, 0 invalid (symbolData empty).
// checkText (3 bytes) gets C, C and K, "?", "??" or "". The record is not changed.
int CheckData(Params_CODE11* record, char* checkText);
ResultCode BuildArt(Params_CODE11* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_CODE11* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_CODE11* record);
ResultCode ReadParamTags(ArtHandle group, Params_CODE11* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE11* record);
void ReadPresetRecord(const PresetRecordText& text, Params_CODE11* record);
// Every field read from outside into the range its panel setter allows.
void ClampToRanges(Params_CODE11* record);

}  // namespace code11
