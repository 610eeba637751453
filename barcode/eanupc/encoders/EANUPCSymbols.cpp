// Geometry of the four EAN/UPC kinds. Everything is laid out in points in a
// y-up system whose origin is the top-left corner of the background, then
// scaled and placed in one last step.
#include <cstring>

#include "barcode/eanupc/encoders/EANUPCEncoders.h"
#include "barcode/eanupc/encoders/EANUPCTables.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

enum class Kind { kJAN13, kJAN8, kUPCA, kUPCE };

struct KindInfo {
  int mainLength;  // symbolData characters of the main symbol
  int modules;
  int basePaths;   // background and bars without add-on or bearer lines
};

const KindInfo& Info(Kind kind) {
  static const KindInfo kInfo[] = {{13, 95, 31}, {8, 67, 23}, {12, 95, 31}, {8, 51, 18}};
  return kInfo[static_cast<int>(kind)];
}

constexpr int16_t kBearerFrame = 0;
constexpr int16_t kBearerTopBottom = 1;
constexpr int16_t kBearerNone = 2;

constexpr int16_t kJustifyLeft = 0;
constexpr int16_t kJustifyRight = 1;
constexpr int16_t kJustifyCentre = 2;

constexpr double Pt(double mm) { return mm * kPointsPerMm; }
constexpr double kModule = Pt(kEANModuleMm);

void SetAnchor(PathSegment& segment, RealPoint p) {
  segment.p = p;
  segment.in = p;
  segment.out = p;
  segment.corner = 1;
}

// A black stroked line of two points.
void WriteLine(PathInfo& path, RealPoint from, RealPoint to, double width) {
  WriteEANBar(path, 0, width, 0, 0);
  SetAnchor(path.points[0], from);
  SetAnchor(path.points[1], to);
}

int AddOnDigits(int16_t addOnMode) {
  switch (addOnMode) {
    case 1: return 0;
    case 2: return 2;
    case 3: return 5;
    default: return -1;
  }
}
// Start (2 bars), two bars per digit, a separator between digits.
int AddOnPaths(int digits) { return digits == 0 ? 0 : 2 + 2 * digits + (digits - 1); }
// Start 4, 7 per digit, 2 per separator.
int AddOnModules(int digits) { return digits == 0 ? 0 : 4 + 7 * digits + 2 * (digits - 1); }

int16_t EffectiveBearerType(const Params_EANUPC& r) {
  if (r.bearerBarType == kBearerFrame) return kBearerFrame;
  // Top-and-bottom lines of width 0 would be invisible paths: build none.
  if (r.bearerBarType == kBearerTopBottom && r.bearerBarWidth != 0) return kBearerTopBottom;
  return kBearerNone;
}

double SymbolWidthMm(int mainModules, const Params_EANUPC& r) {
  double width = Pt(mainModules * kEANModuleMm);
  if (r.sizeDisplayMode != 2) width += Pt(r.leftMargin) + Pt(r.rightMargin);
  const int digits = AddOnDigits(r.addOnMode);
  if (digits > 0) width += Pt(r.symbolGap) + AddOnModules(digits) * kModule;
  if (r.sizeDisplayMode == 0 && r.bearerBarType == kBearerFrame) width += 2 * Pt(r.bearerBarWidth);
  return width / kPointsPerMm;
}

// Everything the bars and texts are placed by, in points.
struct Layout {
  Kind kind;
  const Params_EANUPC* record;
  const unsigned char* symbol;  // symbolData characters, symbol[0] is the first
  int addOnDigits;
  double x0;          // left edge of the first module
  double mainWidth;   // Mw
  double addOnLeft;   // xA
  double addOnWidth;  // Aw
  double barTop;
  double barBottom;
  double longBottom;
  double addOnTop;
  double addOnBottom;
  double yMain;
  double yAdd;
  double textSize;    // N
  int16_t fontIndex;
};

double ModuleX(const Layout& l, int module) { return l.x0 + module * kModule; }
double LeftCellRight(const Layout& l, int k) { return ModuleX(l, 3 + 7 * k + 7); }
double RightCellLeft(const Layout& l, int k) {
  return ModuleX(l, (l.kind == Kind::kJAN8 ? 36 : 50) + 7 * k);
}
int Digit(const Layout& l, int index) { return l.symbol[index] - '0'; }

// Writes text items, or only counts them when items is null.
class TextSink {
 public:
  TextSink(const Layout& layout, TextInfo* items) : layout_(layout), items_(items) {}

