// The small suites of the plug-in life cycle: access lock, plug-in name and
// file, notifiers, application context and window, host version.
#include <algorithm>
#include <map>

#include "Host.h"
#include "Panels.h"
#include "Paths.h"
#include "Text.h"
#include "sdk/suites/Access.h"
#include "sdk/suites/Context.h"
#include "DocumentFiles.h"
#include "sdk/suites/Notifier.h"
#include "sdk/suites/Plugins.h"
#include "sdk/suites/Runtime.h"

namespace host {
namespace {

struct NotifierInfo {
  std::string name;
  std::string type;
};

// accessHeld counts acquires minus releases. order keeps notifier ids in the order they were
// added, for sending. contexts maps each pushed context id to the depth it was pushed at.
struct CoreState {
  int accessHeld = 0;
  HandleTable<NotifierInfo> notifiers;
  std::vector<uintptr_t> order;
  std::map<uintptr_t, int> contexts;
  std::string pluginName;
};

CoreState& CoreStateOf() { return Host::Get().State<CoreState>(); }

// --- SP Access
SPErr AcquirePluginAccess(SPPluginRef plugin, SPAccessRef* access) {
  HOST_ENTER("Access.AcquirePluginAccess", "");
  if (access == nullptr) return kBadParameterErr;
  // Only a count is kept, and the returned reference is a fixed value.
  CoreStateOf().accessHeld++;
  *access = reinterpret_cast<SPAccessRef>(uintptr_t{0xACC});
  Host::Get().Say("plug-in locked in memory");
  return kNoErr;
}
SPErr ReleasePluginAccess(SPAccessRef access) {
  HOST_ENTER("Access.ReleasePluginAccess", "");
  // A release without a matching acquire fails and leaves the count at zero.
  if (CoreStateOf().accessHeld <= 0) {
    Host::Get().Fail("access reference released more often than acquired");
    return kBadParameterErr;
  }
  CoreStateOf().accessHeld--;
  Host::Get().Say("plug-in unlocked");
  return kNoErr;
}
SPAccessSuite gAccess = {AcquirePluginAccess, ReleasePluginAccess};

// --- SP Plug-ins
SPErr SetPluginName(SPPluginRef plugin, const char* name) {
  HOST_ENTER("Plugins.SetPluginName", name ? name : "");
  // A null name is stored as an empty name.
  CoreStateOf().pluginName = name ? name : "";
  Host::Get().Say("plug-in name set: " + Quote(CoreStateOf().pluginName));
  return kNoErr;
}
SPErr GetPluginFile(SPPluginRef plugin, FilePathRef* file) {
  HOST_ENTER("Plugins.GetPluginFile", "");
  if (file == nullptr) return kBadParameterErr;
  return NewHostFilePath(PluginFileWindowsPath(), file);
}
SPPluginsSuite gPlugins = {SetPluginName, GetPluginFile};

// --- AI Notifier
SPErr AddNotifier(SPPluginRef plugin, const char* name, const char* type, NotifierHandle* notifier) {
  HOST_ENTER("Notifier.AddNotifier", type ? type : "");
  // The name, the type and the output are all required.
  if (notifier == nullptr || name == nullptr || type == nullptr) return kBadParameterErr;
  uintptr_t id = CoreStateOf().notifiers.Add(NotifierInfo{name, type});
  // Kept so that notifications go out in the order the notifiers were added.
  CoreStateOf().order.push_back(id);
  *notifier = ToHandle<NotifierHandle>(id);
  Host::Get().Say("notifier added: " + Quote(name) + " for " + Quote(type));
  return kNoErr;
}
SPErr Notify(const char* type, void* data) {
  HOST_ENTER("Notifier.Notify", type ? type : "");
  if (type == nullptr) return kBadParameterErr;
  // Only queued here, and the data pointer is not used.
  Host::Get().QueueNotification(type);
  return kNoErr;
}
AINotifierSuite gNotifier = {AddNotifier, Notify};

// --- AI Context
SPErr PushAppContext(SPPluginRef plugin, AppContextHandle* context) {
  HOST_ENTER("Context.PushAppContext", "");
  if (context == nullptr) return kBadParameterErr;
  // The counter is static, so ids keep growing across loads of the module and are not reused
  // within a run.
  static uintptr_t next = 0x5000;
  uintptr_t id = ++next;
  // For example, push A (depth 1) and then B (depth 2). Popping A first is reported as out of
  // order, because 1 is not 2.
  CoreStateOf().contexts[id] = ++Host::Get().contextDepth;
  *context = ToHandle<AppContextHandle>(id);
  return kNoErr;
}
SPErr PopAppContext(AppContextHandle context) {
  HOST_ENTER("Context.PopAppContext", "");
  auto it = CoreStateOf().contexts.find(FromHandle(context));
  if (it == CoreStateOf().contexts.end()) {
    Host::Get().Fail("pop of an application context that was not pushed");
    return kBadParameterErr;
  }
  // An out-of-order pop is reported but still goes through, so depth keeps falling by one per pop.
  if (it->second != Host::Get().contextDepth) Host::Get().Fail("application contexts popped out of order");
  CoreStateOf().contexts.erase(it);
  Host::Get().contextDepth--;
  return kNoErr;
}
SPErr GetPlatformAppWindow(HWND* window) {
  HOST_ENTER("Context.GetPlatformAppWindow", "");
  if (window == nullptr) return kBadParameterErr;
  *window = AppWindow();
  return kNoErr;
}
// The last two entries are defined elsewhere and are not in the call names registered below.
AIContextSuite gContext = {PushAppContext, PopAppContext, GetPlatformAppWindow, ContextMarkDocumentState,
                            ContextReturnDocumentState};

// --- AI Runtime
SPErr GetAppMajorVersion(int32_t* major) {
  HOST_ENTER("Runtime.GetAppMajorVersion", "");
  if (major == nullptr) return kBadParameterErr;
  *major = Host::Get().options().hostMajorVersion;
  return kNoErr;
}
AIRuntimeSuite gRuntime = {GetAppMajorVersion};

void Register(Host& h) {
  h.RegisterSuite(kSPAccessSuite, kSPAccessSuiteVersion, &gAccess, {"AcquirePluginAccess", "ReleasePluginAccess"});
  h.RegisterSuite(kSPPluginsSuite, kSPPluginsSuiteVersion, &gPlugins, {"SetPluginName", "GetPluginFile"});
  h.RegisterSuite(kAINotifierSuite, kAINotifierSuiteVersion, &gNotifier, {"AddNotifier", "Notify"});
  h.RegisterSuite(kAIContextSuite, kAIContextSuiteVersion, &gContext,
                  {"PushAppContext", "PopAppContext", "GetPlatformAppWindow"});
  h.RegisterSuite(kAIRuntimeSuite, kAIRuntimeSuiteVersion, &gRuntime, {"GetAppMajorVersion"});
  // Only notifiers, their order and the access count are reset. Contexts and the plug-in name
  // carry over between loads.
  h.BeforeStartup([] {
    // Notifiers and locks belong to one load of the module.
    CoreStateOf().notifiers.Clear();
    CoreStateOf().order.clear();
    CoreStateOf().accessHeld = 0;
  });
  h.AddLiveReporter([](std::vector<std::string>& out) {
    if (CoreStateOf().accessHeld > 0) out.push_back("plug-in access reference still held");
  });
}
SuiteRegistration gRegistration("Core", Register);

}  // namespace

// Sends a message to each notifier whose type matches, in the order they were added. It returns
// the last handler's result, so an earlier failure is overwritten by a later success, and it
// returns kNoErr when nothing matched.
SPErr Host::SendNotification(const std::string& type) {
  SPErr last = kNoErr;
  // Copy: a handler may add notifiers.
  std::vector<uintptr_t> ids = CoreStateOf().order;
  for (uintptr_t id : ids) {
    NotifierInfo* n = CoreStateOf().notifiers.Find(id);
    if (n == nullptr || n->type != type) continue;
    PluginMessage m = NewMessage();
    m.notifier = ToHandle<NotifierHandle>(id);
    m.notifierType = n->type.c_str();
    std::string typeCopy = n->type;
    Say("notify: " + typeCopy);
    SPErr r = TopLevel(kNotifierCaller, kNotifySelector, m);
    if (r != kNoErr) Say("notification result: " + CodeText(r));
    last = r;
  }
  return last;
}

// Built-in types come first, then types the module added, in the order they were added, each only
// once.
std::vector<std::string> Host::NotificationTypes() {
  std::vector<std::string> types = {kAppStartedNotifier,          kAppShutdownNotifier,    kArtSelectionChangedNotifier,
                                    kDocumentOpenedNotifier,      kDocumentChangedNotifier, kRulerUnitsChangedNotifier,
                                    kFontListChangedNotifier};
  for (uintptr_t id : CoreStateOf().order) {
    const NotifierInfo* n = CoreStateOf().notifiers.Find(id);
    if (n != nullptr && std::find(types.begin(), types.end(), n->type) == types.end()) types.push_back(n->type);
  }
  return types;
}

std::string RegisteredPluginName() { return CoreStateOf().pluginName; }

}  // namespace host
