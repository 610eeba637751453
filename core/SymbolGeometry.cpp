#include "core/SymbolGeometry.h"

#include <cmath>
#include <cstring>

#include "core/TextHelpers.h"

void SetAnchor(PathSegment& segment, RealPoint p) {
  segment.p = p;
  segment.in = p;
  segment.out = p;
  segment.corner = 1;
}

RealPoint ApplyMatrix(const RealMatrix& m, RealPoint p) {
  return RealPoint{m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

void WriteBar(PathInfo& path, double left, double right, double top, double bottom) {
  const double x = (left + right) / 2;
  path.pointCount = 2;
  path.closed = 0;
  SetAnchor(path.points[0], RealPoint{x, top});
  SetAnchor(path.points[1], RealPoint{x, bottom});
  path.strokeWidth = right - left;
  path.groupMode = kGroupCurrent;
  path.color = HostColor{};
  path.color.kind = kColorGray;
  path.color.gray = 1;
}

void WriteLine(PathInfo& path, RealPoint from, RealPoint to, double width) {
  WriteBar(path, 0, width, 0, 0);
  SetAnchor(path.points[0], from);
  SetAnchor(path.points[1], to);
}

void WriteBackground(PathInfo& path, double width, double height, double strokeWidth, int16_t groupMode) {
  const RealPoint corners[4] = {{0, 0}, {width, 0}, {width, -height}, {0, -height}};
  for (int i = 0; i < 4; ++i) SetAnchor(path.points[i], corners[i]);
  path.pointCount = 4;
  path.closed = 1;
  path.strokeWidth = strokeWidth;
  path.groupMode = groupMode;
  path.color = HostColor{};
  path.color.kind = kColorGray;
  path.color.gray = 0;
}

void WriteTextItem(TextInfo& item, std::string_view text, double x, double y, double size, int16_t justification,
                   int16_t groupMode) {
  item.x = x;
  item.y = y;
  item.size = size;
  item.justification = justification;
  item.groupMode = groupMode;
  const size_t length = text.size() > 255 ? WholeUtf8Prefix(text.data(), 255) : text.size();
  item.text[0] = static_cast<unsigned char>(length);
  if (length > 0) std::memcpy(item.text + 1, text.data(), length);
}

void ExtendBarEnds(BarcodeGeometry& g, int32_t first, int32_t count, double amount) {
  for (int32_t i = first; i < first + count && i < g.pathCount; ++i) {
    PathInfo& path = g.paths[i];
    if (path.pointCount != 2) continue;
    const RealPoint a = path.points[0].p, b = path.points[1].p;
    const double length = std::hypot(a.x - b.x, a.y - b.y);
    if (length <= 0) continue;
    const double ux = (a.x - b.x) / length * amount, uy = (a.y - b.y) / length * amount;
    SetAnchor(path.points[0], RealPoint{a.x + ux, a.y + uy});
    SetAnchor(path.points[1], RealPoint{b.x - ux, b.y - uy});
  }
}

void ScaleAndPlace(BarcodeGeometry& g, int32_t pathCount, int32_t textCount, const Placing& p) {
  const double s = p.scale;
  const RealMatrix& at = p.placement;
  const RealMatrix m{at.a * s, at.b * s, at.c * s, at.d * s, at.tx, at.ty};
  const double correction = Pt(p.barWidthCorrection * 0.001);
  for (int32_t i = 0; i < pathCount; ++i) {
    PathInfo& path = g.paths[i];
    for (int32_t k = 0; k < path.pointCount; ++k) {
      PathSegment& segment = path.points[k];
      segment.p = ApplyMatrix(m, segment.p);
      segment.in = segment.p;
      segment.out = segment.p;
    }
    if (path.strokeWidth != 0) {
      double width = path.strokeWidth * s;
      if (i >= p.uncorrectedPaths) width += correction;
      path.strokeWidth = width > 0 ? width : 0;
    }
  }
  for (int32_t i = 0; i < textCount; ++i) {
    TextInfo& item = g.texts[i];
    const RealPoint anchor = ApplyMatrix(m, RealPoint{item.x, item.y});
    item.x = anchor.x;
    item.y = anchor.y;
    item.transform = m;
    item.tracking = p.tracking;
    item.horizontalScale = p.horizontalScale;
  }
}
