// Layout mode's grid record as read from outside: one previous-version record
// (the input's first 144 bytes) and a preset record text (the whole input).
// Whatever they hold, the grid stays within its fields' ranges.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "support/FuzzModule.h"
#include "typesetting/LayoutCtrlr.h"

namespace {

void CheckGrid(const Params_Lay& g) {
  for (double v : {g.unitWidth, g.unitHeight, g.horizontalGap, g.verticalGap})
    FUZZ_CHECK(std::isfinite(v) && v >= -kGridLengthLimit && v <= kGridLengthLimit);
  for (double v : {g.totalWidth, g.totalHeight}) FUZZ_CHECK(std::isfinite(v) && v >= 0 && v <= kGridLengthLimit);
  FUZZ_CHECK(g.columns >= 1 && g.rows >= 1 && g.direction >= 0 && g.direction <= 3);
  FUZZ_CHECK(g.outline == 0 || g.outline == 1);
  FUZZ_CHECK(std::memchr(g.presetName, 0, sizeof g.presetName) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  std::vector<unsigned char> old(kLayoutLegacyRecordSize, 0);
  std::memcpy(old.data(), data, size < old.size() ? size : old.size());
  Params_Lay converted{};
  FillLayoutDefaults(&converted);
  ConvertLayoutLegacy(old.data(), &converted);
  CheckGrid(converted);
  FUZZ_CHECK(std::strcmp(converted.presetFileName, kLayoutPresetFile) == 0);

  Params_Lay read{};
  FillLayoutDefaults(&read);
  PresetRecordText text;
  text.bytes.assign(reinterpret_cast<const char*>(data), size);
  ReadLayoutPreset(text, &read, 0);
  CheckGrid(read);
  PresetRecordText written;
  FUZZ_CHECK(WriteLayoutPreset(written, &read) == 0);
  return 0;
}
