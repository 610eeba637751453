// What a registered kind reads back from outside, through its own units:
// art tags left on a barcode group (by this version, an older one or anything
// else) and one preset record, into the kind's record; then its data check
// over what was read. The first byte chooses the kind (its BarcodeType, times
// two) and the reader (odd: the preset record); tags are name NUL value NUL
// pairs, a preset record the rest of the input.
#include <memory>

#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "presets/PresetKinds.h"
#include "support/FuzzModule.h"

namespace {

// Every text field still terminated within its member after a read.
void CheckTexts(const unsigned char* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields) {
    if (f.type == FieldType::CString) FUZZ_CHECK(std::memchr(record + f.offset, 0, f.size) != nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule& module = vexafuzz::RunningModule::Get();
  vexafuzz::Bytes in(data, size);
  const uint8_t choice = in.Byte();
  const BarcodeKindUnits* found = FindBarcodeKindUnits(static_cast<int16_t>((choice >> 1) % kBarcodeTypeCount));
  if (found == nullptr) return 0;
  const BarcodeKindUnits& units = *found;
  std::unique_ptr<std::max_align_t[]> storage(
      new std::max_align_t[(units.recordSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)]);
  auto* record = reinterpret_cast<unsigned char*>(storage.get());
  std::memset(record, 0, units.recordSize);
  std::strcpy(reinterpret_cast<BarcodeParams*>(record)->presetFileName, kBarcodeIdentities[units.type].presetFile);
  units.fillDefaults(record);

  if (choice & 1) {
    const PresetKind* kind = FindPresetKind(kBarcodeIdentities[units.type].presetFile);
    FUZZ_CHECK(kind != nullptr);
    kind->reader(PresetRecordText{in.Rest()}, reinterpret_cast<BarcodeParams*>(record), -1);
  } else {
    host::Document* doc = nullptr;
    host::Art* group = nullptr;
    {
      host::NotificationHold hold;
      doc = &host::NewDocument(1000, 800);
      group = host::NewArtObject(*doc, host::ArtKind::Group);
      FUZZ_CHECK(host::Place(group, kPlaceInsideOnTop, doc->currentLayer->root) == kNoErr);
      for (int n = 0; !in.Empty() && n < 64; ++n) {
        const std::string name = in.Field();
        const std::string value = in.Field();
        host::SetTagValue(group, name, "string", value);
      }
    }
    host::NotificationHold hold;
    units.readParamTags(host::HandleOfArt(group), record);
  }
  CheckTexts(record, *units.fields);
  char checkText[16];
  std::memset(checkText, 0x55, sizeof checkText);
  units.checkData(record, checkText);
  FUZZ_CHECK(std::memchr(checkText, 0, 8) != nullptr);
  module.CloseDocuments();
  return 0;
}
