// The geometry of a Data Matrix symbol: a background square (or rectangle)
// over the quiet zone, one filled rectangle per dark module and an optional
// caption, in points and placed on the page. Pure: the module matrix in, the
// paths out.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/twod/encoders/DataMatrix.h"
#include "core/BarcodeGeometry.h"

// What a symbol is drawn with besides its modules.
struct DataMatrixGeometrySettings {
  double moduleSize = 0.3528;  // mm
  int quietZone = 2;           // modules on each side
  double correction = 0;       // 1/1000 mm; each module grows by half of it on every side
  bool reverse = false;        // light modules on a dark background
};

// The caption under, over or beside the symbol.
struct DataMatrixCaption {
  std::string_view text;       // UTF-8, cut to fit by DataMatrixCaptionText
  int16_t fontIndex = -1;
  double size = 0;             // points
  int alignment = 4;           // 0..11, see DataMatrixCaptionAnchor
  double offsetX = 0, offsetY = 0;  // points; positive y moves up
  double ascent = 0, descent = 0;   // of the text at its size, points
  double tracking = 0;
  double horizontalScale = 100;
};

// The caption's text: longer than 254 bytes, its first 251 bytes cut at a
// whole UTF-8 character and "..." after them.
std::string DataMatrixCaptionText(std::string_view utf8);

// Where the caption stands before its offsets, in symbol coordinates (origin
// at the quiet zone's upper left corner, y up), and how it is justified.
struct DataMatrixCaptionAnchor {
  double x = 0, y = 0;
  int16_t justification = 0;
};
// width, height: the symbol with its quiet zone; inset: the quiet zone (all
// points). An alignment outside 0..11 is taken as 4 (below, centred).
DataMatrixCaptionAnchor PlaceDataMatrixCaption(int alignment, double width, double height, double inset,
                                               double ascent, double descent);

// One closed rectangle per dark module from paths[firstPath] on, in row order
// from the top and column order from the left; each module grown by
// correction / 2 on every side. Returns how many were written.
int AddDataMatrixModuleRects(RealPoint origin, const DataMatrixModules& modules, PathInfo* paths, int firstPath,
                             const DataMatrixGeometrySettings& settings);

// The symbol's paths (background, then modules) and, with a caption, one text
// item, all through placement. Nothing when the geometry is cancelled or the
// modules are empty; -108 without memory.
ResultCode BuildDataMatrixGeometry(const DataMatrixModules& modules, const DataMatrixGeometrySettings& settings,
                                   const DataMatrixCaption* caption, BarcodeGeometry& geometry,
                                   const RealMatrix& placement);
