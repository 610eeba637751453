// Geometry of ITF in the builder's steps: lay out, bars, frame and bearers,
// digit texts, scale and place.
#include "barcode/linear/encoders/ITFSymbol.h"

#include "barcode/linear/encoders/TwoOfFive.h"
#include "core/EncodedSymbol.h"
#include "core/LinearSymbol.h"

namespace {

constexpr int kStartBars = 2, kPairBars = 5, kStopBars = 2;

LinearFrameSpec FrameSpec(const Params_ITF& r) {
  return LinearFrameSpec{r.bearerBarType, r.bearerBarWidth, r.leftMargin, r.rightMargin,
                         r.topMargin,     r.bottomMargin,   r.barHeight};
}

// 6, 14 or 16 digits.
bool Drawable(std::string_view digits) {
  if (ITFVariantOf(digits) == ITFVariant::kNone) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

uint8_t PatternOf(char digit) { return ITFDigitPatterns[static_cast<size_t>(digit - '0')]; }

// The bars' pattern of a pair: the first digit's bits in the bars, the
// second's in the spaces, element 1 in bit 9.
uint32_t PairPattern(uint8_t barPattern, uint8_t spacePattern) {
  uint32_t pattern = 0;
  for (int bit = 4; bit >= 0; --bit)
    pattern = (pattern << 2) | (((barPattern >> bit) & 1u) << 1) | ((spacePattern >> bit) & 1u);
  return pattern;
}

// The elements from pen.x on: start, pairs, stop; bars written unless null.
void WriteSymbolBars(PathInfo* bars, RealPoint* pen, std::string_view digits, double wide, double narrow,
                     double barHeight, double topExtension, double bottomExtension) {
  const double top = pen->y + topExtension, bottom = pen->y - barHeight - bottomExtension;
  WriteNarrowWideRun(bars, &pen->x, 0, 4, narrow, wide, top, bottom);  // the start: four narrow elements
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    PathInfo* pair = bars != nullptr ? bars + kStartBars + kPairBars * (i / 2) : nullptr;
    AddInterleaved2of5DigitPair(pair, pen, PatternOf(digits[i]), PatternOf(digits[i + 1]), wide, narrow, barHeight,
                                topExtension, bottomExtension);
  }
  PathInfo* stop = bars != nullptr ? bars + kStartBars + kPairBars * (digits.size() / 2) : nullptr;
  AddInterleaved2of5StopPattern(stop, pen, wide, narrow, barHeight, topExtension, bottomExtension);
}

// Where the variant's digits begin, from the bars' left edge.
double VariantXPosition(const Params_ITF& r, std::string_view digits) {
  switch (ITFVariantOf(digits)) {
    case ITFVariant::kITF14: return r.text14XPosition;
    case ITFVariant::kITF16: return r.text16XPosition;
    default: return r.text6XPosition;
  }
}

enum Alignment : int16_t { kStandard = 0, kLeft = 1, kCentre = 2, kRight = 3, kSolid = 4 };

int16_t AlignmentOf(const Params_ITF& r) {
  return r.textAlignment >= kStandard && r.textAlignment <= kSolid ? r.textAlignment : int16_t{kStandard};
}

int TextCount(const Params_ITF& r, const SymbolTexts& t) {
  return AlignmentOf(r) == kStandard ? static_cast<int>(t.symbolData.size()) : 1;
}

// --- texts

void WriteTexts(const LinearFrame& f, double penEnd, const Params_ITF& r, const SymbolTexts& t, TextInfo* items,
                int count) {
  FontInfo font = r.font;
  font.Resolve(0);
  for (int i = 0; i < count; ++i) {
    items[i] = TextInfo{};
    items[i].fontIndex = font.fontIndex;
  }
  const double y = f.y0 - Pt(r.barHeight) - Pt(r.textVerticalPosition);
  const double size = r.font.size;
  const double variantX = f.x0 + Pt(VariantXPosition(r, t.symbolData));
  switch (AlignmentOf(r)) {
    case kStandard: {
      RealPoint pen{variantX, y};
      AddITFDigitTexts(items, &pen, t.symbolData, Pt(r.textCharPitch), font.fontIndex, size);
      break;
    }
    case kLeft: WriteTextItem(items[0], t.display, f.x0, y, size, kJustifyLeft, kGroupBarcode); break;
    case kCentre:
      WriteTextItem(items[0], t.display, f.x0 + (penEnd - f.x0) / 2, y, size, kJustifyCentre, kGroupBarcode);
      break;
    case kRight: WriteTextItem(items[0], t.display, penEnd, y, size, kJustifyRight, kGroupBarcode); break;
    default: WriteTextItem(items[0], t.display, variantX, y, size, kJustifyLeft, kGroupBarcode);
  }
}

}  // namespace

