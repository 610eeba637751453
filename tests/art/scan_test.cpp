// A barcode drawn by the builder, saved by the host as SVG, rendered as a
// browser shows it (librsvg) and read by ZXing and ZBar: the document file draws bars
// where the builder put them. The symbol is an EAN-8 written here from the
// standard's code tables, independent of the system's encoders.
#include <gtest/gtest.h>

#include "ArtFixture.h"
#include "Scan.h"
#include "core/BarcodePlacement.h"

namespace arttest {
namespace {

// Number set A (left half) patterns of the digits; the right half uses their complements.
const char* const kSetA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                               "0110001", "0101111", "0111011", "0110111", "0001011"};

std::string Ean8Modules(const std::string& digits) {
  std::string m = "101";
  for (int i = 0; i < 4; ++i) m += kSetA[digits[static_cast<size_t>(i)] - '0'];
  m += "01010";
  for (int i = 4; i < 8; ++i)
    for (char c : std::string(kSetA[digits[static_cast<size_t>(i)] - '0'])) m += c == '0' ? '1' : '0';
  return m + "101";
}

using Scan = ModuleTest;

TEST_F(Scan, ASavedBarcodeRendersAndScans) {
  ASSERT_EQ(h.Play("close-document\nnew-document 200 100"), 0);
  RealMatrix place{};
  {
    host::NotificationHold hold;
    ASSERT_EQ(GetDefaultPlacement(&place), 0);
  }
  EXPECT_EQ(place.tx, 80);
  EXPECT_EQ(place.ty, 85);
  const double x = 0.33 * 72 / 25.4, height = 15 * 72 / 25.4, quiet = 7;
  const std::string modules = Ean8Modules("49123494");
  ASSERT_EQ(modules.size(), 67u);
  const double width = (quiet + 67 + quiet) * x;
  std::vector<PathSpec> paths = {Rect(0, 0, width, -height - 12)};
  for (size_t i = 0; i < modules.size();) {
    size_t n = 0;
    while (i + n < modules.size() && modules[i + n] == '1') ++n;
    if (n > 0) paths.push_back(Bar((quiet + i + n / 2.0) * x, -2, -height, n * x));
    i += n > 0 ? n : 1;
  }
  auto placeAt = [&](RealPoint p) { return RealPoint{p.x + place.tx, p.y + place.ty}; };
  for (PathSpec& p : paths)
    for (RealPoint& q : p.points) q = placeAt(q);
  TextSpec text{"4912 3494"};
  const RealPoint anchor = placeAt({width / 2, -height - 9});
  text.x = anchor.x;
  text.y = anchor.y;
  text.justification = 2;
  BarcodeGeometry g;
  MakeGeometry(g, paths, {text});
  ASSERT_EQ(Build(g), 0);

  vexatest::TempDir dir;
  const std::string svg = dir.path() + "/ean8.svg";
  ASSERT_EQ(h.Play("save " + svg), 0);
  std::string error;
  const vexatest::GreyImage image = vexatest::RenderSvgFile(svg, 4, &error);
  ASSERT_EQ(error, "");
  bool read = false;
  for (const vexatest::ZXingReading& r : vexatest::ReadLikeZXingReader(image, "EAN-8"))
    read = read || (r.format == "EAN-8" && r.escapedText == "49123494");
  EXPECT_TRUE(read);
  EXPECT_EQ(vexatest::ReadWithZBar(image).count("EAN-8:49123494"), 1u);

  // The reopened file holds the same barcode.
  ASSERT_EQ(h.Play("open " + svg), 0);
  host::Art* group = host::CurrentDocument()->currentLayer->root->firstChild;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Role(group), "Parent");
  const auto m = BackToFront(group);
  ASSERT_EQ(m.size(), paths.size() + 1);
  EXPECT_EQ(Role(m[0]), "Loc");
  EXPECT_EQ(m[1]->path->style.stroke.width, x);
  EXPECT_TRUE(m.back()->text->story->text == u"4912 3494");
}

}  // namespace
}  // namespace arttest
