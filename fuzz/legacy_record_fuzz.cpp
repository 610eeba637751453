// The previous version's EAN/UPC record, as found in old documents and
// preset files, converted for every kind; the same bytes as a QR record.
#include <memory>

#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/twod/QRUnits.h"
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
  LegacyQRRecord oldQR;
  std::memset(oldQR.bytes, 0, sizeof oldQR.bytes);
  std::memcpy(oldQR.bytes, data, size < sizeof oldQR.bytes ? size : sizeof oldQR.bytes);
  auto qrRecord = std::make_unique<Params_QR>();
  qr::ConvertLegacyParams(oldQR, qrRecord.get());
  FUZZ_CHECK(std::memchr(qrRecord->presetName, 0, sizeof qrRecord->presetName) != nullptr);
  FUZZ_CHECK(std::memchr(qrRecord->data, 0, sizeof qrRecord->data) != nullptr);
  FUZZ_CHECK(qrRecord->quietZone >= 4 && qrRecord->quietZone <= 100);
  return 0;
}
