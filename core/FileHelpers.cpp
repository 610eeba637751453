#include "core/FileHelpers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

constexpr size_t kMaxChosenPathBytes = 297;

bool IsUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Well-formed UTF-8 sequence starting at p (lead byte included), its length
// or 0; limit is the number of bytes available.
size_t Utf8SequenceLength(const unsigned char* p, size_t limit) {
  const unsigned char c = p[0];
  size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4
           : (c & 0xFC) == 0xF8 ? 5 : (c & 0xFE) == 0xFC ? 6 : 0;
  if (n == 0 || n > limit) return 0;
  for (size_t k = 1; k < n; ++k)
    if (!IsUtf8Continuation(p[k])) return 0;
  return n;
}


std::string FolderOf(const std::string& path) {
  const size_t p = path.find_last_of('\\');
  return p == std::string::npos ? std::string() : path.substr(0, p + 1);
}

// Joins folder and relative and folds "." and ".." by string operations, so
// that the process's current directory is left alone.
bool JoinAndNormalise(const std::string& folder, const std::string& relative, std::string* out) {
  // The root that ".." never climbs above: "C:\" of a drive, or
  // "\\server\share\" of a network share.
  size_t root = 0;
  if (folder.size() >= 2 && folder[1] == ':' && (folder.size() == 2 || folder[2] == '\\')) {
    root = 3;
  } else if (folder.size() > 2 && folder.compare(0, 2, "\\\\") == 0) {
    const size_t server = folder.find('\\', 2);
    if (server == std::string::npos || server == 2) return false;
    const size_t share = folder.find('\\', server + 1);
    if (share == server + 1) return false;
    root = share == std::string::npos ? folder.size() + 1 : share + 1;
  }
  if (root == 0) return false;
  std::string full;
  if (!relative.empty() && relative[0] == '\\') {
    full = folder.substr(0, root - 1) + relative;  // rooted on the folder's drive or share
  } else {
    full = folder;
    if (!full.empty() && full.back() != '\\') full += '\\';
    full += relative;
  }
  std::vector<std::string> parts;
  size_t i = root;
  while (i <= full.size()) {
    size_t j = full.find('\\', i);
    if (j == std::string::npos) j = full.size();
    std::string part = full.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string result = full.substr(0, root - 1) + "\\";
  for (size_t k = 0; k < parts.size(); ++k) result += (k ? "\\" : "") + parts[k];
  *out = result;
  return true;
}

ResultCode RunOpenFileDialog(char* inOutPath, const char* title, const char* filterName, const char* pattern) {
  VexaGlobals* g = gVexaGlobals;
  FilePathRef chosen = nullptr;
  const SPErr err = sAIUser->OpenFileDialog(title, filterName, pattern, g->fileDialogPath, &chosen);
  if (err != kNoErr) return err;
  char full[1024];
  ResultCode r = sAIFilePath->GetFullPathUtf8(chosen, full, sizeof full);
  if (r == kNoErr && std::strlen(full) > kMaxChosenPathBytes) r = kResultPathTooLong;
  if (r == kNoErr) {
    std::memcpy(inOutPath, full, std::strlen(full) + 1);
    // The next dialog starts in the chosen file's folder.
    FilePathRef folder = nullptr;
    r = sAIFilePath->GetParent(chosen, &folder);
    if (r == kNoErr) {
      sAIFilePath->Dispose(g->fileDialogPath);
      g->fileDialogPath = folder;
    }
  }
  sAIFilePath->Dispose(chosen);
  return r;
}

}  // namespace

bool PathToWide(const char* path, char16_t (&out)[kMaxPathUnits + 1]) {
  if (path == nullptr) return false;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, out, kMaxPathUnits + 1);
  return n > 0;
}

ResultCode ReadFileUtf8(const char* path, std::string* out) {
  FILE* f = OpenFileUtf8(path, "rb");
  if (f == nullptr) return kResultCannotOpen;
  out->clear();
  char buffer[16384];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? kResultIoError : 0;
}

ResultCode WriteFileUtf8(const char* path, const std::string& bytes) {
  FILE* f = OpenFileUtf8(path, "wb");
  if (f == nullptr) return kResultCannotOpen;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0) ok = false;
  return ok ? 0 : kResultIoError;
}

FILE* OpenFileUtf8(const char* path, const char* mode) {
  char16_t wpath[kMaxPathUnits + 1];
  char16_t wmode[64];
  if (!PathToWide(path, wpath) || mode == nullptr || std::strlen(mode) > 63) return nullptr;
  if (MultiByteToWideChar(CP_UTF8, 0, mode, -1, wmode, 64) <= 0) return nullptr;
  return _wfopen(wpath, wmode);
}

int DeleteFileUtf8(const char* path) {
  char16_t wpath[kMaxPathUnits + 1];
  if (!PathToWide(path, wpath)) return -1;
  return _wremove(wpath);
}

int RenameFileUtf8(const char* from, const char* to) {
  char16_t wfrom[kMaxPathUnits + 1], wto[kMaxPathUnits + 1];
  if (!PathToWide(from, wfrom) || !PathToWide(to, wto)) return -1;
  return _wrename(wfrom, wto);
}

