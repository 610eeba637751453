#include "barcode/twod/QRDataText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/ControlCodeEscapes.h"
#include "core/CharHelpers.h"
#include "core/ControlCodeTokens.h"
#include "core/FileHelpers.h"
#include "core/GS1ElementStrings.h"
#include "core/TextHelpers.h"

namespace {

const char* LineEndBytes(int lineEnd) { return lineEnd == kQRLineEndCR ? "\r" : lineEnd == kQRLineEndLF ? "\n" : "\r\n"; }
const char* LineEndTokens(int lineEnd) {
  return lineEnd == kQRLineEndCR ? "<CR>" : lineEnd == kQRLineEndLF ? "<LF>" : "<CR><LF>";
}

// Bytes of the line break at text[j] (a CR or LF): 2 for a CR LF or LF CR pair.
size_t LineBreakLength(std::string_view text, size_t j) {
  const char other = text[j] == '\r' ? '\n' : '\r';
  return j + 1 < text.size() && text[j + 1] == other ? 2 : 1;
}

// A token in eight bytes (none is longer), so that it is copied with one
// store of a fixed size; size 0 for a byte that has none.
struct PaddedToken {
  char bytes[8] = {};
  size_t size = 0;
  bool lineBreak = false;  // CR or LF: the line end's token, for one or two bytes
};

PaddedToken Padded(std::string_view token) {
  PaddedToken t;
  t.size = std::min(token.size(), sizeof t.bytes);
  std::memcpy(t.bytes, token.data(), t.size);
  return t;
}

// Every byte's token under a line end: those below 0x20 and 0x7F have one.
const std::array<PaddedToken, 256>& ControlTokens(int lineEnd) {
  static const auto tables = [] {
    std::array<std::array<PaddedToken, 256>, 3> all{};
    for (int end = 0; end < 3; ++end) {
      std::array<PaddedToken, 256>& t = all[static_cast<size_t>(end)];
      for (unsigned c = 0; c < 0x20; ++c) t[c] = Padded(kControlCodeTokens[c]);
      t[0x7F] = Padded(kControlCodeTokens[32]);
      for (const unsigned char c : {'\r', '\n'}) {
        t[c] = Padded(LineEndTokens(end));
        t[c].lineBreak = true;
      }
    }
    return all;
  }();
  const int end = lineEnd == kQRLineEndCR ? kQRLineEndCR : lineEnd == kQRLineEndLF ? kQRLineEndLF : kQRLineEndCRLF;
  return tables[static_cast<size_t>(end)];
}

bool Append(std::string* out, const char* bytes, size_t count, size_t capacity) {
  if (out->size() + count > capacity) return false;
  out->append(bytes, count);
  return true;
}

}  // namespace

QRRawData QRDataTextToRaw(std::string_view text, int lineEnd, const char* dropSet, size_t capacity) {
  QRRawData r;
  r.bytes.reserve(text.size() < capacity ? text.size() : capacity);
  const char* lineEndBytes = LineEndBytes(lineEnd);
  const size_t lineEndLength = std::strlen(lineEndBytes);
  for (size_t j = 0; j < text.size();) {
    const char c = text[j];
    bool ok = true;
    if (c == '<') {
      const ControlCodeEscape e = ScanControlCodeEscape(text.data() + j, text.size() - j, true);
      if (e.consumed > 0) {
        ok = Append(&r.bytes, reinterpret_cast<const char*>(e.bytes), static_cast<size_t>(e.byteCount), capacity);
        if (ok) j += e.consumed;
      } else {
        ok = (dropSet != nullptr && std::strchr(dropSet, '<') != nullptr) || Append(&r.bytes, &c, 1, capacity);
        if (ok) ++j;
      }
    } else if (c == '\r' || c == '\n') {
      ok = Append(&r.bytes, lineEndBytes, lineEndLength, capacity);
      if (ok) j += LineBreakLength(text, j);
    } else {
      ok = (dropSet != nullptr && c != '\0' && std::strchr(dropSet, c) != nullptr) ||
           Append(&r.bytes, &c, 1, capacity);
      if (ok) ++j;
    }
    if (!ok) {
      r.complete = false;
      break;
    }
  }
  return r;
}

size_t FindControlByte(std::string_view text, size_t from) {
  // Eight bytes at a time while none of them is one: data texts run to tens
  // of kilobytes of plain text.
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    const uint64_t w = TextWord(text.data() + i);
    if (WordHasByteBelow(w, 0x20) || WordHasByte(w, 0x7F)) break;
  }
  for (; i < text.size(); ++i) {
    const auto u = static_cast<unsigned char>(text[i]);
    if (u < 0x20 || u == 0x7F) return i;
  }
  return text.size();
}

