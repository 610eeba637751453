// The previous version's records of the kinds that have one, as found in old
// documents and preset files, converted for every kind.
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/postal/PostalUnits.h"
#include "barcode/linear/Code128Units.h"
#include "barcode/linear/ITFUnits.h"
#include "barcode/linear/TOFUnits.h"
#include <memory>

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
  LegacyPOSTRecord post;
  std::memset(post.bytes, 0, sizeof post.bytes);
  std::memcpy(post.bytes, data, size < sizeof post.bytes ? size : sizeof post.bytes);
  Params_POST postal;
  std::memset(static_cast<void*>(&postal), 0, sizeof postal);
  postal::FillDefaults(kJapanPostKind, &postal);
  postal::ConvertLegacyParams(post, &postal);
  FUZZ_CHECK(std::memchr(postal.presetName, 0, sizeof postal.presetName) != nullptr);
  FUZZ_CHECK(postal.scaleFactor >= 0.1 && postal.scaleFactor <= 10);
  FUZZ_CHECK(postal.barWidth >= 0 && postal.barWidth * postal.scaleFactor <= 1000 + 1e-9);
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
