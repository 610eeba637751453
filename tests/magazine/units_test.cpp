// The magazine code's record as art tags, as preset records and from the
// previous version's binary record: the kind's own keys and forms beyond
// what the contract suite covers for every kind. Its texts are UTF-8 under
// tag keys j to m and Shift-JIS under e to h, while the preset keys e to h
// hold UTF-8: mapped by field, never by letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MagazineSupport.h"
#include "barcode/eanupc/MAGZCtrlr.h"
#include "core/ArtTags.h"
#include "document/Model.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace magazinetest {
namespace {

// 月刊, ・, ／ and 増刊 in UTF-8 and Shift-JIS.
const std::string kMonthly = "\xE6\x9C\x88\xE5\x88\x8A", kMonthlySjis = "\x8C\x8E\x8A\xA7";
const std::string kDot = "\xE3\x83\xBB", kDotSjis = "\x81\x45";
const std::string kSlash = "\xEF\xBC\x8F", kSlashSjis = "\x81\x5E";
const std::string kExtra = "\xE5\xA2\x97\xE5\x88\x8A", kExtraSjis = "\x91\x9D\x8A\xA7";

// Helpers make a group art and set, remove and read its string tags. The tag writer and reader
// each run inside a notification hold that is released when the call returns.
class MagazineUnits : public MagazineTest {
 protected:
  ArtHandle NewGroup() {
    ArtHandle a = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &a), kNoErr);
    return a;
  }
  void SetTag(ArtHandle a, const std::string& key, const std::string& value) {
    ASSERT_EQ(host::SetTagValue(host::FindArt(a), key, "string", value), kNoErr);
  }
  void RemoveTag(ArtHandle a, const std::string& key) { ASSERT_EQ(sAITag->RemoveTag(a, key.c_str()), kNoErr); }
  // An absent tag reads as "(none)", so a missing tag differs from one with an empty value.
  std::string Tag(ArtHandle a, const std::string& key) {
    const host::Tag* t = host::FindArt(a)->FindTag(key);
    return t != nullptr ? t->value : "(none)";
  }
  // Defaults with all four text fields set to multibyte strings, so each field's UTF-8 and
  // Shift-JIS tags differ in bytes; strcpy relies on each string fitting its field.
  static Params_MAGZ WithTexts() {
    Params_MAGZ r = Defaults();
    std::strcpy(r.magazineCodeLabel, kMonthly.c_str());
    std::strcpy(r.magazineTextSeparator1, kDot.c_str());
    std::strcpy(r.magazineTextSeparator2, kSlash.c_str());
    std::strcpy(r.magazineTextSuffix, kExtra.c_str());
    return r;
  }
  ResultCode Write(ArtHandle group, const Params_MAGZ& r) {
    host::NotificationHold hold;
    return magz::WriteParamTags(group, &r);
  }
  ResultCode Read(ArtHandle group, Params_MAGZ* r) {
    host::NotificationHold hold;
    return magz::ReadParamTags(group, r);
  }
};

TEST_F(MagazineUnits, TextsInUtf8AndShiftJisByField) {
  const ArtHandle group = NewGroup();
  ASSERT_EQ(Write(group, WithTexts()), 0);
  EXPECT_EQ(Tag(group, "j"), kMonthly);
  EXPECT_EQ(Tag(group, "e"), kMonthlySjis);
  EXPECT_EQ(Tag(group, "k"), kDot);
  EXPECT_EQ(Tag(group, "f"), kDotSjis);
  EXPECT_EQ(Tag(group, "l"), kSlash);
  EXPECT_EQ(Tag(group, "g"), kSlashSjis);
  EXPECT_EQ(Tag(group, "m"), kExtra);
  EXPECT_EQ(Tag(group, "h"), kExtraSjis);
  // From "d" on, each UTF-8 text key is written just before its Shift-JIS partner, and "i" comes
  // last.
  std::vector<std::string> names;
  for (const host::Tag& t : host::FindArt(group)->tags) names.push_back(t.name);
  const auto d = std::find(names.begin(), names.end(), "d");
  ASSERT_NE(d, names.end());
  EXPECT_EQ(std::vector<std::string>(d, names.end()),
            (std::vector<std::string>{"d", "j", "e", "k", "f", "l", "g", "m", "h", "i"}));

  // Without the UTF-8 keys, each text comes from its own Shift-JIS key.
  for (const char* key : {"j", "k", "l", "m"}) RemoveTag(group, key);
  // The read converts each remaining Shift-JIS tag into the field's UTF-8 text.
  Params_MAGZ r = Defaults();
  ASSERT_EQ(Read(group, &r), 0);
  EXPECT_EQ(std::string(r.magazineCodeLabel), kMonthly);
  EXPECT_EQ(std::string(r.magazineTextSeparator1), kDot);
  EXPECT_EQ(std::string(r.magazineTextSeparator2), kSlash);
  EXPECT_EQ(std::string(r.magazineTextSuffix), kExtra);
  // The UTF-8 key wins when both are there.
  SetTag(group, "j", "A");
  SetTag(group, "e", "B");
  ASSERT_EQ(Read(group, &r), 0);
  EXPECT_STREQ(r.magazineCodeLabel, "A");
}

