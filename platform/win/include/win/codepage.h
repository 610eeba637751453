#pragma once
#include "win/base.h"

// Code pages the system converts between. The ANSI code page is 932, as on a
// Japanese system.
#define CP_ACP 0u
#define CP_UTF8 65001u
#define CP_SJIS 932u

// Flags.
#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_ERR_INVALID_CHARS 0x00000080u
#define WC_NO_BEST_FIT_CHARS 0x00000400u

// Both functions follow the platform's contract: a source length of -1 means
// "up to and including the terminating NUL"; a destination size of 0 asks for
// the size needed; the result is the number of units written (or needed), 0 on
// failure with the reason in GetLastError (ERROR_INSUFFICIENT_BUFFER,
// ERROR_NO_UNICODE_TRANSLATION, ERROR_INVALID_PARAMETER, ERROR_INVALID_FLAGS).
// When the destination is too small it holds the whole characters that fit.
// Code page 932 is converted with its exact table, without best-fit mappings:
// an unmappable character becomes the default character ("?" unless given)
// and *lpUsedDefaultChar is set.
VEXAWIN_API int MultiByteToWideChar(UINT codePage, DWORD flags, LPCCH source, int sourceBytes,
                                    LPWSTR dest, int destUnits);
VEXAWIN_API int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWCH source, int sourceUnits,
                                    LPSTR dest, int destBytes, LPCCH defaultChar,
                                    LPBOOL usedDefaultChar);
