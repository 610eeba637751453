#include "Host.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

#include "Text.h"

namespace host {
namespace {

Host* gHost = nullptr;

std::vector<std::pair<const char*, SuiteRegistrar>>& Registrars() {
  static std::vector<std::pair<const char*, SuiteRegistrar>> list;
  return list;
}

SPErr BasicAcquire(const char* name, int32_t version, const void** suite) {
  return Host::Get().AcquireSuite(name, version, suite);
}
SPErr BasicRelease(const char* name, int32_t version) {
  return Host::Get().ReleaseSuite(name, version);
}
SPBasicSuite gBasicSuite = {BasicAcquire, BasicRelease};

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

SuiteRegistration::SuiteRegistration(const char* name, SuiteRegistrar registrar) {
  Registrars().emplace_back(name, registrar);
}

std::string ShortSuiteName(const std::string& suiteName) {
  std::string s = suiteName;
  if (s.rfind("SP ", 0) == 0 || s.rfind("AI ", 0) == 0) s = s.substr(3);
  const std::string tail = " Suite";
  if (s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0)
    s.resize(s.size() - tail.size());
  std::string out;
  for (char c : s)
    if (c != ' ' && c != '-') out += c;
  return out;
}

std::string CodeText(SPErr code) {
  const uint32_t u = static_cast<uint32_t>(code);
  if (u > 0xFFFFu && u < 0xFFFF0000u) {
    char c[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                 static_cast<char>(u)};
    bool printable = true;
    for (char ch : c) printable = printable && ch >= 0x20 && ch <= 0x7E;
    if (printable) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "'%c%c%c%c' (0x%08X)", c[0], c[1], c[2], c[3], u);
      return buf;
    }
  }
  return std::to_string(code);
}

bool ParseCode(const std::string& text, SPErr* code) {
  if (text.size() == 4 && !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) {
    *code = static_cast<SPErr>((uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
                               (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3])));
    return true;
  }
  if (text.size() == 6 && text.front() == '\'' && text.back() == '\'')
    return ParseCode(text.substr(1, 4), code);
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0') return false;
  *code = static_cast<SPErr>(v);
  return true;
}

// "Blocks.AllocateBlock:3", "Blocks.AllocateBlock@TextBuffer2=-108"
bool ParseFaultSpec(const std::string& text, FaultSpec* spec, std::string* error) {
  std::string body = text;
  FaultSpec out;
  size_t eq = body.rfind('=');
  if (eq != std::string::npos) {
    if (!ParseCode(body.substr(eq + 1), &out.code)) {
      *error = "bad result code in \"" + text + "\"";
      return false;
    }
    body.resize(eq);
  }
  size_t at = body.find('@');
  size_t colon = body.rfind(':');
  if (at != std::string::npos) {
    out.call = body.substr(0, at);
    out.key = body.substr(at + 1);
  } else if (colon != std::string::npos) {
    out.call = body.substr(0, colon);
    char* end = nullptr;
    long n = std::strtol(body.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || n < 1) {
      *error = "bad call number in \"" + text + "\"";
      return false;
    }
    out.nth = static_cast<int>(n);
  } else {
    *error = "expected SUITE.CALL:N or SUITE.CALL@KEY in \"" + text + "\"";
    return false;
  }
  if (out.call.find('.') == std::string::npos) {
    *error = "expected SUITE.CALL in \"" + text + "\"";
    return false;
  }
  *spec = out;
  return true;
}

void Transcript::Line(const std::string& text) {
  lines_.push_back(Utf8Escaped(text));
  if (echo_) {
    std::ostream& o = out_ ? *out_ : std::cout;
    o << lines_.back() << '\n';
    o.flush();
  }
}

namespace {
uint64_t NextHostSerial() {
  static uint64_t serial = 0;
  return ++serial;
}
}  // namespace

Host::Host(Options options) : options_(std::move(options)), serial_(NextHostSerial()) {
  gHost = this;
  transcript_.SetOutput(options_.out, options_.echo);
  callNames_.insert("Basic.AcquireSuite");
  for (auto& r : Registrars()) r.second(*this);
  UpdateWants();
}

Host::~Host() {
  if (started_) Shutdown();
  for (auto& f : atExit_) f();
  if (library_ != nullptr) dlclose(library_);
  states_.clear();
  if (gHost == this) gHost = nullptr;
}

Host& Host::Get() { return *gHost; }
Host* Host::Current() { return gHost; }

void Host::Fail(const std::string& why) {
  failed_ = true;
  failures_.push_back(why);
  Say("FAILED: " + why);
}

