// Geometry of Code 128 in the builder's steps: lay out, bars, frame and
// bearers, text, scale and place.
#include "barcode/linear/encoders/Code128Symbol.h"

#include "barcode/linear/encoders/Code128.h"
#include "core/LinearSymbol.h"
#include "core/SymbolGeometry.h"

namespace {

// Turns checked symbol values into drawing geometry for Code 128. Drawable rejects empty data and
// any value at or above the stop index. LayOut fixes the frame, the module width and where the
// stop ends. BuildCode128Symbol then writes, in order, the frame, the bars of each value followed
// by the stop, and at most one text line, and finally scales and places everything. The path count
// it needs is the frame's first bar path plus three per value plus four for the stop, and the
// caller's buffer must already hold that many.
constexpr int kModulesPerChar = 11;
constexpr int kModulesOfStop = 13;
constexpr int kBarsPerChar = 3;
constexpr int kBarsOfStop = 4;

LinearFrameSpec FrameSpec(const Params_CODE128& r) {
  return LinearFrameSpec{r.bearerBarType, r.bearerBarWidth, r.leftMargin, r.rightMargin,
                         r.topMargin,     r.bottomMargin,   r.barHeight};
}

bool Drawable(std::string_view symbolData) {
  if (symbolData.empty()) return false;
  for (char c : symbolData)
    if (static_cast<unsigned char>(c) >= kCode128StopIndex) return false;
  return true;
}

uint16_t PatternOf(char value) { return Code128PatternTable[static_cast<unsigned char>(value)]; }

// The runs of modules of a pattern as bars, the first module in the highest
// of its bits; the pen moves over every module.
void WriteModuleRuns(PathInfo* bars, RealPoint* pen, uint16_t pattern, int modules, double module, double top,
                     double bottom) {
  // Walks the bits from modules-1 down to 0 and groups equal bits into runs. For example, value 0
  // (widths 212222) is 11011001100, so its runs are bar 2, space 1, bar 2, space 2, bar 2, space
  // 2. That gives three bars, and the pen moves 11 modules.
  int written = 0;
  double x = pen->x;
  int m = modules - 1;
  while (m >= 0) {
    const unsigned bit = (pattern >> m) & 1u;
    int run = 0;
    while (m >= 0 && ((pattern >> m) & 1u) == bit) {
      ++run;
      --m;
    }
    const double w = run * module;
    // With bars null, no bar is written, but the pen still advances.
    if (bit != 0 && bars != nullptr) WriteBar(bars[written++], x, x + w, top, bottom);
    x += w;
  }
  pen->x = x;
}

// --- lay out

// Everything the bars and the text are placed by, in points.
struct Code128Layout {
  LinearFrame frame;
  double module;
  double penEnd;  // after the stop
};

Code128Layout LayOut(const Params_CODE128& r, std::string_view symbolData) {
  Code128Layout l;
  l.frame = LayOutLinearFrame(FrameSpec(r));
  l.module = Pt(r.narrowWidth);
  // The end is 11 modules per value plus 13 for the stop. With 3 values and a 1 pt module, that is
  // 33 + 13 = 46 pt right of x0.
  l.penEnd = l.frame.x0 + l.module * (kModulesPerChar * static_cast<double>(symbolData.size()) + kModulesOfStop);
  return l;
}

// --- bars

void WriteBars(const Code128Layout& l, const Params_CODE128& r, std::string_view symbolData, PathInfo* paths) {
  const LinearFrame& f = l.frame;
  const double height = Pt(r.barHeight);
  // up and down are measured so that each bar spans exactly from barTop to barBottom, whatever the
  // bar height.
  const double up = f.barTop - f.y0, down = f.y0 - height - f.barBottom;
  RealPoint pen{f.x0, f.y0};
  PathInfo* bars = paths + f.firstBarPath;
  for (char value : symbolData) {
    AddCode128Char(bars, &pen, PatternOf(value), l.module, height, up, down);
    // Each symbol character always writes three bars, so the slot pointer advances by a fixed
    // step.
    bars += kBarsPerChar;
  }
  AddCode128StopPattern(bars, &pen, Code128PatternTable[kCode128StopIndex], l.module, height, up, down);
}

// --- text

enum Alignment : int16_t { kStandard = 0, kLeft = 1, kCentre = 2, kRight = 3, kSolid = 4 };

// One line under the bars: the standard format is the centred line, solid
// is set from the left as the left one.
void WriteText(const Code128Layout& l, const Params_CODE128& r, std::string_view display, TextInfo& item) {
  FontInfo font = r.font;
  font.Resolve(0);
  item = TextInfo{};
  item.fontIndex = font.fontIndex;
  const double y = l.frame.y0 - Pt(r.barHeight) - Pt(r.textVerticalPosition);
  // kStandard and kCentre fall through to the default, which centres the line between x0 and the
  // end of the stop.
  switch (r.textAlignment) {
    case kLeft:
    case kSolid:
      WriteTextItem(item, display, l.frame.x0, y, r.font.size, kJustifyLeft, kGroupBarcode);
      break;
    case kRight:
      WriteTextItem(item, display, l.penEnd, y, r.font.size, kJustifyRight, kGroupBarcode);
      break;
    default:
      WriteTextItem(item, display, (l.frame.x0 + l.penEnd) / 2, y, r.font.size, kJustifyCentre, kGroupBarcode);
  }
}

}  // namespace

