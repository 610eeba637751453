#include "core/ControlCodeEscapes.h"

#include <cstring>

#include "core/ControlCodeTokens.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/suites/CharacterEncoding.h"

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool EntryEquals(const char* entry, const char* text, int length) {
  return entry != nullptr && static_cast<int>(std::strlen(entry)) == length &&
         std::memcmp(entry, text, static_cast<size_t>(length)) == 0;
}

// Index of the first ">" in text[from..remaining), or remaining.
size_t FindClose(const char* text, size_t from, size_t remaining) {
  for (size_t k = from; k < remaining; ++k)
    if (text[k] == '>') return k;
  return remaining;
}

// The unit of input that EncodeControlCodeEscapes writes at once: a line end
// (one or two bytes), a control byte or a whole character.
const char kLineEndTokens[] = "<CR><LF>";

void CopyOut(const std::string& result, char* text, size_t capacity, int encoding, int* cut) {
  size_t n = result.size();
  if (n + 1 > capacity) {
    n = capacity == 0 ? 0
                      : (encoding == kEncodingUtf8 ? WholeUtf8Prefix(result.data(), capacity - 1)
                                                   : WholeShiftJisPrefix(result.data(), capacity - 1));
    *cut = 1;
  }
  if (capacity == 0) return;
  std::memcpy(text, result.data(), n);
  text[n] = '\0';
}

}  // namespace

int ParseControlCodeName(const char* text, int length, unsigned char* byteOut) {
  if (length != 4 && length != 5) return 0;
  for (int i = 0; i < kControlCodeTokenCount; ++i) {
    if (EntryEquals(kControlCodeTokens[i], text, length) || EntryEquals(kControlCodeAltTokens[i], text, length)) {
      *byteOut = static_cast<unsigned char>(i == 32 ? 0x7F : i);
      return 1;
    }
  }
  return 0;
}

int ParseSJISHexEscape(const char* digits, uint16_t* codeOut) {
  int value = 0;
  for (int k = 0; k < 4; ++k) {
    const int v = HexValue(digits[k]);
    if (v < 0) return 0;
    value = value * 16 + v;
  }
  const int lead = value >> 8, trail = value & 0xFF;
  if (value == 0) return 0;
  if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))) return 0;
  if (!((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC))) return 0;
  *codeOut = static_cast<uint16_t>(value);
  return 1;
}

ControlCodeEscape ScanControlCodeEscape(const char* text, size_t remaining, bool sjisCodes) {
  ControlCodeEscape e;
  if (remaining == 0 || text[0] != '<') return e;
  if (remaining >= 3 && text[1] == ';') {
    const size_t close = FindClose(text, 2, remaining);
    if (close < remaining) e.consumed = close + 1;  // a comment: nothing written
    return e;
  }
  for (int length = 4; length <= 5; ++length) {
    if (remaining >= static_cast<size_t>(length) && text[length - 1] == '>') {
      if (ParseControlCodeName(text, length, &e.bytes[0])) {
        e.consumed = static_cast<size_t>(length);
        e.byteCount = 1;
      }
      return e;
    }
  }
  if (remaining >= 6 && (text[5] == '>' || text[5] == ';')) {
    const size_t close = text[5] == '>' ? 5 : FindClose(text, 6, remaining);
    uint16_t code = 0;
    if (close < remaining && sjisCodes && ParseSJISHexEscape(text + 1, &code)) {
      e.consumed = close + 1;
      e.byteCount = 2;
      e.bytes[0] = static_cast<unsigned char>(code >> 8);
      e.bytes[1] = static_cast<unsigned char>(code & 0xFF);
    }
  }
  return e;
}

