// The serial-number table written and read back: the rows the serial mode
// writes (each column's start data escaped as the mode escapes them, each
// further row the one before plus the column's step) are the records the grid
// merge reads from the file. The first byte gives the columns (1 to 4), the
// second the rows (1 to 64); then each column's start NUL step NUL.
#include <string>
#include <vector>

#include "core/ControlCodeEscapes.h"
#include "core/FileNaming.h"
#include "sdk/suites/CharacterEncoding.h"
#include "support/FuzzModule.h"
#include "typesetting/MergeDataFile.h"
#include "typesetting/SerialBCCtrlr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::Bytes in(data, size);
  const int wanted = 1 + in.Byte() % 4;
  const int serialCount = 1 + in.Byte() % 64;
  // The columns as the mode takes them: both texts given, the start escaped
  // and not cut.
  std::vector<std::string> starts, steps;
  for (int c = 0; c < wanted; ++c) {
    const std::string start = in.Field();
    const std::string step = in.Field();
    if (start.empty() || step.empty()) continue;
    const EscapedText escaped = EncodeControlCodeEscapeText(start, kSerialStartMax, kEncodingUtf8);
    if (escaped.cut) continue;
    starts.push_back(escaped.text);
    steps.push_back(step);
  }
  if (starts.empty()) return 0;
  SerialTableColumns columns(starts, steps);
  const int rows = columns.Rows(serialCount);

  // The rows the table should hold: each row, then every column advanced.
  std::vector<std::vector<char>> copies = columns.buffers;
  std::vector<char*> advanced;
  for (std::vector<char>& copy : copies) advanced.push_back(copy.data());
  std::vector<std::vector<std::string>> expected;
  ResultCode expectedResult = 0;
  for (int row = 0; row < rows && expectedResult == 0; ++row) {
    expected.emplace_back(advanced.begin(), advanced.end());
    if (row + 1 == rows) break;
    for (size_t c = 0; c < advanced.size() && expectedResult == 0; ++c)
      expectedResult = AddDigitStrings(advanced[c], columns.stepTexts[c], columns.capacity);
  }

  static const vexafuzz::InputFile table("C:\\fuzz\\SerialDataFile.txt");
  const ResultCode r = WriteSerialTable(columns.values.data(), columns.stepTexts.data(),
                                        static_cast<int>(columns.values.size()), rows, table.path(), columns.capacity);
  FUZZ_CHECK(r == expectedResult);

  // Read back as the serial run reads it: UTF-8, no mark, TAB-separated.
  gVexaGlobals->dataFileEncoding = kEncodingUtf8;
  gVexaGlobals->dataFileHasBOM = 0;
  static MergeDataFile reader;
  FUZZ_CHECK(reader.Open(table.path(), '\t') == 0);
  MergeRecord record;
  size_t read = 0;
  for (;; ++read) {
    int atEnd = 0;
    FUZZ_CHECK(reader.AtEndOfData(&atEnd) == 0);
    if (atEnd) break;
    FUZZ_CHECK(read < expected.size());
    FUZZ_CHECK(reader.ReadRecord(&record, nullptr) == 0);
    FUZZ_CHECK(record.fieldCount == static_cast<int32_t>(starts.size()));
    for (size_t c = 0; c < starts.size(); ++c) FUZZ_CHECK(record.fields[c] == expected[read][c]);
    if (record.endOfFile) {
      ++read;
      break;
    }
  }
  reader.Close();
  FUZZ_CHECK(read == expected.size());
  return 0;
}
