// An in-process host with the module linked in: tests drive it with script
// lines and look at its state directly.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Host.h"
#include "Script.h"

namespace vexatest {

// A fresh temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A copy of the built plug-in folder that a test may damage.
std::string CopyPluginFolder(const std::string& into);

struct HostRun {
  int status = 0;                       // as the host program's exit status
  std::vector<std::string> transcript;
  std::vector<std::string> failures;
};

class ModuleHost {
 public:
  // profileDir/pluginDir default to a fresh folder and the built plug-in folder.
  explicit ModuleHost(host::Options options = host::Options());
  ~ModuleHost();

  host::Host& host() { return *host_; }
  // Plays script text (lines separated by "\n"); the module starts with the
  // first command that needs it and is not shut down at the end unless the
  // script says quit. An answer one Play queues may serve a question that a
  // later Play, or the test's own call into the module, brings.
  int Play(const std::string& script);
  // Shuts the module down and returns what was left alive. An answer still
  // queued then (or when the host goes) fails the test, as at the end of a
  // script, unless the run has failed already.
  std::vector<std::string> Quit();
  // Takes the answers queued so far that no question used ("answer cancel"),
  // for a test whose answer is meant for a question that only a fault brings.
  std::vector<std::string> TakeSpareAnswers();
  std::vector<std::string> Transcript() const { return host_->transcript().Lines(); }
  bool TranscriptHas(const std::string& text) const;
  const std::string& profileDir() const { return options_.profileDir; }

 private:
  void CheckSpareAnswers();

  std::unique_ptr<TempDir> tempProfile_;
  host::Options options_;
  std::unique_ptr<host::Host> host_;
};

// A script word in double quotes: the text comes back from the script
// reader exactly, whatever quotes, backslashes or line breaks it holds.
std::string ScriptWord(const std::string& text);

// Runs the built host program on a script file with arguments.
HostRun RunHostProgram(const std::vector<std::string>& args, const std::string& script);

}  // namespace vexatest
