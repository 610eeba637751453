#pragma once
#include "sdk/Types.h"

inline constexpr const char* kSPAccessSuite = "SP Access Suite";
inline constexpr int32_t kSPAccessSuiteVersion = 1;

struct SPAccessSuite {
  // While an access reference is held the host keeps the module loaded.
  SPErr (*AcquirePluginAccess)(SPPluginRef plugin, SPAccessRef* access);
  SPErr (*ReleasePluginAccess)(SPAccessRef access);
};
