#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAINotifierSuite = "AI Notifier Suite";
inline constexpr int32_t kAINotifierSuiteVersion = 1;

struct AINotifierSuite {
  SPErr (*AddNotifier)(SPPluginRef plugin, const char* name, const char* type,
                       NotifierHandle* notifier);
  // Broadcasts a notification of the given type to every notifier of it.
  SPErr (*Notify)(const char* type, void* data);
};
