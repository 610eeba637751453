/*
 * A suite whose one call reads the host application's major version.
 */
#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIRuntimeSuite = "AI Runtime Suite";
inline constexpr int32_t kAIRuntimeSuiteVersion = 1;

struct AIRuntimeSuite {
  SPErr (*GetAppMajorVersion)(int32_t* major);
};
