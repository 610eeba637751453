// The previous version's records of the kinds that have one, as found in old
// documents and preset files, converted for every kind. The input is a unit
// byte (support/FuzzModule.h), then the record's bytes.
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/postal/PostalUnits.h"
#include "barcode/linear/Code128Units.h"
#include "barcode/linear/ITFUnits.h"
#include "barcode/linear/TOFUnits.h"
#include "barcode/twod/QRUnits.h"
#include "support/FuzzModule.h"
#include "support/Records.h"

namespace {

enum Unit { kEANUPC, kPostal = kEANUPC + kEANUPCKindCount, kCode128, kTOF, kITF, kQR, kUnitCount };

// The record's bytes, the rest zero.
template <typename Legacy>
void Fill(Legacy* legacy, const uint8_t* data, size_t size) {
  std::memset(legacy->bytes, 0, sizeof legacy->bytes);
  std::memcpy(legacy->bytes, data, size < sizeof legacy->bytes ? size : sizeof legacy->bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  if (size == 0) return 0;
  const vexafuzz::Units units(data[0], kUnitCount);
  ++data;
  --size;
  for (int k = 0; k < kEANUPCKindCount; ++k) {
    if (!units.Run(kEANUPC + k)) continue;
    static LegacyEANUPCRecord legacy;
    Fill(&legacy, data, size);
    Params_EANUPC* record = vexafuzz::FreshEANUPCRecord(static_cast<size_t>(k));
    eanupc::ConvertLegacyParams(kEANUPCKinds[k], legacy, record);
    FUZZ_CHECK(std::memchr(record->presetName, 0, sizeof record->presetName) != nullptr);
    FUZZ_CHECK(std::memchr(record->font.fullName, 0, sizeof record->font.fullName) != nullptr);
  }
  if (units.Run(kPostal)) {
    static LegacyPOSTRecord post;
    Fill(&post, data, size);
    static vexafuzz::RecordCopy<Params_POST> records([](Params_POST* r) { postal::FillDefaults(kJapanPostKind, r); });
    Params_POST* postal = records.Fresh();
    postal::ConvertLegacyParams(post, postal);
    FUZZ_CHECK(std::memchr(postal->presetName, 0, sizeof postal->presetName) != nullptr);
    FUZZ_CHECK(postal->scaleFactor >= 0.1 && postal->scaleFactor <= 10);
    FUZZ_CHECK(postal->barWidth >= 0 && postal->barWidth * postal->scaleFactor <= 1000 + 1e-9);
  }
  if (units.Run(kCode128)) {
    static LegacyCode128Record old;
    Fill(&old, data, size);
    static vexafuzz::RecordCopy<Params_CODE128> records(code128::FillDefaults);
    Params_CODE128* code128Record = records.Fresh();
    code128::ConvertLegacyParams(old, code128Record);
    FUZZ_CHECK(std::memchr(code128Record->presetName, 0, sizeof code128Record->presetName) != nullptr);
    char check[4];
    code128::CheckData(code128Record, check);
  }
  if (units.Run(kTOF)) {
    static LegacyTOFRecord tofLegacy;
    Fill(&tofLegacy, data, size);
    static vexafuzz::RecordCopy<Params_TOF> records([](Params_TOF* r) { tof::FillDefaults(kInterleaved2of5Kind, r); });
    Params_TOF* tof = records.Fresh();
    tof::ConvertLegacyParams(tofLegacy, tof);
    FUZZ_CHECK(tof->wideRatio >= 2 && tof->wideRatio <= 3 && tof->scaleFactor >= 0.1);
  }
  if (units.Run(kITF)) {
    static LegacyITFRecord itfLegacy;
    Fill(&itfLegacy, data, size);
    static vexafuzz::RecordCopy<Params_ITF> records(itf::FillDefaults);
    Params_ITF* itf = records.Fresh();
    itf::ConvertLegacyParams(itfLegacy, itf);
    FUZZ_CHECK(itf->wideRatio >= 2 && itf->wideRatio <= 3 && itf->scaleFactor >= 0.1);
    FUZZ_CHECK(std::memchr(itf->presetName, 0, sizeof itf->presetName) != nullptr);
  }
  if (units.Run(kQR)) {
    static LegacyQRRecord oldQR;
    Fill(&oldQR, data, size);
    // The converter fills every field itself: a zeroed record.
    static auto records = vexafuzz::QRRecords(false);
    Params_QR* qrRecord = records.Fresh();
    qr::ConvertLegacyParams(oldQR, qrRecord);
    FUZZ_CHECK(std::memchr(qrRecord->presetName, 0, sizeof qrRecord->presetName) != nullptr);
    FUZZ_CHECK(std::memchr(qrRecord->data, 0, sizeof qrRecord->data) != nullptr);
    FUZZ_CHECK(qrRecord->quietZone >= 4 && qrRecord->quietZone <= 100);
  }
  return 0;
}
