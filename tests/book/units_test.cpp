// The book code's record as art tags, as preset records and from the
// previous version's binary record: the kind's own keys and forms beyond
// what the contract suite covers for every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BookSupport.h"
#include "barcode/eanupc/BOOKCtrlr.h"
#include "core/ArtTags.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace booktest {
namespace {

class BookUnits : public BookTest {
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
  const host::Tag* Tag(ArtHandle a, const std::string& key) { return host::FindArt(a)->FindTag(key); }
  // A group tagged with the record, then read into a copy of the defaults.
  ArtHandle Tagged(const Params_BOOK& r) {
    const ArtHandle group = NewGroup();
    host::NotificationHold hold;
    EXPECT_EQ(book::WriteParamTags(group, &r), 0);
    return group;
  }
  ResultCode Read(ArtHandle group, Params_BOOK* r) {
    host::NotificationHold hold;
    return book::ReadParamTags(group, r);
  }
};

TEST_F(BookUnits, PriceCodeIsAlsoWrittenInShiftJisRightAfterIt) {
  Params_BOOK r = Defaults();
  Set(r.priceCode, "C2000 \\1234E \xE5\x86\x86");  // 円: 0x89 0x7E in Shift-JIS
  const ArtHandle group = Tagged(r);
  ASSERT_NE(Tag(group, "d"), nullptr);
  EXPECT_EQ(Tag(group, "d")->value, "C2000 \\1234E \x89\x7E");
  std::vector<std::string> names;
  for (const host::Tag& t : host::FindArt(group)->tags) names.push_back(t.name);
  const auto m = std::find(names.begin(), names.end(), "m");
  ASSERT_NE(m, names.end());
  EXPECT_EQ(*(m + 1), "d");
  // The yen sign has no Shift-JIS form: the host's substitute stands there.
  r = Defaults();
  EXPECT_EQ(Tag(Tagged(r), "d")->value, "C2000 ?1234E");
}

// Without "m" the Shift-JIS "d" is converted at whole characters first, then
// its '\' and 'Y' become the yen sign: a double-byte character whose second
// byte is 0x5C or 0x59 stays whole.
TEST_F(BookUnits, PriceCodeFromTheShiftJisTag) {
  const struct {
    std::string d, priceCode;
  } cases[] = {
      {"C2000 \\1234E", "C2000 " + kYen + "1234E"},
      {"C2000 Y1234E", "C2000 " + kYen + "1234E"},
      {"C2000 \x83\x5C\\1234E", "C2000 \xE3\x82\xBD" + kYen + "1234E"},  // ソ is 83 5C
      {"\x95\x5C" "C2000", "\xE8\xA1\xA8" "C2000"},                       // 表 is 95 5C
      {"\x83Y" "C1", "\xE3\x82\xBA" "C1"},                                // ズ is 83 59
  };
  for (const auto& c : cases) {
    Params_BOOK r = Defaults();
    const ArtHandle group = Tagged(r);
    RemoveTag(group, "m");
    SetTag(group, "d", c.d);
    Set(r.priceCode, "unchanged");
    ASSERT_EQ(Read(group, &r), 0);
    EXPECT_EQ(Text(r.priceCode), c.priceCode) << c.d;
  }
  // A long "d" stays within the field at a whole character.
  Params_BOOK r = Defaults();
  const ArtHandle group = Tagged(r);
  RemoveTag(group, "m");
  SetTag(group, "d", std::string(200, '\\'));
  ASSERT_EQ(Read(group, &r), 0);
  EXPECT_EQ(Text(r.priceCode).size(), 254u);  // 127 yen signs
}

TEST_F(BookUnits, MissingISBNOrPriceCodeReadsTheRest) {
  for (const std::vector<std::string>& missing : std::vector<std::vector<std::string>>{{"c"}, {"m", "d"}}) {
    Params_BOOK r = Defaults();
    r.barHeight = 20;
    const ArtHandle group = Tagged(r);
    for (const std::string& key : missing) RemoveTag(group, key);
    Params_BOOK read = Defaults();
    Set(read.isbn, "kept");
    Set(read.priceCode, "kept");
    EXPECT_EQ(Read(group, &read), kResultRestoreIncomplete);
    EXPECT_EQ(read.barHeight, 20);
    EXPECT_EQ(Text(missing[0] == "c" ? read.isbn : read.priceCode), "kept");
  }
  // Any other missing key stops the read with the host's failure.
  Params_BOOK r = Defaults();
  const ArtHandle group = Tagged(r);
  RemoveTag(group, "k");
  EXPECT_EQ(Read(group, &r), kTagNotFoundErr);
}

TEST_F(BookUnits, KeysThatMayBeMissing) {
  const struct {
    const char* removed;
    int16_t mode;
    int32_t isbnText, lower;
    int16_t readMode;
    int32_t price, upper, outline;
  } cases[] = {
      // Without "g" the current marker means the ten-digit form; -1 reads as 1.
      {"g", 1, 1, 1, 0, 1, 1, 1},
      {"", -1, 1, 1, 1, 1, 1, 1},
      {"h", 0, 0, 1, 0, 0, 1, 1},  // the price text follows the ISBN text
      {"i", 1, 1, 0, 1, 1, 1, 1},  // the thirteen-digit form: the upper symbol on
      {"i", 0, 1, 0, 0, 1, 0, 1},  // otherwise as the lower symbol
      {"j", 0, 1, 1, 0, 1, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.removed);
    Params_BOOK r = Defaults();
    r.isbnMode = c.mode;
    r.showISBNText = c.isbnText;
    r.showLowerSymbol = c.lower;
    r.outlineText = 1;
    const ArtHandle group = Tagged(r);
    if (*c.removed != '\0') RemoveTag(group, c.removed);
    Params_BOOK read = Defaults();
    read.outlineText = 1;
    read.showPriceText = 7;
    read.showUpperSymbol = 7;
    ASSERT_EQ(Read(group, &read), 0);
    EXPECT_EQ(read.isbnMode, c.readMode);
    if (std::string(c.removed) == "h") {
      EXPECT_EQ(read.showPriceText, c.price);
    }
    if (std::string(c.removed) == "i") {
      EXPECT_EQ(read.showUpperSymbol, c.upper);
    }
    EXPECT_EQ(read.outlineText, c.outline);
  }
}

// A book code of the previous version: the older marker, its keys, 16.16
// texts, no margins, one font, the ISBN with its "ISBN" word.
TEST_F(BookUnits, PreviousVersionTags) {
  const ArtHandle group = NewGroup();
  SetTag(group, "QLT_kwdrp_TOSHO__", "Ver3");
  const std::pair<const char*, const char*> tags[] = {
      {"c", "ISBN4-77777-123"}, {"d", "C2000 \\1234E"}, {"A", "1"},  {"B", "1"},       {"C", "1.5"},
      {"F", "_2"},              {"G", "12"},            {"H", "9"},  {"I", "9"},       {"J", "9"},
      {"K", "9"},               {"L", "8"},             {"M", "0"},  {"N", "10.5"},    {"O", "2"},
      {"P", "1"},               {"Q", "15.75"},            {"R", "100"}, {"S", "-5"},     {"T", "12.3"},
      {"U", "95.5"},            {"V", "2"},             {"W", "OCRB"}, {"X", "12"},    {"Y", "1"},
      {"Z", "3.5"},             {"a", "-7"},            {"b", "90"},  {"e", "978"},    {"f", "192"},
  };
  for (const auto& [letter, value] : tags) SetTag(group, std::string("QLT_kwdrp_TOSHO_") + letter, value);
  Params_BOOK r = Defaults();
  Set(r.isbnTextFont.fontName, "Helvetica");
  r.isbnTextFont.fontIndex = 1;
  ASSERT_EQ(Read(group, &r), 0);
  EXPECT_EQ(Text(r.isbn), "4-77777-123");
  EXPECT_EQ(Text(r.priceCode), "C2000 " + kYen + "1234E");
  EXPECT_EQ(r.isbnMode, 1);  // no "g" with the older marker: the thirteen-digit form
  EXPECT_EQ(r.leftMargin, 3);
  EXPECT_EQ(r.rightMargin, 3);
  EXPECT_EQ(r.topMargin, 0.33);
  EXPECT_EQ(r.bottomMargin, 4.33);
  EXPECT_EQ(r.scaleFactor, 1.5);
  EXPECT_EQ(r.isbnTextFont.size, 10.5);
  EXPECT_DOUBLE_EQ(r.isbnLineSpacing, 150);  // a leading of 15.75 pt at 10.5 pt
  EXPECT_DOUBLE_EQ(r.isbnTextX, 100 + 8.9716535);
  EXPECT_DOUBLE_EQ(r.isbnTextY, -5 - 0.9354331);
  EXPECT_EQ(r.isbnTracking, static_cast<int32_t>(12.3 * 65536) / 65536.0);
  EXPECT_EQ(r.tracking, -7);
  EXPECT_EQ(r.textVerticalPosition, 3.5);
  EXPECT_EQ(r.isbnTextFont.fontIndex, r.font.fontIndex);
  EXPECT_EQ(Text(r.isbnTextFont.fontName), "OCRB");
  EXPECT_EQ(r.showPriceText, 1);
  EXPECT_EQ(r.showUpperSymbol, 1);
  EXPECT_EQ(r.outlineText, 0);

  // With "g" present the older marker keeps it; a leading outside the range
  // gives 200 %.
  SetTag(group, "QLT_kwdrp_TOSHO_g", "0");
  SetTag(group, "QLT_kwdrp_TOSHO_Q", "100000");
  ASSERT_EQ(Read(group, &r), 0);
  EXPECT_EQ(r.isbnMode, 0);
  EXPECT_EQ(r.isbnLineSpacing, 200);
}

class BookPresets : public BookUnits {
 protected:
  void Parse(const std::string& lines, Params_BOOK* r) {
    PresetRecordText text;
    text.bytes = "$\tTest\r\n" + lines;
    host::NotificationHold hold;
    ParsePresetRecord(text, r, 3);
  }
};

TEST_F(BookPresets, OlderRecords) {
  Params_BOOK r = Defaults();
  r.showPriceText = 0;
  r.showUpperSymbol = 0;
  r.outlineText = 1;
  r.isbnMode = 0;
  Set(r.isbnTextFont.fontName, "Helvetica");
  r.isbnTextFont.fontIndex = 1;
  Parse("c\t4-12345-678\r\nd\tC0093 Y500E\r\n", &r);
  EXPECT_EQ(Text(r.isbn), "4-12345-678");
  EXPECT_EQ(Text(r.priceCode), "C0093 " + kYen + "500E");
  EXPECT_EQ(r.isbnMode, 1);
  EXPECT_EQ(r.showPriceText, 1);
  EXPECT_EQ(r.showUpperSymbol, 1);
  EXPECT_EQ(r.outlineText, 0);
  EXPECT_EQ(r.isbnTextFont.fontIndex, r.font.fontIndex);
  EXPECT_EQ(Text(r.isbnTextFont.fontName), Text(r.font.fontName));

  // A current record: "m" wins over "d"; a stored -1 is the thirteen-digit form.
  Parse("m\tC1\r\nd\tC2\r\ng\t-1\r\nh\t0\r\ni\t0\r\nj\t1\r\nk\t1\r\nl\tHelvetica\r\n", &r);
  EXPECT_EQ(Text(r.priceCode), "C1");
  EXPECT_EQ(r.isbnMode, 1);
  EXPECT_EQ(r.showPriceText, 0);
  EXPECT_EQ(r.showUpperSymbol, 0);
  EXPECT_EQ(r.outlineText, 1);
  EXPECT_EQ(r.isbnTextFont.fontIndex, 1);
  EXPECT_EQ(Text(r.isbnTextFont.fontName), "Helvetica");
  Parse("g\t0\r\n", &r);
  EXPECT_EQ(r.isbnMode, 0);
  // The record lines never carry "d".
  PresetRecordText text;
  ASSERT_EQ(FormatPresetRecord(&text, &r), 0);
  EXPECT_EQ(text.bytes.find("\r\nd\t"), std::string::npos);
  EXPECT_NE(text.bytes.find("\r\nm\tC1\r\ne\t978\r\nf\t192\r\ng\t0\r\n"), std::string::npos);
}

// A book code regenerated or merged at a text object (the location element
// of a code drawn with its text alone) takes the text's place and angle.
TEST_F(BookUnits, TextObjectAsTheLocation) {
  ArtHandle text = nullptr;
  host::NotificationHold hold;
  ASSERT_EQ(sAITextFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText, RealPoint{0, 0}, &text), kNoErr);
  const RealMatrix quarterTurn{0, 1, -1, 0, 300, 200};
  ASSERT_EQ(sAITransformArt->TransformArt(text, &quarterTurn, 1, kTransformObjects), kNoErr);
  Params_BOOK r = Defaults();
  r.transparentBackground = 0;
  ASSERT_EQ(BOOKCtrlr::CheckData(&r, nullptr, nullptr, nullptr), 1);
  ASSERT_EQ(BOOKCtrlr::CreateBarcode(&r, text), 0);
  host::Art* loc = nullptr;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
    if (loc == nullptr && t != nullptr && t->value == "Loc") loc = a;
  });
  ASSERT_NE(loc, nullptr);
  ASSERT_EQ(loc->path->segments.size(), 4u);
  const double w = (3 + 31.35 + 3) * kPtPerMm;
  EXPECT_NEAR(loc->path->segments[0].p.x, 300, 1e-9);
  EXPECT_NEAR(loc->path->segments[0].p.y, 200, 1e-9);
  EXPECT_NEAR(loc->path->segments[1].p.x, 300, 1e-9);
  EXPECT_NEAR(loc->path->segments[1].p.y, 200 + w, 1e-9);
  // Nothing is built without data.
  gVexaGlobals->symbolData[0] = 0;
  EXPECT_EQ(BOOKCtrlr::CreateBarcode(&r, text), 0);
}

