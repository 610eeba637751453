#pragma once
#include <cstdio>
#include "win/base.h"

// Wide-path file functions of the platform and its C run-time library.
// Paths are Windows-style ("C:\\folder\\file.txt"); the stand-in maps them onto
// folders of the machine it runs on (see vexawin_control.h). A path that maps
// nowhere (unknown drive, UNC or device path) fails as a missing file.
VEXAWIN_API FILE* _wfopen(LPCWSTR path, LPCWSTR mode);
VEXAWIN_API int _wremove(LPCWSTR path);
VEXAWIN_API int _wrename(LPCWSTR from, LPCWSTR to);
VEXAWIN_API int _wmkdir(LPCWSTR path);  // -1 with errno set on failure (EEXIST when it exists)
VEXAWIN_API BOOL DeleteFileW(LPCWSTR path);
VEXAWIN_API BOOL CopyFileW(LPCWSTR from, LPCWSTR to, BOOL failIfExists);
VEXAWIN_API BOOL PathIsRelativeW(LPCWSTR path);

#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_NORMAL 0x80u
VEXAWIN_API DWORD GetFileAttributesW(LPCWSTR path);
