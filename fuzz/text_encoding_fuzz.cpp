// The encoding guess of a chosen data file (outside input: any file the
// user chooses): the byte-order mark, a UTF-8 form of 2 to 6 bytes for every
// byte of 0x80 or more, and the question when the file reads as Shift-JIS as
// well. The first byte's low bit is the answer to that question (yes: read it
// as Shift-JIS); the rest is the file.
#include <string>

#include "User.h"
#include "core/FileHelpers.h"
#include "core/ResultCodes.h"
#include "sdk/suites/CharacterEncoding.h"
#include "support/FuzzModule.h"

namespace {

// Every byte of 0x80 or more starts a well-formed UTF-8 form of 2 to 6 bytes.
bool UsesOnlyUtf8Forms(const std::string& bytes, bool* anyHigh) {
  *anyHigh = false;
  for (size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    *anyHigh = true;
    size_t n = 0;
    for (unsigned char bit = 0x40; c & bit && n < 6; bit = static_cast<unsigned char>(bit >> 1)) ++n;
    ++n;  // the lead byte's own count
    if (n < 2 || n > 6 || c >= 0xFE || i + n > bytes.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool yes = data[0] & 1;
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  static const vexafuzz::InputFile dataFile("C:\\fuzz\\e");
  dataFile.Write(file);

  host::UserState& user = host::UserStateOf();
  user.answers.clear();
  host::QueuedAnswer answer;
  answer.value = yes ? "yes" : "no";
  user.answers.push_back(answer);
  int encoding = -1, hasBom = -1;
  const ResultCode r = DetectTextFileEncoding(dataFile.path(), &encoding, &hasBom);
  const bool asked = user.answers.empty();
  user.answers.clear();
  user.unchecked.clear();

  const bool mark = file.compare(0, 3, "\xEF\xBB\xBF") == 0;
  bool anyHigh = false;
  const bool utf8 = UsesOnlyUtf8Forms(file, &anyHigh);
  FUZZ_CHECK(hasBom == (mark ? 1 : 0));
  if (mark) {
    FUZZ_CHECK(r == 0 && encoding == kEncodingUtf8 && !asked);
  } else if (!anyHigh) {
    FUZZ_CHECK(r == kResultEndOfFile && encoding == kEncodingShiftJis && !asked);
  } else if (!utf8) {
    FUZZ_CHECK(r == 0 && encoding == kEncodingShiftJis && !asked);
  } else {
    // All UTF-8: asked only when the bytes read as Shift-JIS too.
    FUZZ_CHECK(r == kResultEndOfFile && asked == IsShiftJisFile(dataFile.path()));
    FUZZ_CHECK(encoding == (asked && yes ? kEncodingShiftJis : kEncodingUtf8));
  }
  return 0;
}
