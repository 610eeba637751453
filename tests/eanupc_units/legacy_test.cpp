// The previous version's 1240-byte record converted into the current one.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UnitsFixture.h"

namespace unitstest {
namespace {

// A little-endian record built field by field, as the previous version stored it.
class LegacyRecord {
 public:
  LegacyRecord() { std::memset(record_.bytes, 0, sizeof record_.bytes); }
  LegacyRecord& Int32(size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) record_.bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
    return *this;
  }
  LegacyRecord& Int16(size_t at, int16_t v) {
    record_.bytes[at] = static_cast<unsigned char>(v & 0xFF);
    record_.bytes[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
    return *this;
  }
  LegacyRecord& Float(size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return Int32(at, static_cast<int32_t>(bits));
  }
  LegacyRecord& Fixed(size_t at, double v) { return Int32(at, static_cast<int32_t>(v * 65536)); }
  LegacyRecord& Text(size_t at, const std::string& bytes) {
    std::memcpy(record_.bytes + at, bytes.data(), bytes.size());
    return *this;
  }
  LegacyRecord& LengthPrefixed(size_t at, const std::string& bytes, size_t length) {
    record_.bytes[at] = static_cast<unsigned char>(length);
    return Text(at + 1, bytes);
  }
  const LegacyEANUPCRecord& get() const { return record_; }

 private:
  LegacyEANUPCRecord record_;
};

LegacyRecord Typical() {
  LegacyRecord r;
  r.Text(0, "VEXA_PST_JAN8")
      .Text(32, "\x83\x65\x83\x58\x83\x67")  // "テスト" in Shift-JIS
      .Int32(96, 1240)
      .Int32(104, 1)
      .Int16(108, 1)
      .Float(112, 25.5f)
      .Float(116, 1.25f)
      .LengthPrefixed(120, "4912349", 7)
      .LengthPrefixed(376, "12", 2)
      .Float(888, -20.0f)
      .Int16(892, 2)
      .Float(896, 18.25f)
      .Float(900, 19.75f)
      .Float(904, 17.5f)
      .Float(908, 2.25f)
      .Float(912, 2.5f)
      .Float(916, 0.5f)
      .Float(920, 3.5f)
      .Float(924, 2.75f)
      .Int32(928, 5)  // any non-zero bearer flag is a frame
      .Float(932, 1.5f)
      .Int32(936, 1)
      .Int16(940, 2)
      .LengthPrefixed(942, "OCRB", 4)
      .Fixed(1200, 8.5)
      .Int16(1204, 3)
      .Float(1208, 3.0f)
      .Int32(1212, 0)
      .Int32(1216, 1)
      .Float(1220, -17.5f)
      .Fixed(1224, -50.25)
      .Fixed(1228, 90.5);
  return r;
}

using Legacy = UnitsTest;

TEST_F(Legacy, EveryFieldOfTheOldRecordArrives) {
  Params_EANUPC r = Blank(JAN8());
  std::strcpy(r.presetFileName, "stale");
  r.outlineText = 1;
  JAN8Ctrlr::ConvertLegacyParams(Typical().get(), &r);

  Params_EANUPC expected = Blank(JAN8());
  expected.showText = 1;
  expected.sizeDisplayMode = 1;
  expected.symbolHeight = 25.5;
  expected.scaleFactor = 1.25;
  vexatest::SetLengthPrefixed(expected.data, "4912349");
  vexatest::SetLengthPrefixed(expected.addOnData, "12");
  expected.barWidthCorrection = -20;
  expected.addOnMode = 2;
  expected.barHeight = 18.25;
  expected.guardBarHeight = 19.75;
  expected.addOnBarHeight = 17.5;
  expected.leftMargin = 2.25;
  expected.rightMargin = 2.5;
  expected.topMargin = 0.5;
  expected.bottomMargin = 3.5;
  expected.symbolGap = 2.75;
  expected.bearerBarType = 0;
  expected.bearerBarWidth = 1.5;
  expected.transparentBackground = 1;
  expected.font.fontIndex = 2;
  vexatest::SetLengthPrefixed(expected.font.fontName, "OCRB");
  expected.font.size = 8.5;
  expected.textAlignment = 3;
  expected.textVerticalPosition = 3;
  expected.showAddOnText = 0;
  expected.quietZoneMark = 1;
  expected.addOnTextVerticalPosition = -17.5;
  expected.tracking = -50.25;
  expected.horizontalScale = 90.5;
  expected.outlineText = 0;
  EXPECT_EQ(vexatest::DescribeRecord(r), vexatest::DescribeRecord(expected));
  EXPECT_STREQ(r.presetFileName, "VEXA4_PST_JAN8_EAN8.txt");
  EXPECT_STREQ(r.presetName, "テスト");
}

TEST_F(Legacy, OutsideValuesAreBoundedAndBroughtIntoRange) {
  LegacyRecord old = Typical();
  old.LengthPrefixed(120, std::string(255, '7'), 255)  // cut to 253
      .Text(32, std::string(64, 'n'))                   // a name without its terminator
      .Int32(928, 0)                                    // no bearer flag: no bearer
      .Float(116, 0.0f)                                 // scale 0 would divide
      .Float(896, std::numeric_limits<float>::quiet_NaN())
      .Float(900, -4.0f)
      .Int16(892, 9)
      .Int16(1204, -1)
      .LengthPrefixed(942, std::string(255, 'F'), 255);
  Params_EANUPC r = Blank(JAN8());
  JAN8Ctrlr::ConvertLegacyParams(old.get(), &r);
  EXPECT_EQ(vexatest::LengthPrefixedText(r.data), std::string(253, '7'));
  EXPECT_EQ(std::string(r.presetName), std::string(64, 'n'));
  EXPECT_EQ(r.bearerBarType, 2);
  EXPECT_EQ(r.scaleFactor, 0.1);
  EXPECT_EQ(r.barHeight, 18.23);  // the kind's own value
  EXPECT_EQ(r.guardBarHeight, 0);
  EXPECT_EQ(r.addOnMode, 0);
  EXPECT_EQ(r.textAlignment, 0);
  EXPECT_EQ(vexatest::LengthPrefixedText(r.font.fontName), std::string(255, 'F'));
}

// The old record's font name is raw bytes: those a preset line cannot hold
// are dropped, so that the converted record can be saved.
TEST_F(Legacy, BytesAPresetLineCannotHoldAreDropped) {
  LegacyRecord old = Typical();
  old.LengthPrefixed(942, std::string("OC\0RB\r", 6), 6).LengthPrefixed(120, "491\r\n2349", 9);
  Params_EANUPC r = Blank(JAN8());
  JAN8Ctrlr::ConvertLegacyParams(old.get(), &r);
  EXPECT_EQ(vexatest::LengthPrefixedText(r.font.fontName), "OCRB");
  EXPECT_EQ(vexatest::LengthPrefixedText(r.data), "4912349");
  PresetRecordText text;
  EXPECT_EQ(EANUPCCtrlr::WritePresetRecord(text, &r), 0);
  EXPECT_NE(text.bytes.find("\r\nS\tOCRB\r\n"), std::string::npos);
}

}  // namespace
}  // namespace unitstest
