// Page mode ("レコードちらし取り込み"): scattered objects, each assigned its own
// record and field of a data file ("QLT_kwdrp_Assign_P", "record-field"), are
// filled in place in one run; one page may combine fields of many records.
// The controller keeps the mode's data file with its record previews and
// recent list, writes, changes, removes and shows the assignments of the
// selected objects, and drives the run. The mode has no presets.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"
#include "typesetting/AssignmentTags.h"
#include "typesetting/KumihanCtrlr.h"

inline constexpr int16_t kPageMode = 2;
inline constexpr unsigned kPageDialogTemplate = 150;

class PageCtrlr final : public KumihanCtrlr {
 public:
  PageCtrlr();
  // Not virtual, as every controller: Delete, then the object goes.
  ~PageCtrlr();
  // The mode's steps when the plug-in deletes it: the recent list saved.
  void Delete();

  ResultCode Run(int16_t mode) override;
  int HasDataFile() override;
  ResultCode SetDelimiter(int16_t delimiter) override;
  ResultCode SetTextAutoAdjust(int32_t on) override;
  ResultCode GoToRecord(int32_t* recordNumber, int32_t* atEnd) override;
  int SelectDataFile(int16_t index, char* outName) override;
  void RefreshRecentFiles(int32_t goToFirstRecord) override;
  // command 1 assigns the field row to the selection with the shown record,
  // 2 moves the selection's assignments to the shown record, 0 or below
  // removes them; the selection's assignment is shown afterwards.
  void AssignField(int32_t fieldIndex, int16_t command, int32_t autoAdjust) override;
  ResultCode ShowSelectionAssignment() override;

  // The data file: a recent entry opened (1 when its record was read), read
  // with the missing file looked for, a new one chosen.
  int OpenRecentFile(int16_t index, char** rows, unsigned* count);
  ResultCode LoadDataFile(int16_t index, char** rows, unsigned* count);
  ResultCode BrowseDataFile(int16_t index);

  ResultCode RunScatter();
  ResultCode ChangeAssignedRecord(int32_t record);
  ResultCode AssignToSelection(int32_t fieldIndex);
  ResultCode AssignRecordField(const ArtHandle* objects, int32_t count, int32_t record, int32_t field);
  ResultCode RemoveAssignments();
};

// --- the run's engine

// The records a run refused for giving no value names, ascending: those the
// file holds (their fields empty or missing) and those past its end.
struct PageRecordsWithoutValues {
  std::vector<int32_t> inFile, pastEnd;
};

// Fills every assigned object of the selection from its own record and
// field of the mode's data file, in place. "!nNo" when nothing is selected.
// *changing tells whether the run got as far as changing the document;
// *valueless (when given) the records of a run refused for filling nothing.
ResultCode RunScatterImport(bool* changing, PageRecordsWithoutValues* valueless = nullptr);
// One entry per object of list (count + 1 entries: one spare).
ResultCode BuildPageArtInfo(const ArtHandle* list, int32_t count, ArtInfo* info);
// The object's "QLT_kwdrp_Assign_P" into spec: contentKind when it names a
// record and a field, else none; an object without the tag keeps spec.
ResultCode ReadPageAssignSpec(ArtHandle art, AssignSpec* spec, int16_t contentKind);
ResultCode ReadPageBarcodeGroupSpec(ArtHandle group, AssignSpec* spec);
// Every value is read before any object changes: a data file that cannot
// be opened or read, or that gives no assigned object a value, stops the
// fill with nothing touched (*changing false). A record past the end of the
// file, or an empty or missing field, is an empty value, which removes its
// object; an assigned barcode group is made anew, or removed when its value
// is no data for its kind. A fill that stops part way (*changing true)
// leaves its changes to the caller to take back.
ResultCode FillPageArt(const ArtHandle* list, int32_t count, const ArtInfo* info, bool* changing,
                       PageRecordsWithoutValues* valueless = nullptr);
// The values of the assigned entries (UTF-8), in entry order; an entry
// without an assignment, and one whose record or field the file lacks, gets
// an empty value. When not one assigned entry gets a value: "!eOF" when the
// file ends before every record they name (an empty file included),
// kResultNoValues when some of those records are there (their fields empty
// or missing), with the records named into *valueless (when given), those
// the file holds apart from those past its end; "!oPn",
// "!u16" or -1 when the file cannot be read.
ResultCode ReadPageValues(const ArtInfo* info, int32_t count, std::vector<std::string>* values,
                          PageRecordsWithoutValues* valueless = nullptr);
ResultCode FillPageTextFrame(ArtHandle frame, const ArtInfo& entry, const char* value);
ResultCode FillPagePlacedArt(ArtHandle placed, const ArtInfo& entry, const char* value);
ResultCode FillPageRasterArt(ArtHandle raster, const ArtInfo& entry, const char* value);
