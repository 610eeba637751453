// DataBar Omnidirectional geometry: the composite component on top, its
// separator, the linear rows with their separators, the background and the
// texts, then the bar-width correction and the placement.
#include <cmath>

#include "barcode/twod/encoders/DataBar.h"
#include "core/SymbolGeometry.h"

namespace {

// Everything the symbol is drawn from, in modules and points.
struct OmniLayout {
  int form = -1;
  bool composite = false;
  bool stacked = false;
  std::vector<int> linear;            // elements, light first, row marker dark
  std::vector<int> compositeSeparator;
  std::vector<int> rowSeparators;     // between the stacked rows
  int rowSeparatorCount = 0;
  double module = 0;                  // points
  double left = 0, right = 0, top = 0, bottom = 0;
  double rowHeight = 0;               // the first linear row
  double lowerRowHeight = 0;
  double separatorHeight = 0;
  double compositeRowHeight = 0;
  double linearHeight = 0;
  double compositeHeight = 0;         // the component and its separator
  double linearX = 0;
};

OmniLayout LayOut(const DataBarOmniOptions& o, std::string_view gtin13, const CompositeComponent* cc) {
  OmniLayout l;
  l.form = DataBarOmniForm(o.variant);
  if (l.form < 0) return l;
  l.composite = DataBarOmniComposite(o.variant) != 0;
  l.stacked = l.form >= kDataBarStacked;
  bool three = false;
  l.linear = ComputeRSS14Elements(gtin13, l.stacked, l.composite, &three);
  if (l.composite && !l.linear.empty())
    l.compositeSeparator = l.stacked ? ComputeRSS14StackedCompositeSeparator(l.linear)
                                     : ComputeRSS14CompositeSeparator(l.linear, three);
  if (!l.linear.empty() && l.form == kDataBarStacked) {
    l.rowSeparators = ComputeRSS14StackedSeparator(l.linear);
    l.rowSeparatorCount = 1;
  } else if (!l.linear.empty() && l.form == kDataBarStackedOmni) {
    l.rowSeparators = ComputeRSS14StackedOmniSeparators(l.linear, three);
    l.rowSeparatorCount = 3;
  }
  l.module = Pt(o.moduleWidth);
  l.left = Pt(o.leftMargin);
  l.right = Pt(o.rightMargin);
  l.top = Pt(o.topMargin);
  l.bottom = Pt(o.bottomMargin);
  l.separatorHeight = Pt(o.separatorHeight);
  l.compositeRowHeight = Pt(o.compositeRowHeight);
  switch (l.form) {
    case kDataBarStandard:
      l.rowHeight = Pt(o.barHeight);
      l.linearHeight = l.rowHeight;
      break;
    case kDataBarTruncated:
      l.rowHeight = Pt(o.truncatedBarHeight);
      l.linearHeight = l.rowHeight;
      break;
    case kDataBarStacked:
      l.rowHeight = Pt(o.stackedRowHeight);
      l.lowerRowHeight = 1.4 * l.rowHeight;
      l.linearHeight = l.rowHeight + l.separatorHeight + l.lowerRowHeight;
      break;
    default:
      l.rowHeight = Pt(o.barHeight);
      l.lowerRowHeight = l.rowHeight;
      l.linearHeight = 2 * l.rowHeight + 3 * l.separatorHeight;
      break;
  }
  if (l.composite && cc != nullptr && cc->result == 0)
    l.compositeHeight = cc->rows * l.compositeRowHeight + l.separatorHeight;
  l.linearX = l.left + (l.composite && !l.stacked ? 5 * l.module : 0);
  return l;
}

// Dark runs of separator rows: light first in every row.
int SeparatorBars(const std::vector<int>& runs) {
  int bars = 0, inRow = 0;
  for (int r : runs) {
    if (r < 0) inRow = 0;
    if (inRow % 2 == 1) ++bars;
    ++inRow;
  }
  return bars;
}

int LayoutPathCount(const OmniLayout& l, const CompositeComponent* cc) {
  int count = 1;
  if (l.composite && cc != nullptr) count += CompositeBarCount(cc->elements);
  count += static_cast<int>(l.linear.size() / 2);
  count += SeparatorBars(l.compositeSeparator) + SeparatorBars(l.rowSeparators);
  return count;
}

// Separator rows from (x0, y) downwards, each separatorHeight high.
void WriteSeparatorRows(const std::vector<int>& runs, double x0, double y, double module, double height,
                        const BarWriter& bars, PathInfo* paths, int* index) {
  bars.Rows(runs.data(), static_cast<int>(runs.size()), false, true, x0, module, &y, height, paths, index);
}

int16_t JustificationOf(int16_t alignment) {
  switch (alignment == 0 ? 2 : alignment) {
    case 1:
    case 4: return kJustifyLeft;
    case 3: return kJustifyRight;
    default: return kJustifyCentre;
  }
}

}  // namespace

