// A previous-version preset file chosen as an import source: the kind read,
// the names listed and user presets converted, for every kind that converts
// old records. The first input byte picks the kind, the second the shape:
// 0 the rest is the whole file, 1 the banner and the rest, 2 the banner, the
// kind's two fixed records and the rest as user records.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "presets/LegacyPresetFile.h"
#include "support/FuzzModule.h"
#include "vexawin_control.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  if (size < 2) return 0;
  std::vector<const BarcodeKindUnits*> kinds;
  for (int16_t t = 0; t < kBarcodeTypeCount; ++t)
    if (const BarcodeKindUnits* u = FindBarcodeKindUnits(t); u != nullptr && u->convertLegacy != nullptr)
      kinds.push_back(u);
  FUZZ_CHECK(!kinds.empty());
  const BarcodeKindUnits* kind = kinds[data[0] % kinds.size()];
  const char* kindName = kind->legacyKindNames[((data[1] & 0x80) != 0 && kind->legacyKindNames[1] != nullptr) ? 1 : 0];
  std::string file;
  const int shape = (data[1] & 0x7F) % 3;
  if (shape >= 1) file = kLegacyPresetBanner;
  if (shape == 2) {
    for (int r = 0; r < 2; ++r) {
      std::string record(kind->legacyRecordSize, '\0');
      record.replace(0, std::strlen(kindName), kindName);
      file += record;
    }
  }
  file.append(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string winPath = std::string(gVexaGlobals->presetFolderPath) + "VEXA_PST_fuzz";
  std::string local;
  FUZZ_CHECK(VexaWin_ToLocalPath(winPath, local));
  std::ofstream(local, std::ios::binary | std::ios::trunc) << file;

  std::string found;
  const ResultCode kindRead = ReadLegacyPresetKind(winPath.c_str(), &found);
  FUZZ_CHECK(kindRead != 0 || GetLegacyPresetRecordSize(found.c_str()) >= kLegacyPresetHeaderBytes);
  std::string names;
  int32_t count = -1;
  if (ListLegacyPresetNames(winPath.c_str(), &names, &count) == 0) {
    FUZZ_CHECK(kindRead == 0);
    FUZZ_CHECK(count >= 0 && count <= 1024);
    FUZZ_CHECK(names.find_first_of("\r\n") == std::string::npos);
    int32_t tabs = 0;
    for (char c : names) tabs += c == '\t';
    FUZZ_CHECK(count == 0 ? names.empty() : tabs == count - 1);
  }
  for (int16_t r : {0, 1, 2, 1023}) {
    PresetRecordText text;
    const ResultCode converted = ConvertLegacyPresetRecord(winPath.c_str(), &text, r);
    if (converted != 0 || text.bytes.empty()) {
      FUZZ_CHECK(text.bytes.empty());
      continue;
    }
    // One whole record of the current format.
    FUZZ_CHECK(text.bytes.rfind("$\t", 0) == 0 && text.bytes.find("$\t", 2) == std::string::npos);
    FUZZ_CHECK(r < count);
  }
  return 0;
}
