// MultiByteToWideChar and WideCharToMultiByte for UTF-8 and code page 932.
#include "win/codepage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "cp932_table.h"
#include "internal.h"

namespace {

namespace cp932 = vexawin::cp932;

constexpr char16_t kReplacementChar = 0xFFFD;
// The platform's Unicode default character of code page 932 (KATAKANA MIDDLE
// DOT), produced for byte sequences that name no character.
constexpr char16_t kCp932UnicodeDefault = 0x30FB;
constexpr uint16_t kNoCode = 0xFFFF;

// Japanese systems run with 932 as their ANSI code page.
bool IsCp932(UINT codePage) { return codePage == CP_SJIS || codePage == CP_ACP; }

// Collects whole characters into the caller's buffer, or only counts them when
// there is none. A character that does not fit stops the conversion.
template <typename Unit>
class Output {
 public:
  Output(Unit* dest, size_t capacity) : dest_(dest), capacity_(capacity) {}

  bool Put(const Unit* units, size_t n) {
    if (dest_ != nullptr) {
      if (capacity_ - count_ < n) return false;
      // A character is four units at most: stored one by one, not copied.
      for (size_t i = 0; i < n; ++i) dest_[count_ + i] = units[i];
    }
    count_ += n;
    return true;
  }
  bool Put(Unit unit) { return Put(&unit, 1); }
  size_t count() const { return count_; }

