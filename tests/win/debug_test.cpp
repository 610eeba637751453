// The debugger log and the per-thread last error.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "vexawin_control.h"
#include "windows.h"

namespace {

TEST(DebugLog, EveryCallIsOneLine) {
  VexaWin_ClearDebugLog();
  OutputDebugStringA("first");
  OutputDebugStringA("second\n");
  OutputDebugStringA("");
  OutputDebugStringA(nullptr);
  OutputDebugStringA("\xE3\x81\x82");
  EXPECT_EQ(VexaWin_DebugLog(), "first\nsecond\n\n\xE3\x81\x82\n");
  VexaWin_ClearDebugLog();
  EXPECT_EQ(VexaWin_DebugLog(), "");
}

TEST(DebugLog, LinesAreAppendedToTheFileNamedByTheEnvironment) {
  const std::string path = ::testing::TempDir() + "vexawin_debug_" + std::to_string(::getpid()) + ".log";
  std::remove(path.c_str());
  ASSERT_EQ(::setenv("VEXAWIN_DEBUG_LOG", path.c_str(), 1), 0);
  OutputDebugStringA("one");
  OutputDebugStringA("two\n");
  ::unsetenv("VEXAWIN_DEBUG_LOG");
  OutputDebugStringA("not in the file");
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), "one\ntwo\n");
  std::remove(path.c_str());
}

TEST(LastError, IsKeptPerThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  DWORD seenInThread = 0;
  std::thread other([&] {
    seenInThread = GetLastError();
    SetLastError(ERROR_FILE_NOT_FOUND);
  });
  other.join();
  EXPECT_EQ(seenInThread, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

}  // namespace
