#pragma once
#include "sdk/Types.h"

inline constexpr const char* kSPPluginsSuite = "SP Plug-ins Suite";
inline constexpr int32_t kSPPluginsSuiteVersion = 1;

struct SPPluginsSuite {
  SPErr (*SetPluginName)(SPPluginRef plugin, const char* name);
  // A new file path (owned by the caller) of the plug-in's own file.
  SPErr (*GetPluginFile)(SPPluginRef plugin, FilePathRef* file);
};
