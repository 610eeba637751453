// The EAN/UPC record as a preset record: the written form, every field read
// back, older records with "I" and "Y", "Default Setting" resets, values out
// of range, the start-up load, and a "Last Setting" kept from one host run
// to the next.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "UnitsFixture.h"
#include "presets/PresetKinds.h"
#include "vexawin_control.h"

namespace unitstest {
namespace {

PresetRecordText Text(const std::string& bytes) {
  PresetRecordText t;
  t.bytes = bytes;
  return t;
}

std::string Written(const Params_EANUPC& r) {
  PresetRecordText text;
  EXPECT_EQ(EANUPCCtrlr::WritePresetRecord(text, &r), 0);
  return text.bytes;
}

using Presets = UnitsTest;

TEST_F(Presets, TheWriterWritesEveryKeyInOrder) {
  Params_EANUPC r = Unusual(JAN8());
  std::strcpy(r.presetName, "Mine");
  EXPECT_EQ(Written(r),
            "$\tMine\r\nA\t0\r\nB\t2\r\nC\t31.250000\r\nD\t1.500000\r\nE\t-12.500000\r\nF\t3\r\nG\t20.125000\r\n"
            "H\t21.500000\r\ni\t19.750000\r\nJ\t4.500000\r\nK\t3.250000\r\nL\t-0.500000\r\nM\t2.750000\r\n"
            "N\t3.500000\r\nO\t1\r\nP\t1.250000\r\nQ\t1\r\nR\t3\r\nS\tHelvetica\r\nT\t9.500000\r\nU\t4\r\n"
            "V\t-2.500000\r\nW\t0\r\nX\t1\r\ny\t-18.500000\r\nZ\t-75.000000\r\na\t87.500000\r\n"
            "b\t9784567890123\r\nc\t12345\r\nd\t1\r\n");
  // A value that would break the file is not written.
  vexatest::SetLengthPrefixed(r.data, "49\r\nA\t0");
  PresetRecordText text;
  EXPECT_EQ(EANUPCCtrlr::WritePresetRecord(text, &r), kResultIoError);
}

TEST_F(Presets, EveryFieldRoundTripsThroughTheStoresDispatch) {
  for (const EANUPCKind& kind : kEANUPCKinds) {
    SCOPED_TRACE(PresetFileOf(kind));
    const Params_EANUPC written = Unusual(kind);
    PresetRecordText text;
    ASSERT_EQ(FormatPresetRecord(&text, &written), 0);
    Params_EANUPC read = Blank(kind);
    ParsePresetRecord(text, &read, 0);
    EXPECT_EQ(vexatest::DescribeRecord(read), vexatest::DescribeRecord(written));
  }
}

TEST_F(Presets, OlderRecordsHoldRelativeAddOnValues) {
  Params_EANUPC r = Defaults(JAN13());
  // "I" 0 with bar 22.85 and guard 24.5: the add-on bars end level with the data bars.
  JAN13Ctrlr::ReadPresetRecord(Text("$\tOld\r\nG\t22.85\r\nH\t24.5\r\nI\t0\r\nY\t-20.415\r\n"), &r, 0);
  EXPECT_DOUBLE_EQ(r.addOnBarHeight, 24.5 - 22.85);
  EXPECT_DOUBLE_EQ(r.addOnTextVerticalPosition, -20.415 - (24.5 - 22.85));
  EXPECT_EQ(r.outlineText, 0);  // no "d"
  // Neither form: the values stay as they are, however often it is read.
  r.outlineText = 1;
  for (int i = 0; i < 3; ++i) JAN13Ctrlr::ReadPresetRecord(Text("$\tOld\r\nG\t22.85\r\nd\t1\r\n"), &r, 0);
  EXPECT_DOUBLE_EQ(r.addOnBarHeight, 24.5 - 22.85);
  EXPECT_DOUBLE_EQ(r.addOnTextVerticalPosition, -20.415 - (24.5 - 22.85));
  EXPECT_EQ(r.outlineText, 1);
}

TEST_F(Presets, DefaultSettingPutsBackEachKindsStandardValues) {
  // Stored: every resettable field moved; what "Default Setting" keeps of it.
  const std::string stored =
      "$\tDefault Setting\r\nG\t30\r\nH\t31\r\ni\t29\r\nJ\t5\r\nK\t6\r\nN\t7\r\nM\t8\r\nV\t9\r\ny\t-10\r\n";
  struct Case {
    const EANUPCKind& kind;
    double bar, guard, addOn, left, right, gap, bottom, text, addOnText;
  };
  const Case cases[] = {
      {JAN13(), 22.85, 24.5, 21.9, 5, 6, 2.31, 3.41, 3.08, -22.065},
      {JAN8(), 30, 19.88, 17.28, 5, 6, 7, 8, 9, -17.445},
      {UPCA(), 22.85, 24.5, 21.9, 2.97, 2.97, 2.97, 3.08, 3.08, -22.065},
      {UPCE(), 22.85, 24.5, 21.9, 2.97, 2.31, 2.31, 3.08, 3.08, -22.065},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PresetFileOf(c.kind));
    Params_EANUPC r = Defaults(c.kind);
    ParsePresetRecord(Text(stored), &r, -2);
    EXPECT_EQ(r.barHeight, c.bar);
    EXPECT_EQ(r.guardBarHeight, c.guard);
    EXPECT_EQ(r.addOnBarHeight, c.addOn);
    EXPECT_EQ(r.leftMargin, c.left);
    EXPECT_EQ(r.rightMargin, c.right);
    EXPECT_EQ(r.symbolGap, c.gap);
    EXPECT_EQ(r.bottomMargin, c.bottom);
    EXPECT_EQ(r.textVerticalPosition, c.text);
    EXPECT_EQ(r.addOnTextVerticalPosition, c.addOnText);
    // Any other record is taken as stored.
    ParsePresetRecord(Text(stored), &r, -1);
    EXPECT_EQ(r.guardBarHeight, 31);
    EXPECT_EQ(r.addOnTextVerticalPosition, -10);
  }
}

TEST_F(Presets, ValuesOutOfRangeAreBroughtIntoRange) {
  Params_EANUPC r = Defaults(UPCA());
  ParsePresetRecord(Text("$\tOdd\r\nD\t0\r\nG\t-3\r\nB\t9\r\nO\t-1\r\nU\t5\r\nF\t7\r\nT\t0.2\r\na\t99999\r\n"
                         "Z\t-5000\r\nE\t1e300\r\nC\tnan\r\nH\t100000\r\n"),
                    &r, 0);
  EXPECT_EQ(r.scaleFactor, 0.1);
  EXPECT_EQ(r.barHeight, 0);
  EXPECT_EQ(r.guardBarHeight, 10000);  // 1000 mm shown at 10 %
  EXPECT_EQ(r.sizeDisplayMode, 0);
  EXPECT_EQ(r.bearerBarType, 2);
  EXPECT_EQ(r.textAlignment, 0);
  EXPECT_EQ(r.addOnMode, 0);
  EXPECT_EQ(r.font.size, 1);
  EXPECT_EQ(r.horizontalScale, 10000);
  EXPECT_EQ(r.tracking, -1000);
  EXPECT_EQ(r.barWidthCorrection, 1000);
  EXPECT_EQ(r.symbolHeight, Defaults(UPCA()).symbolHeight);  // not a number: kept
}

// The preset file of a kind in the user settings folder, as a local path.
std::string UserPresetFile(const EANUPCKind& kind) {
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath(std::string(gVexaGlobals->presetFolderPath) + PresetFileOf(kind), local));
  return local;
}

