// The headless host: loads the module, implements the suites it acquires,
// keeps the host's state (menus, preferences, blocks, documents, alerts) and
// writes a transcript of what the module did.
#pragma once
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "sdk/Types.h"
#include "sdk/suites/Basic.h"

namespace host {

// "SP Blocks Suite" -> "Blocks", "AI File Path Suite" -> "FilePath".
std::string ShortSuiteName(const std::string& suiteName);
std::string CodeText(SPErr code);  // "0", "-108" or "'DOC?'"
bool ParseCode(const std::string& text, SPErr* code);

struct FaultSpec {
  std::string call;   // "Blocks.AllocateBlock"
  int nth = 0;        // fail the n-th call (1-based); 0 when key is used
  std::string key;    // fail the first call whose key argument equals this
  SPErr code = kInjectedErr;
};
bool ParseFaultSpec(const std::string& text, FaultSpec* spec, std::string* error);

struct Options {
  std::string profileDir;
  std::string pluginDir;
  int hostMajorVersion = 22;
  std::set<std::string> withheldSuites;
  std::vector<FaultSpec> faults;
  bool echo = true;                 // print the transcript as it is written
  std::ostream* out = nullptr;      // where the transcript goes (stdout when null)
  // Notifications the module asks for or the host raises are queued and
  // delivered after the current top-level call; true delivers them at once.
  bool synchronousNotifications = false;
  // Every suite call goes into the transcript ("call: Blocks.AllocateBlock ...").
  bool logCalls = false;
  // A failed expectation or broken host rule stops the script unless this is set.
  bool keepGoing = false;
  // Where failures are reported besides the transcript (the program: stderr),
  // prefixed with scriptName and the line.
  std::ostream* errors = nullptr;
  std::string scriptName;
};

class Transcript {
 public:
  void Line(const std::string& text);
  const std::vector<std::string>& Lines() const { return lines_; }
  void SetOutput(std::ostream* out, bool echo) { out_ = out; echo_ = echo; }

 private:
  std::vector<std::string> lines_;
  std::ostream* out_ = nullptr;
  bool echo_ = true;
};

// Objects behind opaque handles: handles are ids that are never reused, so a
// stale handle is reported as invalid instead of reaching freed memory.
template <typename T>
class HandleTable {
 public:
  uintptr_t Add(T value) {
    const uintptr_t id = next_++;
    items_.emplace(id, std::move(value));
    return id;
  }
  T* Find(uintptr_t id) {
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : &it->second;
  }
  bool Remove(uintptr_t id) { return items_.erase(id) > 0; }
  size_t Size() const { return items_.size(); }
  std::map<uintptr_t, T>& Items() { return items_; }
  void Clear() { items_.clear(); }

