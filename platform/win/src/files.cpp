// Wide-path file functions on top of a table of mounts that serve Windows path
// prefixes from local folders, with fault injection for the tests.
#include "win/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "internal.h"
#include "vexawin_control.h"

namespace {

// ---------------------------------------------------------------------------
// Path mapping

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Folds A–Z only. Bytes of non-ASCII UTF-8 names must match exactly.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Characters a Windows file name cannot hold.
bool IsValidComponent(const std::string& part) {
  // Rejects control characters below 0x20 and < > : " | ? *. Separators are not checked here.
  for (char c : part) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' ||
        c == '*') {
      return false;
    }
  }
  return true;
}

struct WindowsPath {
  // The letter comes from ParseWindowsPath, which folds it with & ~0x20.
  char drive = 0;                  // upper-case drive letter
  std::vector<std::string> parts;  // normalised: no empty, "." or ".." parts
};

// Accepts only fully qualified drive paths ("X:\..."). UNC and device paths
// ("\\server\share", "\\.\", "\\?\"), rooted paths without a drive and
// relative paths name nothing here. ".." that would climb above the drive
// root is refused rather than clamped, so no path leaves the mounted folders.
bool ParseWindowsPath(const std::string& path, WindowsPath& out) {
  // Example: "C:\a\.\b\..\c" gives drive 'C' and parts [a, c]. "C:" alone is too short, and
  // "C:\.." is refused.
  if (path.size() < 3) return false;
  const char letter = path[0];
  const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
  if (!isLetter || path[1] != ':' || !IsSeparator(path[2])) return false;
  out.drive = char(letter & ~0x20);
  out.parts.clear();
  size_t pos = 3;
  // The <= takes the text after the last separator too. A trailing or doubled separator makes an
  // empty part, and empty parts are skipped.
  while (pos <= path.size()) {
    size_t end = pos;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    const std::string part = path.substr(pos, end - pos);
    if (part == "..") {
      if (out.parts.empty()) return false;
      out.parts.pop_back();
    } else if (!part.empty() && part != ".") {
      if (!IsValidComponent(part)) return false;
      out.parts.push_back(part);
    }
    pos = end + 1;
  }
  return true;
}

// Splits an absolute local path into normalised parts; false when it is
// relative or climbs above the root.
bool ParseLocalPath(const std::string& path, std::vector<std::string>& parts) {
  // Only '/' separates the parts, and no character check is made, unlike the Windows side.
  if (path.empty() || path[0] != '/') return false;
  parts.clear();
  size_t pos = 1;
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(pos, end - pos);
    if (part == "..") {
      if (parts.empty()) return false;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = end + 1;
  }
  return true;
}

struct Mount {
  WindowsPath prefix;
  std::string folder;  // without a trailing "/" (except the root itself)
};

std::mutex& MountMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<Mount>& Mounts() {
  static std::vector<Mount> mounts;
  return mounts;
}

const Mount* FindMount(const WindowsPath& path) {
  const Mount* best = nullptr;
  for (const Mount& mount : Mounts()) {
    if (mount.prefix.drive != path.drive || mount.prefix.parts.size() > path.parts.size()) continue;
    if (best != nullptr && best->prefix.parts.size() >= mount.prefix.parts.size()) continue;
    bool matches = true;
    for (size_t i = 0; i < mount.prefix.parts.size() && matches; ++i) {
      matches = EqualIgnoringAsciiCase(mount.prefix.parts[i], path.parts[i]);
    }
    if (matches) best = &mount;
  }
  return best;
}

// "Locked" means the caller holds MountMutex. Example: mount C:\Game on /srv/game maps
// "C:\game\Data\x.bin" to /srv/game/Data/x.bin, and the remaining parts keep the caller's
// spelling. For the root folder "/", no second slash is added.
bool ParseAndMapLocked(const std::string& windowsPath, std::string& localPath) {
  WindowsPath path;
  if (!ParseWindowsPath(windowsPath, path)) return false;
  const Mount* mount = FindMount(path);
  if (mount == nullptr) return false;
  std::string local = mount->folder;
  for (size_t i = mount->prefix.parts.size(); i < path.parts.size(); ++i) {
    if (local.empty() || local.back() != '/') local += '/';
    local += path.parts[i];
  }
  localPath = local;
  return true;
}

