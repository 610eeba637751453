// The previous version's layout presets ("VEXA_PST_Lay") imported through the
// preset panel of Layout mode, and applied.
#include <gtest/gtest.h>

#include <cstring>

#include "OldPresetFiles.h"
#include "TransferFixture.h"
#include "presets/LegacyPresetFile.h"
#include "sdk/SuitePointers.h"
#include "typesetting/LayoutCtrlr.h"

namespace transfertest {
namespace {

using oldpresets::OldFile;
using oldpresets::OldRecord;

// One old layout record, 144 bytes, little-endian, written byte by byte:
//   bytes   0- 31  kind name "VEXA_PST_Lay", NUL-terminated    (OldRecord)
//   bytes  32- 95  preset name, Shift-JIS, NUL-terminated       (OldRecord)
//   bytes  96-103  record size 144, 8-byte integer               (OldRecord)
//   bytes 104-107  unit width        16.16 fixed point
//   bytes 108-111  unit height       16.16
//   bytes 112-115  total width       16.16
//   bytes 116-119  total height      16.16
//   bytes 120-123  horizontal gap    16.16
//   bytes 124-127  vertical gap      16.16
//   bytes 128-129  columns           int16
//   bytes 130-131  rows              int16
//   bytes 132-133  direction         int16
//   bytes 134-135  reserved (left 0)
//   bytes 136-139  outline flag      int32
//   bytes 140-143  reserved (left 0)
struct OldGrid {
  double unitWidth, unitHeight, totalWidth, totalHeight, horizontalGap, verticalGap;
  int16_t columns, rows, direction;
  int32_t outline;
};

OldRecord OldLayout(const std::string& sjisName, const OldGrid& g) {
  OldRecord r(kLayoutLegacyKind, kLayoutLegacyRecordSize, sjisName);
  r.Fixed(104, g.unitWidth).Fixed(108, g.unitHeight).Fixed(112, g.totalWidth).Fixed(116, g.totalHeight);
  r.Fixed(120, g.horizontalGap).Fixed(124, g.verticalGap);
  r.Int16(128, g.columns).Int16(130, g.rows).Int16(132, g.direction).Int32(136, g.outline);
  return r;
}

class LayoutImport : public TransferTest {
 protected:
  void OpenLayout() {
    h_ = std::make_unique<vexatest::ModuleHost>();
    ASSERT_EQ(Play("new-document\nmenu 組版VEXA4 レコード順次取り込み配列\n"
                   "flyout typesetting プリセット定義パネルを表示"),
              0);
    ASSERT_NE(gVexaPlugin->kumihanCtrlr, nullptr);
  }
  static Params_Lay* Grid() { return static_cast<LayoutCtrlr*>(gVexaPlugin->kumihanCtrlr)->record; }
  static std::string LayoutFile() { return std::string(gVexaGlobals->presetFolderPath) + kLayoutPresetFile; }
  static std::vector<std::string> LayoutListed() {
    std::vector<std::string> names;
    char* block = nullptr;
    int32_t count = 0;
    if (ListPresetNames(Grid(), nullptr, &block, &count) != 0) return names;
    for (int32_t i = 0; i < count; ++i) names.push_back(block + static_cast<size_t>(i) * kPresetNameEntryBytes);
    sSPBlocks->FreeBlock(block);
    return names;
  }
};

TEST_F(LayoutImport, OldPresetsArriveAndApplyTheOldGrid) {
  OpenLayout();
  const OldGrid plain{10, 20, 0, 0, 0, 0, 1, 1, 0, 0};
  // "旧配列" in Shift-JIS; lengths that 16.16 holds exactly; a negative gap.
  const OldGrid wanted{36.5, 12.25, 121.5, 60.75, 6, -2.5, 3, 5, 2, 1};
  // Values no grid can hold keep the built-in ones: 20000 pt, 0 columns,
  // direction 7; the outline flag reads as on.
  const OldGrid damaged{20000, 8, 8, 8, -30000, 1, 0, 4, 7, 5};
  const std::string folder = OtherFolder("Old");
  const std::string oldPath = folder + "\\" + kLayoutLegacyKind;
  WriteBytes(oldPath, OldFile({OldLayout("Default", plain), OldLayout("Last", plain), OldLayout("Skipped", plain),
                               OldLayout("\x8B\x8C\x94\x7A\x97\xF1", wanted), OldLayout("Damaged", damaged)}));
  const std::vector<std::string> listed = LayoutListed();
  const std::string before = ReadBytes(LayoutFile());

  ASSERT_EQ(Import(folder, {"旧配列", "Damaged"}), 0);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{});
  const std::string after = ReadBytes(LayoutFile());
  ASSERT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(after.substr(before.size()),
            "$\t旧配列\r\nA\t36.500000\r\nB\t12.250000\r\nC\t121.500000\r\nD\t60.750000\r\nE\t6.000000\r\n"
            "F\t-2.500000\r\nG\t3\r\nH\t5\r\nI\t2\r\nJ\t1\r\n"
            "$\tDamaged\r\nA\t0.000000\r\nB\t8.000000\r\nC\t8.000000\r\nD\t8.000000\r\nE\t0.000000\r\n"
            "F\t1.000000\r\nG\t1\r\nH\t4\r\nI\t0\r\nJ\t1\r\n");
  std::vector<std::string> expected = listed;
  expected.push_back("旧配列");
  expected.push_back("Damaged");
  EXPECT_EQ(LayoutListed(), expected);

  ASSERT_EQ(Play("double-click preset:1114 旧配列"), 0);
  const Params_Lay& g = *Grid();
  EXPECT_DOUBLE_EQ(g.unitWidth, 36.5);
  EXPECT_DOUBLE_EQ(g.unitHeight, 12.25);
  EXPECT_DOUBLE_EQ(g.totalWidth, 121.5);
  EXPECT_DOUBLE_EQ(g.totalHeight, 60.75);
  EXPECT_DOUBLE_EQ(g.horizontalGap, 6);
  EXPECT_DOUBLE_EQ(g.verticalGap, -2.5);
  EXPECT_EQ(g.columns, 3);
  EXPECT_EQ(g.rows, 5);
  EXPECT_EQ(g.direction, 2);
  EXPECT_EQ(g.outline, 1);
}

TEST_F(LayoutImport, TheImportLooksForTheOldLayoutFileAndRefusesAnotherKinds) {
  OpenLayout();
  char name[64] = "";
  ASSERT_EQ(GetLegacyPresetFileName(kLayoutPresetFile, name, sizeof name), 1);
  EXPECT_STREQ(name, kLayoutLegacyKind);
  // An old barcode file where the layout's belongs: refused, nothing added.
  const std::string folder = OtherFolder("Wrong");
  OldRecord jan("VEXA_PST_JAN13", 1240, "J");
  WriteBytes(folder + "\\" + kLayoutLegacyKind, OldFile({jan, jan, jan}));
  const std::string before = ReadBytes(LayoutFile());
  ASSERT_EQ(Play("answer-folder " + Quoted(folder) + "\nclick preset:1111"), 0);
  EXPECT_EQ(TakeAlerts().size(), 1u);
  EXPECT_EQ(ReadBytes(LayoutFile()), before);
}

}  // namespace
}  // namespace transfertest
