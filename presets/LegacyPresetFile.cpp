#include "presets/LegacyPresetFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/FileHelpers.h"
#include "core/ParamFields.h"
#include "core/VexaGlobals.h"

const char kLegacyPresetBanner[] = "<PGZ v3 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)1998>";
static_assert(sizeof kLegacyPresetBanner - 1 == kLegacyPresetBannerLength, "banner length");

namespace {

// What converts one old kind's records: a barcode kind's units or a
// converter registered on its own (a typesetting mode's record).
struct LegacyKind {
  const void* owner = nullptr;  // null: no kind converts the name
  const char* presetFile = nullptr;
  size_t legacyRecordSize = 0;
  size_t recordSize = 0;
  void (*fillDefaults)(void* record) = nullptr;
  void (*convertLegacy)(const unsigned char* bytes, void* record) = nullptr;
};

std::vector<LegacyPresetConverter>& Converters() {
  static std::vector<LegacyPresetConverter> converters;
  return converters;
}

// The registered kind that converts records of the old kind name.
LegacyKind FindLegacyKind(const char* kindName) {
  if (kindName == nullptr || kindName[0] == '\0') return {};
  for (int16_t t = 0; t < kBarcodeTypeCount; ++t) {
    const BarcodeKindUnits* u = FindBarcodeKindUnits(t);
    if (u == nullptr || u->convertLegacy == nullptr || u->legacyRecordSize < kLegacyPresetHeaderBytes) continue;
    for (const char* name : u->legacyKindNames)
      if (name != nullptr && std::strcmp(name, kindName) == 0)
        return {u, kBarcodeIdentities[t].presetFile, u->legacyRecordSize, u->recordSize, u->fillDefaults,
                u->convertLegacy};
  }
  for (const LegacyPresetConverter& c : Converters())
    if (std::strcmp(c.kindName, kindName) == 0)
      return {&c, c.presetFile, c.legacyRecordSize, c.recordSize, c.fillDefaults, c.convertLegacy};
  return {};
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Opens an old preset file after checking its banner; its size in bytes.
ResultCode OpenLegacyFile(const char* path, File* file, long* size) {
  if (path == nullptr) return kResultCannotOpen;
  File f(OpenFileUtf8(path, "rb"));
  if (!f) return kResultCannotOpen;
  char banner[kLegacyPresetBannerLength];
  if (std::fread(banner, 1, sizeof banner, f.get()) != sizeof banner ||
      std::memcmp(banner, kLegacyPresetBanner, sizeof banner) != 0)
    return kResultIoError;
  if (std::fseek(f.get(), 0, SEEK_END) != 0) return kResultIoError;
  *size = std::ftell(f.get());
  if (*size < 0) return kResultIoError;
  *file = std::move(f);
  return 0;
}

// Whole records after the banner, the two fixed ones included.
long WholeRecords(long fileSize, size_t recordSize) {
  return (fileSize - static_cast<long>(kLegacyPresetBannerLength)) / static_cast<long>(recordSize);
}

ResultCode ReadRecordAt(FILE* f, long fileSize, size_t recordSize, int32_t r, size_t bytes,
                        std::vector<unsigned char>* out) {
  if (r < -2 || recordSize == 0 || bytes > recordSize) return kResultIoError;
  if (static_cast<long>(r) + 2 >= WholeRecords(fileSize, recordSize)) return kResultEndOfFile;
  const long at = static_cast<long>(kLegacyPresetBannerLength) + (static_cast<long>(r) + 2) * static_cast<long>(recordSize);
  out->assign(bytes, 0);
  if (std::fseek(f, at, SEEK_SET) != 0 || std::fread(out->data(), 1, bytes, f) != bytes) return kResultIoError;
  return 0;
}

std::string KindNameOf(const std::vector<unsigned char>& header) {
  const char* p = reinterpret_cast<const char*>(header.data());
  const size_t n = strnlen(p, kLegacyKindNameBytes);
  return n == kLegacyKindNameBytes ? std::string() : std::string(p, n);
}

// The preset name of a header as one list entry: UTF-8, without the bytes
// that separate entries.
std::string EntryName(const std::vector<unsigned char>& header) {
  char utf8[kPresetNameMaxBytes * 3 + 1];
  LegacyShiftJisText(header.data() + kLegacyPresetNameOffset, kLegacyPresetNameBytes - 1, utf8, sizeof utf8);
  std::string name;
  for (const char* c = utf8; *c != '\0'; ++c)
    if (*c != '\t' && *c != '\r' && *c != '\n') name += *c;
  return name;
}

// The kind of an open file: record -2's kind name, a kind that converts it,
// and record -1 of that kind.
ResultCode KindOfOpenFile(FILE* f, long fileSize, std::string* kindName, LegacyKind* kind) {
  std::vector<unsigned char> header;
  // Record -2's header only: the record size is not known before its kind.
  if (fileSize < static_cast<long>(kLegacyPresetBannerLength + kLegacyPresetHeaderBytes)) return kResultEndOfFile;
  header.assign(kLegacyPresetHeaderBytes, 0);
  if (std::fseek(f, static_cast<long>(kLegacyPresetBannerLength), SEEK_SET) != 0 ||
      std::fread(header.data(), 1, header.size(), f) != header.size())
    return kResultIoError;
  const std::string name = KindNameOf(header);
  const LegacyKind k = FindLegacyKind(name.c_str());
  if (k.owner == nullptr) return kResultIoError;
  if (ResultCode r = ReadRecordAt(f, fileSize, k.legacyRecordSize, -1, kLegacyPresetHeaderBytes, &header))
    return r;
  if (KindNameOf(header) != name) return kResultIoError;
  *kindName = name;
  *kind = k;
  return 0;
}

}  // namespace

bool RegisterLegacyPresetConverter(const LegacyPresetConverter& converter) {
  const LegacyPresetConverter& c = converter;
  if (c.kindName == nullptr || c.kindName[0] == '\0' || std::strlen(c.kindName) >= kLegacyKindNameBytes ||
      c.presetFile == nullptr || c.legacyRecordSize < kLegacyPresetHeaderBytes || c.recordSize < sizeof(BarcodeParams) ||
      c.fillDefaults == nullptr || c.convertLegacy == nullptr)
    return false;
  if (FindLegacyKind(c.kindName).owner != nullptr) return false;
  Converters().push_back(c);
  return true;
}

ResultCode CheckLegacyPresetFile(const char* path) {
  File f;
  long size = 0;
  return OpenLegacyFile(path, &f, &size);
}

size_t GetLegacyPresetRecordSize(const char* kindName) {
  const LegacyKind k = FindLegacyKind(kindName);
  return k.owner == nullptr ? 0 : k.legacyRecordSize;
}

ResultCode ReadLegacyPresetRecord(const char* path, size_t recordSize, int32_t r, std::vector<unsigned char>* out) {
  File f;
  long size = 0;
  if (ResultCode e = OpenLegacyFile(path, &f, &size)) return e;
  return ReadRecordAt(f.get(), size, recordSize, r, recordSize, out);
}

ResultCode ReadLegacyPresetKind(const char* path, std::string* kindName) {
  File f;
  long size = 0;
  if (ResultCode e = OpenLegacyFile(path, &f, &size)) return e;
  LegacyKind kind;
  const ResultCode r = KindOfOpenFile(f.get(), size, kindName, &kind);
  return r == kResultEndOfFile ? kResultIoError : r;
}

ResultCode ListLegacyPresetNames(const char* path, std::string* names, int32_t* count) {
  File f;
  long size = 0;
  if (ResultCode e = OpenLegacyFile(path, &f, &size)) return e;
  std::string kindName;
  LegacyKind kind;
  if (ResultCode r = KindOfOpenFile(f.get(), size, &kindName, &kind)) return r == kResultEndOfFile ? kResultIoError : r;
  // Every record at the kind's own size: a size field read from the file
  // could put records anywhere, or all at the same place.
  const size_t recordSize = kind.legacyRecordSize;
  long users = WholeRecords(size, recordSize) - 2;
  if (users > kPresetListLimit) users = kPresetListLimit;
  std::string joined;
  std::vector<unsigned char> header;
  for (int32_t r = 0; r < users; ++r) {
    if (ResultCode e = ReadRecordAt(f.get(), size, recordSize, r, kLegacyPresetHeaderBytes, &header)) return e;
    if (r > 0) joined += '\t';
    joined += EntryName(header);
  }
  *names = std::move(joined);
  *count = static_cast<int32_t>(users < 0 ? 0 : users);
  return 0;
}

int GetLegacyPresetFileName(const char* presetFileName, char* out, size_t capacity) {
  if (presetFileName == nullptr || out == nullptr) return 0;
  for (int16_t t = 0; t < kBarcodeTypeCount; ++t) {
    if (std::strcmp(kBarcodeIdentities[t].presetFile, presetFileName) != 0) continue;
    const BarcodeKindUnits* u = FindBarcodeKindUnits(t);
    if (u == nullptr || u->convertLegacy == nullptr || u->legacyKindNames[0] == nullptr) return 0;
    int which = 0;
    const void* record = gVexaGlobals != nullptr ? gVexaGlobals->paramSlots[kBarcodeIdentities[t].slot] : nullptr;
    if (u->legacyNameIndex != nullptr && record != nullptr && u->legacyNameIndex(record) == 1 &&
        u->legacyKindNames[1] != nullptr)
      which = 1;
    const char* name = u->legacyKindNames[which];
    if (std::strlen(name) + 1 > capacity) return 0;
    std::memcpy(out, name, std::strlen(name) + 1);
    return 1;
  }
  for (const LegacyPresetConverter& c : Converters()) {
    if (std::strcmp(c.presetFile, presetFileName) != 0) continue;
    if (std::strlen(c.kindName) + 1 > capacity) return 0;
    std::memcpy(out, c.kindName, std::strlen(c.kindName) + 1);
    return 1;
  }
  return 0;
}

int LegacyKindMatchesPresetFile(const char* kindName, const char* presetFileName) {
  const LegacyKind k = FindLegacyKind(kindName);
  return k.owner != nullptr && presetFileName != nullptr && std::strcmp(k.presetFile, presetFileName) == 0 ? 1 : 0;
}

ResultCode ConvertLegacyPresetRecord(const char* path, PresetRecordText* text, int16_t r) {
  text->bytes.clear();
  text->refused = false;
  File f;
  long size = 0;
  if (ResultCode e = OpenLegacyFile(path, &f, &size)) return e;
  std::string kindName;
  LegacyKind kind;
  if (ResultCode e = KindOfOpenFile(f.get(), size, &kindName, &kind)) return e == kResultEndOfFile ? kResultIoError : e;
  if (r < 0) return kResultIoError;
  std::vector<unsigned char> old;
  const size_t recordSize = kind.legacyRecordSize;
  const ResultCode read = ReadRecordAt(f.get(), size, recordSize, r, recordSize, &old);
  if (read == kResultEndOfFile) return 0;
  if (read != 0) return read;
  // The current record starts from the kind's built-in values: the old
  // record does not hold every field the writer writes.
  const size_t words = (kind.recordSize + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
  std::unique_ptr<std::max_align_t[]> block(new std::max_align_t[words]());
  auto* record = reinterpret_cast<BarcodeParams*>(block.get());
  std::strcpy(record->presetFileName, kind.presetFile);
  kind.fillDefaults(record);
  kind.convertLegacy(old.data(), record);
  // The kind names its own file; a conversion that named another would
  // append a record of another kind.
  if (std::strcmp(record->presetFileName, kind.presetFile) != 0) return kResultIoError;
  PresetRecordText converted;
  if (ResultCode e = FormatPresetRecord(&converted, record)) return e;
  if (converted.refused || converted.bytes.empty()) return kResultIoError;
  *text = std::move(converted);
  return 0;
}
