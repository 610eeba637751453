// The plug-in base class: holds what every plug-in keeps between host calls
// and routes the host's messages to the derived plug-in's handlers.
#pragma once
#include <cstdint>
#include "sdk/SuiteTable.h"
#include "sdk/Types.h"

class Plugin {
 public:
  explicit Plugin(SPPluginRef pluginRef);
  virtual ~Plugin();
  Plugin(const Plugin&) = delete;
  Plugin& operator=(const Plugin&) = delete;

  // What the module's exported entry does; create makes the plug-in object.
  static SPErr Main(const char* caller, const char* selector, void* message,
                    Plugin* (*create)(SPPluginRef));

  SPPluginRef GetPluginRef() const { return pluginRef_; }
  const char* GetPluginName() const { return name_; }

 protected:
  void SetPluginName(const char* name);

  // Handlers, in the order the base offers them.
  virtual SPErr OnStartup(PluginMessage* message);
  virtual SPErr OnShutdown(PluginMessage* message);
  virtual SPErr OnAppStarted(PluginMessage* message);
  virtual SPErr OnNotify(PluginMessage* message);
  virtual SPErr OnMenuGo(PluginMessage* message);
  virtual SPErr OnMenuUpdate(PluginMessage* message);
  virtual SPErr StoreSelfPointer(Plugin* self);

  // Start-up work every plug-in does first: self pointer, suites, name, the
  // application-started notifier, lock.
  SPErr BaseStartup(PluginMessage* message);
  // Shutdown work every plug-in does last: unlock, release suites, self pointer.
  SPErr BaseShutdownTail(PluginMessage* message);
  SPErr LockPlugin(bool lock);

  // The base's error reporter: a debug line, with repeats of one code
  // suppressed inside the repeat window.
  void ReportError(SPErr code);

 private:
  SPErr Route(const char* caller, const char* selector, PluginMessage* message);
  SPErr Reload(PluginMessage* message);
  SPErr Unload(PluginMessage* message);

  SPPluginRef pluginRef_;
  char name_[256];
  SuiteTable* suites_ = nullptr;
  int32_t lockCount_ = 0;
  SPAccessRef access_ = nullptr;
  int32_t lastReportedCode_ = 0;
  int32_t repeatWindowSeconds_ = 5;
  int32_t suppressRepeats_ = 1;
  int64_t lastReportTime_ = 0;
};
