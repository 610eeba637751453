#include "presets/PresetFile.h"

#include <cstdio>
#include <cstring>
#include <windows.h>

#include "core/FileHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/SuitePointers.h"

const char kPresetBannerCurrent[] = "<PGZ v4 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)2012>";
const char kPresetBannerOlder[] = "<PGZ v4 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)2005>";
static_assert(sizeof kPresetBannerCurrent - 1 == kPresetBannerLength, "banner length");

namespace {

bool ReadAll(const std::string& path, std::string* out) { return ReadFileUtf8(path.c_str(), out) == 0; }

// Writes bytes into path with the first byte last, so that a copy cut short
// never passes the banner check and is never taken for the whole file.
bool CopyBytesInto(const std::string& path, const std::string& bytes) {
  if (bytes.empty()) return false;
  FILE* f = OpenFileUtf8(path.c_str(), "wb");
  if (f == nullptr) return false;
  const char hole = '\0';
  const size_t rest = bytes.size() - 1;
  bool ok = std::fwrite(&hole, 1, 1, f) == 1 && (rest == 0 || std::fwrite(bytes.data() + 1, 1, rest, f) == rest) &&
            std::fflush(f) == 0 && std::fseek(f, 0, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, 1, f) == 1;
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

}  // namespace

bool PresetPathExists(const std::string& path) {
  char16_t wide[kMaxPathUnits + 1];
  return PathToWide(path.c_str(), wide) && GetFileAttributesW(wide) != INVALID_FILE_ATTRIBUTES;
}

bool PresetPathIsFolder(const std::string& path) {
  char16_t wide[kMaxPathUnits + 1];
  if (!PathToWide(path.c_str(), wide)) return false;
  const DWORD a = GetFileAttributesW(wide);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

int DeleteWithRetry(const std::string& path) {
  if (DeleteFileUtf8(path.c_str()) == 0) return 0;
  return DeleteFileUtf8(path.c_str());
}

ResultCode ProbePresetBanner(const char* path, int32_t* encoding) {
  FILE* f = OpenFileUtf8(path, "rb");
  if (f == nullptr) return kResultCannotOpen;
  unsigned char head[3 + kPresetBannerLength];
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n < 3) return -1;
  const size_t start = head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF ? 3 : 0;
  if (n < start + kPresetBannerLength) return -1;
  if (std::memcmp(head + start, kPresetBannerCurrent, kPresetBannerLength) == 0) {
    if (encoding != nullptr) *encoding = kEncodingUtf8;
    return 0;
  }
  if (encoding != nullptr) *encoding = kEncodingShiftJis;
  return std::memcmp(head + start, kPresetBannerOlder, kPresetBannerLength) == 0 ? 0 : -1;
}

ResultCode CheckPresetFile(const char* path) {
  int32_t encoding = 0;
  const ResultCode r = ProbePresetBanner(path, &encoding);
  if (encoding != 0 && gVexaGlobals != nullptr) gVexaGlobals->presetFileEncoding = encoding;
  return r;
}

ResultCode RecoverInterruptedRewrite(const char* path) {
  if (path == nullptr || gVexaGlobals == nullptr) return kResultIoError;
  const std::string file = path;
  const std::string temp = file + "Tm";
  if (!PresetPathExists(temp) || ProbePresetBanner(temp.c_str(), nullptr) != 0) return 0;
  std::string copy, current;
  if (ProbePresetBanner(path, nullptr) == 0) {
    // A valid file is always a finished one (new content is whole before it
    // takes the path; a copy-back writes its first byte last), so the copy is
    // what a finished swap left behind: it goes.
    DeleteWithRetry(temp);
    return 0;
  }
  if (PresetPathExists(file)) {
    // A file that exists but cannot be opened may be a good one: keep both.
    FILE* f = OpenFileUtf8(path, "rb");
    if (f == nullptr) return kResultCannotOpen;
    std::fclose(f);
    DeleteFileUtf8(path);  // its banner is invalid: nothing in it to keep
  }
  if (RenameFileUtf8(temp.c_str(), path) == 0) return 0;
  // The copy's bytes instead; the copy stays until the file holds them all.
  if (!ReadAll(temp, &copy)) return kResultIoError;
  if (!CopyBytesInto(file, copy) || !ReadAll(file, &current) || current != copy) {
    DeleteFileUtf8(path);
    return kResultIoError;
  }
  DeleteWithRetry(temp);
  return 0;
}

ResultCode GetPresetFilePath(const char* name, char* out, size_t capacity) {
  std::string path = gVexaGlobals->presetFolderPath;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  if (path.size() + 1 > capacity) return kResultPathTooLong;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return 0;
}
