/*
 * Text helpers for code that mixes UTF-8, Shift-JIS and UTF-16: whole-character prefixes,
 * printf-style formatting into fixed buffers, one-length-byte strings, and conversions through the
 * Windows API or the host's character-encoding suite. FormatUtf8V sends formats without UTF-8
 * characters straight to the C-locale formatter. A format that holds UTF-8 characters is widened
 * and its arguments collected in order, then each conversion is formatted on its own and the
 * result narrowed back to UTF-8. Every cut stops at a character boundary, so no partial sequence
 * reaches an output buffer.
 */
#include "core/TextHelpers.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>
#include <windows.h>

#include "core/CharHelpers.h"
#include "sdk/SuitePointers.h"

namespace {

// Number of continuation bytes a UTF-8 lead byte announces; -1 for a byte
// that cannot start a sequence.
int Utf8Continuations(unsigned char c) {
  if (c < 0x80) return 0;
  if ((c & 0xE0) == 0xC0) return 1;
  if ((c & 0xF0) == 0xE0) return 2;
  if ((c & 0xF8) == 0xF0) return 3;
  // The old five- and six-byte lead forms are accepted too; only continuation bytes 0x80 to 0xBF
  // and bytes 0xFE and 0xFF give -1.
  if ((c & 0xFC) == 0xF8) return 4;
  if ((c & 0xFE) == 0xFC) return 5;
  return -1;
}

// The lead bytes of a two-byte Shift-JIS character; ASCII and the one-byte katakana range 0xA1 to
// 0xDF stay single.
bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Numbers are formatted in the "C" locale whatever the process has set.
_locale_t CLocale() {
  // Created on the first call and kept for the life of the process; C++ makes the initialisation
  // of a function-local static run once.
  static _locale_t c = _create_locale(LC_ALL, "C");
  return c;
}

bool FormatCV(std::string* out, const char* format, va_list args) {
  // Most texts are short: made once into a buffer that holds them.
  char shortText[256];
  va_list once;
  // The first attempt consumes a copy, so args is still unread if the text needs the long path.
  va_copy(once, args);
  const int made = _vsnprintf_l(shortText, sizeof shortText, format, CLocale(), once);
  va_end(once);
  // A negative or too-large count means the text and terminator did not fit in 256 bytes; 300
  // characters, for example, are counted and then formatted again.
  if (made >= 0 && static_cast<size_t>(made) < sizeof shortText) {
    out->assign(shortText, static_cast<size_t>(made));
    return true;
  }
  va_list count;
  va_copy(count, args);
  const int n = _vscprintf_l(format, CLocale(), count);
  va_end(count);
  if (n < 0) return false;
  // One extra byte for the terminator that _vsnprintf_l writes; the resize below drops it.
  out->assign(static_cast<size_t>(n) + 1, '\0');
  // args itself is consumed here, its last use.
  if (_vsnprintf_l(out->data(), out->size(), format, CLocale(), args) != n) return false;
  out->resize(static_cast<size_t>(n));
  return true;
}

bool FormatC(std::string* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const bool ok = FormatCV(out, format, args);
  va_end(args);
  return ok;
}

// The wide path: UTF-16 text of the platform widened to the run-time
// library's wchar_t, which is 32 bits here.
bool Utf8ToWide(const char* s, std::wstring* out) {
  // With -1 as the length, n includes the terminator, so the loop below stops one unit short of
  // it.
  int n = MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  if (n <= 0) return false;
  std::u16string u(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, s, -1, u.data(), n);
  out->clear();
  // Joins each high-low surrogate pair into one code point, for example D83D DE00 into 0x1F600; a
  // lone surrogate is copied as it stands.
  for (size_t i = 0; i + 1 < u.size(); ++i) {
    char32_t c = u[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    }
    out->push_back(static_cast<wchar_t>(c));
  }
  return true;
}

bool WideToUtf8(const std::wstring& w, std::string* out) {
  std::u16string u;
  for (wchar_t wc : w) {
    char32_t c = static_cast<char32_t>(wc);
    // Code points above 0xFFFF are split back into a surrogate pair: 0x1F600 gives D83D DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      u.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      u.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      u.push_back(static_cast<char16_t>(c));
    }
  }
  out->clear();
  // An empty input is success with an empty result.
  if (u.empty()) return true;
  int n = WideCharToMultiByte(CP_UTF8, 0, u.data(), static_cast<int>(u.size()), nullptr, 0, nullptr, nullptr);
  if (n <= 0) return false;
  out->resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_UTF8, 0, u.data(), static_cast<int>(u.size()), out->data(), n, nullptr, nullptr);
  return true;
}

