// The preset store: one text file per barcode kind or typesetting mode in the
// user settings folder, holding "Default Setting", "Last Setting" and the
// user presets, each a record of key lines.
//
// A preset index: -2 "Default Setting", -1 "Last Setting", 0.. user preset n
// (record n + 2 of the file).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "core/BarcodeParams.h"
#include "core/ResultCodes.h"

// How a field's value is written and read.
enum class PresetValueType : int16_t {
  Long = 0,            // int32_t, "%ld"
  Short = 1,           // int16_t, "%hd"
  CString = 2,         // NUL-terminated UTF-8 text, as it is
  SJISText = 3,        // NUL-terminated Shift-JIS text; stored as UTF-8
  LengthPrefixed = 5,  // length byte + at most 255 bytes
  Bool = 8,            // int32_t flag: "1" or "0"; only "0" reads as false
  Double = 10,         // double, "%.6lf"
};

// A record text as built by a writer or read from a file: the marker "$" TAB,
// the name, CR LF, then one "key TAB value CR LF" line per field. It grows as
// needed. A value that would break the file (a line break, a NUL or "$" TAB)
// is not written; refused then tells the record must not be saved.
struct PresetRecordText {
  std::string bytes;
  bool refused = false;
};

constexpr size_t kPresetNameMaxBytes = 255;
constexpr size_t kPresetNameEntryBytes = 1531;  // one name of a ListPresetNames block
constexpr int32_t kPresetListLimit = 1024;
constexpr size_t kPresetSjisFieldMaxBytes = 65536;
extern const char kDefaultSettingName[];  // "Default Setting"
extern const char kLastSettingName[];     // "Last Setting"

// --- Value conversions, for the kinds' record writers and readers.

// Appends "$" TAB name CR LF; the name loses TAB, CR, LF and NUL bytes and is
// cut to 255 bytes at a whole character.
void AppendPresetNameLine(PresetRecordText& text, const char* name);

// Appends key TAB value CR LF. fieldSize is the size of *field and must match
// the type (4 for Long and Bool, 2 for Short, 8 for Double; the array size for
// the texts). False, with text.refused set and nothing appended, for a value
// that cannot be written safely or a size that does not fit the type.
bool AppendPresetValue(PresetRecordText& text, const char* key, PresetValueType type, const void* field,
                       size_t fieldSize);
template <typename T>
bool AppendPresetValue(PresetRecordText& text, const char* key, PresetValueType type, const T* field) {
  return AppendPresetValue(text, key, type, static_cast<const void*>(field), sizeof(T));
}

// 1 and the value (the bytes after the key's TAB up to the line end) when the
// record has a line whose text before its first TAB is exactly key; else 0
// and value untouched. The search ends at a line without a TAB or one that
// starts with "$".
int FindPresetValue(const PresetRecordText& record, const char* key, std::string* value);
// The same into a buffer: the value is cut at a whole UTF-8 character to fit
// capacity with its terminator.
int FindPresetValue(const PresetRecordText& record, const char* key, char* value, size_t capacity);

// FindPresetValue, then the value into *field by type: 1 when the key was
// found (whatever the conversion gave), 0 when not (field unchanged). A
// number that does not parse or does not fit the field leaves it unchanged;
// texts are cut at a whole character to fit fieldSize. A fieldSize that does
// not fit the type gives 0 and leaves the field alone.
int ReadPresetValue(const PresetRecordText& record, const char* key, PresetValueType type, void* field,
                    size_t fieldSize);
template <typename T>
int ReadPresetValue(const PresetRecordText& record, const char* key, PresetValueType type, T* field) {
  return ReadPresetValue(record, key, type, static_cast<void*>(field), sizeof(T));
}

// The values of a record's one-character keys found in one pass, for a
// reader of many keys (each ReadPresetValue reads the record from its start).
class PresetKeyIndex {
 public:
  explicit PresetKeyIndex(const PresetRecordText& record);  // record must outlive the index
  // ReadPresetValue(record, {key, NUL}, type, field, fieldSize), alike.
  int Read(char key, PresetValueType type, void* field, size_t fieldSize) const;

 private:
  static constexpr size_t kAbsent = static_cast<size_t>(-1);
  const PresetRecordText& record_;
  std::array<std::pair<size_t, size_t>, 256> spans_;  // each key's first value, by its byte
};

// --- Low-level file operations (path: a full preset file path, UTF-8).
//
// Each first puts back a copy left by an interrupted rewrite
// (RecoverInterruptedRewrite), whose failure it returns, then checks the banner
// (CheckPresetFile), whose error it returns. Files with the older banner are
// Shift-JIS: record texts read from them come back as UTF-8, and the first
// write converts the whole file to UTF-8 under the current banner; a file that
// holds codes without a Unicode form is not converted (-1, file unchanged). A
// write never truncates a file in place: the new content is written completely
// beside it and then swapped in, so that an interrupted write leaves the old or
// the new file whole.

