// Tags read back from a document (left there by this version, an older one
// or anything else): every bounded reader, the kind marker, and the record
// readers of the kinds (with their data checks where they have one). The
// input is name NUL value NUL pairs.
#include <memory>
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule& module = vexafuzz::RunningModule::Get();
  vexafuzz::Bytes in(data, size);
  host::Document* doc = nullptr;
  host::Art* group = nullptr;
  std::vector<std::string> names;
  {
    host::NotificationHold hold;
    doc = &host::NewDocument(1000, 800);
    group = host::NewArtObject(*doc, host::ArtKind::Group);
    FUZZ_CHECK(host::Place(group, kPlaceInsideOnTop, doc->currentLayer->root) == kNoErr);
    while (!in.Empty() && names.size() < 64) {
      const std::string name = in.Field();
      const std::string value = in.Field();
      if (host::SetTagValue(group, name, name.size() % 5 == 4 ? "integer" : "string", value) == kNoErr)
        names.push_back(name);
    }
  }
  const ArtHandle art = host::HandleOfArt(group);
  {
    host::NotificationHold hold;
    int16_t marked = -1;
    GetBarcodeKindFromTags(art, &marked, static_cast<int32_t>(group->tags.size()));
    IsBarcodeArt(art);
    IsLocArt(art);
    for (const std::string& name : names) {
      for (size_t capacity : {size_t{1}, size_t{2}, size_t{4}, size_t{256}}) {
        char text[256];
        std::memset(text, 0x55, sizeof text);
        if (GetTextTag(art, name.c_str(), text, capacity) == 0) FUZZ_CHECK(std::memchr(text, 0, capacity));
        if (GetTextTag(art, name.c_str(), text, capacity, TagTextEncoding::kShiftJis) == 0)
          FUZZ_CHECK(std::memchr(text, 0, capacity));
      }
      unsigned char lp[256];
      GetLengthPrefixedTag(art, name.c_str(), lp);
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
    for (const EANUPCKind& kind : kEANUPCKinds) {
      Params_EANUPC record;
      eanupc::FillDefaults(kind, &record);
      eanupc::ReadParamTags(kind, art, &record);
      FUZZ_CHECK(std::memchr(record.font.fullName, 0, sizeof record.font.fullName) != nullptr);
      ParamTagReader reader;
      if (reader.Open(art, kind.barcodeKind) == 0) FUZZ_CHECK(std::strlen(reader.Key('A')) < kTagKeyCapacity);
    }
    {
      Params_RSS rss{};
      std::strcpy(rss.presetFileName, "VEXA4_PST_RSS14.txt");
      rss14::FillDefaults(&rss);
      rss14::ReadParamTags(art, &rss);
      FUZZ_CHECK(std::memchr(rss.compositeExcludedChars, 0, sizeof rss.compositeExcludedChars) != nullptr);
      FUZZ_CHECK(rss.variant >= -1 && rss.variant <= 13 && rss.variant != 4 && rss.variant != 9);
      FUZZ_CHECK(rss.scaleFactor >= 0.1 && rss.scaleFactor <= 10);
      char check[2];
      rss14::CheckData(&rss, check);
      Params_RSS limited{};
      std::strcpy(limited.presetFileName, "VEXA4_PST_RSSLimited.txt");
      rsslimited::FillDefaults(&limited);
      rsslimited::ReadParamTags(art, &limited);
      FUZZ_CHECK(limited.variant >= -1 && limited.variant <= 4 && limited.variant != 1 && limited.variant != 3);
      rsslimited::CheckData(&limited, check);
      Params_RSS expanded{};
      std::strcpy(expanded.presetFileName, "VEXA4_PST_RSSExpanded.txt");
      rssexpanded::FillDefaults(&expanded);
      rssexpanded::ReadParamTags(art, &expanded);
      FUZZ_CHECK(expanded.variant >= -1 && expanded.variant <= 7 && expanded.variant != 2 && expanded.variant != 5);
      FUZZ_CHECK(expanded.segmentsPerRow >= 2 && expanded.segmentsPerRow <= 20 && expanded.segmentsPerRow % 2 == 0);
      FUZZ_CHECK(std::memchr(expanded.excludedChars, 0, sizeof expanded.excludedChars) != nullptr);
      rssexpanded::CheckData(&expanded, check);
    }
    for (const PostalKind* kind : {&kJapanPostKind, &kPostNetKind}) {
      Params_POST record;
      std::memset(static_cast<void*>(&record), 0, sizeof record);
      postal::FillDefaults(*kind, &record);
      postal::ReadParamTags(*kind, art, &record);
      FUZZ_CHECK(record.data[0] <= 255 && record.showText == 0);
      FUZZ_CHECK(record.scaleFactor >= 0.1 && record.scaleFactor <= 10);
    }
    {
      Params_CODE128 record;
      std::memset(static_cast<void*>(&record), 0, sizeof record);
      code128::FillDefaults(&record);
      code128::ReadParamTags(art, &record);
      FUZZ_CHECK(record.data[0] <= 255 && std::memchr(record.excludedChars, 0, sizeof record.excludedChars));
      char check[4];
      code128::CheckData(&record, check);
      FUZZ_CHECK(std::memchr(check, 0, sizeof check) != nullptr);
    }
    for (const TOFKind* kind : {&kInterleaved2of5Kind, &kCode2of5Kind, &kMatrix2of5Kind, &kNEC2of5Kind, &kMSIPlesseyKind}) {
      Params_TOF record;
      std::memset(static_cast<void*>(&record), 0, sizeof record);
      tof::FillDefaults(*kind, &record);
      tof::ReadParamTags(*kind, art, &record);
      FUZZ_CHECK(record.scaleFactor >= 0.1 && record.scaleFactor <= 10);
      FUZZ_CHECK(record.wideRatio >= 2 && record.wideRatio <= 3);
      FUZZ_CHECK(record.checkDigitMode >= 0 && record.checkDigitMode <= 2);
      char check[3];
      tof::CheckData(*kind, &record, check);
    }
    {
      Params_ITF itfRecord;
      std::memset(static_cast<void*>(&itfRecord), 0, sizeof itfRecord);
      itf::FillDefaults(&itfRecord);
      itf::ReadParamTags(art, &itfRecord);
      FUZZ_CHECK(itfRecord.wideRatio >= 2 && itfRecord.wideRatio <= 3);
      char check[2];
      itf::CheckData(&itfRecord, check);
    }
    {
      auto qrRecord = std::make_unique<Params_QR>();
      std::strcpy(qrRecord->presetFileName, "VEXA4_PST_QR.txt");
      qr::FillDefaults(qrRecord.get());
      qr::ReadParamTags(art, qrRecord.get());
      FUZZ_CHECK(std::memchr(qrRecord->data, 0, sizeof qrRecord->data) != nullptr);
      FUZZ_CHECK(std::memchr(qrRecord->mobileFields, 0, sizeof qrRecord->mobileFields) != nullptr);
      FUZZ_CHECK(std::memchr(qrRecord->excludedChars, 0, sizeof qrRecord->excludedChars) != nullptr);
      FUZZ_CHECK(qrRecord->level >= 0 && qrRecord->level <= 3 && qrRecord->partCount >= -1 && qrRecord->partCount <= 16);
      FUZZ_CHECK(qrRecord->maxColumns >= 1 && qrRecord->maxColumns <= 17);
    }
    {
      auto micro = std::make_unique<Params_MicroQR>();
      std::strcpy(micro->presetFileName, "VEXA4_PST_MicroQR.txt");
      microqr::FillDefaults(micro.get());
      microqr::ReadParamTags(art, micro.get());
      FUZZ_CHECK(std::memchr(micro->data, 0, sizeof micro->data) != nullptr);
      FUZZ_CHECK(micro->versionSetting == -2 || (micro->versionSetting >= 0 && micro->versionSetting <= 3));
      FUZZ_CHECK(micro->level >= 0 && micro->level <= 2 && micro->mode >= -2 && micro->mode <= 4);
      char check[2];
      microqr::CheckData(micro.get(), check);
    }
  }
  module.CloseDocuments();
  return 0;
}
