// AI Tag Suite: named values on art, in the order they were first set.
#include "sdk/suites/Tag.h"

#include "Host.h"
#include "document/SuiteHelpers.h"

namespace host {
namespace {

// Copies at most capacity - 1 bytes and always ends the output with a NUL, so a short buffer
// silently cuts the text: "abcdef" into a 4-byte buffer becomes "abc". A null buffer or a capacity
// of 0 writes nothing.
void CopyCut(const std::string& text, char* out, size_t capacity) {
  if (out == nullptr || capacity == 0) return;
  const size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

SPErr SetStringTag(ArtHandle handle, const char* name, const char* value) {
  HOST_ENTER("Tag.SetStringTag", name ? name : "");
  // The handle is checked before the arguments, so an unknown handle reports kInvalidHandleErr
  // even when name or value is also null.
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (name == nullptr || value == nullptr) return kBadParameterErr;
  if (SPErr e = SetTagValue(art, name, kTagTypeString, value)) return e;
  // The document is marked as changed only after SetTagValue succeeds; a failed store returns its
  // error and leaves the document unmarked.
  NoteDocumentChanged(art->doc);
  return kNoErr;
}

SPErr GetStringTag(ArtHandle handle, const char* name, char* value, size_t capacity, size_t* length) {
  HOST_ENTER("Tag.GetStringTag", name ? name : "");
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (name == nullptr) return kBadParameterErr;
  const Tag* t = art->FindTag(name);
  if (t == nullptr) return kTagNotFoundErr;
  if (t->type != kTagTypeString) return kBadParameterErr;
  // length receives the full stored size even when the copy below is cut, so a caller can compare
  // it with capacity to detect truncation. A null buffer with capacity 0 just queries the length.
  if (length) *length = t->value.size();
  CopyCut(t->value, value, capacity);
  return kNoErr;
}

SPErr CountTags(ArtHandle handle, int32_t* count) {
  HOST_ENTER("Tag.CountTags", HandleKey(handle));
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<int32_t>(art->tags.size());
  return kNoErr;
}

const Tag* NthTag(ArtHandle handle, int32_t index, SPErr* err) {
  Art* art = FindArt(handle);
  *err = kNoErr;
  if (art == nullptr) {
    *err = kInvalidHandleErr;
    return nullptr;
  }
  // Shared bounds check for the Nth accessors; err is always written, and the callers do the
  // logging.
  if (index < 0 || static_cast<size_t>(index) >= art->tags.size()) {
    *err = kBadParameterErr;
    return nullptr;
  }
  return &art->tags[static_cast<size_t>(index)];
}

SPErr GetNthTagName(ArtHandle handle, int32_t index, char* name, size_t capacity) {
  HOST_ENTER("Tag.GetNthTagName", std::to_string(index));
  SPErr err;
  const Tag* t = NthTag(handle, index, &err);
  if (t == nullptr) return err;
  // Unlike GetStringTag, a null or empty buffer is an error here, but it is reported only after
  // the handle and index have passed.
  if (name == nullptr || capacity == 0) return kBadParameterErr;
  CopyCut(t->name, name, capacity);
  return kNoErr;
}

SPErr GetNthTagType(ArtHandle handle, int32_t index, char* type, size_t capacity) {
  HOST_ENTER("Tag.GetNthTagType", std::to_string(index));
  SPErr err;
  const Tag* t = NthTag(handle, index, &err);
  if (t == nullptr) return err;
  if (type == nullptr || capacity == 0) return kBadParameterErr;
  CopyCut(t->type, type, capacity);
  return kNoErr;
}

SPErr RemoveTag(ArtHandle handle, const char* name) {
  HOST_ENTER("Tag.RemoveTag", name ? name : "");
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (name == nullptr) return kBadParameterErr;
  // Linear search by name; only the first match is erased, and the remaining tags keep their
  // order.
  for (auto it = art->tags.begin(); it != art->tags.end(); ++it) {
    if (it->name == name) {
      art->tags.erase(it);
      NoteDocumentChanged(art->doc);
      return kNoErr;
    }
  }
  return kTagNotFoundErr;
}

// The order of the function pointers must match the suite struct and the name list passed to
// RegisterSuite.
AITagSuite gSuite = {SetStringTag, GetStringTag, CountTags, GetNthTagName, GetNthTagType, RemoveTag};

void Register(Host& h) {
  h.RegisterSuite(kAITagSuite, kAITagSuiteVersion, &gSuite,
                  {"SetStringTag", "GetStringTag", "CountTags", "GetNthTagName", "GetNthTagType", "RemoveTag"});
}
SuiteRegistration gRegistration("Tag", Register);

}  // namespace
}  // namespace host
