#include "Text.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace host {

bool Utf8ToUtf16(const std::string& in, std::u16string* out) {
  out->clear();
  if (in.empty()) return true;
  int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()),
                              nullptr, 0);
  if (n <= 0) return false;
  out->resize(static_cast<size_t>(n));
  return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()),
                             out->data(), n) == n;
}

bool Utf16ToUtf8(const std::u16string& in, std::string* out) {
  out->clear();
  if (in.empty()) return true;
  int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()),
                              nullptr, 0, nullptr, nullptr);
  if (n <= 0) return false;
  out->resize(static_cast<size_t>(n));
  return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, in.data(), static_cast<int>(in.size()),
                             out->data(), n, nullptr, nullptr) == n;
}

namespace {

void AppendQuoted(char c, std::string* out) {
  switch (c) {
    case '\n': *out += "\\n"; break;
    case '\r': *out += "\\r"; break;
    case '\t': *out += "\\t"; break;
    case '"': *out += "\\\""; break;
    case '\\': *out += "\\\\"; break;
    default: *out += c;
  }
}

void AppendHexByte(unsigned char c, std::string* out) {
  static const char kHex[] = "0123456789ABCDEF";
  *out += "\\x";
  *out += kHex[c >> 4];
  *out += kHex[c & 15];
}

// An ASCII byte as Quote shows it; control bytes other than line breaks and
// tabs as \xNN.
void AppendAscii(unsigned char c, std::string* out) {
  if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7F)
    AppendHexByte(c, out);
  else
    AppendQuoted(static_cast<char>(c), out);
}

// The Shift-JIS character (one or two bytes) at s[i] as shown: its UTF-8, or
// its bytes as \xNN for a user-defined character (no text anyone can read);
// its length, 0 when the bytes there are no character.
size_t ShiftJisCharacter(const std::string& s, size_t i, std::string* shown) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const size_t n = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
  if (i + n > s.size()) return 0;
  char16_t units[2];
  const int count = MultiByteToWideChar(CP_SJIS, MB_ERR_INVALID_CHARS, s.data() + i, static_cast<int>(n), units, 2);
  if (count != 1 || units[0] < 0xA0) return 0;
  shown->clear();
  if (units[0] >= 0xE000 && units[0] <= 0xF8FF) {
    for (size_t k = 0; k < n; ++k) AppendHexByte(static_cast<unsigned char>(s[i + k]), shown);
  } else {
    AppendUtf8(units[0], shown);
  }
  return n;
}

}  // namespace

std::string Quote(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) AppendQuoted(c, &out);
  return out + "\"";
}

std::string QuoteBytes(const std::string& bytes, size_t maxBytes) {
  bool utf8 = true;
  for (size_t i = 0; i < bytes.size() && utf8;) {
    uint32_t cp = 0;
    const size_t n = static_cast<unsigned char>(bytes[i]) < 0x80 ? 1 : Utf8Sequence(bytes, i, &cp);
    utf8 = n > 0;
    i += n;
  }
  std::string out = "\"", shown;
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    size_t n = 1;
    shown.clear();
    uint32_t cp = 0;
    if (c < 0x80) {
      AppendAscii(c, &shown);
    } else if (utf8) {
      n = Utf8Sequence(bytes, i, &cp);
      shown.assign(bytes, i, n);
    } else if ((n = ShiftJisCharacter(bytes, i, &shown)) == 0) {
      n = 1;
      AppendHexByte(c, &shown);
    }
    if (n > maxBytes - i) break;
    out += shown;
    i += n;
  }
  return out + "\"";
}

std::string Utf8Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    uint32_t cp = 0;
    const size_t n = c < 0x80 ? 1 : Utf8Sequence(text, i, &cp);
    if (n == 0) {
      AppendHexByte(c, &out);
      ++i;
    } else {
      out.append(text, i, n);
      i += n;
    }
  }
  return out;
}