TEST_F(Presets, StartUpFillsWhatAnOlderLastSettingLacks) {
  const std::string head = std::string("<PGZ v4 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)2012>\t") +
                           PresetFileOf(JAN8()) + "\r\n";
  std::ofstream(UserPresetFile(JAN8()), std::ios::binary | std::ios::trunc)
      << head << "$\tDefault Setting\r\n$\tLast Setting\r\nG\t20\r\nH\t21\r\nI\t1\r\nb\t1234567\r\n";
  Params_EANUPC r;
  std::memset(static_cast<void*>(&r), 0x5A, sizeof r);  // what an allocator may hand out
  {
    host::NotificationHold hold;
    JAN8Ctrlr::SetDefaults(&r);
  }
  Params_EANUPC expected = Defaults(JAN8());
  expected.barHeight = 20;
  expected.guardBarHeight = 21;
  expected.addOnBarHeight = 21 - 20 + 1;
  vexatest::SetLengthPrefixed(expected.data, "1234567");
  EXPECT_EQ(vexatest::DescribeRecord(r), vexatest::DescribeRecord(expected));
  EXPECT_STREQ(r.presetName, "Last Setting");
  EXPECT_STREQ(r.presetFileName, "VEXA4_PST_JAN8_EAN8.txt");
  EXPECT_EQ(r.replacedArt, nullptr);
  EXPECT_STREQ(r.font.fullName, expected.font.fullName);

  // Without a file the kind makes one holding its built-in values.
  std::filesystem::remove(UserPresetFile(JAN8()));
  {
    host::NotificationHold hold;
    JAN8Ctrlr::SetDefaults(&r);
  }
  EXPECT_EQ(vexatest::DescribeRecord(r), vexatest::DescribeRecord(Defaults(JAN8())));
  EXPECT_TRUE(std::filesystem::exists(UserPresetFile(JAN8())));
}

