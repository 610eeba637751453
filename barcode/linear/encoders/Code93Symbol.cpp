// Geometry of Code 93 in the builder's steps: lay out, bars, frame and
// bearers, text, scale and place.
#include "barcode/linear/encoders/Code93Symbol.h"

#include <numeric>
#include <vector>

#include "barcode/linear/encoders/Code93.h"
#include "barcode/linear/encoders/ElementBars.h"
#include "core/LinearSymbol.h"
#include "core/SymbolGeometry.h"

namespace {

LinearFrameSpec FrameSpec(const Params_CODE93& r) {
  return LinearFrameSpec{r.bearerBarType, r.bearerBarWidth, r.leftMargin, r.rightMargin,
                         r.topMargin,     r.bottomMargin,   r.barHeight};
}

// Element widths in modules times the module width (in the unit of moduleWidth).
std::vector<double> Widths(const std::vector<int>& modules, double moduleWidth) {
  std::vector<double> widths;
  widths.reserve(modules.size());
  for (int m : modules) widths.push_back(m * moduleWidth);
  return widths;
}

// --- lay out

struct Code93Layout {
  LinearFrame frame;
  std::vector<double> edges;  // of every element, points
  double penEnd() const { return edges.back(); }
};

Code93Layout LayOut(const Params_CODE93& r, const std::vector<int>& modules) {
  Code93Layout l;
  l.frame = LayOutLinearFrame(FrameSpec(r));
  l.edges = ElementEdges(Widths(modules, Pt(r.moduleWidth)), l.frame.x0);
  return l;
}

// --- text: the check characters are never printed

// One line; the standard format is centred, as the symbol has no text
// under each character.
void WriteText(const Code93Layout& l, const Params_CODE93& r, std::string_view display, TextInfo* item) {
  FontInfo font = r.font;
  font.Resolve(0);
  const int16_t alignment = r.textAlignment >= 1 && r.textAlignment <= 4 ? r.textAlignment : int16_t{2};
  const LinearTextPlacement p{alignment, true, l.frame.x0, l.penEnd(),
                              l.frame.y0 - Pt(r.barHeight) - Pt(r.textVerticalPosition), r.font.size,
                              font.fontIndex};
  WriteLinearTexts(p, display, nullptr, nullptr, item);
}

}  // namespace

double Code93SymbolWidth(const Params_CODE93& r, std::string_view symbolData) {
  const std::vector<int> modules = Code93Elements(symbolData);
  if (symbolData.empty() || modules.empty()) return -1;
  const int total = std::accumulate(modules.begin(), modules.end(), 0);
  return LinearReadOutWidth(total * r.moduleWidth, r.sizeDisplayMode, FrameSpec(r));
}

ResultCode BuildCode93Symbol(const Params_CODE93& r, const SymbolTexts& t, BarcodeGeometry& g,
                             const RealMatrix& placement) {
  if (g.cancelled) return 0;
  const std::vector<int> modules = Code93Elements(t.symbolData);
  if (t.symbolData.empty() || modules.empty()) return kResultBadData;
  const Code93Layout l = LayOut(r, modules);
  const int pathCount = l.frame.firstBarPath + WriteElementBars(nullptr, l.edges, 0, 0);
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;
  const bool withText = r.showText && g.texts != nullptr && g.textCount > 0 && !t.display.empty();

  g.pathCount = pathCount;
  WriteLinearFrame(l.frame, LinearFrameWidth(l.frame, l.penEnd()), withText, g.paths);
  WriteElementBars(g.paths + l.frame.firstBarPath, l.edges, l.frame.barTop, l.frame.barBottom);
  if (withText) WriteText(l, r, t.display, g.texts);
  g.textCount = withText ? 1 : 0;
  ScaleAndPlace(g, pathCount, g.textCount,
                Placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale});
  return 0;
}

// --- through the shared state

double GetCode93SymbolWidth(const Params_CODE93& record) {
  return Code93SymbolWidth(record, PublishedSymbolTexts().symbolData);
}

ResultCode BuildCode93Symbol(const Params_CODE93& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  if (geometry.cancelled) return 0;
  return BuildCode93Symbol(record, PublishedSymbolTexts(), geometry, placement);
}
