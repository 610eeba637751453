// Turns a barcode's geometry into one tagged group of host artwork.
#pragma once
#include <cstdint>

#include "core/BarcodeGeometry.h"
#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"

// Builds the barcode of VexaGlobals::barcodeKind from geometry: a group at
// the top of the target layer (the layer of replacedArt, or the current
// layer, which must be visible and editable: "NESS"), tagged by
// WriteBarcodeTags, holding the paths and then the texts. On success the
// superseded group in VexaGlobals::replacedBarcodeArt is disposed of (when no
// replacedArt is given) and the new group takes its place there. On any
// failure after the group was made, the group is disposed of again and the
// superseded one, replacedBarcodeArt and the selection are left as they were.
ResultCode BuildBarcodeArt(ArtHandle replacedArt, BarcodeGeometry& geometry, int32_t transparentBackground,
                           int32_t showText, int32_t outlineText, int32_t fromDataMerge);

// While one lives, BuildBarcodeArt sets *changed just before it makes its
// group: a caller that takes back only a run that changed the document
// learns whether the build got that far. Scopes nest.
class BuildChangeWatch {
 public:
  explicit BuildChangeWatch(bool* changed);
  ~BuildChangeWatch();
  BuildChangeWatch(const BuildChangeWatch&) = delete;
  BuildChangeWatch& operator=(const BuildChangeWatch&) = delete;

 private:
  bool* previous_;
};

// The drawing routines of BuildBarcodeArt. container and lastArt are in and
// out; a path whose point count is outside 1..4 makes no object (result 0,
// lastArt unchanged).
// A new path, filled white when filled is set, stroked black when its width
// is positive; in a new sub-group of container when its groupMode is 1.
ResultCode CreatePolygonArt(const PathInfo& path, ArtHandle* container, int32_t filled, ArtHandle* lastArt,
                            int32_t pointCount);
// A copy of lastArt directly above it with the path's points (at most two);
// stroked with the path's width when it is positive, unstroked otherwise.
ResultCode DuplicateBarArt(const PathInfo& path, ArtHandle* lastArt, int32_t pointCount);
// As CreatePolygonArt in the path's colour; the fill is left out only for the
// first path of a run when the symbol is not opaque.
ResultCode CreateColoredPolygonArt(const PathInfo& path, ArtHandle* container, int32_t firstOfRun, int32_t opaque,
                                   ArtHandle* lastArt);
// A copy of lastArt directly above it with the path's points, style unchanged.
ResultCode DuplicateModuleArt(const PathInfo& path, ArtHandle* lastArt, int32_t pointCount);
// A point-text object for the text item (in a new sub-group of container when
// its groupMode is 1), with its features, moved into place.
ResultCode CreateTextArt(const TextInfo& text, ArtHandle* container, ArtHandle* textArt);