// --- the previous version's record, written byte by byte

class LegacyRecord {
 public:
  LegacyRecord() { std::memset(r_.bytes, 0, sizeof r_.bytes); }
  void Text(size_t at, const std::string& s) { std::memcpy(r_.bytes + at, s.data(), s.size()); }
  void Prefixed(size_t at, const std::string& s) {
    r_.bytes[at] = static_cast<unsigned char>(s.size());
    Text(at + 1, s);
  }
  void Int32(size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) r_.bytes[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
  }
  void Int16(size_t at, int16_t v) {
    r_.bytes[at] = static_cast<unsigned char>(v & 0xFF);
    r_.bytes[at + 1] = static_cast<unsigned char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
  }
  void Float(size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Int32(at, static_cast<int32_t>(bits));
  }
  void Fixed(size_t at, double v) { Int32(at, static_cast<int32_t>(v * 65536)); }
  const LegacyBOOKRecord& record() const { return r_; }

 private:
  LegacyBOOKRecord r_;
};

TEST_F(BookUnits, PreviousVersionRecordConverts) {
  for (const char* kind : {"VEXA_PST_TOSHO13", "VEXA_PST_TOSHO"}) {
    SCOPED_TRACE(kind);
    LegacyRecord old;
    old.Text(0, kind);                       // the record's kind
    old.Text(32, "\x8F\x91\x90\xD0");        // the preset name, Shift-JIS 書籍
    old.Int32(96, kLegacyBOOKRecordSize);    // the record size
    old.Int32(104, 0);                       // ISBN text and price text
    old.Int32(108, 1);                       // both symbols
    old.Float(112, 1.25f);                   // scale
    old.Prefixed(116, "ISBN4-77777-123");
    old.Prefixed(628, "C2000 \\1234E");
    old.Prefixed(884, "979");
    old.Prefixed(1140, "191");
    old.Float(1908, -5);                     // bar width correction
    old.Float(1912, 12.5f);                  // bar height
    old.Float(1932, 9);                      // gap
    old.Int32(1936, 0);                      // transparency
    old.Fixed(1940, 12);                     // ISBN text size
    old.Int16(1944, 3);                      // ISBN alignment
    old.Int32(1948, 1);                      // two lines
    old.Fixed(1952, 18);                     // the leading: 150 % of 12 pt
    old.Fixed(1956, 110);                    // ISBN x, from another corner
    old.Fixed(1960, -8);
    old.Fixed(1964, 20);                     // ISBN tracking
    old.Fixed(1968, 95);                     // ISBN horizontal scale
    old.Int16(1972, 1);                      // font index, both texts
    old.Prefixed(1974, "Helvetica");
    old.Fixed(2232, 9.5);                    // digits' size
    old.Int16(2236, 2);                      // digits' alignment
    old.Float(2240, 3.5f);
    old.Fixed(2244, -10);
    old.Fixed(2248, 80);
    // An ISBN of 63 bytes or more is cut to 62.
    Params_BOOK r = Defaults();
    BOOKCtrlr::ConvertLegacyParams(old.record(), &r);
    EXPECT_STREQ(r.presetFileName, "VEXA4_PST_Book_ISBN.txt");
    EXPECT_STREQ(r.presetName, "\xE6\x9B\xB8\xE7\xB1\x8D");
    EXPECT_EQ(r.isbnMode, std::string(kind) == "VEXA_PST_TOSHO13" ? 1 : 0);
    EXPECT_EQ(r.showISBNText, 0);
    EXPECT_EQ(r.showPriceText, 0);
    EXPECT_EQ(r.showUpperSymbol, 1);
    EXPECT_EQ(r.showLowerSymbol, 1);
    EXPECT_EQ(r.scaleFactor, 1.25);
    EXPECT_EQ(Text(r.isbn), "4-77777-123");
    EXPECT_EQ(Text(r.priceCode), "C2000 \\1234E");  // the panel shows its '\' as the yen sign
    EXPECT_EQ(Text(r.upperPrefix), "979");
    EXPECT_EQ(Text(r.lowerPrefix), "191");
    EXPECT_EQ(r.barWidthCorrection, -5);
    EXPECT_EQ(r.barHeight, 12.5);
    EXPECT_EQ(r.symbolGap, 9);
    EXPECT_EQ(r.transparentBackground, 0);
    EXPECT_EQ(r.isbnTextFont.size, 12);
    EXPECT_EQ(r.isbnTextAlignment, 3);
    EXPECT_EQ(r.isbnTwoLines, 1);
    EXPECT_DOUBLE_EQ(r.isbnLineSpacing, 150);
    EXPECT_DOUBLE_EQ(r.isbnTextX, 110 + 8.9716535);
    EXPECT_DOUBLE_EQ(r.isbnTextY, -8 - 0.9354331);
    EXPECT_EQ(r.isbnTracking, 20);
    EXPECT_EQ(r.isbnHorizontalScale, 95);
    EXPECT_EQ(r.font.fontIndex, 1);
    EXPECT_EQ(r.isbnTextFont.fontIndex, 1);
    EXPECT_EQ(Text(r.font.fontName), "Helvetica");
    EXPECT_EQ(Text(r.isbnTextFont.fontName), "Helvetica");
    EXPECT_EQ(r.font.size, 9.5);
    EXPECT_EQ(r.textAlignment, 2);
    EXPECT_EQ(r.textVerticalPosition, 3.5);
    EXPECT_EQ(r.tracking, -10);
    EXPECT_EQ(r.horizontalScale, 80);
    EXPECT_EQ(r.leftMargin, 3);
    EXPECT_EQ(r.rightMargin, 3);
    EXPECT_EQ(r.topMargin, 0.33);
    EXPECT_EQ(r.bottomMargin, 4.33);
    EXPECT_EQ(r.outlineText, 0);
  }
  // Out of range values come in clamped; over-long texts are cut to 62 bytes.
  LegacyRecord old;
  old.Float(112, 0);
  old.Prefixed(116, std::string(200, '4'));
  old.Float(1912, 1e9f);
  old.Int16(1944, 9);
  old.Fixed(1940, 12);
  old.Fixed(1952, 0);
  Params_BOOK r = Defaults();
  BOOKCtrlr::ConvertLegacyParams(old.record(), &r);
  EXPECT_EQ(r.scaleFactor, 0.1);
  EXPECT_EQ(Text(r.isbn), std::string(62, '4'));
  EXPECT_EQ(r.barHeight, 1000 / 0.1);
  EXPECT_EQ(r.isbnTextAlignment, 1);
  EXPECT_EQ(r.isbnLineSpacing, 200);
}

}  // namespace
}  // namespace booktest