QRDataText QRRawToDataText(std::string_view raw, int lineEnd, size_t capacity, int encoding) {
  QRDataText r;
  r.text.reserve(std::min(capacity, raw.size() + 16));
  const std::array<PaddedToken, 256>& tokens = ControlTokens(lineEnd);
  // Data texts alternate short runs of text and control bytes: both are
  // gathered in a stage, eight bytes copied at a time, and the stage is
  // appended when full.
  constexpr size_t kStage = 4096;
  char stage[kStage + 8];
  size_t staged = 0;
  auto flush = [&] {
    r.text.append(stage, staged);
    staged = 0;
  };
  for (size_t j = 0; j < raw.size();) {
    const PaddedToken& t = tokens[static_cast<unsigned char>(raw[j])];
    if (t.size != 0) {
      if (r.text.size() + staged + t.size > capacity) {
        r.complete = false;
        break;
      }
      std::memcpy(stage + staged, t.bytes, sizeof t.bytes);
      staged += t.size;
      r.hasTokens = true;
      j += t.lineBreak ? LineBreakLength(raw, j) : 1;
      if (staged >= kStage) flush();
      continue;
    }
    // Text up to the next control byte goes at once when it fits; when it
    // does not, as many whole characters as fit. A multi-byte character
    // never swallows the control byte after it, and an incomplete final
    // one goes as it is.
    const size_t end = FindControlByte(raw, j + 1);
    const size_t room = capacity - std::min(capacity, r.text.size() + staged);
    if (end - j > room) {
      size_t k = j;
      while (k < end) {
        size_t n = 1;
        if (static_cast<unsigned char>(raw[k]) >= 0x80) {
          n = CharacterByteCount(raw.data() + k, raw.size() - k, encoding);
          if (n == 0 || n > end - k) n = end - k;
        }
        if (k + n - j > room) break;
        k += n;
      }
      flush();
      r.text.append(raw.data() + j, k - j);
      r.complete = false;
      break;
    }
    if (end - j <= 8 && j + 8 <= raw.size()) {
      std::memcpy(stage + staged, raw.data() + j, 8);
      staged += end - j;
      if (staged >= kStage) flush();
    } else {
      flush();
      r.text.append(raw.data() + j, end - j);
    }
    j = end;
  }
  flush();
  return r;
}

int FixGTINCheckDigitBefore8200(std::string* text, const char* delimiters) {
  std::string& t = *text;
  if (t.size() < 19) return 0;
  int digits = 0, sum = 0, check = 0;
  size_t fifteenthEnd = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c < '0' || c > '9') {
      if (delimiters != nullptr && c != '\0' && std::strchr(delimiters, c) != nullptr) continue;
      return 0;
    }
    ++digits;
    if ((digits == 1 && c != '0') || (digits == 2 && c != '1')) return 0;
    if (digits >= 3 && digits <= 15) sum += (c - '0') * ((15 - digits) % 2 == 0 ? 3 : 1);
    if (digits == 15) {
      check = (10 - sum % 10) % 10;
      fifteenthEnd = i + 1;
    }
    if (digits == 16) {
      if (t.compare(i, 4, "8200") == 0) {
        t.insert(fifteenthEnd, 1, static_cast<char>('0' + check));
        return 1;
      }
      if (i + 5 <= t.size() && t.compare(i + 1, 4, "8200") == 0) {
        const bool changed = t[i] != '0' + check;
        t[i] = static_cast<char>('0' + check);
        return changed ? 1 : 0;
      }
      return 0;
    }
  }
  return 0;
}

QRGS1Text PrepareGS1QRDataText(std::string_view text, std::string_view excludedChars) {
  QRGS1Text r;
  // The working set has room for 63 characters; the record's take at most 31.
  char set[64] = {};
  const size_t n = excludedChars.size() < 31 ? excludedChars.size() : 31;
  for (size_t i = 0, k = 0; i < n; ++i)
    if (excludedChars[i] != '\0') set[k++] = excludedChars[i];
  r.corrected.assign(text);
  for (size_t i = 0; i < text.size() && i < 4; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) continue;
    AppendAiDelimiterPair(static_cast<char>(c), set, sizeof set);
    r.corrected = CorrectGTINCheckDigit(text, static_cast<char>(c), set);
    // Without separators a reader would take the following AIs for data of
    // the one before: an element string that cannot have them is refused.
    if (InsertGS1Separators(r.corrected, '\x1D', static_cast<char>(c), &r.prepared, SIZE_MAX) !=
        GS1SeparatorResult::kOk) {
      r.prepared = r.corrected;
      r.valid = false;
    }
    r.dropSet = set;
    return r;
  }
  if (r.corrected.size() >= 19) FixGTINCheckDigitBefore8200(&r.corrected, set);
  r.prepared = r.corrected;
  r.dropSet = set;
  return r;
}

ResultCode ReadRawDataFile(const char* path, bool skipBom, size_t limit, std::string* out) {
  FILE* file = OpenFileUtf8(path, "rb");
  if (file == nullptr) return kResultCannotOpen;
  std::string bytes;
  bool tooLong = false;
  if (skipBom && std::fseek(file, 3, SEEK_SET) != 0) {
    std::fclose(file);
    return FourCC("fRed");
  }
  char buffer[8192];
  for (;;) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, file);
    if (bytes.size() + n > limit) {
      tooLong = true;
      break;
    }
    bytes.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return FourCC("fRed");
  if (tooLong) return FourCC("tLFs");
  *out = std::move(bytes);
  return 0;
}
