// File paths, host folders and the mapping of the host's Windows paths onto
// the profile and plug-in folders of this machine.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>

#include "Host.h"
#include "Paths.h"
#include "Text.h"
#include "sdk/suites/FilePath.h"
#include "sdk/suites/Folders.h"
#include "vexawin_control.h"

namespace host {
namespace {

struct PathState {
  HandleTable<std::string> paths;
};
PathState& State() { return Host::Get().State<PathState>(); }

std::string* Find(FilePathRef ref) { return State().paths.Find(FromHandle(ref)); }

SPErr CopyOut(const std::string& s, char* out, size_t capacity) {
  if (out == nullptr || s.size() + 1 > capacity) return kBufferTooShortErr;
  std::memcpy(out, s.c_str(), s.size() + 1);
  return kNoErr;
}

SPErr NewFromUtf8(const char* path, FilePathRef* out) {
  HOST_ENTER("FilePath.NewFromUtf8", path ? path : "");
  if (path == nullptr || out == nullptr) return kBadParameterErr;
  std::u16string check;
  if (!Utf8ToUtf16(path, &check)) return kInvalidUtf8Err;
  return NewHostFilePath(path, out);
}
SPErr Copy(FilePathRef path, FilePathRef* out) {
  HOST_ENTER("FilePath.Copy", "");
  std::string* s = Find(path);
  if (s == nullptr || out == nullptr) return kInvalidHandleErr;
  return NewHostFilePath(*s, out);
}
SPErr Dispose(FilePathRef path) {
  HOST_ENTER("FilePath.Dispose", "");
  if (path == nullptr) return kNoErr;
  return State().paths.Remove(FromHandle(path)) ? kNoErr : kInvalidHandleErr;
}
SPErr GetFullPathUtf8(FilePathRef path, char* out, size_t capacity) {
  HOST_ENTER("FilePath.GetFullPathUtf8", "");
  std::string* s = Find(path);
  if (s == nullptr) return kInvalidHandleErr;
  return CopyOut(*s, out, capacity);
}
SPErr GetFullPathUtf16(FilePathRef path, char16_t* out, size_t capacityUnits) {
  HOST_ENTER("FilePath.GetFullPathUtf16", "");
  std::string* s = Find(path);
  if (s == nullptr) return kInvalidHandleErr;
  std::u16string w;
  if (!Utf8ToUtf16(*s, &w)) return kInvalidUtf8Err;
  if (out == nullptr || w.size() + 1 > capacityUnits) return kBufferTooShortErr;
  std::memcpy(out, w.c_str(), (w.size() + 1) * sizeof(char16_t));
  return kNoErr;
}
std::string NamePart(const std::string& s) {
  size_t p = s.find_last_of('\\');
  return p == std::string::npos ? s : s.substr(p + 1);
}
SPErr GetFileName(FilePathRef path, char* out, size_t capacity) {
  HOST_ENTER("FilePath.GetFileName", "");
  std::string* s = Find(path);
  if (s == nullptr) return kInvalidHandleErr;
  return CopyOut(NamePart(*s), out, capacity);
}
SPErr SetFileName(FilePathRef path, const char* name) {
  HOST_ENTER("FilePath.SetFileName", name ? name : "");
  std::string* s = Find(path);
  if (s == nullptr || name == nullptr) return kInvalidHandleErr;
  size_t p = s->find_last_of('\\');
  *s = (p == std::string::npos ? std::string() : s->substr(0, p + 1)) + name;
  return kNoErr;
}
SPErr GetParent(FilePathRef path, FilePathRef* out) {
  HOST_ENTER("FilePath.GetParent", "");
  std::string* s = Find(path);
  if (s == nullptr || out == nullptr) return kInvalidHandleErr;
  std::string t = *s;
  if (t.size() > 3 && t.back() == '\\') t.pop_back();
  size_t p = t.find_last_of('\\');
  if (p == std::string::npos) return kNotFoundErr;
  t.resize(p == 2 ? 3 : p);  // keep "C:\"
  return NewHostFilePath(t, out);
}
SPErr Join(FilePathRef folder, const char* name, FilePathRef* out) {
  HOST_ENTER("FilePath.Join", name ? name : "");
  std::string* s = Find(folder);
  if (s == nullptr || name == nullptr || out == nullptr) return kInvalidHandleErr;
  std::string t = *s;
  if (!t.empty() && t.back() != '\\') t += '\\';
  return NewHostFilePath(t + name, out);
}
SPErr Exists(FilePathRef path, int32_t resolveLinks, int32_t* exists, int32_t* isFolder) {
  HOST_ENTER("FilePath.Exists", "");
  std::string* s = Find(path);
  if (s == nullptr) return kInvalidHandleErr;
  std::string local = LocalPath(*s);
  struct stat st {};
  bool ok = !local.empty() && (resolveLinks ? stat(local.c_str(), &st) : lstat(local.c_str(), &st)) == 0;
  if (exists) *exists = ok ? 1 : 0;
  if (isFolder) *isFolder = ok && S_ISDIR(st.st_mode) ? 1 : 0;
  return kNoErr;
}
AIFilePathSuite gFilePath = {NewFromUtf8, Copy, Dispose, GetFullPathUtf8, GetFullPathUtf16,
                             GetFileName, SetFileName, GetParent, Join, Exists};

SPErr FindFolder(int32_t kind, FilePathRef* folder) {
  HOST_ENTER("Folders.FindFolder", std::to_string(kind));
  if (folder == nullptr) return kBadParameterErr;
  if (kind != kUserSettingsFolderKind) return kNotFoundErr;
  return NewHostFilePath(kUserSettingsWindows, folder);
}
AIFoldersSuite gFolders = {FindFolder};

void Register(Host& h) {
  h.RegisterSuite(kAIFilePathSuite, kAIFilePathSuiteVersion, &gFilePath,
                  {"NewFromUtf8", "Copy", "Dispose", "GetFullPathUtf8", "GetFullPathUtf16", "GetFileName",
                   "SetFileName", "GetParent", "Join", "Exists"});
  h.RegisterSuite(kAIFoldersSuite, kAIFoldersSuiteVersion, &gFolders, {"FindFolder"});
  h.BeforeStartup(InstallMounts);
  h.AddLiveReporter([](std::vector<std::string>& out) {
    for (auto& p : State().paths.Items()) out.push_back("file path \"" + p.second + "\"");
  });
}
SuiteRegistration gRegistration("FilePath", Register);

}  // namespace

void InstallMounts() {
  const Options& o = Host::Get().options();
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string driveC = o.profileDir + "/drive_c";
  fs::create_directories(driveC, ec);
  VexaWin_ClearMounts();
  VexaWin_AddMount("C:\\", driveC.c_str());
  VexaWin_AddMount(kPluginFolderWindows, o.pluginDir.c_str());
  fs::create_directories(LocalPath(kUserSettingsWindows), ec);
}

std::string PluginFileWindowsPath() { return std::string(kPluginFolderWindows) + "VEXA4.so"; }

std::string LocalPath(const std::string& windowsPath) {
  std::string local;
  return VexaWin_ToLocalPath(windowsPath, local) ? local : std::string();
}

SPErr NewHostFilePath(const std::string& windowsPath, FilePathRef* out) {
  *out = ToHandle<FilePathRef>(State().paths.Add(windowsPath));
  return kNoErr;
}

bool HostFilePathText(FilePathRef ref, std::string* path) {
  std::string* s = Find(ref);
  if (s == nullptr) return false;
  *path = *s;
  return true;
}

}  // namespace host
