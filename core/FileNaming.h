// Output file names of the batch run, the serial-number table and the digit
// arithmetic of its serial values.
#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/ResultCodes.h"

struct BatchInfo;

// A sum that does not fit the value's buffer.
constexpr ResultCode kResultDigitOverflow = FourCC("!oVf");

// info->outputPath := the template's folder with the template's file name
// numbered for n by info->namingMode (the previous outputPath is disposed).
// Modes 0 and 1 may widen info->digitCount. "tLgP" when the name or the whole
// path does not fit (300 UTF-8 bytes and 299 UTF-16 units), "spSt" when it
// would name the template itself; host errors are returned.
// On failure outputPath is left as it was.
ResultCode ComposeNumberedFileName(BatchInfo* info, unsigned n);
// The file name alone (no folder) that ComposeNumberedFileName joins to the
// template's folder, from the template's file name: "tLgP" when it does not
// fit 300 bytes, "spSt" when it is the template's own.
ResultCode ComposeNumberedName(const std::string& templateName, BatchInfo* info, unsigned n, std::string* out);
// Mode 2: the digits of name, from the right, become n zero-padded to their
// count; digits that find no place stand in front. Returns 1.
int ReplaceDigitsWithNumber(std::string& name, unsigned n);
// Mode 3: the first "[NN..N]" becomes n zero-padded to the count of Ns (n or
// N); without one, n goes in front. Returns 1.
int ReplaceNumberPlaceholder(std::string& name, unsigned n);
// True when two Windows paths name the same file: letters compared without
// case, trailing dots and blanks of each part ignored, "/" taken as "\".
bool IsSameWindowsPath(const char* a, const char* b);

// The ASCII digits of the first length bytes of text, in order, but for
// those inside its escapes ("<DC1>", "<8140>", "<;comment>"): a token's own
// digits are no part of the number.
std::string KeepDigits(const char* text, size_t length);

// Adds the decimal number formed by the digits of step to the one formed by
// the digits of value (both as KeepDigits takes them), in place: the digits
// keep their count (growing only when the sum needs more) and the other
// characters of value, escapes whole, keep their places counted from the right. value is a NUL-terminated text in a buffer of
// capacity bytes. 0; -1 when value or step holds no digit; "!oVf" when the
// result does not fit (value unchanged); -108 without memory.
ResultCode AddDigitStrings(char* value, const char* step, size_t capacity);

// Writes rows of the columns' values, TAB-separated, CR LF between rows (none
// after the last), advancing each column's value (a buffer of valueCapacity
// bytes) by its step after every row but the last. A value that holds a
// double quote is written enclosed in quotes, its own quotes doubled. Tables of more than 1000
// cells show the host's progress display and can be cancelled ("STOP").
// "!oPn" when the file cannot be created, -1 on a write error, or the error
// of AddDigitStrings; the part already written stays.
ResultCode WriteSerialTable(char** values, const char* const* steps, int columns, int rows, const char* path,
                            size_t valueCapacity);

// The columns of a serial-number table, from each column's start value and
// step: the value buffers WriteSerialTable advances (each with room for the
// step's digits and a carry per decade of rows) and the steps beside them.
// steps must outlive the columns.
struct SerialTableColumns {
  SerialTableColumns(const std::vector<std::string>& starts, const std::vector<std::string>& steps);
  // serialCount rows, or one when a column has no digits to count.
  int Rows(int serialCount) const { return digits ? std::max(1, serialCount) : 1; }

  size_t capacity = 1;
  bool digits = true;
  std::vector<std::vector<char>> buffers;
  std::vector<char*> values;
  std::vector<const char*> stepTexts;
};
