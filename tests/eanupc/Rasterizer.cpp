#include "Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace eanupctest {
namespace {

struct Box {
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  void Add(double x, double y, double pad) {
    left = std::min(left, x - pad);
    right = std::max(right, x + pad);
    bottom = std::min(bottom, y - pad);
    top = std::max(top, y + pad);
  }
};

}  // namespace

GreyImage Rasterize(const BarcodeGeometry& g, double k, double marginPt) {
  Box box;
  for (int i = 0; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    for (int j = 0; j < p.pointCount; ++j) box.Add(p.points[j].p.x, p.points[j].p.y, p.strokeWidth / 2 + marginPt);
  }
  GreyImage image;
  image.width = static_cast<int>(std::ceil((box.right - box.left) * k));
  image.height = static_cast<int>(std::ceil((box.top - box.bottom) * k));
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 255);

  for (int i = 0; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    if (p.strokeWidth <= 0 || p.pointCount < 2) continue;
    const int segments = p.closed ? p.pointCount : p.pointCount - 1;
    const double half = p.strokeWidth / 2;
    // Closed outlines are rectangles here: extending each edge by half the
    // width fills the corners as a miter join would.
    const double extend = p.closed ? half : 0;
    for (int s = 0; s < segments; ++s) {
      const RealPoint a = p.points[s].p;
      const RealPoint b = p.points[(s + 1) % p.pointCount].p;
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      if (length == 0) continue;
      const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
      const double reach = half + extend;
      const double x0 = std::min(a.x, b.x) - reach, x1 = std::max(a.x, b.x) + reach;
      const double y0 = std::min(a.y, b.y) - reach, y1 = std::max(a.y, b.y) + reach;
      const int c0 = std::max(0, static_cast<int>(std::floor((x0 - box.left) * k)));
      const int c1 = std::min(image.width - 1, static_cast<int>(std::ceil((x1 - box.left) * k)));
      const int r0 = std::max(0, static_cast<int>(std::floor((box.top - y1) * k)));
      const int r1 = std::min(image.height - 1, static_cast<int>(std::ceil((box.top - y0) * k)));
      for (int row = r0; row <= r1; ++row) {
        const double y = box.top - (row + 0.5) / k;
        for (int col = c0; col <= c1; ++col) {
          const double x = box.left + (col + 0.5) / k;
          const double along = (x - a.x) * ux + (y - a.y) * uy;
          const double across = -(x - a.x) * uy + (y - a.y) * ux;
          if (along >= -extend && along <= length + extend && std::fabs(across) <= half)
            image.pixels[static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(col)] = 0;
        }
      }
    }
  }
  return image;
}

bool WritePgm(const GreyImage& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << image.width << " " << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  return static_cast<bool>(out);
}

}  // namespace eanupctest
