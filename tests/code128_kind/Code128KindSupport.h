// Shared by the Code 128 kind's tests: a running module (for the globals and
// the host's block allocator), records with the built-in values, a build
// sized as the kind's own, and the encoder's zint fixtures.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BuiltBars.h"
#include "HostFixture.h"
#include "barcode/linear/Code128Params.h"
#include "core/BarcodeGeometry.h"

namespace code128kindtest {

// GS1 data with fixed- and variable-length AIs.
inline const std::string kSample = "(01)04901234567894(17)060721(30)05(10)XYZ";

constexpr double kPtPerMm = 72.0 / 25.4;

class Code128Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static vexatest::ModuleHost* host_;
};

// The built-in values (GS1-128, automatic) with data (font size 7.1 pt).
std::unique_ptr<Params_CODE128> MakeRecord(const std::string& data);
void SetData(Params_CODE128& record, const std::string& data);
// The fixtures' modes: "auto", "gs1" (automatic GS1-128) and "manual".
void SetMode(Params_CODE128& record, const std::string& mode);

// The kind's check, then a geometry sized and allocated as the kind's build
// does, then the builder.
struct Built {
  int valid = 0;
  std::string checkText;
  std::unique_ptr<BarcodeGeometry> geometry = std::make_unique<BarcodeGeometry>();
  ResultCode status = 0;
};
Built Build(Params_CODE128& record, const RealMatrix& placement = RealMatrix{1, 0, 0, 1, 0, 0});

// A line of tests/code128/fixtures/code128.txt.
struct Fixture {
  std::string mode, data, excluded, command, hex;
};
void PrintTo(const Fixture& f, std::ostream* os);
std::vector<Fixture> Fixtures();
const Fixture* FindFixture(const std::string& mode, const std::string& data);

// A module row's runs, bar first; trailing light modules (zint's nibble
// padding) left out.
std::vector<int> Runs(std::string row);

}  // namespace code128kindtest
