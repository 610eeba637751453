// The module started in an in-process host for a benchmark: a throw-away
// profile, and the built plug-in folder (the benchmark's own folder). The
// benchmarks keep it in a function's static; the programs' main shuts every
// one down after the runs (ShutDownModules), while the host and the window
// framework still stand: a static's destructor would come too late.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "Documents.h"
#include "Host.h"
#include "core/VexaGlobals.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace vexabench {

class RunningModule;
// Every module started and not shut down yet.
inline std::vector<RunningModule*>& RunningModules() {
  static std::vector<RunningModule*> modules;
  return modules;
}

class RunningModule {
 public:
  explicit RunningModule(bool withDocument) {
    namespace fs = std::filesystem;
    char exe[PATH_MAX] = {0};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string pattern = (fs::temp_directory_path() / "vexa-bench-XXXXXX").string();
    profile_ = mkdtemp(pattern.data()) ? pattern : std::string();
    host::Options options;
    options.profileDir = profile_;
    options.pluginDir = n > 0 ? fs::path(exe).parent_path().string() : ".";
    options.echo = false;
    host_ = new host::Host(options);
    host_->UseModuleEntry(PluginMain);
    ok_ = host_->Startup() == 0 && gVexaGlobals != nullptr;
    if (ok_ && withDocument) host::NewDocument(1000, 800);
    RunningModules().push_back(this);
  }
  ~RunningModule() { ShutDown(); }
  // Once; the module and its host are gone afterwards.
  void ShutDown() {
    if (host_ == nullptr) return;
    auto& modules = RunningModules();
    modules.erase(std::remove(modules.begin(), modules.end(), this), modules.end());
    host_->Shutdown();
    delete host_;
    host_ = nullptr;
    ok_ = false;
    std::error_code ec;
    if (!profile_.empty()) std::filesystem::remove_all(profile_, ec);
  }
  RunningModule(const RunningModule&) = delete;
  RunningModule& operator=(const RunningModule&) = delete;
  bool ok() const { return ok_; }
  host::Host& host() { return *host_; }

 private:
  std::string profile_;
  host::Host* host_ = nullptr;
  bool ok_ = false;
};

inline void ShutDownModules() {
  while (!RunningModules().empty()) RunningModules().back()->ShutDown();
}

}  // namespace vexabench
