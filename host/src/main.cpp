// vexa4-host: plays a script of a user's actions against the module and prints
// a transcript of what the module did.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "Host.h"
#include "Script.h"
#include "Text.h"

namespace {

// Printed to standard output for --help, and to the error stream after a usage mistake, before
// exiting with 2.
const char* kUsage =
    "usage: vexa4-host [--profile DIR] [--plugin-dir DIR] [--host-version N]\n"
    "                  [--withhold-suite NAME] [--fail SUITE.CALL:N[=CODE]] [--fail SUITE.CALL@KEY[=CODE]]\n"
    "                  [--sync-notifications] [--keep-going] [--log-calls] SCRIPT\n"
    "       vexa4-host --list-calls | --list-commands\n";

// Reads the /proc/self/exe link to find the running executable. If that fails, it falls back to
// argv[0] made absolute against the current directory. It returns the parent folder, which is
// empty when both steps fail.
std::string ProgramFolder(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path().string();
}

// False with the reason (errno's text) when the file cannot be read whole.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* why) {
  // Cleared so that the errno read after fopen or fread comes from those calls.
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) {
    *why = host::ErrnoText(errno);
    return false;
  }
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
  const bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may change errno.
  const int error = errno;
  std::fclose(f);
  if (failed) *why = host::ErrnoText(error);
  return !failed;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's walk of the module's dynamic thread-local storage at
// exit reads a stale range under this glibc and crashes, depending only on
// the memory layout. The host's own block count ("live after shutdown")
// stays the leak check of the module's blocks; heap leaks are still found.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }
#endif

// Returns 0 after --help or a listing, 2 for any option, script or set-up error, and otherwise the
// result of PlayScript.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  host::Options options;
  std::string scriptPath;
  bool listCalls = false, listCommands = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and advances i, so the value is not parsed
    // again as an option. When the option is last, it exits with 2.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) {
        std::cerr << "vexa4-host: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      *out = argv[++i];
    };
    std::string v;
    if (a == "--profile") {
      value(&options.profileDir);
    } else if (a == "--plugin-dir") {
      value(&options.pluginDir);
    } else if (a == "--host-version") {
      value(&v);
      long n = 0;
      // The range is inclusive, so "--host-version 9999" is accepted and "10000" is refused.
      if (!host::ParseInt(v, &n) || n < 0 || n > 9999) {
        std::cerr << "vexa4-host: --host-version needs a number from 0 to 9999\n";
        return 2;
      }
      options.hostMajorVersion = static_cast<int>(n);
    } else if (a == "--withhold-suite") {
      value(&v);
      options.withheldSuites.insert(v);
    } else if (a == "--fail") {
      value(&v);
      host::FaultSpec spec;
      std::string error;
      if (!host::ParseFaultSpec(v, &spec, &error)) {
        std::cerr << "vexa4-host: --fail: " << error << "\n";
        return 2;
      }
      options.faults.push_back(spec);
    } else if (a == "--sync-notifications") {
      options.synchronousNotifications = true;
    } else if (a == "--keep-going") {
      options.keepGoing = true;
    } else if (a == "--log-calls") {
      options.logCalls = true;
    } else if (a == "--list-calls") {
      listCalls = true;
    } else if (a == "--list-commands") {
      listCommands = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      std::cerr << "vexa4-host: unknown option " << a << "\n" << kUsage;
      return 2;
    } else if (scriptPath.empty()) {
      scriptPath = a;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }

  // Handled before the folders are resolved or created, so it touches no files. It also wins over
  // --list-calls.
  if (listCommands) {
    for (auto& c : host::Commands()) std::cout << c.usage << "\n    " << c.help << "\n";
    return 0;
  }
  std::error_code ec;
  if (options.pluginDir.empty()) options.pluginDir = ProgramFolder(argv[0]);
  options.pluginDir = fs::absolute(options.pluginDir, ec).string();
  if (options.profileDir.empty()) {
    const char* home = std::getenv("HOME");
    // Without HOME the profile goes under the current directory, and the next lines make that path
    // absolute.
    options.profileDir = std::string(home ? home : ".") + "/.vexa4-host";
  }
  // A failure here is ignored. The profile path is still made absolute below.
  fs::create_directories(options.profileDir, ec);
  options.profileDir = fs::absolute(options.profileDir, ec).string();

  // The call names come from a constructed Host. Echo is turned off so that only the names are
  // printed.
  if (listCalls) {
    host::Options quiet = options;
    quiet.echo = false;
    host::Host h(quiet);
    for (auto& c : h.CallNames()) std::cout << c << "\n";
    return 0;
  }
  if (scriptPath.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  std::stringstream text;
  if (scriptPath == "-") {
    text << std::cin.rdbuf();
  } else {
    std::string bytes, why;
    if (!ReadWholeFile(scriptPath, &bytes, &why)) {
      std::cerr << "vexa4-host: cannot read the script " << scriptPath << ": " << why << "\n";
      return 2;
    }
    text << bytes;
  }
  std::vector<host::ScriptLine> lines;
  std::string error;
  int errorLine = 0;
  // Set before parsing so that a parse error names the script the same way as errors during
  // playing.
  options.scriptName = scriptPath == "-" ? "standard input" : scriptPath;
  if (!host::ParseScript(text.str(), &lines, &error, &errorLine)) {
    // Told as a failure while playing is: in the transcript and, naming the line, on the error stream.
    std::cout << host::Utf8Escaped(error) << "\n";
    std::cerr << host::ErrorStreamLine(options.scriptName, errorLine, host::WithoutLinePrefix(error, errorLine)) << "\n";
    return 2;
  }
  // Assigned only now, so the Host made for --list-calls above has no error stream.
  options.errors = &std::cerr;
  host::Host h(options);
  // A mistyped name would make a fault test test nothing.
  const std::vector<std::string> calls = h.CallNames();
  // Each --fail must name a call that a registered suite actually offers.
  for (const auto& f : options.faults) {
    if (std::find(calls.begin(), calls.end(), f.call) == calls.end()) {
      std::cerr << "vexa4-host: --fail: no suite call " << f.call << " (see --list-calls)\n";
      return 2;
    }
  }
  const std::vector<std::string> suites = h.SuiteNames();
  // A withheld suite may be given by its full name or by its short name.
  for (const auto& w : options.withheldSuites) {
    const bool known = std::any_of(suites.begin(), suites.end(), [&](const std::string& name) {
      return name == w || host::ShortSuiteName(name) == w;
    });
    if (!known) {
      std::cerr << "vexa4-host: --withhold-suite: no suite " << w << "\n";
      return 2;
    }
  }
  // The module is loaded only after every option has been checked.
  if (!h.LoadModuleFromPluginDir(&error)) {
    std::cerr << "vexa4-host: " << error << "\n";
    return 2;
  }
  return host::PlayScript(h, lines);
}
