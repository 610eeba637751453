// The parameter unit of ITF: built-in values, data check, build and placement
// (ITFUnits.cpp), the record's rows, tags, preset records and the previous
// version's record (ITFRecordIO.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/linear/ITFParams.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The data the panel takes.
constexpr size_t kITFDataBytes = 251;

const ParamFieldTable& ITFFields();

// The previous version's binary record, little-endian.
constexpr size_t kLegacyITFRecordSize = 984;
struct LegacyITFRecord {
  unsigned char bytes[kLegacyITFRecordSize];
};

namespace itf {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_ITF* record);
// Zeroes the record, fills the built-in values, then overlays "Last
// Setting" (the preset file is created or mended when it cannot be read).
void SetDefaults(Params_ITF* record);
// Checks the data: 1 valid, 0 invalid (symbolData empty). On success the
// variant follows the digit count and a corrected check digit is kept in
// the record's data (an appended one only in the checked texts). checkText
// (2 bytes) gets the check digit or "?".
int CheckData(Params_ITF* record, char* checkText);
// 0 when the data's digit count (5, 13 or 15) still lacks the check digit,
// else 1 (also for empty or null data).
int HasUserCheckDigit(const unsigned char* lengthPrefixedData);
ResultCode BuildArt(Params_ITF* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_ITF* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_ITF* record);
ResultCode ReadParamTags(ArtHandle group, Params_ITF* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_ITF* record);
void ReadPresetRecord(const PresetRecordText& text, Params_ITF* record);
void ConvertLegacyParams(const LegacyITFRecord& legacy, Params_ITF* record);
// Brings every field read from outside into the range its panel setter
// allows; enumerations outside their set and values that are no numbers
// take the built-in value.
void ClampToRanges(Params_ITF* record);

}  // namespace itf
