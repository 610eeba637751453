#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAICharacterEncodingSuite = "AI Character Encoding Suite";
inline constexpr int32_t kAICharacterEncodingSuiteVersion = 1;

constexpr int32_t kEncodingUtf8 = 1;
constexpr int32_t kEncodingShiftJis = 17;

struct AICharacterEncodingSuite {
  // Converts whole characters. kBufferTooShortErr: the output was cut at a whole
  // character and the rest of the capacity filled with zero bytes.
  // kUnmappableErr: the whole output was written with "?" for every character
  // the destination encoding lacks. Source and destination may overlap.
  SPErr (*ConvertBuffer)(const void* source, size_t sourceBytes, int32_t sourceEncoding,
                         void* dest, size_t destCapacity, int32_t destEncoding,
                         size_t* destBytes);
};
