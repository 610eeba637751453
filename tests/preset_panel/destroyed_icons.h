// The icons the module hands back. The window-system stand-in shares icons
// and keeps no count, so this test program puts its own DestroyIcon in front
// of the stand-in's: it notes the handle and passes the call on.
#pragma once
#include <windows.h>

namespace presetpanel {

// How often the handle has been destroyed since the program started.
int TimesDestroyed(HICON icon);

}  // namespace presetpanel
