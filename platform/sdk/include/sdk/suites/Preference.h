#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIPreferenceSuite = "AI Preference Suite";
inline constexpr int32_t kAIPreferenceSuiteVersion = 1;

struct PrefPoint {
  int32_t x;
  int32_t y;
};

// Values are keyed by (prefix, name). A typed read of a missing key answers
// kNotFoundErr and leaves *value unchanged; a string read of a missing key
// gives the default and 0.
struct AIPreferenceSuite {
  SPErr (*GetBoolean)(const char* prefix, const char* name, int32_t* value);
  SPErr (*PutBoolean)(const char* prefix, const char* name, int32_t value);
  SPErr (*GetInteger)(const char* prefix, const char* name, int32_t* value);
  SPErr (*PutInteger)(const char* prefix, const char* name, int32_t value);
  SPErr (*GetPoint)(const char* prefix, const char* name, PrefPoint* value);
  SPErr (*PutPoint)(const char* prefix, const char* name, PrefPoint value);
  // UTF-8; kBufferTooShortErr (and nothing written) when capacity is too small.
  SPErr (*GetString)(const char* prefix, const char* name, const char* defaultValue,
                     char* value, size_t capacity);
  SPErr (*PutString)(const char* prefix, const char* name, const char* value);
};
