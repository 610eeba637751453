// The magazine code's geometry, in the builder's steps: background, the
// JAN-13 symbol and its add-on at one height, the two digit lines right of
// the add-on, the magazine-code text, scale and place.
#include <string>

#include "barcode/eanupc/encoders/EANUPCKinds.h"
#include "barcode/eanupc/encoders/EANUPCTables.h"
#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/SymbolGeometry.h"

namespace {

constexpr double kSymbolWidthMm = 95 * kEANModuleMm;  // 31.35 mm
// The digit lines are placed from the end of a five-digit add-on, whatever
// the add-on is.
const double kFiveDigitAddOnMm = EANAddOnModules(5) * kEANModuleMm;  // 15.51 mm

double AddOnWidthMm(int16_t addOnMode) {
  const int digits = AddOnDigits(addOnMode);
  return digits > 0 ? EANAddOnModules(digits) * kEANModuleMm : 0;
}

bool TextsFit(const Params_MAGZ& r, const SymbolTexts& texts) {
  const int digits = AddOnDigits(r.addOnMode);
  if (digits < 0 || texts.symbolData.size() != static_cast<size_t>(13 + digits)) return false;
  for (char c : texts.symbolData)
    if (c < '0' || c > '9') return false;
  return true;
}

struct TextFont {
  int16_t index;
  double size;
};

TextFont ResolvedFont(const FontInfo& stored) { return TextFont{stored.ResolvedIndex(), stored.size}; }

void PutItem(TextInfo& item, const TextFont& font, std::string_view text, double x, double y, int16_t justification) {
  // What the writer and the last step leave alone; the rest they set.
  item.fontIndex = font.index;
  item.leading = 0;
  WriteTextItem(item, text, x, y, font.size, justification, kGroupBarcode);
}

// --- background

void WriteBackgroundPath(const Params_MAGZ& r, PathInfo& path) {
  double width = Pt(r.leftMargin) + Pt(kSymbolWidthMm) + Pt(r.rightMargin);
  if (AddOnDigits(r.addOnMode) > 0) width += Pt(r.symbolGap) + Pt(AddOnWidthMm(r.addOnMode));
  WriteBackground(path, width, Pt(r.topMargin) + Pt(r.barHeight) + Pt(r.bottomMargin), 0, kGroupOpenSub);
}

// --- bars: the guards and the add-on as long as the data bars

void WriteBars(const Params_MAGZ& r, std::string_view symbolData, PathInfo* paths) {
  const double top = -Pt(r.topMargin);
  const double bottom = top - Pt(r.barHeight);
  const double x0 = Pt(r.leftMargin);
  int p = 1;
  p += WriteEAN13Bars(paths + p, x0, symbolData.substr(0, 13), top, bottom, bottom);
  if (symbolData.size() > 13)
    WriteEANAddOnBars(paths + p, x0 + Pt(kSymbolWidthMm) + Pt(r.symbolGap), symbolData.substr(13), top, bottom);
}

// --- texts

int PutTexts(const Params_MAGZ& r, const SymbolTexts& texts, TextInfo* items) {
  const TextFont font = ResolvedFont(r.font);
  const double top = -Pt(r.topMargin);
  const double x = Pt(r.leftMargin) + Pt(kSymbolWidthMm) + Pt(r.symbolGap) + Pt(kFiveDigitAddOnMm) + Pt(r.janTextX);
  const double y = top + Pt(r.janTextY);
  PutItem(items[0], font, texts.display, x, y, kJustifyRight);
  PutItem(items[1], font, texts.secondary, x, y - r.font.size * r.janLineSpacing, kJustifyRight);
  if (!r.showMagazineCodeText) return 2;
  const int16_t justification = r.magazineTextAlignment == 0   ? kJustifyLeft
                                : r.magazineTextAlignment == 1 ? kJustifyCentre
                                                               : kJustifyRight;
  PutItem(items[2], ResolvedFont(r.magazineTextFont), MagazineCodeText(r, texts.display),
          Pt(r.leftMargin) + Pt(r.magazineTextX), top + Pt(r.magazineTextY), justification);
  return 3;
}

}  // namespace

double MagazineSymbolWidth(const Params_MAGZ& r) {
  double width = Pt(kSymbolWidthMm);
  if (r.sizeDisplayMode != 1) width += Pt(r.leftMargin) + Pt(r.rightMargin);
  if (AddOnDigits(r.addOnMode) > 0) width += Pt(r.symbolGap) + Pt(AddOnWidthMm(r.addOnMode));
  return width / kPointsPerMm;
}

int MagazinePathCount(int16_t addOnMode) {
  const int digits = AddOnDigits(addOnMode);
  if (digits < 0) return -1;
  // Background, the symbol's 30 bars, an add-on's start, digits and separators.
  return 31 + (digits == 0 ? 0 : 2 + 2 * digits + (digits - 1));
}

ResultCode BuildMagazineSymbol(const Params_MAGZ& r, const SymbolTexts& texts, BarcodeGeometry& g,
                               const RealMatrix& placement) {
  if (g.cancelled) return 0;
  const int pathCount = MagazinePathCount(r.addOnMode);
  if (pathCount < 0 || !TextsFit(r, texts)) return kResultBadData;
  if (g.paths == nullptr || g.pathCount < pathCount || g.texts == nullptr || g.textCount < kMagazineTextCount)
    return kResultBadData;

  g.pathCount = pathCount;
  WriteBackgroundPath(r, g.paths[0]);
  WriteBars(r, texts.symbolData, g.paths);
  const int textCount = PutTexts(r, texts, g.texts);
  g.textCount = textCount;
  ScaleAndPlace(g, pathCount, textCount,
                Placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale});
  // The magazine-code text keeps its own tracking and horizontal scale.
  if (textCount == 3) {
    g.texts[2].tracking = r.magazineTracking;
    g.texts[2].horizontalScale = r.magazineHorizontalScale;
  }
  return 0;
}
