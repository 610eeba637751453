// Shared by the EAN/UPC encoder tests: a running module (for the globals and
// the host's block allocator), records with each kind's defaults, and a build
// that sizes and allocates the geometry the way the kinds' build does.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/encoders/EANUPCEncoders.h"
#include "core/BarcodeGeometry.h"

namespace eanupctest {

enum class Kind { kJAN13, kJAN8, kUPCA, kUPCE };
const char* KindName(Kind kind);

constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kModuleMm = 0.33;
constexpr double kModulePt = kModuleMm * kPtPerMm;

// One module started for the whole test program; the host checks at the end
// that nothing was left allocated.
class EanUpcTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static vexatest::ModuleHost* host_;
};

// A record with the kind's built-in defaults (font size 9 pt, index -1).
Params_EANUPC MakeRecord(Kind kind, const std::string& data, const std::string& addOn = "");
void SetLengthPrefixed(unsigned char* field, const std::string& text);
std::string LengthPrefixedText(const unsigned char* field);

// The kind's data check on copies of the record's strings; sets addOnMode from
// the symbolData length (0 when invalid). Returns the check's result.
int CheckRecord(Kind kind, Params_EANUPC& record, std::string* checkText = nullptr);

// Check, size, allocate and build. Fails the test when the check fails.
struct Built {
  std::unique_ptr<BarcodeGeometry> geometry = std::make_unique<BarcodeGeometry>();
  int allocatedPaths = 0;
  int allocatedTexts = 0;
  ResultCode status = 0;
};
Built Build(Kind kind, Params_EANUPC& record, const RealMatrix& placement = RealMatrix{1, 0, 0, 1, 0, 0});

// The text of a text item.
std::string ItemText(const TextInfo& item);

}  // namespace eanupctest