  void Put(int index, const unsigned char* text, size_t length, double x, double y, double sizeFactor,
           int16_t justification, int16_t groupMode) {
    if (index + 1 > count_) count_ = index + 1;
    if (items_ == nullptr) return;
    TextInfo& item = items_[index];
    item.x = x;
    item.y = y;
    item.size = layout_.textSize * sizeFactor;
    item.justification = justification;
    item.groupMode = groupMode;
    if (length > 255) length = WholeUtf8Prefix(reinterpret_cast<const char*>(text), 255);
    item.text[0] = static_cast<unsigned char>(length);
    std::memcpy(item.text + 1, text, length);
  }
  void PutChar(int index, unsigned char c, double x, double y, double sizeFactor, int16_t justification,
               int16_t groupMode) {
    Put(index, &c, 1, x, y, sizeFactor, justification, groupMode);
  }
  // The layout leaves indexes up to count - 1 in use, empty or not.
  void Reserve(int count) {
    if (count > count_) count_ = count;
  }
  int count() const { return count_; }

 private:
  const Layout& layout_;
  TextInfo* items_;
  int count_ = 0;
};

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

// UPC-A in mode 0 when the typed text holds more than digits: the typed
// characters between the first and the last are set at the digit pitch from
// the first digit on, up to the tenth digit.
int PutSpacedUPCAText(const Layout& l, TextSink& sink) {
  const unsigned char* text = gVexaGlobals->displayText + 1;
  const size_t length = gVexaGlobals->displayText[0];
  size_t starts[256];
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
    sink.Put(static_cast<int>(c), ch, size, l.x0 + Pt(2.97) + placed * Pt(2.31), l.yMain, 1.0, kJustifyCentre, 2);
    ++placed;
    if (isDigit) ++digits;
  }
  const int checkIndex = static_cast<int>(length);
  sink.PutChar(checkIndex, l.symbol[11], l.x0 + l.mainWidth + Pt(2.97), l.yMain, 0.75, kJustifyRight, 2);
  return checkIndex + 1;
}

void PutStandardText(const Layout& l, TextSink& sink) {
  const Params_EANUPC& r = *l.record;
  int next = 0;
  switch (l.kind) {
    case Kind::kJAN13:
      sink.PutChar(0, l.symbol[0], l.x0 - Pt(3.63), l.yMain, 1.0, kJustifyLeft, 1);
      for (int k = 0; k < 6; ++k)
        sink.PutChar(1 + k, l.symbol[1 + k], LeftCellRight(l, k) - Pt(0.99), l.yMain, 1.0, kJustifyCentre, 2);
      for (int k = 0; k < 6; ++k)
        sink.PutChar(7 + k, l.symbol[7 + k], RightCellLeft(l, k) + Pt(0.99), l.yMain, 1.0, kJustifyCentre, 2);
      next = 13;
      break;
    case Kind::kJAN8: {
      if (r.quietZoneMark) {
        const unsigned char mark = '<';
        sink.PutChar(next++, mark, l.x0 - Pt(2.31), l.yMain, 0.75, kJustifyLeft, 1);
      }
      for (int k = 0; k < 4; ++k) {
        const int16_t groupMode = next == 0 ? 1 : 2;
        sink.PutChar(next++, l.symbol[k], LeftCellRight(l, k) - Pt(0.99), l.yMain, 1.0, kJustifyCentre, groupMode);
      }
      for (int k = 0; k < 4; ++k)
        sink.PutChar(next++, l.symbol[4 + k], RightCellLeft(l, k) + Pt(0.99), l.yMain, 1.0, kJustifyCentre, 2);
      break;
    }
    case Kind::kUPCA:
      sink.PutChar(0, l.symbol[0], l.x0 - Pt(2.97), l.yMain, 0.75, kJustifyLeft, 1);
      if (gVexaGlobals->displayText[0] + gVexaGlobals->secondaryText[0] == gVexaGlobals->symbolData[0]) {
        for (int k = 1; k < 6; ++k)
          sink.PutChar(k, l.symbol[k], LeftCellRight(l, k) - Pt(0.99), l.yMain, 1.0, kJustifyCentre, 2);
        for (int k = 0; k < 5; ++k)
          sink.PutChar(6 + k, l.symbol[6 + k], RightCellLeft(l, k) + Pt(0.99), l.yMain, 1.0, kJustifyCentre, 2);
        sink.PutChar(11, l.symbol[11], l.x0 + l.mainWidth + Pt(2.97), l.yMain, 0.75, kJustifyRight, 2);
        next = 12;
      } else {
        next = PutSpacedUPCAText(l, sink);
      }
      break;
    case Kind::kUPCE:
      sink.PutChar(0, '0', l.x0 - Pt(2.97), l.yMain, 0.75, kJustifyLeft, 1);
      for (int k = 0; k < 6; ++k)
        sink.PutChar(1 + k, l.symbol[1 + k], LeftCellRight(l, k) - Pt(0.99), l.yMain, 1.0, kJustifyCentre, 2);
      sink.PutChar(7, l.symbol[7], l.x0 + l.mainWidth + Pt(2.31), l.yMain, 0.75, kJustifyRight, 2);
      next = 8;
      break;
  }
  sink.Reserve(next);

  const int n = l.addOnDigits;
  if (n > 0 && r.showAddOnText) {
    // The main digits' pitch, centred as a group on the add-on.
    const double first = l.addOnLeft + (l.addOnWidth - (n - 1) * Pt(2.31)) / 2;
    const int mainLength = Info(l.kind).mainLength;
    for (int k = 0; k < n; ++k)
      sink.PutChar(next++, l.symbol[mainLength + k], first + k * Pt(2.31), l.yAdd, 1.0, kJustifyCentre,
                   k == 0 ? 1 : 2);
  }
  if (r.quietZoneMark) {
    if (n > 0)
      sink.PutChar(next, '>', l.addOnLeft + l.addOnWidth + Pt(1.65), l.yAdd, 0.75, kJustifyRight, 2);
    else if (l.kind == Kind::kJAN13 || l.kind == Kind::kJAN8)
      sink.PutChar(next, '>', l.x0 + l.mainWidth + Pt(2.31), l.yMain, 0.75, kJustifyRight, 2);
  }
}