// Record index + 2: "$" TAB and every byte up to the next marker or the end
// of the file. "!eOF" when there is no such record; -1 on a read error.
ResultCode ReadPresetRecordText(const char* path, PresetRecordText* text, int16_t index);
// Adds text as the file's last record. -1 for a text that is not one record.
ResultCode AppendPresetRecordText(const char* path, const PresetRecordText& text);
// Without newText: removes the user presets whose indices are listed ("Default
// Setting" and "Last Setting" stay). With it: replaces record indices[0] + 2
// by newText; "!eOF" (file unchanged) when that record does not exist.
ResultCode RewritePresetFile(const char* path, const PresetRecordText* newText, const int16_t* indices,
                             int32_t count);
// Moves user preset from (whose text is given) to position to: after the
// preset that was at to when from < to, before it when from > to. "!eOF" when
// either does not exist; nothing happens when they are equal.
ResultCode MovePresetRecord(const char* path, int16_t to, int16_t from, const PresetRecordText& text);
// The user presets' names joined by TABs (no trailing TAB) and their count:
// at most 1024 names, TAB bytes left out, each cut to 255 bytes at a whole
// character of the file's encoding. names may be null.
ResultCode CollectPresetNames(const char* path, std::string* names, int32_t* count);
// Makes bytes the whole content of the file at path, as every write here does:
// written beside it and swapped in only when complete. -1 or "!oPn" when it
// could not be written, and while a whole copy left by an interrupted rewrite
// waits under "<path>Tm" beside a missing or invalid file (a copy beside a
// valid file is a finished swap's leftover and is removed).
ResultCode WritePresetFileBytes(const char* path, const std::string& bytes);
// Splits a TAB-separated list into count entries of 1531 bytes (the unused
// ones empty). After listing a Shift-JIS file (presetFileEncoding 17) each
// name is converted to UTF-8, cut to 510 bytes.
void SplitPresetNames(const std::string& names, char* entries, int32_t count);

// --- Dispatch to the kind's writer and reader by presetFileName.

// The kind's writer fills text with a complete record. An unknown file name
// leaves text unchanged and gives 0; a record the writer could not write
// safely, or that is not well formed, gives -1.
ResultCode FormatPresetRecord(PresetRecordText* text, const BarcodeParams* params);
// The kind's reader; an unknown file name does nothing. presetFileName is
// never changed.
void ParsePresetRecord(const PresetRecordText& text, BarcodeParams* params, int16_t index);

// --- Store operations on a parameter record.

// Reads the record and hands it to the kind's reader; fields whose keys the
// record lacks keep their values, presetName is kept. 0, "!eOF", "!oPn", -1.
// Does nothing (0) while presets are unavailable.
ResultCode LoadPreset(BarcodeParams* params, int16_t index);
// Index -1 first names the record "Last Setting". Replaces the record.
ResultCode SavePreset(BarcodeParams* params, int16_t index);
// Appends the record under its presetName as the last user preset; "!eOF"
// when the file lacks "Default Setting" or "Last Setting".
ResultCode AppendPreset(const BarcodeParams* params);
ResultCode DeletePresets(const BarcodeParams* params, const int16_t* indices, int32_t count);
ResultCode MovePreset(const BarcodeParams* params, int16_t to, int16_t from);
// A new file: the current banner, then the record as "Default Setting" and
// as "Last Setting" (the name it keeps). 0 or -1. Does nothing (0) while
// presets are unavailable. An existing file is replaced only once the new one
// is complete.
ResultCode CreatePresetFile(BarcodeParams* params);
// The host alert "Preset File Error!" (an alert the host refuses is passed over).
void AlertPresetFileError();
// LoadPreset; on failure that alert.
ResultCode LoadPresetOrAlert(int16_t index, BarcodeParams* params);
// SavePreset; on failure the same alert.
ResultCode SavePresetOrAlert(BarcodeParams* params, int16_t index);
// The user preset names of the file of params, or of path when params is
// null: a new host block "presetNameBuff" of count x 1531 bytes, one UTF-8
// name each, freed by the caller. With neither, 0 and outputs untouched; on
// failure no block and count untouched.
ResultCode ListPresetNames(const BarcodeParams* params, const char* path, char** names, int32_t* count);

// --- What a kind does when its "Last Setting" does not load.

enum class PresetFileState {
  Valid,         // opens and carries a valid banner
  Missing,       // no file
  InvalidBanner, // a file whose banner is missing or wrong
  Unreadable,    // exists but cannot be opened (locked, a folder ...), or its
                 // only good copy waits under "Tm" and cannot be put back yet
};
PresetFileState ProbePresetFile(const char* path);

// The start-up load of a kind's record: LoadPreset(params, -1). When that
// fails, fillDefaults puts the built-in values into the record (its
// presetFileName is kept) and the file is mended only where that loses
// nothing: a missing file or one with an invalid banner is created anew; a
// valid file without "Last Setting" gets the missing records added; a file
// that could not be read is left alone. The record ends up named "Last
// Setting". Returns the load's result (0 when it loaded).
ResultCode LoadLastSettingOrDefaults(BarcodeParams* params, void (*fillDefaults)(BarcodeParams* params));
