// The geometry of a QR Code set: one symbol or up to 16 structured-append
// symbols laid out in columns and rows, each a square background and one
// filled rectangle per dark module, in points and placed on the page. Pure:
// the analysed data in, the paths out.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "barcode/twod/encoders/MicroQR.h"
#include "barcode/twod/encoders/QRPlanning.h"
#include "barcode/twod/encoders/QRSymbol.h"
#include "core/BarcodeGeometry.h"

// The automatic column count of a structured-append grid, indexed by the
// symbol count - 1: the ceiling of its square root.
extern const int16_t QRAutoColumnsTable[kQRMaxParts];
// maxColumns setting 17 is automatic.
constexpr int kQRAutoColumns = 17;

// The columns of a set of parts symbols: maxColumns 1 to 16 as it is, 17
// (or anything outside 1..16) from the automatic table.
int QRColumnsFor(int maxColumns, int parts);

// The size of a set in millimetres, quiet zones included.
struct QRSetSize {
  double width = 0;
  double height = 0;
};
QRSetSize GetQRSetSize(int version, int parts, int quietZone, double moduleSize, int maxColumns);

// What a set is drawn with besides its matrices.
struct QRGeometrySettings {
  double moduleSize = 0.3528;  // mm
  int quietZone = 4;           // modules on each side
  int maxColumns = 16;         // 1 to 16, 17 automatic
  double correction = 0;       // 1/1000 mm; each module grows by half of it on every side
};

// The dark modules of one symbol as closed four-point rectangles from
// paths[firstPath] on (points, y up, symbol corner at origin): each module a
// wide, grown by correction / 2 on every side, no stroke, dark. Returns the
// number of rectangles written.
int AddQRModuleRects(RealPoint origin, const QRSymbolMatrix& matrix, PathInfo* paths, int firstPath,
                     double moduleSize, int quietZone, double correction);

// The paths a set needs: one background per symbol and one per dark module.
int32_t CountQRGeometryPaths(const std::vector<QRSymbolMatrix>& symbols);

// Everything the builder needs of an analysed set.
struct QRBuildInput {
  QRAnalysisSettings settings;  // model, level, the entered mode (ECI), GS1 (FNC1)
  QRAnalysis analysis;          // a set that fits
  std::string_view raw;         // the raw data the analysis split
  int mask = -1;                // below 0: the lowest penalty; else mask & 7
  QRGeometrySettings geometry;
};

// Builds every symbol of the set and fills geometry: the matrices, the paths
// allocated for exactly what they draw, per symbol its background (a new
// sub-group when the set has several) followed by its modules at its place in
// the grid, and every point placed by placement. Nothing when the geometry
// is cancelled; the encoder's failure ("!EnC") or -108 otherwise.
ResultCode BuildQRSymbol(const QRBuildInput& input, BarcodeGeometry& geometry, const RealMatrix& placement);

// The paths of finished symbols: exactly what they draw, laid out in the grid
// of settings.maxColumns and placed. -108 when the paths cannot be allocated.
ResultCode LayOutQRSymbols(const std::vector<QRSymbolMatrix>& symbols, const QRGeometrySettings& settings,
                           BarcodeGeometry& geometry, const RealMatrix& placement);

// Everything the builder needs of an analysed Micro QR symbol.
struct MicroQRBuildInput {
  MicroQRSymbolRequest request;  // version, level and mode of the analysis; the mask
  std::string_view raw;          // the analysed raw data
  QRGeometrySettings geometry;   // maxColumns is not used: always one symbol
};
// The Micro QR symbol as a background and one rectangle per dark module,
// placed; the encoder's failure ("!EnC") or -108 otherwise.
ResultCode BuildMicroQRSymbol(const MicroQRBuildInput& input, BarcodeGeometry& geometry, const RealMatrix& placement);
