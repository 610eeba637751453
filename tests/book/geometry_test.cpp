// The book code's geometry: frame, the two symbols' places, the digits
// under the bars in each alignment, the ISBN text, scale and placement, the
// size read-out, and what is drawn without the symbols.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BookSupport.h"
#include "barcode/eanupc/BOOKUnits.h"
#include "barcode/eanupc/encoders/BookEncoders.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace booktest {
namespace {

using BookGeometry = BookTest;

// Converts millimetres to points with kPtPerMm.
double Pts(double mm) { return mm * kPtPerMm; }

TEST_F(BookGeometry, PathsAndTextsFollowTheFlags) {
  const struct {
    int32_t upper, lower, isbnText;
    int16_t alignment;
    int paths, texts;
  } cases[] = {
      {1, 1, 1, 0, 61, 27}, {1, 1, 0, 0, 61, 26}, {1, 1, 1, 2, 61, 3}, {1, 0, 1, 0, 31, 14},
      {1, 0, 0, 4, 31, 1},  {0, 0, 1, 0, 1, 1},   {0, 0, 0, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.upper) + std::to_string(c.lower) + std::to_string(c.isbnText) +
                 std::to_string(c.alignment));
    Params_BOOK r = Defaults();
    r.showUpperSymbol = c.upper;
    r.showLowerSymbol = c.lower;
    r.showISBNText = c.isbnText;
    r.textAlignment = c.alignment;
    EXPECT_EQ(BookPathCount(r), c.paths);
    EXPECT_EQ(BookTextCount(r), c.texts);
    Built b = CheckAndBuild(r);
    // A status of 0 from the builder is needed before the allocated counts can be compared.
    ASSERT_EQ(b.status, 0);
    EXPECT_EQ(b.geometry->pathCount, c.paths);
    EXPECT_EQ(b.geometry->textCount, c.texts);
  }
}

TEST_F(BookGeometry, FrameAndBarsStackTheTwoSymbols) {
  Params_BOOK r = Defaults();
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.status, 0);
  const BarcodeGeometry& g = *b.geometry;
  const PathInfo& frame = g.paths[0];
  EXPECT_EQ(frame.pointCount, 4);
  EXPECT_EQ(frame.closed, 1);
  EXPECT_EQ(frame.strokeWidth, 0);
  EXPECT_EQ(frame.groupMode, 1);
  // The far corner lies at 3 + 31.35 + 3 mm across and at 0.33 + 11 + 10 + 11 + 4.33 mm down, with
  // y negative downward.
  EXPECT_NEAR(frame.points[2].p.x, Pts(3 + 31.35 + 3), 1e-9);
  EXPECT_NEAR(frame.points[2].p.y, -Pts(0.33 + 11 + 10 + 11 + 4.33), 1e-9);
  // Guards as long as the data bars: every bar of a symbol spans the same height.
  for (int i = 1; i <= 60; ++i) {
    SCOPED_TRACE(i);
    const PathInfo& bar = g.paths[i];
    ASSERT_EQ(bar.pointCount, 2);
    // Bars 1 to 30 belong to the upper symbol and bars 31 to 60 to the lower one, which starts 21
    // mm further down.
    const double top = i <= 30 ? -Pts(0.33) : -Pts(0.33 + 11 + 10);
    EXPECT_NEAR(bar.points[0].p.y, top, 1e-9);
    EXPECT_NEAR(bar.points[1].p.y, top - Pts(11), 1e-9);
    EXPECT_GT(bar.points[0].p.x, Pts(3));
    EXPECT_LT(bar.points[0].p.x, Pts(3 + 31.35));
  }
  // The first bar of each symbol is the left guard's first module.
  EXPECT_NEAR(g.paths[1].points[0].p.x, Pts(3) + kModulePt / 2, 1e-9);
  EXPECT_NEAR(g.paths[31].points[0].p.x, Pts(3) + kModulePt / 2, 1e-9);
}

TEST_F(BookGeometry, DigitsSpreadOverTheSymbolInTheStandardFormat) {
  Params_BOOK r = Defaults();
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.status, 0);
  const BarcodeGeometry& g = *b.geometry;
  const std::string digits = Text(gVexaGlobals->symbolData);
  for (int s = 0; s < 2; ++s) {
    const double baseline = -Pts(0.33 + 11 + 4) - s * Pts(10 + 11);
    for (int i = 0; i < 13; ++i) {
      SCOPED_TRACE(std::to_string(s) + " " + std::to_string(i));
      const TextInfo& item = g.texts[13 * s + i];
      EXPECT_EQ(ItemText(item), digits.substr(static_cast<size_t>(13 * s + i), 1));
      // Each digit is centred in one of 13 equal slots over the 31.35 mm symbol width. For
      // example, digit 0 sits at 3 + 0.5 × 31.35 / 13 mm.
      EXPECT_NEAR(item.x, Pts(3) + (i + 0.5) * Pts(31.35) / 13, 1e-9);
      EXPECT_NEAR(item.y, baseline, 1e-9);
      EXPECT_EQ(item.justification, kJustifyCentre);
      // The first digit opens a sub-group and the other twelve join it.
      EXPECT_EQ(item.groupMode, i == 0 ? kGroupOpenSub : kGroupCurrent);
      EXPECT_GE(item.x, Pts(3));  // no digit stands left of the bars
    }
  }
}