EscapedText DecodeControlCodeEscapeText(std::string_view text, bool sjisCodes, size_t capacity) {
  EscapedText r;
  // No escape fits in fewer than four bytes ("<;>" included stays as it is);
  // line ends are completed whatever the length.
  const bool escapes = text.size() >= 4;
  std::string& out = r.text;
  out.reserve(text.size() + text.size() / 4);
  const size_t n = text.size();
  for (size_t j = 0; j < n;) {
    const char c = text[j];
    const char* piece = text.data() + j;
    size_t pieceLength = 1, used = 1;
    char lineEnd[2];
    if (c == '<' && escapes) {
      const ControlCodeEscape e = ScanControlCodeEscape(text.data() + j, n - j, sjisCodes);
      if (e.consumed > 0) {
        piece = reinterpret_cast<const char*>(e.bytes);
        pieceLength = static_cast<size_t>(e.byteCount);
        used = e.consumed;
        if (out.size() + pieceLength > capacity) {
          r.cut = true;
          break;
        }
        out.append(piece, pieceLength);
        j += used;
        continue;
      }
    } else if (c == '\r' || c == '\n') {
      const char other = c == '\r' ? '\n' : '\r';
      lineEnd[0] = c;
      lineEnd[1] = other;
      piece = lineEnd;
      pieceLength = 2;
      used = j + 1 < n && text[j + 1] == other ? 2 : 1;
      if (used == 1) piece = "\r\n";
    }
    if (out.size() + pieceLength > capacity) {
      r.cut = true;
      break;
    }
    out.append(piece, pieceLength);
    j += used;
  }
  return r;
}

EscapedText EncodeControlCodeEscapeText(std::string_view text, size_t capacity, int encoding) {
  EscapedText r;
  const size_t n = text.size();
  for (size_t j = 0; j < n;) {
    const auto c = static_cast<unsigned char>(text[j]);
    const char* piece;
    size_t pieceLength, used;
    if (c == '\r' || c == '\n') {
      piece = kLineEndTokens;
      pieceLength = 8;
      const unsigned char other = c == '\r' ? '\n' : '\r';
      used = (j + 1 < n && static_cast<unsigned char>(text[j + 1]) == other) ? 2 : 1;
    } else if (c < 0x20 || c == 0x7F) {
      piece = kControlCodeTokens[c == 0x7F ? 32 : c];
      pieceLength = std::strlen(piece);
      used = 1;
    } else {
      piece = text.data() + j;
      used = CharacterByteCount(text.data() + j, n - j, encoding);
      if (used == 0) used = n - j;  // an incomplete final sequence goes as it is
      // A broken sequence ends before a control byte, which gets its token.
      for (size_t k = 1; k < used; ++k) {
        const auto b = static_cast<unsigned char>(text[j + k]);
        if (b < 0x20 || b == 0x7F) {
          used = k;
          break;
        }
      }
      pieceLength = used;
    }
    if (r.text.size() + pieceLength > capacity) {
      r.cut = true;
      break;
    }
    r.text.append(piece, pieceLength);
    j += used;
  }
  return r;
}

int DecodeControlCodeEscapes(char* text, size_t capacity) {
  if (text == nullptr || capacity == 0) return 0;
  const int encoding = gVexaGlobals != nullptr ? gVexaGlobals->dataFileEncoding : kEncodingShiftJis;
  const EscapedText decoded = DecodeControlCodeEscapeText(std::string_view(text, strnlen(text, capacity)),
                                                          encoding != kEncodingUtf8, capacity - 1);
  int cut = decoded.cut ? 1 : 0;
  CopyOut(decoded.text, text, capacity, encoding, &cut);
  return cut;
}

int EncodeControlCodeEscapes(char* text, size_t capacity) {
  if (text == nullptr || capacity == 0) return 0;
  const int encoding = gVexaGlobals != nullptr ? gVexaGlobals->dataFileEncoding : kEncodingShiftJis;
  const EscapedText escaped =
      EncodeControlCodeEscapeText(std::string_view(text, strnlen(text, capacity)), capacity - 1, encoding);
  int cut = escaped.cut ? 1 : 0;
  CopyOut(escaped.text, text, capacity, encoding, &cut);
  return cut;
}
