#include "HostFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "User.h"
#include "sdk/Types.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace vexatest {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "vexa-test-XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  path_ = made ? made : "";
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

std::string CopyPluginFolder(const std::string& into) {
  fs::create_directories(into);
  for (auto& e : fs::directory_iterator(VEXA_BIN_DIR)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("VEXA4", 0) == 0) fs::copy_file(e.path(), fs::path(into) / name, fs::copy_options::overwrite_existing);
  }
  return into;
}

ModuleHost::ModuleHost(host::Options options) : options_(std::move(options)) {
  if (options_.profileDir.empty()) {
    tempProfile_ = std::make_unique<TempDir>();
    options_.profileDir = tempProfile_->path();
  }
  if (options_.pluginDir.empty()) options_.pluginDir = VEXA_BIN_DIR;
  options_.echo = false;
  host_ = std::make_unique<host::Host>(options_);
  // Tests read the calls the module made; host().KeepCallLog(false) for long runs.
  host_->KeepCallLog(true);
  host_->UseModuleEntry(PluginMain);
}

ModuleHost::~ModuleHost() {
  host_->Shutdown();
  CheckSpareAnswers();
  host_.reset();
}

void ModuleHost::CheckSpareAnswers() {
  const std::vector<host::QueuedAnswer> spare = host::TakeSpareAnswers(*host_);
  // A failed run has said what went wrong; its answers may have lost their question with it.
  if (host_->Failed()) return;
  for (const host::QueuedAnswer& a : spare)
    ADD_FAILURE() << "script line " << a.line << ": " << a.command << " was never used: no " << host::SpareAnswerFor(a)
                  << " came for it";
}

std::vector<std::string> ModuleHost::TakeSpareAnswers() {
  std::vector<std::string> commands;
  for (const host::QueuedAnswer& a : host::TakeSpareAnswers(*host_)) commands.push_back(a.command);
  return commands;
}

int ModuleHost::Play(const std::string& script) {
  std::vector<host::ScriptLine> lines;
  std::string error;
  if (!host::ParseScript(script, &lines, &error)) {
    ADD_FAILURE() << "script: " << error;
    return 2;
  }
  // Like the host program, but without the implied quit: the test decides.
  const int status = host::PlayScript(*host_, lines, false);
  if (status == 2) ADD_FAILURE() << "the script could not be played: " << host_->transcript().Lines().back();
  return status;
}

std::vector<std::string> ModuleHost::Quit() {
  host_->Shutdown();
  CheckSpareAnswers();
  return host_->LiveObjects();
}

bool ModuleHost::TranscriptHas(const std::string& text) const {
  for (auto& l : host_->transcript().Lines())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

std::string ScriptWord(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

HostRun RunHostProgram(const std::vector<std::string>& args, const std::string& script) {
  TempDir dir;
  const std::string scriptPath = dir.path() + "/script.vxs";
  std::ofstream(scriptPath) << script;
  std::string command = std::string(VEXA_BIN_DIR) + "/vexa4-host";
  for (auto& a : args) command += " '" + a + "'";
  command += " '" + scriptPath + "' 2>&1";
  HostRun run;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) {
    run.status = -1;
    return run;
  }
  std::array<char, 4096> buf{};
  std::string out;
  while (fgets(buf.data(), buf.size(), p) != nullptr) out += buf.data();
  const int st = pclose(p);
  run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) run.transcript.push_back(line);
  return run;
}

}  // namespace vexatest
