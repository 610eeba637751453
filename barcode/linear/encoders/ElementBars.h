// Linear elements (LinearElements.h) laid out at the record's widths and
// drawn as bars: shared by the builders that take their elements from the
// encoders (the 2 of 5 family, MSI, ITF).
#pragma once
#include <vector>

#include "barcode/linear/encoders/LinearElements.h"
#include "core/BarcodeGeometry.h"

// The widths of the element classes, in one unit.
struct ElementWidths {
  double narrow, wide, wide2, gap;
  double Of(ElementClass e) const;
};

// Where each element begins, starting at x0, and after the last one where
// the symbol ends (elements.size() + 1 values).
std::vector<double> ElementEdges(const LinearElements& symbol, const ElementWidths& widths, double x0);
// A bar for every dark element (even index) into bars, from top down to bottom.
void WriteElementBars(const std::vector<double>& edges, double top, double bottom, PathInfo* bars);