TEST_F(MagazineUnits, ShiftJisTextsStayWithinTheirFields) {
  const ArtHandle group = NewGroup();
  ASSERT_EQ(Write(group, Defaults()), 0);
  // With these UTF-8 keys removed, the label and the first separator are read only from their
  // Shift-JIS keys, which is where the field limits apply.
  RemoveTag(group, "k");
  RemoveTag(group, "j");
  // Four double-byte characters are 12 bytes in UTF-8: the separator keeps 2.
  SetTag(group, "f", kDotSjis + kDotSjis + kDotSjis + kDotSjis);
  std::string label;
  for (int i = 0; i < 30; ++i) label += kMonthlySjis;
  SetTag(group, "e", label);
  Params_MAGZ r = Defaults();
  ASSERT_EQ(Read(group, &r), 0);
  // The separator field keeps 7 bytes, as the preset case below also shows: two three-byte
  // characters use 6 and a third would need 9, so it stops at two.
  EXPECT_EQ(std::string(r.magazineTextSeparator1), kDot + kDot);
  EXPECT_EQ(std::strlen(r.magazineCodeLabel), 63u);  // 10 and a half 月刊, cut at a whole character
  EXPECT_EQ(std::string(r.magazineCodeLabel, 6), kMonthly);
}

TEST_F(MagazineUnits, MissingTextsAndAddOn) {
  // A text with neither key is kept and reported; so is a missing add-on,
  // also when the texts had to come from their Shift-JIS keys.
  const struct {
    std::vector<std::string> removed;
    ResultCode result;
  } cases[] = {
      {{"m", "h"}, kResultRestoreIncomplete},
      {{"c", "j", "k", "l", "m"}, kResultRestoreIncomplete},
      {{"j", "k", "l", "m"}, 0},
      {{"i"}, 0},
      {{"Q"}, kTagNotFoundErr},
  };
  // Each case writes a full record with outlined text and a bar height of 20, then removes its
  // keys. It reads into a default record marked with "kept" values and outlining on, so any field
  // the read leaves alone shows through.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed.front());
    const ArtHandle group = NewGroup();
    Params_MAGZ written = WithTexts();
    written.outlineText = 1;
    written.barHeight = 20;
    ASSERT_EQ(Write(group, written), 0);
    for (const std::string& key : c.removed) RemoveTag(group, key);
    Params_MAGZ r = Defaults();
    std::strcpy(r.magazineTextSuffix, "kept");
    Set(r.addOnData, "kept");
    r.outlineText = 1;
    EXPECT_EQ(Read(group, &r), c.result);
    // A missing "Q" key fails the read with kTagNotFoundErr, and nothing further is checked.
    if (c.result == kTagNotFoundErr) continue;
    EXPECT_EQ(r.barHeight, 20);
    const bool suffixGone = std::find(c.removed.begin(), c.removed.end(), "h") != c.removed.end();
    EXPECT_EQ(std::string(r.magazineTextSuffix), suffixGone ? "kept" : kExtra);
    // Only the second case removes "c", and it lists "c" first.
    const bool addOnGone = c.removed.front() == "c";
    EXPECT_EQ(Text(r.addOnData), addOnGone ? "kept" : "00680");
    // Removing "i" turns outlining off even though the record held 1 before the read.
    EXPECT_EQ(r.outlineText, c.removed.front() == "i" ? 0 : 1);
  }
}

