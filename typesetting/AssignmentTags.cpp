#include "typesetting/AssignmentTags.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/ArtTags.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

constexpr size_t kPrefixLength = sizeof kAssignTagPrefix - 1;
// Tag names longer than this are no keys of ours.
constexpr size_t kTagNameCapacity = 256;
// The text of a frame compared with the placeholder.
constexpr size_t kPlaceholderTextMax = 31;
// The ranges the auto-fit settings keep; a tag outside them is clamped.
constexpr int64_t kTrackingMinLow = -1000, kTrackingMinHigh = 0;
constexpr int64_t kTrackingMaxLow = 0, kTrackingMaxHigh = 10000;
constexpr double kLeadingLow = 0.1, kLeadingHigh = 5.0;
constexpr double kDefaultLeading = 1.2;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number with an optional sign at text[0..length), as "%d" reads
// it (leading spaces passed over, trailing bytes ignored), saturated to the
// range of 2^40. False without a digit.
bool ReadNumber(const char* text, size_t length, int64_t* value) {
  size_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < length && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= length || !IsDigit(text[i])) return false;
  // Past every range of interest the number stays where it is.
  constexpr int64_t kCeiling = int64_t{1} << 40;
  int64_t v = 0;
  for (; i < length && IsDigit(text[i]); ++i) v = v >= kCeiling ? kCeiling : v * 10 + (text[i] - '0');
  *value = negative ? -v : v;
  return true;
}

int16_t FieldNumberOf(int64_t value) {
  return value >= 1 && value <= kMaxAssignField ? static_cast<int16_t>(value) : int16_t{-1};
}

bool HasAssignPrefix(const char* name) { return std::strncmp(name, kAssignTagPrefix, kPrefixLength) == 0; }

void ClearFit(AssignSpec* spec) {
  spec->fitMode = -1;
  spec->onlyWhenOverflowing = 0;
  spec->trackingMin = 0;
  spec->trackingMax = 0;
  spec->leadingRatio = 0;
}

// Appends text to out (capacity bytes) when it fits whole.
bool Append(char* out, size_t capacity, const char* text) {
  const size_t have = std::strlen(out), add = std::strlen(text);
  if (have + add >= capacity) return false;
  std::memcpy(out + have, text, add + 1);
  return true;
}

}  // namespace

void ResetArtInfo(ArtInfo* info) {
  std::memset(info, 0, sizeof *info);
  info->artKind = kArtKindUnset;
  AssignSpec& s = info->spec;
  s.flags = 0;
  s.recordNumber = -1;
  s.fieldNumber = -1;
  s.assignKind = kAssignUnset;
  s.contentKind = kContentNone;
  s.textFrameKind = -1;
  s.barcodeKind = -1;
  s.barcodeGroupSpan = kNoBarcodeGroupSpan;
  ClearFit(&s);
}

TextFitSpec FitSpecOf(const AssignSpec& spec) {
  return TextFitSpec{spec.fitMode, spec.trackingMin, spec.trackingMax, spec.leadingRatio, spec.onlyWhenOverflowing};
}

ResultCode RemoveAssignTags(ArtHandle art) {
  int32_t count = 0;
  if (ResultCode r = sAITag->CountTags(art, &count)) return r;
  for (int32_t i = count - 1; i >= 0; --i) {
    char name[kTagNameCapacity] = "";
    if (ResultCode r = sAITag->GetNthTagName(art, i, name, sizeof name)) return r;
    if (!HasAssignPrefix(name)) continue;
    if (ResultCode r = sAITag->RemoveTag(art, name)) return r;
  }
  return 0;
}

bool RemovingAssignmentsAsksFirst(int32_t selectedCount) { return selectedCount > 1; }

bool ConfirmRemovingAssignments(int32_t selectedCount, bool* asked) {
  if (*asked || !RemovingAssignmentsAsksFirst(selectedCount)) return true;
  *asked = true;
  HostString question("選択されているオブジェクトへの割り当てをすべて解除しますが、よろしいですか？");
  int32_t yes = 0;
  return sAIUser->YesNoAlert(question.Get(), &yes) == kNoErr && yes;
}

