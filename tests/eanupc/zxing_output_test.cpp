// How the end-to-end scans judge ZXing's texts. ZXing-C++ 1.4 reads an
// EAN/UPC symbol with an add-on twice; made with
//   zint -b 13 -d "491234567890+12" --scale 4 -o ean.png
//   ZXingReader -noscale -format EAN-13 -1 ean.png
// it gave the two texts of kRead. The add-on must be among the results
// whatever their order, and no result may carry another one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dispatch/DispatchFixture.h"

namespace eanupctest {
namespace {

const std::vector<std::string> kRead = {"4912345678904", "4912345678904 12"};

TEST(ZXingReaderOutput, TheAddOnMustBeReadAndNoOtherOne) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    const char* expected;
    bool holds;
  };
  const Case cases[] = {
      {"as read", kRead, "4912345678904 12", true},
      {"the other order", {kRead[1], kRead[0]}, "4912345678904 12", true},
      {"add-on not read", {kRead[0]}, "4912345678904 12", false},
      {"another add-on", {kRead[0], "4912345678904 99"}, "4912345678904 12", false},
      {"and another add-on", {kRead[1], "4912345678904 99"}, "4912345678904 12", false},
      {"an add-on where none is", kRead, "4912345678904", false},
      {"no add-on", {kRead[0]}, "4912345678904", true},
      {"another symbol", {kRead[0], "4901234567894"}, "4912345678904", false},
      {"nothing read", {}, "4912345678904", false},
  };
  for (const Case& c : cases) {
    const dispatchtest::ZXingReads reads{c.texts};
    EXPECT_EQ(reads == std::string(c.expected), c.holds) << c.name;
  }
}

}  // namespace
}  // namespace eanupctest