// One argument of a format, taken from the argument list in order.
struct FormatArg {
  char kind;  // 'i' int, 'l' long, 'L' long long, 'd' double, 's' string, 'p' pointer
  long long i;
  double d;
  const void* p;
};

// The arguments of one conversion: its '*' values first, then its value.
bool TakeArgument(wchar_t conv, const std::wstring& length, va_list& ap, std::vector<std::wstring>* strings,
                  std::vector<FormatArg>* argv) {
  switch (conv) {
    case L's': {
      // A null string argument is formatted as "(null)" instead of being read.
      const char* s = va_arg(ap, const char*);
      std::wstring ws;
      if (!Utf8ToWide(s ? s : "(null)", &ws)) return false;
      strings->push_back(ws);
      // Strings are kept in strings and referred to by index, so growth of that vector never
      // leaves an argument pointing at moved storage.
      argv->push_back(FormatArg{'s', static_cast<long long>(strings->size() - 1), 0, nullptr});
      return true;
    }
    // A %c argument arrives promoted to int.
    case L'c':
      argv->push_back(FormatArg{'i', va_arg(ap, int), 0, nullptr});
      return true;
    case L'd': case L'i': case L'u': case L'x': case L'X': case L'o':
      // The integer is read at the width its length modifier implies; no modifier, h and hh all
      // read an int.
      if (length == L"ll" || length == L"q" || length == L"j")
        argv->push_back(FormatArg{'L', va_arg(ap, long long), 0, nullptr});
      else if (length == L"l" || length == L"z" || length == L"t")
        argv->push_back(FormatArg{'l', va_arg(ap, long), 0, nullptr});
      else
        argv->push_back(FormatArg{'i', va_arg(ap, int), 0, nullptr});
      return true;
    // Every floating conversion is read from the list as a double.
    case L'f': case L'F': case L'e': case L'E': case L'g': case L'G': case L'a': case L'A':
      argv->push_back(FormatArg{'d', 0, va_arg(ap, double), nullptr});
      return true;
    case L'p':
      argv->push_back(FormatArg{'p', 0, 0, va_arg(ap, const void*)});
      return true;
    // An unknown conversion letter fails the whole format.
    default:
      return false;
  }
}

// Walks the widened format: collects the arguments in order and rewrites
// every %s (and %-10s style) as %ls, so that the wide formatter sees UTF-8
// arguments as text.
bool CollectArguments(const std::wstring& wformat, va_list args, std::wstring* rewritten,
                      std::vector<std::wstring>* strings, std::vector<FormatArg>* argv) {
  va_list ap;
  // Works on a copy, so the caller's va_list is left unconsumed for the later passes.
  va_copy(ap, args);
  bool ok = true;
  for (size_t i = 0; ok && i < wformat.size(); ++i) {
    rewritten->push_back(wformat[i]);
    if (wformat[i] != L'%') continue;
    size_t j = i + 1;
    // %% is copied through as two characters and takes no argument.
    if (j < wformat.size() && wformat[j] == L'%') {
      rewritten->push_back(L'%');
      i = j;
      continue;
    }
    std::wstring spec;  // flags, width, precision
    while (j < wformat.size() && std::wcschr(L"-+ #0123456789.*", wformat[j]) != nullptr) {
      // Each '*' takes an int argument, in format order, before the conversion's own value.
      if (wformat[j] == L'*') argv->push_back(FormatArg{'i', va_arg(ap, int), 0, nullptr});
      spec.push_back(wformat[j++]);
    }
    std::wstring length;
    while (j < wformat.size() && std::wcschr(L"hlLqjzt", wformat[j]) != nullptr) length.push_back(wformat[j++]);
    // A format that ends after '%' or its modifiers, or that uses an unsupported letter, fails
    // here.
    if (j >= wformat.size() || !TakeArgument(wformat[j], length, ap, strings, argv)) {
      ok = false;
      break;
    }
    const wchar_t conv = wformat[j];
    *rewritten += spec;
    // %s becomes %ls, so the wide formatter reads the widened copy kept in strings.
    if (conv == L's') *rewritten += L"ls";
    else if (conv == L'p') rewritten->push_back(conv);
    else if (std::wcschr(L"fFeEgGaA", conv) != nullptr) *rewritten += (length == L"L" ? std::wstring() : length) + conv;
    else *rewritten += length + conv;
    i = j;
  }
  va_end(ap);
  return ok;
}

