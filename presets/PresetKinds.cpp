#include "presets/PresetKinds.h"

#include <cstring>
#include <vector>

namespace {

// Built on first use: registrations run during static initialisation, in no
// fixed order across files.
std::vector<PresetKind>& Kinds() {
  static std::vector<PresetKind> kinds;
  return kinds;
}

}  // namespace

bool RegisterPresetKind(const char* fileName, PresetRecordWriter writer, PresetRecordReader reader, bool takesIndex) {
  if (fileName == nullptr || writer == nullptr || reader == nullptr || fileName[0] == '\0') return false;
  if (FindPresetKind(fileName) != nullptr) return false;
  Kinds().push_back(PresetKind{fileName, writer, reader, takesIndex});
  return true;
}

const PresetKind* FindPresetKind(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  // A record's name field is 256 bytes and may come without a terminator.
  size_t length = 0;
  while (length < 256 && fileName[length] != '\0') ++length;
  if (length == 256) return nullptr;
  for (const PresetKind& k : Kinds())
    if (std::strcmp(k.fileName, fileName) == 0) return &k;
  return nullptr;
}
