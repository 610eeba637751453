// The parameter units of the 2 of 5 kinds and MSI over their shared record:
// built-in values, data check, build and placement (TOFUnits.cpp), the
// record's rows, tags, preset records and the previous version's record
// (TOFRecordIO.cpp). Every function takes the kind's row.
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/linear/TOFParams.h"
#include "barcode/linear/encoders/TwoOfFiveSymbol.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The data the panel and the checks take.
constexpr size_t kTOFDataBytes = 251;
// The check text: two digits (MSI's two-digit kinds) and the terminator.
constexpr size_t kTOFCheckTextBytes = 3;

const ParamFieldTable& TOFFields(const TOFKind& kind);

// The previous version's Interleaved 2 of 5 record, little-endian.
constexpr size_t kLegacyTOFRecordSize = 968;
struct LegacyTOFRecord {
  unsigned char bytes[kLegacyTOFRecordSize];
};

namespace tof {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(const TOFKind& kind, Params_TOF* record);
// Zeroes the record, fills the built-in values, then overlays "Last
// Setting" (the preset file is created or mended when it cannot be read).
void SetDefaults(const TOFKind& kind, Params_TOF* record);
// The kind's data check over a copy of the data: 1 valid, 0 invalid
// (symbolData empty). checkText (kTOFCheckTextBytes) gets the check
// digit(s), "?" ("??") or "". The record is not changed.
int CheckData(const TOFKind& kind, Params_TOF* record, char* checkText);
ResultCode BuildArt(const TOFKind& kind, Params_TOF* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(const TOFKind& kind, Params_TOF* record, ArtHandle referencePath);
ResultCode WriteParamTags(const TOFKind& kind, ArtHandle group, const Params_TOF* record);
ResultCode ReadParamTags(const TOFKind& kind, ArtHandle group, Params_TOF* record);
ResultCode WritePresetRecord(const TOFKind& kind, PresetRecordText& text, const Params_TOF* record);
void ReadPresetRecord(const TOFKind& kind, const PresetRecordText& text, Params_TOF* record);
// The previous version kept an Interleaved 2 of 5 record only.
void ConvertLegacyParams(const LegacyTOFRecord& legacy, Params_TOF* record);
// Brings every field read from outside into the range its panel setter
// allows; enumerations outside their set and values that are no numbers
// take the built-in value.
void ClampToRanges(const TOFKind& kind, Params_TOF* record);

}  // namespace tof
