// The batch settings of a typesetting controller: which records and pages a
// run covers and how its output files are named.
#pragma once
#include <cstdint>

#include "sdk/Types.h"

enum FileNamingMode : int16_t {
  kNumberBeforeName = 0,
  kNumberAfterName = 1,
  kReplaceDigits = 2,
  kReplacePlaceholder = 3,
};

struct BatchInfo {
  int32_t startRecord;       // first record of the run
  int32_t endRecord;         // last record of the data file
  int32_t pageCount;         // pages of the run
  FilePathRef templatePath;  // the document's own file
  FilePathRef outputPath;    // the output file of the current page (owned)
  int16_t namingMode;        // FileNamingMode
  int32_t startNumber;       // number of the first page's file
  int16_t digitCount;        // 1 or less automatic, 2..10 at least that many digits
  int16_t columns;           // grid columns
  int16_t rows;              // grid rows
  int16_t lastPageCount;     // records on the last page
  int32_t textAutoAdjust;    // the merge's text auto-fit when counted
  int32_t directSave;        // 1: each page written straight to its file, no save and copy
};

// The number of the page an all-pages run is building; -1 at all other times.
inline int32_t gBatchPageNumber = -1;