int IsAssignableArt(ArtHandle art, int pageNumber) {
  int16_t type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr) return 0;
  if (pageNumber && type != kTextFrameArt) return 0;
  char role[kTagTextMax + 1] = "";
  const bool hasRole = sAITag->GetStringTag(art, kBarcodeRoleTagKey, role, sizeof role, nullptr) == kNoErr;
  // Of a barcode only the whole group takes a value: never its text, bars or sub-groups.
  if (hasRole) return type == kGroupArt && std::strcmp(role, kBarcodeRoleParent) == 0 ? 1 : 0;
  return type == kGroupArt ? 0 : 1;
}

ResultCode WriteAssignTag(ArtHandle art, const char* key, const char* value) {
  if (ResultCode r = RemoveAssignTags(art)) return r;
  return sAITag->SetStringTag(art, key, value);
}

int StripToUnderscore(char* text) {
  char* underscore = std::strchr(text, '_');
  if (underscore == nullptr) return 0;
  std::memmove(text, underscore + 1, std::strlen(underscore + 1) + 1);
  return 1;
}

ResultCode AppendTextFitSpec(ArtHandle textFrame, char* value, size_t capacity) {
  AssignSpec own;
  ArtInfo scratch;
  ResetArtInfo(&scratch);
  own = scratch.spec;
  if (ReadTextFrameSpec(textFrame, &own, 0) == 0 && own.contentKind == kContentImage) return 0;
  int16_t frameType = -1;
  if (ResultCode r = sAITextFrame->GetFrameType(textFrame, &frameType)) return r;
  const TextFitSettings& s = gVexaGlobals->textFit;
  int32_t only = 0;
  char letter = 0;
  bool withLeading = false;
  if (frameType == kAreaTextFrame) {
    only = s.areaOnlyWhenOverflowing;
    if (s.areaTextMode == 1) letter = 'H';
    if (s.areaTextMode == 2) letter = 'V', withLeading = true;
    if (s.areaTextMode == 3) letter = 'S', withLeading = true;
  } else if (frameType == kPathTextFrame) {
    if (ResultCode r = CheckPathTextIsOpen(textFrame)) return r;
    // Path text records its own switch; the area switch would be applied to
    // it at merge time instead of the user's choice.
    only = s.pathOnlyWhenOverflowing;
    if (s.pathTextMode == 1) letter = 'H';
    if (s.pathTextMode == 2) letter = 'S';
  } else {
    return 0;  // point text is never fitted
  }
  const long min = static_cast<long>(std::clamp<int64_t>(s.trackingMin, kTrackingMinLow, kTrackingMinHigh));
  const long max = static_cast<long>(std::clamp<int64_t>(s.trackingMax, kTrackingMaxLow, kTrackingMaxHigh));
  char part[kFitPartCapacity];
  int n = std::snprintf(part, sizeof part, "%c(%ld~%ld)", only ? 't' : 'T', min, max);
  if (letter != 0) {
    const char shown = only ? static_cast<char>(letter - 'A' + 'a') : letter;
    const double ratio = std::clamp(std::isfinite(s.leadingRatio) ? s.leadingRatio : kDefaultLeading, kLeadingLow,
                                    kLeadingHigh);
    if (withLeading)
      n = std::snprintf(part + n, sizeof part - static_cast<size_t>(n), "%c%.0f", shown, ratio * 100);
    else
      n = std::snprintf(part + n, sizeof part - static_cast<size_t>(n), "%c", shown);
  }
  (void)n;
  // A value is never cut: one that would not hold the part is refused.
  return Append(value, capacity, part) ? 0 : kResultBadData;
}