// The host refusing a Shift-JIS tag ("TGDT") is no failure; any other is.
TEST_F(MagazineUnits, RefusedShiftJisTagsAreNoFailure) {
  // The injected fault makes the host return TGDT when the "e" tag is set. The write still
  // succeeds, "e" stays absent, and the later "i" tag is still written.
  host::Host& h = host_->host();
  h.AddFault(host::FaultSpec{"Tag.SetStringTag", 0, "e", FourCC("TGDT")});
  ArtHandle group = NewGroup();
  EXPECT_EQ(Write(group, WithTexts()), 0);
  EXPECT_EQ(Tag(group, "e"), "(none)");
  EXPECT_EQ(Tag(group, "i"), "0");
  // A fault with any other code, here on "f", is returned by the write unchanged.
  h.AddFault(host::FaultSpec{"Tag.SetStringTag", 0, "f", FourCC("TEST")});
  group = NewGroup();
  EXPECT_EQ(Write(group, WithTexts()), FourCC("TEST"));
}

TEST_F(MagazineUnits, PreviousVersionTags) {
  const ArtHandle group = NewGroup();
  // The legacy marker key holds "Ver3"; every other legacy key is the prefix with one letter
  // appended.
  SetTag(group, "QLT_kwdrp_MAGZ__", "Ver3");
  const std::pair<const char*, std::string> tags[] = {
      {"b", "491012345074"}, {"c", "00680"}, {"B", "1"},     {"C", "20"},    {"D", "1"},     {"E", "_5"},
      {"F", "3"},            {"G", "14"},    {"J", "5"},     {"K", "35"},    {"L", "1"},     {"M", "1"},
      {"N", "2.31"},         {"Q", "0"},     {"R", "2"},     {"r", "2"},     {"S", "OCRB"},  {"s", "OCRB"},
      {"T", "7.3"},          {"t", "9.3"},   {"U", "1.5"},   {"u", "0"},     {"V", "25"},    {"v", "_5"},
      {"Y", "_2"},           {"y", "_2.5"},  {"Z", "12.3"},  {"z", "-1.1"},  {"a", "95.5"},  {"p", "101.7"},
      {"d", "1"},            {"e", kMonthlySjis}, {"f", "-"}, {"g", "/"},     {"h", ""},
  };
  for (const auto& [letter, value] : tags) SetTag(group, std::string("QLT_kwdrp_MAGZ_") + letter, value);
  Params_MAGZ r = Defaults();
  r.outlineText = 1;
  ASSERT_EQ(Read(group, &r), 0);
  // Font sizes, tracking and horizontal scales come back through 16.16 fixed point. For example,
  // 7.3 times 65536 is 478412.8, truncated to 478412, which divides back to about 7.2999878, so
  // exact equality needs the same truncation.
  auto fixed = [](double v) { return static_cast<int32_t>(v * 65536) / 65536.0; };
  EXPECT_EQ(r.font.size, fixed(7.3));
  EXPECT_EQ(r.magazineTextFont.size, fixed(9.3));
  EXPECT_EQ(r.tracking, fixed(12.3));
  EXPECT_EQ(r.magazineTracking, fixed(-1.1));
  EXPECT_EQ(r.horizontalScale, fixed(95.5));
  EXPECT_EQ(r.magazineHorizontalScale, fixed(101.7));
  EXPECT_EQ(r.janLineSpacing, 1.5);  // not a 16.16 value
  EXPECT_EQ(r.barWidthCorrection, -5);
  EXPECT_EQ(r.sizeDisplayMode, 1);
  EXPECT_EQ(std::string(r.magazineCodeLabel), kMonthly);
  // Outlining set to 1 before the read ends at 0, since these tags include no "i" key.
  EXPECT_EQ(r.outlineText, 0);
}

