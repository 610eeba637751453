#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIFoldersSuite = "AI Folders Suite";
inline constexpr int32_t kAIFoldersSuiteVersion = 1;

// The per-user settings folder.
constexpr int32_t kUserSettingsFolderKind = 16;

struct AIFoldersSuite {
  // A new file path (owned by the caller) of a host folder.
  SPErr (*FindFolder)(int32_t kind, FilePathRef* folder);
};
