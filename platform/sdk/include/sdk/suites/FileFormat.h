#pragma once
#include <cstddef>

#include "sdk/Types.h"

inline constexpr const char* kAIFileFormatSuite = "AI File Format Suite";
inline constexpr int32_t kAIFileFormatSuiteVersion = 1;

// What the host says of a file format (a document's, from the document
// suite): its name, the extension of its files (no dot) and its options.
struct AIFileFormatSuite {
  SPErr (*GetFileFormatName)(FileFormatHandle format, char* name, size_t capacity);
  SPErr (*GetFileFormatExtension)(FileFormatHandle format, char* extension, size_t capacity);
  SPErr (*GetFileFormatOptions)(FileFormatHandle format, int32_t* options);
};
