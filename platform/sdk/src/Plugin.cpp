/*
 * Dispatches host messages to a Plugin object. Main, the entry point, creates the object on
 * startup and keeps it in message->globals, deletes it on shutdown, handles reload, and otherwise
 * passes the message to Route, which picks a virtual handler by caller and selector. Handler
 * exceptions become result codes through Guarded, and unhandled messages are logged and answered
 * kNoErr. BaseStartup acquires the suite table, names the plug-in, registers an app-started
 * notifier and locks the plug-in; BaseShutdownTail drops the lock and the suites, and Unload and
 * Reload release and reacquire the suites in between.
 */
#include "sdk/Plugin.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <windows.h>

#include "sdk/Error.h"
#include "sdk/SuitePointers.h"

namespace {

// Runs a handler and turns whatever it throws into a result code, so that no
// exception ever crosses back into the host.
template <typename F>
SPErr Guarded(F&& f) {
  try {
    return f();
  } catch (const ai::Error& e) {
    return e.Code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  } catch (...) {
    // Any other exception gives one fixed four-character code.
    return FourCC("EPN ");
  }
}

bool Same(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

// Codes the base reporter never reports.
bool IsSilent(SPErr code) {
  return code == FourCC("STOP") || code == kUnhandledMsgErr || code == kDialogCancelledErr;
}

}  // namespace

Plugin::Plugin(SPPluginRef pluginRef) : pluginRef_(pluginRef) {
  std::memset(name_, 0, sizeof name_);
  SetPluginName("Plugin");
}

Plugin::~Plugin() { delete suites_; }

void Plugin::SetPluginName(const char* name) {
  std::snprintf(name_, sizeof name_, "%s", name);
}

SPErr Plugin::Main(const char* caller, const char* selector, void* rawMessage,
                   Plugin* (*create)(SPPluginRef)) {
  auto* message = static_cast<PluginMessage*>(rawMessage);
  if (message == nullptr) return kBadParameterErr;
  // sSPBasic holds this message's basic suite only for this call and is restored at the end, so a
  // nested call into Main leaves the outer value in place.
  SPBasicSuite* const previousBasic = sSPBasic;
  sSPBasic = message->basic;
  auto* plugin = static_cast<Plugin*>(message->globals);
  SPErr result = kNoErr;

  if (Same(caller, kSPInterfaceCaller) && Same(selector, kSPStartupSelector)) {
    try {
      // A throwing factory is treated like one that returns null, and both give the same failure
      // code.
      plugin = create(message->pluginRef);
    } catch (...) {
      plugin = nullptr;
    }
    if (plugin == nullptr) {
      result = FourCC("!MEM");
    } else {
      message->globals = plugin;
      result = Guarded([&] { return plugin->OnStartup(message); });
      // A failed startup clears the self pointer and globals, so the host keeps no pointer to the
      // deleted object, and the error report below is skipped because globals no longer equals
      // plugin.
      if (result != kNoErr) {
        plugin->StoreSelfPointer(nullptr);
        delete plugin;
        message->globals = nullptr;
      }
    }
  } else if (Same(caller, kSPInterfaceCaller) && Same(selector, kSPShutdownSelector)) {
    // Shutdown always answers kNoErr and deletes the object, whatever OnShutdown returns.
    if (plugin != nullptr) {
      Guarded([&] { return plugin->OnShutdown(message); });
      delete plugin;
      message->globals = nullptr;
    }
    result = kNoErr;
  } else if (Same(caller, kSPAccessCaller) && Same(selector, kSPReloadSelector)) {
    result = plugin != nullptr ? Guarded([&] { return plugin->Reload(message); }) : kNoErr;
  } else if (plugin != nullptr && plugin->suites_ != nullptr) {
    result = Guarded([&] { return plugin->Route(caller, selector, message); });
  } else {
    result = kUnhandledMsgErr;
  }

  // Unhandled messages are written to the debugger output and turned into success, so the host
  // sees no error for them.
  if (result == kUnhandledMsgErr) {
    char line[512];
    std::snprintf(line, sizeof line, "Warning: Unhandled plugin message: caller \"%s\" selector \"%s\"\n",
                  caller ? caller : "", selector ? selector : "");
    OutputDebugStringA(line);
    result = kNoErr;
  } else if (result != kNoErr && plugin != nullptr && message->globals == plugin) {
    plugin->ReportError(result);
  }
  sSPBasic = previousBasic;
  return result;
}

SPErr Plugin::Route(const char* caller, const char* selector, PluginMessage* message) {
  if (Same(caller, kSPAccessCaller) && Same(selector, kSPUnloadSelector)) return Unload(message);
  if (Same(caller, kNotifierCaller)) {
    AppContextHandle context = nullptr;
    // Notifier handlers run inside an app context pushed here; the catch pops it before
    // rethrowing, so every push is matched by a pop.
    ThrowIfError(sAIContext->PushAppContext(pluginRef_, &context));
    SPErr result = kUnhandledMsgErr;
    try {
      // OnAppStarted sees only the app-started notifier; OnNotify then runs for the notify
      // selector unless OnAppStarted returned a real error. Example: OnAppStarted gives
      // kUnhandledMsgErr and OnNotify gives kNoErr, so kNoErr is returned.
      if (Same(message->notifierType, kAppStartedNotifier)) result = OnAppStarted(message);
      if ((result == kNoErr || result == kUnhandledMsgErr) && Same(selector, kNotifySelector))
        result = OnNotify(message);
    } catch (...) {
      sAIContext->PopAppContext(context);
      throw;
    }
    sAIContext->PopAppContext(context);
    return result;
  }
  if (Same(caller, kMenuCaller)) {
    if (Same(selector, kMenuGoSelector)) return OnMenuGo(message);
    if (Same(selector, kMenuUpdateSelector)) return OnMenuUpdate(message);
  }
  return kUnhandledMsgErr;
}

// Suites are reacquired only if Unload dropped them; on failure suites_ stays null, so Main stops
// routing messages to Route.
SPErr Plugin::Reload(PluginMessage* message) {
  StoreSelfPointer(this);
  if (suites_ == nullptr) {
    suites_ = new SuiteTable;
    SPErr err = suites_->AcquireAll(message->basic);
    if (err != kNoErr) {
      delete suites_;
      suites_ = nullptr;
      return err;
    }
  }
  return kNoErr;
}

SPErr Plugin::Unload(PluginMessage* message) {
  StoreSelfPointer(nullptr);
  if (suites_ != nullptr) {
    suites_->ReleaseAll(message->basic);
    delete suites_;
    suites_ = nullptr;
  }
  return kNoErr;
}

SPErr Plugin::BaseStartup(PluginMessage* message) {
  StoreSelfPointer(this);
  suites_ = new (std::nothrow) SuiteTable;
  if (suites_ == nullptr) return FourCC("!MEM");
  SPErr err = suites_->AcquireAll(message->basic);
  if (err != kNoErr) {
    delete suites_;
    suites_ = nullptr;
    return err;
  }
  err = sSPPlugins->SetPluginName(pluginRef_, name_);
  if (err != kNoErr) return err;
  char notifierName[300];
  std::snprintf(notifierName, sizeof notifierName, "%s App Started Notifier", name_);
  NotifierHandle started = nullptr;
  err = sAINotifier->AddNotifier(pluginRef_, notifierName, kAppStartedNotifier, &started);
  if (err != kNoErr) return err;
  // The last step takes the lock; when it is the first lock it acquires plug-in access, which
  // BaseShutdownTail releases.
  return LockPlugin(true);
}

SPErr Plugin::BaseShutdownTail(PluginMessage* message) {
  LockPlugin(false);
  if (suites_ != nullptr) {
    suites_->ReleaseAll(message->basic);
    delete suites_;
    suites_ = nullptr;
  }
  StoreSelfPointer(nullptr);
  return kNoErr;
}

// Locks nest by count: only the step from 0 to 1 acquires access and only the step from 1 to 0
// releases it, and unlocking at zero is ignored. Example: lock, lock, unlock leaves the count at 1
// with access still held.
SPErr Plugin::LockPlugin(bool lock) {
  if (lock) {
    if (lockCount_++ == 0) return sSPAccess->AcquirePluginAccess(pluginRef_, &access_);
    return kNoErr;
  }
  if (lockCount_ <= 0) return kNoErr;
  if (--lockCount_ == 0 && access_ != nullptr) {
    SPErr err = sSPAccess != nullptr ? sSPAccess->ReleasePluginAccess(access_) : kNoErr;
    access_ = nullptr;
    return err;
  }
  return kNoErr;
}

void Plugin::ReportError(SPErr code) {
  if (IsSilent(code)) return;
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  // While suppressRepeats_ is set, the same code as the last report within repeatWindowSeconds_ is
  // dropped; e.g. with a window of 5, the same code 3 seconds later is not logged.
  if (suppressRepeats_ && code == lastReportedCode_ && now - lastReportTime_ < repeatWindowSeconds_)
    return;
  lastReportedCode_ = code;
  lastReportTime_ = now;
  char line[128];
  std::snprintf(line, sizeof line, "Plugin error: %ld (0x%08lX)\n", static_cast<long>(code),
                static_cast<unsigned long>(static_cast<uint32_t>(code)));
  OutputDebugStringA(line);
}

SPErr Plugin::OnStartup(PluginMessage* message) { return BaseStartup(message); }
SPErr Plugin::OnShutdown(PluginMessage* message) { return BaseShutdownTail(message); }
SPErr Plugin::OnAppStarted(PluginMessage*) { return kUnhandledMsgErr; }
SPErr Plugin::OnNotify(PluginMessage*) { return kUnhandledMsgErr; }
SPErr Plugin::OnMenuGo(PluginMessage*) { return kUnhandledMsgErr; }
SPErr Plugin::OnMenuUpdate(PluginMessage*) { return kUnhandledMsgErr; }
// The base version stores nothing and succeeds; startup, reload, unload and shutdown call it to
// set or clear the pointer.
SPErr Plugin::StoreSelfPointer(Plugin*) { return kNoErr; }
