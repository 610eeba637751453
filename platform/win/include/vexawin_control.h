// Controls of the window-system stand-in that only the host and the tests use.
// Nothing in the module includes this header.
#pragma once
#include <string>
#include "win/base.h"

// Path mounts: a Windows path prefix ("C:\\", "C:\\Program Files\\VEXA4\\") is
// served from a folder of this machine. The longest matching prefix wins;
// matching ignores the case of ASCII letters, as Windows does.
VEXAWIN_API void VexaWin_AddMount(const char* windowsPrefix, const char* localFolder);
VEXAWIN_API void VexaWin_ClearMounts(void);
// Maps a Windows path (UTF-8) to a local path; false when no mount serves it.
VEXAWIN_CPP_API bool VexaWin_ToLocalPath(const std::string& windowsPath, std::string& localPath);
// Maps a local path back to the Windows path of its mount; false when no mount holds it.
VEXAWIN_CPP_API bool VexaWin_ToWindowsPath(const std::string& localPath, std::string& windowsPath);

// The debugger log written by OutputDebugStringA.
VEXAWIN_CPP_API std::string VexaWin_DebugLog();
VEXAWIN_API void VexaWin_ClearDebugLog(void);

// File-layer fault injection, counted from the next call: the n-th (1-based)
// write of a file opened for writing comes out short, the n-th rename fails,
// the n-th delete fails. 0 switches an injection off.
VEXAWIN_API void VexaWin_FailWriteAt(int n);
VEXAWIN_API void VexaWin_FailRenameAt(int n);
VEXAWIN_API void VexaWin_FailDeleteAt(int n);
