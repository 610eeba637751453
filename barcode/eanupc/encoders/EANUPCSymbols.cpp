// Geometry of the four EAN/UPC kinds, in the builder's steps: lay out,
// background and bearers, main bars, add-on bars, texts, scale and place.
#include <cstring>

#include "barcode/eanupc/encoders/EANUPCLayout.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

constexpr double kModule = Pt(kEANModuleMm);

int AddOnModules(int digits) { return EANAddOnModules(digits); }

int16_t EffectiveBearerType(const Params_EANUPC& r) {
  if (r.bearerBarType == kBearerFrame) return kBearerFrame;
  // Top-and-bottom lines of width 0 would be invisible paths: build none.
  if (r.bearerBarType == kBearerTopBottom && r.bearerBarWidth != 0) return kBearerTopBottom;
  return kBearerNone;
}

size_t Utf8SequenceLength(const unsigned char* p, size_t available) {
  size_t length = 1;
  if (p[0] >= 0xF0 && p[0] <= 0xF4) length = 4;
  else if (p[0] >= 0xE0) length = p[0] <= 0xEF ? 3 : 1;
  else if (p[0] >= 0xC2) length = 2;
  if (length > available) return 1;
  for (size_t i = 1; i < length; ++i)
    if ((p[i] & 0xC0) != 0x80) return 1;
  return length;
}

// --- lay out

bool SymbolDataFits(std::string_view symbolData, int expectedLength) {
  if (static_cast<int>(symbolData.size()) != expectedLength) return false;
  for (char c : symbolData)
    if (c < '0' || c > '9') return false;
  return true;
}

EANUPCLayout LayOut(const EANUPCKind& kind, const Params_EANUPC& r, const SymbolTexts& texts, int16_t bearer) {
  const double wh = bearer == kBearerNone ? 0 : Pt(r.bearerBarWidth) / 2;
  EANUPCLayout l{};
  l.kind = &kind;
  l.record = &r;
  l.texts = texts;
  l.symbol = reinterpret_cast<const unsigned char*>(texts.symbolData.data());
  l.addOnDigits = AddOnDigits(r.addOnMode);
  l.x0 = (bearer == kBearerFrame ? Pt(r.bearerBarWidth) : 0) / 2 + Pt(r.leftMargin);
  l.mainWidth = kind.modules * kModule;
  l.addOnWidth = AddOnModules(l.addOnDigits) * kModule;
  l.addOnLeft = l.x0 + l.mainWidth + Pt(r.symbolGap);
  const double yTop = -wh - Pt(r.topMargin);
  // Without a margin the bars reach the bearer's centre line instead of
  // leaving half its width blank.
  const double topExt = r.topMargin == 0 ? wh : 0;
  const double bottomExt = r.bottomMargin == 0 ? wh : 0;
  l.barTop = yTop + topExt;
  l.barBottom = yTop - Pt(r.barHeight) - bottomExt;
  l.longBottom = yTop - Pt(r.guardBarHeight) - (r.guardBarHeight == r.barHeight ? bottomExt : 0);
  l.addOnTop = yTop - Pt(r.guardBarHeight - r.addOnBarHeight) + (r.addOnBarHeight == r.barHeight ? topExt : 0);
  l.addOnBottom = yTop - Pt(r.guardBarHeight) - bottomExt;
  l.yMain = yTop - Pt(r.barHeight) - Pt(r.textVerticalPosition);
  l.yAdd = yTop - Pt(r.guardBarHeight) - Pt(r.addOnTextVerticalPosition);
  l.textSize = r.font.size;
  return l;
}

// --- background and bearers

