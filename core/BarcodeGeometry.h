// The output of a geometry builder: paths and text items in final document
// points, turned into artwork by BuildBarcodeArt.
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"
#include "sdk/ArtTypes.h"

struct PathInfo {
  int32_t pointCount;   // 2 for a stroked bar, 4 for a rectangle; never more than 4
  int32_t closed;
  PathSegment* points;  // storage for four segments; only the anchors are read
  double strokeWidth;   // > 0: stroked with this width; otherwise no stroke
  int16_t groupMode;    // 0 barcode group, 1 open a sub-group, 2 current container
  HostColor color;      // 2D kinds only
};

struct TextInfo {
  double x, y;             // anchor, already transformed
  RealMatrix transform;    // a, b, c, d apply to the text; tx, ty are not used
  int16_t fontIndex;
  double size;             // points at 100 %
  int16_t justification;   // 0 left, 1 right, 2 centred
  unsigned char text[256]; // length-prefixed UTF-8; empty makes no object
  double leading;          // 0: automatic
  double tracking;         // thousandths of an em, applied truncated
  double horizontalScale;  // percent
  int16_t groupMode;
};

struct BarcodeGeometry {
  int32_t pathCount = 0;
  PathInfo* paths = nullptr;
  int32_t textCount = 0;
  TextInfo* texts = nullptr;
  int32_t cancelled = 0;

  BarcodeGeometry() = default;
  ~BarcodeGeometry() { Free(); }
  BarcodeGeometry(const BarcodeGeometry&) = delete;
  BarcodeGeometry& operator=(const BarcodeGeometry&) = delete;

  // pathCount records with their point storage; -108 (nothing allocated) when memory runs out.
  ResultCode AllocatePaths();
  // textCount + 1 records from the host block allocator ("TextInfo").
  ResultCode AllocateTexts();
  // Frees both lists; safe to call twice.
  void Free();
};