double GetRSS14SymbolWidth(const DataBarOmniOptions& o) {
  const double margins = o.sizeDisplayMode == 1 ? 0 : o.leftMargin + o.rightMargin;
  int modules = 0;
  switch (o.variant) {
    case 0:
    case 1: modules = 96; break;
    case 2:
    case 3: modules = 50; break;
    case 5:
    case 6:
    case 10:
    case 11: modules = 101; break;
    case 7:
    case 8:
    case 12:
    case 13: modules = 56; break;
    default: modules = 0; break;
  }
  return margins + o.moduleWidth * modules;
}

int RSS14PathCount(const DataBarOmniOptions& options, std::string_view gtin13, const CompositeComponent* cc) {
  const OmniLayout l = LayOut(options, gtin13, cc);
  if (l.form < 0) return 0;
  return LayoutPathCount(l, cc);
}

ResultCode BuildRSS14Symbol(const DataBarOmniOptions& o, const DataBarOmniTexts& texts, const CompositeComponent* cc,
                            BarcodeGeometry& g, const RealMatrix& placement) {
  if (g.cancelled) return 0;
  const OmniLayout l = LayOut(o, texts.gtin13, cc);
  if (l.form < 0) return kResultBadData;
  if (l.composite && (cc == nullptr || cc->result != 0)) return cc != nullptr ? cc->result : kResultBadData;
  const int pathCount = LayoutPathCount(l, cc);
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;

  // The bars go straight to their place; the background and texts are placed last.
  const Placing placing{o.scaleFactor, placement, o.barWidthCorrection, o.tracking, o.horizontalScale};
  const BarWriter bars = EndCorrectedBars(placing);
  int index = 1;  // path 0 is the background, written last
  // The component, one module in from the left margin, and its separator.
  double compositeRight = 0;
  if (l.composite) {
    double origin[2] = {l.left + l.module, -l.top};
    WriteCompositeBars(cc->elements, origin, g.paths, g.pathCount, &index, l.module, l.compositeRowHeight, bars);
    compositeRight = origin[0] - (l.stacked ? l.module : 0);
    WriteSeparatorRows(l.compositeSeparator, l.linearX, -l.top - cc->rows * l.compositeRowHeight, l.module,
                       l.separatorHeight, bars, g.paths, &index);
  }
  // The linear rows; the marker of the second row brings its separators.
  double x = l.linearX;
  double y = -l.top - l.compositeHeight;
  double rowHeight = l.rowHeight;
  const int n = static_cast<int>(l.linear.size());
  for (int start = 0; start < n;) {
    int end = start + 1;
    while (end < n && l.linear[static_cast<size_t>(end)] >= 0) ++end;
    if (l.linear[static_cast<size_t>(start)] < 0) {
      y -= rowHeight;
      WriteSeparatorRows(l.rowSeparators, l.left, y, l.module, l.separatorHeight, bars, g.paths, &index);
      y -= l.rowSeparatorCount * l.separatorHeight;
      x = l.left;
      rowHeight = l.lowerRowHeight;
    }
    x = bars.Row(l.linear.data() + start, end - start, start % 2 == 1, x, l.module, y, y - rowHeight, g.paths,
                 &index);
    start = end;
  }
  const double linearEnd = l.linear.empty() ? l.linearX : x;
  const double contentRight = compositeRight > linearEnd ? compositeRight : linearEnd;
  const double height = l.linearHeight + l.compositeHeight;

  const bool haveTexts = g.texts != nullptr && g.textCount > 0;
  const bool textGroup = haveTexts && (o.showText || (o.showCompositeText && l.composite));
  WriteBackground(g.paths[0], contentRight + l.right, l.top + height + l.bottom, 0,
                  textGroup ? kGroupOpenSub : kGroupBarcode);
  g.pathCount = index;

  int textCount = 0;
  if (o.showText && haveTexts) {
    const int16_t justification = JustificationOf(o.textAlignment);
    const double textX = justification == kJustifyLeft    ? l.left
                         : justification == kJustifyRight ? linearEnd
                                                          : l.left + (linearEnd - l.left) / 2;
    const double textY = -l.top - height - Pt(o.textVerticalPosition);
    WriteTextItem(g.texts[0], texts.displayText, textX, textY, o.fontSize, justification, kGroupBarcode);
    g.texts[0].fontIndex = o.fontIndex;
    textCount = 1;
    if (l.composite && o.showCompositeText && g.textCount > 1) {
      WriteTextItem(g.texts[1], texts.secondaryText, textX, textY - o.fontSize * o.compositeAdvance, o.fontSize,
                    justification, kGroupBarcode);
      g.texts[1].fontIndex = o.fontIndex;
      textCount = 2;
    }
  }
  g.textCount = textCount;

  ScaleAndPlace(g, 1, textCount, placing);
  return 0;
}
