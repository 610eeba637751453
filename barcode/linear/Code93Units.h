// The parameter unit of Code 93: built-in values, data check, build and
// placement (Code93Units.cpp), the record's rows, tags and preset records
// (Code93RecordIO.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/linear/Code93Params.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The data the panel and the check take; the excluded characters.
constexpr size_t kCode93DataBytes = 252;
constexpr size_t kCode93ExcludedBytes = kCode93ExcludedCapacity - 1;
// The check text: C and K, each a character or a shift's name such as "(%)".
constexpr size_t kCode93CheckTextBytes = 7;

const ParamFieldTable& Code93Fields();

namespace code93 {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_CODE93* record);
// Zeroes the record, fills the built-in values, then overlays "Last Setting".
void SetDefaults(Params_CODE93* record);
// Reads the control-code tokens of the data and checks it: 1 valid, 0
// invalid (symbolData empty). checkText (7 bytes) gets C and K or "??". The
// record is not changed.
int CheckData(Params_CODE93* record, char* checkText);
ResultCode BuildArt(Params_CODE93* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_CODE93* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_CODE93* record);
ResultCode ReadParamTags(ArtHandle group, Params_CODE93* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE93* record);
void ReadPresetRecord(const PresetRecordText& text, Params_CODE93* record);
// Every field read from outside into the range its panel setter allows.
void ClampToRanges(Params_CODE93* record);

}  // namespace code93
