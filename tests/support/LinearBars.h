// Built linear bars read back: the element widths a geometry's bars draw, and
// a barcode group of the document turned back into geometry for the
// decoders and the comparisons with other encoders.
#pragma once
#include <vector>

#include "core/BarcodeGeometry.h"
#include "document/Model.h"

namespace vexatest {

// The elements the bars from path first on draw, left to right: bar, space,
// bar, ... (bars as wide as stroked).
std::vector<double> BarElements(const BarcodeGeometry& g, int first);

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

}  // namespace vexatest
