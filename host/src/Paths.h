// Windows-style paths the host shows the module, and where they live here.
#pragma once
#include <string>

#include "sdk/Types.h"

namespace host {

// The folders the host serves: drive C: from the profile, the plug-in folder
// from --plugin-dir.
inline constexpr const char* kPluginFolderWindows = "C:\\Program Files\\VexaHost\\Plug-ins\\VEXA4\\";
inline constexpr const char* kUserSettingsWindows = "C:\\Users\\vexa\\AppData\\Roaming\\VexaHost\\Settings";

void InstallMounts();                  // from the host's options
std::string PluginFileWindowsPath();   // the module file inside the plug-in folder
std::string LocalPath(const std::string& windowsPath);  // "" when unmapped

// Makes a host file path object for a Windows path (owned by the caller).
SPErr NewHostFilePath(const std::string& windowsPath, FilePathRef* out);
// The Windows path held by a file path object; false for an invalid handle.
bool HostFilePathText(FilePathRef ref, std::string* path);

std::string RegisteredPluginName();

}  // namespace host
