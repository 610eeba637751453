#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIContextSuite = "AI Context Suite";
inline constexpr int32_t kAIContextSuiteVersion = 1;

struct AIContextSuite {
  // Pushes and pops must balance within every host call; they may nest.
  SPErr (*PushAppContext)(SPPluginRef plugin, AppContextHandle* context);
  SPErr (*PopAppContext)(AppContextHandle context);
};