ResultCode MakeFilePath(const char* path, FilePathRef* out) { return sAIFilePath->NewFromUtf8(path, out); }

void SetPathFileName(FilePathRef path, const char* name) { ThrowIfError(sAIFilePath->SetFileName(path, name)); }

void GetPathFileName(const char* path, char* out, size_t capacity) {
  FilePathRef p = nullptr;
  ThrowIfError(sAIFilePath->NewFromUtf8(path, &p));
  char name[1024];
  const SPErr err = sAIFilePath->GetFileName(p, name, sizeof name);
  sAIFilePath->Dispose(p);
  ThrowIfError(err);
  const size_t limit = capacity == 0 ? 0 : std::min(capacity - 1, kMaxChosenPathBytes);
  const size_t keep = WholeUtf8Prefix(name, std::min(std::strlen(name), limit));
  if (capacity == 0) return;
  std::memcpy(out, name, keep);
  out[keep] = '\0';
}

bool LooksLikePath(const char* s) { return s != nullptr && (s[0] == '~' || std::strchr(s, '\\') != nullptr); }

bool IsAbsolutePath(const char* path) {
  if (path == nullptr || path[0] == '\0') return false;
  char16_t wpath[kMaxPathUnits + 1];
  if (!PathToWide(path, wpath)) return false;
  return !PathIsRelativeW(wpath);
}

void ResolveRelativePath(char* out, size_t capacity, const char* relative, const char* folder) {
  std::string result;
  if (relative != nullptr && folder != nullptr && JoinAndNormalise(folder, relative, &result) &&
      !result.empty() && result.size() <= kMaxPathBytes && result.size() + 1 <= capacity) {
    std::memcpy(out, result.c_str(), result.size() + 1);
    return;
  }
  if (capacity >= 2) std::memcpy(out, "~", 2);
}

ResultCode ResolveLinkedFilePath(const char* name, const char* dataFilePath, FilePathRef* out) {
  if (!LooksLikePath(name)) {
    // A bare file name: the file of that name in the data file's folder.
    ResultCode r = MakeFilePath(dataFilePath, out);
    if (r != 0) return r;
    SetPathFileName(*out, name);
    return 0;
  }
  char full[kMaxPathBytes + 1];
  if (IsAbsolutePath(name)) {
    return MakeFilePath(name, out);
  }
  ResolveRelativePath(full, sizeof full, name, FolderOf(dataFilePath).c_str());
  return MakeFilePath(full, out);
}

int CopyHostFile(FilePathRef src, FilePathRef dst) {
  char16_t from[kMaxPathUnits + 1], to[kMaxPathUnits + 1];
  if (sAIFilePath->GetFullPathUtf16(src, from, kMaxPathUnits) != kNoErr) return 0;
  if (sAIFilePath->GetFullPathUtf16(dst, to, kMaxPathUnits) != kNoErr) return 0;
  return CopyFileW(from, to, FALSE) ? 1 : 0;
}

ResultCode ChooseTextFile(char* inOutPath, const char* title) {
  return RunOpenFileDialog(inOutPath, title, "TEXT Files", "*.txt;*.tab;*.csv");
}

ResultCode ChooseDataFile(char* inOutPath, const char* title, int allTypes) {
  if (allTypes) return RunOpenFileDialog(inOutPath, title, "All Types", "*");
  return ChooseTextFile(inOutPath, title);
}

bool IsShiftJisFile(const char* path) {
  std::string bytes;
  if (ReadFileUtf8(path, &bytes) != 0) return true;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  for (size_t i = 0; i < size; ++i) {
    const unsigned char c = data[i];
    if (c <= 0x7F || (c >= 0xA0 && c <= 0xDF)) continue;
    if (!((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC))) return false;
    if (i + 1 == size) return true;
    const unsigned char t = data[++i];
    if (!((t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC))) return false;
  }
  return true;
}

ResultCode DetectTextFileEncoding(const char* path, int* encoding, int* hasBom) {
  *hasBom = 0;
  int enc = kEncodingShiftJis;
  std::string bytes;
  const ResultCode read = ReadFileUtf8(path, &bytes);
  if (read == kResultCannotOpen || (read != 0 && bytes.empty())) {
    *encoding = kEncodingShiftJis;
    return read;
  }
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t size = bytes.size();
  ResultCode result = kResultEndOfFile;
  size_t i = 0;
  while (i < size) {
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    if (i == 0 && size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
      *hasBom = 1;
      *encoding = kEncodingUtf8;
      return 0;
    }
    const size_t n = Utf8SequenceLength(&data[i], size - i);
    if (n == 0) {
      enc = kEncodingShiftJis;
      result = 0;
      break;
    }
    enc = kEncodingUtf8;
    i += n;
  }
  if (read != 0) result = read;
  if (!*hasBom && enc == kEncodingUtf8 && IsShiftJisFile(path)) {
    HostString q("選択ファイルを Shift-JIS フォーマットと見なしますか。\n「いいえ」なら UTF-8 フォーマットとして読み込みます。");
    int32_t yes = 0;
    if (sAIUser->YesNoAlert(q.Get(), &yes) == kNoErr) enc = yes ? kEncodingShiftJis : kEncodingUtf8;
  }
  *encoding = enc;
  return result;
}
