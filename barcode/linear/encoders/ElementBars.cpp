#include "barcode/linear/encoders/ElementBars.h"

#include "core/SymbolGeometry.h"

double ElementWidths::Of(ElementClass e) const {
  switch (e) {
    case ElementClass::kNarrow: return narrow;
    case ElementClass::kWide: return wide;
    case ElementClass::kWide2: return wide2;
    case ElementClass::kGap: return gap;
  }
  return narrow;
}

std::vector<double> ElementEdges(const LinearElements& symbol, const ElementWidths& widths, double x0) {
  std::vector<double> edges;
  edges.reserve(symbol.elements.size() + 1);
  double x = x0;
  edges.push_back(x);
  for (ElementClass e : symbol.elements) {
    x += widths.Of(e);
    edges.push_back(x);
  }
  return edges;
}

void WriteElementBars(const std::vector<double>& edges, double top, double bottom, PathInfo* bars) {
  for (size_t i = 0, bar = 0; i + 1 < edges.size(); i += 2, ++bar) WriteBar(bars[bar], edges[i], edges[i + 1], top, bottom);
}
