// DataBar Expanded geometry: the rows of the layout drawn top down (the
// component, its separator, the bar rows with their three-row separators),
// the background and the texts, then the bar-width correction and the
// placement.
#include "barcode/twod/encoders/DataBarExpanded.h"

#include <algorithm>

#include "core/SymbolGeometry.h"

namespace {

// Each dark run of every row (component, separators and bars alike) takes one path, plus one for
// the background. BuildRSSExpandedSymbol refuses a geometry with fewer paths than this.
int LayoutPathCount(const RSSExpandedLayout& l) {
  int count = 1;
  for (const RSSExpandedRow& row : l.rows) count += CountDarkRuns(row.modules);
  return count;
}

// Both separator kinds, the component's and the stacked rows', take the separator height.
double RowHeight(const DataBarOmniOptions& o, RSSExpandedRow::Kind kind) {
  switch (kind) {
    case RSSExpandedRow::kComponent: return Pt(o.compositeRowHeight);
    case RSSExpandedRow::kBars: return Pt(o.barHeight);
    default: return Pt(o.separatorHeight);
  }
}

// An alignment of 0 is read as 2 and so centres. 1 and 4 justify left, 3 right, and every other
// value centres.
int16_t JustificationOf(int16_t alignment) {
  switch (alignment == 0 ? 2 : alignment) {
    case 1:
    case 4: return kJustifyLeft;
    case 3: return kJustifyRight;
    default: return kJustifyCentre;
  }
}

}  // namespace

// For a stacked variant the count is clamped to segmentsPerRow, so the width is that of a full
// row. For example, 10 characters at 4 a row measure as a 4-character row. A variant that builds
// nothing, or a count of 0, gives the margins alone.
double GetRSSExpandedSymbolWidth(const DataBarOmniOptions& o, int symbolChars) {
  const double margins = o.sizeDisplayMode == 1 ? 0 : o.leftMargin + o.rightMargin;
  if (DataBarExpandedComposite(o.variant) < 0 || symbolChars <= 0) return margins;
  int c = symbolChars;
  if (DataBarExpandedStacked(o.variant) && o.segmentsPerRow > 0) c = std::min(c, o.segmentsPerRow);
  return margins + o.moduleWidth * RSSExpandedRowModules(c);
}

// The whole layout is built only to count its paths, so the caller can size g.paths before
// building. The result is 0 when the bits or the component make no symbol.
int RSSExpandedPathCount(const DataBarOmniOptions& o, std::string_view bits, const CompositeComponent* cc) {
  const RSSExpandedLayout l = LayOutRSSExpanded(o.variant, bits, o.segmentsPerRow, cc);
  if (l.rows.empty()) return 0;
  return LayoutPathCount(l);
}

ResultCode BuildRSSExpandedSymbol(const DataBarOmniOptions& o, std::string_view bits, const DataBarOmniTexts& texts,
                                  const CompositeComponent* cc, BarcodeGeometry& g, const RealMatrix& placement) {
  // A cancelled geometry is reset and reported as success, and nothing is drawn.
  if (g.cancelled) {
    g.cancelled = 0;
    return 0;
  }
  const int composite = DataBarExpandedComposite(o.variant);
  if (composite < 0) return kResultBadData;
  // A composite variant needs a component that built. Its own result code is passed on, and a
  // missing component counts as bad data.
  if (composite > 0 && (cc == nullptr || cc->result != 0)) return cc != nullptr ? cc->result : kResultBadData;
  const RSSExpandedLayout l = LayOutRSSExpanded(o.variant, bits, o.segmentsPerRow, cc);
  if (l.rows.empty()) return kResultBadData;
  if (g.paths == nullptr || g.pathCount < LayoutPathCount(l)) return kResultBadData;

  const double module = Pt(o.moduleWidth), left = Pt(o.leftMargin), top = Pt(o.topMargin);
  // The bars go straight to their place; the background and texts are placed last.
  const Placing placing{o.scaleFactor, placement, o.barWidthCorrection, o.tracking, o.horizontalScale};
  const BarWriter bars = EndCorrectedBars(placing);
  int index = 1;  // path 0 is the background, written last
  // y falls from -top by each row's height in turn, so after the loop -y - top is the sum of all
  // row heights.
  double y = -top;
  for (const RSSExpandedRow& row : l.rows) {
    const double height = RowHeight(o, row.kind);
    bars.ModuleRow(row.modules, left + row.column * module, module, y, y - height, g.paths, &index);
    y -= height;
  }
  const double height = -y - top;
  const double rowWidth = l.rowModules * module;
  // The component may pass the rows (two segments a row): the background
  // holds both.
  const double contentWidth = std::max(rowWidth, l.widthModules * module);
  // When texts will follow, the background opens a sub-group for them; otherwise it closes the
  // barcode group on its own.
  const bool haveTexts = g.texts != nullptr && g.textCount > 0;
  const bool textGroup = haveTexts && (o.showText || (o.showCompositeText && composite > 0));
  WriteBackground(g.paths[0], left + contentWidth + Pt(o.rightMargin), top + height + Pt(o.bottomMargin), 0,
                  textGroup ? kGroupOpenSub : kGroupBarcode);
  g.pathCount = index;

  int textCount = 0;
  if (o.showText && haveTexts) {
    // Texts are placed against the widest bar row, not against the component.
    const int16_t justification = JustificationOf(o.textAlignment);
    const double textX = justification == kJustifyLeft    ? left
                         : justification == kJustifyRight ? left + rowWidth
                                                          : left + rowWidth / 2;
    const double textY = -top - height - Pt(o.textVerticalPosition);
    WriteTextItem(g.texts[0], texts.displayText, textX, textY, o.fontSize, justification, kGroupBarcode);
    g.texts[0].fontIndex = o.fontIndex;
    textCount = 1;
    // The second line goes fontSize × compositeAdvance below the first, and only when the geometry
    // holds two text items.
    if (composite > 0 && o.showCompositeText && g.textCount > 1) {
      WriteTextItem(g.texts[1], texts.secondaryText, textX, textY - o.fontSize * o.compositeAdvance, o.fontSize,
                    justification, kGroupBarcode);
      g.texts[1].fontIndex = o.fontIndex;
      textCount = 2;
    }
  }
  g.textCount = textCount;
  // The background and the texts are scaled and placed only now; the bars were placed as they were
  // written.
  ScaleAndPlace(g, 1, textCount, placing);
  return 0;
}
