// The first line of a preset file chosen for import or export (outside input:
// any file the user chooses): the preset file name it gives after its banner,
// read into buffers of several sizes. The first byte chooses the buffer
// (1, 2, 8 or 256 bytes); the rest is the file.
#include <algorithm>
#include <string>

#include "core/VexaGlobals.h"
#include "presets/PresetStore.h"
#include "presets/PresetTransfer.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const size_t kCapacities[] = {1, 2, 8, 256};
  const size_t capacity = kCapacities[data[0] & 3];
  const std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
  static const vexafuzz::InputFile source("C:\\fuzz\\n");
  source.Write(file);

  // Reading a banner notes the file's encoding: every input starts alike.
  const int32_t encoding = gVexaGlobals->presetFileEncoding;
  char name[257];
  std::memset(name, 0x55, sizeof name);
  const ResultCode r = ReadPresetFileOwnName(source.path(), name, capacity);
  gVexaGlobals->presetFileEncoding = encoding;
  if (r != 0) {
    for (char c : name) FUZZ_CHECK(c == 0x55);
    return 0;
  }
  // The first line's text after its first TAB, without TABs, cut at a whole
  // character to the buffer and to a preset name's size.
  const size_t end = file.find_first_of("\r\n");
  FUZZ_CHECK(end != std::string::npos);
  const std::string line = file.substr(0, end);
  FUZZ_CHECK(line.find('\0') == std::string::npos);
  std::string own;
  if (const size_t tab = line.find('\t'); tab != std::string::npos)
    for (char c : line.substr(tab + 1))
      if (c != '\t') own += c;
  const void* nul = std::memchr(name, 0, capacity);
  FUZZ_CHECK(nul != nullptr);
  const size_t n = static_cast<size_t>(static_cast<const char*>(nul) - name);
  const size_t most = std::min({own.size(), kPresetNameMaxBytes, capacity - 1});
  FUZZ_CHECK(n <= most && most - n <= 5);  // the rest of a sequence of at most six bytes
  FUZZ_CHECK(own.compare(0, n, name, n) == 0);
  for (size_t k = capacity; k < sizeof name; ++k) FUZZ_CHECK(name[k] == 0x55);
  return 0;
}
