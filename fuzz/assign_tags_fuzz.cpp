// Assignment-tag values read back from documents (outside input: left by
// any version or anything else): the layout, serial and page grammars and
// the fit part for every frame kind, the info text, and the value read from
// an object's tag. The first byte chooses the frame kind; the rest is the value.
#include <cstring>
#include <string>

#include "support/FuzzModule.h"
#include "typesetting/AssignmentTags.h"

namespace {

void CheckBounds(const AssignSpec& s) {
  FUZZ_CHECK(s.fieldNumber == -1 || (s.fieldNumber >= 0 && s.fieldNumber <= kMaxAssignField));
  FUZZ_CHECK(s.recordNumber == -1 || s.recordNumber >= 1);
  const int16_t maxMode = s.textFrameKind == 1 ? 3 : s.textFrameKind == 2 ? 2 : -1;
  FUZZ_CHECK(s.fitMode >= -1 && s.fitMode <= maxMode);
  FUZZ_CHECK(s.trackingMin >= -1000 && s.trackingMin <= 0);
  FUZZ_CHECK(s.trackingMax >= 0 && s.trackingMax <= 10000);
  FUZZ_CHECK(s.leadingRatio == 0 || (s.leadingRatio >= 0.1 - 1e-9 && s.leadingRatio <= 5.0 + 1e-9));
  FUZZ_CHECK(s.onlyWhenOverflowing == 0 || s.onlyWhenOverflowing == 1);
  char info[kAssignInfoCapacity];
  std::memset(info, 0x55, sizeof info);
  FormatAssignInfo(&s, info, sizeof info);
  FUZZ_CHECK(std::memchr(info, 0, sizeof info) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vexafuzz::RunningModule& module = vexafuzz::RunningModule::Get();
  vexafuzz::Bytes in(data, size);
  const int32_t frameKind = static_cast<int32_t>(in.Byte() % 4) - 1;
  const std::string value = in.Field();

  const auto fresh = [&] {
    ArtInfo e;
    ResetArtInfo(&e);
    e.spec.textFrameKind = frameKind;
    return e.spec;
  };
  AssignSpec a = fresh(), p = fresh(), f = fresh();
  ParseAssignValue(value.c_str(), &a);
  CheckBounds(a);
  ParseRecordFieldValue(value.c_str(), &p);
  CheckBounds(p);
  ParseTextFitSpec(value.c_str(), &f);
  CheckBounds(f);
  std::string copy = value;
  copy.push_back('\0');
  StripToUnderscore(copy.data());
  CheckImagePlaceholder(copy.c_str(), &f);

  // The same value on an object, read under the active key.
  {
    host::NotificationHold hold;
    host::Document& doc = host::NewDocument(1000, 800);
    host::Art* group = host::NewArtObject(doc, host::ArtKind::Group);
    FUZZ_CHECK(host::Place(group, kPlaceInsideOnTop, doc.currentLayer->root) == kNoErr);
    std::snprintf(gVexaGlobals->activeAssignTagKey, sizeof gVexaGlobals->activeAssignTagKey, "%s", kAssignTagLayout);
    if (host::SetTagValue(group, kAssignTagLayout, "string", value) == kNoErr) {
      AssignSpec s = fresh();
      FUZZ_CHECK(ReadArtAssignSpec(host::HandleOfArt(group), &s, kContentImage) == 0);
      CheckBounds(s);
    }
  }
  module.CloseDocuments();
  return 0;
}