// Readers open the same few files again and again (a preset file, a data
// file, each several times a run): the last paths mapped are kept, by their
// Windows spelling, until the mounts change.
template <typename Text>
class MappedPaths {
 public:
  using View = std::basic_string_view<typename Text::value_type>;
  // Lookups need an exact match of the code units, so differently cased or differently separated
  // spellings of one path get separate entries. Failed mappings are cached as well, with mapped
  // false.
  const std::string* Find(View path, bool* mapped) const {
    for (const Entry& e : entries_) {
      // memcmp: a character-by-character compare of UTF-16 text is slower.
      if (e.used && e.path.size() == path.size() &&
          std::memcmp(e.path.data(), path.data(), path.size() * sizeof(path[0])) == 0) {
        *mapped = e.mapped;
        return &e.local;
      }
    }
    return nullptr;
  }
  void Keep(View path, bool mapped, const std::string& local) {
    Entry& e = entries_[next_];
    // Slots are overwritten in turn, so the ninth distinct path replaces the first.
    next_ = (next_ + 1) % kEntries;
    e = Entry{Text(path), local, mapped, true};
  }
  void Clear() {
    // Cleared slots have used false, so Find skips them.
    for (Entry& e : entries_) e = Entry{};
  }

 private:
  static constexpr size_t kEntries = 8;
  struct Entry {
    Text path;
    std::string local;
    bool mapped = false;
    bool used = false;
  };
  Entry entries_[kEntries];
  size_t next_ = 0;
};

MappedPaths<std::string>& MappedByUtf8() {
  static MappedPaths<std::string> paths;
  return paths;
}

MappedPaths<std::u16string>& MappedByWide() {
  static MappedPaths<std::u16string> paths;
  return paths;
}

// Called with the mount table changed.
void ForgetMappedPaths() {
  MappedByUtf8().Clear();
  MappedByWide().Clear();
}

bool ToLocalLocked(const std::string& windowsPath, std::string& localPath) {
  bool mapped = false;
  // localPath is left untouched whenever the result is false.
  if (const std::string* local = MappedByUtf8().Find(windowsPath, &mapped)) {
    if (mapped) localPath = *local;
    return mapped;
  }
  std::string local;
  mapped = ParseAndMapLocked(windowsPath, local);
  MappedByUtf8().Keep(windowsPath, mapped, local);
  if (mapped) localPath = local;
  return mapped;
}

bool MapWidePath(LPCWSTR path, std::string& local) {
  if (path == nullptr) return false;
  const std::u16string_view wide(path);
  // The lock covers both caches and the mount table for the whole lookup. A failed UTF-16 to UTF-8
  // conversion is cached as unmapped.
  std::lock_guard<std::mutex> lock(MountMutex());
  bool mapped = false;
  if (const std::string* found = MappedByWide().Find(wide, &mapped)) {
    if (mapped) local = *found;
    return mapped;
  }
  std::string utf8, mappedTo;
  mapped = vexawin::Utf16ToUtf8(path, utf8) && ToLocalLocked(utf8, mappedTo);
  MappedByWide().Keep(wide, mapped, mappedTo);
  if (mapped) local = mappedTo;
  return mapped;
}

// ---------------------------------------------------------------------------
// Fault injection: each counter runs down to the call that fails, then stops.

std::mutex& FaultMutex() {
  static std::mutex mutex;
  return mutex;
}

// A value of n > 0 makes the nth later fault check fail. Zero means disarmed.
int writeFaultIn = 0;
int renameFaultIn = 0;
int deleteFaultIn = 0;
int copyFaultIn = 0;

bool TakeFault(int& countdown) {
  std::lock_guard<std::mutex> lock(FaultMutex());
  // Example: armed with 2, the first call leaves 1 and returns false, and the second leaves 0 and
  // returns true. Later calls return false until the counter is armed again.
  if (countdown <= 0) return false;
  return --countdown == 0;
}

void ArmFault(int& countdown, int n) {
  std::lock_guard<std::mutex> lock(FaultMutex());
  // A zero or negative n disarms the counter.
  countdown = n > 0 ? n : 0;
}

// ---------------------------------------------------------------------------
// Error reporting

