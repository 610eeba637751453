#include "barcode/twod/encoders/QRGeometry.h"

#include <cmath>
#include <new>

#include "core/SymbolGeometry.h"

const int16_t QRAutoColumnsTable[kQRMaxParts] = {1, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4};

int QRColumnsFor(int maxColumns, int parts) {
  if (maxColumns >= 1 && maxColumns <= kQRMaxParts) return maxColumns;
  const int count = parts < 1 ? 1 : parts > kQRMaxParts ? kQRMaxParts : parts;
  return QRAutoColumnsTable[count - 1];
}

QRSetSize GetQRSetSize(int version, int parts, int quietZone, double moduleSize, int maxColumns) {
  const int columns = QRColumnsFor(maxColumns, parts);
  const double side = (GetQRSymbolSize(version) + 2.0 * quietZone) * moduleSize;
  if (parts >= columns) return QRSetSize{columns * side, ((parts + columns - 1) / columns) * side};
  return QRSetSize{parts * side, side};
}

namespace {

HostColor Gray(double gray) {
  HostColor c{};
  c.kind = kColorGray;
  c.gray = gray;
  c.matrix = RealMatrix{1, 0, 0, 1, 0, 0};
  return c;
}

void WriteRect(PathInfo& path, double left, double top, double right, double bottom) {
  const RealPoint corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int k = 0; k < 4; ++k) SetAnchor(path.points[k], corners[k]);
  path.pointCount = 4;
  path.closed = 1;
  path.strokeWidth = 0;
}

// Step: the white square behind a symbol, quiet zone included.
void WriteQRBackground(PathInfo& path, RealPoint corner, double side, bool ownGroup) {
  WriteRect(path, corner.x, corner.y, corner.x + side, corner.y - side);
  path.groupMode = ownGroup ? kGroupOpenSub : kGroupBarcode;
  path.color = Gray(0);
}

// Step: the corner of symbol t in a grid of the given columns (rows go down).
RealPoint QRSymbolCorner(int t, int columns, double side) {
  return RealPoint{(t % columns) * side, -(t / columns) * side};
}

// Step: every point through the placement.
void PlaceQRGeometry(BarcodeGeometry& g, const RealMatrix& placement) {
  for (int32_t i = 0; i < g.pathCount; ++i) {
    PathInfo& path = g.paths[i];
    for (int32_t k = 0; k < path.pointCount; ++k) SetAnchor(path.points[k], ApplyMatrix(placement, path.points[k].p));
  }
}

}  // namespace

int AddQRModuleRects(RealPoint origin, const QRSymbolMatrix& m, PathInfo* paths, int firstPath, double moduleSize,
                     int quietZone, double correction) {
  const double a = Pt(moduleSize);
  const double grow = Pt(correction / 2 / 1000);
  int count = 0;
  for (int r = 0; r < m.size; ++r) {
    for (int c = 0; c < m.size; ++c) {
      if (!m.Dark(r, c)) continue;
      const double left = origin.x + (c + quietZone) * a;
      const double top = origin.y - (r + quietZone) * a;
      PathInfo& path = paths[firstPath + count];
      WriteRect(path, left - grow, top + grow, left + a + grow, top - a - grow);
      path.groupMode = kGroupCurrent;
      path.color = Gray(1);
      ++count;
    }
  }
  return count;
}

int32_t CountQRGeometryPaths(const std::vector<QRSymbolMatrix>& symbols) {
  int64_t count = 0;
  for (const QRSymbolMatrix& m : symbols) {
    count += 1;
    for (uint8_t module : m.modules) count += module & kQRDark;
  }
  return count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
}

ResultCode LayOutQRSymbols(const std::vector<QRSymbolMatrix>& symbols, const QRGeometrySettings& s,
                           BarcodeGeometry& g, const RealMatrix& placement) {
  // Exactly the paths the symbols draw.
  g.Free();
  g.pathCount = CountQRGeometryPaths(symbols);
  if (ResultCode r = g.AllocatePaths()) {
    g.pathCount = 0;
    return r;
  }
  // Per symbol its background, then its modules, at its grid place.
  const int parts = static_cast<int>(symbols.size());
  const int columns = QRColumnsFor(s.maxColumns, parts);
  int32_t next = 0;
  for (int t = 0; t < parts; ++t) {
    const QRSymbolMatrix& m = symbols[static_cast<size_t>(t)];
    const double side = Pt((m.size + 2.0 * s.quietZone) * s.moduleSize);
    const RealPoint corner = QRSymbolCorner(t, columns, side);
    WriteQRBackground(g.paths[next], corner, side, parts > 1);
    next += 1 + AddQRModuleRects(corner, m, g.paths, next + 1, s.moduleSize, s.quietZone, s.correction);
  }
  g.pathCount = next;
  // Onto the page.
  PlaceQRGeometry(g, placement);
  return 0;
}

ResultCode BuildQRSymbol(const QRBuildInput& in, BarcodeGeometry& g, const RealMatrix& placement) {
  if (g.cancelled) return 0;
  // The module matrices of every symbol of the set, then their paths,
  // layout and placement.
  std::vector<QRSymbolMatrix> symbols;
  try {
    if (ResultCode r = BuildQRSymbolMatrices(in.settings, in.analysis,
                                             reinterpret_cast<const uint8_t*>(in.raw.data()), in.mask, &symbols))
      return r;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  return LayOutQRSymbols(symbols, in.geometry, g, placement);
}

ResultCode BuildMicroQRSymbol(const MicroQRBuildInput& in, BarcodeGeometry& g, const RealMatrix& placement) {
  if (g.cancelled) return 0;
  std::vector<QRSymbolMatrix> symbols(1);
  try {
    if (ResultCode r = BuildMicroQRSymbolMatrix(in.request, reinterpret_cast<const uint8_t*>(in.raw.data()),
                                                static_cast<int>(in.raw.size()), &symbols[0]))
      return r;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
  QRGeometrySettings one = in.geometry;
  one.maxColumns = 1;
  return LayOutQRSymbols(symbols, one, g, placement);
}
