// The shared block's life with the plug-in: made at start-up with the preset
// folders and the menus, the encoders' work state added by the first menu
// command, all of it freed at shutdown.
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "sdk/Types.h"

ResultCode CreateGlobals(VexaGlobals** copy);
ResultCode InitSession(PluginMessage* message, int atStartup);
ResultCode DisposeGlobals();

// The module-level flag set once the first menu command set up the encoders' work state.
inline int32_t gWorkStateReady = 0;