// The main text as printed in the whole-line modes: UPC-E shows its number
// system in front of the typed data.
size_t MainLineText(const Layout& l, unsigned char* out) {
  size_t length = 0;
  if (l.kind == Kind::kUPCE) out[length++] = '0';
  const unsigned char* display = gVexaGlobals->displayText;
  std::memcpy(out + length, display + 1, display[0]);
  return length + display[0];
}

void PutLineText(const Layout& l, TextSink& sink, int mode) {
  const Params_EANUPC& r = *l.record;
  unsigned char line[1 + 255 + 255];
  size_t length = MainLineText(l, line);
  if (mode == 4) {
    if (r.showAddOnText) {
      const unsigned char* secondary = gVexaGlobals->secondaryText;
      std::memcpy(line + length, secondary + 1, secondary[0]);
      length += secondary[0];
    }
    sink.Put(0, line, length, l.x0, l.yMain, 1.0, kJustifyLeft, 0);
    return;
  }
  const int16_t justification = mode == 1 ? kJustifyLeft : mode == 2 ? kJustifyCentre : kJustifyRight;
  const double along = mode == 1 ? 0 : mode == 2 ? 0.5 : 1;
  sink.Put(0, line, length, l.x0 + l.mainWidth * along, l.yMain, 1.0, justification, 0);
  if (l.addOnDigits > 0 && r.showAddOnText) {
    const unsigned char* secondary = gVexaGlobals->secondaryText;
    sink.Put(1, secondary + 1, secondary[0], l.addOnLeft + l.addOnWidth * along, l.yAdd, 1.0, justification, 0);
  }
}

void PutTexts(const Layout& l, TextSink& sink) {
  const int mode = l.record->textAlignment;
  if (mode >= 1 && mode <= 4)
    PutLineText(l, sink, mode);
  else
    PutStandardText(l, sink);
}

bool SymbolDataFits(const unsigned char* symbolData, int expectedLength) {
  if (symbolData[0] != expectedLength) return false;
  for (int i = 1; i <= expectedLength; ++i)
    if (symbolData[i] < '0' || symbolData[i] > '9') return false;
  return true;
}

