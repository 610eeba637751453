#pragma once
#include "sdk/Types.h"

inline constexpr const char* kSPBasicSuite = "SP Basic Suite";
inline constexpr int32_t kSPBasicSuiteVersion = 1;

struct SPBasicSuite {
  // Gives the function table of a suite by name and version, or kSuiteNotFoundErr.
  SPErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  SPErr (*ReleaseSuite)(const char* name, int32_t version);
};