void Host::RegisterSuite(const char* name, int32_t version, const void* table,
                         std::initializer_list<const char*> calls) {
  suites_[name] = SuiteEntry{version, table, 0};
  for (const char* c : calls) callNames_.insert(ShortSuiteName(name) + "." + c);
}

SPErr Host::AcquireSuite(const char* name, int32_t version, const void** suite) {
  if (suite == nullptr || name == nullptr) return kBadParameterErr;
  *suite = nullptr;
  if (SPErr e = Enter("Basic.AcquireSuite", name)) return e;
  auto it = suites_.find(name);
  if (it == suites_.end() || options_.withheldSuites.count(name) ||
      options_.withheldSuites.count(ShortSuiteName(name))) {
    Say(std::string("suite missing: ") + name);
    return kSuiteNotFoundErr;
  }
  if (it->second.version != version) {
    Say(std::string("suite version mismatch: ") + name + " asked " + std::to_string(version));
    return kSuiteNotFoundErr;
  }
  it->second.acquired++;
  *suite = it->second.table;
  Say(std::string("suite acquired: ") + name + " v" + std::to_string(version));
  return kNoErr;
}

SPErr Host::ReleaseSuite(const char* name, int32_t version) {
  auto it = suites_.find(name ? name : "");
  if (it == suites_.end() || it->second.acquired == 0) return kSuiteNotFoundErr;
  it->second.acquired--;
  return kNoErr;
}

std::vector<std::string> Host::SuiteNames() const {
  std::vector<std::string> v;
  for (auto& s : suites_) v.push_back(s.first);
  return v;
}

std::vector<std::string> Host::CallNames() const {
  return std::vector<std::string>(callNames_.begin(), callNames_.end());
}

Host::CallSlot& Host::SlotOf(const char* call) {
  auto it = slotsByAddress_.find(call);
  if (it != slotsByAddress_.end()) return *it->second;
  callNames_.insert(call);
  CallSlot& slot = callSlots_[call];
  slotsByAddress_.emplace(call, &slot);
  return slot;
}

void Host::UpdateWants() {
  wantsKeys_ = keepCallLog_ || options_.logCalls;
  for (const FaultSpec& f : options_.faults) {
    wantsKeys_ = wantsKeys_ || !f.key.empty();
    callSlots_[f.call].faulted = true;
  }
}

void Host::KeepCallLog(bool keep) {
  keepCallLog_ = keep;
  if (!keep) std::vector<std::string>().swap(callLog_);
  UpdateWants();
}

void Host::AddFault(const FaultSpec& spec) {
  options_.faults.push_back(spec);
  UpdateWants();
}

int Host::CallCount(const std::string& call) const {
  auto it = callSlots_.find(call);
  return it == callSlots_.end() ? 0 : it->second.count;
}

SPErr Host::Enter(const char* call, std::string_view key) { return EnterSlot(SlotOf(call), call, key); }

SPErr Host::Enter(CallSite& site, const char* call, std::string_view key) {
  if (site.serial != serial_ || site.call != call) {
    site.slot = &SlotOf(call);
    site.serial = serial_;
    site.call = call;
  }
  return EnterSlot(*static_cast<CallSlot*>(site.slot), call, key);
}

SPErr Host::EnterSlot(CallSlot& slot, const char* call, std::string_view key) {
  const int n = ++slot.count;
  if (wantsKeys_ && (keepCallLog_ || options_.logCalls)) {
    std::string line(call);
    if (!key.empty()) line.append(" ").append(key);
    if (options_.logCalls) Say("call: " + line);
    if (keepCallLog_) callLog_.push_back(std::move(line));
  }
  if (!slot.faulted) return kNoErr;
  if (faultUsed_.size() < options_.faults.size()) faultUsed_.resize(options_.faults.size(), false);
  for (size_t i = 0; i < options_.faults.size(); ++i) {
    const FaultSpec& f = options_.faults[i];
    if (faultUsed_[i] || f.call != call) continue;
    if ((f.nth > 0 && f.nth == n) || (f.nth == 0 && !f.key.empty() && f.key == key)) {
      faultUsed_[i] = true;
      Say("injected failure: " + std::string(call) + (key.empty() ? "" : " (" + std::string(key) + ")") + " -> " +
          CodeText(f.code));
      return f.code;
    }
  }
  return kNoErr;
}

std::map<std::string, std::string> ReadPropertyList(const std::string& text) {
  std::map<std::string, std::string> props;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    size_t sp = line.find_first_of(" \t");
    if (sp == std::string::npos) continue;
    props[line.substr(0, sp)] = Trim(line.substr(sp));
  }
  return props;
}

