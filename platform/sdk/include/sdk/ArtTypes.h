// Geometry and paint records that cross between the module and the host.
#pragma once
#include <cstdint>

struct RealPoint {
  double x;
  double y;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty). Document coordinates have y
// up; angles run counter-clockwise.
struct RealMatrix {
  double a, b, c, d, tx, ty;
};

struct RealRect {
  double left, top, right, bottom;
};

// One path segment: anchor, incoming and outgoing control points, corner flag.
struct PathSegment {
  RealPoint p;
  RealPoint in;
  RealPoint out;
  int32_t corner;
};
static_assert(sizeof(PathSegment) == 56, "a segment record is 56 bytes");

// Colour kinds.
constexpr int16_t kColorGray = 1;
constexpr int16_t kColorPattern = 2;
constexpr int16_t kColorGradient = 4;

// A paint colour. For the grey kind, gray 0 is white and 1 is black. A
// gradient runs from its origin (document space) along its matrix's x axis;
// a pattern's matrix places its tiles with y counted downwards (translation
// (tx, ty) moves them right by tx and down by ty).
struct HostColor {
  int16_t kind;
  double gray;
  void* pattern;      // pattern or gradient of those kinds
  RealMatrix matrix;  // their transform
  RealPoint origin;   // gradient origin
};
