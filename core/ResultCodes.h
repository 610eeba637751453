// Result codes: 0 success, -1 a failed file read or write, small host
// numbers, or four printable characters packed from the high byte.
#pragma once
#include "sdk/Types.h"

using ResultCode = int32_t;

constexpr ResultCode kResultStop = FourCC("STOP");          // the user cancelled
constexpr ResultCode kResultInvalidInstall = FourCC("InvI");  // plug-in files missing
constexpr ResultCode kResultStartupFailed = FourCC("EPN ");
constexpr ResultCode kResultUnhandled = FourCC("!MSG");
constexpr ResultCode kResultNoMemoryObject = FourCC("!MEM");
constexpr ResultCode kResultEndOfFile = FourCC("!eOF");
constexpr ResultCode kResultCannotOpen = FourCC("!oPn");
constexpr ResultCode kResultNoDocument = FourCC("DOC?");
constexpr ResultCode kResultPathTooLong = FourCC("tLgP");
constexpr ResultCode kResultLayerLocked = FourCC("NESS");
constexpr ResultCode kResultBadData = FourCC("!dat");
constexpr ResultCode kResultRestoreIncomplete = FourCC("!rSc");
constexpr ResultCode kResultFileDelete = FourCC("fDel");
constexpr ResultCode kResultSameFile = FourCC("spSt");
constexpr ResultCode kResultIoError = -1;
