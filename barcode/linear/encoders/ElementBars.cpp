#include "barcode/linear/encoders/ElementBars.h"

#include "core/SymbolGeometry.h"

std::vector<double> ElementWidthsOf(const LinearElements& symbol, const ElementClassWidths& w) {
  std::vector<double> out;
  out.reserve(symbol.elements.size());
  for (ElementClass e : symbol.elements) {
    switch (e) {
      case ElementClass::kNarrow: out.push_back(w.narrow); break;
      case ElementClass::kWide: out.push_back(w.wide); break;
      case ElementClass::kWide2: out.push_back(w.wide2); break;
      case ElementClass::kGap: out.push_back(w.gap); break;
    }
  }
  return out;
}

std::vector<double> ElementEdges(const std::vector<double>& widths, double x0) {
  std::vector<double> edges;
  edges.reserve(widths.size() + 1);
  double x = x0;
  edges.push_back(x);
  for (double w : widths) edges.push_back(x += w);
  return edges;
}

std::vector<double> ElementEdges(const LinearElements& symbol, const ElementClassWidths& widths, double x0) {
  return ElementEdges(ElementWidthsOf(symbol, widths), x0);
}

int WriteElementBars(PathInfo* bars, const std::vector<double>& edges, double top, double bottom) {
  int written = 0;
  for (size_t i = 0; i + 1 < edges.size(); i += 2) {
    if (bars != nullptr) WriteBar(bars[written], edges[i], edges[i + 1], top, bottom);
    ++written;
  }
  return written;
}
