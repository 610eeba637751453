// The font a record's text uses: the stored font, an OCR-B font, Helvetica
// or the host's fallback; its names; the standard text size.
#include <gtest/gtest.h>

#include <cstring>

#include "ArtFixture.h"
#include "core/FontInfo.h"
#include "document/Fonts.h"

namespace arttest {
namespace {

class Fonts : public ModuleTest {
 protected:
  // Replaces the host's font list with fonts of these names (an unreadable
  // name is written "?"); the last one is the host's fallback.
  void UseFonts(const std::vector<std::string>& names, double ascent = 0.7) {
    host::FontState& state = host::Fonts();
    state.fonts.clear();
    for (const std::string& n : names) {
      host::FontEntry& f = host::AddFont(n == "?" ? "Unreadable" : n, std::u16string(n.begin(), n.end()));
      f.nameReadable = n != "?";
      f.ascent = ascent;
    }
    state.defaultFont = state.fonts.back().id;
  }
  static FontInfo Info(const std::string& stored) {
    FontInfo f{};
    f.fontIndex = 99;
    f.fontName[0] = static_cast<unsigned char>(stored.size());
    std::memcpy(f.fontName + 1, stored.data(), stored.size());
    std::strcpy(f.fullName, "old");
    f.size = 5;
    return f;
  }
  static std::string Name(const FontInfo& f) {
    return std::string(reinterpret_cast<const char*>(f.fontName + 1), f.fontName[0]);
  }
};

// A build takes the index Resolve would pick without touching the record.
TEST_F(Fonts, ResolvedIndexIsResolvesPickWithoutChangingTheRecord) {
  UseFonts({"Courier", "OCRB", "Minion", "Fallback"});
  const struct {
    const char* stored;
    int16_t index;
    int16_t resolved;
  } cases[] = {
      {"Minion", 2, 2},   // the stored index still names the font
      {"Minion", 0, 2},   // it names another: found by name
      {"Minion", 9, 2},   // past the list
      {"Gone", 2, 1},     // no such font: OCR-B
      {"", 0, 1},         // none stored: OCR-B
  };
  for (const auto& c : cases) {
    FontInfo f = Info(c.stored);
    f.fontIndex = c.index;
    const FontInfo before = f;
    EXPECT_EQ(f.ResolvedIndex(), c.resolved) << c.stored << " " << c.index;
    EXPECT_EQ(std::memcmp(&f, &before, sizeof f), 0);
  }
}

TEST_F(Fonts, ResolvePrefersStoredThenOcrBThenHelveticaThenTheFallback) {
  struct Case {
    const char* name;
    std::vector<std::string> fonts;
    const char* stored;
    int16_t index;
  };
  const Case cases[] = {
      {"stored font", {"Courier", "OCRB", "Minion", "Fallback"}, "Minion", 2},
      {"no stored font: OCR-B after Helvetica", {"Helvetica", "Courier", "OCR-B", "Fallback"}, "", 2},
      {"no stored font: the first OCR-B", {"OCRB", "OCR-B", "Fallback"}, "", 0},
      {"stored font missing: the last OCR-B", {"OCR-B", "Helvetica", "OCRB", "Fallback"}, "Gone", 2},
      {"stored font after an OCR-B", {"OCR-B", "Minion", "Fallback"}, "Minion", 1},
      {"Helvetica", {"Courier", "Helvetica", "Helvetica", "Fallback"}, "Gone", 1},
      {"the fallback", {"Courier", "Fallback", "Times", "Fallback"}, "", 1},
      {"unreadable fonts are passed over", {"?", "OCRB", "Fallback"}, "", 1},
  };
  for (const Case& c : cases) {
    UseFonts(c.fonts);
    FontInfo f = Info(c.stored);
    ASSERT_EQ(f.Resolve(0), 0);
    EXPECT_EQ(f.fontIndex, c.index) << c.name;
    EXPECT_EQ(Name(f), c.fonts[static_cast<size_t>(c.index)]) << c.name;
    EXPECT_STREQ(f.fullName, c.fonts[static_cast<size_t>(c.index)].c_str()) << c.name;
    EXPECT_EQ(f.size, 5) << c.name;  // height 0 keeps the size
  }
  // Nothing usable at all: -1, names kept.
  UseFonts({"?"});
  FontInfo f = Info("Gone");
  ASSERT_EQ(f.Resolve(0), 0);
  EXPECT_EQ(f.fontIndex, -1);
  EXPECT_EQ(Name(f), "Gone");
  EXPECT_STREQ(f.fullName, "old");
}

TEST_F(Fonts, ResolveRefreshesJapaneseDisplayNamesAndSizes) {
  host::ResetFontList();
  FontInfo f = Info("KozGoPr6N-Regular");
  ASSERT_EQ(f.Resolve(3.08), 0);
  EXPECT_EQ(f.fontIndex, 5);
  EXPECT_STREQ(f.fullName, "\xE5\xB0\x8F\xE5\xA1\x9A\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF Pr6N R");
  // 3.08 mm is 8.7307 pt; the font's ascent is 0.88: 9.92... -> 9.9.
  EXPECT_DOUBLE_EQ(f.size, 9.9);
  FontInfo empty = Info("");
  ASSERT_EQ(empty.Resolve(3.08), 0);
  EXPECT_EQ(Name(empty), "OCRB");
  EXPECT_DOUBLE_EQ(empty.size, 12.5);  // 8.7307 / 0.7
}

TEST_F(Fonts, StandardTextSizeRoundsToOneDecimalAndIsAtLeastOne) {
  UseFonts({"Half", "Fallback"}, 0.5);
  struct Case {
    double heightPt;
    double size;
  };
  const Case cases[] = {{0.5, 1}, {3.625, 7.3}, {3.62, 7.2}, {0.4, 1}, {1, 2}, {0.45, 1}};
  for (const Case& c : cases) {
    FontInfo f = Info("Half");
    EXPECT_DOUBLE_EQ(f.StandardTextSize(c.heightPt), c.size) << c.heightPt;
  }
  FontInfo missing = Info("Gone");
  EXPECT_EQ(missing.StandardTextSize(10), 1);
  host::ResetFontList();
  FontInfo noMetrics = Info("NoMetrics-Regular");
  EXPECT_EQ(noMetrics.StandardTextSize(10), 1);
  EXPECT_EQ(noMetrics.fontIndex, 7);  // found, but without metrics
}

TEST_F(Fonts, DisplayNamesLookUpHostNames) {
  host::ResetFontList();
  char name[256] = "\xE5\xB0\x8F\xE5\xA1\x9A\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF Pr6N R";
  ASSERT_EQ(LookUpFontNameByDisplayName(name, sizeof name, 100), 0);
  EXPECT_STREQ(name, "KozGoPr6N-Regular");
  char later[256] = "No Zero";
  ASSERT_EQ(LookUpFontNameByDisplayName(later, sizeof later, 3), 0);  // beyond the first three
  EXPECT_STREQ(later, "No Zero");
  ASSERT_EQ(LookUpFontNameByDisplayName(later, sizeof later, 100), 0);
  EXPECT_STREQ(later, "NoZero-Regular");
}

}  // namespace
}  // namespace arttest
