// The parameter unit of the magazine code: its field rows, built-in values
// (text positions from the fonts' metrics), data check, code parts, build
// and placement, tags, preset records and the previous version's record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/eanupc/MAGZParams.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

constexpr int16_t kMagazineBarcodeKind = 6;
// The standard digit line sits this far right of a line of 13 digits' width.
constexpr double kJANTextGapMm = 3.63;

const ParamFieldTable& MAGZFields();

// The previous version's binary magazine record, little-endian.
constexpr size_t kLegacyMAGZRecordSize = 1648;
struct LegacyMAGZRecord {
  unsigned char bytes[kLegacyMAGZRecordSize];
};

// A font's ascent and the advance of the glyph "0", per point of text size,
// as the host gives them; both 0 when the font has no metrics, the advance 0
// when the glyph or its advance cannot be had.
struct FontDigitMetrics {
  double ascent = 0;
  double digitAdvance = 0;
};

namespace magz {

FontDigitMetrics GetFontDigitMetrics(const FontInfo& font);

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_MAGZ* record);
// Zeroes the record, fills the built-in values, then overlays "Last Setting".
void SetDefaults(Params_MAGZ* record);
// 1 valid, 0 invalid, on copies of the data and add-on (the record keeps its
// twelve digits): displayText, secondaryText and symbolData, addOnMode (0
// when invalid) and checkText (2 bytes, may be null).
int CheckData(Params_MAGZ* record, char* checkText);
// The record's data and add-on into its code parts.
void SplitCodeIntoParts(Params_MAGZ* record);
// The code parts normalised and joined into the record's data and add-on.
void ComposeCodeFromParts(Params_MAGZ* record);
// The standard places of the digit lines and of the magazine-code text (mm at 100 %).
void SetStandardJANTextPosition(Params_MAGZ* record);
void SetStandardMagazineTextPosition(Params_MAGZ* record);

ResultCode BuildArt(Params_MAGZ* record, const RealMatrix& placement, int32_t fromDataMerge);
// At the location element's place, or at the default place; nothing (0)
// when symbolData is empty.
ResultCode CreateBarcode(Params_MAGZ* record, ArtHandle location);

ResultCode WriteParamTags(ArtHandle group, const Params_MAGZ* record);
ResultCode ReadParamTags(ArtHandle group, Params_MAGZ* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_MAGZ* record);
void ReadPresetRecord(const PresetRecordText& text, Params_MAGZ* record, int16_t presetIndex);
void ConvertLegacyParams(const LegacyMAGZRecord& legacy, Params_MAGZ* record);
// Every field read from outside into the range its panel setter allows.
void ClampToRanges(Params_MAGZ* record);

}  // namespace magz