bool ParentExists(const std::string& local) {
  // Decides between file-not-found and path-not-found. "/srv/x/y" checks "/srv/x", and "/y" checks
  // "/".
  const size_t slash = local.rfind('/');
  if (slash == std::string::npos) return true;
  struct stat st;
  return ::stat(slash == 0 ? "/" : local.substr(0, slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DWORD ErrorFromErrno(int error, const std::string& local) {
  switch (error) {
    case ENOENT:
      return ParentExists(local) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
      return ERROR_PATH_NOT_FOUND;
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    default:
      // Any errno not listed above also becomes access denied.
      return ERROR_ACCESS_DENIED;
  }
}

// The run-time library reports a directory where a file is wanted as EACCES,
// and a path through a file or an overlong path as missing.
int CrtErrno(int error) {
  if (error == EISDIR || error == EPERM) return EACCES;
  if (error == ENOTDIR || error == ENAMETOOLONG) return ENOENT;
  return error;
}

// ---------------------------------------------------------------------------
// Streams opened for writing go through a cookie so that a write can be made
// to come out short. They are unbuffered: each output call on the stream is
// one write, and a short write shows in the count that fwrite returns.

struct Cookie {
  // Owned by the stream: CookieClose closes fd and deletes the cookie.
  int fd;
};

ssize_t CookieRead(void* cookie, char* buffer, size_t size) {
  const int fd = static_cast<Cookie*>(cookie)->fd;
  ssize_t n;
  do {
    n = ::read(fd, buffer, size);
  } while (n < 0 && errno == EINTR);
  return n;
}

ssize_t CookieWrite(void* cookie, const char* buffer, size_t size) {
  const int fd = static_cast<Cookie*>(cookie)->fd;
  // A zero-size write neither writes nor uses up a write fault.
  if (size == 0) return 0;
  const bool shortWrite = TakeFault(writeFaultIn);
  // Under a fault only half is written and errno is ENOSPC. Example: 10 bytes leave 5 written and
  // return 5, and a 1-byte write leaves 0.
  const size_t allowed = shortWrite ? size / 2 : size;
  size_t done = 0;
  while (done < allowed) {
    const ssize_t n = ::write(fd, buffer + done, allowed - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Any other error ends the loop, and the bytes written so far are returned.
      break;
    }
    done += size_t(n);
  }
  if (shortWrite) errno = ENOSPC;
  return ssize_t(done);
}

int CookieSeek(void* cookie, off64_t* position, int whence) {
  // On success the new offset is handed back through position.
  const off_t result = ::lseek(static_cast<Cookie*>(cookie)->fd, *position, whence);
  if (result < 0) return -1;
  *position = result;
  return 0;
}

int CookieClose(void* cookie) {
  Cookie* c = static_cast<Cookie*>(cookie);
  const int result = ::close(c->fd);
  delete c;
  return result == 0 ? 0 : -1;
}

struct OpenMode {
  int flags = 0;
  const char* stdioMode = nullptr;
  bool writes = false;
};

// Modes: "r", "w" or "a", then "+" and one of "b" and "t", each at most once,
// in any order. Text mode reads and writes bytes unchanged.
bool ParseMode(LPCWSTR mode, OpenMode& out) {
  size_t length = 0;
  while (length < 64 && mode[length] != 0) ++length;
  // At most 64 characters are scanned, so a mode of 64 or more is refused without reading further.
  // Example: "rb+" gives O_RDWR and "r+", while "wbt" and "+r" are refused.
  if (length == 0 || length > 63) return false;
  bool plus = false, binaryOrText = false;
  for (size_t i = 1; i < length; ++i) {
    const char16_t c = mode[i];
    if (c == u'+' && !plus) {
      plus = true;
    } else if ((c == u'b' || c == u't') && !binaryOrText) {
      binaryOrText = true;
    } else {
      return false;
    }
  }
  switch (mode[0]) {
    case u'r':
      out.flags = plus ? O_RDWR : O_RDONLY;
      out.stdioMode = plus ? "r+" : "r";
      break;
    case u'w':
      out.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
      out.stdioMode = plus ? "w+" : "w";
      break;
    case u'a':
      out.flags = (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      out.stdioMode = plus ? "a+" : "a";
      break;
    default:
      return false;
  }
  // Any "w", any "a", or any mode with "+" needs the cookie stream.
  out.writes = mode[0] != u'r' || plus;
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Controls

VEXAWIN_API void VexaWin_AddMount(const char* windowsPrefix, const char* localFolder) {
  WindowsPath prefix;
  // A refused mount is reported on stderr and changes nothing.
  if (windowsPrefix == nullptr || localFolder == nullptr || *localFolder == '\0' ||
      !ParseWindowsPath(windowsPrefix, prefix)) {
    std::fprintf(stderr, "vexawin: mount refused: %s\n", windowsPrefix ? windowsPrefix : "(null)");
    return;
  }
  std::string folder(localFolder);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::lock_guard<std::mutex> lock(MountMutex());
  // The caches are cleared before any change to the table.
  ForgetMappedPaths();
  for (Mount& mount : Mounts()) {
    if (mount.prefix.drive != prefix.drive || mount.prefix.parts.size() != prefix.parts.size()) continue;
    bool same = true;
    for (size_t i = 0; i < prefix.parts.size() && same; ++i) {
      same = EqualIgnoringAsciiCase(mount.prefix.parts[i], prefix.parts[i]);
    }
    // A prefix equal to an existing one, ignoring ASCII case, only replaces that mount's folder,
    // so no two mounts share a prefix.
    if (same) {
      mount.folder = folder;
      return;
    }
  }
  Mounts().push_back(Mount{prefix, folder});
}

VEXAWIN_API void VexaWin_ClearMounts(void) {
  std::lock_guard<std::mutex> lock(MountMutex());
  ForgetMappedPaths();
  Mounts().clear();
}

VEXAWIN_CPP_API bool VexaWin_ToLocalPath(const std::string& windowsPath, std::string& localPath) {
  std::lock_guard<std::mutex> lock(MountMutex());
  return ToLocalLocked(windowsPath, localPath);
}

// Reverse mapping: the mount whose folder has the most matching parts wins, comparing the parts
// exactly. Each mount's folder is parsed again on each call.
VEXAWIN_CPP_API bool VexaWin_ToWindowsPath(const std::string& localPath, std::string& windowsPath) {
  std::vector<std::string> parts;
  if (!ParseLocalPath(localPath, parts)) return false;
  std::lock_guard<std::mutex> lock(MountMutex());
  const Mount* best = nullptr;
  size_t bestDepth = 0;
  for (const Mount& mount : Mounts()) {
    std::vector<std::string> folderParts;
    if (!ParseLocalPath(mount.folder, folderParts) || folderParts.size() > parts.size()) continue;
    if (best != nullptr && folderParts.size() <= bestDepth) continue;
    bool matches = true;
    for (size_t i = 0; i < folderParts.size() && matches; ++i) matches = folderParts[i] == parts[i];
    if (matches) {
      best = &mount;
      bestDepth = folderParts.size();
    }
  }
  if (best == nullptr) return false;
  // Example: mount C:\Game on /srv/game turns /srv/game/Data/x into "C:\Game\Data\x". The prefix
  // keeps its stored spelling.
  std::string result(1, best->prefix.drive);
  result += ":\\";
  std::vector<std::string> tail(best->prefix.parts);
  tail.insert(tail.end(), parts.begin() + long(bestDepth), parts.end());
  for (size_t i = 0; i < tail.size(); ++i) {
    if (tail[i].find('\\') != std::string::npos || !IsValidComponent(tail[i])) return false;
    if (i > 0) result += '\\';
    result += tail[i];
  }
  // A longer mount may serve this Windows path from elsewhere; then the local
  // file has no Windows path.
  std::string back;
  if (!ToLocalLocked(result, back)) return false;
  std::vector<std::string> backParts;
  // Example: with a further mount C:\Game\Data on /other, "C:\Game\Data\x" maps to /other/x, which
  // differs from the input, so false is returned.
  if (!ParseLocalPath(back, backParts) || backParts != parts) return false;
  windowsPath = result;
  return true;
}

// Each counter is separate. The delete counter is shared by _wremove and DeleteFileW.
VEXAWIN_API void VexaWin_FailWriteAt(int n) { ArmFault(writeFaultIn, n); }
VEXAWIN_API void VexaWin_FailRenameAt(int n) { ArmFault(renameFaultIn, n); }
VEXAWIN_API void VexaWin_FailDeleteAt(int n) { ArmFault(deleteFaultIn, n); }
VEXAWIN_API void VexaWin_FailCopyAt(int n) { ArmFault(copyFaultIn, n); }

// ---------------------------------------------------------------------------
// File functions

VEXAWIN_API FILE* _wfopen(LPCWSTR path, LPCWSTR mode) {
  OpenMode openMode;
  // Bad arguments set both errno and the last error.
  if (path == nullptr || mode == nullptr || !ParseMode(mode, openMode)) {
    errno = EINVAL;
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::string local;
  // An unmapped path reports path-not-found as the last error and ENOENT as errno.
  if (!MapWidePath(path, local)) {
    errno = ENOENT;
    SetLastError(ERROR_PATH_NOT_FOUND);
    return nullptr;
  }
  // The 0666 is reduced by the process umask.
  const int fd = ::open(local.c_str(), openMode.flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    // errno is saved first, because ErrorFromErrno may call stat, which can change errno.
    const int error = errno;
    SetLastError(ErrorFromErrno(error, local));
    errno = CrtErrno(error);
    return nullptr;
  }
  struct stat st;
  // open succeeds on a directory in read-only mode, so a directory is refused here as access
  // denied.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    errno = EACCES;
    return nullptr;
  }
  // Read-only streams are plain buffered stdio streams. Only writing streams take the cookie
  // route.
  if (!openMode.writes) {
    FILE* file = ::fdopen(fd, openMode.stdioMode);
    if (file == nullptr) ::close(fd);
    return file;
  }
  Cookie* cookie = new Cookie{fd};
  cookie_io_functions_t functions{CookieRead, CookieWrite, CookieSeek, CookieClose};
  FILE* file = ::fopencookie(cookie, openMode.stdioMode, functions);
  // When fopencookie fails, CookieClose never runs, so the fd and the cookie are released here.
  if (file == nullptr) {
    ::close(fd);
    delete cookie;
    return nullptr;
  }
  std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

VEXAWIN_API int _wremove(LPCWSTR path) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // The fault is taken before mapping, so an armed delete fault fails even a path that would not
  // map.
  if (TakeFault(deleteFaultIn)) {
    errno = EACCES;
    return -1;
  }
  std::string local;
  if (!MapWidePath(path, local)) {
    errno = ENOENT;
    return -1;
  }
  struct stat st;
  // lstat lets a symlink to a directory be unlinked as a link, while a real directory is refused
  // with EACCES.
  if (::lstat(local.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EACCES;
    return -1;
  }
  if (::unlink(local.c_str()) != 0) {
    errno = CrtErrno(errno);
    return -1;
  }
  return 0;
}

// As on the platform, renaming onto an existing file fails (EEXIST).
VEXAWIN_API int _wrename(LPCWSTR from, LPCWSTR to) {
  if (from == nullptr || to == nullptr) {
    errno = EINVAL;
    return -1;
  }
  // The rename fault is also taken before either path is mapped.
  if (TakeFault(renameFaultIn)) {
    errno = EACCES;
    return -1;
  }
  std::string localFrom, localTo;
  if (!MapWidePath(from, localFrom) || !MapWidePath(to, localTo)) {
    errno = ENOENT;
    return -1;
  }
  if (::renameat2(AT_FDCWD, localFrom.c_str(), AT_FDCWD, localTo.c_str(), RENAME_NOREPLACE) == 0) {
    return 0;
  }
  // Any other failure is final. EINVAL or ENOSYS leads on to the separate existence check below.
  if (errno != EINVAL && errno != ENOSYS) {
    errno = CrtErrno(errno);
    return -1;
  }
  // The file system cannot refuse to replace by itself.
  struct stat st;
  // lstat makes a dangling symlink count as an existing target.
  if (::lstat(localTo.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  if (::rename(localFrom.c_str(), localTo.c_str()) != 0) {
    errno = CrtErrno(errno);
    return -1;
  }
  return 0;
}

VEXAWIN_API int _wmkdir(LPCWSTR path) {
  if (path == nullptr) {
    errno = EINVAL;
    return -1;
  }
  std::string local;
  if (!MapWidePath(path, local)) {
    errno = ENOENT;
    return -1;
  }
  // The 0777 is reduced by the umask. No fault counter applies to mkdir.
  if (::mkdir(local.c_str(), 0777) != 0) {
    errno = CrtErrno(errno);
    return -1;
  }
  return 0;
}

VEXAWIN_API BOOL DeleteFileW(LPCWSTR path) {
  if (path == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Shares the delete countdown with _wremove, so either call can take an armed fault.
  if (TakeFault(deleteFaultIn)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  std::string local;
  if (!MapWidePath(path, local)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  struct stat st;
  if (::lstat(local.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::unlink(local.c_str()) != 0) {
    SetLastError(ErrorFromErrno(errno, local));
    return FALSE;
  }
  return TRUE;
}

VEXAWIN_API BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists) {
  if (from == nullptr || to == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The fault is taken before mapping and reports a full disk.
  if (TakeFault(copyFaultIn)) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  std::string localFrom, localTo;
  if (!MapWidePath(from, localFrom) || !MapWidePath(to, localTo)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const int in = ::open(localFrom.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    SetLastError(ErrorFromErrno(errno, localFrom));
    return FALSE;
  }
  struct stat source, target;
  if (::fstat(in, &source) != 0 || S_ISDIR(source.st_mode)) {
    ::close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The target is checked before it is opened, because opening it with O_TRUNC would already
  // destroy its contents.
  if (::stat(localTo.c_str(), &target) == 0) {
    DWORD error = ERROR_SUCCESS;
    if (failIfExists) {
      error = ERROR_FILE_EXISTS;
    } else if (S_ISDIR(target.st_mode)) {
      error = ERROR_ACCESS_DENIED;
    } else if (target.st_dev == source.st_dev && target.st_ino == source.st_ino) {
      error = ERROR_SHARING_VIOLATION;  // truncating the target would empty the source
    }
    if (error != ERROR_SUCCESS) {
      ::close(in);
      SetLastError(error);
      return FALSE;
    }
  }
  // O_EXCL makes failIfExists also catch a target created between the stat above and this open.
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0);
  const int out = ::open(localTo.c_str(), flags, 0666);
  if (out < 0) {
    const int error = errno;
    ::close(in);
    SetLastError(ErrorFromErrno(error, localTo));
    return FALSE;
  }
  char buffer[65536];
  bool ok = true;
  int error = 0;
  while (ok) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ok = false;
      break;
    }
    // Loops until the whole chunk is written, since write may take only part of it.
    for (ssize_t done = 0; done < n && ok;) {
      const ssize_t w = ::write(out, buffer + done, size_t(n - done));
      if (w < 0) {
        if (errno == EINTR) continue;
        error = errno;
        ok = false;
      } else {
        done += w;
      }
    }
  }
  ::close(in);
  // A close error counts only when the copy had succeeded so far, so the first error is the one
  // reported.
  if (::close(out) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(localTo.c_str());
    SetLastError(ErrorFromErrno(error, localTo));
    return FALSE;
  }
  return TRUE;
}

VEXAWIN_API DWORD GetFileAttributesW(LPCWSTR path) {
  std::string local;
  if (path == nullptr || !MapWidePath(path, local)) {
    SetLastError(path == nullptr ? ERROR_INVALID_PARAMETER : ERROR_PATH_NOT_FOUND);
    return INVALID_FILE_ATTRIBUTES;
  }
  struct stat st;
  // stat follows symlinks. Only directory versus normal is reported.
  if (::stat(local.c_str(), &st) != 0) {
    SetLastError(ErrorFromErrno(errno, local));
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

// The platform's rule: a path is absolute when it starts with "\" or has a
// colon as its second character; "/" at the start does not count.
VEXAWIN_API BOOL PathIsRelativeW(LPCWSTR path) {
  if (path == nullptr || path[0] == 0) return TRUE;
  // path[1] is at least the terminator here. Examples: "C:foo" and "\foo" are not relative, "/foo"
  // is.
  if (path[0] == u'\\' || path[1] == u':') return FALSE;
  return TRUE;
}
