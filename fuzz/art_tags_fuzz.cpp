// Tags read back from a document (left there by this version, an older one
// or anything else): every bounded reader, the kind marker, and the record
// readers of the kinds (with their data checks where they have one). The
// input is a unit byte (support/FuzzModule.h), then name NUL value NUL pairs,
// put on one group of a document kept for every input.
#include <vector>

#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "barcode/twod/RSS14Units.h"
#include "barcode/twod/RSSLimitedUnits.h"
#include "barcode/twod/RSSExpandedUnits.h"
#include "barcode/postal/PostalUnits.h"
#include "barcode/linear/Code128Units.h"
#include "barcode/linear/ITFUnits.h"
#include "barcode/linear/TOFUnits.h"
#include "barcode/twod/MicroQRUnits.h"
#include "barcode/twod/QRUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeKinds.h"
#include "support/FuzzModule.h"
#include "support/Records.h"

namespace {

// One unit per reader group, picked from the first input byte; the kinds that share a reader get a
// run of units, so the loops below reach a kind's unit as its first unit plus the kind's index.
enum Unit {
  kKindMarker,
  kTextTags,
  kShiftJisTextTags,
  kOtherTags,
  kEANUPC,
  // Starting RSS-14 here leaves one unit for each of the kEANUPCKindCount EANUP kinds, which the
  // loop reaches as kEANUPC + k.
  kRSS14 = kEANUPC + kEANUPCKindCount,
  kRSSLimited,
  kRSSExpanded,
  kJapanPost,
  kPostNet,
  kCode128,
  kTOF,
  // The offset of 5 leaves one unit for each of the five entries of kTOFKinds; a kind added there
  // needs this offset raised too, or its unit overlaps kITF.
  kITF = kTOF + 5,
  kQR,
  kMicroQR,
  kUnitCount
};

// The order sets the units: entry k is run under unit kTOF + k.
const std::vector<const TOFKind*> kTOFKinds = {&kInterleaved2of5Kind, &kCode2of5Kind, &kMatrix2of5Kind,
                                               &kNEC2of5Kind, &kMSIPlesseyKind};
// Entry 0 runs under kJapanPost and entry 1 under kPostNet, as the loop adds the index to
// kJapanPost.
const std::vector<const PostalKind*> kPostalKinds = {&kJapanPostKind, &kPostNetKind};

// The group the tags go on: one document for the whole run, its group's tags
// replaced by every input.
host::Art* TaggedGroup() {
  // Built once, on the first call, as a static; the document and its group then last for every
  // later input.
  static host::Art* group = [] {
    host::NotificationHold hold;
    host::Document& doc = host::NewDocument(1000, 800);
    host::Art* g = host::NewArtObject(doc, host::ArtKind::Group);
    // Stops the run at once if the group cannot be placed on the layer's root, since no reader
    // would see tags on it.
    FUZZ_CHECK(host::Place(g, kPlaceInsideOnTop, doc.currentLayer->root) == kNoErr);
    return g;
  }();
  return group;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The module is got before any host call below.
  vexafuzz::RunningModule::Get();
  vexafuzz::Bytes in(data, size);
  const vexafuzz::Units units(in.Byte(), kUnitCount);
  host::Art* group = TaggedGroup();
  std::vector<std::string> names;
  {
    host::NotificationHold hold;
    // Tags left by the last input are dropped, so only this input's pairs are read.
    group->tags.clear();
    // At most 64 pairs are stored, which bounds the work of the reader loops below.
    while (!in.Empty() && names.size() < 64) {
      const std::string name = in.Field();
      const std::string value = in.Field();
      // A name whose length leaves 4 over 5 is stored as an integer, others as a string: "abcd" is
      // an integer tag, "abc" a string one. Only names the host took are kept for the readers.
      if (host::SetTagValue(group, name, name.size() % 5 == 4 ? "integer" : "string", value) == kNoErr)
        names.push_back(name);
    }
  }
  const ArtHandle art = host::HandleOfArt(group);
  host::NotificationHold hold;
  if (units.Run(kKindMarker)) {
    int16_t marked = -1;
    // Starts at -1 so that a kind marker the reader leaves unset shows as no kind.
    GetBarcodeKindFromTags(art, &marked, static_cast<int32_t>(group->tags.size()));
    IsBarcodeArt(art);
    IsLocArt(art);
  }
  // Every bounded reader over every tag.
  for (const TagTextEncoding encoding : {TagTextEncoding::kUtf8, TagTextEncoding::kShiftJis}) {
    // Each encoding has its own unit, so either one can be run without the other.
    if (!units.Run(encoding == TagTextEncoding::kUtf8 ? kTextTags : kShiftJisTextTags)) continue;
    for (const std::string& name : names) {
      // Capacities of 1, 2 and 4 bytes cut text inside a multi-byte character, and 256 holds a
      // whole field.
      for (size_t capacity : {size_t{1}, size_t{2}, size_t{4}, size_t{256}}) {
        char text[256];
        // The 0x55 fill holds no NUL, so a success that writes no terminator within capacity bytes
        // fails the check.
        std::memset(text, 0x55, sizeof text);
        if (GetTextTag(art, name.c_str(), text, capacity, encoding) == 0) FUZZ_CHECK(std::memchr(text, 0, capacity));
      }
    }
  }
  if (units.Run(kOtherTags)) {
    for (const std::string& name : names) {
      unsigned char lp[256];
      // The field is 256 bytes, the most a length byte and its 255 bytes can take.
      GetLengthPrefixedTag(art, name.c_str(), lp);
      // Each start value lies inside its range, so a reader that leaves it untouched also passes
      // the check that follows.
      int16_t s = 0;
      GetShortTag(art, name.c_str(), &s, -5, 5);
      FUZZ_CHECK(s >= -5 && s <= 5);
      double d = 1;
      GetRealTagInRange(art, name.c_str(), &d, -10, 10);
      FUZZ_CHECK(d >= -10 && d <= 10);
      int32_t flag = 0;
      GetFlagTag(art, name.c_str(), &flag);
      FUZZ_CHECK(flag == 0 || flag == 1);
    }
  }
  for (size_t k = 0; k < kEANUPCKindCount; ++k) {
    if (!units.Run(kEANUPC + static_cast<int>(k))) continue;
    const EANUPCKind& kind = kEANUPCKinds[k];
    // A fresh record per input, so values read from an earlier input do not carry over.
    Params_EANUPC* record = vexafuzz::FreshEANUPCRecord(k);
    eanupc::ReadParamTags(kind, art, record);
    FUZZ_CHECK(std::memchr(record->font.fullName, 0, sizeof record->font.fullName) != nullptr);
    ParamTagReader reader;
    // The key is checked only when the reader opened, 0 meaning success here.
    if (reader.Open(art, kind.barcodeKind) == 0) FUZZ_CHECK(std::strlen(reader.Key('A')) < kTagKeyCapacity);
  }
  // Each check buffer has the size its kind's check writes, so that a byte
  // past it is seen.
  if (units.Run(kRSS14)) {
    // The records are set up once for the run; Fresh gives a new record for each input.
    static auto records = vexafuzz::Records<Params_RSS>("VEXA4_PST_RSS14.txt", rss14::FillDefaults);
    Params_RSS* rss = records.Fresh();
    rss14::ReadParamTags(art, rss);
    FUZZ_CHECK(std::memchr(rss->compositeExcludedChars, 0, sizeof rss->compositeExcludedChars) != nullptr);
    // Allowed variants are -1 to 13 with 4 and 9 left out.
    FUZZ_CHECK(rss->variant >= -1 && rss->variant <= 13 && rss->variant != 4 && rss->variant != 9);
    FUZZ_CHECK(rss->scaleFactor >= 0.1 && rss->scaleFactor <= 10);
    char check[2];
    rss14::CheckData(rss, check);
  }
  if (units.Run(kRSSLimited)) {
    static auto records = vexafuzz::Records<Params_RSS>("VEXA4_PST_RSSLimited.txt", rsslimited::FillDefaults);
    Params_RSS* limited = records.Fresh();
    rsslimited::ReadParamTags(art, limited);
    FUZZ_CHECK(limited->variant >= -1 && limited->variant <= 4 && limited->variant != 1 && limited->variant != 3);
    char check[2];
    rsslimited::CheckData(limited, check);
  }
  if (units.Run(kRSSExpanded)) {
    static auto records = vexafuzz::Records<Params_RSS>("VEXA4_PST_RSSExpanded.txt", rssexpanded::FillDefaults);
    Params_RSS* expanded = records.Fresh();
    rssexpanded::ReadParamTags(art, expanded);
    FUZZ_CHECK(expanded->variant >= -1 && expanded->variant <= 7 && expanded->variant != 2 && expanded->variant != 5);
    // Segments per row must be an even count from 2 to 20.
    FUZZ_CHECK(expanded->segmentsPerRow >= 2 && expanded->segmentsPerRow <= 20 && expanded->segmentsPerRow % 2 == 0);
    FUZZ_CHECK(std::memchr(expanded->excludedChars, 0, sizeof expanded->excludedChars) != nullptr);
    char check[2];
    rssexpanded::CheckData(expanded, check);
  }
  for (size_t k = 0; k < kPostalKinds.size(); ++k) {
    if (!units.Run(kJapanPost + static_cast<int>(k))) continue;
    // Static inside the loop, so it is built once, for both postal kinds.
    static vexafuzz::FamilyRecords<Params_POST, PostalKind> records(kPostalKinds, postal::FillDefaults);
    Params_POST* record = records.Fresh(k);
    postal::ReadParamTags(*kPostalKinds[k], art, record);
    // The postal readers must leave showText at 0.
    FUZZ_CHECK(record->data[0] <= 255 && record->showText == 0);
    FUZZ_CHECK(record->scaleFactor >= 0.1 && record->scaleFactor <= 10);
  }
  if (units.Run(kCode128)) {
    // No preset file: the records come from FillDefaults alone.
    static auto records = vexafuzz::Records<Params_CODE128>(nullptr, code128::FillDefaults);
    Params_CODE128* record = records.Fresh();
    code128::ReadParamTags(art, record);
    FUZZ_CHECK(record->data[0] <= 255 && std::memchr(record->excludedChars, 0, sizeof record->excludedChars));
    char check[4];
    code128::CheckData(record, check);
    // Code 128's check must end its text within the four bytes.
    FUZZ_CHECK(std::memchr(check, 0, sizeof check) != nullptr);
  }
  for (size_t k = 0; k < kTOFKinds.size(); ++k) {
    if (!units.Run(kTOF + static_cast<int>(k))) continue;
    static vexafuzz::FamilyRecords<Params_TOF, TOFKind> records(kTOFKinds, tof::FillDefaults);
    Params_TOF* record = records.Fresh(k);
    tof::ReadParamTags(*kTOFKinds[k], art, record);
    FUZZ_CHECK(record->scaleFactor >= 0.1 && record->scaleFactor <= 10);
    FUZZ_CHECK(record->wideRatio >= 2 && record->wideRatio <= 3);
    FUZZ_CHECK(record->checkDigitMode >= 0 && record->checkDigitMode <= 2);
    // Three bytes, the size the TOF check writes.
    char check[3];
    tof::CheckData(*kTOFKinds[k], record, check);
  }
  if (units.Run(kITF)) {
    static auto records = vexafuzz::Records<Params_ITF>(nullptr, itf::FillDefaults);
    Params_ITF* itfRecord = records.Fresh();
    itf::ReadParamTags(art, itfRecord);
    FUZZ_CHECK(itfRecord->wideRatio >= 2 && itfRecord->wideRatio <= 3);
    char check[2];
    itf::CheckData(itfRecord, check);
  }
  if (units.Run(kQR)) {
    static auto records = vexafuzz::QRRecords(true);
    Params_QR* qrRecord = records.Fresh();
    qr::ReadParamTags(art, qrRecord);
    FUZZ_CHECK(std::memchr(qrRecord->data, 0, sizeof qrRecord->data) != nullptr);
    FUZZ_CHECK(std::memchr(qrRecord->mobileFields, 0, sizeof qrRecord->mobileFields) != nullptr);
    FUZZ_CHECK(std::memchr(qrRecord->excludedChars, 0, sizeof qrRecord->excludedChars) != nullptr);
    // The level must be 0 to 3 and the part count -1 to 16.
    FUZZ_CHECK(qrRecord->level >= 0 && qrRecord->level <= 3 && qrRecord->partCount >= -1 && qrRecord->partCount <= 16);
    FUZZ_CHECK(qrRecord->maxColumns >= 1 && qrRecord->maxColumns <= 17);
  }
  if (units.Run(kMicroQR)) {
    static auto records = vexafuzz::Records<Params_MicroQR>("VEXA4_PST_MicroQR.txt", microqr::FillDefaults);
    Params_MicroQR* micro = records.Fresh();
    microqr::ReadParamTags(art, micro);
    FUZZ_CHECK(std::memchr(micro->data, 0, sizeof micro->data) != nullptr);
    // The version setting is -2 or one of 0 to 3.
    FUZZ_CHECK(micro->versionSetting == -2 || (micro->versionSetting >= 0 && micro->versionSetting <= 3));
    FUZZ_CHECK(micro->level >= 0 && micro->level <= 2 && micro->mode >= -2 && micro->mode <= 4);
    char check[2];
    microqr::CheckData(micro, check);
  }
  // The tags go with the input that made them: an input that leaves memory
  // behind is run again by the fuzzer to look for a leak.
  group->tags.clear();
  // Always 0, as the fuzzer driver expects; failures are reported by FUZZ_CHECK instead.
  return 0;
}
