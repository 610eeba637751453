// The Code 128 geometry: built bars against zint's module rows (the encoder's
// fixtures), the text line of each alignment, the frame and the size
// read-out, scale and placement, and builds that must write nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Code128KindSupport.h"
#include "Scan.h"
#include "barcode/linear/encoders/Code128.h"
#include "barcode/linear/encoders/Code128Symbol.h"
#include "core/EncodedSymbol.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace code128kindtest {
namespace {

using vexatest::Elements;
using vexatest::ItemText;

// ---- zint's module rows

// Where zint chooses other code sets on purpose (the encoder's tests pin our
// values and read both symbols alike): the bars still equal our values'.
bool ZintChoosesOtherSets(const Fixture& f) {
  return (f.mode == "gs1" && (f.data == "(21)abc(10)1" || f.data == "(10)1(21)X")) ||
         (f.mode == "manual" && (f.data == "<CODE B>1234" || f.data == "<CODE A>ABC<SHIFT>d"));
}

class Code128BuiltZint : public Code128Test, public ::testing::WithParamInterface<Fixture> {};

// A module of one point: the bars drawn are zint's modules, element for
// element, and the values' patterns where zint chooses other sets.
TEST_P(Code128BuiltZint, BarsEqualZintsRow) {
  const Fixture& f = GetParam();
  auto r = MakeRecord(f.data);
  SetMode(*r, f.mode);
  std::snprintf(r->excludedChars, sizeof r->excludedChars, "%s", f.excluded.c_str());
  r->narrowWidth = 1 / kPtPerMm;
  r->showText = 0;
  const Built b = Build(*r);
  ASSERT_TRUE(b.valid);
  ASSERT_EQ(b.status, 0);
  std::vector<int> expected = ZintChoosesOtherSets(f)
                                  ? Code128Elements(std::string(LengthPrefixedView(gVexaGlobals->symbolData)))
                                  : Runs(vexatest::ZintDumpRows(f.hex).at(0));
  const std::vector<double> ours = Elements(*b.geometry, 1);
  ASSERT_EQ(ours.size(), expected.size());
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_NEAR(ours[i], expected[i], 1e-9) << "element " << i;
  // Three bars a symbol character, four for the stop, after the background.
  EXPECT_EQ(b.geometry->pathCount, 1 + 3 * gVexaGlobals->symbolData[0] + 4);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Code128BuiltZint, ::testing::ValuesIn(Fixtures()));

// ---- the default record

using Code128Defaults = Code128Test;

// Start C, FNC1, 01 04 90 12 34 56 78 94 17 06 07 21 30 05, FNC1, 10, CODE B,
// X Y Z, check 4: 23 characters and the stop, 266 modules of 0.254 mm.
TEST_F(Code128Defaults, TheSampleEncodesAsGs1128WithCheckValue4) {
  auto r = MakeRecord("(01)04901234567894(17)060721(30)05(10)XYZ");
  const Built b = Build(*r);
  ASSERT_TRUE(b.valid);
  EXPECT_EQ(b.checkText, "  4");
  const std::string values(LengthPrefixedView(gVexaGlobals->symbolData));
  const std::vector<int> expected = {105, 102, 1,  4,  90, 12, 34, 56, 78, 94, 17, 6,
                                     7,   21,  30, 5, 102, 10, 100, 56, 57, 58, 4};
  ASSERT_EQ(values.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(static_cast<unsigned char>(values[i]), expected[i]) << i;
  EXPECT_EQ(std::string(LengthPrefixedView(gVexaGlobals->displayText)), "(01)04901234567894(17)060721(30)05(10)XYZ");
  const double bars = 266 * 0.254;
  EXPECT_NEAR(GetCode128SymbolWidth(*r), bars + 2 * 2.54, 1e-9);
  r->sizeDisplayMode = 1;
  EXPECT_NEAR(GetCode128SymbolWidth(*r), bars + 2 * 2.54, 1e-9);
  r->sizeDisplayMode = 2;
  EXPECT_NEAR(GetCode128SymbolWidth(*r), bars, 1e-9);
  // A frame's sides count in the whole symbol only.
  r->bearerBarType = 0;
  r->bearerBarWidth = 1;
  EXPECT_NEAR(GetCode128SymbolWidth(*r), bars, 1e-9);
  r->sizeDisplayMode = 0;
  EXPECT_NEAR(GetCode128SymbolWidth(*r), bars + 2 * 2.54 + 2, 1e-9);
}

// ---- the text line

using Code128Texts = Code128Test;

TEST_F(Code128Texts, OneLineUnderTheBarsAtEachAlignment) {
  const double x0 = 2.54 * kPtPerMm;
  const double penEnd = x0 + 266 * 0.254 * kPtPerMm;
  const double baseline = -0.254 * kPtPerMm - 10.16 * kPtPerMm - 1.75 * kPtPerMm;
  const struct {
    int16_t alignment;
    double x;
    int16_t justification;
  } cases[] = {
      {0, (x0 + penEnd) / 2, kJustifyCentre}, {1, x0, kJustifyLeft},     {2, (x0 + penEnd) / 2, kJustifyCentre},
      {3, penEnd, kJustifyRight},             {4, x0, kJustifyLeft},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alignment);
    auto r = MakeRecord("(01)04901234567894(17)060721(30)05(10)XYZ");
    r->textAlignment = c.alignment;
    const Built b = Build(*r);
    ASSERT_EQ(b.status, 0);
    const BarcodeGeometry& g = *b.geometry;
    ASSERT_EQ(g.textCount, 1);
    // The brackets are printed though not encoded.
    EXPECT_EQ(ItemText(g.texts[0]), "(01)04901234567894(17)060721(30)05(10)XYZ");
    EXPECT_NEAR(g.texts[0].x, c.x, 1e-9);
    EXPECT_NEAR(g.texts[0].y, baseline, 1e-9);
    EXPECT_EQ(g.texts[0].justification, c.justification);
    EXPECT_DOUBLE_EQ(g.texts[0].size, 7.1);
    // The bars form their own sub-group beside the text.
    EXPECT_EQ(g.paths[0].groupMode, kGroupOpenSub);
  }
  // Without the text: no item, the bars straight into the group.
  auto r = MakeRecord("abc");
  SetMode(*r, "auto");
  r->showText = 0;
  const Built b = Build(*r);
  ASSERT_TRUE(b.valid);
  EXPECT_EQ(b.geometry->textCount, 0);
  EXPECT_EQ(b.geometry->paths[0].groupMode, kGroupBarcode);
}

TEST_F(Code128Texts, ControlCharactersAndMarkersAreNotPrinted) {
  auto r = MakeRecord("<CODE B>a<SHIFT><SOH>b<FNC 3>c");
  SetMode(*r, "manual");
  const Built b = Build(*r);
  ASSERT_TRUE(b.valid);
  EXPECT_EQ(ItemText(b.geometry->texts[0]), "abc");
}

// ---- frame, scale and placement

using Code128Frame = Code128Test;

TEST_F(Code128Frame, BearersFrameTheBarsAndWidenTheBackground) {
  auto r = MakeRecord("abc");
  SetMode(*r, "auto");
  r->showText = 0;
  r->bearerBarType = 1;  // top and bottom
  r->bearerBarWidth = 1;
  Built b = Build(*r);
  ASSERT_EQ(b.status, 0);
  const BarcodeGeometry& g = *b.geometry;
  const double w = 1 * kPtPerMm;
  const double width = (2.54 + 2.54 + (5 * 11 + 13) * 0.254) * kPtPerMm;
  const double height = (0.254 + 10.16 + 2.004) * kPtPerMm + w;
  EXPECT_NEAR(g.paths[0].points[1].p.x, width, 1e-9);
  EXPECT_NEAR(g.paths[0].points[2].p.y, -height, 1e-9);
  EXPECT_EQ(g.paths[0].strokeWidth, 0);
  // The two bearer lines, then the bars from the first bar path on.
  EXPECT_NEAR(g.paths[1].strokeWidth, w, 1e-9);
  EXPECT_NEAR(g.paths[2].points[0].p.y, -height, 1e-9);
  EXPECT_EQ(g.pathCount, 3 + 3 * 5 + 4);
  EXPECT_NEAR(g.paths[3].points[0].p.y, -w / 2 - 0.254 * kPtPerMm, 1e-9);

  // A frame: stroked background, the bars moved in by half its width.
  r->bearerBarType = 0;
  b = Build(*r);
  const BarcodeGeometry& f = *b.geometry;
  EXPECT_NEAR(f.paths[0].strokeWidth, w, 1e-9);
  EXPECT_EQ(f.pathCount, 1 + 3 * 5 + 4);
  EXPECT_NEAR(f.paths[1].points[0].p.x - f.paths[1].strokeWidth / 2, w / 2 + 2.54 * kPtPerMm, 1e-9);
}

TEST_F(Code128Frame, ScalePlacementAndBarWidthCorrection) {
  auto r = MakeRecord("abc");
  SetMode(*r, "auto");
  r->showText = 0;
  const Built plain = Build(*r);
  const double bar = plain.geometry->paths[1].strokeWidth;
  const double x = plain.geometry->paths[1].points[0].p.x;
  r->scaleFactor = 2;
  r->barWidthCorrection = -10;  // 1/1000 mm
  const Built b = Build(*r, RealMatrix{1, 0, 0, 1, 100, 200});
  ASSERT_EQ(b.status, 0);
  EXPECT_NEAR(b.geometry->paths[1].strokeWidth, 2 * bar - 0.01 * kPtPerMm, 1e-9);
  EXPECT_NEAR(b.geometry->paths[1].points[0].p.x, 2 * x + 100, 1e-9);
  // The background is not corrected.
  EXPECT_EQ(b.geometry->paths[0].strokeWidth, 0);
}

TEST_F(Code128Frame, CancelledAndUndrawableBuildsWriteNothing) {
  auto r = MakeRecord("abc");
  SetMode(*r, "auto");
  BarcodeGeometry g;
  g.pathCount = 3 * 5 + 5;
  ASSERT_EQ(g.AllocatePaths(), 0);
  g.cancelled = 1;
  const std::string values = {104, 65, 66, 67, 2};
  EXPECT_EQ(BuildCode128Symbol(*r, SymbolTexts{"abc", "", values}, g, RealMatrix{1, 0, 0, 1, 0, 0}), 0);
  EXPECT_EQ(g.pathCount, 3 * 5 + 5);
  EXPECT_EQ(g.paths[0].pointCount, 0);
  g.cancelled = 0;
  // A value without a pattern, nothing at all, or too few paths.
  EXPECT_EQ(BuildCode128Symbol(*r, SymbolTexts{"", "", std::string{104, 106}}, g, RealMatrix{1, 0, 0, 1, 0, 0}),
            kResultBadData);
  EXPECT_EQ(BuildCode128Symbol(*r, SymbolTexts{"", "", ""}, g, RealMatrix{1, 0, 0, 1, 0, 0}), kResultBadData);
  g.pathCount = 3 * 5 + 4;
  EXPECT_EQ(BuildCode128Symbol(*r, SymbolTexts{"abc", "", values}, g, RealMatrix{1, 0, 0, 1, 0, 0}), kResultBadData);
  EXPECT_EQ(g.paths[0].pointCount, 0);
  EXPECT_EQ(Code128SymbolWidth(*r, std::string{104, 106}), -1);
}

}  // namespace
}  // namespace code128kindtest