TEST_F(MagazineUnits, PresetTextsAndTheDefaultSettingFont) {
  Params_MAGZ r = WithTexts();
  Set(r.magazineTextFont.fontName, "Helvetica");
  PresetRecordText text;
  // FormatPresetRecord fills text.bytes with lines of key, tab and value, each ended by CR LF.
  ASSERT_EQ(FormatPresetRecord(&text, &r), 0);
  // UTF-8 under e to h in presets.
  EXPECT_NE(text.bytes.find("\r\ne\t" + kMonthly + "\r\nf\t" + kDot + "\r\ng\t" + kSlash + "\r\nh\t" + kExtra +
                            "\r\ni\t0\r\n"),
            std::string::npos);
  // For every index tried except -2, the parsed magazine font stays Helvetica; -2 replaces it with
  // a fixed default font name.
  for (int16_t index : {0, 5, -1, -2}) {
    Params_MAGZ read = Defaults();
    host::NotificationHold hold;
    ParsePresetRecord(text, &read, index);
    EXPECT_EQ(std::string(read.magazineTextSuffix), kExtra);
    EXPECT_EQ(Text(read.magazineTextFont.fontName), index == -2 ? "KozGoPr6N-Regular" : "Helvetica") << index;
  }
  // Over-long texts keep what their field holds; a missing "i" is no outline.
  std::string label;
  for (int i = 0; i < 30; ++i) label += kMonthly;
  // A hand-made preset with only a "$" name line, an over-long "e" label and an eight-byte "f"
  // separator, and no "i" line.
  text.bytes = "$\tTest\r\ne\t" + label + "\r\nf\t12345678\r\n";
  Params_MAGZ read = Defaults();
  read.outlineText = 1;
  {
    host::NotificationHold hold;
    ParsePresetRecord(text, &read, 0);
  }
  EXPECT_EQ(std::strlen(read.magazineCodeLabel), 63u);
  EXPECT_STREQ(read.magazineTextSeparator1, "1234567");
  EXPECT_EQ(read.outlineText, 0);
}

// --- the previous version's record, written byte by byte

class LegacyRecord {
 public:
  // The record is zero-filled, so text copied in by Text ends at the next zero byte; Text copies
  // no terminator of its own.
  LegacyRecord() { std::memset(r_.bytes, 0, sizeof r_.bytes); }
  void Text(size_t at, const std::string& s) { std::memcpy(r_.bytes + at, s.data(), s.size()); }
  // One length byte followed by the bytes, so s must be at most 255 bytes long.
  void Prefixed(size_t at, const std::string& s) {
    r_.bytes[at] = static_cast<unsigned char>(s.size());
    Text(at + 1, s);
  }
  // Least significant byte first: 0x01020304 is stored as 04 03 02 01.
  void Int32(size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) r_.bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
  }
  void Int16(size_t at, int16_t v) {
    r_.bytes[at] = static_cast<unsigned char>(v & 0xFF);
    r_.bytes[at + 1] = static_cast<unsigned char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
  }
  // The float's bit pattern, copied out with memcpy, is stored least significant byte first.
  void Float(size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Int32(at, static_cast<int32_t>(bits));
  }
  // 16.16 fixed point: 8 is stored as 524288 and -5 as -327680.
  void Fixed(size_t at, double v) { Int32(at, static_cast<int32_t>(v * 65536)); }
  const LegacyMAGZRecord& record() const { return r_; }

 private:
  LegacyMAGZRecord r_;
};

