#include "LinearBars.h"

#include <algorithm>
#include <utility>

namespace vexatest {

std::vector<double> BarElements(const BarcodeGeometry& g, int first) {
  std::vector<std::pair<double, double>> bars;  // left, right
  for (int i = first; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    const double x = p.points[0].p.x;
    bars.emplace_back(x - p.strokeWidth / 2, x + p.strokeWidth / 2);
  }
  std::sort(bars.begin(), bars.end());
  std::vector<double> elements;
  for (size_t i = 0; i < bars.size(); ++i) {
    if (i > 0) elements.push_back(bars[i].first - bars[i - 1].second);
    elements.push_back(bars[i].second - bars[i].first);
  }
  return elements;
}

void GeometryOfArt(host::Art* group, ArtGeometry* out) {
  host::WalkArt(group->firstChild, [&](host::Art* a) {
    if (a->kind != host::ArtKind::Path || !a->path || !a->path->style.strokePaint) return;
    if (a->path->style.stroke.width <= 0 || a->path->segments.size() < 2) return;
    out->points.push_back(a->path->segments);
    PathInfo p{};
    p.pointCount = static_cast<int32_t>(std::min<size_t>(a->path->segments.size(), 4));
    p.closed = a->path->closed ? 1 : 0;
    p.strokeWidth = a->path->style.stroke.width;
    out->paths.push_back(p);
  });
  for (size_t i = 0; i < out->paths.size(); ++i) out->paths[i].points = out->points[i].data();
  out->geometry.paths = out->paths.data();
  out->geometry.pathCount = static_cast<int32_t>(out->paths.size());
}

}  // namespace vexatest
