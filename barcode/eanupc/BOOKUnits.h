// The parameter unit of the book code: its field rows, built-in values, data
// check, build and placement, tags, preset records and the previous
// version's record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/eanupc/BOOKParams.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

constexpr int16_t kBookBarcodeKind = 5;
constexpr double kBookTextHeightMm = 3.34;
// The panel's data outputs: the ISBN check character and the ten digits that
// follow each symbol's prefix, "?" when invalid.
constexpr size_t kBookCheckBytes = 2;
constexpr size_t kBookDigitsBytes = 11;

const ParamFieldTable& BOOKFields();

// The previous version's binary book record, little-endian.
constexpr size_t kLegacyBOOKRecordSize = 2264;
struct LegacyBOOKRecord {
  unsigned char bytes[kLegacyBOOKRecordSize];
};

namespace book {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_BOOK* record);
// Zeroes the record, fills the built-in values, then overlays "Last Setting"
// (the preset file is created or mended when it cannot be read).
void SetDefaults(Params_BOOK* record);
// 1 when both symbols have valid data. Fills displayText (the ISBN text) and
// symbolData (26 digits, empty when invalid) and the panel's outputs (each may
// be null: isbnCheck 2 bytes, the digits 11 bytes each).
int CheckData(Params_BOOK* record, char* isbnCheck, char* upperDigits, char* lowerDigits);
ResultCode BuildArt(Params_BOOK* record, const RealMatrix& placement, int32_t fromDataMerge);
// At the location element's place (a text object carries its frame's
// matrix), or at the default place; nothing (0) when symbolData is empty.
ResultCode CreateBarcode(Params_BOOK* record, ArtHandle location);
// "W x H" in mm at the current scale, "?" without valid data (128 bytes).
void FormatSymbolSize(const Params_BOOK& record, char* text);

ResultCode WriteParamTags(ArtHandle group, const Params_BOOK* record);
ResultCode ReadParamTags(ArtHandle group, Params_BOOK* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_BOOK* record);
void ReadPresetRecord(const PresetRecordText& text, Params_BOOK* record);
void ConvertLegacyParams(const LegacyBOOKRecord& legacy, Params_BOOK* record);
// Every field read from outside into the range its panel setter allows.
void ClampToRanges(Params_BOOK* record);

}  // namespace book
