#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIMdMemorySuite = "AI MdMemory Suite";
inline constexpr int32_t kAIMdMemorySuiteVersion = 1;

// Memory the host hands out (for example matching-art lists).
struct AIMdMemorySuite {
  // A null block is accepted; freeing a block twice is a fault the host reports.
  SPErr (*MdMemoryDisposeHandle)(void* block);
  SPErr (*MdMemoryGetSize)(void* block, size_t* bytes);
};
