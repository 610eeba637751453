// A file imported as 2-D barcode data (outside input: any file the user
// chooses), read whole up to a limit, from byte 3 after a byte-order mark;
// into a string and into a data block of exactly the limit's size. The first
// byte chooses the mark skip (bit 0), filler that takes the data past the
// reader's 8 KB reads (bit 1) and the limit: the file's size and up to 3
// bytes more or less (bits 2-4), or a small limit (bit 5: the second byte).
#include <string>
#include <vector>

#include "barcode/twod/QRDataText.h"
#include "barcode/twod/QRWorkData.h"
#include "core/ResultCodes.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::Bytes in(data, size);
  const uint8_t flags = in.Byte();
  const uint8_t small = in.Byte();
  const bool skipMark = flags & 1;
  std::string file = flags & 2 ? std::string(8190, 'x') : std::string();
  file += in.Rest();
  static const vexafuzz::InputFile dataFile("C:\\fuzz\\r");
  dataFile.Write(file);

  const std::string expected = file.substr(skipMark ? std::min<size_t>(3, file.size()) : 0);
  const long long delta = static_cast<long long>((flags >> 2) & 7) - 3;
  const size_t limit = flags & 0x20 ? small : static_cast<size_t>(std::max(0LL, static_cast<long long>(file.size()) + delta));
  const bool fits = expected.size() <= limit;

  std::string out = "untouched";
  const ResultCode r = ReadRawDataFile(dataFile.path(), skipMark, limit, &out);
  FUZZ_CHECK(r == (fits ? 0 : FourCC("tLFs")));
  FUZZ_CHECK(out == (fits ? expected : "untouched"));

  // The data block: exactly the limit, so that a byte past it is seen.
  std::vector<uint8_t> block(limit + (limit == 0 ? 1 : 0), 0x55);
  const int32_t length = qrRawLength, complete = qrRawDataComplete;
  qrRawLength = static_cast<int32_t>(limit);
  const ResultCode b = ReadRawDataFile(dataFile.path(), block.data(), skipMark ? 1 : 0);
  FUZZ_CHECK(b == r);
  if (b == 0) {
    FUZZ_CHECK(qrRawLength == static_cast<int32_t>(expected.size()));
    FUZZ_CHECK(std::string(block.begin(), block.begin() + static_cast<long>(expected.size())) == expected);
  }
  qrRawLength = length;
  qrRawDataComplete = complete;
  return 0;
}
