// A preset file as found in the user settings folder: every record read back,
// the names listed, and a preset saved into it. The input is a unit byte
// (support/FuzzModule.h), then the file.
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"
#include "support/FuzzModule.h"
#include "support/Records.h"

namespace {

const int16_t kIndices[] = {-2, -1, 0, 1, 5};
enum Unit { kRead, kLoad = kRead + 5, kNames = kLoad + 5, kSave, kUnitCount };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  if (size == 0) return 0;
  const vexafuzz::Units units(data[0], kUnitCount);
  ++data;
  --size;
  const EANUPCKind& kind = kEANUPCKinds[0];  // JAN-13
  static const vexafuzz::InputFile presetFile(std::string(gVexaGlobals->presetFolderPath) + PresetFileOf(kind));
  presetFile.Write(data, size);
  const char* const winPath = presetFile.path();
  for (int i = 0; i < 5; ++i) {
    if (units.Run(kRead + i)) {
      PresetRecordText text;
      const ResultCode r = ReadPresetRecordText(winPath, &text, kIndices[i]);
      FUZZ_CHECK(r == 0 || r == -1 || r == FourCC("!eOF"));
    }
    if (units.Run(kLoad + i)) {
      Params_EANUPC* record = vexafuzz::FreshEANUPCRecord(0);
      LoadPreset(record, kIndices[i]);
      FUZZ_CHECK(std::memchr(record->font.fullName, 0, sizeof record->font.fullName) != nullptr);
    }
  }
  // Saving changes the file: the last unit of the replay.
  for (const int unit : {kNames, kSave}) {
    if (!units.Run(unit)) continue;
    std::string names;
    int32_t count = -1;
    if (CollectPresetNames(winPath, &names, &count) != 0) continue;
    FUZZ_CHECK(count >= 0 && count <= kPresetListLimit);
    Params_EANUPC* record = vexafuzz::FreshEANUPCRecord(0);
    char* block = nullptr;
    int32_t listed = 0;
    if (ListPresetNames(record, nullptr, &block, &listed) == 0) {
      for (int32_t k = 0; k < listed; ++k)
        FUZZ_CHECK(std::memchr(block + static_cast<size_t>(k) * kPresetNameEntryBytes, 0, kPresetNameEntryBytes));
      sSPBlocks->FreeBlock(block);
    }
    if (unit == kSave) SavePreset(record, -1);
  }
  return 0;
}
