// Geometry of NW-7 in the builder's steps: lay out, bars, frame and bearers,
// texts, scale and place.
#include "barcode/linear/encoders/NW7Symbol.h"

#include <string>
#include <vector>

#include "barcode/linear/encoders/NW7.h"
#include "core/LinearSymbol.h"

namespace {

constexpr int kElementsPerChar = 7;
constexpr int kBarsPerChar = 4;

LinearFrameSpec FrameSpec(const Params_NW7& r) {
  return LinearFrameSpec{r.bearerBarType, r.bearerBarWidth, r.leftMargin, r.rightMargin,
                         r.topMargin,     r.bottomMargin,   r.barHeight};
}

uint8_t PatternOf(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < NW7CharTable.size() && NW7CharTable[b].value >= 0 ? NW7CharTable[b].pattern : 0;
}

bool Drawable(std::string_view symbolData) {
  if (symbolData.empty()) return false;
  for (char c : symbolData)
    if (PatternOf(c) == 0) return false;
  return true;
}

// --- lay out

struct NW7Layout {
  LinearFrame frame;
  double narrow, wide, gap;
  std::vector<double> charLeft, charRight;  // each character's pen range
  double penEnd;                            // after the last character, without its gap
};

NW7Layout LayOut(const Params_NW7& r, std::string_view symbolData) {
  NW7Layout l;
  l.frame = LayOutLinearFrame(FrameSpec(r));
  l.narrow = Pt(r.narrowWidth);
  l.wide = l.narrow * r.wideRatio;
  l.gap = Pt(r.charGap);
  double x = l.frame.x0;
  for (size_t i = 0; i < symbolData.size(); ++i) {
    if (i > 0) x += l.gap;
    l.charLeft.push_back(x);
    RealPoint pen{x, 0};
    AddNW7Char(nullptr, &pen, PatternOf(symbolData[i]), l.wide, l.narrow, 0, 0, 0);
    x = pen.x;
    l.charRight.push_back(x);
  }
  l.penEnd = x;
  return l;
}

// --- bars

void WriteBars(const NW7Layout& l, const Params_NW7& r, std::string_view symbolData, PathInfo* paths) {
  const LinearFrame& f = l.frame;
  for (size_t i = 0; i < symbolData.size(); ++i) {
    RealPoint pen{l.charLeft[i], f.y0};
    AddNW7Char(paths + f.firstBarPath + kBarsPerChar * i, &pen, PatternOf(symbolData[i]), l.wide, l.narrow,
               Pt(r.barHeight), f.barTop - f.y0, f.y0 - Pt(r.barHeight) - f.barBottom);
  }
}

// --- texts

int16_t EffectiveAlignment(const Params_NW7& r, const SymbolTexts& t) {
  const int16_t a = r.textAlignment >= 0 && r.textAlignment <= 4 ? r.textAlignment : int16_t{0};
  // One character under each symbol character needs as many of each.
  if (a == 0 && t.display.size() != t.symbolData.size()) return 2;
  return a;
}

int WriteTexts(const NW7Layout& l, const Params_NW7& r, const SymbolTexts& t, TextInfo* items) {
  FontInfo font = r.font;
  font.Resolve(0);
  const LinearTextPlacement p{EffectiveAlignment(r, t), r.printStartStop != 0, l.frame.x0, l.penEnd,
                              l.frame.y0 - Pt(r.barHeight) - Pt(r.textVerticalPosition), r.font.size,
                              font.fontIndex};
  return WriteLinearTexts(p, t.display, l.charLeft.data(), l.charRight.data(), items);
}

}  // namespace

void AddNW7Char(PathInfo* bars, RealPoint* pen, uint8_t pattern, double wide, double narrow, double barHeight,
                double topExtension, double bottomExtension) {
  WriteNarrowWideRun(bars, &pen->x, pattern, kElementsPerChar, narrow, wide, pen->y + topExtension,
                     pen->y - barHeight - bottomExtension);
}

double NW7SymbolWidth(const Params_NW7& r, std::string_view symbolData) {
  if (!Drawable(symbolData)) return -1;
  // In millimetres throughout: the pen only measures.
  double x = 0;
  for (size_t i = 0; i < symbolData.size(); ++i) {
    if (i > 0) x += r.charGap;
    RealPoint pen{x, 0};
    AddNW7Char(nullptr, &pen, PatternOf(symbolData[i]), r.narrowWidth * r.wideRatio, r.narrowWidth, 0, 0, 0);
    x = pen.x;
  }
  return LinearReadOutWidth(x, r.sizeDisplayMode, FrameSpec(r));
}

ResultCode BuildNW7Symbol(const Params_NW7& r, const SymbolTexts& t, BarcodeGeometry& g, const RealMatrix& placement) {
  if (g.cancelled) return 0;
  if (!Drawable(t.symbolData)) return kResultBadData;
  const NW7Layout l = LayOut(r, t.symbolData);
  const int pathCount = l.frame.firstBarPath + kBarsPerChar * static_cast<int>(t.symbolData.size());
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;
  const bool withText = r.showText && g.texts != nullptr && g.textCount > 0 && !t.display.empty();
  const int textCount = withText ? LinearTextCount(EffectiveAlignment(r, t), t.display) : 0;
  // The allocator always adds one spare record beyond textCount.
  if (withText && textCount > g.textCount + 1) return kResultBadData;

  g.pathCount = pathCount;
  WriteLinearFrame(l.frame, LinearFrameWidth(l.frame, l.penEnd), withText, g.paths);
  WriteBars(l, r, t.symbolData, g.paths);
  if (withText) WriteTexts(l, r, t, g.texts);
  g.textCount = textCount;
  ScaleAndPlace(g, pathCount, textCount,
                Placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale});
  return 0;
}

// --- through the shared state

double GetNW7SymbolWidth(const Params_NW7& record) { return NW7SymbolWidth(record, PublishedSymbolTexts().symbolData); }

ResultCode BuildNW7Symbol(const Params_NW7& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  if (geometry.cancelled) return 0;
  return BuildNW7Symbol(record, PublishedSymbolTexts(), geometry, placement);
}