TEST(LastSetting, SavedInOneHostRunLoadsInTheNext) {
  vexatest::TempDir profile;
  host::Options options;
  options.profileDir = profile.path();
  std::string saved;
  {
    vexatest::ModuleHost first(options);
    ASSERT_EQ(first.Play("start"), 0);
    Params_EANUPC r;
    {
      host::NotificationHold hold;
      UPCECtrlr::SetDefaults(&r);
      r.barHeight = 30.5;
      r.quietZoneMark = 1;
      vexatest::SetLengthPrefixed(r.data, "123456");
      vexatest::SetLengthPrefixed(r.addOnData, "77");
      ASSERT_EQ(SavePreset(&r, -1), 0);
    }
    saved = vexatest::DescribeRecord(r);
    EXPECT_EQ(first.Quit(), std::vector<std::string>{});
  }
  vexatest::ModuleHost second(options);
  ASSERT_EQ(second.Play("start"), 0);
  Params_EANUPC r;
  Params_EANUPC loaded;
  std::memset(static_cast<void*>(&loaded), 0, sizeof loaded);
  std::strcpy(loaded.presetFileName, PresetFileOf(UPCE()));
  {
    host::NotificationHold hold;
    UPCECtrlr::SetDefaults(&r);
    ASSERT_EQ(LoadPreset(&loaded, -1), 0);
  }
  EXPECT_EQ(vexatest::DescribeRecord(r), saved);
  EXPECT_EQ(vexatest::DescribeRecord(loaded), saved);
  EXPECT_EQ(second.Quit(), std::vector<std::string>{});
}

