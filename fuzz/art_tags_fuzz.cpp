// Tags read back from a document (left there by this version, an older one
// or anything else): every bounded reader, the kind marker, the EAN/UPC
// record reader of every kind and the QR reader. The input is name NUL value NUL pairs.
#include <memory>
#include <vector>

#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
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
  }
  module.CloseDocuments();
  return 0;
}
