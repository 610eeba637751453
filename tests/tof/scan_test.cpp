// Symbols rendered from our elements at the records' default ratio (2.5, the
// gap one narrow width) and read by the independent decoders that know the
// kind: ZXing-C++ (ITF, Codabar) and ZBar (I25, Codabar). Neither reads
// Industrial, Matrix or NEC 2 of 5, MSI or Code 11; those are proved against
// zint's rows (module_pattern_test) and, for NEC, against its own rules.
#include <string>

#include "Scan.h"
#include "TofSupport.h"
#include "barcode/linear/encoders/NW7.h"
#include "barcode/linear/encoders/TwoOfFive.h"

namespace toftest {
namespace {

vexatest::GreyImage Render(const LinearElements& symbol) {
  // Two pixels a narrow element, five a wide one; a quiet zone of 15 narrow widths.
  return vexatest::RenderElements(PixelWidths(symbol, 2, 5, 5, 2), 1, 80, 30);
}

struct I25Case {
  const char* what;
  std::string data;
  int16_t mode, kind;
  const char* decoded;
};

TEST(Scan, Interleaved2of5) {
  const I25Case kCases[] = {
      {"append, padded", "12345678", kAppend, static_cast<int16_t>(NumericCheckKind::kMod10W31), "0123456784"},
      {"odd, padded", "1234567", kNone, 0, "01234567"},
      {"mod 10 split", "2468", kAppend, 0, "024687"},
      {"7DSR", "99999", kAppend, static_cast<int16_t>(NumericCheckKind::kDSR7), "999993"},
      {"30 digits", "123456789012345678901234567890", kNone, 0, "123456789012345678901234567890"},
  };
  for (const I25Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const EncodedSymbol s = EncodeInterleaved2of5(c.data, c.mode, c.kind);
    ASSERT_TRUE(s.valid);
    ASSERT_EQ(s.symbolData, c.decoded);
    const vexatest::GreyImage image = Render(Interleaved2of5Elements(s.symbolData));
    const vexatest::ZXingReading zx = vexatest::ReadWithZXing(image, "ITF");
    EXPECT_TRUE(zx.valid);
    EXPECT_EQ(zx.format, "ITF");
    EXPECT_EQ(zx.text, c.decoded);
    EXPECT_EQ(zx.symbologyIdentifier, "]I0");
    EXPECT_EQ(vexatest::ReadWithZBar(image), (std::set<std::string>{std::string("I2/5:") + c.decoded}));
  }
}

TEST(Scan, ITF) {
  const struct {
    const char* data;
    const char* decoded;
  } kCases[] = {
      {"1490123456789", "14901234567891"},
      {"14901234567890", "14901234567891"},
      {"123456789012345", "1234567890123452"},
      {"12-345", "123457"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.data);
    const EncodedSymbol s = EncodeITF(c.data);
    ASSERT_TRUE(s.valid);
    const vexatest::GreyImage image = Render(ITFElements(s.symbolData));
    const vexatest::ZXingReading zx = vexatest::ReadWithZXing(image, "ITF");
    EXPECT_EQ(zx.format, "ITF");
    EXPECT_EQ(zx.text, c.decoded);
    EXPECT_EQ(vexatest::ReadWithZBar(image), (std::set<std::string>{std::string("I2/5:") + c.decoded}));
  }
}

struct NW7ScanCase {
  const char* what;
  std::string text;
  int16_t mode, kind;
  const char* excluded;
  const char* decoded;  // start and stop included
};

TEST(Scan, NW7) {
  const NW7ScanCase kCases[] = {
      {"modulus 16", "A1234B", kAppend, static_cast<int16_t>(NW7CheckKind::kMod16), "", "A12345B"},
      {"no check", "A0123456789B", kNone, 0, "", "A0123456789B"},
      {"every data character", "C-$:/.+D", kNone, 0, "", "C-$:/.+D"},
      {"lower-case start and stop", "a123d", kNone, 0, "", "A123D"},
      {"7DSR", "B98765C", kAppend, static_cast<int16_t>(NW7CheckKind::kDSR7), "", "B987655C"},
      {"excluded brackets", "D(01)234A", kNone, 0, "()", "D01234A"},
  };
  for (const NW7ScanCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const EncodedSymbol s = EncodeNW7(c.text, c.mode, c.kind, c.excluded);
    ASSERT_TRUE(s.valid);
    const vexatest::GreyImage image = Render(NW7Elements(s.symbolData));
    const vexatest::ZXingReading zx = vexatest::ReadWithZXing(image, "Codabar");
    EXPECT_EQ(zx.format, "Codabar");
    EXPECT_EQ(zx.text, c.decoded);
    EXPECT_EQ(zx.symbologyIdentifier, "]F0");
    EXPECT_EQ(vexatest::ReadWithZBar(image), (std::set<std::string>{std::string("Codabar:") + c.decoded}));
  }
}

}  // namespace
}  // namespace toftest
