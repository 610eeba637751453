// A test-only rasterizer for barcode geometry: what the art builder makes of
// the paths (a white background, black stroked bars and lines), drawn into a
// grey image without any renderer of the system or the host.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/BarcodeGeometry.h"

namespace eanupctest {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row from the top, 0 black, 255 white
};

// Draws every path with a positive stroke width in black, butt-capped (the
// edges of a closed path meet square). pixelsPerPoint sets the resolution;
// marginPt of white surrounds the geometry's extent. Texts are not drawn.
GreyImage Rasterize(const BarcodeGeometry& geometry, double pixelsPerPoint, double marginPt);

// Binary PGM (P5).
bool WritePgm(const GreyImage& image, const std::string& path);

}  // namespace eanupctest
