// The magazine code's geometry: the background, the symbol and add-on bars
// at one height, the digit lines placed from the end of a five-digit add-on
// whatever the add-on, the magazine-code text, the width read-out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MagazineSupport.h"
#include "barcode/eanupc/MAGZCtrlr.h"
#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/SymbolGeometry.h"

namespace magazinetest {
namespace {

using MagazineGeometry = MagazineTest;

double Pts(double mm) { return mm * kPtPerMm; }

TEST_F(MagazineGeometry, PathsAndBackgroundByAddOn) {
  const struct {
    const char* addOn;
    int paths;
    double width;  // mm
  } cases[] = {{"00680", 47, 5 + 31.35 + 35 + 2.31 + 15.51}, {"12", 38, 5 + 31.35 + 35 + 2.31 + 6.60},
               {"", 31, 5 + 31.35 + 35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.addOn);
    Params_MAGZ r = Defaults();
    Set(r.addOnData, c.addOn);
    Built b = CheckAndBuild(r);
    ASSERT_EQ(b.status, 0);
    const BarcodeGeometry& g = *b.geometry;
    EXPECT_EQ(g.pathCount, c.paths);
    EXPECT_EQ(MagazinePathCount(r.addOnMode), c.paths);
    EXPECT_NEAR(g.paths[0].points[1].p.x, Pts(c.width), 1e-9);
    EXPECT_NEAR(g.paths[0].points[2].p.y, -Pts(1 + 15 + 1), 1e-9);
    EXPECT_EQ(g.paths[0].groupMode, 1);
    // Every bar, guards and add-on included, from the top margin down by the bar height.
    for (int i = 1; i < c.paths; ++i) {
      EXPECT_NEAR(g.paths[i].points[0].p.y, -Pts(1), 1e-9) << i;
      EXPECT_NEAR(g.paths[i].points[1].p.y, -Pts(16), 1e-9) << i;
    }
    if (c.paths > 31) {
      EXPECT_NEAR(g.paths[31].points[0].p.x, Pts(5 + 31.35 + 2.31) + kModulePt / 2, 1e-9);
    }
    // The digit lines stay at the end of a five-digit add-on.
    const double x = Pts(5 + 31.35 + 2.31 + 15.51 + r.janTextX);
    EXPECT_NEAR(g.texts[0].x, x, 1e-9);
    EXPECT_NEAR(g.texts[1].x, x, 1e-9);
    EXPECT_EQ(ItemText(g.texts[1]), c.addOn);
  }
  Params_MAGZ r = Defaults();
  EXPECT_EQ(MagazinePathCount(0), -1);
  r.addOnMode = 0;
  BarcodeGeometry g;
  EXPECT_EQ(BuildMagazineSymbol(r, SymbolTexts{}, g, RealMatrix{1, 0, 0, 1, 0, 0}), kResultBadData);
  EXPECT_EQ(magz::BuildArt(&r, RealMatrix{1, 0, 0, 1, 0, 0}, 0), 0);
}

TEST_F(MagazineGeometry, DigitLinesAndTheMagazineCodeText) {
  Params_MAGZ r = Defaults();
  Built b = CheckAndBuild(r);
  ASSERT_EQ(b.status, 0);
  const BarcodeGeometry& g = *b.geometry;
  ASSERT_EQ(g.textCount, 3);
  EXPECT_EQ(ItemText(g.texts[0]), "4910123450742");
  EXPECT_EQ(ItemText(g.texts[1]), "00680");
  EXPECT_EQ(ItemText(g.texts[2]), kLabel + "12345-07");
  const double y = -Pts(1) + Pts(r.janTextY);
  EXPECT_NEAR(g.texts[0].y, y, 1e-9);
  EXPECT_NEAR(g.texts[1].y, y - 7.83 * 1.2, 1e-9);
  for (int t = 0; t < 2; ++t) {
    EXPECT_EQ(g.texts[t].justification, kJustifyRight);
    EXPECT_EQ(g.texts[t].size, 7.83);
    EXPECT_EQ(g.texts[t].groupMode, kGroupBarcode);
  }
  EXPECT_NEAR(g.texts[2].x, Pts(5 - 5), 1e-9);
  EXPECT_NEAR(g.texts[2].y, -Pts(1) + Pts(r.magazineTextY), 1e-9);
  EXPECT_EQ(g.texts[2].justification, kJustifyRight);
  EXPECT_EQ(g.texts[2].size, 9.25);
  const struct {
    int16_t alignment;
    int16_t justification;
  } alignments[] = {{0, kJustifyLeft}, {1, kJustifyCentre}, {2, kJustifyRight}};
  for (const auto& a : alignments) {
    r.magazineTextAlignment = a.alignment;
    EXPECT_EQ(CheckAndBuild(r).geometry->texts[2].justification, a.justification);
  }
  // Without the text line, two items.
  r.showMagazineCodeText = 0;
  EXPECT_EQ(CheckAndBuild(r).geometry->textCount, 2);
  // With a suffix the issue drops its leading zero.
  r.showMagazineCodeText = 1;
  std::strcpy(r.magazineTextSuffix, "5");
  EXPECT_EQ(ItemText(CheckAndBuild(r).geometry->texts[2]), kLabel + "12345-7/5");
}

TEST_F(MagazineGeometry, ScaleAndTheTextsOwnTrackings) {
  Params_MAGZ r = Defaults();
  r.scaleFactor = 2;
  r.barWidthCorrection = 30;
  r.tracking = 10;
  r.horizontalScale = 80;
  r.magazineTracking = -50;
  r.magazineHorizontalScale = 120;
  Built b = CheckAndBuild(r, RealMatrix{1, 0, 0, 1, 100, 500});
  ASSERT_EQ(b.status, 0);
  Params_MAGZ plain = Defaults();
  Built u = CheckAndBuild(plain);
  const BarcodeGeometry& g = *b.geometry;
  EXPECT_NEAR(g.paths[7].points[0].p.x, 100 + 2 * u.geometry->paths[7].points[0].p.x, 1e-9);
  EXPECT_NEAR(g.paths[7].strokeWidth, 2 * u.geometry->paths[7].strokeWidth + Pts(0.03), 1e-9);
  EXPECT_EQ(g.texts[0].tracking, 10);
  EXPECT_EQ(g.texts[1].horizontalScale, 80);
  EXPECT_EQ(g.texts[2].tracking, -50);
  EXPECT_EQ(g.texts[2].horizontalScale, 120);
  EXPECT_EQ(g.texts[2].transform.a, 2);
}

TEST_F(MagazineGeometry, WidthReadOut) {
  const struct {
    int16_t mode;
    const char* addOn;
    double width;
  } cases[] = {
      {0, "00680", 5 + 31.35 + 35 + 2.31 + 15.51},
      {1, "00680", 31.35 + 2.31 + 15.51},  // the add-on and its gap always count
      {0, "12", 5 + 31.35 + 35 + 2.31 + 6.60},
      {1, "", 31.35},
  };
  for (const auto& c : cases) {
    Params_MAGZ r = Defaults();
    r.sizeDisplayMode = c.mode;
    Set(r.addOnData, c.addOn);
    CheckAndBuild(r);
    EXPECT_NEAR(MagazineSymbolWidth(r), c.width, 1e-9) << c.mode << " " << c.addOn;
  }
}

// The standard places follow the fonts' metrics: OCRB's "0" advances 0.6
// and rises 0.7 of the size in the host's font list.
TEST_F(MagazineGeometry, StandardTextPlacesFromTheFontMetrics) {
  Params_MAGZ r = Defaults();
  EXPECT_NEAR(r.janTextX, 13 * 7.83 * 0.6 / kPtPerMm + 3.63, 1e-9);
  EXPECT_NEAR(r.janTextY, -7.83 * 0.7 / kPtPerMm, 1e-9);
  EXPECT_NEAR(r.magazineTextY, -9.25 * 0.7 / kPtPerMm, 1e-9);
  EXPECT_EQ(r.magazineTextX, -5);
  r.font.size = 10;
  r.tracking = 100;
  r.horizontalScale = 50;
  magz::SetStandardJANTextPosition(&r);
  // 13 advances and 12 trackings, scaled horizontally: w = (6 + 1) * 0.5, t = 0.5.
  EXPECT_NEAR(r.janTextX, (13 * 3.5 - 0.5) / kPtPerMm + 3.63, 1e-9);
  EXPECT_NEAR(r.janTextY, -7 / kPtPerMm, 1e-9);
  r.leftMargin = 4;
  r.magazineTextAlignment = 0;
  r.magazineTextFont.size = 20;
  magz::SetStandardMagazineTextPosition(&r);
  EXPECT_EQ(r.magazineTextX, -4);
  EXPECT_NEAR(r.magazineTextY, -14 / kPtPerMm, 1e-9);
  EXPECT_EQ(r.magazineTextAlignment, 2);
  // A font without metrics gives 0.
  FontInfo none = r.font;
  none.fontIndex = -1;
  const FontDigitMetrics m = MAGZCtrlr::GetFontDigitMetrics(none);
  EXPECT_EQ(m.ascent, 0);
  EXPECT_EQ(m.digitAdvance, 0);
}

}  // namespace
}  // namespace magazinetest
