// A running module with the preset folder at hand, for the store's tests.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/VexaGlobals.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"
#include "test_kind.h"
#include "vexawin_control.h"

namespace presettest {

inline std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/tests/presets/fixtures/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_FALSE(s.str().empty()) << name;
  return s.str();
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Play("start"), 0);
    ASSERT_NE(gVexaGlobals, nullptr);
    record_ = NewRecord();
  }
  void TearDown() override {
    VexaWin_FailWriteAt(0);
    VexaWin_FailRenameAt(0);
    VexaWin_FailDeleteAt(0);
    gTestRawValue = nullptr;
    EXPECT_TRUE(host_.Quit().empty());
  }

  static std::unique_ptr<TestRecord> NewRecord(const char* fileName = kTestPresetFile) {
    auto r = std::make_unique<TestRecord>();
    std::strcpy(r->presetFileName, fileName);
    return r;
  }
  static std::string WinPath(const std::string& name = kTestPresetFile) {
    return std::string(gVexaGlobals->presetFolderPath) + name;
  }
  static std::string LocalPath(const std::string& name = kTestPresetFile) {
    std::string local;
    EXPECT_TRUE(VexaWin_ToLocalPath(WinPath(name), local));
    return local;
  }
  static void WriteBytes(const std::string& bytes, const std::string& name = kTestPresetFile) {
    std::ofstream(LocalPath(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  static std::string ReadBytes(const std::string& name = kTestPresetFile) {
    std::ifstream in(LocalPath(name), std::ios::binary);
    if (!in) return "<missing>";
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static bool Exists(const std::string& name) { return std::ifstream(LocalPath(name)).good(); }

  // The user preset names of the test kind's file.
  std::vector<std::string> Names(const BarcodeParams* params = nullptr) {
    char* block = nullptr;
    int32_t count = -1;
    const ResultCode r = ListPresetNames(params ? params : record_.get(), nullptr, &block, &count);
    EXPECT_EQ(r, 0);
    std::vector<std::string> names;
    if (r != 0) return names;
    for (int32_t i = 0; i < count; ++i) names.push_back(block + static_cast<size_t>(i) * kPresetNameEntryBytes);
    sSPBlocks->FreeBlock(block);
    return names;
  }

  vexatest::ModuleHost host_;
  std::unique_ptr<TestRecord> record_;
};

// The preset file header and a record of the test kind, in the written form.
inline std::string Head(const std::string& name = kTestPresetFile) {
  return std::string("<PGZ v4 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)2012>\t") + name + "\r\n";
}
inline std::string Record(const std::string& name, int count) {
  return "$\t" + name + "\r\nA\t" + std::to_string(count) + "\r\n";
}
// A file with "Default Setting", "Last Setting" and user presets named P0.. with count 100 + n.
inline std::string FileWithPresets(int users) {
  std::string s = Head() + Record("Default Setting", 1) + Record("Last Setting", 2);
  for (int i = 0; i < users; ++i) s += Record("P" + std::to_string(i), 100 + i);
  return s;
}

}  // namespace presettest