size_t Utf8Sequence(const std::string& s, size_t i, uint32_t* cp) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t min;
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
    *cp = c & 0x1F;
    min = 0x80;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    *cp = c & 0x0F;
    min = 0x800;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    *cp = c & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const unsigned char d = static_cast<unsigned char>(s[i + k]);
    if ((d & 0xC0) != 0x80) return 0;
    *cp = (*cp << 6) | (d & 0x3F);
  }
  if (*cp < min || *cp > 0x10FFFF || (*cp >= 0xD800 && *cp <= 0xDFFF)) return 0;
  return n;
}

void AppendUtf8(uint32_t cp, std::string* out) {
  if (cp < 0x80) {
    *out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out += static_cast<char>(0xC0 | (cp >> 6));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out += static_cast<char>(0xE0 | (cp >> 12));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out += static_cast<char>(0xF0 | (cp >> 18));
    *out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {

std::u16string Folded(const std::string& utf8) {
  std::u16string w;
  if (!Utf8ToUtf16(utf8, &w)) w.assign(utf8.begin(), utf8.end());
  for (char16_t& c : w)
    if (c < 0x80) c = static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c)));
  return w;
}

// Characters added, dropped or changed, and neighbours swapped ("clikc" is
// one from "click"), to turn a into b; cap when it takes cap or more.
size_t Distance(const std::u16string& a, const std::u16string& b, size_t cap = SIZE_MAX) {
  // At least as many edits as the lengths differ by.
  if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) >= cap) return cap;
  // Three rows of the table are all a step looks at.
  std::vector<size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  size_t lastLeast = 0;  // the first row holds 0
  for (size_t i = 1; i <= a.size(); ++i) {
    before.swap(last);
    last.swap(row);
    row[0] = i;
    size_t least = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) row[j] = std::min(row[j], before[j - 2] + 1);
      least = std::min(least, row[j]);
    }
    // Every later cell grows from this row or the one before it.
    if (least >= cap && lastLeast >= cap) return cap;
    lastLeast = least;
  }
  return std::min(row[b.size()], cap);
}

}  // namespace

size_t EditDistance(const std::string& a, const std::string& b) { return Distance(Folded(a), Folded(b)); }

std::string Suggest(const std::string& wanted, const std::vector<std::string>& existing) {
  if (existing.empty()) return std::string();
  const std::u16string w = Folded(wanted);
  std::vector<std::pair<size_t, size_t>> close;  // distance, index
  for (size_t i = 0; i < existing.size(); ++i) {
    const std::u16string e = Folded(existing[i]);
    // A name that holds the wanted text, or is held by it, is close too, and
    // so is one whose head (the text before "," or " (") is close to it:
    // "JAN 13" finds "JAN13 (EAN13), アドオン".
    const bool contains = !w.empty() && (e.find(w) != std::u16string::npos || w.find(e) != std::u16string::npos);
    const std::u16string head = e.substr(0, std::min(e.find(u','), e.find(u" (")));
    const size_t longest = std::max(w.size(), std::min(e.size(), std::max(head.size(), w.size())));
    const size_t limit = std::max<size_t>(2, longest / 3);
    // Measured only as far as the limit: a long unknown word would cost its
    // length times every name's.
    size_t d = 0;
    if (!contains) {
      d = Distance(w, e, limit + 1);
      if (head.size() < e.size()) d = std::min(d, Distance(w, head, limit + 1));
    }
    if (d <= limit) close.emplace_back(d, i);
  }
  std::string out;
  if (!close.empty()) {
    std::stable_sort(close.begin(), close.end());
    if (close.size() > 3) close.resize(3);
    for (size_t k = 0; k < close.size(); ++k)
      out += (k == 0 ? "; did you mean " : k + 1 == close.size() ? " or " : ", ") + Quote(existing[close[k].second]);
    return out + "?";
  }
  for (size_t i = 0; i < existing.size(); ++i) out += (i == 0 ? "; there are: " : ", ") + Quote(existing[i]);
  return out;
}

std::string ErrnoText(int error) {
  std::string text = std::strerror(error);
  if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && !(text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

}  // namespace host
