// The book code's geometry, in the builder's steps: frame, the two JAN-13
// symbols, their digits, the ISBN text, scale and place.
#include <string>

#include "barcode/eanupc/encoders/BookEncoders.h"
#include "barcode/eanupc/encoders/EANUPCTables.h"
#include "core/SymbolGeometry.h"

namespace {

constexpr double kSymbolWidthMm = 95 * kEANModuleMm;  // 31.35 mm
constexpr int kSymbolPaths = 30;
constexpr int kDigits = 13;

bool Upper(const Params_BOOK& r) { return r.showUpperSymbol != 0; }
bool Lower(const Params_BOOK& r) { return r.showLowerSymbol != 0; }

// Everything the symbols and texts are placed by, in points, y up, from the
// frame's top-left corner.
struct BookLayout {
  double left, right, top, bottom;  // margins
  double width;                     // one symbol
  double barHeight, gap;
  double upperTop, lowerTop;        // the bars' tops
  double upperBaseline, lowerBaseline;
};

BookLayout LayOut(const Params_BOOK& r) {
  BookLayout l{};
  if (Upper(r) || Lower(r)) {
    l.left = Pt(r.leftMargin);
    l.right = Pt(r.rightMargin);
    l.top = Pt(r.topMargin);
    l.bottom = Pt(r.bottomMargin);
  } else {
    // The text alone: a frame of 3 mm and no height marks the place.
    l.right = Pt(3);
  }
  l.width = Pt(kSymbolWidthMm);
  l.barHeight = Pt(r.barHeight);
  l.gap = Pt(r.symbolGap);
  l.upperTop = -l.top;
  l.lowerTop = -l.top - l.barHeight - l.gap;
  l.upperBaseline = -l.top - l.barHeight - Pt(r.textVerticalPosition);
  l.lowerBaseline = l.upperBaseline - (l.gap + l.barHeight);
  return l;
}

bool SymbolDataFits(std::string_view symbolData) {
  if (symbolData.size() != 2 * kDigits) return false;
  for (char c : symbolData)
    if (c < '0' || c > '9') return false;
  return true;
}

// --- frame

void WriteFrame(const Params_BOOK& r, const BookLayout& l, PathInfo& path) {
  const double w = l.left + l.right + (Upper(r) ? l.width : 0);
  const double h = l.top + l.bottom + (Upper(r) ? l.barHeight : 0) + (Lower(r) ? l.gap + l.barHeight : 0);
  WriteBackground(path, w, h, 0, kGroupOpenSub);
}

// --- the symbols: plain JAN-13, the guards as long as the data bars

int WriteSymbols(const Params_BOOK& r, const BookLayout& l, std::string_view symbolData, PathInfo* paths) {
  int p = 1;
  if (Upper(r)) {
    const double bottom = l.upperTop - l.barHeight;
    p += WriteEAN13Bars(paths + p, l.left, symbolData.substr(0, kDigits), l.upperTop, bottom, bottom);
  }
  if (Lower(r)) {
    const double bottom = l.lowerTop - l.barHeight;
    p += WriteEAN13Bars(paths + p, l.left, symbolData.substr(kDigits, kDigits), l.lowerTop, bottom, bottom);
  }
  return p;
}

// --- texts

struct TextFont {
  int16_t index;
  double size;
};

TextFont ResolvedFont(const FontInfo& stored) { return TextFont{stored.ResolvedIndex(), stored.size}; }

void PutItem(TextInfo& item, const TextFont& font, std::string_view text, double x, double y, int16_t justification,
             int16_t groupMode) {
  // What the writer and the last step leave alone; the rest they set.
  item.fontIndex = font.index;
  item.leading = 0;
  WriteTextItem(item, text, x, y, font.size, justification, groupMode);
}

// One symbol's digits: thirteen items spread over the symbol's width in
// the standard format, otherwise one line.
int PutSymbolDigits(const Params_BOOK& r, const BookLayout& l, const TextFont& font, std::string_view digits,
                    double baseline, TextInfo* items) {
  if (r.textAlignment == 0) {
    for (int i = 0; i < kDigits; ++i)
      PutItem(items[i], font, digits.substr(static_cast<size_t>(i), 1), l.left + (i + 0.5) * l.width / kDigits,
              baseline, kJustifyCentre, i == 0 ? kGroupOpenSub : kGroupCurrent);
    return kDigits;
  }
  double x = l.left;
  int16_t justification = kJustifyLeft;
  if (r.textAlignment == 2) {
    x += l.width / 2;
    justification = kJustifyCentre;
  } else if (r.textAlignment == 3) {
    x += l.width;
    justification = kJustifyRight;
  }
  PutItem(items[0], font, digits, x, baseline, justification, kGroupBarcode);
  return 1;
}

// The ISBN text, with the classification and price on a line of its own or
// after a space.
void PutISBNText(const Params_BOOK& r, std::string_view isbnText, TextInfo& item) {
  std::string text(isbnText);
  double leading = 0;
  if (r.showPriceText) {
    text += r.isbnTwoLines ? "\r" : " ";
    text.append(reinterpret_cast<const char*>(r.priceCode + 1), r.priceCode[0]);
    if (r.isbnTwoLines) leading = r.isbnTextFont.size * r.isbnLineSpacing / 100;
  }
  const bool placed = Upper(r) || Lower(r);
  const int16_t justification =
      r.isbnTextAlignment == 3 ? kJustifyRight : r.isbnTextAlignment == 2 ? kJustifyCentre : kJustifyLeft;
  PutItem(item, ResolvedFont(r.isbnTextFont), text, placed ? r.isbnTextX : 0, placed ? r.isbnTextY : 0,
          justification, Upper(r) ? kGroupOpenSub : kGroupBarcode);
  item.leading = leading;
}

}  // namespace