void WriteBackgroundAndBearers(const EANUPCLayout& l, int16_t bearer, bool withText, PathInfo* paths) {
  const Params_EANUPC& r = *l.record;
  const double wb = Pt(r.bearerBarWidth);
  double fullWidth = (bearer == kBearerFrame ? wb : 0) + Pt(r.leftMargin) + l.mainWidth + Pt(r.rightMargin);
  if (l.addOnDigits > 0) fullWidth += Pt(r.symbolGap) + l.addOnWidth;
  const double fullHeight = Pt(r.topMargin) + Pt(r.barHeight) + Pt(r.bottomMargin) + (bearer == kBearerNone ? 0 : wb);
  WriteBackground(paths[0], fullWidth, fullHeight, bearer == kBearerFrame ? wb : 0,
                  withText ? kGroupOpenSub : kGroupBarcode);
  if (bearer == kBearerTopBottom) {
    const double bottom = -(Pt(r.topMargin) + Pt(r.barHeight) + Pt(r.bottomMargin) + wb);
    WriteLine(paths[1], RealPoint{0, 0}, RealPoint{fullWidth, 0}, wb);
    WriteLine(paths[2], RealPoint{0, bottom}, RealPoint{fullWidth, bottom}, wb);
  }
}

// --- bars

int ModuleBar(const EANUPCLayout& l, PathInfo* paths, int p, int module, double bottom) {
  WriteBar(paths[p], l.ModuleX(module), l.ModuleX(module + 1), l.barTop, bottom);
  return p + 1;
}

int DigitBars(const EANUPCLayout& l, PathInfo* paths, int p, double cellLeft, char set, int digit, double bottom) {
  WriteEANDigitBars(paths + p, cellLeft, set, digit, l.barTop, bottom);
  return p + 2;
}

std::string_view SymbolDigits(const EANUPCLayout& l, int first, int count) {
  return std::string_view(reinterpret_cast<const char*>(l.symbol) + first, static_cast<size_t>(count));
}

// Guards around and between two halves of digits; sets gives each left
// digit's number set, the right half is set C. longOuter draws the
// outermost digits at the guard bars' length (UPC-A).
int WriteTwoHalves(const EANUPCLayout& l, PathInfo* paths, int p, const char* sets, int firstDigit, bool longOuter) {
  const int half = LeftHalfDigits(*l.kind);
  return p + WriteEANHalves(paths + p, l.x0, SymbolDigits(l, firstDigit, 2 * half), sets, l.barTop, l.barBottom,
                            l.longBottom, longOuter);
}

int WriteAddOnBars(const EANUPCLayout& l, PathInfo* paths, int p) {
  return p + WriteEANAddOnBars(paths + p, l.addOnLeft, SymbolDigits(l, MainLength(*l.kind), l.addOnDigits),
                               l.addOnTop, l.addOnBottom);
}

// --- texts

// UPC-A in mode 0 when the typed text holds more than digits: the typed
// characters between the first and the last are set at the digit pitch from
// the first digit on, up to the tenth digit.
int PutSpacedUPCAText(const EANUPCLayout& l, EANUPCTextSink& sink) {
  const unsigned char* text = reinterpret_cast<const unsigned char*>(l.texts.display.data());
  const size_t length = l.texts.display.size();
  size_t starts[257];
  size_t chars = 0;
  for (size_t i = 0; i < length; i += Utf8SequenceLength(text + i, length - i)) starts[chars++] = i;
  starts[chars] = length;

  bool started = false;
  int placed = 0;
  int digits = 0;
  for (size_t c = 1; c + 1 < chars && digits < 10; ++c) {
    const size_t size = starts[c + 1] - starts[c];
    const unsigned char* ch = text + starts[c];
    const bool isDigit = size == 1 && ch[0] >= '0' && ch[0] <= '9';
    if (!started && !isDigit) continue;
    started = true;
    sink.Put(static_cast<int>(c), std::string_view(reinterpret_cast<const char*>(ch), size),
             l.x0 + Pt(2.97) + placed * Pt(2.31), l.yMain, 1.0, kJustifyCentre, kGroupCurrent);
    ++placed;
    if (isDigit) ++digits;
  }
  const int checkIndex = static_cast<int>(length);
  sink.PutChar(checkIndex, l.symbol[11], l.x0 + l.mainWidth + Pt(2.97), l.yMain, 0.75, kJustifyRight, kGroupCurrent);
  return checkIndex + 1;
}

