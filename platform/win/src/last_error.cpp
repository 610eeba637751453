// The calling thread's last-error value.
#include "win/base.h"

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}  // namespace

VEXAWIN_API DWORD GetLastError(void) { return lastError; }

VEXAWIN_API void SetLastError(DWORD error) { lastError = error; }