void ParseTextFitSpec(const char* fitPart, AssignSpec* spec) {
  ClearFit(spec);
  char p[kAssignPartMax + 1];
  const size_t n = strnlen(fitPart, kAssignPartMax);
  std::memcpy(p, fitPart, n);
  p[n] = '\0';
  if (n == 0) return;
  const int32_t kind = spec->textFrameKind;
  size_t letterAt = 0;
  int16_t fitMode = -1;
  int32_t only = 0;
  if (p[0] == 'T' || p[0] == 't') {
    if (kind != kAreaTextFrame && kind != kPathTextFrame) return;
    // A range without "(", "~" or ")" or without numbers is no fit at all.
    const char* tilde = n > 2 && p[1] == '(' ? std::strchr(p + 2, '~') : nullptr;
    const char* close = tilde != nullptr ? std::strchr(tilde + 1, ')') : nullptr;
    int64_t min = 0, max = 0;
    if (close == nullptr || !ReadNumber(p + 2, static_cast<size_t>(tilde - (p + 2)), &min) ||
        !ReadNumber(tilde + 1, static_cast<size_t>(close - (tilde + 1)), &max))
      return;
    fitMode = 0;
    only = p[0] == 't' ? 1 : 0;
    spec->trackingMin = static_cast<int16_t>(std::clamp(min, kTrackingMinLow, kTrackingMinHigh));
    spec->trackingMax = static_cast<int16_t>(std::clamp(max, kTrackingMaxLow, kTrackingMaxHigh));
    letterAt = static_cast<size_t>(close - p) + 1;
  }
  spec->fitMode = fitMode;
  spec->onlyWhenOverflowing = only;
  const char letter = p[letterAt];
  if (letter == '\0') return;
  const bool lower = letter >= 'a' && letter <= 'z';
  const char upper = lower ? static_cast<char>(letter - 'a' + 'A') : letter;
  int16_t mode = -1;
  if (kind == kAreaTextFrame) mode = upper == 'H' ? 1 : upper == 'V' ? 2 : upper == 'S' ? 3 : -1;
  if (kind == kPathTextFrame) mode = upper == 'H' ? 1 : upper == 'S' ? 2 : -1;
  if (mode < 0) return;
  spec->fitMode = mode;
  spec->onlyWhenOverflowing = lower ? 1 : 0;
  if (mode != 2 && mode != 3) return;
  const char* number = p + letterAt + 1;
  spec->leadingRatio = kDefaultLeading;
  if (*number == '\0') return;
  char* stop = nullptr;
  const double percent = std::strtod(number, &stop);
  if (stop == number || !std::isfinite(percent)) return;
  // Kept at single precision, as the ratio always was.
  const double ratio = std::clamp(percent / 100.0, kLeadingLow, kLeadingHigh);
  spec->leadingRatio = static_cast<double>(static_cast<float>(ratio * 100)) / 100.0;
}

void ParseAssignValue(const char* value, AssignSpec* spec) {
  spec->recordNumber = -1;
  spec->fieldNumber = -1;
  if (value == nullptr || value[0] == '\0') return;
  spec->assignKind = kAssignRepeatField;
  const size_t n = strnlen(value, kAssignValueMax);
  size_t i = 0;
  while (i < n) {
    const char c = value[i];
    if (c == '<') {
      const void* close = std::memchr(value + i, '>', n - i);
      const size_t end = close ? static_cast<size_t>(static_cast<const char*>(close) - value) + 1 : n;
      const std::string token(value + i, std::min(end - i, kAssignPartMax));
      if (token == "<HD>") {
        spec->assignKind = kAssignHeaderField;
      } else if (token == "<N1>") {
        spec->fieldNumber = 0;
        spec->assignKind = kAssignPageNumberFixed;
      } else if (token == "<N2>") {
        spec->fieldNumber = 0;
        spec->assignKind = kAssignPageNumberOddEven;
      }
      i = end;
    } else if (IsDigit(c)) {
      size_t j = i;
      while (j < n && IsDigit(value[j])) ++j;
      int64_t number = 0;
      ReadNumber(value + i, j - i, &number);
      spec->fieldNumber = FieldNumberOf(number);
      i = j;
    } else if (IsAsciiLetter(c)) {
      ParseTextFitSpec(value + i, spec);
      return;
    } else {
      ++i;
    }
  }
}

void ParseRecordFieldValue(const char* value, AssignSpec* spec) {
  spec->recordNumber = -1;
  spec->fieldNumber = -1;
  if (value == nullptr || value[0] == '\0') return;
  const size_t n = strnlen(value, kAssignValueMax);
  size_t letter = 0;
  while (letter < n && !IsAsciiLetter(value[letter])) ++letter;
  if (letter < n) ParseTextFitSpec(value + letter, spec);
  const void* dash = std::memchr(value, '-', letter);
  if (dash == nullptr) return;
  const size_t at = static_cast<size_t>(static_cast<const char*>(dash) - value);
  int64_t record = 0, field = 0;
  if (ReadNumber(value, at, &record) && record >= 1 && record <= INT32_MAX)
    spec->recordNumber = static_cast<int32_t>(record);
  if (ReadNumber(value + at + 1, letter - at - 1, &field)) spec->fieldNumber = FieldNumberOf(field);
}

