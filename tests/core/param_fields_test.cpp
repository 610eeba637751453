// Field rows beyond the EAN/UPC record's: NUL-terminated texts, a tag key
// apart from the preset key with a Shift-JIS twin tag, ratios shown in
// percent, lengths in points shown in the ruler unit, and NUL-terminated
// Shift-JIS texts of the previous version's records.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/ArtTags.h"
#include "core/BarcodeParams.h"
#include "core/ParamFields.h"
#include "document/Model.h"
#include "presets/PresetFields.h"
#include "sdk/SuitePointers.h"

namespace {

struct Record : BarcodeParams {
  double scale;
  double ratio;
  double points;
  char label[16];
  unsigned char note[256];
};

ParamFieldTable Fields() {
  static const Record r{};
  using F = FieldType;
  return {
      FieldOf<F::Real>(r, 'A', r.scale).As(FieldRole::kScale).Scale(10, 1000, 1),
      FieldOf<F::Real>(r, 'B', r.ratio).Ratio(-1000, 1000, 1.2).Legacy(LegacyValue::kFloat, 0),
      FieldOf<F::Real>(r, 'C', r.points).Points(-1000, 1000, 123.5),
      FieldOf<F::CString>(r, 'e', r.label, kFieldSingleLine).Tagged('j').ShiftJisTwin('e').Text("Label")
          .Legacy(LegacyValue::kShiftJisCString, 4, 7),
      FieldOf<F::LengthPrefixed>(r, 'n', r.note).ShiftJisTwin('d').Text(""),
  };
}

Record Defaults() {
  Record r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  FillFieldDefaults(&r, Fields());
  return r;
}

// 月 is 8C 8E in Shift-JIS.
const std::string kMoon = "\xE6\x9C\x88", kMoonSjis = "\x8C\x8E";

TEST(ParamFields, TextsOfEitherKind) {
  Record r = Defaults();
  const ParamFieldTable fields = Fields();
  const ParamField& label = fields[3];
  const ParamField& note = fields[4];
  EXPECT_TRUE(IsTextField(label));
  EXPECT_TRUE(IsTextField(note));
  EXPECT_FALSE(IsTextField(fields[0]));
  EXPECT_EQ(FieldTextValue(&r, label), "Label");
  EXPECT_EQ(FieldText(&r, label), nullptr);  // no length-prefixed storage
  // Kept within the field, cut at a whole character.
  EXPECT_TRUE(StoreFieldText(&r, label, "ab" + kMoon + kMoon + kMoon + kMoon + kMoon));
  EXPECT_EQ(FieldTextValue(&r, label), "ab" + kMoon + kMoon + kMoon + kMoon);  // 14 of 15 bytes
  EXPECT_TRUE(StoreFieldText(&r, note, std::string(300, 'x')));
  EXPECT_EQ(FieldTextValue(&r, note).size(), 255u);
  EXPECT_FALSE(StoreFieldText(&r, fields[0], "1"));
  // Read from outside: line breaks go, an unterminated field is terminated.
  std::memcpy(r.label, "a\r\nb$\tc", 8);
  ClampFields(&r, fields);
  EXPECT_STREQ(r.label, "ab$c");
  std::memset(r.label, 'z', sizeof r.label);
  ClampFields(&r, fields);
  EXPECT_EQ(std::strlen(r.label), sizeof r.label - 1);
  // Presets hold the text under the preset key.
  r = Defaults();
  PresetRecordText text;
  AppendFieldPresetValues(text, &r, fields);
  EXPECT_FALSE(text.refused);
  EXPECT_NE(text.bytes.find("e\tLabel\r\n"), std::string::npos);
  text.bytes = "$\tTest\r\ne\t" + std::string(40, 'q') + "\r\n";
  Record read = Defaults();
  EXPECT_EQ(ReadFieldPresetValues(text, &read, fields), "e");
  EXPECT_EQ(std::string(read.label), std::string(15, 'q'));
}

TEST(ParamFields, RatiosAndRulerLengthsInThePanel) {
  Record r = Defaults();
  const ParamFieldTable fields = Fields();
  const ParamField& ratio = fields[1];
  const ParamField& points = fields[2];
  r.scale = 2;
  EXPECT_DOUBLE_EQ(FieldPanelValue(&r, fields, ratio), 120);
  EXPECT_DOUBLE_EQ(FieldPanelValue(&r, fields, points), 247);  // at the shown scale
  double v = 150;
  ASSERT_TRUE(SetFieldFromPanel(&r, fields, ratio, v));
  EXPECT_DOUBLE_EQ(r.ratio, 1.5);
  v = 5000;
  SetFieldFromPanel(&r, fields, ratio, v);
  EXPECT_EQ(v, 1000);
  EXPECT_EQ(r.ratio, 10);
  v = 100;
  ASSERT_TRUE(SetFieldFromPanel(&r, fields, points, v));
  EXPECT_EQ(r.points, 50);
  v = -3000;
  SetFieldFromPanel(&r, fields, points, v);
  EXPECT_EQ(v, -1000);
  EXPECT_EQ(r.points, -500);
  // From outside: the range applies in percent, and at the record's scale.
  r.ratio = 20;
  r.points = 900;
  ClampFields(&r, fields);
  EXPECT_EQ(r.ratio, 10);
  EXPECT_EQ(r.points, 500);
  r.ratio = std::numeric_limits<double>::quiet_NaN();
  ClampFields(&r, fields);
  EXPECT_EQ(r.ratio, 1.2);
  // A length that is no number takes the built-in value, kept in the range
  // at the record's scale.
  r.scale = 10;
  r.points = std::numeric_limits<double>::quiet_NaN();
  ClampFields(&r, fields);
  EXPECT_EQ(r.points, 100);
}

class ParamFieldTags : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(h.Play("start\nnew-document"), 0); }
  void TearDown() override { EXPECT_EQ(h.Quit(), std::vector<std::string>{}); }
  ArtHandle NewGroup() {
    ArtHandle a = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &a), kNoErr);
    return a;
  }
  vexatest::ModuleHost h;
};