 private:
  Unit* dest_;
  size_t capacity_;
  size_t count_ = 0;
};

enum class Outcome { kDone, kInvalid, kFull };

int Finish(Outcome outcome, size_t count) {
  if (outcome == Outcome::kInvalid) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (outcome == Outcome::kFull || count > size_t(INT_MAX)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return int(count);
}

bool PutCodePoint(Output<char16_t>& out, char32_t cp) {
  if (cp < 0x10000) return out.Put(char16_t(cp));
  cp -= 0x10000;
  const char16_t pair[2] = {char16_t(0xD800 + (cp >> 10)), char16_t(0xDC00 + (cp & 0x3FF))};
  return out.Put(pair, 2);
}

// Ill-formed input is replaced by U+FFFD once per maximal subpart, the
// practice the Unicode standard recommends and the platform follows.
Outcome DecodeUtf8(const unsigned char* s, size_t n, bool strict, Output<char16_t>& out) {
  size_t i = 0;
  while (i < n) {
    const unsigned lead = s[i];
    if (lead < 0x80) {
      if (!out.Put(char16_t(lead))) return Outcome::kFull;
      ++i;
      continue;
    }
    int more = 0;
    unsigned low = 0x80, high = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;   // no overlong forms
      if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    }
    size_t j = i + 1;
    bool whole = more > 0;
    for (int k = 0; k < more; ++k, ++j) {
      if (j >= n || s[j] < low || s[j] > high) {
        whole = false;
        break;
      }
      cp = (cp << 6) | (s[j] & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
    if (!whole) {
      if (strict) return Outcome::kInvalid;
      if (!out.Put(kReplacementChar)) return Outcome::kFull;
      i = more > 0 ? j : i + 1;
      continue;
    }
    if (!PutCodePoint(out, cp)) return Outcome::kFull;
    i = j;
  }
  return Outcome::kDone;
}

Outcome EncodeUtf8(const char16_t* s, size_t n, bool strict, Output<char>& out) {
  for (size_t i = 0; i < n; ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (cp <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
        ++i;
      } else if (strict) {
        return Outcome::kInvalid;
      } else {
        cp = kReplacementChar;
      }
    }
    char bytes[4];
    size_t len;
    if (cp < 0x80) {
      bytes[0] = char(cp);
      len = 1;
    } else if (cp < 0x800) {
      bytes[0] = char(0xC0 | (cp >> 6));
      bytes[1] = char(0x80 | (cp & 0x3F));
      len = 2;
    } else if (cp < 0x10000) {
      bytes[0] = char(0xE0 | (cp >> 12));
      bytes[1] = char(0x80 | ((cp >> 6) & 0x3F));
      bytes[2] = char(0x80 | (cp & 0x3F));
      len = 3;
    } else {
      bytes[0] = char(0xF0 | (cp >> 18));
      bytes[1] = char(0x80 | ((cp >> 12) & 0x3F));
      bytes[2] = char(0x80 | ((cp >> 6) & 0x3F));
      bytes[3] = char(0x80 | (cp & 0x3F));
      len = 4;
    }
    if (!out.Put(bytes, len)) return Outcome::kFull;
  }
  return Outcome::kDone;
}

// Invalid code page 932 input: a pair whose trail byte is in range but names
// no character decodes as a unit to U+30FB, as on the platform. A lead byte
// followed by a byte that cannot be a trail byte (or by the end of the input)
// decodes alone to U+30FB and the next byte is read afresh, so a damaged
// character never swallows a delimiter or the terminating NUL. The single
// bytes 0xA0 and 0xFD-0xFF decode to U+F8F0-U+F8F3 but count as invalid
// under MB_ERR_INVALID_CHARS, as the platform treats them.
Outcome DecodeCp932(const unsigned char* s, size_t n, bool strict, Output<char16_t>& out) {
  size_t i = 0;
  while (i < n) {
    const unsigned lead = s[i];
    char16_t unit;
    if (!cp932::IsLeadByte(lead)) {
      if (strict && (lead == 0xA0 || lead >= 0xFD)) return Outcome::kInvalid;
      unit = cp932::kSingleByte[lead];
      ++i;
    } else if (i + 1 < n && cp932::IsTrailByte(s[i + 1])) {
      unit = cp932::kDoubleByte[cp932::LeadIndex(lead)][s[i + 1] - cp932::kTrailFirst];
      if (unit == 0) {
        if (strict) return Outcome::kInvalid;
        unit = kCp932UnicodeDefault;
      }
      i += 2;
    } else {
      if (strict) return Outcome::kInvalid;
      unit = kCp932UnicodeDefault;
      ++i;
    }
    if (!out.Put(unit)) return Outcome::kFull;
  }
  return Outcome::kDone;
}

// Code of each UTF-16 unit in code page 932 (a byte, or lead << 8 | trail),
// kNoCode where there is none. Pairs listed in kDecodeOnly repeat a character
// that the platform encodes with another pair, so they are left out.
const uint16_t* Cp932EncodeTable() {
  static const std::unique_ptr<uint16_t[]> table = [] {
    std::unique_ptr<uint16_t[]> t(new uint16_t[0x10000]);
    std::fill(t.get(), t.get() + 0x10000, kNoCode);
    for (unsigned byte = 0; byte < 256; ++byte) {
      if (!cp932::IsLeadByte(byte)) t[cp932::kSingleByte[byte]] = uint16_t(byte);
    }
    const uint16_t* skip = cp932::kDecodeOnly;
    const uint16_t* skipEnd = cp932::kDecodeOnly + cp932::kDecodeOnlyCount;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
      if (!cp932::IsLeadByte(lead)) continue;
      for (int trail = cp932::kTrailFirst; trail <= cp932::kTrailLast; ++trail) {
        const uint16_t unit = cp932::kDoubleByte[cp932::LeadIndex(lead)][trail - cp932::kTrailFirst];
        if (unit == 0) continue;
        const uint16_t code = uint16_t(lead << 8 | unsigned(trail));
        while (skip != skipEnd && *skip < code) ++skip;
        if (skip != skipEnd && *skip == code) continue;
        t[unit] = code;
      }
    }
    return t;
  }();
  return table.get();
}

// Code page 932 has no best-fit mappings here: every UTF-16 unit without an
// exact code becomes the default character. The platform converts unit by
// unit, so a surrogate pair becomes two default characters.
Outcome EncodeCp932(const char16_t* s, size_t n, const char* defaultChar, bool* usedDefault,
                    Output<char>& out) {
  char fallback[2] = {'?', 0};
  size_t fallbackLen = 1;
  if (defaultChar != nullptr) {
    fallback[0] = defaultChar[0];
    const unsigned first = static_cast<unsigned char>(defaultChar[0]);
    if (cp932::IsLeadByte(first) && cp932::IsTrailByte(static_cast<unsigned char>(defaultChar[1]))) {
      fallback[1] = defaultChar[1];
      fallbackLen = 2;
    }
  }
  const uint16_t* table = Cp932EncodeTable();
  for (size_t i = 0; i < n; ++i) {
    const uint16_t code = table[s[i]];
    bool fits;
    if (code == kNoCode) {
      *usedDefault = true;
      fits = out.Put(fallback, fallbackLen);
    } else if (code < 0x100) {
      fits = out.Put(char(code));
    } else {
      const char pair[2] = {char(code >> 8), char(code & 0xFF)};
      fits = out.Put(pair, 2);
    }
    if (!fits) return Outcome::kFull;
  }
  return Outcome::kDone;
}

}  // namespace

