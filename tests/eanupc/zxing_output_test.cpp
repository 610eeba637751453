// How the end-to-end scans read ZXingReader's output. ZXing-C++ 1.4 prints an
// EAN/UPC symbol with an add-on twice; made with
//   zint -b 13 -d "491234567890+12" --scale 4 -o ean.png
//   ZXingReader -noscale -format EAN-13 -1 ean.png
// it printed the two lines of kPrinted. The add-on must be among the results
// whatever their order, and no result may carry another one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dispatch/DispatchFixture.h"

namespace eanupctest {
namespace {

const std::vector<std::string> kPrinted = {"ean.png EAN-13 \"4912345678904\"", "ean.png EAN-13 \"4912345678904 12\""};

TEST(ZXingReaderOutput, TheAddOnMustBeReadAndNoOtherOne) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    const char* expected;
    bool holds;
  };
  const Case cases[] = {
      {"as printed", kPrinted, "4912345678904 12", true},
      {"the other order", {kPrinted[1], kPrinted[0]}, "4912345678904 12", true},
      {"add-on not read", {kPrinted[0]}, "4912345678904 12", false},
      {"another add-on", {kPrinted[0], "x EAN-13 \"4912345678904 99\""}, "4912345678904 12", false},
      {"and another add-on", {kPrinted[1], "x EAN-13 \"4912345678904 99\""}, "4912345678904 12", false},
      {"an add-on where none is", kPrinted, "4912345678904", false},
      {"no add-on", {kPrinted[0]}, "4912345678904", true},
      {"another symbol", {kPrinted[0], "x EAN-13 \"4901234567894\""}, "4912345678904", false},
      {"nothing read", {"ean.png: No barcode found"}, "4912345678904", false},
  };
  for (const Case& c : cases) {
    const dispatchtest::ZXingReads reads = dispatchtest::ParseZXingOutput(c.lines);
    EXPECT_EQ(reads == std::string(c.expected), c.holds) << c.name;
  }
}

}  // namespace
}  // namespace eanupctest
