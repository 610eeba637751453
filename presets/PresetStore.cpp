#include "presets/PresetStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>
#include <windows.h>

#include "core/FileHelpers.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/PresetFile.h"
#include "presets/PresetKinds.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

const char kDefaultSettingName[] = "Default Setting";
const char kLastSettingName[] = "Last Setting";

namespace {

constexpr size_t kValueBufferBytes = 511;   // longest value of the numeric and length-prefixed types
constexpr size_t kSjisSourceMaxBytes = 262144;
constexpr size_t kSplitNameMaxBytes = 510;
constexpr size_t kNameFieldBytes = 256;
const char kMarker[] = "$\t";
const char kPresetFileErrorText[] = "Preset File Error!";

template <typename F>
ResultCode Guarded(F f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// ---------------------------------------------------------------------------
// Record texts

// One record: the marker at its start and nowhere else.
bool IsOneRecord(const std::string& b) {
  return b.size() >= 2 && b[0] == '$' && b[1] == '\t' && b.find(kMarker, 2) == std::string::npos;
}

// What a writer must produce: one record of CR LF lines, every line after the
// name a key, a TAB and a value.
bool IsWellFormedRecord(const std::string& b) {
  if (!IsOneRecord(b) || b.size() < 4 || b.compare(b.size() - 2, 2, "\r\n") != 0) return false;
  // Searched line by line with memchr: a record runs to tens of kilobytes.
  const char* const text = b.data();
  if (std::memchr(text, '\0', b.size()) != nullptr) return false;
  for (size_t lineStart = 0; lineStart < b.size();) {
    const void* cr = std::memchr(text + lineStart, '\r', b.size() - lineStart);
    const size_t i = cr != nullptr ? static_cast<size_t>(static_cast<const char*>(cr) - text) : b.size();
    if (std::memchr(text + lineStart, '\n', i - lineStart) != nullptr) return false;  // a LF that does not follow a CR
    if (i == b.size()) break;
    if (i + 1 >= b.size() || b[i + 1] != '\n') return false;
    if (lineStart > 0) {
      const size_t tab = b.find('\t', lineStart);
      if (tab == std::string::npos || tab >= i || tab == lineStart) return false;
    }
    lineStart = i + 2;
  }
  return true;
}

// A value must keep its line and its record.
bool IsSafeValue(std::string_view v) {
  const char* const text = v.data();
  const size_t n = v.size();
  if (std::memchr(text, '\0', n) != nullptr || std::memchr(text, '\r', n) != nullptr ||
      std::memchr(text, '\n', n) != nullptr)
    return false;
  for (const void* d = std::memchr(text, '$', n); d != nullptr;) {
    const size_t at = static_cast<size_t>(static_cast<const char*>(d) - text);
    if (at + 1 < n && text[at + 1] == '\t') return false;
    d = std::memchr(text + at + 1, '$', n - at - 1);
  }
  return true;
}

bool IsValidKey(const char* key) {
  if (key == nullptr || key[0] == '\0') return false;
  for (const char* p = key; *p; ++p)
    if (*p == '\t' || *p == '$' || IsLineEnd(*p)) return false;
  return true;
}

// Length of the NUL-terminated text in a field of size bytes.
size_t BoundedLength(const char* text, size_t size) {
  size_t n = 0;
  while (n < size && text[n] != '\0') ++n;
  return n;
}

// The first CR or LF at or after pos (t.size() when none), found by the C
// library: every value asked for is looked for line by line.
size_t LineEndFrom(const std::string& t, size_t pos) {
  const char* const text = t.c_str();
  while (pos < t.size()) {
    pos += std::strcspn(text + pos, "\r\n");
    if (pos >= t.size() || text[pos] != '\0') return pos;
    ++pos;  // a NUL byte inside the text: on past it
  }
  return t.size();
}

// Every value line of a record in order, as FindPresetValue reads them:
// visit(key, keyLength, valueBegin, valueEnd) until it returns true, a line
// without a TAB or the next record's "$".
template <typename Visit>
void ForEachValueLine(const std::string& t, Visit visit) {
  const size_t n = t.size();
  size_t pos = 1;  // the record's own "$" is not a line start
  while (pos < n) {
    if (t[pos] == '$') return;
    const size_t lineEnd = LineEndFrom(t, pos);
    const void* tabPtr = std::memchr(t.data() + pos, '\t', lineEnd - pos);
    if (tabPtr == nullptr) return;
    const size_t tab = static_cast<size_t>(static_cast<const char*>(tabPtr) - t.data());
    if (visit(t.data() + pos, tab - pos, tab + 1, lineEnd)) return;
    pos = lineEnd;
    if (pos < n) {
      ++pos;
      if (pos < n && IsLineEnd(t[pos])) ++pos;  // a pair of line-end bytes ends one line
    }
  }
}

// The span of key's value in a record, as FindPresetValue defines it.
bool FindValueSpan(const std::string& t, const char* key, size_t* begin, size_t* end) {
  if (key == nullptr) return false;
  const size_t keyLength = std::strlen(key);
  if (keyLength == 0) return false;
  bool found = false;
  ForEachValueLine(t, [&](const char* k, size_t length, size_t valueBegin, size_t valueEnd) {
    if (length != keyLength || std::memcmp(k, key, keyLength) != 0) return false;
    *begin = valueBegin;
    *end = valueEnd;
    return found = true;
  });
  return found;
}

void DropNulBytes(std::string* v) { v->erase(std::remove(v->begin(), v->end(), '\0'), v->end()); }

bool ConvertText(std::string_view in, int32_t from, int32_t to, std::string* out) {
  out->clear();
  if (in.empty()) return true;
  // UTF-8 needs at most three bytes for a Shift-JIS byte; the other way never grows.
  std::string buffer(in.size() * 3, '\0');
  size_t written = 0;
  const SPErr err =
      sAICharacterEncoding->ConvertBuffer(in.data(), in.size(), from, buffer.data(), buffer.size(), to, &written);
  if (err != kNoErr && err != kUnmappableErr) return false;
  buffer.resize(written);
  *out = std::move(buffer);
  return true;
}

// Code page 932 turns a code without a Unicode form, and a damaged one, into
// U+30FB, the form of its own code 0x81 0x45 (other hosts may give U+FFFD):
// nothing was lost when the result holds as many of those as the source
// holds 0x81 0x45 codes.
bool ConvertedWhole(std::string_view sjis, std::string_view utf8) {
  size_t dots = 0;
  for (size_t i = 0; i < sjis.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(sjis[i]);
    if (!((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) || i + 1 >= sjis.size()) continue;
    const unsigned char t = static_cast<unsigned char>(sjis[i + 1]);
    if (t < 0x40 || t > 0xFC || t == 0x7F) continue;
    if (c == 0x81 && t == 0x45) ++dots;
    ++i;
  }
  size_t marks = 0;
  for (const std::string_view mark : {std::string_view("\xE3\x83\xBB"), std::string_view("\xEF\xBF\xBD")})
    for (size_t p = utf8.find(mark); p != std::string_view::npos; p = utf8.find(mark, p + mark.size())) ++marks;
  return marks == dots;
}

// lossless: fail rather than let a code without a Unicode form become another
// character (a file is converted only when nothing is lost).
bool ShiftJisToUtf8(std::string_view in, std::string* out, bool lossless = false) {
  return ConvertText(in, kEncodingShiftJis, kEncodingUtf8, out) && (!lossless || ConvertedWhole(in, *out));
}

// ---------------------------------------------------------------------------
// Files

struct PresetFileImage {
  std::string bytes;
  std::vector<size_t> starts;  // where each record's marker begins
  size_t headEnd = 0;          // bytes before the first marker
  bool older = false;          // Shift-JIS under the older banner

  size_t RecordCount() const { return starts.size(); }
  std::string_view Record(size_t k) const {
    const size_t end = k + 1 < starts.size() ? starts[k + 1] : bytes.size();
    return std::string_view(bytes).substr(starts[k], end - starts[k]);
  }
};


// Puts back an interrupted rewrite's copy, checks the banner, reads and
// splits the file.
ResultCode LoadFileImage(const char* path, PresetFileImage* image) {
  if (path == nullptr || gVexaGlobals == nullptr) return kResultIoError;
  if (ResultCode r = RecoverInterruptedRewrite(path)) return r;
  if (ResultCode r = CheckPresetFile(path)) return r;
  image->older = gVexaGlobals->presetFileEncoding == kEncodingShiftJis;
  if (ResultCode r = ReadFileUtf8(path, &image->bytes)) return r;
  const std::string& b = image->bytes;
  size_t p = b.find(kMarker);
  image->headEnd = p == std::string::npos ? b.size() : p;
  image->starts.clear();
  for (; p != std::string::npos; p = b.find(kMarker, p + 2)) image->starts.push_back(p);
  return 0;
}

// The bytes before the first record as they are to be written: an older file
// gets the current banner and UTF-8 text; a byte-order mark stays.
bool HeadForWrite(const PresetFileImage& image, std::string* head) {
  const std::string_view h = std::string_view(image.bytes).substr(0, image.headEnd);
  if (!image.older) {
    head->assign(h);
    return true;
  }
  const size_t bom = h.size() >= 3 && h.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  if (h.size() < bom + kPresetBannerLength) return false;
  std::string rest;
  if (!ShiftJisToUtf8(h.substr(bom + kPresetBannerLength), &rest, true)) return false;
  head->assign(h.substr(0, bom));
  head->append(kPresetBannerCurrent, kPresetBannerLength);
  head->append(rest);
  return true;
}

// Record k as UTF-8. A record that goes into a file must come over whole.
bool RecordAsUtf8(const PresetFileImage& image, size_t k, std::string* out, bool forFile) {
  if (image.older) return ShiftJisToUtf8(image.Record(k), out, forFile);
  out->assign(image.Record(k));
  return true;
}

bool RecordForWrite(const PresetFileImage& image, size_t k, std::string* out) {
  return RecordAsUtf8(image, k, out, true);
}

ResultCode WritePieces(const std::string& path, const std::vector<std::string>& pieces) {
  FILE* f = OpenFileUtf8(path.c_str(), "wb");
  if (f == nullptr) return kResultCannotOpen;
  bool ok = true;
  for (const std::string& piece : pieces) {
    if (!piece.empty() && std::fwrite(piece.data(), 1, piece.size(), f) != piece.size()) {
      ok = false;
      break;
    }
  }
  if (std::fclose(f) != 0) ok = false;
  return ok ? 0 : kResultIoError;
}

// Makes pieces the file's content. The new content is written completely to
// "<path>Nw" first; only then does the file move aside to "<path>Tm" and the
// new one take its place, so that at every moment a whole file exists under
// the path or, between the two renames, under "<path>Tm" (which the next
// access puts back).
ResultCode ReplaceFile(const std::string& path, const std::vector<std::string>& pieces) {
  const std::string fresh = path + "Nw";
  const std::string backup = path + "Tm";
  if (PresetPathExists(backup)) {
    // Beside a valid file the copy is a finished swap's leftover and goes. A
    // whole copy beside a missing or invalid file is the only good one: it is
    // put back by the next access, never written over. A damaged one holds nothing.
    const bool whole = ProbePresetBanner(backup.c_str(), nullptr) == 0;
    const bool finished = ProbePresetBanner(path.c_str(), nullptr) == 0;
    if ((whole && !finished) || DeleteWithRetry(backup) != 0) return kResultIoError;
  }
  const bool hadFile = PresetPathExists(path);
  if (PresetPathExists(fresh)) DeleteFileUtf8(fresh.c_str());
  if (ResultCode r = WritePieces(fresh, pieces)) {
    DeleteFileUtf8(fresh.c_str());
    return r;
  }
  if (hadFile) {
    if (RenameFileUtf8(path.c_str(), backup.c_str()) != 0) {
      if (RenameFileUtf8(path.c_str(), backup.c_str()) != 0) {
        DeleteFileUtf8(fresh.c_str());
        return kResultIoError;
      }
    }
  }
  if (RenameFileUtf8(fresh.c_str(), path.c_str()) != 0) {
    // When this fails too, the copy is put back by the next access.
    if (hadFile) RenameFileUtf8(backup.c_str(), path.c_str());
    DeleteFileUtf8(fresh.c_str());
    return kResultIoError;
  }
  // The new file is in place. A copy that cannot go now is removed by the
  // next access, which finds the file valid.
  if (hadFile) DeleteWithRetry(backup);
  return 0;
}

// ReplaceFile with content the store made: whatever the old banner was, the
// file now carries the current one.
ResultCode RewriteFile(const std::string& path, const std::vector<std::string>& pieces) {
  const ResultCode r = ReplaceFile(path, pieces);
  if (r == 0) gVexaGlobals->presetFileEncoding = kEncodingUtf8;
  return r;
}

// The record file path of a parameter record; its name field must hold a
// terminated, non-empty name.
ResultCode PathOfRecord(const BarcodeParams* params, char (&out)[kPresetPathCapacity]) {
  if (params == nullptr || gVexaGlobals == nullptr) return kResultIoError;
  const size_t n = BoundedLength(params->presetFileName, kNameFieldBytes);
  if (n == 0 || n == kNameFieldBytes) return kResultIoError;
  return GetPresetFilePath(params->presetFileName, out, sizeof out);
}

ResultCode AppendRecord(const char* path, const PresetRecordText& text, bool asUserPreset);
ResultCode AppendFormattedRecord(const char* path, const BarcodeParams* params, bool asUserPreset);

void SetPresetName(BarcodeParams* params, const char* name) {
  std::memset(params->presetName, 0, sizeof params->presetName);
  std::memcpy(params->presetName, name, std::strlen(name));
}

}  // namespace

// ---------------------------------------------------------------------------
// Value conversions

void AppendPresetNameLine(PresetRecordText& text, const char* name) {
  std::string clean;
  for (const char* p = name ? name : ""; *p != '\0' && clean.size() < kPresetNameMaxBytes; ++p)
    if (*p != '\t' && !IsLineEnd(*p)) clean.push_back(*p);
  clean.resize(WholeUtf8Prefix(clean.data(), clean.size()));
  text.bytes += kMarker;
  text.bytes += clean;
  text.bytes += "\r\n";
}

namespace {

// How each value type is written into a record and read back from one: one
// row per type.
struct ValueCodec {
  PresetValueType type;
  // The field sizes the type can hold.
  size_t exactSize;    // 0: any size from minSize up
  size_t minSize;
  // The value text of the field; false when it cannot be written.
  bool (*format)(const void* field, size_t size, std::string* value);
  // The value text into the field, which keeps its value when the text does
  // not fit it; buffered tells that the text is short enough to be a number.
  void (*parse)(std::string& value, bool buffered, void* field, size_t size);
};

template <typename T>
T Load(const void* field) {
  T v;
  std::memcpy(&v, field, sizeof v);
  return v;
}
template <typename T>
void Store(void* field, T v) {
  std::memcpy(field, &v, sizeof v);
}

bool FormatLong(const void* f, size_t, std::string* v) {
  char number[kValueBufferBytes + 1];
  FormatUtf8(number, "%ld", static_cast<long>(Load<int32_t>(f)));
  *v = number;
  return true;
}
void ParseLong(std::string& v, bool buffered, void* f, size_t) {
  long long x;
  if (buffered && ParseIntegerText(v, INT32_MIN, INT32_MAX, &x) == ParsedInteger::kValue)
    Store(f, static_cast<int32_t>(x));
}

bool FormatShort(const void* f, size_t, std::string* v) {
  char number[kValueBufferBytes + 1];
  FormatUtf8(number, "%hd", static_cast<short>(Load<int16_t>(f)));
  *v = number;
  return true;
}
void ParseShort(std::string& v, bool buffered, void* f, size_t) {
  long long x;
  if (buffered && ParseIntegerText(v, INT16_MIN, INT16_MAX, &x) == ParsedInteger::kValue)
    Store(f, static_cast<int16_t>(x));
}

bool FormatBool(const void* f, size_t, std::string* v) {
  *v = Load<int32_t>(f) != 0 ? "1" : "0";
  return true;
}
void ParseBool(std::string& v, bool, void* f, size_t) { Store(f, static_cast<int32_t>(v == "0" ? 0 : 1)); }

bool FormatDouble(const void* f, size_t, std::string* v) {
  *v = FormatRealText(Load<double>(f));
  return !v->empty() && v->size() <= kValueBufferBytes;
}
void ParseDouble(std::string& v, bool buffered, void* f, size_t) {
  double x;
  if (buffered && ParseRealText(v, &x)) Store(f, x);
}

bool FormatCString(const void* f, size_t size, std::string* v) {
  const char* s = static_cast<const char*>(f);
  const size_t n = BoundedLength(s, size);
  v->assign(s, n == size ? WholeUtf8Prefix(s, n) : n);
  return true;
}
void ParseCString(std::string& v, bool, void* f, size_t size) {
  DropNulBytes(&v);
  size_t n = v.size();
  if (n > size - 1) n = WholeUtf8Prefix(v.data(), size - 1);
  char* out = static_cast<char*>(f);
  std::memcpy(out, v.data(), n);
  out[n] = '\0';
}

bool FormatLengthPrefixed(const void* f, size_t size, std::string* v) {
  const unsigned char* s = static_cast<const unsigned char*>(f);
  const size_t n = s[0] < size ? s[0] : size - 1;
  v->assign(reinterpret_cast<const char*>(s + 1), n);
  return true;
}
void ParseLengthPrefixed(std::string& v, bool, void* f, size_t size) {
  DropNulBytes(&v);  // the writer refuses them: the record could never be saved again
  size_t limit = size - 1;
  if (limit > kPresetNameMaxBytes) limit = kPresetNameMaxBytes;
  size_t n = v.size();
  if (n > limit) n = WholeUtf8Prefix(v.data(), limit);
  unsigned char* out = static_cast<unsigned char*>(f);
  out[0] = static_cast<unsigned char>(n);
  std::memcpy(out + 1, v.data(), n);
}

bool FormatSjisText(const void* f, size_t size, std::string* v) {
  const char* s = static_cast<const char*>(f);
  const size_t n = BoundedLength(s, size);
  return ShiftJisToUtf8(std::string_view(s, n == size ? WholeShiftJisPrefix(s, n) : n), v);
}
void ParseSjisText(std::string& v, bool, void* f, size_t size) {
  char* out = static_cast<char*>(f);
  if (v.empty()) {
    out[0] = '\0';
    return;
  }
  size_t n = v.size();
  if (n > kSjisSourceMaxBytes) n = WholeUtf8Prefix(v.data(), kSjisSourceMaxBytes);
  size_t capacity = size - 1;
  if (capacity > kPresetSjisFieldMaxBytes) capacity = kPresetSjisFieldMaxBytes;
  size_t written = 0;
  const SPErr err =
      sAICharacterEncoding->ConvertBuffer(v.data(), n, kEncodingUtf8, out, capacity, kEncodingShiftJis, &written);
  if (err == kNoErr || err == kUnmappableErr || err == kBufferTooShortErr)
    out[written < capacity ? written : capacity] = '\0';
}

const ValueCodec kValueCodecs[] = {
    {PresetValueType::Long, sizeof(int32_t), 0, FormatLong, ParseLong},
    {PresetValueType::Short, sizeof(int16_t), 0, FormatShort, ParseShort},
    {PresetValueType::CString, 0, 1, FormatCString, ParseCString},
    {PresetValueType::SJISText, 0, 2, FormatSjisText, ParseSjisText},
    {PresetValueType::LengthPrefixed, 0, 1, FormatLengthPrefixed, ParseLengthPrefixed},
    {PresetValueType::Bool, sizeof(int32_t), 0, FormatBool, ParseBool},
    {PresetValueType::Double, sizeof(double), 0, FormatDouble, ParseDouble},
};

// The codec of type when a field of size bytes can hold it.
const ValueCodec* CodecFor(PresetValueType type, size_t size) {
  for (const ValueCodec& c : kValueCodecs)
    if (c.type == type) return (c.exactSize != 0 ? size == c.exactSize : size >= c.minSize) ? &c : nullptr;
  return nullptr;
}

}  // namespace

bool AppendPresetValue(PresetRecordText& text, const char* key, PresetValueType type, const void* field,
                       size_t fieldSize) {
  const ValueCodec* codec = CodecFor(type, fieldSize);
  std::string value;
  if (!IsValidKey(key) || field == nullptr || codec == nullptr || !codec->format(field, fieldSize, &value) ||
      !IsSafeValue(value)) {
    text.refused = true;
    return false;
  }
  text.bytes += key;
  text.bytes += '\t';
  text.bytes += value;
  text.bytes += "\r\n";
  return true;
}

int FindPresetValue(const PresetRecordText& record, const char* key, std::string* value) {
  size_t begin = 0, end = 0;
  if (!FindValueSpan(record.bytes, key, &begin, &end)) return 0;
  if (value != nullptr) value->assign(record.bytes, begin, end - begin);
  return 1;
}

int FindPresetValue(const PresetRecordText& record, const char* key, char* value, size_t capacity) {
  size_t begin = 0, end = 0;
  if (!FindValueSpan(record.bytes, key, &begin, &end)) return 0;
  if (value == nullptr || capacity == 0) return 1;
  size_t n = end - begin;
  if (n > capacity - 1) n = WholeUtf8Prefix(record.bytes.data() + begin, capacity - 1);
  std::memcpy(value, record.bytes.data() + begin, n);
  value[n] = '\0';
  return 1;
}

namespace {

// The value record.bytes[begin, end) into *field by type, as ReadPresetValue.
int ParseValueSpan(const PresetRecordText& record, size_t begin, size_t end, const ValueCodec& codec, void* field,
                   size_t fieldSize) {
  std::string v;
  try {
    v.assign(record.bytes, begin, end - begin);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  codec.parse(v, v.size() <= kValueBufferBytes, field, fieldSize);
  return 1;
}

}  // namespace

int ReadPresetValue(const PresetRecordText& record, const char* key, PresetValueType type, void* field,
                    size_t fieldSize) {
  const ValueCodec* codec = CodecFor(type, fieldSize);
  if (field == nullptr || codec == nullptr) return 0;
  size_t begin = 0, end = 0;
  if (!FindValueSpan(record.bytes, key, &begin, &end)) return 0;
  return ParseValueSpan(record, begin, end, *codec, field, fieldSize);
}

PresetKeyIndex::PresetKeyIndex(const PresetRecordText& record) : record_(record) {
  spans_.fill({kAbsent, kAbsent});
  ForEachValueLine(record.bytes, [&](const char* k, size_t length, size_t valueBegin, size_t valueEnd) {
    auto& span = spans_[static_cast<unsigned char>(k[0])];
    if (length == 1 && span.first == kAbsent) span = {valueBegin, valueEnd};
    return false;
  });
}

int PresetKeyIndex::Read(char key, PresetValueType type, void* field, size_t fieldSize) const {
  const ValueCodec* codec = CodecFor(type, fieldSize);
  const auto& span = spans_[static_cast<unsigned char>(key)];
  if (field == nullptr || codec == nullptr || key == '\0' || span.first == kAbsent) return 0;
  return ParseValueSpan(record_, span.first, span.second, *codec, field, fieldSize);
}

// ---------------------------------------------------------------------------
// Low-level file operations

ResultCode ReadPresetRecordText(const char* path, PresetRecordText* text, int16_t index) {
  if (text == nullptr) return kResultIoError;
  return Guarded([&]() -> ResultCode {
    PresetFileImage image;
    if (ResultCode r = LoadFileImage(path, &image)) return r;
    const long k = static_cast<long>(index) + 2;
    if (k < 0 || static_cast<size_t>(k) >= image.RecordCount()) return kResultEndOfFile;
    std::string record;
    if (!RecordAsUtf8(image, static_cast<size_t>(k), &record, false)) return kResultIoError;
    text->bytes = std::move(record);
    text->refused = false;
    return 0;
  });
}

ResultCode AppendPresetRecordText(const char* path, const PresetRecordText& text) {
  return AppendRecord(path, text, false);
}

namespace {

ResultCode AppendRecord(const char* path, const PresetRecordText& text, bool asUserPreset) {
  if (!IsOneRecord(text.bytes)) return kResultIoError;
  return Guarded([&]() -> ResultCode {
    PresetFileImage image;
    if (ResultCode r = LoadFileImage(path, &image)) return r;
    // Without both fixed records the new one would be taken for one of them.
    if (asUserPreset && image.RecordCount() < 2) return kResultEndOfFile;
    std::vector<std::string> pieces(1);
    if (!HeadForWrite(image, &pieces[0])) return kResultIoError;
    for (size_t k = 0; k < image.RecordCount(); ++k) {
      pieces.emplace_back();
      if (!RecordForWrite(image, k, &pieces.back())) return kResultIoError;
    }
    pieces.push_back(text.bytes);
    return RewriteFile(path, pieces);
  });
}

ResultCode AppendFormattedRecord(const char* path, const BarcodeParams* params, bool asUserPreset) {
  return Guarded([&]() -> ResultCode {
    PresetRecordText text;
    if (ResultCode r = FormatPresetRecord(&text, params)) return r;
    return AppendRecord(path, text, asUserPreset);
  });
}

}  // namespace

ResultCode RewritePresetFile(const char* path, const PresetRecordText* newText, const int16_t* indices,
                             int32_t count) {
  if (count < 0 || (count > 0 && indices == nullptr)) return kResultIoError;
  if (newText != nullptr && (count < 1 || !IsOneRecord(newText->bytes))) return kResultIoError;
  return Guarded([&]() -> ResultCode {
    PresetFileImage image;
    if (ResultCode r = LoadFileImage(path, &image)) return r;
    const size_t n = image.RecordCount();
    if (n == 0) return kResultEndOfFile;
    const long target = newText != nullptr ? static_cast<long>(indices[0]) + 2 : -1;
    if (newText != nullptr && (target < 0 || static_cast<size_t>(target) >= n)) return kResultEndOfFile;
    auto listed = [&](size_t k) {
      for (int32_t l = 0; l < count; ++l)
        if (indices[l] >= 0 && static_cast<size_t>(indices[l]) + 2 == k) return true;
      return false;
    };
    std::vector<std::string> pieces(1);
    if (!HeadForWrite(image, &pieces[0])) return kResultIoError;
    bool changed = image.older;
    for (size_t k = 0; k < n; ++k) {
      if (newText != nullptr && static_cast<long>(k) == target) {
        pieces.push_back(newText->bytes);
        changed = true;
        continue;
      }
      if (newText == nullptr && k >= 2 && listed(k)) {
        changed = true;
        continue;
      }
      pieces.emplace_back();
      if (!RecordForWrite(image, k, &pieces.back())) return kResultIoError;
    }
    return changed ? RewriteFile(path, pieces) : 0;
  });
}

ResultCode MovePresetRecord(const char* path, int16_t to, int16_t from, const PresetRecordText& text) {
  if (!IsOneRecord(text.bytes)) return kResultIoError;
  return Guarded([&]() -> ResultCode {
    PresetFileImage image;
    if (ResultCode r = LoadFileImage(path, &image)) return r;
    const size_t n = image.RecordCount();
    if (n == 0) return kResultEndOfFile;
    const long users = static_cast<long>(n) - 2;
    if (from < 0 || to < 0 || from >= users || to >= users) return kResultEndOfFile;
    if (from == to) return 0;
    // The text comes from the record itself, converted for reading: it goes
    // into the file only when it came over whole.
    std::string moved;
    if (!RecordForWrite(image, static_cast<size_t>(from) + 2, &moved)) return kResultIoError;
    std::vector<size_t> order;
    for (long u = 0; u < users; ++u)
      if (u != from) order.push_back(static_cast<size_t>(u) + 2);
    order.insert(order.begin() + to, SIZE_MAX);  // the given text
    std::vector<std::string> pieces(1);
    if (!HeadForWrite(image, &pieces[0])) return kResultIoError;
    for (size_t k = 0; k < 2; ++k) {
      pieces.emplace_back();
      if (!RecordForWrite(image, k, &pieces.back())) return kResultIoError;
    }
    for (size_t k : order) {
      if (k == SIZE_MAX) {
        pieces.push_back(text.bytes);
        continue;
      }
      pieces.emplace_back();
      if (!RecordForWrite(image, k, &pieces.back())) return kResultIoError;
    }
    return RewriteFile(path, pieces);
  });
}

ResultCode CollectPresetNames(const char* path, std::string* names, int32_t* count) {
  return Guarded([&]() -> ResultCode {
    PresetFileImage image;
    if (ResultCode r = LoadFileImage(path, &image)) return r;
    std::string list;
    int32_t c = 0;
    for (size_t k = 2; k < image.RecordCount() && c < kPresetListLimit; ++k) {
      const std::string_view record = image.Record(k);
      std::string name;
      // Most names hold no TAB or NUL to drop: their line, up to the longest
      // name, is taken whole.
      const size_t window = record.size() > 2 ? std::min(record.size() - 2, kPresetNameMaxBytes) : 0;
      const char* const first = window > 0 ? record.data() + 2 : nullptr;
      size_t line = window;
      for (const char end : {'\r', '\n'})
        if (const void* at = window > 0 ? std::memchr(first, end, line) : nullptr)
          line = static_cast<size_t>(static_cast<const char*>(at) - first);
      if (window > 0 && std::memchr(first, '\t', line) == nullptr && std::memchr(first, '\0', line) == nullptr) {
        name.assign(first, line);
      } else {
        for (size_t i = 2; i < record.size() && !IsLineEnd(record[i]) && name.size() < kPresetNameMaxBytes; ++i)
          if (record[i] != '\t' && record[i] != '\0') name.push_back(record[i]);
      }
      name.resize(image.older ? WholeShiftJisPrefix(name.data(), name.size())
                              : WholeUtf8Prefix(name.data(), name.size()));
      if (c > 0) list.push_back('\t');
      list += name;
      ++c;
    }
    if (names != nullptr) *names = std::move(list);
    if (count != nullptr) *count = c;
    return 0;
  });
}

ResultCode WritePresetFileBytes(const char* path, const std::string& bytes) {
  if (path == nullptr || gVexaGlobals == nullptr) return kResultIoError;
  return Guarded([&]() -> ResultCode {
    return ReplaceFile(path, std::vector<std::string>{bytes});
  });
}

void SplitPresetNames(const std::string& names, char* entries, int32_t count) {
  if (entries == nullptr || count <= 0) return;
  std::memset(entries, 0, static_cast<size_t>(count) * kPresetNameEntryBytes);
  const bool shiftJis = gVexaGlobals != nullptr && gVexaGlobals->presetFileEncoding == kEncodingShiftJis;
  size_t pos = 0;
  for (int32_t i = 0; i < count && pos <= names.size(); ++i) {
    size_t end = names.find('\t', pos);
    if (end == std::string::npos) end = names.size();
    const char* name = names.data() + pos;
    size_t n = end - pos;
    const size_t room = kPresetNameEntryBytes - 1;
    if (n > room) n = shiftJis ? WholeShiftJisPrefix(name, room) : WholeUtf8Prefix(name, room);
    char* entry = entries + static_cast<size_t>(i) * kPresetNameEntryBytes;
    std::memcpy(entry, name, n);
    entry[n] = '\0';
    if (shiftJis) ShiftJisToUtf8InPlace(entry, kSplitNameMaxBytes);
    pos = end + 1;
  }
}

// ---------------------------------------------------------------------------
// Dispatch

ResultCode FormatPresetRecord(PresetRecordText* text, const BarcodeParams* params) {
  if (text == nullptr || params == nullptr) return kResultIoError;
  const PresetKind* kind = FindPresetKind(params->presetFileName);
  if (kind == nullptr) return 0;
  return Guarded([&]() -> ResultCode {
    PresetRecordText fresh;
    if (ResultCode r = kind->writer(fresh, params)) return r;
    if (fresh.refused || !IsWellFormedRecord(fresh.bytes)) return kResultIoError;
    *text = std::move(fresh);
    return 0;
  });
}

void ParsePresetRecord(const PresetRecordText& text, BarcodeParams* params, int16_t index) {
  if (params == nullptr) return;
  const PresetKind* kind = FindPresetKind(params->presetFileName);
  if (kind == nullptr) return;
  char fileName[kNameFieldBytes];
  std::memcpy(fileName, params->presetFileName, sizeof fileName);
  kind->reader(text, params, kind->takesIndex ? index : kPresetIndexNotGiven);
  std::memcpy(params->presetFileName, fileName, sizeof fileName);
}

// ---------------------------------------------------------------------------
// Store operations

ResultCode LoadPreset(BarcodeParams* params, int16_t index) {
  if (params == nullptr) return kResultIoError;
  if (gVexaGlobals == nullptr || gVexaGlobals->presetsAvailable == 0) return 0;
  char path[kPresetPathCapacity];
  if (ResultCode r = PathOfRecord(params, path)) return r;
  return Guarded([&]() -> ResultCode {
    PresetRecordText text;
    if (ResultCode r = ReadPresetRecordText(path, &text, index)) return r;
    char name[kNameFieldBytes];
    std::memcpy(name, params->presetName, sizeof name);
    ParsePresetRecord(text, params, index);
    std::memcpy(params->presetName, name, sizeof name);
    return 0;
  });
}

ResultCode SavePreset(BarcodeParams* params, int16_t index) {
  if (params == nullptr) return kResultIoError;
  if (index == -1) SetPresetName(params, kLastSettingName);
  char path[kPresetPathCapacity];
  if (ResultCode r = PathOfRecord(params, path)) return r;
  return Guarded([&]() -> ResultCode {
    PresetRecordText text;
    if (ResultCode r = FormatPresetRecord(&text, params)) return r;
    return RewritePresetFile(path, &text, &index, 1);
  });
}

ResultCode AppendPreset(const BarcodeParams* params) {
  char path[kPresetPathCapacity];
  if (ResultCode r = PathOfRecord(params, path)) return r;
  return AppendFormattedRecord(path, params, true);
}

ResultCode DeletePresets(const BarcodeParams* params, const int16_t* indices, int32_t count) {
  char path[kPresetPathCapacity];
  if (ResultCode r = PathOfRecord(params, path)) return r;
  return RewritePresetFile(path, nullptr, indices, count);
}

ResultCode MovePreset(const BarcodeParams* params, int16_t to, int16_t from) {
  char path[kPresetPathCapacity];
  if (ResultCode r = PathOfRecord(params, path)) return r;
  if (from < 0) return kResultEndOfFile;
  return Guarded([&]() -> ResultCode {
    PresetRecordText text;
    if (ResultCode r = ReadPresetRecordText(path, &text, from)) return r;
    return MovePresetRecord(path, to, from, text);
  });
}

ResultCode CreatePresetFile(BarcodeParams* params) {
  if (params == nullptr) return kResultIoError;
  if (gVexaGlobals == nullptr || gVexaGlobals->presetsAvailable == 0) return 0;
  char path[kPresetPathCapacity];
  if (PathOfRecord(params, path) != 0 || PresetPathIsFolder(path)) return kResultIoError;
  return Guarded([&]() -> ResultCode {
    std::vector<std::string> pieces(3);
    pieces[0].assign(kPresetBannerCurrent, kPresetBannerLength);
    pieces[0] += '\t';
    pieces[0] += params->presetFileName;
    pieces[0] += "\r\n";
    PresetRecordText record;
    SetPresetName(params, kDefaultSettingName);
    const ResultCode first = FormatPresetRecord(&record, params);
    pieces[1] = std::move(record.bytes);
    record = PresetRecordText();
    SetPresetName(params, kLastSettingName);
    const ResultCode second = first != 0 ? first : FormatPresetRecord(&record, params);
    pieces[2] = std::move(record.bytes);
    // An unknown kind formats nothing; a file without its two records is no preset file.
    if (second != 0 || pieces[1].empty() || pieces[2].empty()) return kResultIoError;
    return RewriteFile(path, pieces) == 0 ? 0 : kResultIoError;
  });
}

void AlertPresetFileError() {
  try {
    HostString text(kPresetFileErrorText);
    sAIUser->MessageAlert(text.Get());
  } catch (...) {
    // The result is what the caller needs; a lost alert changes nothing.
  }
}

ResultCode LoadPresetOrAlert(int16_t index, BarcodeParams* params) {
  const ResultCode r = LoadPreset(params, index);
  if (r != 0) AlertPresetFileError();
  return r;
}

ResultCode SavePresetOrAlert(BarcodeParams* params, int16_t index) {
  const ResultCode r = SavePreset(params, index);
  if (r != 0) AlertPresetFileError();
  return r;
}

ResultCode ListPresetNames(const BarcodeParams* params, const char* path, char** names, int32_t* count) {
  if (params == nullptr && path == nullptr) return 0;
  if (names == nullptr || count == nullptr) return kResultIoError;
  char recordPath[kPresetPathCapacity];
  if (params != nullptr) {
    if (ResultCode r = PathOfRecord(params, recordPath)) return r;
    path = recordPath;
  }
  return Guarded([&]() -> ResultCode {
    std::string list;
    int32_t c = 0;
    if (ResultCode r = CollectPresetNames(path, &list, &c)) return r;
    void* block = nullptr;
    if (ResultCode r = sSPBlocks->AllocateBlock(static_cast<size_t>(c) * kPresetNameEntryBytes, "presetNameBuff",
                                                &block))
      return r;
    SplitPresetNames(list, static_cast<char*>(block), c);
    *names = static_cast<char*>(block);
    *count = c;
    return 0;
  });
}

// ---------------------------------------------------------------------------
// Start-up fallback

PresetFileState ProbePresetFile(const char* path) {
  char16_t wide[kMaxPathUnits + 1];
  if (path == nullptr || !PathToWide(path, wide)) return PresetFileState::Unreadable;
  // While a whole copy left by an interrupted rewrite cannot be put back, the
  // file is that copy, not missing.
  if (RecoverInterruptedRewrite(path) != 0) return PresetFileState::Unreadable;
  const DWORD attributes = GetFileAttributesW(wide);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? PresetFileState::Missing
                                                                           : PresetFileState::Unreadable;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return PresetFileState::Unreadable;
  switch (CheckPresetFile(path)) {
    case 0:
      return PresetFileState::Valid;
    case kResultCannotOpen:
      return PresetFileState::Unreadable;
    default:
      return PresetFileState::InvalidBanner;
  }
}

ResultCode LoadLastSettingOrDefaults(BarcodeParams* params, void (*fillDefaults)(BarcodeParams* params)) {
  if (params == nullptr || fillDefaults == nullptr) return kResultIoError;
  const bool available = gVexaGlobals != nullptr && gVexaGlobals->presetsAvailable != 0;
  const ResultCode loaded = available ? LoadPreset(params, -1) : 0;
  if (loaded == 0 && available) {
    SetPresetName(params, kLastSettingName);
    return 0;
  }
  char fileName[kNameFieldBytes];
  std::memcpy(fileName, params->presetFileName, sizeof fileName);
  fillDefaults(params);
  std::memcpy(params->presetFileName, fileName, sizeof fileName);
  if (!available) {
    SetPresetName(params, kLastSettingName);
    return 0;
  }
  char path[kPresetPathCapacity];
  if (PathOfRecord(params, path) == 0) {
    if (loaded == kResultEndOfFile) {
      // A valid file that lacks its fixed records: add them, keep everything else.
      PresetRecordText probe;
      if (ReadPresetRecordText(path, &probe, -2) == kResultEndOfFile) {
        SetPresetName(params, kDefaultSettingName);
        AppendFormattedRecord(path, params, false);
      }
      SetPresetName(params, kLastSettingName);
      AppendFormattedRecord(path, params, false);
    } else {
      const PresetFileState state = ProbePresetFile(path);
      // A file that exists but failed to read may hold user presets: leave it.
      if (state == PresetFileState::Missing || state == PresetFileState::InvalidBanner) CreatePresetFile(params);
    }
  }
  SetPresetName(params, kLastSettingName);
  return loaded;
}
