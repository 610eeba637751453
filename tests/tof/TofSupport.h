// Shared by the 2 of 5, MSI, ITF, NW-7 and Code 11 encoder tests: globals for
// the length-prefixed data checks, element classes as text, zint fixtures.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "barcode/linear/encoders/CheckDigitMode.h"
#include "barcode/linear/encoders/LinearElements.h"
#include "core/VexaGlobals.h"

namespace toftest {

// The check-digit choices as the case tables spell them.
constexpr int16_t kNone = kCheckDigitNone, kCorrect = kCheckDigitCheckAndCorrect, kAppend = kCheckDigitAppend;

// A globals block of its own for each test, so the data checks' outputs can
// be read (and stale outputs planted) without starting the module.
class GlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::unique_ptr<VexaGlobals> globals_;
  VexaGlobals* saved_ = nullptr;
};

void SetLengthPrefixed(unsigned char* field, const std::string& text);
std::string LengthPrefixedText(const unsigned char* field);

// One letter per element: n narrow, w wide, W the second wide, g gap.
std::string Classes(const LinearElements& symbol);
// The same as zint draws them: both wides "w", and a gap one narrow wide "n".
std::string ClassesAsZintDraws(const LinearElements& symbol);
// The element classes of a `zint --dump` row: a run of one module "n", longer "w".
std::string ZintClasses(const std::string& dump);

// Element widths in pixels for rendering.
std::vector<int> PixelWidths(const LinearElements& symbol, int narrow, int wide, int wide2, int gap);

// A fixture line: our data, check mode and kind, the zint command, its output.
struct FixtureLine {
  std::string data, mode, kind, command, output;
};
std::vector<FixtureLine> ReadFixture(const std::string& name);

}  // namespace toftest
