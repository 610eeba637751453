// Serial-number mode ("連番オブジェクト配列"): serially numbered copies of
// the selected template objects. Each object carries a step; a run writes
// the table "SerialDataFile.txt" (first row the objects' current data, each
// further row the one before plus each object's step) and fills a grid of
// copies from it with the Layout mode's grid merge, whose state it borrows
// for the run.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "typesetting/KumihanCtrlr.h"

inline constexpr int16_t kSerialMode = 0;
inline constexpr unsigned kSerialDialogTemplate = 145;
inline constexpr const char* kSerialPresetFile = "VEXA4_PST_Serial.txt";
inline constexpr const char* kSerialDataFileName = "SerialDataFile.txt";
inline constexpr int32_t kSerialCountDefault = 100;

// The grid of the Layout mode, then the number of rows of the table.
struct Params_SBC : Params_Lay {
  int32_t serialCount;  // at least 1
};

// A typed step and a text frame's start data keep at most this many bytes.
inline constexpr size_t kSerialTextMax = 32768;
// A start value keeps at most this many bytes once its control bytes are
// escaped (the longest 2D data text, escaped); a longer one takes no column.
inline constexpr size_t kSerialStartMax = 66562;
// Image paths as the merge keeps them.
inline constexpr size_t kSerialPathMax = 299;

// What a selected object gives the table.
enum SerialObjectKind : int16_t {
  kSerialNone = 0,
  kSerialBarcode = 1,
  kSerialText = 2,
  kSerialImage = 3,
};

struct SerialObjectData {
  int16_t kind = kSerialNone;
  std::string start;  // UTF-8
  std::string step;   // UTF-8, empty without a step tag
  // The barcode's data end in a check character the user typed.
  bool userCheckDigit = false;
};

// --- the record and its presets

void FillSerialDefaults(Params_SBC* record);
ResultCode WriteSerialPreset(PresetRecordText& text, const BarcodeParams* record);
// Keys A to J as the Layout grid's, L the count; a value missing, unreadable
// or outside its range leaves the field as it was.
ResultCode ReadSerialPreset(const PresetRecordText& text, BarcodeParams* record, int16_t index);

// --- plain functions

// Every ASCII digit becomes '0'.
void ZeroDigits(char* text);
// value's first "<...>" group (at most 63 bytes), number, then value from the
// first letter after the group on (at most 63 bytes); a number that stood in
// value goes. A value without a group keeps only the number and its letters.
std::string FormatSerialAssignValue(const char* value, long number);
// One selected object: what kind it is, its start data and its step. With
// column >= 0 its assignment value (when it has one) is rewritten to name
// column + 1; otherwise *assignText (when given) receives the value. "LiNF"
// for an image without link information, "tLgP" for a linked path longer
// than the merge keeps.
ResultCode GetSelectionSerialData(ArtHandle art, int32_t column, SerialObjectData* data, std::string* assignText);
// The selected text frames, placed and raster images and groups, in the
// host's order (a list the caller frees with the MdMemory suite).
ResultCode ListSerialSelection(ArtHandle** list, int32_t* count);
// The step as stored: Shift-JIS, or UTF-8 when a character has no Shift-JIS form.
std::string StepTagValue(const char* utf8Step);

// With save 1: the Layout merge state kept and that of a serial run set
// (no barcode record, record 1, tab delimiter, the serial tag key); with 0:
// the kept state put back and the Layout tag key set.
void SaveLayoutMergeState(int save);
// The table for the selection at path: one column per object with both a
// start and a step, serialCount rows; the serial value of each such object
// is numbered with its column. A start value too long for the table is
// refused with an alert and takes no column. A serial object that takes no
// column keeps its value and goes into *leftAlone (when given), for the run
// to leave it as it is. The first failure is returned ("STOP" when the user
// cancelled a large table).
ResultCode WriteSerialDataFile(int32_t serialCount, const char* path, std::vector<ArtHandle>* leftAlone = nullptr);

class SerialBCCtrlr final : public KumihanCtrlr {
 public:
  SerialBCCtrlr();
  ~SerialBCCtrlr();
  // The mode's steps when the plug-in deletes it: "Last Setting" saved, the
  // outline preview removed, the record let go.
  void Delete();

  // Read before the run numbers a tag or writes the table.
  ResultCode CheckRunSelection(int16_t mode) override;
  // All pages with only objects that take no column selected has nothing to
  // copy, as one page: "!nNo", said by nobody.
  ResultCode CheckBatchFillsAny() override;
  ResultCode BeginRun() override;
  void EndRun() override;
  ResultCode Run(int16_t mode) override;
  ResultCode SetSerialCount(int32_t* count) override;
  ResultCode SetTextAutoAdjust(int32_t on) override;
  void AssignSerialTemplate(const char* stepText, int16_t comboIndex, int32_t autoAdjust) override;
  void RefreshView() override;
  ResultCode ShowSelectionAssignment() override;
  int16_t ComboIndexToAssignKind(int16_t comboIndex) override;
  int16_t AssignKindToComboIndex(int16_t assignKind) override;
  ResultCode DeleteOutline() override;
  ResultCode DrawOutline(const Params_Lay& grid) override;

  // "Last Setting", or the built-in record and a new preset file.
  ResultCode SetDefaults(Params_SBC* record);

  Params_SBC* record = nullptr;
  // The serial objects of the run's selection that take no column of the
  // table: the run copies, fills and deletes none of them.
  std::vector<ArtHandle> leftAlone;
};

// The assignment operations of the panel's "セット" and "リセット".
// kind 2 or 3: page-number frames; kind 0: serial objects with stepText.
void AssignSerialToSelection(int16_t kind, const char* stepText);
void RemoveSerialAssignments();
// Set by the last examination of a selected barcode; read when assigning.
inline int32_t gSerialUserCheckDigit = 0;