TEST_F(ParamFieldTags, TagKeysAndShiftJisTwins) {
  Record r = Defaults();
  std::strcpy(r.label, (kMoon + "1").c_str());
  const std::string note = "\\" + kMoon;
  r.note[0] = static_cast<unsigned char>(note.size());
  std::memcpy(r.note + 1, note.data(), note.size());
  const ParamFieldTable fields = Fields();
  const ArtHandle group = NewGroup();
  host::NotificationHold hold;
  ASSERT_EQ(WriteFieldTags(group, &r, fields), 0);
  std::vector<std::string> names;
  for (const host::Tag& t : host::FindArt(group)->tags) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "j", "e", "n", "d"}));
  host::Art* art = host::FindArt(group);
  EXPECT_EQ(art->FindTag("j")->value, kMoon + "1");
  EXPECT_EQ(art->FindTag("e")->value, kMoonSjis + "1");
  EXPECT_EQ(art->FindTag("d")->value, "\\" + kMoonSjis);

  // Read under the tag key; without it, from the twin at whole characters.
  ParamTagReader tags;
  ASSERT_EQ(tags.Open(group, 0), kTagNotFoundErr);  // no marker: the letters themselves
  Record read = Defaults();
  bool fromTwin = true;
  ASSERT_EQ(ReadFieldTag(tags, &read, fields[3], &fromTwin), 0);
  EXPECT_FALSE(fromTwin);
  EXPECT_EQ(std::string(read.label), kMoon + "1");
  ASSERT_EQ(sAITag->RemoveTag(group, "j"), kNoErr);
  ASSERT_EQ(host::SetTagValue(host::FindArt(group), "e", "string", "\x83\x5C" + kMoonSjis + kMoonSjis + kMoonSjis +
                                                                      kMoonSjis + kMoonSjis),
            kNoErr);  // ソ (83 5C) keeps its second byte
  ASSERT_EQ(ReadFieldTag(tags, &read, fields[3], &fromTwin), 0);
  EXPECT_TRUE(fromTwin);
  EXPECT_EQ(std::string(read.label), "\xE3\x82\xBD" + kMoon + kMoon + kMoon + kMoon);  // 15 bytes
  ASSERT_EQ(sAITag->RemoveTag(group, "e"), kNoErr);
  EXPECT_EQ(ReadFieldTag(tags, &read, fields[3], &fromTwin), kTagNotFoundErr);
  EXPECT_FALSE(fromTwin);
}

// The conversion is the host's.
TEST_F(ParamFieldTags, PreviousVersionShiftJisCString) {
  unsigned char old[16] = {};
  std::memcpy(old + 4, (kMoonSjis + kMoonSjis + kMoonSjis + kMoonSjis).c_str(), 8);  // no terminator in its 8 bytes
  Record r = Defaults();
  ReadLegacyFields(old, sizeof old, &r, Fields());
  // Seven bytes of Shift-JIS at most, cut at a whole character: three 月.
  EXPECT_EQ(std::string(r.label), kMoon + kMoon + kMoon);
  // A field that would reach past the record is left alone.
  std::strcpy(r.label, "kept");
  ReadLegacyFields(old, 10, &r, Fields());
  EXPECT_STREQ(r.label, "kept");
}

}  // namespace
