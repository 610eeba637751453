#pragma once
#include "win/base.h"

// Debugger output. The stand-in keeps every line in a log that the host and
// the tests can read (see vexawin_control.h).
VEXAWIN_API void OutputDebugStringA(LPCSTR text);
