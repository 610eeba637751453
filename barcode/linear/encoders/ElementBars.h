// Element widths laid out from a pen position and drawn as bars: what the
// builders of the kinds whose encoders give element sequences (Code 11,
// NW-7, Code 93, the 2 of 5 family, MSI) share.
#pragma once
#include <vector>

#include "barcode/linear/encoders/LinearElements.h"
#include "core/BarcodeGeometry.h"

// The points of each element class.
struct ElementClassWidths {
  double narrow, wide, wide2, gap;
};

// Element widths in points by class.
std::vector<double> ElementWidthsOf(const LinearElements& symbol, const ElementClassWidths& widths);
// The left edge of every element from x0 on, and the end of the last one
// (widths.size() + 1 values).
std::vector<double> ElementEdges(const std::vector<double>& widths, double x0);
// The same from the elements and their class widths.
std::vector<double> ElementEdges(const LinearElements& symbol, const ElementClassWidths& widths, double x0);
// A bar for every element at an even place (bars and spaces alternate from a
// bar) between edges, reaching from top down to bottom; into bars (null only
// counts). Returns the bars.
int WriteElementBars(PathInfo* bars, const std::vector<double>& edges, double top, double bottom);
