// A previous-version preset file chosen as an import source: the kind read,
// the names listed and user presets converted, for every kind that converts
// old records. The first input byte picks the kind, the second the shape (its
// low seven bits modulo 3: 0 the rest is the whole file, 1 the banner and the
// rest, 2 the banner, the kind's two fixed records and the rest as user
// records; the same divided by 3: the unit, support/FuzzModule.h; 0x80 the
// kind's second name).
#include <cstring>
#include <string>
#include <vector>

#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "presets/LegacyPresetFile.h"
#include "support/FuzzModule.h"

namespace {

const int16_t kConvertedRecords[] = {0, 1, 2, 1023};
enum Unit { kKind, kNames, kConvert, kUnitCount = kConvert + 4 };

std::vector<const BarcodeKindUnits*> ConvertingKinds() {
  std::vector<const BarcodeKindUnits*> kinds;
  for (int16_t t = 0; t < kBarcodeTypeCount; ++t)
    if (const BarcodeKindUnits* u = FindBarcodeKindUnits(t); u != nullptr && u->convertLegacy != nullptr)
      kinds.push_back(u);
  return kinds;
}

// The kind the file names, checked.
ResultCode ReadKind(const char* path) {
  std::string found;
  const ResultCode kindRead = ReadLegacyPresetKind(path, &found);
  FUZZ_CHECK(kindRead != 0 || GetLegacyPresetRecordSize(found.c_str()) >= kLegacyPresetHeaderBytes);
  return kindRead;
}

// The names the file lists, checked (a file that lists names has a kind);
// false when it lists none.
bool ListNames(const char* path, int32_t* count) {
  std::string names;
  *count = -1;
  if (ListLegacyPresetNames(path, &names, count) != 0) return false;
  FUZZ_CHECK(ReadKind(path) == 0);
  FUZZ_CHECK(*count >= 0 && *count <= 1024);
  FUZZ_CHECK(names.find_first_of("\r\n") == std::string::npos);
  int32_t tabs = 0;
  for (char c : names) tabs += c == '\t';
  FUZZ_CHECK(*count == 0 ? names.empty() : tabs == *count - 1);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  if (size < 2) return 0;
  static const std::vector<const BarcodeKindUnits*> kinds = ConvertingKinds();
  FUZZ_CHECK(!kinds.empty());
  const BarcodeKindUnits* kind = kinds[data[0] % kinds.size()];
  const vexafuzz::Units units(static_cast<uint8_t>((data[1] & 0x7F) / 3), kUnitCount);
  const char* kindName = kind->legacyKindNames[((data[1] & 0x80) != 0 && kind->legacyKindNames[1] != nullptr) ? 1 : 0];
  // One file buffer for the run: made anew in the room it already has.
  static std::string file;
  file.clear();
  const int shape = (data[1] & 0x7F) % 3;
  if (shape >= 1) file = kLegacyPresetBanner;
  if (shape == 2) {
    for (int r = 0; r < 2; ++r) {
      const size_t at = file.size();
      file.append(kind->legacyRecordSize, '\0');
      file.replace(at, std::strlen(kindName), kindName);
    }
  }
  file.append(reinterpret_cast<const char*>(data + 2), size - 2);
  // Any file may be chosen as the source; a short path costs little to convert.
  static const vexafuzz::InputFile source("C:\\fuzz\\p");
  source.Write(file);
  const char* const winPath = source.path();

  int32_t count = -1;
  if (units.Run(kKind)) ReadKind(winPath);
  if (units.Run(kNames) && ListNames(winPath, &count) && count < kPresetListLimit) {
    // No record past the listed ones converts.
    PresetRecordText past;
    ConvertLegacyPresetRecord(winPath, &past, static_cast<int16_t>(count));
    FUZZ_CHECK(past.bytes.empty());
  }
  for (int i = 0; i < 4; ++i) {
    if (!units.Run(kConvert + i)) continue;
    const int16_t r = kConvertedRecords[i];
    PresetRecordText text;
    const ResultCode converted = ConvertLegacyPresetRecord(winPath, &text, r);
    if (converted != 0 || text.bytes.empty()) {
      FUZZ_CHECK(text.bytes.empty());
      continue;
    }
    // One whole record of the current format (that it is one the file lists
    // is the names unit's to check).
    FUZZ_CHECK(text.bytes.rfind("$\t", 0) == 0 && text.bytes.find("$\t", 2) == std::string::npos);
  }
  return 0;
}
