// The kinds' rules that cut one merge field into record fields.
#include <gtest/gtest.h>

#include <string>

#include "barcode/eanupc/BOOKMergeData.h"
#include "barcode/eanupc/MAGZMergeData.h"
#include "core/MergeData.h"

namespace {

TEST(MergeSplit, TheAmpersandRuleSplitsAtTheFirstSingleAmpersand) {
  const struct {
    const char* text;
    const char* main;
    const char* second;
  } cases[] = {
      {"4901234567894&12", "4901234567894", "12"},
      {"49012345&&78", "49012345&78", ""},          // "&&" is one "&" of the main data
      {"&12", "", "12"},                             // a leading "&" always splits
      {"&&12", "", "&12"},                           // even before a second "&"
      {"0100012345678905&(10)ABC", "0100012345678905", "(10)ABC"},
      {"A&&B&C&D", "A&B", "C&D"},                    // later "&" belong to the second part
      {"ABC&", "ABC", ""},
      {"ABC&&", "ABC&", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const MergeTextParts parts = SplitAtSingleAmpersand(c.text);
    EXPECT_EQ(parts.main, c.main);
    EXPECT_EQ(parts.second, c.second);
  }
}

TEST(MergeSplit, JoiningIsTheWayBackForEveryMainPartThatDoesNotStartWithAnAmpersand) {
  const struct {
    const char* main;
    const char* second;
    const char* joined;
  } cases[] = {
      {"4901234567894", "12", "4901234567894&12"},
      {"49012345&78", "", "49012345&&78"},
      {"A&B", "C&D", "A&&B&C&D"},
      {"ABC&", "", "ABC&&"},
      {"ABC", "", "ABC"},
      {"", "12", "&12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.joined);
    EXPECT_EQ(JoinAtSingleAmpersand(c.main, c.second), c.joined);
    const MergeTextParts parts = SplitAtSingleAmpersand(c.joined);
    EXPECT_EQ(parts.main, c.main);
    EXPECT_EQ(parts.second, c.second);
  }
}

TEST(MergeSplit, OneDimensionalDataAreTheFirst255BytesAtAWholeCharacter) {
  const std::string ascii(300, 'A');
  EXPECT_EQ(OneDimensionalMergeText(ascii), std::string(255, 'A'));
  // 254 bytes and a three-byte character that would end at byte 257.
  const std::string kana = std::string(254, 'A') + "\xE3\x81\x82" + "B";
  EXPECT_EQ(OneDimensionalMergeText(kana), std::string(254, 'A'));
  const std::string fits = std::string(252, 'A') + "\xE3\x81\x82";
  EXPECT_EQ(OneDimensionalMergeText(fits), fits);
}

TEST(MergeSplit, TheBookRuleTakesPrefixIsbnAndPrice) {
  const struct {
    const char* text;
    bool shiftJis;
    bool hasPrefix;
    const char* prefix;
    const char* isbn;
    const char* price;
  } cases[] = {
      // 13 digits: the prefix and the hyphen after it go; Shift-JIS "\" is the yen sign.
      {"ISBN978-4-12-345678-9&C0093 \\1500E", true, true, "978", "4-12-345678-9", "C0093 \xC2\xA5" "1500E"},
      // The same from a UTF-8 file keeps its backslash.
      {"ISBN978-4-12-345678-9&C0093 \\1500E", false, true, "978", "4-12-345678-9", "C0093 \\1500E"},
      // 12 digits without separator: three bytes go.
      {"978412345678&C0093", false, true, "978", "412345678", "C0093"},
      // 11 digits: no prefix, the part keeps its first bytes.
      {"4-12-345678-9&C0093", false, false, "", "4-12-345678-9", "C0093"},
      {"ISBN4-12-345678&X", false, false, "", "4-12-345678", "X"},
      {"ISBN&1", false, false, "", "", "1"},  // "ISBN" alone goes too
      {"ISB&1", false, false, "", "ISB", "1"},
      {"4-12&&34-5678-9&C", false, false, "", "4-12&34-5678-9", "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const BookMergeParts parts = SplitBookMergeData(c.text, c.shiftJis);
    EXPECT_EQ(parts.hasPrefix, c.hasPrefix);
    EXPECT_EQ(parts.prefix, c.prefix);
    EXPECT_EQ(parts.isbn, c.isbn);
    EXPECT_EQ(parts.price, c.price);
  }
}

TEST(MergeSplit, TheMagazineRuleHasThreePartsAndNoEscape) {
  const struct {
    const char* text;
    const char* main;
    const char* addOn;
    const char* extra;
  } cases[] = {
      {"491234567890&12345&special", "491234567890", "12345", "special"},
      {"491234567890", "491234567890", "", ""},
      {"491234567890&12345", "491234567890", "12345", ""},
      {"491234567890&&x&y", "491234567890", "", "x&y"},
      {"&12345&", "", "12345", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const MagazineMergeParts parts = SplitMagazineMergeData(c.text);
    EXPECT_EQ(parts.main, c.main);
    EXPECT_EQ(parts.addOn, c.addOn);
    EXPECT_EQ(parts.extra, c.extra);
  }
}

}  // namespace
