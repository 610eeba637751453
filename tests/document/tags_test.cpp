// Tags on art: order, replacing in place, empty and long values, "TGNF" and
// the "TGDT" rule.
#include <gtest/gtest.h>

#include "DocumentFixture.h"

namespace doctest {
namespace {

using Tags = DocumentTest;

std::vector<std::string> Names(const AITagSuite* tags, ArtHandle a) {
  int32_t n = 0;
  EXPECT_EQ(tags->CountTags(a, &n), kNoErr);
  std::vector<std::string> out;
  for (int32_t i = 0; i < n; ++i) {
    char name[256];
    EXPECT_EQ(tags->GetNthTagName(a, i, name, sizeof name), kNoErr);
    out.push_back(name);
  }
  return out;
}

TEST_F(Tags, KeepFirstSetOrderAndReplaceInPlace) {
  ArtHandle a = NewArt(kGroupArt);
  for (const char* k : {"QLT_kwdrp_Barcode", "QLT_kwdrp_JAN13__", "A", "a"})
    ASSERT_EQ(tags->SetStringTag(a, k, k), kNoErr);
  ASSERT_EQ(tags->SetStringTag(a, "QLT_kwdrp_JAN13__", "VEXA4"), kNoErr);
  ASSERT_EQ(tags->SetStringTag(a, "QLT_kwdrp_Barcode", ""), kNoErr);
  EXPECT_EQ(Names(tags, a), (std::vector<std::string>{"QLT_kwdrp_Barcode", "QLT_kwdrp_JAN13__", "A", "a"}));
  EXPECT_EQ(TagOf(a, "QLT_kwdrp_Barcode"), "");  // empty values are kept
  EXPECT_EQ(TagOf(a, "QLT_kwdrp_JAN13__"), "VEXA4");
  EXPECT_EQ(TagOf(a, "a"), "a");  // names are case-sensitive
  EXPECT_EQ(TagOf(a, "B"), "('TGNF' (0x54474E46))");
  ASSERT_EQ(tags->RemoveTag(a, "QLT_kwdrp_JAN13__"), kNoErr);
  EXPECT_EQ(tags->RemoveTag(a, "QLT_kwdrp_JAN13__"), kTagNotFoundErr);
  EXPECT_EQ(Names(tags, a), (std::vector<std::string>{"QLT_kwdrp_Barcode", "A", "a"}));
  char name[8];
  EXPECT_EQ(tags->GetNthTagName(a, 3, name, sizeof name), kBadParameterErr);
  EXPECT_EQ(tags->GetNthTagName(a, -1, name, sizeof name), kBadParameterErr);
}

TEST_F(Tags, RefuseOnlyOverLongValuesAndLeaveTheTagAsItWas) {
  ArtHandle a = NewArt(kPathArt);
  // The largest data tag a kind writes: 131,376 bytes and a terminator.
  const std::string limit(131377, 'x');
  ASSERT_EQ(tags->SetStringTag(a, "H", "old"), kNoErr);
  EXPECT_EQ(tags->SetStringTag(a, "H", (limit + "y").c_str()), kTagRefusedErr);
  EXPECT_EQ(TagOf(a, "H"), "old");
  ASSERT_EQ(tags->SetStringTag(a, "H", limit.c_str()), kNoErr);
  size_t length = 0;
  char head[4];
  ASSERT_EQ(tags->GetStringTag(a, "H", head, sizeof head, &length), kNoErr);
  EXPECT_EQ(length, 131377u);
  EXPECT_STREQ(head, "xxx");  // cut to the buffer, terminated

  // The test switch that stands for control codes the host refuses.
  host::TagRulesOf().refuseControlBytes = true;
  EXPECT_EQ(tags->SetStringTag(a, "P", "line\x01"), kTagRefusedErr);
  EXPECT_EQ(tags->SetStringTag(a, "P", "line"), kNoErr);
  host::TagRulesOf().maxValueBytes = 3;
  EXPECT_EQ(tags->SetStringTag(a, "P", "long"), kTagRefusedErr);
  EXPECT_EQ(tags->SetStringTag(a, "P", ""), kNoErr);
}

TEST_F(Tags, OtherTypesAreListedButNotReadAsStrings) {
  ArtHandle a = NewArt(kPathArt);
  ASSERT_EQ(host::SetTagValue(host::FindArt(a), "count", "integer", "7"), kNoErr);
  ASSERT_EQ(tags->SetStringTag(a, "text", "t"), kNoErr);
  char type[16];
  ASSERT_EQ(tags->GetNthTagType(a, 0, type, sizeof type), kNoErr);
  EXPECT_STREQ(type, "integer");
  ASSERT_EQ(tags->GetNthTagType(a, 1, type, sizeof type), kNoErr);
  EXPECT_STREQ(type, "string");
  char value[8];
  EXPECT_EQ(tags->GetStringTag(a, "count", value, sizeof value, nullptr), kBadParameterErr);
}

}  // namespace
}  // namespace doctest