// A numeric conversion: plain ASCII, formatted in the "C" locale.
bool FormatNumberPiece(const std::wstring& piece, int stars, const int* star, const FormatArg& a, std::wstring* out) {
  // The piece is ASCII (flags, digits, modifiers and a letter), so narrowing it unit by unit loses
  // nothing.
  const std::string narrowPiece(piece.begin(), piece.end());
  std::string text;
  auto fmt = [&](auto value) {
    // Up to two '*' values go before the value, in the order CollectArguments took them.
    if (stars == 0) return FormatC(&text, narrowPiece.c_str(), value);
    if (stars == 1) return FormatC(&text, narrowPiece.c_str(), star[0], value);
    return FormatC(&text, narrowPiece.c_str(), star[0], star[1], value);
  };
  bool ok = false;
  switch (a.kind) {
    case 'i': ok = fmt(static_cast<int>(a.i)); break;
    case 'l': ok = fmt(static_cast<long>(a.i)); break;
    case 'L': ok = fmt(a.i); break;
    case 'd': ok = fmt(a.d); break;
    case 'p': ok = fmt(a.p); break;
  }
  if (ok) out->append(text.begin(), text.end());
  return ok;
}

// A string conversion: widths and precisions count characters here, so the
// wide formatter does it, in a buffer grown until the piece fits.
bool FormatStringPiece(const std::wstring& piece, int stars, const int* star, const std::wstring& arg,
                       std::wstring* out) {
  // The first size allows for the argument, the '*' width and 256 spare units; abs covers a
  // negative, left-justifying width.
  std::vector<wchar_t> buf(arg.size() + static_cast<size_t>(std::abs(star[0])) + 256);
  int n = -1;
  // swprintf returns a negative count when the buffer is too small, so it is retried up to eight
  // times, each with four times the room.
  for (int attempt = 0; attempt < 8 && n < 0; ++attempt) {
    if (stars == 0) n = std::swprintf(buf.data(), buf.size(), piece.c_str(), arg.c_str());
    else if (stars == 1) n = std::swprintf(buf.data(), buf.size(), piece.c_str(), star[0], arg.c_str());
    else n = std::swprintf(buf.data(), buf.size(), piece.c_str(), star[0], star[1], arg.c_str());
    if (n < 0) buf.resize(buf.size() * 4);
  }
  if (n < 0) return false;
  out->append(buf.data(), static_cast<size_t>(n));
  return true;
}