void AddCode128Char(PathInfo* bars, RealPoint* pen, uint16_t pattern, double module, double barHeight,
                    double topExtension, double bottomExtension) {
  WriteModuleRuns(bars, pen, pattern, kModulesPerChar, module, pen->y + topExtension,
                  pen->y - barHeight - bottomExtension);
}

void AddCode128StopPattern(PathInfo* bars, RealPoint* pen, uint16_t pattern, double module, double barHeight,
                           double topExtension, double bottomExtension) {
  WriteModuleRuns(bars, pen, pattern, kModulesOfStop, module, pen->y + topExtension,
                  pen->y - barHeight - bottomExtension);
}

double Code128SymbolWidth(const Params_CODE128& r, std::string_view symbolData) {
  if (!Drawable(symbolData)) return -1;
  // Same module count as LayOut, times narrowWidth; LinearReadOutWidth then applies the size
  // display mode and the frame.
  const double modules = kModulesPerChar * static_cast<double>(symbolData.size()) + kModulesOfStop;
  return LinearReadOutWidth(modules * r.narrowWidth, r.sizeDisplayMode, FrameSpec(r));
}

ResultCode BuildCode128Symbol(const Params_CODE128& r, const SymbolTexts& t, BarcodeGeometry& g,
                              const RealMatrix& placement) {
  // A cancelled build returns 0 and leaves geometry untouched.
  if (g.cancelled) return 0;
  if (!Drawable(t.symbolData)) return kResultBadData;
  const Code128Layout l = LayOut(r, t.symbolData);
  const int pathCount =
      l.frame.firstBarPath + kBarsPerChar * static_cast<int>(t.symbolData.size()) + kBarsOfStop;
  // Checked before any write, so a short buffer leaves geometry as it was.
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;
  const bool withText = r.showText && g.texts != nullptr && g.textCount > 0 && !t.display.empty();

  // Reports the exact number of paths used, which may be fewer than the caller allocated.
  g.pathCount = pathCount;
  WriteLinearFrame(l.frame, LinearFrameWidth(l.frame, l.penEnd), withText, g.paths);
  WriteBars(l, r, t.symbolData, g.paths);
  if (withText) WriteText(l, r, t.display, g.texts[0]);
  // Reports whether one text record was filled or none.
  g.textCount = withText ? 1 : 0;
  ScaleAndPlace(g, pathCount, g.textCount,
                Placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale});
  return 0;
}

// --- through the shared state

double GetCode128SymbolWidth(const Params_CODE128& record) {
  // Measures the symbolData of the last published data check.
  return Code128SymbolWidth(record, PublishedSymbolTexts().symbolData);
}

ResultCode BuildCode128Symbol(const Params_CODE128& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  if (geometry.cancelled) return 0;
  // Checks cancellation before reading the shared state.
  return BuildCode128Symbol(record, PublishedSymbolTexts(), geometry, placement);
}