void AddInterleaved2of5StopPattern(PathInfo* bars, RealPoint* pen, double wide, double narrow, double barHeight,
                                   double topExtension, double bottomExtension) {
  WriteNarrowWideRun(bars, &pen->x, 0b100, 3, narrow, wide, pen->y + topExtension,
                     pen->y - barHeight - bottomExtension);
}

void AddInterleaved2of5DigitPair(PathInfo* bars, RealPoint* pen, uint8_t barPattern, uint8_t spacePattern,
                                 double wide, double narrow, double barHeight, double topExtension,
                                 double bottomExtension) {
  WriteNarrowWideRun(bars, &pen->x, PairPattern(barPattern, spacePattern), 10, narrow, wide, pen->y + topExtension,
                     pen->y - barHeight - bottomExtension);
}

int AddITFDigitTexts(TextInfo* items, RealPoint* pen, std::string_view digits, double pitch, int16_t fontIndex,
                     double size) {
  // The digits after which a group ends, by variant.
  static constexpr size_t kITF6Ends[] = {5, 0, 0}, kITF14Ends[] = {3, 8, 13}, kITF16Ends[] = {5, 10, 15};
  const size_t* groupEnds = nullptr;
  switch (ITFVariantOf(digits)) {
    case ITFVariant::kITF6: groupEnds = kITF6Ends; break;
    case ITFVariant::kITF14: groupEnds = kITF14Ends; break;
    case ITFVariant::kITF16: groupEnds = kITF16Ends; break;
    default: return 0;
  }
  for (size_t i = 0; i < digits.size(); ++i) {
    WriteTextItem(items[i], digits.substr(i, 1), pen->x, pen->y, size, kJustifyCentre,
                  i == 0 ? kGroupOpenSub : kGroupCurrent);
    items[i].fontIndex = fontIndex;
    pen->x += pitch;
    for (int k = 0; k < 3; ++k)
      if (i + 1 == groupEnds[k]) pen->x += pitch;
  }
  return static_cast<int>(digits.size());
}

int ITFPathCount(const Params_ITF& r) {
  int digits = 0;
  switch (static_cast<ITFVariant>(r.variant)) {
    case ITFVariant::kITF14: digits = 14; break;
    case ITFVariant::kITF16: digits = 16; break;
    case ITFVariant::kITF6: digits = 6; break;
    default: return 0;
  }
  return LayOutLinearFrame(FrameSpec(r)).firstBarPath + kStartBars + kPairBars * digits / 2 + kStopBars;
}

double ITFSymbolWidth(const Params_ITF& r, std::string_view symbolData) {
  if (!Drawable(symbolData)) return -1;
  // In millimetres throughout: the pen only measures.
  RealPoint pen{0, 0};
  WriteSymbolBars(nullptr, &pen, symbolData, r.narrowWidth * r.wideRatio, r.narrowWidth, 0, 0, 0);
  return LinearReadOutWidth(pen.x, r.sizeDisplayMode, FrameSpec(r));
}

ResultCode BuildITFSymbol(const Params_ITF& r, const SymbolTexts& t, BarcodeGeometry& g, const RealMatrix& placement) {
  if (g.cancelled) return 0;
  if (!Drawable(t.symbolData)) return kResultBadData;
  const LinearFrame f = LayOutLinearFrame(FrameSpec(r));
  const int pathCount = f.firstBarPath + kStartBars + kPairBars * static_cast<int>(t.symbolData.size() / 2) + kStopBars;
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;
  const bool withText = r.showText && g.texts != nullptr && g.textCount > 0 && !t.display.empty();
  const int textCount = withText ? TextCount(r, t) : 0;
  // The allocator always adds one spare record beyond textCount.
  if (withText && textCount > g.textCount + 1) return kResultBadData;

  g.pathCount = pathCount;
  const double narrow = Pt(r.narrowWidth);
  RealPoint pen{f.x0, f.y0};
  WriteSymbolBars(g.paths + f.firstBarPath, &pen, t.symbolData, narrow * r.wideRatio, narrow, Pt(r.barHeight),
                  f.barTop - f.y0, f.y0 - Pt(r.barHeight) - f.barBottom);
  WriteLinearFrame(f, LinearFrameWidth(f, pen.x), withText, g.paths);
  if (withText) WriteTexts(f, pen.x, r, t, g.texts, textCount);
  g.textCount = textCount;
  // The bearer bars keep the width asked for: the correction is for the bars.
  Placing placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale};
  placing.uncorrectedPaths = f.firstBarPath;
  ScaleAndPlace(g, pathCount, textCount, placing);
  return 0;
}

// --- through the shared state

double GetITFSymbolWidth(const Params_ITF& record) { return ITFSymbolWidth(record, PublishedSymbolTexts().symbolData); }

ResultCode BuildITFSymbol(const Params_ITF& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  if (geometry.cancelled) return 0;
  return BuildITFSymbol(record, PublishedSymbolTexts(), geometry, placement);
}