RealPoint Apply(const RealMatrix& m, RealPoint p) {
  return RealPoint{m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

ResultCode BuildSymbol(Kind kind, const Params_EANUPC& r, BarcodeGeometry& g, const RealMatrix& placement) {
  if (g.cancelled) return 0;
  if (gVexaGlobals == nullptr) return kResultBadData;
  const KindInfo& info = Info(kind);
  const int addOnDigits = AddOnDigits(r.addOnMode);
  if (addOnDigits < 0 || !SymbolDataFits(gVexaGlobals->symbolData, info.mainLength + addOnDigits))
    return kResultBadData;

  const int16_t bearer = EffectiveBearerType(r);
  const int first = bearer == kBearerTopBottom ? 3 : 1;  // the symbol's own paths start here
  const int pathCount = first + info.basePaths - 1 + AddOnPaths(addOnDigits);
  if (g.paths == nullptr || g.pathCount < pathCount) return kResultBadData;

  const double wb = Pt(r.bearerBarWidth);
  const double wf = bearer == kBearerFrame ? wb : 0;
  const double wh = bearer == kBearerNone ? 0 : wb / 2;
  const double outerBearer = bearer == kBearerNone ? 0 : wb;

  Layout l{};
  l.kind = kind;
  l.record = &r;
  l.symbol = gVexaGlobals->symbolData + 1;
  l.addOnDigits = addOnDigits;
  l.x0 = wf / 2 + Pt(r.leftMargin);
  l.mainWidth = info.modules * kModule;
  l.addOnWidth = AddOnModules(addOnDigits) * kModule;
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

  const bool withText = r.showText && g.texts != nullptr && g.textCount > 0;
  int textCount = 0;
  if (withText) {
    FontInfo font = r.font;
    font.Resolve(0);
    l.fontIndex = font.fontIndex;
    TextSink counter(l, nullptr);
    PutTexts(l, counter);
    textCount = counter.count();
    // The text allocator always adds one spare record beyond textCount.
    if (textCount > g.textCount + 1) return kResultBadData;
  }

  g.pathCount = pathCount;
  PathInfo* paths = g.paths;

  // A. Background and bearers.
  double fullWidth = wf + Pt(r.leftMargin) + l.mainWidth + Pt(r.rightMargin);
  if (addOnDigits > 0) fullWidth += Pt(r.symbolGap) + l.addOnWidth;
  const double fullHeight = Pt(r.topMargin) + Pt(r.barHeight) + Pt(r.bottomMargin) + outerBearer;
  PathInfo& background = paths[0];
  const RealPoint corners[4] = {{0, 0}, {fullWidth, 0}, {fullWidth, -fullHeight}, {0, -fullHeight}};
  for (int i = 0; i < 4; ++i) SetAnchor(background.points[i], corners[i]);
  background.pointCount = 4;
  background.closed = 1;
  background.strokeWidth = bearer == kBearerFrame ? wb : 0;
  background.groupMode = withText ? 1 : 0;
  background.color = HostColor{};
  background.color.kind = kColorGray;
  background.color.gray = 0;
  if (bearer == kBearerTopBottom) {
    const double bottom = -(Pt(r.topMargin) + Pt(r.barHeight) + Pt(r.bottomMargin) + wb);
    WriteLine(paths[1], RealPoint{0, 0}, RealPoint{fullWidth, 0}, wb);
    WriteLine(paths[2], RealPoint{0, bottom}, RealPoint{fullWidth, bottom}, wb);
  }

  // C. Bars of the main symbol.
  int p = first;
  auto moduleBar = [&](int module, int width, double bottom) {
    WriteEANBar(paths[p++], ModuleX(l, module), ModuleX(l, module + width), l.barTop, bottom);
  };
  auto digitBars = [&](double cellLeft, char set, int digit, double bottom) {
    WriteEANDigitBars(paths + p, cellLeft, set, digit, l.barTop, bottom);
    p += 2;
  };
  moduleBar(0, 1, l.longBottom);
  moduleBar(2, 1, l.longBottom);
  switch (kind) {
    case Kind::kJAN13: {
      const char* sets = EAN13ParityTable[Digit(l, 0)];
      for (int k = 0; k < 6; ++k) digitBars(ModuleX(l, 3 + 7 * k), sets[k], Digit(l, 1 + k), l.barBottom);
      moduleBar(46, 1, l.longBottom);
      moduleBar(48, 1, l.longBottom);
      for (int k = 0; k < 6; ++k) digitBars(RightCellLeft(l, k), 'C', Digit(l, 7 + k), l.barBottom);
      moduleBar(92, 1, l.longBottom);
      moduleBar(94, 1, l.longBottom);
      break;
    }
    case Kind::kUPCA:
      for (int k = 0; k < 6; ++k)
        digitBars(ModuleX(l, 3 + 7 * k), 'A', Digit(l, k), k == 0 ? l.longBottom : l.barBottom);
      moduleBar(46, 1, l.longBottom);
      moduleBar(48, 1, l.longBottom);
      for (int k = 0; k < 6; ++k)
        digitBars(RightCellLeft(l, k), 'C', Digit(l, 6 + k), k == 5 ? l.longBottom : l.barBottom);
      moduleBar(92, 1, l.longBottom);
      moduleBar(94, 1, l.longBottom);
      break;
    case Kind::kJAN8:
      for (int k = 0; k < 4; ++k) digitBars(ModuleX(l, 3 + 7 * k), 'A', Digit(l, k), l.barBottom);
      moduleBar(32, 1, l.longBottom);
      moduleBar(34, 1, l.longBottom);
      for (int k = 0; k < 4; ++k) digitBars(RightCellLeft(l, k), 'C', Digit(l, 4 + k), l.barBottom);
      moduleBar(64, 1, l.longBottom);
      moduleBar(66, 1, l.longBottom);
      break;
    case Kind::kUPCE: {
      const char* sets = UPCEParityTable[Digit(l, 7)];
      for (int k = 0; k < 6; ++k) digitBars(ModuleX(l, 3 + 7 * k), sets[k], Digit(l, 1 + k), l.barBottom);
      AddUPCEEndGuard(paths + p, RealPoint{ModuleX(l, 45), l.barTop}, l.longBottom);
      p += 3;
      break;
    }
  }

  // D. Add-on.
  if (addOnDigits > 0) {
    const int d = info.mainLength;
    const char* sets = nullptr;
    if (addOnDigits == 2) {
      sets = AddOn2ParityTable[(10 * Digit(l, d) + Digit(l, d + 1)) % 4];
    } else {
      const int sum = 3 * (Digit(l, d) + Digit(l, d + 2) + Digit(l, d + 4)) + 9 * (Digit(l, d + 1) + Digit(l, d + 3));
      sets = AddOn5ParityTable[sum % 10];
    }
    auto addOnX = [&](int module) { return l.addOnLeft + module * kModule; };
    WriteEANBar(paths[p++], addOnX(0), addOnX(1), l.addOnTop, l.addOnBottom);
    WriteEANBar(paths[p++], addOnX(2), addOnX(4), l.addOnTop, l.addOnBottom);
    for (int k = 0; k < addOnDigits; ++k) {
      WriteEANDigitBars(paths + p, addOnX(4 + 9 * k), sets[k], Digit(l, d + k), l.addOnTop, l.addOnBottom);
      p += 2;
      if (k + 1 < addOnDigits)
        WriteEANBar(paths[p++], addOnX(12 + 9 * k), addOnX(13 + 9 * k), l.addOnTop, l.addOnBottom);
    }
  }

  // E. Texts.
  if (withText) {
    for (int i = 0; i < textCount; ++i) {
      TextInfo& item = g.texts[i];
      item = TextInfo{};
      item.fontIndex = l.fontIndex;
      item.size = l.textSize;
      item.groupMode = 2;
    }
    TextSink writer(l, g.texts);
    PutTexts(l, writer);
  }
  g.textCount = textCount;

  // F. Scale, then place.
  const double s = r.scaleFactor;
  const RealMatrix m{placement.a * s, placement.b * s, placement.c * s, placement.d * s, placement.tx, placement.ty};
  const double correction = Pt(r.barWidthCorrection * 0.001);
  for (int i = 0; i < pathCount; ++i) {
    PathInfo& path = paths[i];
    for (int k = 0; k < path.pointCount; ++k) {
      PathSegment& segment = path.points[k];
      segment.p = Apply(m, segment.p);
      segment.in = segment.p;
      segment.out = segment.p;
    }
    if (path.strokeWidth != 0) {
      double width = path.strokeWidth * s;
      if (i > 0) width += correction;
      path.strokeWidth = width > 0 ? width : 0;
    }
  }
  for (int i = 0; i < textCount; ++i) {
    TextInfo& item = g.texts[i];
    const RealPoint anchor = Apply(m, RealPoint{item.x, item.y});
    item.x = anchor.x;
    item.y = anchor.y;
    item.transform = m;
    item.tracking = r.tracking;
    item.horizontalScale = r.horizontalScale;
  }
  return 0;
}

}  // namespace

double GetUPCASymbolWidth(const Params_EANUPC& record) { return SymbolWidthMm(95, record); }
double GetJAN8SymbolWidth(const Params_EANUPC& record) { return SymbolWidthMm(67, record); }
double GetUPCESymbolWidth(const Params_EANUPC& record) { return SymbolWidthMm(51, record); }

void AddUPCEEndGuard(PathInfo* paths, RealPoint reference, double guardBottom) {
  for (int k = 0; k < 3; ++k) {
    const double left = reference.x + Pt(0.33 + 0.66 * k);
    WriteEANBar(paths[k], left, left + kModule, reference.y, guardBottom);
  }
}

ResultCode BuildJAN13Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildSymbol(Kind::kJAN13, record, geometry, placement);
}

ResultCode BuildJAN8Symbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildSymbol(Kind::kJAN8, record, geometry, placement);
}

ResultCode BuildUPCASymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildSymbol(Kind::kUPCA, record, geometry, placement);
}

ResultCode BuildUPCESymbol(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  return BuildSymbol(Kind::kUPCE, record, geometry, placement);
}