// Digits centred under the cells of both halves, from text index next on.
int PutHalves(const EANUPCLayout& l, EANUPCTextSink& sink, int next, int firstDigit, int leftCount, int rightCount,
              int firstLeftCell) {
  for (int k = 0; k < leftCount; ++k) {
    const int16_t groupMode = next == 0 ? kGroupOpenSub : kGroupCurrent;
    sink.PutChar(next++, l.symbol[firstDigit + k], l.LeftCellRight(firstLeftCell + k) - Pt(0.99), l.yMain, 1.0,
                 kJustifyCentre, groupMode);
  }
  for (int k = 0; k < rightCount; ++k)
    sink.PutChar(next++, l.symbol[firstDigit + leftCount + k], l.RightCellLeft(k) + Pt(0.99), l.yMain, 1.0,
                 kJustifyCentre, kGroupCurrent);
  return next;
}

void PutAddOnTextAndMark(const EANUPCLayout& l, EANUPCTextSink& sink, int next) {
  const Params_EANUPC& r = *l.record;
  const int n = l.addOnDigits;
  if (n > 0 && r.showAddOnText) {
    // The main digits' pitch, centred as a group on the add-on.
    const double first = l.addOnLeft + (l.addOnWidth - (n - 1) * Pt(2.31)) / 2;
    const int mainLength = MainLength(*l.kind);
    for (int k = 0; k < n; ++k)
      sink.PutChar(next++, l.symbol[mainLength + k], first + k * Pt(2.31), l.yAdd, 1.0, kJustifyCentre,
                   k == 0 ? kGroupOpenSub : kGroupCurrent);
  }
  if (!r.quietZoneMark) return;
  if (n > 0)
    sink.PutChar(next, '>', l.addOnLeft + l.addOnWidth + Pt(1.65), l.yAdd, 0.75, kJustifyRight, kGroupCurrent);
  else if (l.kind->quietMarkWithoutAddOn)
    sink.PutChar(next, '>', l.x0 + l.mainWidth + Pt(2.31), l.yMain, 0.75, kJustifyRight, kGroupCurrent);
}

// The main text as printed in the whole-line modes: UPC-E shows its number
// system in front of the typed data.
std::string MainLineText(const EANUPCLayout& l) {
  std::string line = l.kind->upcE ? "0" : "";
  return line.append(l.texts.display);
}

void PutLineText(const EANUPCLayout& l, EANUPCTextSink& sink, int mode) {
  const Params_EANUPC& r = *l.record;
  std::string line = MainLineText(l);
  if (mode == 4) {
    if (r.showAddOnText) line.append(l.texts.secondary);
    sink.Put(0, line, l.x0, l.yMain, 1.0, kJustifyLeft, kGroupBarcode);
    return;
  }
  const int16_t justification = mode == 1 ? kJustifyLeft : mode == 2 ? kJustifyCentre : kJustifyRight;
  const double along = mode == 1 ? 0 : mode == 2 ? 0.5 : 1;
  sink.Put(0, line, l.x0 + l.mainWidth * along, l.yMain, 1.0, justification, kGroupBarcode);
  if (l.addOnDigits > 0 && r.showAddOnText)
    sink.Put(1, l.texts.secondary, l.addOnLeft + l.addOnWidth * along, l.yAdd, 1.0, justification, kGroupBarcode);
}

void PutTexts(const EANUPCLayout& l, EANUPCTextSink& sink) {
  const int mode = l.record->textAlignment;
  if (mode >= 1 && mode <= 4) {
    PutLineText(l, sink, mode);
    return;
  }
  const int next = l.kind->putStandardText(l, sink);
  sink.Reserve(next);
  PutAddOnTextAndMark(l, sink, next);
}

// Counts the text records the layout needs; false when more than allocated
// (the allocator always adds one spare record beyond textCount).
bool CountTexts(EANUPCLayout& l, const BarcodeGeometry& g, int* count) {
  FontInfo font = l.record->font;
  font.Resolve(0);
  l.fontIndex = font.fontIndex;
  EANUPCTextSink counter(l, nullptr);
  PutTexts(l, counter);
  *count = counter.count();
  return *count <= g.textCount + 1;
}

