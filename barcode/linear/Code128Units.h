// The parameter unit of Code 128 and GS1-128: built-in values, data check,
// build and placement (Code128Units.cpp), the record's rows, tags, preset
// records and the previous version's data and record (Code128RecordIO.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/linear/Code128Params.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The data the panel and the check take: 249 bytes.
constexpr size_t kCode128DataBytes = 249;
constexpr size_t kCode128ExcludedBytes = kCode128ExcludedCapacity - 1;
// The sample the panel starts with and "Default Setting" restores.
constexpr char kCode128DefaultData[] = "(01)04901234567894(17)060721(30)05(10)XYZ";
// The check text: the check value right-aligned in three places, "??" when invalid.
constexpr size_t kCode128CheckTextCapacity = 4;

const ParamFieldTable& Code128Fields();

// The previous version's binary record, little-endian.
constexpr size_t kLegacyCode128RecordSize = 1736;
struct LegacyCode128Record {
  unsigned char bytes[kLegacyCode128RecordSize];
};

namespace code128 {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_CODE128* record);
// Zeroes the record, fills the built-in values, then overlays "Last
// Setting" (the preset file is created or mended when it cannot be read).
void SetDefaults(Params_CODE128* record);
// Tags read, code sets placed (automatic) or taken from the tags (manual),
// symbol values and check: 1 valid, 0 invalid (symbolData empty). checkText
// (4 bytes) gets " 90" or "??". In GS1-128 automatic mode the record's data
// becomes the corrected text.
int CheckData(Params_CODE128* record, char* checkText);
ResultCode BuildArt(Params_CODE128* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_CODE128* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_CODE128* record);
ResultCode ReadParamTags(ArtHandle group, Params_CODE128* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE128* record);
void ReadPresetRecord(const PresetRecordText& text, Params_CODE128* record, int16_t index);
// The previous version's data text (length-prefixed, rewritten in place, at
// most 249 bytes): the start code's set tag first (1 A, 2 B, 3 C), then every
// byte, its old single-byte codes 161..205 as their tags. 0 when a tag would
// pass 249 bytes: what came before it is kept.
int ConvertLegacyData(unsigned char* data, int16_t startCode);
void ConvertLegacyParams(const LegacyCode128Record& legacy, Params_CODE128* record);
// Brings every field read from outside into the range its panel setter
// allows; enumerations outside their set and values that are no numbers
// take the built-in value; texts lose what a preset line cannot hold.
void ClampToRanges(Params_CODE128* record);

}  // namespace code128
