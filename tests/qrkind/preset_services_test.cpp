// The preset services as the QR kind calls them: its record loaded and saved
// by index in its own file, a new file with both fixed records, one record's
// values found and written by type, the names of its user presets, the
// file's path, and the alert of a failed load.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/twod/QRCtrlr.h"
#include "core/VexaGlobals.h"
#include "presets/PresetFile.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"
#include "vexawin_control.h"

namespace {

class QRPresetServices : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h.Play("start\nnew-document"), 0);
    char path[1024];
    ASSERT_EQ(GetPresetFilePath("VEXA4_PST_QR.txt", path, sizeof path), 0);
    winPath = path;
    ASSERT_TRUE(VexaWin_ToLocalPath(winPath, localPath));
  }
  void TearDown() override {
    EXPECT_EQ(h.Quit(), std::vector<std::string>{});
    EXPECT_FALSE(h.host().Failed()) << (h.host().Failures().empty() ? "" : h.host().Failures().front());
  }
  static std::unique_ptr<Params_QR> Record() {
    auto r = std::make_unique<Params_QR>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    std::strcpy(r->presetFileName, "VEXA4_PST_QR.txt");
    qr::FillDefaults(r.get());
    return r;
  }
  std::string File() const {
    std::ifstream in(localPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  vexatest::ModuleHost h;
  std::string winPath, localPath;
};

TEST_F(QRPresetServices, FileOfTheKindWithItsFixedAndUserRecords) {
  // The path is the settings folder, a backslash, then the name.
  std::string folder = gVexaGlobals->presetFolderPath;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  EXPECT_EQ(winPath, folder + "VEXA4_PST_QR.txt");
  // A new file: the current banner, TAB, the name, then "Default Setting"
  // and "Last Setting", which the record keeps as its name.
  auto r = Record();
  std::strcpy(r->data, "CREATED");
  ASSERT_EQ(CreatePresetFile(r.get()), 0);
  EXPECT_STREQ(r->presetName, "Last Setting");
  const std::string file = File();
  EXPECT_EQ(file.rfind(std::string(kPresetBannerCurrent) + "\tVEXA4_PST_QR.txt\r\n$\tDefault Setting\r\n", 0), 0u);
  EXPECT_NE(file.find("\r\n$\tLast Setting\r\n"), std::string::npos);
  // Index -1 saves "Last Setting" in place; index 0 and up are user presets.
  std::strcpy(r->data, "LAST");
  std::strcpy(r->presetName, "whatever");
  ASSERT_EQ(SavePreset(r.get(), -1), 0);
  EXPECT_STREQ(r->presetName, "Last Setting");
  std::strcpy(r->presetName, "利用者の設定");
  std::strcpy(r->data, "USER");
  ASSERT_EQ(AppendPreset(r.get()), 0);
  EXPECT_FALSE(std::filesystem::exists(localPath + "Tm")) << "the rewrite's copy is gone";
  auto read = Record();
  for (const auto& [index, data] : std::vector<std::pair<int16_t, const char*>>{{-2, "CREATED"}, {-1, "LAST"}, {0, "USER"}}) {
    ASSERT_EQ(LoadPreset(read.get(), index), 0) << index;
    EXPECT_STREQ(read->data, data) << index;
  }
  EXPECT_EQ(LoadPreset(read.get(), 1), FourCC("!eOF"));
  EXPECT_STREQ(read->data, "USER") << "a missing record changes nothing";
  // The user presets' names, one 1531-byte UTF-8 row each.
  char* names = nullptr;
  int32_t count = -1;
  ASSERT_EQ(ListPresetNames(read.get(), nullptr, &names, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(names, "利用者の設定");
  sSPBlocks->FreeBlock(names);
}

TEST_F(QRPresetServices, ValuesOfOneRecordByType) {
  PresetRecordText text{"$\tQR\r\n"};
  const int16_t level = -3;
  const double size = 0.3528;
  const int32_t on = 1, off = 0;
  AppendPresetValue(text, "B", PresetValueType::Short, &level);
  AppendPresetValue(text, "G", PresetValueType::Double, &size);
  AppendPresetValue(text, "T", PresetValueType::Bool, &on);
  AppendPresetValue(text, "U", PresetValueType::Bool, &off);
  EXPECT_EQ(text.bytes, "$\tQR\r\nB\t-3\r\nG\t0.352800\r\nT\t1\r\nU\t0\r\n");
  // The scan ends at the next record.
  text.bytes += "$\tNext\r\nM\t5\r\n";
  std::string value;
  EXPECT_EQ(FindPresetValue(text, "G", &value), 1);
  EXPECT_EQ(value, "0.352800");
  EXPECT_EQ(FindPresetValue(text, "M", &value), 0);
  int16_t b = 0;
  int32_t t = 0, u = 1, missing = 7;
  EXPECT_EQ(ReadPresetValue(text, "B", PresetValueType::Short, &b), 1);
  EXPECT_EQ(ReadPresetValue(text, "T", PresetValueType::Bool, &t), 1);
  EXPECT_EQ(ReadPresetValue(text, "U", PresetValueType::Bool, &u), 1);
  EXPECT_EQ(ReadPresetValue(text, "M", PresetValueType::Bool, &missing), 0);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(t, 1);
  EXPECT_EQ(u, 0);
  EXPECT_EQ(missing, 7);
}

TEST_F(QRPresetServices, AFailedLoadIsTold) {
  std::filesystem::remove(localPath);
  std::filesystem::create_directories(localPath);  // a folder where the file should be
  auto r = Record();
  std::strcpy(r->data, "KEPT");
  ASSERT_EQ(h.Play("expect-no-alert"), 0);
  EXPECT_NE(LoadPresetOrAlert(-1, r.get()), 0);
  EXPECT_STREQ(r->data, "KEPT");
  ASSERT_EQ(h.Play("expect-alert \"Preset File Error!\""), 0);
  std::filesystem::remove_all(localPath);
}

}  // namespace