void WriteTexts(const EANUPCLayout& l, BarcodeGeometry& g, int count) {
  for (int i = 0; i < count; ++i) {
    TextInfo& item = g.texts[i];
    item = TextInfo{};
    item.fontIndex = l.fontIndex;
    item.size = l.textSize;
    item.groupMode = kGroupCurrent;
  }
  EANUPCTextSink writer(l, g.texts);
  PutTexts(l, writer);
}

}  // namespace

void EANUPCTextSink::Put(int index, std::string_view text, double x, double y, double sizeFactor,
                         int16_t justification, int16_t groupMode) {
  if (index + 1 > count_) count_ = index + 1;
  if (items_ != nullptr)
    WriteTextItem(items_[index], text, x, y, layout_.textSize * sizeFactor, justification, groupMode);
}

// --- the kinds' own steps

int WriteJAN13Bars(const EANUPCLayout& l, PathInfo* paths, int p) {
  return WriteTwoHalves(l, paths, p, EAN13ParityTable[l.Digit(0)], 1, false);
}
int WriteJAN8Bars(const EANUPCLayout& l, PathInfo* paths, int p) { return WriteTwoHalves(l, paths, p, "AAAA", 0, false); }
int WriteUPCABars(const EANUPCLayout& l, PathInfo* paths, int p) { return WriteTwoHalves(l, paths, p, "AAAAAA", 0, true); }
int WriteUPCEBars(const EANUPCLayout& l, PathInfo* paths, int p) {
  const char* sets = UPCEParityTable[l.Digit(7)];
  p = ModuleBar(l, paths, p, 0, l.longBottom);
  p = ModuleBar(l, paths, p, 2, l.longBottom);
  for (int k = 0; k < 6; ++k) p = DigitBars(l, paths, p, l.ModuleX(3 + 7 * k), sets[k], l.Digit(1 + k), l.barBottom);
  AddUPCEEndGuard(paths + p, RealPoint{l.ModuleX(45), l.barTop}, l.longBottom);
  return p + 3;
}

int PutJAN13Text(const EANUPCLayout& l, EANUPCTextSink& sink) {
  sink.PutChar(0, l.symbol[0], l.x0 - Pt(3.63), l.yMain, 1.0, kJustifyLeft, kGroupOpenSub);
  return PutHalves(l, sink, 1, 1, 6, 6, 0);
}

int PutJAN8Text(const EANUPCLayout& l, EANUPCTextSink& sink) {
  int next = 0;
  if (l.record->quietZoneMark) sink.PutChar(next++, '<', l.x0 - Pt(2.31), l.yMain, 0.75, kJustifyLeft, kGroupOpenSub);
  return PutHalves(l, sink, next, 0, 4, 4, 0);
}

int PutUPCAText(const EANUPCLayout& l, EANUPCTextSink& sink) {
  sink.PutChar(0, l.symbol[0], l.x0 - Pt(2.97), l.yMain, 0.75, kJustifyLeft, kGroupOpenSub);
  // Typed text that holds more than the digits is set as typed.
  if (l.texts.display.size() + l.texts.secondary.size() != l.texts.symbolData.size()) return PutSpacedUPCAText(l, sink);
  const int next = PutHalves(l, sink, 1, 1, 5, 5, 1);
  sink.PutChar(next, l.symbol[11], l.x0 + l.mainWidth + Pt(2.97), l.yMain, 0.75, kJustifyRight, kGroupCurrent);
  return next + 1;
}

int PutUPCEText(const EANUPCLayout& l, EANUPCTextSink& sink) {
  sink.PutChar(0, '0', l.x0 - Pt(2.97), l.yMain, 0.75, kJustifyLeft, kGroupOpenSub);
  for (int k = 0; k < 6; ++k)
    sink.PutChar(1 + k, l.symbol[1 + k], l.LeftCellRight(k) - Pt(0.99), l.yMain, 1.0, kJustifyCentre, kGroupCurrent);
  sink.PutChar(7, l.symbol[7], l.x0 + l.mainWidth + Pt(2.31), l.yMain, 0.75, kJustifyRight, kGroupCurrent);
  return 8;
}

