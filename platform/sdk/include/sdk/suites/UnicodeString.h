#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIUnicodeStringSuite = "AI Unicode String Suite";
inline constexpr int32_t kAIUnicodeStringSuiteVersion = 1;

// Host strings hold Unicode text. Making one from invalid UTF-8 or UTF-16
// fails with kInvalidUtf8Err. Every string made here is disposed of by its maker.
struct AIUnicodeStringSuite {
  // length in bytes / units; SIZE_MAX means "up to the terminator".
  SPErr (*NewFromUtf8)(const char* text, size_t length, HostStringRef* out);
  SPErr (*NewFromUtf16)(const char16_t* text, size_t length, HostStringRef* out);
  SPErr (*Dispose)(HostStringRef text);
  // Writes the text and a terminator; *needed (when given) receives the length
  // without terminator. kBufferTooShortErr (nothing written) when it does not fit.
  SPErr (*GetUtf8)(HostStringRef text, char* out, size_t capacity, size_t* needed);
  SPErr (*GetUtf16)(HostStringRef text, char16_t* out, size_t capacityUnits, size_t* needed);
};
