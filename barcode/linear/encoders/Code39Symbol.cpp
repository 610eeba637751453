// Geometry of Code 39 in the builder's steps: lay out, bars, frame and
// bearers, texts, scale and place.
#include "barcode/linear/encoders/Code39Symbol.h"

#include <string>
#include <vector>

#include "barcode/linear/encoders/Code39.h"
#include "core/EncodedSymbol.h"
#include "core/LinearSymbol.h"

namespace {

constexpr int kElementsPerChar = 9;
constexpr int kBarsPerChar = 5;

LinearFrameSpec FrameSpec(const Params_CODE39& r) {
  return LinearFrameSpec{r.bearerBarType, r.bearerBarWidth, r.leftMargin, r.rightMargin,
                         r.topMargin,     r.bottomMargin,   r.barHeight};
}

uint16_t PatternOf(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < Code39Table.size() ? Code39Table[b].pattern : 0;
}

bool Drawable(std::string_view symbolData) {
  if (symbolData.empty()) return false;
  for (char c : symbolData)
    if (PatternOf(c) == 0) return false;
  return true;
}

// --- lay out

// Everything the bars and texts are placed by, in points.
struct Code39Layout {
  LinearFrame frame;
  double narrow, wide, gap;
  std::vector<double> charLeft, charRight;  // each character's pen range
  double penEnd;                            // after the last character, without its gap
};

Code39Layout LayOut(const Params_CODE39& r, std::string_view symbolData) {
  Code39Layout l;
  l.frame = LayOutLinearFrame(FrameSpec(r));
  l.narrow = Pt(r.narrowWidth);
  l.wide = l.narrow * r.wideRatio;
  l.gap = Pt(r.charGap);
  double x = l.frame.x0;
  for (size_t i = 0; i < symbolData.size(); ++i) {
    if (i > 0) x += l.gap;
    l.charLeft.push_back(x);
    RealPoint pen{x, 0};
    AddCode39Char(nullptr, &pen, PatternOf(symbolData[i]), l.wide, l.narrow, 0, 0, 0);
    x = pen.x;
    l.charRight.push_back(x);
  }
  l.penEnd = x;
  return l;
}

// --- bars

void WriteBars(const Code39Layout& l, const Params_CODE39& r, std::string_view symbolData, PathInfo* paths) {
  const LinearFrame& f = l.frame;
  for (size_t i = 0; i < symbolData.size(); ++i) {
    RealPoint pen{l.charLeft[i], f.y0};
    AddCode39Char(paths + f.firstBarPath + kBarsPerChar * i, &pen, PatternOf(symbolData[i]), l.wide, l.narrow,
                  Pt(r.barHeight), f.barTop - f.y0, f.y0 - Pt(r.barHeight) - f.barBottom);
  }
}

// --- texts

enum Alignment : int16_t { kStandard = 0, kLeft = 1, kCentre = 2, kRight = 3, kSolid = 4 };

int16_t EffectiveAlignment(const Params_CODE39& r, const SymbolTexts& t) {
  const int16_t a = r.textAlignment >= kStandard && r.textAlignment <= kSolid ? r.textAlignment : int16_t{kStandard};
  // One character under each symbol character needs as many of each.
  if (a == kStandard && t.display.size() != t.symbolData.size()) return kCentre;
  return a;
}

int TextCount(const Params_CODE39& r, const SymbolTexts& t) {
  return EffectiveAlignment(r, t) == kStandard ? static_cast<int>(t.display.size()) : 1;
}

void WriteTexts(const Code39Layout& l, const Params_CODE39& r, const SymbolTexts& t, TextInfo* items, int count) {
  FontInfo font = r.font;
  font.Resolve(0);
  for (int i = 0; i < count; ++i) {
    items[i] = TextInfo{};
    items[i].fontIndex = font.fontIndex;
  }
  const double y = l.frame.y0 - Pt(r.barHeight) - Pt(r.textVerticalPosition);
  const double size = r.font.size;
  const int16_t alignment = EffectiveAlignment(r, t);
  if (alignment == kStandard) {
    // The characters form their own sub-group, opened by the first printed one.
    bool opened = false;
    const size_t last = t.display.size() - 1;
    for (size_t i = 0; i < t.display.size(); ++i) {
      const bool frameChar = i == 0 || i == last;
      const std::string_view text = frameChar && !r.printStartStop ? std::string_view() : t.display.substr(i, 1);
      const int16_t groupMode = !text.empty() && !opened ? kGroupOpenSub : kGroupCurrent;
      opened = opened || !text.empty();
      WriteTextItem(items[i], text, (l.charLeft[i] + l.charRight[i]) / 2, y, size, kJustifyCentre, groupMode);
    }
    return;
  }
  std::string_view line = t.display;
  if (!r.printStartStop) line = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string_view();
  switch (alignment) {
    case kCentre:
      WriteTextItem(items[0], line, (l.frame.x0 + l.penEnd) / 2, y, size, kJustifyCentre, kGroupBarcode);
      break;
    case kRight:
      WriteTextItem(items[0], line, l.penEnd, y, size, kJustifyRight, kGroupBarcode);
      break;
    default:  // left and solid
      WriteTextItem(items[0], line, l.frame.x0, y, size, kJustifyLeft, kGroupBarcode);
  }
}

}  // namespace

