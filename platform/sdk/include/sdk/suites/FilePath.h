#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIFilePathSuite = "AI File Path Suite";
inline constexpr int32_t kAIFilePathSuiteVersion = 1;

// Host file paths are Windows-style ("C:\\folder\\name.txt"). Every path made
// here is owned by the caller and disposed of with Dispose.
struct AIFilePathSuite {
  SPErr (*NewFromUtf8)(const char* path, FilePathRef* out);
  SPErr (*Copy)(FilePathRef path, FilePathRef* out);
  SPErr (*Dispose)(FilePathRef path);
  // Full path; kBufferTooShortErr (nothing written) when it does not fit with its terminator.
  SPErr (*GetFullPathUtf8)(FilePathRef path, char* out, size_t capacity);
  SPErr (*GetFullPathUtf16)(FilePathRef path, char16_t* out, size_t capacityUnits);
  SPErr (*GetFileName)(FilePathRef path, char* out, size_t capacity);
  SPErr (*SetFileName)(FilePathRef path, const char* name);
  SPErr (*GetParent)(FilePathRef path, FilePathRef* out);
  SPErr (*Join)(FilePathRef folder, const char* name, FilePathRef* out);
  SPErr (*Exists)(FilePathRef path, int32_t resolveLinks, int32_t* exists, int32_t* isFolder);
};
