#include "core/ArtTags.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>

#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/CharHelpers.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "sdk/SuitePointers.h"

namespace {

bool StartsWith(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

bool EndsWith(const char* s, const char* suffix) {
  const size_t n = std::strlen(s), m = std::strlen(suffix);
  return n >= m && std::strcmp(s + n - m, suffix) == 0;
}

// Reads a tag into a buffer of kTagTextMax + 1 bytes; a value the buffer cuts
// is cut at a whole UTF-8 character. An uncut value stays as it is.
ResultCode ReadTagText(ArtHandle art, const char* key, char (&text)[kTagTextMax + 1]) {
  text[0] = '\0';
  size_t length = 0;
  if (ResultCode r = sAITag->GetStringTag(art, key, text, sizeof text, &length)) return r;
  if (length > kTagTextMax) TrimPartialUtf8(text);
  return 0;
}


// The role value of art: 0 with the value, TGNF when untagged, or a host failure.
// A role tag that is not a string is none of ours: it counts as absent.
ResultCode ReadRole(ArtHandle art, char (&role)[kTagTextMax + 1]) {
  const ResultCode r = ReadTagText(art, kBarcodeRoleTagKey, role);
  return r == kBadParameterErr ? kTagNotFoundErr : r;
}

bool IsContainerType(int16_t type) { return type == kGroupArt || type == kCompoundPathArt; }

// Copies the tags of from that keep passes, from the last index down.
template <typename Keep>
ResultCode CopyTags(ArtHandle from, ArtHandle to, Keep keep) {
  int32_t count = 0;
  if (ResultCode r = sAITag->CountTags(from, &count)) return r;
  for (int32_t i = count - 1; i >= 0; --i) {
    // One byte more than a name may keep, to tell a cut name from a whole one.
    char name[kTagTextMax + 2];
    if (ResultCode r = sAITag->GetNthTagName(from, i, name, sizeof name)) return r;
    if (std::strlen(name) > kTagTextMax) {
      name[kTagTextMax] = '\0';
      TrimPartialUtf8(name);
    }
    char type[32];
    // A tag whose type cannot be read would go missing from the copy unnoticed.
    if (ResultCode r = sAITag->GetNthTagType(from, i, type, sizeof type)) return r;
    if (std::strcmp(type, kTagTypeString) != 0) continue;
    if (!keep(name)) continue;
    char value[kTagTextMax + 1];
    if (ResultCode r = ReadTagText(from, name, value)) return r;
    if (ResultCode r = sAITag->SetStringTag(to, name, value)) return r;
  }
  return 0;
}

}  // namespace

// --- the kinds' parameter writers

ResultCode WriteBarcodeTags(ArtHandle group, int16_t kind, int32_t fromDataMerge) {
  if (ResultCode r = sAITag->SetStringTag(group, kBarcodeRoleTagKey, kBarcodeRoleParent)) return r;
  const BarcodeKindUnits* units = FindBarcodeKindUnitsOfKind(kind);
  if (units == nullptr) return 0;
  const void* record = nullptr;
  if (fromDataMerge) {
    record = gVexaGlobals->mergeBarcodeParams;
  } else {
    const int16_t type = BarcodeTypeOfKind(kind);
    if (type >= 0) record = gVexaGlobals->paramSlots[kBarcodeIdentities[type].slot];
  }
  return units->writeParamTags(group, record);
}

// --- writers

ResultCode SetShortTag(ArtHandle art, const char* key, int16_t value) {
  char text[16];
  FormatUtf8(text, "%hd", value);
  return sAITag->SetStringTag(art, key, text);
}

ResultCode SetFlagTag(ArtHandle art, const char* key, int32_t value) {
  return sAITag->SetStringTag(art, key, value ? "1" : "0");
}

ResultCode SetCStringTag(ArtHandle art, const char* key, const char* text) {
  if (text == nullptr) text = "";
  char value[kTagTextMax + 1];
  const size_t length = strnlen(text, kTagTextMax + 1);
  const size_t n = length > kTagTextMax ? WholeUtf8Prefix(text, kTagTextMax) : length;
  std::memcpy(value, text, n);
  value[n] = '\0';
  return sAITag->SetStringTag(art, key, value);
}

ResultCode SetLengthPrefixedTag(ArtHandle art, const char* key, const unsigned char* lengthPrefixed) {
  char value[kTagTextMax + 1];
  const size_t n = lengthPrefixed ? lengthPrefixed[0] : 0;
  if (n > 0) std::memcpy(value, lengthPrefixed + 1, n);
  value[n] = '\0';
  return sAITag->SetStringTag(art, key, value);
}

ResultCode SetOptionalLengthPrefixedTag(ArtHandle art, const char* key, const unsigned char* lengthPrefixed) {
  const ResultCode r = SetLengthPrefixedTag(art, key, lengthPrefixed);
  return r == kTagRefusedErr ? 0 : r;
}

ResultCode SetTextTag(ArtHandle art, const char* key, const char* text, size_t capacity) {
  if (text == nullptr || capacity == 0) return sAITag->SetStringTag(art, key, "");
  const size_t n = strnlen(text, capacity);
  if (n < capacity) return sAITag->SetStringTag(art, key, text);
  try {
    return sAITag->SetStringTag(art, key, std::string(text, n).c_str());
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

ResultCode SetRealTag(ArtHandle art, const char* key, double value) {
  std::string text = FormatRealText(value).substr(0, kTagTextMax);
  if (!text.empty() && text[0] == '-') text[0] = '_';
  return sAITag->SetStringTag(art, key, text.c_str());
}

void MakeKindMarkerKey(const char* word, char* out, size_t capacity) {
  FormatUtf8(out, capacity, "%s%s__", kKindMarkerPrefix, word);
}

ResultCode WriteKindMarkerTag(ArtHandle group, int16_t kind) {
  const int16_t type = BarcodeTypeOfKind(kind);
  if (type < 0) return kBadParameterErr;
  char key[kTagKeyCapacity];
  MakeKindMarkerKey(kBarcodeIdentities[type].marker, key, sizeof key);
  return sAITag->SetStringTag(group, key, kCurrentMarkerValue);
}

// --- readers

ResultCode GetRealTag(ArtHandle art, const char* key, double* value) {
  char text[kTagTextMax + 1];
  if (ResultCode r = ReadTagText(art, key, text)) return r;
  if (text[0] == '_') text[0] = '-';
  ParseRealText(text, value);
  return 0;
}

ResultCode GetBarcodeKindFromTags(ArtHandle group, int16_t* kind, int32_t tagCount) {
  for (int32_t i = tagCount - 1; i >= 0; --i) {
    char name[kTagTextMax + 1];
    if (ResultCode r = sAITag->GetNthTagName(group, i, name, sizeof name)) return r;
    if (!StartsWith(name, kKindMarkerPrefix) || !EndsWith(name, "__")) continue;
    for (const BarcodeIdentity& id : kBarcodeIdentities) {
      for (const char* word : {id.marker, id.olderMarker}) {
        if (word == nullptr) continue;
        char key[kTagKeyCapacity];
        MakeKindMarkerKey(word, key, sizeof key);
        if (std::strcmp(key, name) == 0) {
          *kind = id.kind;
          return 0;
        }
      }
    }
    return 0;  // a marker of no known kind: the kind stays unknown
  }
  return 0;
}

ResultCode GetBarcodeRole(ArtHandle art, char (&role)[kTagTextMax + 1]) { return ReadRole(art, role); }

int IsBarcodeArt(ArtHandle art) {
  char role[kTagTextMax + 1];
  return ReadRole(art, role) == 0 ? 1 : 0;
}

int IsLocArt(ArtHandle art) {
  char role[kTagTextMax + 1];
  return ReadRole(art, role) == 0 && std::strcmp(role, kBarcodeRoleLoc) == 0 ? 1 : 0;
}

int IsBarcodeGroupArt(ArtHandle art) {
  char role[kTagTextMax + 1];
  return ReadRole(art, role) == 0 && std::strcmp(role, kBarcodeRoleParent) == 0 ? 1 : 0;
}

ResultCode IsArtInside(ArtHandle art, ArtHandle container, bool* inside) {
  *inside = false;
  ArtHandle parent = nullptr;
  for (ArtHandle a = art;; a = parent) {
    if (ResultCode r = sAIArt->GetArtParent(a, &parent)) return r;
    if (parent == nullptr) return 0;
    if (parent == container) {
      *inside = true;
      return 0;
    }
  }
}

namespace {

// Bytes of a value of length bytes that fit capacity - 1, cut at a whole character.
size_t FittingBytes(const char* value, size_t length, size_t capacity, TagTextEncoding encoding) {
  const size_t n = length < capacity - 1 ? length : capacity - 1;
  if (n == length) return n;
  return encoding == TagTextEncoding::kShiftJis ? WholeShiftJisPrefix(value, n) : WholeUtf8Prefix(value, n);
}

}  // namespace

ResultCode GetTextTag(ArtHandle art, const char* key, char* out, size_t capacity, TagTextEncoding encoding) {
  if (out == nullptr || capacity == 0) return kBadParameterErr;
  size_t length = 0;
  if (ResultCode r = sAITag->GetStringTag(art, key, nullptr, 0, &length)) return r;
  // Read whole, then cut at a character boundary that fits (most values
  // are short: read on the stack).
  char onStack[1024];
  std::unique_ptr<char[]> onHeap;
  char* all = onStack;
  if (length + 1 > sizeof onStack) {
    onHeap.reset(new (std::nothrow) char[length + 1]);
    if (onHeap == nullptr) return kOutOfMemoryErr;
    all = onHeap.get();
  }
  ResultCode r = sAITag->GetStringTag(art, key, all, length + 1, nullptr);
  if (r == 0) {
    const size_t keep = FittingBytes(all, length, capacity, encoding);
    std::memcpy(out, all, keep);
    out[keep] = '\0';
  }
  return r;
}

ResultCode GetTextTag(ArtHandle art, const char* key, std::string* out, size_t capacity, TagTextEncoding encoding) {
  if (out == nullptr || capacity == 0) return kBadParameterErr;
  size_t length = 0;
  if (ResultCode r = sAITag->GetStringTag(art, key, nullptr, 0, &length)) return r;
  std::string all(length + 1, '\0');
  if (ResultCode r = sAITag->GetStringTag(art, key, &all[0], length + 1, nullptr)) return r;
  all.resize(FittingBytes(all.data(), length, capacity, encoding));
  *out = std::move(all);
  return 0;
}

ResultCode GetLengthPrefixedTag(ArtHandle art, const char* key, unsigned char* lengthPrefixed) {
  char text[kTagTextMax + 1];
  if (ResultCode r = ReadTagText(art, key, text)) return r;
  const size_t n = std::strlen(text);
  lengthPrefixed[0] = static_cast<unsigned char>(n);
  std::memcpy(lengthPrefixed + 1, text, n);
  return 0;
}

ResultCode GetShortTag(ArtHandle art, const char* key, int16_t* value, int16_t min, int16_t max) {
  char text[kTagTextMax + 1];
  if (ResultCode r = ReadTagText(art, key, text)) return r;
  long long v = 0;
  if (ParseIntegerText(text, min, max, &v) != ParsedInteger::kNone) *value = static_cast<int16_t>(v);
  return 0;
}

ResultCode GetChoiceTag(ArtHandle art, const char* key, int16_t* value, int16_t min, int16_t max, int16_t fallback) {
  char text[kTagTextMax + 1];
  if (ResultCode r = ReadTagText(art, key, text)) return r;
  long long v = 0;
  const ParsedInteger parsed = ParseIntegerText(text, min, max, &v);
  if (parsed != ParsedInteger::kNone) *value = parsed == ParsedInteger::kValue ? static_cast<int16_t>(v) : fallback;
  return 0;
}

ResultCode GetFlagTag(ArtHandle art, const char* key, int32_t* value) {
  char text[kTagTextMax + 1];
  if (ResultCode r = ReadTagText(art, key, text)) return r;
  *value = std::strcmp(text, "1") == 0 ? 1 : 0;
  return 0;
}

ResultCode GetRealTagInRange(ArtHandle art, const char* key, double* value, double min, double max) {
  double v = *value;
  if (ResultCode r = GetRealTag(art, key, &v)) return r;
  *value = v < min ? min : v > max ? max : v;
  return 0;
}

double LegacyFixedValue(const char* text) {
  double v = 0;
  if (text == nullptr || !ParseRealText(text, &v)) return 0;
  constexpr double kLimit = 32767.99998;
  if (v > kLimit) v = kLimit;
  if (v < -kLimit) v = -kLimit;
  const int32_t fixed = static_cast<int32_t>(v * 65536);
  return fixed / 65536.0;
}

ResultCode ParamTagReader::Open(ArtHandle group, int16_t kind) {
  art_ = group;
  current_ = false;
  marker_[0] = '\0';
  const int16_t type = BarcodeTypeOfKind(kind);
  if (type < 0) return kBadParameterErr;
  const BarcodeIdentity& id = kBarcodeIdentities[type];
  ResultCode status = kTagNotFoundErr;
  for (const char* word : {id.marker, id.olderMarker}) {
    if (word == nullptr) continue;
    char key[kTagKeyCapacity];
    MakeKindMarkerKey(word, key, sizeof key);
    char value[kTagTextMax + 1];
    status = ReadTagText(group, key, value);
    if (status == kTagNotFoundErr) continue;
    if (status != 0) return status;
    std::memcpy(marker_, key, sizeof key);
    current_ = std::strcmp(value, kCurrentMarkerValue) == 0;
    return 0;
  }
  return status;
}

const char* ParamTagReader::Key(char letter) {
  if (current_ || marker_[0] == '\0') {
    key_[0] = letter;
    key_[1] = '\0';
  } else {
    std::memcpy(key_, marker_, sizeof key_);
    key_[std::strlen(key_) - 1] = letter;
  }
  return key_;
}

// --- copying and walking

ResultCode CopyStringTags(ArtHandle from, ArtHandle to) {
  return CopyTags(from, to, [](const char*) { return true; });
}

ResultCode CopyAssignTags(ArtHandle from, ArtHandle to) {
  return CopyTags(from, to, [](const char* name) { return StartsWith(name, "QLT_kwdrp_Assign_"); });
}

ResultCode FindLocArt(ArtHandle* found, ArtHandle first) {
  for (ArtHandle art = first; art != nullptr;) {
    int16_t type = 0;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    if (IsContainerType(type)) {
      ArtHandle child = nullptr;
      if (ResultCode r = sAIArt->GetArtFirstChild(art, &child)) return r;
      ArtHandle inside = nullptr;
      if (ResultCode r = FindLocArt(&inside, child)) return r;
      if (inside != nullptr) {
        *found = inside;
        return 0;
      }
    }
    char role[kTagTextMax + 1];
    const ResultCode r = ReadRole(art, role);
    if (r == 0 && std::strcmp(role, kBarcodeRoleLoc) == 0) {
      *found = art;
      return 0;
    }
    if (r != 0 && r != kTagNotFoundErr) return r;
    if (ResultCode s = sAIArt->GetArtSibling(art, &art)) return s;
  }
  return 0;
}

ResultCode CountArtTree(int32_t* count, ArtHandle* first) {
  while (*first != nullptr) {
    ++*count;
    int16_t type = 0;
    if (ResultCode r = sAIArt->GetArtType(*first, &type)) return r;
    if (IsContainerType(type)) {
      ArtHandle child = nullptr;
      if (ResultCode r = sAIArt->GetArtFirstChild(*first, &child)) return r;
      if (ResultCode r = CountArtTree(count, &child)) return r;
    }
    if (ResultCode r = sAIArt->GetArtSibling(*first, first)) return r;
  }
  return 0;
}

namespace {

ResultCode WalkToNth(ArtHandle* found, int32_t* remaining, ArtHandle current) {
  for (ArtHandle art = current; art != nullptr;) {
    if (--*remaining == 0) {
      *found = art;
      return 0;
    }
    int16_t type = 0;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    if (IsContainerType(type)) {
      ArtHandle child = nullptr;
      if (ResultCode r = sAIArt->GetArtFirstChild(art, &child)) return r;
      if (ResultCode r = WalkToNth(found, remaining, child)) return r;
      if (*remaining == 0) return 0;
    }
    if (ResultCode r = sAIArt->GetArtSibling(art, &art)) return r;
  }
  return 0;
}

}  // namespace

ResultCode FindNthArt(ArtHandle* found, int32_t* remaining, ArtHandle current, int32_t n) {
  *found = nullptr;
  *remaining = n;
  if (n < 1) return 0;
  return WalkToNth(found, remaining, current);
}