// A format holding multi-byte UTF-8 characters, formatted through wide
// strings: each conversion with the argument it consumes.
bool WideFormat(const char* format, va_list args, std::string* result) {
  std::wstring wformat;
  if (!Utf8ToWide(format, &wformat)) return false;
  std::vector<std::wstring> strings;
  std::vector<FormatArg> argv;
  std::wstring rewritten;
  if (!CollectArguments(wformat, args, &rewritten, &strings, &argv)) return false;
  std::wstring out;
  size_t argIndex = 0;
  // Second walk over the rewritten format; each conversion takes entries from argv in the same
  // order CollectArguments appended them.
  for (size_t i = 0; i < rewritten.size(); ++i) {
    if (rewritten[i] != L'%') {
      out.push_back(rewritten[i]);
      continue;
    }
    if (i + 1 < rewritten.size() && rewritten[i + 1] == L'%') {
      out.push_back(L'%');
      ++i;
      continue;
    }
    size_t j = i + 1;
    int stars = 0;
    // Length modifiers are skipped as well, since the rewritten piece still carries them; j stops
    // on the conversion letter.
    while (j < rewritten.size() && std::wcschr(L"-+ #0123456789.*hlLqjzt", rewritten[j]) != nullptr) {
      if (rewritten[j] == L'*') ++stars;
      ++j;
    }
    // For example, "%-10ls" with its argument is formatted alone and appended to out.
    const std::wstring piece = rewritten.substr(i, j - i + 1);
    int star[2] = {0, 0};
    // The '*' values come first in argv, followed by the converted value.
    for (int s = 0; s < stars && s < 2; ++s) star[s] = static_cast<int>(argv[argIndex++].i);
    const FormatArg& a = argv[argIndex++];
    const bool ok = a.kind == 's' ? FormatStringPiece(piece, stars, star, strings[static_cast<size_t>(a.i)], &out)
                                  : FormatNumberPiece(piece, stars, star, a, &out);
    if (!ok) return false;
    i = j;
  }
  return WideToUtf8(out, result);
}

}  // namespace

namespace {

// Bytes from i on that are ASCII, eight at a time: a run of them is whole
// characters in either encoding.
size_t SkipAsciiWords(const char* text, size_t i, size_t length) {
  // Stops at the first eight-byte word that WordHasHighByte flags; a tail shorter than eight bytes
  // is left to the caller's character loop.
  for (; i + 8 <= length; i += 8)
    if (WordHasHighByte(TextWord(text + i))) break;
  return i;
}

}  // namespace

size_t WholeUtf8Prefix(const char* text, size_t length) {
  // ASCII runs are skipped a word at a time; from the first high byte on, whole sequences are
  // stepped over.
  size_t i = SkipAsciiWords(text, 0, length);
  while (i < length) {
    const int n = Utf8Continuations(static_cast<unsigned char>(text[i]));
    if (n < 0) {  // a stray continuation byte counts as one character
      ++i;
      continue;
    }
    // A sequence that would run past length is left out. With "ab", then a three-byte character,
    // then "c", length 4 gives 2 and length 5 gives 5.
    if (i + 1 + static_cast<size_t>(n) > length) break;
    i += 1 + static_cast<size_t>(n);
  }
  return i;
}

size_t WholeShiftJisPrefix(const char* text, size_t length) {
  size_t i = SkipAsciiWords(text, 0, length);
  while (i < length) {
    // A lead byte counts as two bytes whatever follows it, so a lead in the last position is left
    // out of the prefix.
    const size_t n = IsShiftJisLead(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + n > length) break;
    i += n;
  }
  return i;
}

size_t CharacterByteCount(const char* text, size_t remaining, int encoding) {
  if (remaining == 0) return 0;
  const auto c = static_cast<unsigned char>(text[0]);
  size_t n = 1;
  // Any encoding other than kEncodingUtf8 is treated as Shift-JIS.
  if (encoding == kEncodingUtf8) {
    const int more = Utf8Continuations(c);
    if (more > 0) n = 1 + static_cast<size_t>(more);
  } else if (IsShiftJisLead(c)) {
    n = 2;
  }
  // Returns 0 when the character would not fit in remaining, so a cut character is told apart from
  // a one-byte one.
  return n <= remaining ? n : 0;
}

int FormatUtf8V(char* out, size_t capacity, const char* format, va_list args) {
  if (out == nullptr || capacity == 0) return -1;
  // out is emptied first, so every failure still leaves a terminated string.
  out[0] = '\0';
  std::string result;
  // Formats with no UTF-8 multibyte sequence take the plain C-locale path.
  if (!ContainsUtf8Sequence(format)) {
    if (!FormatCV(&result, format, args)) return -1;
  } else if (!WideFormat(format, args, &result)) {
    return -1;
  }
  // On overflow the result is cut to capacity - 1 bytes at a whole character, terminated, and -1
  // is returned. For example, capacity 4 with "ab" plus a three-byte character keeps "ab".
  if (result.size() + 1 > capacity) {
    const size_t keep = WholeUtf8Prefix(result.data(), capacity - 1);
    std::memcpy(out, result.data(), keep);
    out[keep] = '\0';
    return -1;
  }
  std::memcpy(out, result.c_str(), result.size() + 1);
  // Otherwise the byte count, not counting the terminator.
  return static_cast<int>(result.size());
}

