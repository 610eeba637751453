// The built geometry, drawn by the test's own rasterizer, must scan: ZXing
// (the library, which can insist on the add-on) and ZBar's zbarimg read it.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "EanUpcSupport.h"
#include "Rasterizer.h"

namespace eanupctest {
namespace {

struct ScanCase {
  Kind kind;
  const char* data;
  const char* addOn;
  const char* expected;  // what the decoders report for the main symbol
};
void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << KindName(c.kind) << " '" << c.data << "' + '" << c.addOn << "'";
}

ZXing::BarcodeFormat Format(Kind kind) {
  switch (kind) {
    case Kind::kJAN13: return ZXing::BarcodeFormat::EAN13;
    case Kind::kJAN8: return ZXing::BarcodeFormat::EAN8;
    case Kind::kUPCA: return ZXing::BarcodeFormat::UPCA;
    case Kind::kUPCE: return ZXing::BarcodeFormat::UPCE;
  }
  return ZXing::BarcodeFormat::None;
}

const char* ZBarName(Kind kind) {
  switch (kind) {
    case Kind::kJAN13: return "EAN-13";
    case Kind::kJAN8: return "EAN-8";
    case Kind::kUPCA: return "UPC-A";
    case Kind::kUPCE: return "UPC-E";
  }
  return "";
}

// Ten pixels per module.
constexpr double kPixelsPerPoint = 10 / kModulePt;

std::string ReadWithZXing(const GreyImage& image, Kind kind, bool requireAddOn) {
  ZXing::DecodeHints hints;
  hints.setFormats(Format(kind));
  hints.setEanAddOnSymbol(requireAddOn ? ZXing::EanAddOnSymbol::Require : ZXing::EanAddOnSymbol::Ignore);
  const ZXing::Result result =
      ZXing::ReadBarcode(ZXing::ImageView(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum), hints);
  if (!result.isValid()) return "(nothing)";
  return result.text();
}

// zbarimg's symbol lines ("EAN-13:4912345678904"), add-ons reported as
// symbols of their own.
std::set<std::string> ReadWithZBar(const GreyImage& image) {
  vexatest::TempDir dir;
  const std::string path = dir.path() + "/symbol.pgm";
  EXPECT_TRUE(WritePgm(image, path));
  const std::string command =
      "zbarimg --nodbus -q -Supca.enable -Supce.enable -Sean2.enable -Sean5.enable '" + path + "' 2>/dev/null";
  std::set<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) return lines;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines.insert(line);
  }
  pclose(pipe);
  return lines;
}

class ScanTest : public EanUpcTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanTest, DecodersReadTheDrawnSymbol) {
  const ScanCase& c = GetParam();
  Params_EANUPC record = MakeRecord(c.kind, c.data, c.addOn);
  Built b = Build(c.kind, record);
  ASSERT_EQ(b.status, 0);
  const GreyImage image = Rasterize(*b.geometry, kPixelsPerPoint, 2 * kPtPerMm);
  const std::string addOn = c.addOn;

  const std::string zxing = ReadWithZXing(image, c.kind, !addOn.empty());
  EXPECT_EQ(zxing, addOn.empty() ? std::string(c.expected) : std::string(c.expected) + " " + addOn);

  std::set<std::string> expected = {std::string(ZBarName(c.kind)) + ":" + c.expected};
  if (!addOn.empty()) expected.insert((addOn.size() == 2 ? "EAN-2:" : "EAN-5:") + addOn);
  EXPECT_EQ(ReadWithZBar(image), expected);
}

const ScanCase kScanCases[] = {
    {Kind::kJAN13, "491234567890", "", "4912345678904"},
    {Kind::kJAN13, "491234567890", "12", "4912345678904"},
    {Kind::kJAN13, "491234567890", "12345", "4912345678904"},
    {Kind::kJAN8, "4912349", "", "49123494"},
    {Kind::kJAN8, "4912349", "05", "49123494"},
    {Kind::kJAN8, "4912349", "24680", "49123494"},
    {Kind::kUPCA, "01234567890", "", "012345678905"},
    {Kind::kUPCA, "01234567890", "34", "012345678905"},
    {Kind::kUPCA, "01234567890", "51234", "012345678905"},
    {Kind::kUPCE, "078349", "", "00783491"},
    {Kind::kUPCE, "078349", "99", "00783491"},
    {Kind::kUPCE, "078349", "00000", "00783491"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ScanTest, ::testing::ValuesIn(kScanCases),
                         [](const ::testing::TestParamInfo<ScanCase>& i) {
                           std::string name = std::string(KindName(i.param.kind)) + "_" + i.param.data;
                           if (*i.param.addOn) name += std::string("_") + i.param.addOn;
                           return name;
                         });

// Scale and a turned placement keep the symbol readable.
TEST_F(EanUpcTest, ScaledAndTurnedSymbolScans) {
  Params_EANUPC record = MakeRecord(Kind::kJAN13, "491234567890", "12345");
  record.scaleFactor = 0.8;
  record.bearerBarType = 0;
  record.bearerBarWidth = 1;
  const double angle = std::acos(-1.0) / 2;
  Built b = Build(Kind::kJAN13, record, RealMatrix{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 400, 680});
  ASSERT_EQ(b.status, 0);
  const GreyImage image = Rasterize(*b.geometry, kPixelsPerPoint / 0.8, 2 * kPtPerMm);
  EXPECT_EQ(ReadWithZXing(image, Kind::kJAN13, true), "4912345678904 12345");
}

}  // namespace
}  // namespace eanupctest
