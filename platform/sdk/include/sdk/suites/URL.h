#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIURLSuite = "AI URL Suite";
inline constexpr int32_t kAIURLSuiteVersion = 1;

struct AIURLSuite {
  SPErr (*IsWebBrowserAvailable)(int32_t* available);
  // Opens a UTF-8 address in the user's web browser.
  SPErr (*OpenURL)(const char* url);
};