int FormatUtf8(char* out, size_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatUtf8V(out, capacity, format, args);
  va_end(args);
  return n;
}

bool ContainsUtf8Sequence(const char* text) {
  if (text == nullptr) return false;
  const size_t length = std::strlen(text);
  // Text of one byte or none cannot hold a multibyte sequence.
  if (length <= 1) return false;
  size_t i = 0;
  while (i < length && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  if (i == length) return false;
  const int n = Utf8Continuations(static_cast<unsigned char>(text[i]));
  // Only the first non-ASCII character is checked; a well-formed lead with its continuation bytes
  // makes the whole text count as UTF-8.
  if (n <= 0 || i + static_cast<size_t>(n) >= length) return false;
  for (int k = 1; k <= n; ++k)
    if ((static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
  return true;
}

unsigned char* CToLengthPrefixed(char* buffer) {
  const size_t n = std::strlen(buffer);
  // Text of 256 bytes or more cannot be described by one length byte, and the buffer is left
  // unchanged.
  if (n >= 256) return nullptr;
  // The text shifts one byte right over its own terminator, so no extra room is needed, but the
  // result is no longer NUL-terminated.
  std::memmove(buffer + 1, buffer, n);
  buffer[0] = static_cast<char>(n);
  return reinterpret_cast<unsigned char*>(buffer);
}

bool StoreLengthPrefixed(unsigned char* field, std::string_view text) {
  if (text.size() > 255) return false;
  // field must hold 1 + text.size() bytes.
  field[0] = static_cast<unsigned char>(text.size());
  if (!text.empty()) std::memcpy(field + 1, text.data(), text.size());
  return true;
}

std::string_view LengthPrefixedView(const unsigned char* field) {
  if (field == nullptr) return std::string_view();
  return std::string_view(reinterpret_cast<const char*>(field + 1), field[0]);
}

void LengthPrefixedToC(const unsigned char* field, char* out) {
  const std::string_view v = LengthPrefixedView(field);
  if (!v.empty()) std::memcpy(out, v.data(), v.size());
  // out must hold up to 256 bytes: 255 of text and the terminator.
  out[v.size()] = '\0';
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string wide;
  if (text.empty()) return wide;
  // Converts exactly text.size() bytes, so embedded NULs count and no terminator is added. Invalid
  // UTF-8 or a failed conversion gives an empty string.
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (units <= 0) return wide;
  wide.resize(static_cast<size_t>(units));
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  return wide;
}

namespace {

// The code point at text[i] and the units it takes.
uint32_t CodePointAt(const char16_t* text, size_t length, size_t i, size_t* units) {
  const char16_t u = text[i];
  *units = 1;
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
    *units = 2;
    return 0x10000 + ((uint32_t{u} - 0xD800) << 10) + (uint32_t{text[i + 1]} - 0xDC00);
  }
  // A lone surrogate becomes U+FFFD, three bytes in UTF-8.
  if (u >= 0xD800 && u <= 0xDFFF) return 0xFFFD;
  return u;
}

// For example, 0xE9 needs 2 bytes, 0x3042 needs 3 and 0x1F600 needs 4.
size_t Utf8Bytes(uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

}  // namespace

size_t Utf16ToUtf8(const char16_t* text, size_t length, char* out, size_t capacity) {
  if (capacity == 0) return 0;
  size_t written = 0;
  for (size_t i = 0; i < length;) {
    size_t units = 0;
    const uint32_t cp = CodePointAt(text, length, i, &units);
    const size_t n = Utf8Bytes(cp);
    // One byte is kept for the terminator; a character that would not fit ends the copy instead of
    // being split.
    if (written + n > capacity - 1) break;
    if (n == 1) {
      out[written] = static_cast<char>(cp);
    } else {
      // The lead-byte marks, indexed by sequence length 2 to 4.
      static const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
      // Continuation bytes are filled from the last, six bits each, and the lead takes the
      // remaining high bits; 0x3042 gives E3 81 82.
      for (size_t k = n - 1; k > 0; --k) out[written + k] = static_cast<char>(0x80 | ((cp >> (6 * (n - 1 - k))) & 0x3F));
      out[written] = static_cast<char>(lead[n] | (cp >> (6 * (n - 1))));
    }
    written += n;
    i += units;
  }
  out[written] = '\0';
  return written;
}

// The same walk as Utf16ToUtf8 without writing; a buffer for that call needs this count plus one.
size_t Utf8LengthOfUtf16(const char16_t* text, size_t length) {
  size_t bytes = 0;
  for (size_t i = 0; i < length;) {
    size_t units = 0;
    bytes += Utf8Bytes(CodePointAt(text, length, i, &units));
    i += units;
  }
  return bytes;
}

char* ShiftJisToUtf8InPlace(char* text, size_t capacity) {
  // The host error is dropped; the text is still terminated, and empty after a hard failure.
  ConvertShiftJisToUtf8InPlace(text, capacity);
  return text;
}

int32_t ConvertShiftJisToUtf8InPlace(char* text, size_t capacity) {
  size_t written = 0;
  SPErr err = sAICharacterEncoding->ConvertBuffer(text, std::strlen(text), kEncodingShiftJis, text, capacity,
                                                  kEncodingUtf8, &written);
  // A short buffer counts as success, with the text truncated.
  if (err == kBufferTooShortErr) {
    // The host wrote whole characters; trim again in case it did not.
    written = WholeUtf8Prefix(text, written < capacity ? written : capacity);
    err = kNoErr;
  } else if (err != kNoErr) {
    // Any other error leaves an empty string.
    written = 0;
  }
  text[written] = '\0';
  return err;
}

char* Utf8ToShiftJisInPlace(char* text, int failOnUnmappable) {
  const size_t length = std::strlen(text);
  // The output is bounded by the UTF-8 length, and the spare byte is room for a terminator.
  std::vector<char> temp(length + 1, '\0');
  size_t written = 0;
  const SPErr err = sAICharacterEncoding->ConvertBuffer(text, length, kEncodingUtf8, temp.data(), length,
                                                        kEncodingShiftJis, &written);
  // With failOnUnmappable set, an unmappable character returns null and leaves text as it was;
  // otherwise whatever was converted is kept.
  if (err == kUnmappableErr && failOnUnmappable) return nullptr;
  if (err != kNoErr && err != kUnmappableErr) return nullptr;
  std::memcpy(text, temp.data(), written);
  text[written] = '\0';
  return text;
}

SPErr ShiftJisToUtf8Text(std::string_view sjis, std::string* out) {
  out->clear();
  if (sjis.empty()) return kNoErr;
  // A one-byte katakana takes three bytes in UTF-8.
  std::string converted(sjis.size() * 3 + 4, '\0');
  size_t written = 0;
  const SPErr err = sAICharacterEncoding->ConvertBuffer(sjis.data(), sjis.size(), kEncodingShiftJis, converted.data(),
                                                        converted.size(), kEncodingUtf8, &written);
  // Unmappable characters still yield the converted text, along with that code.
  if (err != kNoErr && err != kUnmappableErr) return err;
  // written is clamped to the buffer's size.
  converted.resize(written < converted.size() ? written : converted.size());
  *out = std::move(converted);
  return err;
}

std::string ShiftJisTextToUtf8(std::string_view sjis) {
  std::string out;
  // The error is dropped; a hard failure gives an empty string.
  ShiftJisToUtf8Text(sjis, &out);
  return out;
}

std::string Utf8TextToShiftJis(std::string_view utf8) {
  if (utf8.empty()) return std::string();
  // The Shift-JIS output gets the UTF-8 length plus four bytes of room.
  std::string out(utf8.size() + 4, '\0');
  size_t written = 0;
  const SPErr err = sAICharacterEncoding->ConvertBuffer(utf8.data(), utf8.size(), kEncodingUtf8, out.data(),
                                                        out.size(), kEncodingShiftJis, &written);
  // A hard failure gives an empty string; with unmappable characters, the converted part is kept.
  if (err != kNoErr && err != kUnmappableErr) return std::string();
  out.resize(written);
  return out;
}
