// Geometry of Code 11 in the builder's steps: lay out, bars, frame and
// bearers, text, scale and place.
#include "barcode/linear/encoders/Code11Symbol.h"

#include <numeric>
#include <vector>

#include "barcode/linear/encoders/Code11.h"
#include "barcode/linear/encoders/ElementBars.h"
#include "core/LinearSymbol.h"
#include "core/SymbolGeometry.h"

namespace {

LinearFrameSpec FrameSpec(const Params_CODE11& r) {
  return LinearFrameSpec{r.bearerBarType, r.bearerBarWidth, r.leftMargin, r.rightMargin,
                         r.topMargin,     r.bottomMargin,   r.barHeight};
}

// The element classes in the record's widths, scaled by unit (1: mm, Pt(1): points).
ElementClassWidths ClassWidths(const Params_CODE11& r, double unit) {
  const double narrow = r.narrowWidth * unit;
  return ElementClassWidths{narrow, narrow * r.ratio1, narrow * r.ratio2, r.charGap * unit};
}

// --- lay out

struct Code11Layout {
  LinearFrame frame;
  std::vector<double> edges;  // of every element, points
  double penEnd() const { return edges.back(); }
};

Code11Layout LayOut(const Params_CODE11& r, const LinearElements& elements) {
  Code11Layout l;
  l.frame = LayOutLinearFrame(FrameSpec(r));
  l.edges = ElementEdges(ElementWidthsOf(elements, ClassWidths(r, Pt(1))), l.frame.x0);
  return l;
}

// --- text

// One line; the standard format is centred, as the symbol has no text
// under each character.
void WriteText(const Code11Layout& l, const Params_CODE11& r, std::string_view display, TextInfo* item) {
  FontInfo font = r.font;
  font.Resolve(0);
  const int16_t alignment = r.textAlignment >= 1 && r.textAlignment <= 4 ? r.textAlignment : int16_t{2};
  const LinearTextPlacement p{alignment, true, l.frame.x0, l.penEnd(),
                              l.frame.y0 - Pt(r.barHeight) - Pt(r.textVerticalPosition), r.font.size,
                              font.fontIndex};
  WriteLinearTexts(p, display, nullptr, nullptr, item);
}

}  // namespace

double Code11SymbolWidth(const Params_CODE11& r, std::string_view symbolData) {
  const LinearElements elements = Code11Elements(symbolData);
  if (elements.empty()) return -1;
  const std::vector<double> widths = ElementWidthsOf(elements, ClassWidths(r, 1));
  return LinearReadOutWidth(std::accumulate(widths.begin(), widths.end(), 0.0), r.sizeDisplayMode, FrameSpec(r));
}

ResultCode BuildCode11Symbol(const Params_CODE11& r, const SymbolTexts& t, BarcodeGeometry& g,
                             const RealMatrix& placement) {
  if (g.cancelled) return 0;
  const LinearElements elements = Code11Elements(t.symbolData);
  if (elements.empty()) return kResultBadData;
  const Code11Layout l = LayOut(r, elements);
  const int pathCount = l.frame.firstBarPath + static_cast<int>(elements.BarCount());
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

double GetCode11SymbolWidth(const Params_CODE11& record) {
  return Code11SymbolWidth(record, PublishedSymbolTexts().symbolData);
}

ResultCode BuildCode11Symbol(const Params_CODE11& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  if (geometry.cancelled) return 0;
  return BuildCode11Symbol(record, PublishedSymbolTexts(), geometry, placement);
}