 private:
  uintptr_t next_ = 0x1000;
  std::map<uintptr_t, T> items_;
};

template <typename H>
H ToHandle(uintptr_t id) { return reinterpret_cast<H>(id); }
template <typename H>
uintptr_t FromHandle(H h) { return reinterpret_cast<uintptr_t>(h); }

class Host;
using SuiteRegistrar = void (*)(Host&);

// Each suite's file registers itself; the host installs them all at construction.
struct SuiteRegistration {
  SuiteRegistration(const char* name, SuiteRegistrar registrar);
};

class Host {
 public:
  explicit Host(Options options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  static Host& Get();            // the one host of this process
  static Host* Current();

  const Options& options() const { return options_; }
  Options& mutableOptions() { return options_; }
  Transcript& transcript() { return transcript_; }
  void Say(const std::string& line) { transcript_.Line(line); }
  // Marks the run as failed (an expectation or a host rule was broken).
  void Fail(const std::string& why);
  bool Failed() const { return failed_; }
  const std::vector<std::string>& Failures() const { return failures_; }

  // --- suites
  // calls: the names of the suite's functions, for --list-calls and --fail.
  void RegisterSuite(const char* name, int32_t version, const void* table,
                     std::initializer_list<const char*> calls = {});
  SPErr AcquireSuite(const char* name, int32_t version, const void** suite);
  SPErr ReleaseSuite(const char* name, int32_t version);
  std::vector<std::string> SuiteNames() const;
  std::vector<std::string> CallNames() const;  // every injectable call
  void RegisterCall(const std::string& call) { callNames_.insert(call); }

  // Every suite call goes through here: it is counted, logged while a log
  // is kept, and may be injected to fail. call is the name's text, usually a
  // literal: calls are told apart by its address first, by its text once.
  SPErr Enter(const char* call, std::string_view key = std::string_view());
  // The same from a call site that remembers its call's slot (HOST_ENTER).
  struct CallSite {
    uint64_t serial = 0;
    const char* call = nullptr;
    void* slot = nullptr;
  };
  SPErr Enter(CallSite& site, const char* call, std::string_view key = std::string_view());
  // Whether a call's key is looked at: only while calls are logged or a fault
  // names a key, so that the common path builds no key text.
  bool WantsCallKeys() const { return wantsKeys_; }
  // The in-memory call log ("Blocks.AllocateBlock TextBuffer2"), kept only
  // while a test asks for it: a long run would otherwise grow without bound.
  void KeepCallLog(bool keep);
  const std::vector<std::string>& CallLog() const { return callLog_; }
  void AddFault(const FaultSpec& spec);
  int CallCount(const std::string& call) const;

  // --- module
  bool LoadModuleFromPluginDir(std::string* error);   // reads the property list, dlopen
  void UseModuleEntry(PluginMainProc entry);          // in-process module (tests)
  bool ModuleLoaded() const { return entry_ != nullptr; }
  bool Started() const { return started_; }
  SPErr StartupResult() const { return startupResult_; }
  SPErr Startup();      // "Startup", then the application-started notification
  void Shutdown();      // application-shutdown notification, "Shutdown", unload
  SPErr CallModule(const char* caller, const char* selector, PluginMessage& message);
  // A top-level call: checks the context balance and delivers queued notifications.
  SPErr TopLevel(const char* caller, const char* selector, PluginMessage& message);
  // Runs host work that may call into the module (a user action on a panel,
  // a script command) as one top-level call: notifications it raises are
  // delivered after it.
  void RunTopLevel(const std::function<void()>& work);
  SPPluginRef PluginRef() const { return reinterpret_cast<SPPluginRef>(uintptr_t{0x51}); }
  PluginMessage NewMessage();

  // --- notifications
  void QueueNotification(const std::string& type);
  void DeliverNotifications();
  SPErr SendNotification(const std::string& type);
  // The types a notification may have: the host's own and any a notifier was
  // added for.
  std::vector<std::string> NotificationTypes();

  // --- shutdown reports
  // Lists live host objects (blocks, strings, paths ...). Each feature adds a reporter.
  using LiveReporter = std::function<void(std::vector<std::string>&)>;
  void AddLiveReporter(LiveReporter reporter) { liveReporters_.push_back(std::move(reporter)); }
  std::vector<std::string> LiveObjects();

  // Per-feature state, created on first use and kept for the host's life.
  // Every suite call asks for its feature's state: the last host's answer is
  // kept per type, told apart by the host's serial number.
  template <typename T>
  T& State() {
    static uint64_t cachedSerial = 0;
    static T* cached = nullptr;
    if (cachedSerial == serial_) return *cached;
    auto& slot = states_[&typeid(T)];
    if (!slot) slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
    cached = static_cast<T*>(slot.get());
    cachedSerial = serial_;
    return *cached;
  }

  // Work to run when the host ends (for example saving preferences).
  void AtExit(std::function<void()> f) { atExit_.push_back(std::move(f)); }
  // Work to run before each start-up (reset per-run state).
  void BeforeStartup(std::function<void()> f) { beforeStartup_.push_back(std::move(f)); }
  // Work to run as each top-level call begins (the undo context).
  void AtTopLevelStart(std::function<void()> f) { topLevelStart_.push_back(std::move(f)); }

  int contextDepth = 0;

 private:
  struct SuiteEntry {
    int32_t version;
    const void* table;
    int acquired = 0;
  };

  Options options_;
  const uint64_t serial_;  // never 0, never reused in the process
  Transcript transcript_;
  bool failed_ = false;
  std::vector<std::string> failures_;
  std::map<std::string, SuiteEntry> suites_;
  std::set<std::string> callNames_;
  struct CallSlot {
    int count = 0;
    bool faulted = false;  // some fault names this call
  };
  std::map<std::string, CallSlot> callSlots_;                  // by name
  std::unordered_map<const void*, CallSlot*> slotsByAddress_;  // by the name's address
  std::vector<std::string> callLog_;
  bool keepCallLog_ = false;
  bool wantsKeys_ = false;
  std::vector<bool> faultUsed_;
  CallSlot& SlotOf(const char* call);
  SPErr EnterSlot(CallSlot& slot, const char* call, std::string_view key);
  void UpdateWants();

  void* library_ = nullptr;
  PluginMainProc entry_ = nullptr;
  void* globals_ = nullptr;
  bool started_ = false;
  SPErr startupResult_ = 0;
  int topLevelDepth_ = 0;
  std::deque<std::string> pendingNotifications_;

  std::vector<LiveReporter> liveReporters_;
  std::map<const std::type_info*, std::shared_ptr<void>> states_;
  std::vector<std::function<void()>> atExit_;
  std::vector<std::function<void()>> beforeStartup_;
  std::vector<std::function<void()>> topLevelStart_;
  void EnterTopLevel();
};

// The plug-in property list (VEXA4.pipl): "KEY VALUE" lines, blanks around
// them and "#" lines left out; a later key replaces an earlier one.
std::map<std::string, std::string> ReadPropertyList(const std::string& text);

// Shorthand used by every suite function; key is evaluated only when it is
// looked at.
#define HOST_ENTER(call, key)                                                                         \
  do {                                                                                                \
    ::host::Host& enterHost_ = ::host::Host::Get();                                                   \
    static ::host::Host::CallSite enterSite_;                                                         \
    if (SPErr enterErr_ = enterHost_.WantsCallKeys() ? enterHost_.Enter(enterSite_, call, key)        \
                                                     : enterHost_.Enter(enterSite_, call))            \
      return enterErr_;                                                                               \
  } while (0)

}  // namespace host
