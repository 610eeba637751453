// OutputDebugStringA: every call becomes one line of the debug log, kept in
// memory and, when VEXAWIN_DEBUG_LOG names a file, appended to that file.
#include "win/debug.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "vexawin_control.h"

namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& Log() {
  static std::string log;
  return log;
}

}  // namespace

VEXAWIN_API void OutputDebugStringA(LPCSTR text) {
  if (text == nullptr) return;
  std::string line(text);
  if (line.empty() || line.back() != '\n') line += '\n';
  std::lock_guard<std::mutex> lock(LogMutex());
  Log() += line;
  const char* path = std::getenv("VEXAWIN_DEBUG_LOG");
  if (path == nullptr || *path == '\0') return;
  if (FILE* file = std::fopen(path, "ab")) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
  }
}

VEXAWIN_CPP_API std::string VexaWin_DebugLog() {
  std::lock_guard<std::mutex> lock(LogMutex());
  return Log();
}

VEXAWIN_API void VexaWin_ClearDebugLog(void) {
  std::lock_guard<std::mutex> lock(LogMutex());
  Log().clear();
}
