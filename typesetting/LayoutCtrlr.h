// Layout mode ("レコード順次取り込み配列"): a grid of copies of the selected
// template objects filled with successive records of a data file. The
// controller owns the grid record "Params_Lay" and its presets, the mode's
// data file with its record previews, the grid outline preview, and starts
// the grid merge and the all-pages run through the hooks below.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/DocumentTypes.h"
#include "typesetting/KumihanCtrlr.h"

struct ValuelessRecords;

inline constexpr int16_t kLayoutMode = 1;
inline constexpr unsigned kLayoutDialogTemplate = 149;
inline constexpr const char* kLayoutPresetFile = "VEXA4_PST_Layout.txt";
inline constexpr const char* kLayoutLegacyKind = "VEXA_PST_Lay";
inline constexpr size_t kLayoutLegacyRecordSize = 144;
// The tag that marks the grid outline preview's group.
inline constexpr const char* kOutlineTag = "QLT_kwdrp_Outline_L";
inline constexpr const char* kLayoutAssignTag = "QLT_kwdrp_Assign_L";

// --- what other units supply

// The preview reader of a data file (rows of kFieldRowBytes in a host block
// "dataFieldBuff" that the caller frees): record *record of path, fields split
// at delimiter (1 comma, anything else tab). With *clampToLast set a record
// past the end lands on the last one and the flag stays set; without it such
// a record gives "!eOF", no rows, *record one past the last record and the
// flag set. "!oPn" when the file cannot be opened.
struct RecordPreviewRequest {
  const char* path;
  int16_t delimiter;
  int32_t* record;
  int32_t* clampToLast;
};
using RecordPreviewReader = ResultCode (*)(const RecordPreviewRequest& request, char** rows, int32_t* count);
// The data-file unit's preview reader under that shape: the hook's default.
ResultCode ReadLayoutRecordPreview(const RecordPreviewRequest& request, char** rows, int32_t* count);
// The grid merge of one cell (oneCell 1) or one page (*changing: whether it
// got as far as changing the document; *valueless: the records of a run
// refused for filling nothing), and the all-pages run of a controller (its
// grid record and batch settings).
using GridPageFiller = ResultCode (*)(Params_Lay* grid, int oneCell, bool* changing, ValuelessRecords* valueless);
using AllPagesRunner = ResultCode (*)(KumihanCtrlr& ctrlr);

// The grid merge's page (FillGridPage) and the all-pages run with the grid
// merge's pages (RunGridAllPages).
ResultCode FillLayoutGridPage(Params_Lay* grid, int oneCell, bool* changing, ValuelessRecords* valueless);
ResultCode RunLayoutAllPages(KumihanCtrlr& ctrlr);

struct LayoutHooks {
  RecordPreviewReader readPreview = ReadLayoutRecordPreview;
  GridPageFiller fillGridPage = FillLayoutGridPage;
  AllPagesRunner runAllPages = RunLayoutAllPages;
};
// Every hook holds its default from the start (a constant initialisation, done
// before any code runs) and is never empty: tests may put stand-ins in and
// restore the defaults afterwards.
inline LayoutHooks gLayoutHooks;

// --- the record and its presets

// The built-in grid: no lengths, one cell, row by row, no outline.
void FillLayoutDefaults(Params_Lay* record);
ResultCode WriteLayoutPreset(PresetRecordText& text, const BarcodeParams* record);
// Keys A to J; a key that is missing, or whose value does not parse or lies
// outside its field's range, leaves that field as it was.
ResultCode ReadLayoutPreset(const PresetRecordText& text, BarcodeParams* record, int16_t index);
// One previous-version record (kLayoutLegacyRecordSize bytes) into record,
// which holds the built-in values: out-of-range values keep them.
void ConvertLayoutLegacy(const unsigned char* bytes, Params_Lay* record);

class LayoutCtrlr final : public KumihanCtrlr {
 public:
  LayoutCtrlr();
  // Not virtual, as every controller: Delete, then the object goes.
  ~LayoutCtrlr();
  // The mode's steps when the plug-in deletes it: the recent list and "Last
  // Setting" saved, the outline preview removed, the record let go (the
  // mode's deletion frees it once the dialog is gone).
  void Delete();

  ResultCode Run(int16_t mode) override;
  int HasDataFile() override;
  ResultCode SetDelimiter(int16_t delimiter) override;
  ResultCode SetTextAutoAdjust(int32_t on) override;
  ResultCode GoToRecord(int32_t* recordNumber, int32_t* atEnd) override;
  int SelectDataFile(int16_t index, char* outName) override;
  void RefreshRecentFiles(int32_t goToFirstRecord) override;
  void RefreshView() override;
  // "セット" (a kind from the combo) or "リセット" (combo -1): the selection
  // gets or loses its assignment, and the panel shows it again.
  void AssignField(int32_t fieldIndex, int16_t comboIndex, int32_t autoAdjust) override;
  // The selection's assignment in the panel; "!rDB" without a data file.
  ResultCode ShowSelectionAssignment() override;
  int16_t ComboIndexToAssignKind(int16_t comboIndex) override;
  int16_t AssignKindToComboIndex(int16_t assignKind) override;
  ResultCode DeleteOutline() override;
  ResultCode DrawOutline(const Params_Lay& grid) override;
  // Read before the pixel-grid switch: a selection that gives the run
  // nothing to do leaves the document's modified mark as it was.
  ResultCode CheckRunSelection(int16_t mode) override;
  ResultCode CheckBatchFillsAny() override;

  // "Last Setting", or the built-in grid and a new preset file when that
  // does not load (its failure returned); the data file is cleared.
  ResultCode SetDefaults(Params_Lay* record);
  ResultCode BrowseDataFile(int16_t index);
  int OpenRecentFile(int16_t index, char** rows, int32_t* count);
  ResultCode LoadDataFile(int16_t index, char** rows, int32_t* count);
  ResultCode LoadRecordFields(char** rows, int32_t* count, int32_t* seekFlag);
  // LoadRecordFields as the base's reader.
  RecordPreview Preview();
  ResultCode RunGrid(int oneCell);

  // The assignment writers. The selection's text frames, images and groups
  // in document order; a host failure is shown.
  void AssignToSelection(int16_t kind, int32_t fieldIndex);
  // "<N1>" (kind 2) or "<N2>" (kind 3) on the text frames that are no part
  // of a barcode; every other object only loses its assignments.
  ResultCode AssignPageNumber(const ArtHandle* list, int32_t count, int16_t kind);
  // The field number (with "<HD>" for kind 1) on text frames outside
  // barcodes, images and whole barcode groups.
  ResultCode AssignFieldNumber(const ArtHandle* list, int32_t count, int32_t fieldNumber, int16_t kind);
  // Takes the Layout assignment off the selection, asking first when more
  // than one object is selected.
  void RemoveAssignments();
  ResultCode RunAllPages();

  Params_Lay* record = nullptr;
};

// The preview drawing, also used by the serial-number mode's grid: a group
// tagged kOutlineTag behind the current layer's art, holding the first row
// and the first column of cells as locked, unfilled guide rectangles whose
// first cell's top-left corner is the selection's. The selection's failure
// ("!nNo" when nothing is selected) is returned and nothing is drawn.
ResultCode DrawLayoutOutline(const Params_Lay& grid);
// Removes every outline preview group of the current document; "TGNF" when
// there was none.
ResultCode DeleteLayoutOutline();
