#include "presets/PresetFolders.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>

#include "core/BarcodeKinds.h"
#include "core/FileHelpers.h"
#include "core/PluginState.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/PresetStore.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

std::array<const char*, kPresetFileCount> PresetFileNamesFromIdentities() {
  std::array<const char*, kPresetFileCount> names{};
  for (const BarcodeIdentity& identity : kBarcodeIdentities) names[static_cast<size_t>(identity.slot)] = identity.presetFile;
  for (size_t i = 0; i < 2; ++i) names[kBarcodeTypeCount + i] = kKumihanPresetFiles[i];
  return names;
}

}  // namespace

const std::array<const char*, kPresetFileCount> kPresetFileNames = PresetFileNamesFromIdentities();

namespace {

constexpr size_t kMaxDefaultFileBytes = 327680;
const char kUserFolderName[] = "VEXA4 User Settings 2012";

bool JoinPath(const char* folder, const char* name, std::string* out) {
  std::string p = folder;
  if (!p.empty() && p.back() != '\\') p += '\\';
  p += name;
  if (p.size() + 1 > kPresetPathCapacity) return false;
  *out = p;
  return true;
}


}  // namespace

ResultCode GetPluginFolderPath(char* out, size_t capacity) {
  FilePathRef file = nullptr;
  if (ResultCode r = sSPPlugins->GetPluginFile(gVexaPlugin ? gVexaPlugin->GetPluginRef() : nullptr, &file)) return r;
  FilePathRef folder = nullptr;
  ResultCode r = sAIFilePath->GetParent(file, &folder);
  sAIFilePath->Dispose(file);
  if (r != 0) return r;
  char path[kPresetPathCapacity];
  int32_t exists = 0, isFolder = 0;
  r = sAIFilePath->GetFullPathUtf8(folder, path, sizeof path - 1);
  if (r == 0) r = sAIFilePath->Exists(folder, 1, &exists, &isFolder);
  sAIFilePath->Dispose(folder);
  if (r == kBufferTooShortErr) return kResultPathTooLong;
  if (r != 0) return r;
  if (!exists || !isFolder) return kResultInvalidInstall;
  std::string p = path;
  if (p.empty() || p.back() != '\\') p += '\\';
  if (p.size() + 1 > capacity || p.size() > 299) return kResultPathTooLong;
  std::memcpy(out, p.c_str(), p.size() + 1);
  return 0;
}

namespace {

// The user is told which folder could not be made, and why.
void ShowFolderAlert(const char* hostFolder, int error) {
  char text[1024];
  FormatUtf8(text, "バーコードVEXA4または組版VEXA4は %s にプリセット・フォルダを作成することができませんでした。\n[errno:%d]",
             hostFolder, error);
  HostString alert(text);
  sAIUser->ErrorAlert(alert.Get());
}

}  // namespace

ResultCode MakeUserPresetFolder(int32_t* missing) {
  VexaGlobals* g = gVexaGlobals;
  FilePathRef root = nullptr;
  if (ResultCode r = sAIFolders->FindFolder(kUserSettingsFolderKind, &root)) return r;
  char rootPath[1024];
  const ResultCode r = sAIFilePath->GetFullPathUtf8(root, rootPath, sizeof rootPath);
  sAIFilePath->Dispose(root);
  if (r != 0) return r;
  std::string folder = rootPath;
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  folder += kUserFolderName;
  folder += '\\';
  // The folder and the longest preset file name must fit a path; a start-up
  // that fails for it says so instead of failing silently.
  if (folder.size() + 1 > sizeof g->presetFolderPath) {
    ShowFolderAlert(rootPath, ENAMETOOLONG);
    return kResultPathTooLong;
  }
  std::memcpy(g->presetFolderPath, folder.c_str(), folder.size() + 1);

  std::string first;
  JoinPath(g->presetFolderPath, kPresetFileNames[0], &first);
  *missing = CheckPresetFile(first.c_str()) != 0 ? 1 : 0;
  if (!*missing) return 0;
  char16_t wide[kMaxPathUnits + 1];
  const std::string withoutSlash = folder.substr(0, folder.size() - 1);
  if (!PathToWide(withoutSlash.c_str(), wide)) {
    ShowFolderAlert(rootPath, ENAMETOOLONG);
    return -1;
  }
  if (_wmkdir(wide) != 0 && errno != EEXIST) {
    ShowFolderAlert(rootPath, errno);
    return -1;
  }
  return 0;
}

ResultCode InstallDefaultPresetFiles(const char* pluginFolder, const char* userFolder) {
  VexaGlobals* g = gVexaGlobals;
  std::vector<char> content;
  for (const char* name : kPresetFileNames) {
    std::string source, target;
    if (!JoinPath(pluginFolder, name, &source) || !JoinPath(userFolder, name, &target)) {
      g->presetsAvailable = 0;
      return kResultPathTooLong;
    }
    if (ResultCode r = CheckPresetFile(source.c_str())) {
      g->presetsAvailable = 0;
      return r;
    }
    FILE* in = OpenFileUtf8(source.c_str(), "rb");
    if (in == nullptr) {
      g->presetsAvailable = 0;
      return kResultCannotOpen;
    }
    // One byte more than the limit tells an oversized default from a full one.
    content.resize(kMaxDefaultFileBytes + 1);
    const size_t n = std::fread(content.data(), 1, content.size(), in);
    const bool readError = std::ferror(in) != 0;
    std::fclose(in);
    if (readError) return -1;
    if (n > kMaxDefaultFileBytes) {
      g->presetsAvailable = 0;
      return -1;
    }
    // Only a missing file or one with a wrong banner is replaced: one that
    // cannot be read, or whose good copy waits under "Tm", may hold presets.
    const PresetFileState state = ProbePresetFile(target.c_str());
    if (state != PresetFileState::Missing && state != PresetFileState::InvalidBanner) continue;
    if (WritePresetFileBytes(target.c_str(), std::string(content.data(), n)) != 0) return -1;
  }
  return 0;
}

