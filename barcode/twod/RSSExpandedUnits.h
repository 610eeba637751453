// The parameter unit of DataBar Expanded (one row or stacked, each alone,
// with CC-A or with CC-B): built-in values, data check, height rules, build
// and placement (RSSExpandedUnits.cpp), the record's rows, tags and preset
// records (RSSExpandedRecordIO.cpp).
#pragma once
#include <cstdint>
#include <string>

#include "barcode/twod/RSSParams.h"
#include "barcode/twod/encoders/DataBarExpanded.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

extern const RSSVariantRow kRSSExpandedVariants[];
const ParamFieldTable& RSSExpandedFields();

inline constexpr char kRSSExpandedDefaultData[] = "(01)04901234567894(3103)001750(11)070401";

// The symbol characters of the Expanded symbol checked last (0 when invalid).
inline int16_t rssExpSymbolCharCount = 0;

namespace rssexpanded {

void FillDefaults(Params_RSS* record);
void SetDefaults(Params_RSS* record);
// The variant the record builds: its own line, a "-" line's next one, the
// one-row form for one not chosen yet.
int BuiltVariant(const Params_RSS& record);
// The data (one row or stacked, linkage with a composite), then the
// composite data: 1 when both are valid. The checked data replace the
// record's whatever their length.
int CheckData(Params_RSS* record, char* checkText);
DataBarOmniOptions OptionsOf(const Params_RSS& record);
// The padded bit string of the last valid check.
const std::string& CheckedBits();
ResultCode BuildArt(Params_RSS* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_RSS* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_RSS* record);
ResultCode ReadParamTags(ArtHandle group, Params_RSS* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_RSS* record);
void ReadPresetRecord(const PresetRecordText& text, Params_RSS* record, int16_t presetIndex);
// Every field into its range; the segments per row even, 2 to 20, at least
// 4 under a composite.
void ClampToRanges(Params_RSS* record);
// The rows of the last check (the segments per row for the stacked forms),
// the composite part and the margins by the read-out mode; and its inverse
// into the bar height, kept in its range (the symbol height then becomes the
// one the bars give).
double SymbolHeightOf(const Params_RSS& record);
void SolveSymbolHeight(Params_RSS* record, double symbolHeightMm);

}  // namespace rssexpanded
