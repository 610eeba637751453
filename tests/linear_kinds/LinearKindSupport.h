// Shared by the NW-7, Code 93 and Code 11 kind tests: a running module (for
// the globals and the host's block allocator), records with the built-in
// values, and a build sized as each kind's own.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BuiltBars.h"
#include "HostFixture.h"
#include "barcode/linear/Code11Params.h"
#include "barcode/linear/Code93Params.h"
#include "barcode/linear/NW7Params.h"
#include "core/BarcodeGeometry.h"

namespace lktest {

constexpr double kPtPerMm = 72.0 / 25.4;

class LinearKindTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static vexatest::ModuleHost* host_;
};

// The built-in values with data (font size 7.1 pt).
std::unique_ptr<Params_NW7> NW7Record(const std::string& data);
std::unique_ptr<Params_CODE93> Code93Record(const std::string& data);
std::unique_ptr<Params_CODE11> Code11Record(const std::string& data);
void SetData(unsigned char* field, const std::string& data);

// The kind's check, then a geometry allocated as the kind's build does,
// then the builder.
struct Built {
  int valid = 0;
  std::string checkText;
  std::string symbolData, displayText;
  std::unique_ptr<BarcodeGeometry> geometry = std::make_unique<BarcodeGeometry>();
  ResultCode status = 0;
};
Built Build(Params_NW7& record, const RealMatrix& placement = RealMatrix{1, 0, 0, 1, 0, 0});
Built Build(Params_CODE93& record, const RealMatrix& placement = RealMatrix{1, 0, 0, 1, 0, 0});
Built Build(Params_CODE11& record, const RealMatrix& placement = RealMatrix{1, 0, 0, 1, 0, 0});

}  // namespace lktest
