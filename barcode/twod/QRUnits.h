// The parameter units of QR Code: what works on a Params_QR record alone, so
// that the panel, the dispatch over kinds and the data merge share it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/twod/QRParams.h"
#include "barcode/twod/encoders/QRPlanning.h"
#include "core/ParamFields.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// The record's rows: tag and preset keys, ranges, built-in values, panel
// controls and the previous version's places.
const ParamFieldTable& QRFields();

// The data text a fresh record shows.
inline constexpr const char kQRSampleData[] = "https://vexa4.example.jp/";

namespace qr {

// The built-in values in memory only; presetFileName and presetName are kept.
void FillDefaults(Params_QR* record);
// Frees the structured-append part blocks of the last analysis, zeroes the
// record, fills the built-in values, then overlays "Last Setting" (the preset
// file is created or mended when it cannot be read).
void SetDefaults(Params_QR* record);

// The planning settings of the record.
QRAnalysisSettings SettingsOf(const Params_QR& record);

// What the last analysis of a record found, for the panel's status texts.
struct DataStatus {
  bool fits = false;
  int capacity = 0;
  int length = 0;
};
// The record's data into the shared raw block (the data text parsed, GS1 texts
// prepared first, whose corrected check digit the record keeps; an
// attachment's bytes from its field record), then the analysis: parts,
// version and mode, versionInUse and partsInUse, symbolData marked and the
// record noted as its owner.
DataStatus AnalyzeRecord(Params_QR* record);
// The dispatch's data check: AnalyzeRecord; 1 when the data fit, else 0
// (checkText "?", 2 bytes).
int CheckData(Params_QR* record, char* checkText);
// Builds the artwork of the record's analysed data at placement.
ResultCode BuildArt(Params_QR* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(Params_QR* record, ArtHandle referencePath);

// The size read-out: "W x H" in mm of the set as the last analysis laid it out.
std::string FormatSymbolSize(const Params_QR& record);

// The data text of a format type rebuilt from a field record into out
// (kQRDataBytes + 1 bytes); out is left alone on failure ("tLFs", "UnSf").
ResultCode ComposeMobileData(int16_t type, const char* fields, char* out);

// Tags, presets and the previous version's record.
ResultCode WriteParamTags(ArtHandle group, const Params_QR* record);
ResultCode ReadParamTags(ArtHandle group, Params_QR* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_QR* record);
void ReadPresetRecord(const PresetRecordText& text, Params_QR* record, int16_t presetIndex);
void ConvertLegacyParams(const LegacyQRRecord& legacy, Params_QR* record);
// Every field read from outside into its range, its texts terminated within
// their buffers (the kind's rows, then what they cannot say).
void ClampToRanges(Params_QR* record);

// Shift-JIS text as UTF-8 and back, whole (a character without a Shift-JIS
// form becomes "?"); empty when the host cannot convert it.
std::string ShiftJisToUtf8(std::string_view sjis);
std::string Utf8ToShiftJis(std::string_view utf8);

// A text as the record keeps it (encoding by its mode), at most capacity - 1
// bytes cut at a whole character, terminated.
void StoreRecordText(const Params_QR& record, const std::string& text, char* out, size_t capacity);
// The same for any 2D record's text: UTF-8 when utf8, else Shift-JIS.
void StoreText(bool utf8, const std::string& text, char* out, size_t capacity);
// Real line breaks and control bytes of a data text (terminated within
// capacity bytes) rewritten as the tokens of the same bytes; false when it
// held none and stayed as it was.
bool TokenizeControlBytes(char* data, size_t capacity, int lineEnd, bool utf8);

}  // namespace qr