bool Host::LoadModuleFromPluginDir(std::string* error) {
  // The property list names the entry point, the plug-in and the module file.
  const std::string listPath = options_.pluginDir + "/VEXA4.pipl";
  std::ifstream in(listPath, std::ios::binary);
  if (!in) {
    *error = "no plug-in property list at " + listPath;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::map<std::string, std::string> props = ReadPropertyList(text.str());
  if (props["entry"] != "PluginMain" || props["name"] != "VEXA4" || props["module"].empty()) {
    *error = "the property list at " + listPath + " must name entry PluginMain, name VEXA4 and a module";
    return false;
  }
  const std::string modulePath = options_.pluginDir + "/" + props["module"];
  library_ = dlopen(modulePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    *error = std::string("cannot load the module: ") + dlerror();
    return false;
  }
  entry_ = reinterpret_cast<PluginMainProc>(dlsym(library_, props["entry"].c_str()));
  if (entry_ == nullptr) {
    *error = "the module exports no " + props["entry"];
    dlclose(library_);
    library_ = nullptr;
    return false;
  }
  return true;
}

void Host::UseModuleEntry(PluginMainProc entry) { entry_ = entry; }

PluginMessage Host::NewMessage() {
  PluginMessage m{};
  m.basic = &gBasicSuite;
  m.pluginRef = PluginRef();
  m.globals = globals_;
  return m;
}

SPErr Host::CallModule(const char* caller, const char* selector, PluginMessage& message) {
  if (entry_ == nullptr) return kBadParameterErr;
  message.globals = globals_;
  SPErr r = entry_(caller, selector, &message);
  globals_ = message.globals;
  return r;
}

void Host::EnterTopLevel() {
  if (topLevelDepth_++ == 0)
    for (auto& f : topLevelStart_) f();
}

SPErr Host::TopLevel(const char* caller, const char* selector, PluginMessage& message) {
  const int depthBefore = contextDepth;
  EnterTopLevel();
  SPErr r = CallModule(caller, selector, message);
  --topLevelDepth_;
  if (contextDepth != depthBefore) {
    Fail(std::string("application context pushes and pops do not balance after ") + caller + "/" +
         selector + " (depth " + std::to_string(contextDepth) + ")");
    contextDepth = depthBefore;
  }
  if (topLevelDepth_ == 0) DeliverNotifications();
  return r;
}

void Host::RunTopLevel(const std::function<void()>& work) {
  EnterTopLevel();
  try {
    work();
  } catch (...) {
    --topLevelDepth_;
    throw;
  }
  --topLevelDepth_;
  if (topLevelDepth_ == 0) DeliverNotifications();
}

SPErr Host::Startup() {
  for (auto& f : beforeStartup_) f();
  PluginMessage m = NewMessage();
  Say("== start-up");
  startupResult_ = TopLevel(kSPInterfaceCaller, kSPStartupSelector, m);
  Say("start-up result: " + CodeText(startupResult_));
  if (startupResult_ != kNoErr) {
    globals_ = nullptr;
    return startupResult_;
  }
  started_ = true;
  SendNotification(kAppStartedNotifier);
  return kNoErr;
}

void Host::Shutdown() {
  if (!started_) return;
  SendNotification(kAppShutdownNotifier);
  PluginMessage m = NewMessage();
  Say("== shutdown");
  SPErr r = TopLevel(kSPInterfaceCaller, kSPShutdownSelector, m);
  if (r != kNoErr) Say("shutdown result: " + CodeText(r));
  started_ = false;
  pendingNotifications_.clear();  // nobody is left to receive them
  for (auto& s : suites_) {
    if (s.second.acquired > 0) {
      Fail("suite still acquired after shutdown: " + s.first);
      s.second.acquired = 0;
    }
  }
}

std::vector<std::string> Host::LiveObjects() {
  std::vector<std::string> out;
  for (auto& r : liveReporters_) r(out);
  return out;
}

void Host::QueueNotification(const std::string& type) {
  if (options_.synchronousNotifications || topLevelDepth_ == 0) {
    SendNotification(type);
    return;
  }
  for (auto& p : pendingNotifications_)
    if (p == type) return;  // coalesced per kind within one top-level call
  pendingNotifications_.push_back(type);
}

void Host::DeliverNotifications() {
  while (!pendingNotifications_.empty()) {
    std::string type = pendingNotifications_.front();
    pendingNotifications_.pop_front();
    SendNotification(type);
  }
}

}  // namespace host
