// One record's text as a preset file holds it: every value type read into
// fields of every size, and the EAN/UPC, DataBar, QR and Micro QR readers over
// the whole record. The input is a unit byte (support/FuzzModule.h), the key,
// NUL, and the record.
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/twod/MicroQRUnits.h"
#include "barcode/twod/QRUnits.h"
#include "barcode/twod/RSS14Units.h"
#include "barcode/twod/RSSLimitedUnits.h"
#include "barcode/twod/RSSExpandedUnits.h"
#include "presets/PresetStore.h"
#include "support/FuzzModule.h"
#include "support/Records.h"

namespace {

const PresetValueType kTextTypes[] = {PresetValueType::CString, PresetValueType::SJISText,
                                     PresetValueType::LengthPrefixed};

enum Unit {
  kFind,
  kTextType,
  kEANUPC = kTextType + 3,
  kRSS14 = kEANUPC + kEANUPCKindCount,
  kRSSLimited,
  kRSSExpanded,
  kQR,
  kMicroQR,
  kUnitCount
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule::Get();
  vexafuzz::Bytes in(data, size);
  const vexafuzz::Units units(in.Byte(), kUnitCount);
  const std::string key = in.Field();
  PresetRecordText text{in.Rest()};
  const size_t body = size > 0 ? size - 1 : 0;  // the record's reading index goes by it
  if (units.Run(kFind)) {
    std::string value;
    if (FindPresetValue(text, key.c_str(), &value)) FUZZ_CHECK(value.find_first_of("\r\n") == std::string::npos);
    for (size_t capacity : {size_t{1}, size_t{2}, size_t{5}, size_t{256}}) {
      char small[256];
      if (FindPresetValue(text, key.c_str(), small, capacity)) FUZZ_CHECK(std::strlen(small) < capacity);
    }
    int32_t l = 0;
    int16_t s = 0;
    double d = 0;
    ReadPresetValue(text, key.c_str(), PresetValueType::Long, &l);
    ReadPresetValue(text, key.c_str(), PresetValueType::Short, &s);
    ReadPresetValue(text, key.c_str(), PresetValueType::Bool, &l);
    ReadPresetValue(text, key.c_str(), PresetValueType::Double, &d);
  }
  for (int type = 0; type < 3; ++type) {
    if (!units.Run(kTextType + type)) continue;
    const PresetValueType t = kTextTypes[type];
    for (size_t n : {size_t{1}, size_t{3}, size_t{64}, size_t{256}}) {
      unsigned char field[257];
      std::memset(field, 0x55, sizeof field);
      const int found = ReadPresetValue(text, key.c_str(), t, field, n);
      FUZZ_CHECK(field[n] == 0x55);  // nothing written past the field
      if (!found) continue;
      if (t == PresetValueType::LengthPrefixed) FUZZ_CHECK(field[0] < n);
      else FUZZ_CHECK(std::memchr(field, 0, n) != nullptr);
    }
  }
  for (int k = 0; k < kEANUPCKindCount; ++k) {
    if (!units.Run(kEANUPC + k)) continue;
    Params_EANUPC* record = vexafuzz::FreshEANUPCRecord(static_cast<size_t>(k));
    eanupc::ReadPresetRecord(kEANUPCKinds[k], text, record, -1);
    FUZZ_CHECK(std::memchr(record->font.fullName, 0, sizeof record->font.fullName) != nullptr);
  }
  if (units.Run(kRSS14)) {
    static auto records = vexafuzz::Records<Params_RSS>("VEXA4_PST_RSS14.txt", rss14::FillDefaults);
    Params_RSS* rss = records.Fresh();
    rss14::ReadPresetRecord(text, rss, -1);
    FUZZ_CHECK(std::memchr(rss->compositeExcludedChars, 0, sizeof rss->compositeExcludedChars) != nullptr);
    FUZZ_CHECK(rss->variant >= -1 && rss->variant <= 13 && rss->variant != 4 && rss->variant != 9);
    FUZZ_CHECK(rss->scaleFactor >= 0.1 && rss->scaleFactor <= 10);
  }
  if (units.Run(kRSSLimited)) {
    static auto records = vexafuzz::Records<Params_RSS>("VEXA4_PST_RSSLimited.txt", rsslimited::FillDefaults);
    Params_RSS* limited = records.Fresh();
    rsslimited::ReadPresetRecord(text, limited, -1);
    FUZZ_CHECK(limited->variant >= -1 && limited->variant <= 4 && limited->variant != 1 && limited->variant != 3);
  }
  if (units.Run(kRSSExpanded)) {
    static auto records = vexafuzz::Records<Params_RSS>("VEXA4_PST_RSSExpanded.txt", rssexpanded::FillDefaults);
    Params_RSS* expanded = records.Fresh();
    rssexpanded::ReadPresetRecord(text, expanded, -1);
    FUZZ_CHECK(expanded->variant >= -1 && expanded->variant <= 7 && expanded->variant != 2 && expanded->variant != 5);
    FUZZ_CHECK(expanded->segmentsPerRow >= 2 && expanded->segmentsPerRow <= 20 && expanded->segmentsPerRow % 2 == 0);
    FUZZ_CHECK(expanded->variant < 3 || expanded->segmentsPerRow >= 4);
  }
  if (units.Run(kQR)) {
    static auto records = vexafuzz::QRRecords(true);
    Params_QR* qrRecord = records.Fresh();
    qr::ReadPresetRecord(text, qrRecord, static_cast<int16_t>(body % 4) - 2);
    FUZZ_CHECK(std::memchr(qrRecord->data, 0, sizeof qrRecord->data) != nullptr);
    FUZZ_CHECK(std::memchr(qrRecord->mobileFields, 0, sizeof qrRecord->mobileFields) != nullptr);
    FUZZ_CHECK(qrRecord->mode >= -2 && qrRecord->mode <= 4 && qrRecord->dataType >= 0 && qrRecord->dataType <= 17);
  }
  if (units.Run(kMicroQR)) {
    static auto records = vexafuzz::Records<Params_MicroQR>("VEXA4_PST_MicroQR.txt", microqr::FillDefaults);
    Params_MicroQR* micro = records.Fresh();
    microqr::ReadPresetRecord(text, micro, static_cast<int16_t>(body % 4) - 2);
    FUZZ_CHECK(std::memchr(micro->data, 0, sizeof micro->data) != nullptr);
    FUZZ_CHECK(micro->versionSetting == -2 || (micro->versionSetting >= 0 && micro->versionSetting <= 3));
    FUZZ_CHECK(micro->quietZone >= 2 && micro->quietZone <= 100 && micro->mask != -1);
  }
  return 0;
}
