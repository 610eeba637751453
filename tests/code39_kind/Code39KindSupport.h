// Shared by the Code 39 kind's tests: a running module (for the globals and
// the host's block allocator), records with the built-in values, a build
// sized as the kind's own, the elements read back from built bars, and a
// barcode of the document turned back into geometry for the decoders.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/linear/Code39Params.h"
#include "core/BarcodeGeometry.h"
#include "document/Model.h"

namespace code39test {

constexpr double kPtPerMm = 72.0 / 25.4;

class Code39Test : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  static vexatest::ModuleHost* host_;
};

// The built-in values with data (font size 7.1 pt).
std::unique_ptr<Params_CODE39> MakeRecord(const std::string& data);
void SetData(Params_CODE39& record, const std::string& data);

// The kind's check, then a geometry sized and allocated as the kind's build
// does, then the builder.
struct Built {
  int valid = 0;
  std::string checkText;
  std::unique_ptr<BarcodeGeometry> geometry = std::make_unique<BarcodeGeometry>();
  ResultCode status = 0;
};
Built Build(Params_CODE39& record, const RealMatrix& placement = RealMatrix{1, 0, 0, 1, 0, 0});

// The elements the bars from path first on draw, left to right in points:
// bar, space, bar, ... (bars as wide as stroked).
std::vector<double> Elements(const BarcodeGeometry& g, int first);
std::string ItemText(const TextInfo& item);

// The stroked paths of a barcode group of the document as geometry.
struct ArtGeometry {
  std::vector<std::vector<PathSegment>> points;
  std::vector<PathInfo> paths;
  BarcodeGeometry geometry;  // points into paths (not owned)
  ArtGeometry() = default;
  ArtGeometry(const ArtGeometry&) = delete;
  ~ArtGeometry() {
    geometry.paths = nullptr;
    geometry.pathCount = 0;
  }
};
void GeometryOfArt(host::Art* group, ArtGeometry* out);

}  // namespace code39test
