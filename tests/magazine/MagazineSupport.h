// Shared by the magazine code's tests: a running module with a document (for
// the globals, the host's blocks and tags), records with the kind's built-in
// values, and a check and build sized as the kind's build sizes it.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/eanupc/MAGZParams.h"
#include "core/BarcodeGeometry.h"

namespace magazinetest {

constexpr double kPtPerMm = 72.0 / 25.4;
constexpr double kModulePt = 0.33 * kPtPerMm;
// The text line's label, "雑誌" in UTF-8.
inline const std::string kLabel = "\xE9\x9B\x91\xE8\xAA\x8C";

class MagazineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static vexatest::ModuleHost* host_;
};

// A zeroed record with its file name and the kind's built-in values.
Params_MAGZ Defaults();
std::string Text(const unsigned char* lengthPrefixed);
void Set(unsigned char* lengthPrefixed, const std::string& text);

struct Built {
  int valid = 0;
  std::string check;
  std::unique_ptr<BarcodeGeometry> geometry = std::make_unique<BarcodeGeometry>();
  ResultCode status = 0;
};
// The record's data check, then the geometry allocated as the kind's build
// allocates it and filled.
Built CheckAndBuild(Params_MAGZ& record, const RealMatrix& placement = RealMatrix{1, 0, 0, 1, 0, 0});

std::string ItemText(const TextInfo& item);

}  // namespace magazinetest
