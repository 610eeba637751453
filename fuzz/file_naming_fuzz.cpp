// Output file names of a batch run from the document's own name (outside
// input: any file the user opened), and the digit arithmetic of serial values.
#include <string>

#include "core/FileHelpers.h"
#include "core/FileNaming.h"
#include "sdk/SuitePointers.h"
#include "support/FuzzModule.h"
#include "core/BatchInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  vexafuzz::Bytes in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t digits = in.Byte();
  const unsigned n = in.Byte() * 257u + in.Byte();
  const std::string name = in.Field();
  const std::string step = in.Field();
  const std::string other = in.Rest();

  std::string a = name, b = name;
  ReplaceDigitsWithNumber(a, n);
  ReplaceNumberPlaceholder(b, n);
  IsSameWindowsPath(name.c_str(), other.c_str());

  // The sum in a buffer of the value's size and a little room.
  const size_t capacity = name.size() + 1 + (digits % 4);
  std::string value(capacity, '\0');
  std::memcpy(value.data(), name.c_str(), name.size());
  const std::string before = value;
  const ResultCode r = AddDigitStrings(value.data(), step.c_str(), capacity);
  FUZZ_CHECK(value.find('\0') != std::string::npos);
  if (r != 0) FUZZ_CHECK(value == before);

  BatchInfo info{};
  if (sAIFilePath->NewFromUtf8(("C:\\work\\" + name).c_str(), &info.templatePath) != 0) return 0;
  info.startRecord = 1;
  info.endRecord = 120;
  info.pageCount = 3;
  info.startNumber = 1;
  info.namingMode = static_cast<int16_t>(mode % 5);
  info.digitCount = static_cast<int16_t>(digits % 12);
  if (ComposeNumberedFileName(&info, n) == 0) {
    // The page's save takes the whole path in 300 bytes.
    char path[kMaxPathBytes + 1];
    FUZZ_CHECK(sAIFilePath->GetFullPathUtf8(info.outputPath, path, sizeof path) == 0);
  }
  sAIFilePath->Dispose(info.templatePath);
  if (info.outputPath) sAIFilePath->Dispose(info.outputPath);
  return 0;
}
