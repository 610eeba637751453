#pragma once
#include "sdk/Types.h"

inline constexpr const char* kSPBlocksSuite = "SP Blocks Suite";
inline constexpr int32_t kSPBlocksSuiteVersion = 1;

struct SPBlocksSuite {
  // The contents of a new block are undefined. On failure nothing is allocated.
  SPErr (*AllocateBlock)(size_t size, const char* debugName, void** block);
  SPErr (*FreeBlock)(void* block);
  // Grows or shrinks a block, keeping its contents up to the smaller size.
  SPErr (*ReallocateBlock)(void* block, size_t newSize, const char* debugName, void** newBlock);
};