// Each kind's built-in values, typed here rather than taken from the code so
// that a changed default fails: the values a first start fills in, and the
// default files next to the module ("Default Setting" and "Last Setting").
TEST_F(Presets, TheBuiltInDefaultsAreEachKindsFixedValues) {
  const struct {
    const EANUPCKind& kind;
    const char* data;
    double bar, guard, addOnBar, left, right, top, bottom, gap, addOnTextPosition, symbolHeight;
  } kinds[] = {
      {JAN13(), "491234567890", 22.85, 24.5, 21.9, 3.63, 2.31, 0.33, 3.41, 2.31, -22.065, 26.59},
      {JAN8(), "4912349", 18.23, 19.88, 17.28, 2.31, 2.31, 0.33, 3.41, 2.31, -17.445, 21.97},
      {UPCA(), "01234567890", 22.85, 24.5, 21.9, 2.97, 2.97, 0, 3.08, 2.97, -22.065, 25.93},
      {UPCE(), "078349", 22.85, 24.5, 21.9, 2.97, 2.31, 0, 3.08, 2.31, -22.065, 25.93},
  };
  auto expectBuiltIn = [](const Params_EANUPC& r, const auto& k) {
    EXPECT_EQ(vexatest::LengthPrefixedText(r.data), k.data);
    EXPECT_EQ(vexatest::LengthPrefixedText(r.addOnData), "");
    EXPECT_DOUBLE_EQ(r.barHeight, k.bar);
    EXPECT_DOUBLE_EQ(r.guardBarHeight, k.guard);
    EXPECT_DOUBLE_EQ(r.addOnBarHeight, k.addOnBar);
    EXPECT_DOUBLE_EQ(r.leftMargin, k.left);
    EXPECT_DOUBLE_EQ(r.rightMargin, k.right);
    EXPECT_DOUBLE_EQ(r.topMargin, k.top);
    EXPECT_DOUBLE_EQ(r.bottomMargin, k.bottom);
    EXPECT_DOUBLE_EQ(r.symbolGap, k.gap);
    EXPECT_DOUBLE_EQ(r.addOnTextVerticalPosition, k.addOnTextPosition);
    EXPECT_NEAR(r.symbolHeight, k.symbolHeight, 1e-9);
    // The same for all four kinds.
    EXPECT_EQ(r.showText, 1);
    EXPECT_EQ(r.sizeDisplayMode, 0);
    EXPECT_DOUBLE_EQ(r.scaleFactor, 1.0);
    EXPECT_EQ(r.outlineText, 0);
    EXPECT_DOUBLE_EQ(r.barWidthCorrection, 0);
    EXPECT_EQ(r.bearerBarType, 2);
    EXPECT_DOUBLE_EQ(r.bearerBarWidth, 0);
    EXPECT_EQ(r.transparentBackground, 0);
    EXPECT_EQ(r.textAlignment, 0);
    EXPECT_DOUBLE_EQ(r.textVerticalPosition, 3.08);
    EXPECT_EQ(r.showAddOnText, 1);
    EXPECT_EQ(r.quietZoneMark, 0);
    EXPECT_DOUBLE_EQ(r.tracking, 0);
    EXPECT_DOUBLE_EQ(r.horizontalScale, 100);
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(PresetFileOf(k.kind));
    {
      SCOPED_TRACE("filled in");
      expectBuiltIn(Defaults(k.kind), k);
    }
    std::ifstream in(std::string(VEXA_BIN_DIR) + "/" + PresetFileOf(k.kind), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string file = bytes.str();
    const size_t first = file.find("$\t"), second = file.find("$\t", first + 2);
    ASSERT_NE(second, std::string::npos);
    for (const auto& [index, text] : {std::pair<int16_t, std::string>{-2, file.substr(first, second - first)},
                                      {-1, file.substr(second)}}) {
      SCOPED_TRACE(index == -2 ? "default file, Default Setting" : "default file, Last Setting");
      Params_EANUPC r = Blank(k.kind);
      ParsePresetRecord(Text(text), &r, index);
      expectBuiltIn(r, k);
    }
  }
}

// The files next to the module are what a first start of each kind writes
// from its built-in values: they parse back to those values, and writing
// them again gives the same bytes.
TEST_F(Presets, TheDefaultFilesHoldTheKindsBuiltInValues) {
  for (const EANUPCKind& kind : kEANUPCKinds) {
    SCOPED_TRACE(PresetFileOf(kind));
    std::ifstream in(std::string(VEXA_BIN_DIR) + "/" + PresetFileOf(kind), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string file = bytes.str();
    const size_t first = file.find("$\t"), second = file.find("$\t", first + 2);
    ASSERT_NE(second, std::string::npos);
    const Params_EANUPC defaults = Defaults(kind);
    for (const auto& [index, text] : {std::pair<int16_t, std::string>{-2, file.substr(first, second - first)},
                                      {-1, file.substr(second)}}) {
      Params_EANUPC r = Blank(kind);
      ParsePresetRecord(Text(text), &r, index);
      EXPECT_EQ(vexatest::DescribeRecord(r), vexatest::DescribeRecord(defaults)) << index;
    }
    Params_EANUPC named = defaults;
    std::strcpy(named.presetName, "Default Setting");
    std::string again = std::string("<PGZ v4 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)2012>\t") +
                        PresetFileOf(kind) + "\r\n" + Written(named);
    std::strcpy(named.presetName, "Last Setting");
    again += Written(named);
    EXPECT_EQ(file, again);
  }
}

}  // namespace
}  // namespace unitstest