TEST_F(BookGeometry, DigitLinesInTheOtherAlignments) {
  const struct {
    int16_t alignment;
    double along;  // of the symbol's width
    int16_t justification;
  } cases[] = {{1, 0, kJustifyLeft}, {2, 0.5, kJustifyCentre}, {3, 1, kJustifyRight}, {4, 0, kJustifyLeft}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    Params_BOOK r = Defaults();
    r.textAlignment = c.alignment;
    Built b = CheckAndBuild(r);
    ASSERT_EQ(b.status, 0);
    for (int s = 0; s < 2; ++s) {
      const TextInfo& item = b.geometry->texts[s];
      EXPECT_EQ(ItemText(item), s == 0 ? "9784777771233" : "1922000012342");
      EXPECT_NEAR(item.x, Pts(3) + c.along * Pts(31.35), 1e-9);
      EXPECT_EQ(item.justification, c.justification);
      EXPECT_EQ(item.groupMode, kGroupBarcode);
    }
  }
}

TEST_F(BookGeometry, ISBNTextWithThePriceOnOneOrTwoLines) {
  const std::string price = "C2000 \xC2\xA5" "1234E";
  const struct {
    int32_t twoLines, priceText;
    int16_t alignment;
    std::string text;
    double leading;
    int16_t justification;
  } cases[] = {
      {1, 1, 1, "ISBN4-77777-123-7\r" + price, 13.5 * 2, kJustifyLeft},
      {0, 1, 2, "ISBN4-77777-123-7 " + price, 0, kJustifyCentre},
      {1, 0, 3, "ISBN4-77777-123-7", 0, kJustifyRight},
      // The standard format and "solid" are built as left-justified text.
      {1, 1, 0, "ISBN4-77777-123-7\r" + price, 13.5 * 2, kJustifyLeft},
      {1, 1, 4, "ISBN4-77777-123-7\r" + price, 13.5 * 2, kJustifyLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Params_BOOK r = Defaults();
    r.isbnTextFont.size = 13.5;
    r.isbnTwoLines = c.twoLines;
    r.showPriceText = c.priceText;
    r.isbnTextAlignment = c.alignment;
    Built b = CheckAndBuild(r);
    ASSERT_EQ(b.status, 0);
    const TextInfo& item = b.geometry->texts[26];
    EXPECT_EQ(ItemText(item), c.text);
    EXPECT_DOUBLE_EQ(item.leading, c.leading);
    EXPECT_EQ(item.justification, c.justification);
    EXPECT_NEAR(item.x, 123.83, 1e-9);  // points from the frame's corner
    EXPECT_NEAR(item.y, -8.83, 1e-9);
    EXPECT_EQ(item.groupMode, kGroupOpenSub);
  }
}

TEST_F(BookGeometry, TextAloneMarksItsPlaceWithAFlatFrame) {
  Params_BOOK r = Defaults();
  r.showUpperSymbol = 0;
  r.showLowerSymbol = 0;
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.status, 0);
  const BarcodeGeometry& g = *b.geometry;
  ASSERT_EQ(g.pathCount, 1);
  // With no symbols the frame is flat: its second point stays at the 3 mm margin and its far
  // corner at y 0, and the text sits at the origin.
  EXPECT_NEAR(g.paths[0].points[1].p.x, Pts(3), 1e-9);
  EXPECT_NEAR(g.paths[0].points[2].p.y, 0, 1e-9);
  ASSERT_EQ(g.textCount, 1);
  EXPECT_EQ(g.texts[0].x, 0);
  EXPECT_EQ(g.texts[0].y, 0);
  EXPECT_EQ(g.texts[0].groupMode, kGroupBarcode);
}

TEST_F(BookGeometry, LowerSymbolAloneDrawsNothing) {
  Params_BOOK r = Defaults();
  r.showUpperSymbol = 0;
  Built b = CheckAndBuild(r);
  // The check fails, yet the build still reports status 0.
  EXPECT_EQ(b.valid, 0);
  EXPECT_EQ(b.status, 0);
  // The builder itself leaves the geometry alone too, whatever the texts.
  BarcodeGeometry g;
  g.pathCount = 61;
  ASSERT_EQ(g.AllocatePaths(), 0);
  g.paths[0].pointCount = 0;
  // A fresh geometry with 61 paths, whose frame is cleared, shows that the builder writes no
  // points for this record.
  EXPECT_EQ(BuildBookSymbol(r, BookTexts{"ISBN", "97847777712331922000012342"}, g, RealMatrix{1, 0, 0, 1, 0, 0}), 0);
  EXPECT_EQ(g.paths[0].pointCount, 0);
  EXPECT_EQ(book::BuildArt(&r, RealMatrix{1, 0, 0, 1, 0, 0}, 0), 0);
}