int BookPathCount(const Params_BOOK& r) {
  if (!Upper(r)) return 1;
  return 1 + kSymbolPaths * (Lower(r) ? 2 : 1);
}

int BookTextCount(const Params_BOOK& r) {
  const int perSymbol = r.textAlignment == 0 ? kDigits : 1;
  const int digitItems = Upper(r) ? perSymbol * (Lower(r) ? 2 : 1) : 0;
  return digitItems + (r.showISBNText ? 1 : 0);
}

ResultCode BuildBookSymbol(const Params_BOOK& r, const BookTexts& texts, BarcodeGeometry& g,
                           const RealMatrix& placement) {
  if (g.cancelled || (Lower(r) && !Upper(r))) return 0;
  const int pathCount = BookPathCount(r);
  const int textCount = BookTextCount(r);
  if (Upper(r) && !SymbolDataFits(texts.symbolData)) return kResultBadData;
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;
  if (textCount > 0 && (g.texts == nullptr || g.textCount < textCount)) return kResultBadData;

  const BookLayout l = LayOut(r);
  g.pathCount = pathCount;
  WriteFrame(r, l, g.paths[0]);
  WriteSymbols(r, l, texts.symbolData, g.paths);

  int t = 0;
  if (Upper(r)) {
    const TextFont font = ResolvedFont(r.font);
    t += PutSymbolDigits(r, l, font, texts.symbolData.substr(0, kDigits), l.upperBaseline, g.texts + t);
    if (Lower(r))
      t += PutSymbolDigits(r, l, font, texts.symbolData.substr(kDigits, kDigits), l.lowerBaseline, g.texts + t);
  }
  const int digitItems = t;
  if (r.showISBNText) PutISBNText(r, texts.isbnText, g.texts[t++]);
  g.textCount = t;

  ScaleAndPlace(g, pathCount, t, Placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale});
  // The ISBN text keeps its own tracking and horizontal scale.
  if (t > digitItems) {
    g.texts[digitItems].tracking = r.isbnTracking;
    g.texts[digitItems].horizontalScale = r.isbnHorizontalScale;
  }
  return 0;
}

bool BookSymbolSize(const Params_BOOK& r, double* widthMm, double* heightMm) {
  double w = 0, h = 0;
  if (Upper(r) || Lower(r)) {
    w = r.leftMargin + kSymbolWidthMm + r.rightMargin;
    h = r.topMargin + r.barHeight + r.bottomMargin;
    if (Upper(r) && Lower(r)) h += r.barHeight + r.symbolGap;
  }
  *widthMm = w;
  *heightMm = h;
  return w >= 0 && h >= 0;
}
