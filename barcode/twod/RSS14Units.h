// The parameter unit of the DataBar omnidirectional family (standard,
// truncated, stacked, stacked omnidirectional, each alone or with CC-A or
// CC-B): built-in values, data check, build and placement (RSS14Units.cpp),
// the record's rows, tags and preset records (RSS14RecordIO.cpp).
#pragma once
#include <cstdint>

#include "barcode/twod/RSSParams.h"
#include "barcode/twod/encoders/DataBar.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The variant list, ended by a row with a null name.
extern const RSSVariantRow kRSS14Variants[];
const ParamFieldTable& RSS14Fields();

inline constexpr char kRSS14DefaultData[] = "(01)0490123456789";
inline constexpr char kRSS14DefaultCompositeData[] = "(17)070401(10)A123456";

namespace rss14 {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_RSS* record);
// Zeroes the record, fills the built-in values, then overlays "Last
// Setting" (the preset file is created or mended when it cannot be read).
void SetDefaults(Params_RSS* record);
// The variant the record builds: its own line, a "-" line's next one, the
// standard form for one not chosen yet.
int BuiltVariant(const Params_RSS& record);
// The linear data, then (composite variants) the composite data: 1 when both
// are valid. checkText (2 bytes) gets the check digit or "?". The checked
// data replace the record's only when their length is unchanged.
int CheckData(Params_RSS* record, char* checkText);
// What the builder reads, from the record.
DataBarOmniOptions OptionsOf(const Params_RSS& record);
ResultCode BuildArt(Params_RSS* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_RSS* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_RSS* record);
ResultCode ReadParamTags(ArtHandle group, Params_RSS* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_RSS* record);
void ReadPresetRecord(const PresetRecordText& text, Params_RSS* record, int16_t presetIndex);
// Brings every field read from outside into its range: a "-" line becomes
// the line after it, a variant outside the list "not chosen yet".
void ClampToRanges(Params_RSS* record);

// Height rules: the record's symbol height (mm at 100 %, margins by the
// read-out mode, the composite of the last check), and its inverse, which
// solves the variant's linear height, kept in its range (the symbol height
// then becomes the one the bars give). Nothing for a "-" line or -1.
double SymbolHeightOf(const Params_RSS& record);
void SolveSymbolHeight(Params_RSS* record, double symbolHeightMm);
// The linear height the panel shows for the variant; null for none.
double* VariantBarHeight(Params_RSS* record);
// The field row key of one of those heights ('H', 'I' or 'J').
char BarHeightKeyOf(const Params_RSS& record, const double* linear);

}  // namespace rss14