TEST_F(MagazineUnits, PreviousVersionRecordConverts) {
  LegacyRecord old;
  // Each value is written at its byte offset in the legacy layout; unwritten bytes stay zero.
  old.Text(0, "VEXA_PST_MAGZ");
  old.Text(32, "\x8E\x47\x8E\x8F");  // the preset name, Shift-JIS 雑誌
  old.Int32(96, kLegacyMAGZRecordSize);
  old.Int16(104, 1);                // size read-out
  old.Float(108, 18);               // symbol height
  old.Float(112, 1.5f);             // scale
  old.Prefixed(116, "491099999124");
  old.Prefixed(372, "01000");
  old.Int32(884, 0);                // no magazine-code text
  old.Text(888, kMonthlySjis);      // label, NUL-terminated
  old.Text(952, kDotSjis);
  old.Text(960, "12345678");        // a separator without its terminator: 7 bytes kept
  old.Text(968, "5");
  old.Float(1032, -10);             // bar width correction
  old.Int16(1036, 3);
  old.Float(1040, 16);
  old.Float(1044, 4);
  old.Float(1048, 30);
  old.Float(1052, 0.5f);
  old.Float(1056, 1.5f);
  old.Float(1060, 2.5f);
  old.Int32(1064, 1);
  old.Int16(1072, 1);
  old.Prefixed(1074, "Helvetica");
  old.Fixed(1332, 8);
  old.Int16(1336, 3);
  old.Prefixed(1338, "Times-Roman");
  old.Fixed(1596, 10);
  old.Float(1600, 24);
  old.Float(1604, -4);
  old.Float(1608, -2);
  old.Float(1612, -3);
  old.Float(1616, 1.25f);
  old.Int16(1620, 1);
  old.Fixed(1624, 5);
  old.Fixed(1628, -5);
  old.Fixed(1632, 90);
  old.Fixed(1636, 110);
  Params_MAGZ r = Defaults();
  r.outlineText = 1;
  MAGZCtrlr::ConvertLegacyParams(old.record(), &r);
  EXPECT_STREQ(r.presetFileName, "VEXA4_PST_Magazine_J.txt");
  EXPECT_STREQ(r.presetName, "\xE9\x9B\x91\xE8\xAA\x8C");
  EXPECT_EQ(r.sizeDisplayMode, 1);
  EXPECT_EQ(r.symbolHeight, 18);
  EXPECT_EQ(r.scaleFactor, 1.5);
  EXPECT_EQ(Text(r.data), "491099999124");
  EXPECT_EQ(Text(r.addOnData), "01000");
  EXPECT_EQ(r.showMagazineCodeText, 0);
  EXPECT_EQ(std::string(r.magazineCodeLabel), kMonthly);
  EXPECT_EQ(std::string(r.magazineTextSeparator1), kDot);
  EXPECT_STREQ(r.magazineTextSeparator2, "1234567");
  EXPECT_STREQ(r.magazineTextSuffix, "5");
  // From here the expected values follow the offsets in order. Offset 1036 gives the add-on mode,
  // 1040 to 1060 the bar height, the four margins and the symbol gap, and 1064 the transparency
  // flag.
  EXPECT_EQ(r.barWidthCorrection, -10);
  EXPECT_EQ(r.addOnMode, 3);
  EXPECT_EQ(r.barHeight, 16);
  EXPECT_EQ(r.leftMargin, 4);
  EXPECT_EQ(r.rightMargin, 30);
  EXPECT_EQ(r.topMargin, 0.5);
  EXPECT_EQ(r.bottomMargin, 1.5);
  EXPECT_EQ(r.symbolGap, 2.5);
  EXPECT_EQ(r.transparentBackground, 1);
  // The two font blocks each hold a 16-bit index, a length-prefixed name and a 16.16 size: 1072 to
  // 1332 for the digits and 1336 to 1596 for the magazine text.
  EXPECT_EQ(r.font.fontIndex, 1);
  EXPECT_EQ(Text(r.font.fontName), "Helvetica");
  EXPECT_EQ(r.font.size, 8);
  EXPECT_EQ(r.magazineTextFont.fontIndex, 3);
  EXPECT_EQ(Text(r.magazineTextFont.fontName), "Times-Roman");
  EXPECT_EQ(r.magazineTextFont.size, 10);
  // The floats at 1600 to 1616 give the text positions and line spacing, the 16-bit value at 1620
  // the alignment, and the 16.16 values at 1624 to 1636 the tracking and horizontal scales.
  EXPECT_EQ(r.janTextX, 24);
  EXPECT_EQ(r.magazineTextX, -4);
  EXPECT_EQ(r.janTextY, -2);
  EXPECT_EQ(r.magazineTextY, -3);
  EXPECT_EQ(r.janLineSpacing, 1.25);
  EXPECT_EQ(r.magazineTextAlignment, 1);
  EXPECT_EQ(r.tracking, 5);
  EXPECT_EQ(r.magazineTracking, -5);
  EXPECT_EQ(r.horizontalScale, 90);
  EXPECT_EQ(r.magazineHorizontalScale, 110);
  EXPECT_EQ(r.outlineText, 0);
  // The code parts follow the data (the suffix drops the issue's zero).
  EXPECT_STREQ(r.codeParts[kPartMagazineCode], "99999");
  EXPECT_STREQ(r.codeParts[kPartIssue], "12");
  EXPECT_STREQ(r.codeParts[kPartPrice], "1000");
}

}  // namespace
}  // namespace magazinetest
