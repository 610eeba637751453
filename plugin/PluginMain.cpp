// The module's one exported entry: every host call comes through here.
#include "plugin/VEXA4Plugin.h"

extern "C" __attribute__((visibility("default"))) SPErr PluginMain(const char* caller, const char* selector,
                                                                   void* message) {
  return Plugin::Main(caller, selector, message, NewVEXA4Plugin);
}