void CheckImagePlaceholder(const char* text, AssignSpec* spec) {
  char copy[kPlaceholderTextMax + 1];
  const size_t n = strnlen(text, kPlaceholderTextMax);
  for (size_t i = 0; i < n; ++i) copy[i] = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
  copy[n] = '\0';
  if (std::strcmp(copy, "=IMAGE") == 0 || std::strcmp(text, "=図") == 0) spec->contentKind = kContentImage;
}

ResultCode ReadArtAssignSpec(ArtHandle art, AssignSpec* spec, int16_t contentKind) {
  const char* key = gVexaGlobals->activeAssignTagKey;
  if (strnlen(key, sizeof gVexaGlobals->activeAssignTagKey) >= sizeof gVexaGlobals->activeAssignTagKey ||
      key[0] == '\0')
    return 0;
  char value[kAssignValueMax + 1] = "";
  const ResultCode r = sAITag->GetStringTag(art, key, value, sizeof value, nullptr);
  // No tag, or one of another type under our key: no assignment.
  if (r == kTagNotFoundErr || r == kBadParameterErr) return 0;
  if (r != 0) return r;
  // A value cut by the bound ends at a whole character.
  value[WholeUtf8Prefix(value, std::strlen(value))] = '\0';
  spec->fieldNumber = -1;
  ParseAssignValue(value, spec);
  spec->contentKind = spec->fieldNumber >= 0 ? contentKind : int16_t{kContentNone};
  return 0;
}

