// The parameter units of Data Matrix: what works on a Params_DataMatrix
// record alone (defaults, data preparation and status, build and placement,
// tags and presets), so that the panel, the dispatch over kinds and the data
// merge share it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/twod/DataMatrixParams.h"
#include "barcode/twod/encoders/DataMatrix.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The record's rows: tag and preset keys, ranges, built-in values, panel controls.
const ParamFieldTable& DataMatrixFields();

// The data text a fresh record shows.
inline constexpr const char kDataMatrixSampleData[] = "A1B2C3D4E5F6G7H8I9J0K1L2";

// GS1 element strings: every byte of text copied, and the byte 232 (FNC1)
// put after the delimiters that open an AI when the AI before has no
// predefined length. 1 when at least one AI was closed by a delimiter; 0 (out
// unusable) otherwise, also for an AI of seven or more characters (a missing
// delimiter), which would silently lose the rest of the data.
int InsertDataMatrixFNC1(std::string_view text, std::string* out, char delimiter);

namespace dm {

// The built-in values in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_DataMatrix* record);
// Zeroes the record, fills the built-in values, then overlays "Last Setting"
// (the preset file is created or mended when it cannot be read).
void SetDefaults(Params_DataMatrix* record);

// The data text into rawData_DataMatrix and dmRawLength: tokens for control
// bytes, excluded bytes dropped, and in GS1 mode FNC1 first and after each
// variable-length AI. 0 (nothing usable) for GS1 data without delimiters and
// for raw data past 16,384 bytes.
int ParseDataText(bool gs1, const char* text, const char* excludedChars);

DataMatrixSettings SettingsOf(const Params_DataMatrix& record);

// What the last encodation of a record found.
struct DataStatus {
  bool fits = false;
  float ratio = 0;  // data codewords / the chosen symbol's capacity
};
// Parses (a GS1 text's check digit of AI 01 corrected in the record) and
// encodes the record's data: symbolIndex, the mark in symbolData, the record
// noted as the owner of the shared buffers.
DataStatus AnalyzeRecord(Params_DataMatrix* record);
// The dispatch's data check: 1 when the data fit, else 0 (checkText "?").
int CheckData(Params_DataMatrix* record, char* checkText);
// " 94.4 % （サイズ: 18 x 18）" for a status that fits, "?" otherwise.
std::string FormatStatus(const Params_DataMatrix& record, const DataStatus& status);
// "W x H" in mm with the quiet zone; "?" while no symbol was chosen.
std::string FormatSymbolSize(const Params_DataMatrix& record);

ResultCode BuildArt(Params_DataMatrix* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_DataMatrix* record, ArtHandle referencePath);

// Tags and presets.
ResultCode WriteParamTags(ArtHandle group, const Params_DataMatrix* record);
ResultCode ReadParamTags(ArtHandle group, Params_DataMatrix* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_DataMatrix* record);
void ReadPresetRecord(const PresetRecordText& text, Params_DataMatrix* record, int16_t presetIndex);
// Every field read from outside into its range, its texts terminated within
// their buffers, the last chosen symbol forgotten.
void ClampToRanges(Params_DataMatrix* record);

// The data text as a preset line holds it: CR, LF and TAB as the tokens the
// parser reads back to the same bytes; and back when only the bytes fit.
std::string DataTextForPreset(std::string_view text);
std::string DataTextFromTokens(std::string_view text);

// A Shift-JIS text into the data field, cut at a whole character.
void StoreData(Params_DataMatrix* record, std::string_view sjis);

}  // namespace dm
