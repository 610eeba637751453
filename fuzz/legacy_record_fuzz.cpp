// The previous version's records, as found in old documents and preset
// files: EAN/UPC converted for every kind, Interleaved 2 of 5 and ITF.
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/linear/ITFUnits.h"
#include "barcode/linear/TOFUnits.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  LegacyEANUPCRecord legacy;
  std::memset(legacy.bytes, 0, sizeof legacy.bytes);
  std::memcpy(legacy.bytes, data, size < sizeof legacy.bytes ? size : sizeof legacy.bytes);
  for (const EANUPCKind& kind : kEANUPCKinds) {
    Params_EANUPC record;
    eanupc::FillDefaults(kind, &record);
    eanupc::ConvertLegacyParams(kind, legacy, &record);
    FUZZ_CHECK(std::memchr(record.presetName, 0, sizeof record.presetName) != nullptr);
    FUZZ_CHECK(std::memchr(record.font.fullName, 0, sizeof record.font.fullName) != nullptr);
  }
  LegacyTOFRecord tofLegacy;
  std::memcpy(tofLegacy.bytes, legacy.bytes, sizeof tofLegacy.bytes);
  Params_TOF tof;
  std::memset(static_cast<void*>(&tof), 0, sizeof tof);
  tof::FillDefaults(kInterleaved2of5Kind, &tof);
  tof::ConvertLegacyParams(tofLegacy, &tof);
  FUZZ_CHECK(tof.wideRatio >= 2 && tof.wideRatio <= 3 && tof.scaleFactor >= 0.1);
  LegacyITFRecord itfLegacy;
  std::memcpy(itfLegacy.bytes, legacy.bytes, sizeof itfLegacy.bytes);
  Params_ITF itf;
  std::memset(static_cast<void*>(&itf), 0, sizeof itf);
  itf::FillDefaults(&itf);
  itf::ConvertLegacyParams(itfLegacy, &itf);
  FUZZ_CHECK(itf.wideRatio >= 2 && itf.wideRatio <= 3 && itf.scaleFactor >= 0.1);
  FUZZ_CHECK(std::memchr(itf.presetName, 0, sizeof itf.presetName) != nullptr);
  return 0;
}