ResultCode ReadTextFrameSpec(ArtHandle textFrame, AssignSpec* spec, int stripPrefix) {
  if (gVexaGlobals->textBuffer == nullptr) return kOutOfMemoryErr;
  gVexaGlobals->textBuffer[0] = '\0';
  int32_t length = 0;
  if (ResultCode r = ReadTextFrameText(textFrame, &length)) return r;
  char text[kPlaceholderTextMax + 1];
  const char* whole = gVexaGlobals->textBuffer;
  const size_t n = WholeUtf8Prefix(whole, strnlen(whole, kPlaceholderTextMax));
  std::memcpy(text, whole, n);
  text[n] = '\0';
  for (size_t end = n; end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n'); --end) text[end - 1] = '\0';
  if (stripPrefix) StripToUnderscore(text);
  CheckImagePlaceholder(text, spec);
  return 0;
}

ResultCode ReadBarcodeGroupSpec(ArtHandle group, AssignSpec* spec) {
  char role[kTagTextMax + 1] = "";
  if (ResultCode r = sAITag->GetStringTag(group, kBarcodeRoleTagKey, role, sizeof role, nullptr)) return r;
  if (std::strcmp(role, kBarcodeRoleParent) != 0) return 0;
  int32_t count = 0;
  if (ResultCode r = sAITag->CountTags(group, &count)) return r;
  if (ResultCode r = GetBarcodeKindFromTags(group, &spec->barcodeKind, count)) return r;
  return ReadArtAssignSpec(group, spec, kContentBarcodeGroup);
}

void FormatAssignInfo(const AssignSpec* spec, char* out, size_t capacity) {
  if (capacity == 0) return;
  out[0] = '\0';
  char part[128];
  if (spec->recordNumber > 0)
    std::snprintf(part, sizeof part, "フィールド番号: %d-%hd", spec->recordNumber, spec->fieldNumber);
  else if (spec->fieldNumber > 0)
    std::snprintf(part, sizeof part, "フィールド番号: %hd", spec->fieldNumber);
  else
    std::snprintf(part, sizeof part, "連番");
  if (!Append(out, capacity, part) || spec->fitMode == -1) return;
  std::snprintf(part, sizeof part, ", トラッキング: %hd ~ %hd", spec->trackingMin, spec->trackingMax);
  if (!Append(out, capacity, part)) return;
  const double percent = static_cast<double>(static_cast<float>(spec->leadingRatio * 100));
  part[0] = '\0';
  if (spec->textFrameKind == kAreaTextFrame) {
    if (spec->fitMode == 1) std::snprintf(part, sizeof part, ", ＋行方向比率変更");
    if (spec->fitMode == 2) std::snprintf(part, sizeof part, ", ＋列方向比率変更（行送り: %.0f %% ）", percent);
    if (spec->fitMode == 3) std::snprintf(part, sizeof part, ", ＋フォントサイズ変更（行送り: %.0f %% ）", percent);
  } else if (spec->textFrameKind == kPathTextFrame) {
    if (spec->fitMode == 1) std::snprintf(part, sizeof part, ", ＋行方向比率変更");
    if (spec->fitMode == 2) std::snprintf(part, sizeof part, ", ＋フォントサイズ変更");
  }
  if (!Append(out, capacity, part)) return;
  if (spec->onlyWhenOverflowing) Append(out, capacity, ", あふれた場合のみ適用");
}

ResultCode ListVisibleArt(ArtHandle** list, int32_t* count) {
  const MatchingArtSpec spec{kAnyArt, kArtHidden, 0};
  return sAIMatchingArt->GetMatchingArt(&spec, 1, list, count);
}

ResultCode BuildArtInfo(const ArtHandle* list, int32_t count, ArtInfo* info) {
  for (int32_t i = 0; i < count; ++i) ResetArtInfo(&info[i]);
  int32_t assignedGroup = -1;
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = list[i];
    ArtInfo& e = info[i];
    int32_t attributes = 0;
    if (ResultCode r = sAIArt->GetArtUserAttr(art, kArtSelected | kArtHidden | kArtGuide, &attributes)) return r;
    e.spec.flags = (attributes & kArtSelected ? kAssignFlagSelected : 0) | (attributes & kArtHidden ? kAssignFlagHidden : 0);
    LayerHandle layer = nullptr;
    int32_t visible = 1;
    if (sAIArt->GetArtLayer(art, &layer) == kNoErr && layer != nullptr &&
        sAILayer->GetLayerVisible(layer, &visible) == kNoErr && !visible)
      e.spec.flags |= kAssignFlagHidden;
    int16_t type = kUnknownArt;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    e.artKind = type;
    char role[kTagTextMax + 1] = "";
    // A barcode not known for one would be copied as a plain group, its
    // template left on the page.
    const ResultCode known = GetBarcodeRole(art, role);
    if (known != 0 && known != kTagNotFoundErr) return known;
    if (known == 0) {
      if (type == kGroupArt) {
        if (ResultCode r = ReadBarcodeGroupSpec(art, &e.spec)) return r;
        if (e.spec.fieldNumber >= 0) assignedGroup = i;
      } else {
        e.spec.contentKind = kContentNone;
        // A span beyond the entry's range would name another object: the
        // group then counts as not found whole.
        bool inside = false;
        if (assignedGroup >= 0 && std::strcmp(role, kBarcodeRoleLoc) == 0 && i - assignedGroup <= INT16_MAX) {
          if (ResultCode r = IsArtInside(art, list[assignedGroup], &inside)) return r;
        }
        if (inside) info[assignedGroup].spec.barcodeGroupSpan = static_cast<int16_t>(i - assignedGroup);
      }
      e.artKind = kArtKindBarcodeArt;
      continue;
    }
    if (type == kGroupArt) {
      int32_t layerGroup = 0;
      if (sAIArt->IsArtLayerGroup(art, &layerGroup) == kNoErr && layerGroup) e.artKind = kArtKindLayerGroup;
    } else if (type == kPathArt) {
      if (attributes & kArtGuide) e.artKind = kArtKindGuidePath;
    } else if (type == kPlacedArt || type == kRasterArt) {
      if (ResultCode r = ReadArtAssignSpec(art, &e.spec, kContentImage)) return r;
    } else if (type == kTextFrameArt) {
      int16_t frameType = -1;
      if (ResultCode r = sAITextFrame->GetFrameType(art, &frameType)) return r;
      e.spec.textFrameKind = frameType;
      if (ResultCode r = ReadArtAssignSpec(art, &e.spec, kContentText)) return r;
      if (ResultCode r = ReadTextFrameSpec(art, &e.spec, 1)) return r;
    }
  }
  return 0;
}
