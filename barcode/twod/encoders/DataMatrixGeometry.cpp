/*
 * Turns a Data Matrix module grid into drawable geometry and places it on the page.
 * BuildDataMatrixGeometry frees the geometry, then allocates one path per dark module plus one for
 * the background, and one text item when there is a caption. Path 0 is the background, covering
 * the symbol and its quiet zone. AddDataMatrixModuleRects fills the paths from index 1, one
 * rectangle per dark module. PlaceDataMatrixCaption and DataMatrixCaptionText set up the caption.
 * ScaleAndPlace then maps everything through the placement matrix. Local coordinates run downward
 * as negative y: the top is 0 and the bottom is -h.
 */
#include "barcode/twod/encoders/DataMatrixGeometry.h"

#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"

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

int CountDark(const DataMatrixModules& m) {
  int n = 0;
  for (uint8_t d : m.dark) n += d != 0 ? 1 : 0;
  return n;
}

}  // namespace

std::string DataMatrixCaptionText(std::string_view utf8) {
  // Text of up to 254 bytes is kept whole. Longer text is cut to the prefix length WholeUtf8Prefix
  // gives for 251 bytes, and three dots are appended.
  if (utf8.size() <= 254) return std::string(utf8);
  return std::string(utf8.data(), WholeUtf8Prefix(utf8.data(), 251)) + "...";
}

DataMatrixCaptionAnchor PlaceDataMatrixCaption(int alignment, double w, double h, double j, double a, double d) {
  // Table of positions: above (0-2), below (3-5), left (6-8), right (9-11).
  switch (alignment) {
    case 0: return {j, d, kJustifyLeft};
    case 1: return {w / 2, d, kJustifyCentre};
    case 2: return {w - j, d, kJustifyRight};
    case 3: return {j, -(h + a), kJustifyLeft};
    case 5: return {w - j, -(h + a), kJustifyRight};
    case 6: return {0, -(j + a), kJustifyRight};
    case 7: return {0, -h / 2 - (a - d) / 2, kJustifyRight};
    case 8: return {0, -(h - j) + d, kJustifyRight};
    case 9: return {w, -(j + a), kJustifyLeft};
    case 10: return {w, -h / 2 - (a - d) / 2, kJustifyLeft};
    case 11: return {w, -(h - j) + d, kJustifyLeft};
    // Alignment 4, and any value outside 0-11, lands here: centred below the symbol. For example,
    // w=100, h=80, a=10 gives (50, -90).
    default: return {w / 2, -(h + a), kJustifyCentre};
  }
}

int AddDataMatrixModuleRects(RealPoint origin, const DataMatrixModules& m, PathInfo* paths, int firstPath,
                             const DataMatrixGeometrySettings& s) {
  const double a = Pt(s.moduleSize);
  // Half the correction, in thousandths, is added on every side. For example, correction 100
  // pushes each edge out by Pt(0.05), so adjacent dark modules overlap.
  const double grow = Pt(s.correction / 2 / 1000);
  const HostColor dark = Gray(s.reverse ? 0 : 1);
  int count = 0;
  for (int r = 0; r < m.rows; ++r) {
    for (int c = 0; c < m.columns; ++c) {
      if (!m.At(r, c)) continue;
      const double left = origin.x + (c + s.quietZone) * a;
      const double top = origin.y - (r + s.quietZone) * a;
      // The caller must provide paths up to firstPath plus the number of dark modules, since one
      // path is written per dark module.
      PathInfo& path = paths[firstPath + count];
      WriteRect(path, left - grow, top + grow, left + a + grow, top - a - grow);
      path.groupMode = kGroupCurrent;
      path.color = dark;
      ++count;
    }
  }
  return count;
}

ResultCode BuildDataMatrixGeometry(const DataMatrixModules& m, const DataMatrixGeometrySettings& s,
                                   const DataMatrixCaption* caption, BarcodeGeometry& g, const RealMatrix& placement) {
  // A cancelled build or an empty grid returns 0 and leaves g untouched.
  if (g.cancelled || m.rows <= 0 || m.columns <= 0) return 0;
  // Step: exactly the paths the symbol draws, and the caption's item.
  g.Free();
  // This count must match what AddDataMatrixModuleRects writes from index 1: the background plus
  // one path per dark module.
  g.pathCount = 1 + CountDark(m);
  if (ResultCode r = g.AllocatePaths()) {
    // The count is zeroed so it matches the arrays left empty by the failed allocation.
    g.pathCount = 0;
    return r;
  }
  if (caption != nullptr) {
    g.textCount = 1;
    if (ResultCode r = g.AllocateTexts()) {
      g.textCount = 0;
      return r;
    }
  }
  // Step: the background over the quiet zone, uncorrected.
  const double w = Pt((m.columns + 2.0 * s.quietZone) * s.moduleSize);
  const double h = Pt((m.rows + 2.0 * s.quietZone) * s.moduleSize);
  WriteRect(g.paths[0], 0, 0, w, -h);
  g.paths[0].groupMode = caption != nullptr ? kGroupOpenSub : kGroupBarcode;
  g.paths[0].color = Gray(s.reverse ? 1 : 0);
  // Step: the modules.
  g.pathCount = 1 + AddDataMatrixModuleRects(RealPoint{0, 0}, m, g.paths, 1, s);
  // Step: the caption at its position, then its offsets.
  if (caption != nullptr) {
    // The inset is the quiet-zone width, so left and right captions line up with the symbol's edge
    // rather than the background's.
    const double inset = Pt(s.quietZone * s.moduleSize);
    const DataMatrixCaptionAnchor at =
        PlaceDataMatrixCaption(caption->alignment, w, h, inset, caption->ascent, caption->descent);
    TextInfo& item = g.texts[0];
    item = TextInfo{};
    item.fontIndex = caption->fontIndex;
    item.leading = 0;
    WriteTextItem(item, DataMatrixCaptionText(caption->text), at.x + caption->offsetX, at.y + caption->offsetY,
                  caption->size, at.justification, kGroupBarcode);
  }
  // Step: onto the page.
  Placing placing{};
  placing.scale = 1;
  placing.placement = placement;
  placing.tracking = caption != nullptr ? caption->tracking : 0;
  placing.horizontalScale = caption != nullptr ? caption->horizontalScale : 100;
  ScaleAndPlace(g, g.pathCount, g.textCount, placing);
  return 0;
}
