// The toolkit every symbol builder draws with: lengths in points (the
// encoders think in millimetres), bars, lines and the background as
// PathInfo records, text items, and the last step that scales the symbol and
// places it on the page.
#pragma once
#include <cstdint>
#include <string_view>

#include "core/BarcodeGeometry.h"

constexpr double kPointsPerMm = 72.0 / 25.4;
// Millimetres in points.
constexpr double Pt(double mm) { return mm * kPointsPerMm; }

// Where a path or text item goes (PathInfo::groupMode, TextInfo::groupMode).
enum GroupMode : int16_t {
  kGroupBarcode = 0,   // straight into the barcode group
  kGroupOpenSub = 1,   // opens a sub-group for what follows
  kGroupCurrent = 2,   // into the container opened last
};

// TextInfo::justification.
enum Justification : int16_t { kJustifyLeft = 0, kJustifyRight = 1, kJustifyCentre = 2 };

// The records' bearer-bar types.
enum BearerType : int16_t { kBearerFrame = 0, kBearerTopBottom = 1, kBearerNone = 2 };

// A path's point that is a corner with no handles.
void SetAnchor(PathSegment& segment, RealPoint p);
RealPoint ApplyMatrix(const RealMatrix& m, RealPoint p);

// A black bar from left to right (points): a two-point line at its centre
// from top to bottom, stroked with its width, into the current container.
void WriteBar(PathInfo& path, double left, double right, double top, double bottom);
// A black stroked line of two points.
void WriteLine(PathInfo& path, RealPoint from, RealPoint to, double width);
// The background: the closed rectangle (0, 0) (width, 0) (width, -height)
// (0, -height), stroked with strokeWidth (a frame bearer) or filled when 0.
void WriteBackground(PathInfo& path, double width, double height, double strokeWidth, int16_t groupMode);

// One text item; the text is cut at a whole UTF-8 character to 255 bytes.
void WriteTextItem(TextInfo& item, std::string_view text, double x, double y, double size, int16_t justification,
                   int16_t groupMode);

// Lengthens the two-point paths first .. first + count - 1 by amount (points)
// at both ends along their own line, in symbol coordinates before
// ScaleAndPlace, so that a turned placement keeps the bars straight. A path
// of another point count, or of zero length, is left as it is.
void ExtendBarEnds(BarcodeGeometry& geometry, int32_t first, int32_t count, double amount);

// The last step of every linear builder: scales the first pathCount paths and
// textCount text items by scale, then places them by placement; strokes are
// scaled and every path but the background gets the bar-width correction
// (thousandths of a mm, unscaled; a width of 0 or less becomes 0); each text
// item takes the transform, the tracking and the horizontal scale.
struct Placing {
  double scale;
  RealMatrix placement;
  double barWidthCorrection;  // 1/1000 mm
  double tracking;
  double horizontalScale;
  // The first paths that keep their scaled width without the correction:
  // the background, and bearer lines a kind keeps at the width asked for.
  int32_t uncorrectedPaths = 1;
};
void ScaleAndPlace(BarcodeGeometry& geometry, int32_t pathCount, int32_t textCount, const Placing& placing);

// Writes bars as WriteBar does, or, given the placement, straight into their
// final place: what ExtendBarEnds (by extension, when extend) and then
// ScaleAndPlace would do to the bar, with the same arithmetic in the same
// order, so the records are the same to the bit but written in one pass
// instead of three. The bars count as corrected paths; the builder still
// places the background and the texts with ScaleAndPlace (pathCount 1).
class BarWriter {
 public:
  BarWriter() = default;
  BarWriter(const Placing& placing, bool extend, double extension);
  void operator()(PathInfo& path, double left, double right, double top, double bottom) const;
  // One row of element widths (a negative width counts as its size) from x:
  // each element spans [x, x + |w| * module) with x advancing, and every
  // other one, the first when firstDark, becomes a bar from top to bottom at
  // paths[*index], *index advancing. Returns the x after the row. The same
  // bars as a loop over operator(), with the row's common work done once.
  double Row(const int* widths, int count, bool firstDark, double x, double module, double top, double bottom,
             PathInfo* paths, int* index) const;
  // Rows of element widths one under the other, rowHeight apart, each from
  // x0: a negative width starts a further row (the first one too, lowered
  // from *top). The dark elements are those of odd index in the whole list
  // (evenDark: of even index), or, with perRow, every other one of each row,
  // its first light. *top receives the last row's top; returns the x after
  // the last row.
  double Rows(const int* widths, int count, bool evenDark, bool perRow, double x0, double module, double* top,
              double rowHeight, PathInfo* paths, int* index) const;
  // One row of modules ('1' dark): each dark run [i, end) becomes the bar
  // from x0 + i * module to x0 + end * module.
  void ModuleRow(std::string_view modules, double x0, double module, double top, double bottom, PathInfo* paths,
                 int* index) const;

 private:
  void Write(PathInfo& path, double left, double right, double top, double bottom) const;

  bool placed_ = false;
  bool extend_ = false;
  double extension_ = 0;
  double scale_ = 1;
  double correction_ = 0;
  RealMatrix matrix_{1, 0, 0, 1, 0, 0};
};
// The runs of '1' in a row of '0' and '1' modules.
int CountDarkRuns(std::string_view modules);
// The writer of bars that also grow along themselves by half the correction
// at each end (page points, so divided by a positive scale; no growth
// otherwise).
BarWriter EndCorrectedBars(const Placing& placing);