void AddCode39Char(PathInfo* bars, RealPoint* pen, uint16_t pattern, double wide, double narrow, double barHeight,
                   double topExtension, double bottomExtension) {
  WriteNarrowWideRun(bars, &pen->x, pattern, kElementsPerChar, narrow, wide, pen->y + topExtension,
                     pen->y - barHeight - bottomExtension);
}

double Code39SymbolWidth(const Params_CODE39& r, std::string_view symbolData) {
  if (!Drawable(symbolData)) return -1;
  // In millimetres throughout: the pen only measures.
  double x = 0;
  for (size_t i = 0; i < symbolData.size(); ++i) {
    if (i > 0) x += r.charGap;
    RealPoint pen{x, 0};
    AddCode39Char(nullptr, &pen, PatternOf(symbolData[i]), r.narrowWidth * r.wideRatio, r.narrowWidth, 0, 0, 0);
    x = pen.x;
  }
  return LinearReadOutWidth(x, r.sizeDisplayMode, FrameSpec(r));
}

ResultCode BuildCode39Symbol(const Params_CODE39& r, const SymbolTexts& t, BarcodeGeometry& g,
                             const RealMatrix& placement) {
  if (g.cancelled) return 0;
  if (!Drawable(t.symbolData)) return kResultBadData;
  const Code39Layout l = LayOut(r, t.symbolData);
  const int pathCount = l.frame.firstBarPath + kBarsPerChar * static_cast<int>(t.symbolData.size());
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;
  const bool withText = r.showText && g.texts != nullptr && g.textCount > 0 && !t.display.empty();
  const int textCount = withText ? TextCount(r, t) : 0;
  // The allocator always adds one spare record beyond textCount.
  if (withText && textCount > g.textCount + 1) return kResultBadData;

  g.pathCount = pathCount;
  WriteLinearFrame(l.frame, LinearFrameWidth(l.frame, l.penEnd), withText, g.paths);
  WriteBars(l, r, t.symbolData, g.paths);
  if (withText) WriteTexts(l, r, t, g.texts, textCount);
  g.textCount = textCount;
  ScaleAndPlace(g, pathCount, textCount,
                Placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale});
  return 0;
}

// --- through the shared state

double GetCode39SymbolWidth(const Params_CODE39& record) {
  return Code39SymbolWidth(record, PublishedSymbolTexts().symbolData);
}

ResultCode BuildCode39Symbol(const Params_CODE39& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  if (geometry.cancelled) return 0;
  return BuildCode39Symbol(record, PublishedSymbolTexts(), geometry, placement);
}
