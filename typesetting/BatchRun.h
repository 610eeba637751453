// The all-pages run: the plan (documents, remaining records, pages), one
// document per page saved next to the template under a numbered name, and
// the template saved, closed and opened again at the end.
#pragma once
#include <cstdint>
#include <string>

#include "core/BatchInfo.h"
#include "core/ResultCodes.h"
#include "sdk/Types.h"

struct Params_Lay;
class KumihanCtrlr;

constexpr ResultCode kResultRefused = FourCC("Cncl");        // refused or cancelled before the run
constexpr ResultCode kResultNoRecordsLeft = FourCC("!bZr");  // nothing left to put on a page
constexpr ResultCode kResultUnknownFormat = FourCC("uKDf");  // the document was never saved
constexpr ResultCode kResultTemplateFormat = FourCC("aItD");  // the document is of the template format
constexpr ResultCode kResultFileWrite = FourCC("fWrt");

// Host flags added to the format's options when a document is written
// without questions.
constexpr int32_t kBatchWriteFlags = 0x404000;
// The don't-show-again key of the warning before the run.
inline constexpr const char* kBatchWarningKey = "_QvLT_BCVEXA4_BeforeBatchProcessWarning_";

// Fills the pages of an all-pages run: the grid merge supplies it.
class BatchPageFiller {
 public:
  virtual ~BatchPageFiller() = default;
  // Before the first page: takes the visible template objects and the data
  // file from VexaGlobals::layoutRecord. *nothingToFill when there is no
  // visible object (the run then only finishes). Errors end the run.
  virtual ResultCode Begin(const Params_Lay& grid, const BatchInfo& info, bool* nothingToFill) = 0;
  // Fills the page of index pageIndex (gBatchPageNumber is set): its cells
  // in the grid's order, the used template objects deleted, layoutRecord
  // moved on. *dataEnded when the data ran out with this page. "STOP" when
  // the user cancelled at the progress display; other errors end the run.
  virtual ResultCode FillPage(const Params_Lay& grid, int32_t pageIndex, bool* dataEnded) = 0;
  // After the last page, whatever happened; releases what Begin took.
  virtual void End() = 0;
};

// Lines of a data file and whether it ends with a line end (*endsWithLineEnd
// 1: the empty line after it is no record): CR, LF and CR LF each end a line,
// the bytes after the last end form one more line, and a byte-order mark at
// the start is no part of line 1. An empty file has no line. "!oPn", -1.
ResultCode CountDataLines(const char* path, int64_t* lines, int* endsWithLineEnd);

// Counts the remaining records of the Layout data file from layoutRecord and
// fills info (plan, template path, first output name). "uKDf" for a
// never-saved document, "aItD" for a template-format one, "!oPn" when the
// data file cannot be opened, "!u16" when it has turned UTF-16, -1 on a
// read failure, "!bZr" with no record left. The first output name is made
// when it can be (the dialog shows why it cannot).
ResultCode CountBatchPages(const Params_Lay& grid, BatchInfo* info);

// The run itself, after the plan was accepted: the warning, the pages
// filled by filler and saved one by one, then FinishBatch. "!eOF" at the
// normal end, "STOP" when cancelled (shown as cancelled), other errors
// returned unshown. A page cut short is taken back before the end.
ResultCode RunAllPages(KumihanCtrlr& ctrlr, BatchPageFiller& filler);

// Shows a run's result as the modes do: 0, -1 and "!eOF" are not shown.
void ReportBatchResult(ResultCode result);
// A failure of the run or of its dialog: an output file that would be the
// template itself ("spSt") in the batch's own words, any other code with
// its message.
void ShowBatchAlert(ResultCode result);

// Saves the current page under its numbered name (see the .cpp for the
// failure questions); "STOP" when the user cancelled there.
ResultCode SaveBatchPage(BatchInfo* info);
// The end of the run: with templateState (the document holds the template)
// the template is saved into its file and written there; the document is
// marked unmodified, closed and opened again from the file. When the save or
// the write fails, or the document still holds a page, the file gets
// templateBytes (its content from before the run) back; a document that
// holds the template stays open, marked modified. Every failure is told to
// the user (what was saved and what was not) and returned. pixelGridBack:
// the run turned the document's pixel-grid option off; the template is
// saved with it on again, or not saved.
ResultCode FinishBatch(BatchInfo* info, bool templateState, const std::string& templateBytes,
                       bool pixelGridBack = false);
void ShowBatchProgress(int32_t pageIndex, int32_t pageCount);
