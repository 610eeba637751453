// The parameter unit of DataBar Limited (alone, with CC-A or with CC-B):
// built-in values, data check, height rules, build and placement
// (RSSLimitedUnits.cpp), the record's rows, tags and preset records
// (RSSLimitedRecordIO.cpp).
#pragma once
#include <cstdint>

#include "barcode/twod/RSSParams.h"
#include "barcode/twod/encoders/DataBarLimited.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

extern const RSSVariantRow kRSSLimitedVariants[];
const ParamFieldTable& RSSLimitedFields();

inline constexpr char kRSSLimitedDefaultData[] = "(01)0490123456789";

namespace rsslimited {

void FillDefaults(Params_RSS* record);
void SetDefaults(Params_RSS* record);
// The variant the record builds: its own line, a "-" line's next one, the
// plain form for one not chosen yet.
int BuiltVariant(const Params_RSS& record);
// The data with the indicator digit 0 or 1, then (CC-A, CC-B) the composite
// data: 1 when both are valid. The checked data replace the record's only
// when their length is unchanged.
int CheckData(Params_RSS* record, char* checkText);
DataBarOmniOptions OptionsOf(const Params_RSS& record);
ResultCode BuildArt(Params_RSS* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_RSS* record, ArtHandle referencePath);
ResultCode WriteParamTags(ArtHandle group, const Params_RSS* record);
ResultCode ReadParamTags(ArtHandle group, Params_RSS* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_RSS* record);
void ReadPresetRecord(const PresetRecordText& text, Params_RSS* record, int16_t presetIndex);
void ClampToRanges(Params_RSS* record);
// The bar height, the composite of the last check and its separator, the
// margins by the read-out mode; and its inverse into the bar height, kept in
// its range (the symbol height then becomes the one the bar gives).
double SymbolHeightOf(const Params_RSS& record);
void SolveSymbolHeight(Params_RSS* record, double symbolHeightMm);

}  // namespace rsslimited
