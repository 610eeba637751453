// The previous version's EAN/UPC and Code 128 records, as found in old
// documents and preset files, converted for every kind.
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/linear/Code128Units.h"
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
  LegacyCode128Record old;
  std::memset(old.bytes, 0, sizeof old.bytes);
  std::memcpy(old.bytes, data, size < sizeof old.bytes ? size : sizeof old.bytes);
  Params_CODE128 code128Record;
  std::memset(static_cast<void*>(&code128Record), 0, sizeof code128Record);
  code128::FillDefaults(&code128Record);
  code128::ConvertLegacyParams(old, &code128Record);
  FUZZ_CHECK(std::memchr(code128Record.presetName, 0, sizeof code128Record.presetName) != nullptr);
  char check[4];
  code128::CheckData(&code128Record, check);
  return 0;
}