TEST_F(BookGeometry, ScalePlacementCorrectionAndTheTextsOwnTrackings) {
  Params_BOOK r = Defaults();
  r.scaleFactor = 1.5;
  r.barWidthCorrection = -20;
  r.tracking = 25;
  r.horizontalScale = 90;
  r.isbnTracking = -40;
  r.isbnHorizontalScale = 110;
  r.textAlignment = 1;
  // With a = 0, b = 1, c = -1 and d = 0, a point (x, y) scaled by 1.5 lands at (300 - 1.5y, 200 +
  // 1.5x).
  const RealMatrix at{0, 1, -1, 0, 300, 200};  // a quarter turn, then moved
  Built placed = CheckAndBuild(r, at);
  ASSERT_EQ(placed.status, 0);
  const BarcodeGeometry& g = *placed.geometry;
  // Points are scaled then placed; strokes scaled with the correction added.
  const PathInfo& bar = g.paths[5];
  // Built with the same alignment but no scale, placement or correction, to give the raw positions
  // to compare against.
  Built unscaled;
  {
    Params_BOOK u = Defaults();
    u.textAlignment = 1;
    unscaled = CheckAndBuild(u);
  }
  const PathInfo& raw = unscaled.geometry->paths[5];
  EXPECT_NEAR(bar.points[0].p.x, 300 - 1.5 * raw.points[0].p.y, 1e-9);
  EXPECT_NEAR(bar.points[0].p.y, 200 + 1.5 * raw.points[0].p.x, 1e-9);
  // A correction of -20 takes 0.02 mm off each bar's stroke. The frame keeps a zero stroke.
  EXPECT_NEAR(bar.strokeWidth, raw.strokeWidth * 1.5 - Pts(0.02), 1e-9);
  EXPECT_EQ(g.paths[0].strokeWidth, 0);
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(g.texts[t].tracking, 25);
    EXPECT_EQ(g.texts[t].horizontalScale, 90);
    // b of the text transform is the scale 1.5 times the quarter turn's 1.
    EXPECT_EQ(g.texts[t].transform.b, 1.5);
  }
  // With alignment 1 the ISBN text is the third item and carries its own tracking and scale.
  EXPECT_EQ(g.texts[2].tracking, -40);
  EXPECT_EQ(g.texts[2].horizontalScale, 110);
}

// The joined text item stays a whole UTF-8 text within 255 bytes.
TEST_F(BookGeometry, JoinedTextIsCutAtAWholeCharacter) {
  Params_BOOK r = Defaults();
  std::string price = "C2000 \xC2\xA5" "1234E";
  while (price.size() < 250) price += "\xE5\x86\x86";  // 円
  // The price is 13 bytes plus 78 three-byte characters and 2 bytes of a 79th, 249 bytes in all.
  // Joined after the 18-byte "ISBN4-77777-123-7\r", it would reach 267 bytes.
  Set(r.priceCode, price.substr(0, 249));
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.status, 0);
  const std::string text = ItemText(b.geometry->texts[26]);
  EXPECT_LE(text.size(), 255u);
  // A whole-character prefix as long as the text means the text does not end inside a character.
  EXPECT_EQ(WholeUtf8Prefix(text.data(), text.size()), text.size());
  EXPECT_EQ(text.rfind("ISBN4-77777-123-7\rC2000 ", 0), 0u);
}

TEST_F(BookGeometry, SizeReadOut) {
  const struct {
    int32_t upper, lower;
    double scale;
    const char* text;
  } cases[] = {
      {1, 1, 1, "37.35 x 36.66"},
      {1, 0, 1, "37.35 x 15.66"},
      {0, 0, 1, "0 x 0"},
      {1, 1, 1.5, "56.025 x 54.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Params_BOOK r = Defaults();
    r.showUpperSymbol = c.upper;
    r.showLowerSymbol = c.lower;
    r.scaleFactor = c.scale;
    char text[128];
    ASSERT_EQ(CheckAndBuild(r).valid, 1);
    book::FormatSymbolSize(r, text);
    EXPECT_STREQ(text, c.text);
  }
  Params_BOOK r = Defaults();
  // A one-digit ISBN fails the check that runs before the read-out, and the read-out is then "?".
  Set(r.isbn, "1");
  CheckAndBuild(r);
  char text[128];
  book::FormatSymbolSize(r, text);
  EXPECT_STREQ(text, "?");
}

}  // namespace
}  // namespace booktest
