// The grid merge: the visible template objects copied into a grid of cells,
// each cell filled from the next record of the data file. The Layout mode and
// the serial-number mode run it (the latter with its own data file and tag
// key swapped into the Layout globals), the all-pages run page after page.
//
// What a run reads: VexaGlobals::layoutRecord (the first record, from 1,
// moved on past the records consumed), layoutDataFilePath, layoutDelimiter,
// dataFileEncoding and activeAssignTagKey.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"
#include "typesetting/AssignmentTags.h"
#include "typesetting/BatchRun.h"

struct Params_Lay;
class KumihanCtrlr;
namespace grid_merge {
class GridRun;
}

// A barcode group whose "Loc" element is not part of the template.
constexpr ResultCode kResultGroupSplit = FourCC("!GsL");
// A template object vanished under the run.
constexpr ResultCode kResultInvalidArt = FourCC("ivdF");

// Records from the current one on that would give no assigned object a run
// fills a value (a selected, visible object assigned a field, or a header
// field): first to last. next: the first record after them that gives one
// (0: none does).
struct ValuelessRecords {
  int32_t first = 0, last = 0, next = 0;
};

// One record (oneRecord set: one cell, no offset) or one page of the grid.
// 0 while records remain, "!eOF" when the data ended, "STOP" when
// cancelled, "!GsL" for a barcode only partly selected or a barcode group
// without its location element, "!oPn", -1, -108 or a host error otherwise.
// A selection holding nothing the run copies or fills (guides, say) is
// nothing to do: 0, no record used. A filled page leaves nothing selected. With
// refuseFillingNothing given, a run that fills assigned objects and whose
// records give none of them a value changes nothing: kResultNoValues, with
// those records in *refuseFillingNothing. The objects of leaveAlone (when
// given) are no template: neither copied nor filled nor deleted.
// *changing (when given) tells whether the run got as far as changing the
// document: a run stopped before that ("!GsL" for a barcode group met
// first, a failed read of the objects or the data) leaves nothing to take
// back.
ResultCode FillGridPage(const Params_Lay& grid, int oneRecord, const std::vector<ArtHandle>* leaveAlone = nullptr,
                        bool* changing = nullptr, ValuelessRecords* refuseFillingNothing = nullptr);

// Before a grid run changes anything, its selection read without the data
// file: "!nNo" when it holds nothing the run copies or fills (no visible
// object, or only guides; page numbers count where numbersPages), "!GsL"
// when an element of a barcode group is selected without its group; 0.
ResultCode CheckGridSelection(bool numbersPages);

// What an all-pages run of the grid would fill, read before it begins from
// layoutRecord on: nothingToCopy when the selection holds nothing the run
// copies or fills (as CheckGridSelection, pages numbered);
// fillsNothing (with those records) when it fills assigned objects and no
// record left gives one a value. A header change does not end the look:
// a later page may fill what an earlier one does not.
struct GridBatchCheck {
  bool nothingToCopy = false;
  bool fillsNothing = false;
  ValuelessRecords records;
};
ResultCode CheckGridBatch(const std::vector<ArtHandle>* leaveAlone, GridBatchCheck* check);

// The offset of a cell and the cell order of a direction.
struct GridCell {
  int32_t column, row;
  double dx, dy;
};
// The cellIndex-th cell of the page in the grid's order; a failure of the
// host's arithmetic is thrown as the host error.
GridCell GridCellAt(const Params_Lay& grid, int32_t cellIndex);

// One object of a cell filled from its field value. dataFilePath resolves
// image paths; an assigned object with an empty value is disposed.
ResultCode FillTextFrameArt(ArtHandle frame, const ArtInfo& entry, const char* value, double dx, double dy,
                            const char* dataFilePath);
ResultCode FillPlacedArt(ArtHandle placed, const ArtInfo& entry, const char* value, double dx, double dy,
                         const char* dataFilePath);
ResultCode FillRasterArt(ArtHandle raster, const ArtInfo& entry, const char* value, double dx, double dy,
                         const char* dataFilePath);

// Before the one-by-one and page modes fill objects in place, what would
// refuse the fill part way: "!GsL" for an assigned barcode group whose
// location element is not among the count objects, "LiNF" for an assigned
// image whose value (valueOf(index)) is a bare file name and that has no
// link to take the folder from; 0 when nothing refuses.
ResultCode CheckInPlaceFill(const ArtHandle* list, int32_t count, const ArtInfo* entries,
                            const std::function<const char*(int32_t)>& valueOf);

// The first run of ASCII digits of text (capacity bytes) moved on by
// page - 1, keeping its width; no digits: the page number alone.
ResultCode OffsetPageNumberText(char* text, size_t capacity, int32_t page);
// The frame's whole text (UTF-8, into out of capacity bytes) with its number
// moved on to gBatchPageNumber.
ResultCode FillPageNumberText(ArtHandle frame, char* out, size_t capacity);

// After a page: the template objects the cells were made from, from the last
// entry to the first (header, page-number and hidden ones stay). "ivdF" when
// one of them is gone.
ResultCode DeleteUsedTemplateArt(const ArtHandle* list, const ArtInfo* info, int32_t count);

// Counts along a sibling chain from first, groups recursively (each group
// counts one): placed, raster and text frames, or text frames alone.
ResultCode CountPlacedAndTextArt(int32_t* count, ArtHandle first);
ResultCode CountTextFramesRecursive(int32_t* count, ArtHandle first);

// The all-pages run's pages for the grid merge.
class GridBatchFiller final : public BatchPageFiller {
 public:
  explicit GridBatchFiller(const std::vector<ArtHandle>* leaveAlone = nullptr);
  ~GridBatchFiller() override;
  ResultCode Begin(const Params_Lay& grid, const BatchInfo& info, bool* nothingToFill) override;
  ResultCode FillPage(const Params_Lay& grid, int32_t pageIndex, bool* dataEnded) override;
  void End() override;

 private:
  std::unique_ptr<grid_merge::GridRun> run_;
  const std::vector<ArtHandle>* leaveAlone_;
};

// The all-pages run of a grid mode with the grid merge filling its pages
// (leaveAlone as for FillGridPage).
ResultCode RunGridAllPages(KumihanCtrlr& ctrlr, const std::vector<ArtHandle>* leaveAlone = nullptr);
