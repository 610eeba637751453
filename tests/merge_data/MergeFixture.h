// A started module in an in-process host, with data files written under
// C:\data for the readers to open.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HostFixture.h"
#include "core/VexaGlobals.h"
#include "sdk/suites/CharacterEncoding.h"
#include "vexawin_control.h"

namespace mergetest {

class MergeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host_.Play("start"), 0);
    ASSERT_TRUE(VexaWin_ToLocalPath("C:\\", driveC_));
    std::filesystem::create_directories(driveC_ + "/data");
    Encoding(kEncodingUtf8, 0);
  }
  void TearDown() override {
    const std::vector<std::string> left = host_.Quit();
    EXPECT_TRUE(left.empty()) << left.front();
  }
  // Writes bytes to C:\data\<name> and returns its Windows path.
  std::string Write(const std::string& name, const std::string& bytes) {
    std::ofstream(driveC_ + "/data/" + name, std::ios::binary | std::ios::trunc) << bytes;
    return "C:\\data\\" + name;
  }
  static void Encoding(int encoding, int bom) {
    gVexaGlobals->dataFileEncoding = encoding;
    gVexaGlobals->dataFileHasBOM = bom;
  }
  vexatest::ModuleHost host_;
  std::string driveC_;
};

}  // namespace mergetest
