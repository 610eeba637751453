// The parameter unit of the two postal kinds: the per-kind facts as one row
// each, built-in values, data check, build and placement, the size read-out
// (PostalUnits.cpp); the record's rows, tags, preset records and the
// previous version's record (PostalRecordIO.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/postal/PostalParams.h"
#include "core/BarcodeGeometry.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// What the panel's check-text edit holds: "CC8" and its terminator.
constexpr size_t kPostalCheckBytes = 4;
// The typed data the panel takes.
constexpr size_t kPostalDataBytes = 255;

// What sets one postal kind apart.
struct PostalKind {
  int16_t barcodeKind;
  const ParamFieldTable& (*fields)();
  // The data check on a length-prefixed working copy (PostNet appends its
  // check digit to it): 1 valid; checkText kPostalCheckBytes.
  int (*encode)(unsigned char* working, char* checkText);
  bool (*symbolSize)(const Params_POST& record, double* width, double* height);
  // The paths a build allocates for symbolData of n codes.
  int32_t (*pathCount)(int codes);
  ResultCode (*build)(const Params_POST& record, BarcodeGeometry& geometry, const RealMatrix& placement);
};
extern const PostalKind kJapanPostKind;
extern const PostalKind kPostNetKind;

const ParamFieldTable& JapanPostFields();
const ParamFieldTable& PostNetFields();

// The previous version's Japan Post record, little-endian (PostNet had none).
constexpr size_t kLegacyPOSTRecordSize = 680;
struct LegacyPOSTRecord {
  unsigned char bytes[kLegacyPOSTRecordSize];
};

namespace postal {

// The built-in values, in memory only; presetFileName and presetName are kept.
void FillDefaults(const PostalKind& kind, Params_POST* record);
// Zeroes the record, fills the built-in values, then overlays "Last Setting"
// (the preset file is created or mended when it cannot be read).
void SetDefaults(const PostalKind& kind, Params_POST* record);
// The kind's check on a copy of the record's data: 1 valid, 0 invalid
// (symbolData empty). checkText (kPostalCheckBytes) gets the check text or
// "?". The record is not changed.
int CheckData(const PostalKind& kind, Params_POST* record, char* checkText);
ResultCode BuildArt(const PostalKind& kind, Params_POST* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(const PostalKind& kind, Params_POST* record, ArtHandle referencePath);
// "W x H" in mm at the current scale from the last check's symbolData, "?"
// without one (128 bytes).
void FormatSymbolSize(const PostalKind& kind, const Params_POST& record, char* text);

ResultCode WriteParamTags(const PostalKind& kind, ArtHandle group, const Params_POST* record);
ResultCode ReadParamTags(const PostalKind& kind, ArtHandle group, Params_POST* record);
// One writer and one reader for both kinds' records.
ResultCode WritePresetRecord(const PostalKind& kind, PresetRecordText& text, const Params_POST* record);
void ReadPresetRecord(const PostalKind& kind, const PresetRecordText& text, Params_POST* record);
void ConvertLegacyParams(const LegacyPOSTRecord& legacy, Params_POST* record);
// Every field read from outside into the range its panel setter allows.
void ClampToRanges(const PostalKind& kind, Params_POST* record);

}  // namespace postal
