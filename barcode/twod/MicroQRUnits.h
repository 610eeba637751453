// The parameter units of Micro QR: what works on a Params_MicroQR record
// alone, so that the panel, the dispatch over kinds and the data merge share it.
#pragma once
#include <cstdint>
#include <string>

#include "barcode/twod/MicroQRParams.h"
#include "barcode/twod/encoders/MicroQR.h"
#include "core/BarcodeGeometry.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The record's rows: tag and preset keys, ranges, built-in values, panel controls.
const ParamFieldTable& MicroQRFields();

inline constexpr const char kMicroQRSampleData[] = "12345";

namespace microqr {

// The built-in values in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_MicroQR* record);
// Frees the part blocks of the last analysis, zeroes the record, fills the
// built-in values, then overlays "Last Setting" (the preset file is created
// or mended when it cannot be read).
void SetDefaults(Params_MicroQR* record);

MicroQRAnalysisSettings SettingsOf(const Params_MicroQR& record);

// What the last analysis of a record found, for the panel's status texts.
struct DataStatus {
  bool fits = false;
  int capacity = 0;
  int length = 0;
};
// The record's data text into the shared raw block, then version and mode:
// versionInUse, symbolData marked and the record noted as its owner.
DataStatus AnalyzeRecord(Params_MicroQR* record);
// The dispatch's data check: 1 when the data fit, else 0 (checkText "?").
int CheckData(Params_MicroQR* record, char* checkText);
// The symbol of the record's analysed data as geometry at placement; no
// paths when there is nothing to build.
ResultCode BuildGeometry(Params_MicroQR* record, BarcodeGeometry& geometry, const RealMatrix& placement);
ResultCode BuildArt(Params_MicroQR* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_MicroQR* record, ArtHandle referencePath);

// "W x H" in mm of the symbol with its quiet zone; "?" while no version is chosen.
std::string FormatSymbolSize(const Params_MicroQR& record);

// Tags and presets.
ResultCode WriteParamTags(ArtHandle group, const Params_MicroQR* record);
ResultCode ReadParamTags(ArtHandle group, Params_MicroQR* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_MicroQR* record);
void ReadPresetRecord(const PresetRecordText& text, Params_MicroQR* record, int16_t presetIndex);
// Every field read from outside into its range: choices outside their set
// take the built-in value, a fixed version's level at most its highest, the
// data terminated within its field at a whole character.
void ClampToRanges(Params_MicroQR* record);

}  // namespace microqr