VEXAWIN_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH source, int sourceBytes,
                                    LPWSTR dest, int destUnits) {
  if (source == nullptr || sourceBytes == 0 || sourceBytes < -1 || destUnits < 0 ||
      (dest == nullptr && destUnits != 0) ||
      static_cast<const void*>(source) == static_cast<const void*>(dest)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (codePage != CP_UTF8 && !IsCp932(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~MB_ERR_INVALID_CHARS) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const size_t length = sourceBytes == -1 ? std::strlen(source) + 1 : size_t(sourceBytes);
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(source);
  Output<char16_t> out(destUnits == 0 ? nullptr : dest, size_t(destUnits));
  const Outcome outcome = codePage == CP_UTF8 ? DecodeUtf8(bytes, length, strict, out)
                                              : DecodeCp932(bytes, length, strict, out);
  return Finish(outcome, out.count());
}

VEXAWIN_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH source, int sourceUnits,
                                    LPSTR dest, int destBytes, LPCCH defaultChar,
                                    LPBOOL usedDefaultChar) {
  if (source == nullptr || sourceUnits == 0 || sourceUnits < -1 || destBytes < 0 ||
      (dest == nullptr && destBytes != 0) ||
      static_cast<const void*>(source) == static_cast<const void*>(dest)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t length =
      sourceUnits == -1 ? std::char_traits<char16_t>::length(source) + 1 : size_t(sourceUnits);
  Output<char> out(destBytes == 0 ? nullptr : dest, size_t(destBytes));
  if (codePage == CP_UTF8) {
    if (defaultChar != nullptr || usedDefaultChar != nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    if ((flags & ~WC_ERR_INVALID_CHARS) != 0) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
    const Outcome outcome = EncodeUtf8(source, length, (flags & WC_ERR_INVALID_CHARS) != 0, out);
    return Finish(outcome, out.count());
  }
  if (!IsCp932(codePage)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if ((flags & ~WC_NO_BEST_FIT_CHARS) != 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  bool used = false;
  const Outcome outcome = EncodeCp932(source, length, defaultChar, &used, out);
  if (usedDefaultChar != nullptr) *usedDefaultChar = used ? TRUE : FALSE;
  return Finish(outcome, out.count());
}

bool vexawin::Utf16ToUtf8(const char16_t* text, std::string& utf8) {
  const size_t length = std::char_traits<char16_t>::length(text);
  // Three bytes a unit at most (a pair makes four): one pass into that room.
  std::string bytes(length * 3, '\0');
  Output<char> out(bytes.empty() ? nullptr : &bytes[0], bytes.size());
  if (EncodeUtf8(text, length, true, out) != Outcome::kDone) return false;
  bytes.resize(out.count());
  utf8.swap(bytes);
  return true;
}
