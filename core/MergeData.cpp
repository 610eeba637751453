/*
 * Moves a merge field's text into record fields and back. 1D text is cut to 255 bytes at a whole
 * UTF-8 character and split or joined by the "&" rule. 2D text is stored whole, converted to
 * Shift-JIS through the host's character-encoding suite when the record keeps that encoding.
 */
#include "core/MergeData.h"

#include <cstring>
#include <string>

#include "sdk/SuitePointers.h"

std::string_view OneDimensionalMergeText(std::string_view text) {
  if (text.size() <= kMergeOneDimensionalBytes) return text;
  return text.substr(0, WholeUtf8Prefix(text.data(), kMergeOneDimensionalBytes));
}

MergeTextParts SplitAtSingleAmpersand(std::string_view text) {
  MergeTextParts parts;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      parts.main += text[i];
      continue;
    }
    // "a&&b&c" gives main "a&b" and second "c". An "&" at the very start or end always splits, so
    // "&&b" gives second "&b" and "a&" gives an empty second.
    if (i > 0 && i + 1 < text.size() && text[i + 1] == '&') {
      parts.main += '&';
      ++i;
      continue;
    }
    parts.second.assign(text.substr(i + 1));
    break;
  }
  return parts;
}

void StoreMergeText(unsigned char* field, std::string_view text) {
  StoreLengthPrefixed(field, OneDimensionalMergeText(text));
}

ResultCode StoreTwoDMergeText(std::string_view utf8, bool shiftJis, char* out, size_t capacity) {
  // A capacity of zero leaves no room for the terminator.
  if (capacity == 0) return -1;
  if (!shiftJis || utf8.empty()) {
    if (utf8.size() > capacity - 1) return -1;
    std::memcpy(out, utf8.data(), utf8.size());
    out[utf8.size()] = '\0';
    return 0;
  }
  // Shift-JIS never takes more bytes than UTF-8 for the same text.
  std::string converted(utf8.size(), '\0');
  size_t written = 0;
  const SPErr err = sAICharacterEncoding->ConvertBuffer(utf8.data(), utf8.size(), kEncodingUtf8, converted.data(),
                                                        converted.size(), kEncodingShiftJis, &written);
  // Both checks come before any copy, so out stays unchanged on failure.
  if (err != kNoErr || written > capacity - 1) return -1;
  std::memcpy(out, converted.data(), written);
  out[written] = '\0';
  return 0;
}

std::string JoinAtSingleAmpersand(std::string_view main, std::string_view second) {
  std::string out;
  out.reserve(main.size() + second.size() + 8);
  for (char c : main) {
    out += c;
    if (c == '&') out += '&';
  }
  if (!second.empty()) {
    out += '&';
    out.append(second);
  }
  return out;
}

ResultCode TwoDMergeTextToUtf8(const char* data, size_t capacity, bool shiftJis, std::string* out) {
  const std::string_view text(data, strnlen(data, capacity));
  if (!shiftJis || text.empty()) {
    out->assign(text);
    return 0;
  }
  // A half-width kana of one byte takes three in UTF-8.
  std::string converted(text.size() * 3 + 4, '\0');
  size_t written = 0;
  const SPErr err = sAICharacterEncoding->ConvertBuffer(text.data(), text.size(), kEncodingShiftJis, converted.data(),
                                                        converted.size(), kEncodingUtf8, &written);
  if (err != kNoErr) return -1;
  // Only the written bytes are the converted text; the rest of the buffer is dropped.
  converted.resize(written);
  *out = std::move(converted);
  return 0;
}
