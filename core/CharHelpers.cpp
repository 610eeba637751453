#include "core/CharHelpers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/TextHelpers.h"

namespace {

bool IsAsciiLetterOrDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char Partner(char c) {
  switch (c) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '<':
      return '>';
    case '>':
      return '<';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    default:
      return c;
  }
}

// Lead byte of a sequence of n bytes (n = 2..6).
bool IsUtf8Lead(unsigned char c, int n) {
  switch (n) {
    case 2:
      return (c & 0xE0) == 0xC0;
    case 3:
      return (c & 0xF0) == 0xE0;
    case 4:
      return (c & 0xF8) == 0xF0;
    case 5:
      return (c & 0xFC) == 0xF8;
    case 6:
      return (c & 0xFE) == 0xFC;
  }
  return false;
}

}  // namespace

int TrimPartialShiftJis(char* text) {
  const size_t n = std::strlen(text);
  const size_t keep = WholeShiftJisPrefix(text, n);
  text[keep] = '\0';
  return keep < n ? 1 : 0;
}

int TrimPartialUtf8(char* text) {
  const size_t n = std::strlen(text);
  // A lead of an n-byte sequence within the last n - 1 bytes starts an
  // incomplete character; shorter sequences are looked for first.
  for (int seq = 2; seq <= 6; ++seq) {
    for (int back = seq - 1; back >= 1; --back) {
      if (static_cast<size_t>(back) > n) continue;
      if (IsUtf8Lead(static_cast<unsigned char>(text[n - static_cast<size_t>(back)]), seq)) {
        text[n - static_cast<size_t>(back)] = '\0';
        return back;
      }
    }
  }
  return 0;
}

void UnquoteCsvField(char* text) {
  const size_t n = std::strlen(text);
  if (n < 2) return;
  if (n == 2 && text[0] == '"' && text[1] == '"') {
    text[0] = '\0';
    return;
  }
  size_t out = 0;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] == '"') {
      if (++i >= n) break;
    }
    text[out++] = text[i];
  }
  text[out] = '\0';
}

void CopyLengthPrefixed(const unsigned char* from, unsigned char* to) {
  std::memmove(to, from, static_cast<size_t>(from[0]) + 1);
}

void ReplaceNameTailWithNumber(const char* name, long number, char* out, size_t capacity) {
  if (capacity == 0) return;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%ld", number);
  const size_t d = std::strlen(digits), n = std::strlen(name);
  // The name keeps whole characters only.
  std::string result = n > d ? std::string(name, WholeUtf8Prefix(name, n - d)) + digits : std::string(digits);
  const size_t keep = WholeUtf8Prefix(result.c_str(), result.size() < capacity - 1 ? result.size() : capacity - 1);
  std::memcpy(out, result.c_str(), keep);
  out[keep] = '\0';
}

int IsSeparatorChar(char ch, const char* separators) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (separators != nullptr) return c != 0 && std::strchr(separators, ch) != nullptr ? 1 : 0;
  return c >= 32 && c <= 126 && !IsAsciiLetterOrDigit(c) ? 1 : 0;
}

int IsShiftJisLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 1 : 0; }

int IsShiftJisTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC) ? 1 : 0; }

int IsQRKanjiPair(unsigned char lead, unsigned char trail) {
  if (!IsShiftJisLeadByte(lead) || !IsShiftJisTrailByte(trail)) return 0;
  const unsigned code = lead * 256u + trail;
  return (code >= 0x8140 && code <= 0x9FFC) || (code >= 0xE040 && code <= 0xEBBF) ? 1 : 0;
}

int IsQRAlphanumericNonDigit(unsigned char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch != 0 && std::strchr(" $%*+-./:", ch) != nullptr) ? 1 : 0;
}

int IsQRAlphanumericChar(unsigned char ch) { return (ch >= '0' && ch <= '9') || IsQRAlphanumericNonDigit(ch) ? 1 : 0; }

int IsQRAlphanumericData(const unsigned char* data, int32_t length) {
  if (data == nullptr || length <= 0) return 0;
  for (int32_t i = 0; i < length; ++i)
    if (!IsQRAlphanumericChar(data[i])) return 0;
  return 1;
}

int IsQRKanjiData(const unsigned char* data, int32_t length) {
  if (data == nullptr || length <= 0 || length % 2 != 0) return 0;
  for (int32_t i = 0; i < length; i += 2)
    if (!IsQRKanjiPair(data[i], data[i + 1])) return 0;
  return 1;
}

int ReplaceBackslashWithYen(char* text, size_t capacity) {
  size_t n = std::strlen(text);
  if (n > 61) return 0;
  int changed = 0;
  for (size_t i = 0; i < n && n <= 62; ++i) {
    if (text[i] != '\\') continue;
    if (n + 2 > capacity) break;                      // no room for one more byte and the terminator
    std::memmove(text + i + 2, text + i + 1, n - i);  // the rest with its terminator
    text[i] = static_cast<char>(0xC2);
    text[i + 1] = static_cast<char>(0xA5);
    ++n;
    ++i;
    changed = 1;
  }
  return changed;
}

int IsVariableLengthAi(const char* identifier) {
  static const char* const kFixed[] = {"00", "01", "02", "03", "04", "11", "12", "13", "14", "15", "16",
                                       "17", "18", "19", "20", "31", "32", "33", "34", "35", "36", "41"};
  if (identifier == nullptr || identifier[0] == '\0' || identifier[1] == '\0') return 1;
  for (const char* p : kFixed)
    if (identifier[0] == p[0] && identifier[1] == p[1]) return 0;
  return 1;
}

int AppendAiDelimiterPair(char ch, char* list, size_t capacity) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 128 || IsAsciiLetterOrDigit(c)) return 0;
  const size_t n = std::strlen(list);
  if (n + 3 > capacity) return 0;
  list[n] = ch;
  list[n + 1] = Partner(ch);
  list[n + 2] = '\0';
  return 1;
}

int IsAiDelimiterMatch(char ch, char open) {
  const unsigned char c = static_cast<unsigned char>(ch);
  if (c >= 128 || IsAsciiLetterOrDigit(c)) return 0;
  return ch == open || ch == Partner(open) ? 1 : 0;
}