// --- the builder

double EANUPCSymbolWidth(const EANUPCKind& kind, const Params_EANUPC& r) {
  double width = Pt(kind.modules * kEANModuleMm);
  if (r.sizeDisplayMode != 2) width += Pt(r.leftMargin) + Pt(r.rightMargin);
  const int digits = AddOnDigits(r.addOnMode);
  if (digits > 0) width += Pt(r.symbolGap) + AddOnModules(digits) * kModule;
  if (r.sizeDisplayMode == 0 && r.bearerBarType == kBearerFrame) width += 2 * Pt(r.bearerBarWidth);
  return width / kPointsPerMm;
}

ResultCode BuildEANUPCSymbol(const EANUPCKind& kind, const Params_EANUPC& r, const SymbolTexts& texts,
                             BarcodeGeometry& g, const RealMatrix& placement) {
  if (g.cancelled) return 0;
  const int addOnDigits = AddOnDigits(r.addOnMode);
  if (addOnDigits < 0 || !SymbolDataFits(texts.symbolData, MainLength(kind) + addOnDigits)) return kResultBadData;
  const int16_t bearer = EffectiveBearerType(r);
  const int first = bearer == kBearerTopBottom ? 3 : 1;  // the symbol's own paths start here
  const int pathCount = first + PathCount(kind, r.addOnMode) - 1;
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;

  EANUPCLayout l = LayOut(kind, r, texts, bearer);
  const bool withText = r.showText && g.texts != nullptr && g.textCount > 0;
  int textCount = 0;
  if (withText && !CountTexts(l, g, &textCount)) return kResultBadData;

  g.pathCount = pathCount;
  WriteBackgroundAndBearers(l, bearer, withText, g.paths);
  int p = kind.writeMainBars(l, g.paths, first);
  if (addOnDigits > 0) p = WriteAddOnBars(l, g.paths, p);
  if (withText) WriteTexts(l, g, textCount);
  g.textCount = textCount;
  ScaleAndPlace(g, pathCount, textCount,
                Placing{r.scaleFactor, placement, r.barWidthCorrection, r.tracking, r.horizontalScale});
  return 0;
}

void AddUPCEEndGuard(PathInfo* paths, RealPoint reference, double guardBottom) {
  for (int k = 0; k < 3; ++k) {
    const double left = reference.x + Pt(0.33 + 0.66 * k);
    WriteBar(paths[k], left, left + kModule, reference.y, guardBottom);
  }
}

// --- through the shared state

namespace {

SymbolTexts SharedTexts() {
  if (gVexaGlobals == nullptr) return SymbolTexts{};
  return SymbolTexts{LengthPrefixedView(gVexaGlobals->displayText), LengthPrefixedView(gVexaGlobals->secondaryText),
                     LengthPrefixedView(gVexaGlobals->symbolData)};
}

ResultCode BuildFromShared(int16_t barcodeKind, const Params_EANUPC& r, BarcodeGeometry& g, const RealMatrix& at) {
  if (g.cancelled) return 0;
  if (gVexaGlobals == nullptr) return kResultBadData;
  return BuildEANUPCSymbol(*FindEANUPCKind(barcodeKind), r, SharedTexts(), g, at);
}

}  // namespace

double GetUPCASymbolWidth(const Params_EANUPC& record) { return EANUPCSymbolWidth(*FindEANUPCKind(2), record); }
double GetJAN8SymbolWidth(const Params_EANUPC& record) { return EANUPCSymbolWidth(*FindEANUPCKind(1), record); }
double GetUPCESymbolWidth(const Params_EANUPC& record) { return EANUPCSymbolWidth(*FindEANUPCKind(3), record); }

ResultCode BuildJAN13Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildFromShared(0, record, geometry, placement);
}
ResultCode BuildJAN8Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildFromShared(1, record, geometry, placement);
}
ResultCode BuildUPCASymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildFromShared(2, record, geometry, placement);
}
ResultCode BuildUPCESymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildFromShared(3, record, geometry, placement);
}
