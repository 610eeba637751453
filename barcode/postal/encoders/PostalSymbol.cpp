// Geometry of the postal symbols in the builders' steps: lay out, bars,
// background, scale and place.
#include "barcode/postal/encoders/PostalSymbol.h"

#include "barcode/postal/encoders/Postal.h"
#include "core/EncodedSymbol.h"

namespace {

// Start and stop as two-bar patterns for AddJapanPostChar. The zero third nibble ends the
// character after two bars.
constexpr uint16_t kStartPattern = kJapanPostStartBars[0] | kJapanPostStartBars[1] << 4;
constexpr uint16_t kStopPattern = kJapanPostStopBars[0] | kJapanPostStopBars[1] << 4;

// Makes the same checks as JapanPostBars: exactly 21 codes, each a valid internal code. The size
// and build functions refuse anything else.
bool JapanPostDrawable(std::string_view symbolData) {
  if (symbolData.size() != static_cast<size_t>(kJapanPostDataCodes + 1)) return false;
  for (char c : symbolData)
    if (JapanPostValueOfCode(static_cast<unsigned char>(c)) < 0) return false;
  return true;
}

// Accepts only digits, in any count. The 5, 9 or 11 rule is left to EncodePostNet.
bool PostNetDrawable(std::string_view symbolData) {
  if (symbolData.empty()) return false;
  for (char c : symbolData)
    if (c < '0' || c > '9') return false;
  return true;
}

// The pen after every bar of a Japan Post symbol from pen on (paths may be
// null): start, the codes, stop.
void JapanPostBarsFrom(PathInfo* paths, RealPoint* pen, std::string_view symbolData, double w, double p, double l,
                       double t) {
  // Hands out the current path slot and moves paths on by the character's bar count. With null
  // paths it only advances the pen, so measuring and building share one walk.
  auto next = [&](int bars) {
    PathInfo* at = paths;
    if (paths != nullptr) paths += bars;
    return at;
  };
  AddJapanPostChar(next(2), pen, kStartPattern, w, p, l, t);
  for (char c : symbolData)
    AddJapanPostChar(next(3), pen, JapanPostPattern(JapanPostValueOfCode(static_cast<unsigned char>(c))), w, p, l, t);
  AddJapanPostChar(next(2), pen, kStopPattern, w, p, l, t);
}

// The pen after the opening frame bar, the digits and before the closing
// frame bar of a PostNet symbol.
void PostNetBarsFrom(PathInfo* paths, RealPoint* pen, std::string_view symbolData, double w, double s, double f,
                     double halfOffset) {
  // symbolData must already be all digits, because the index into PostNetPatternTable is not
  // checked here.
  for (size_t i = 0; i < symbolData.size(); ++i)
    AddPostNetChar(paths != nullptr ? paths + 5 * i : nullptr, pen, PostNetPatternTable[symbolData[i] - '0'], w, s, f,
                   halfOffset);
}

Placing PlacingOf(const Params_POST& r, const RealMatrix& placement) {
  // Both postal kinds are placed the same way, from the record's scale factor and bar-width
  // correction.
  return Placing{r.scaleFactor, placement, r.barWidthCorrection, 0, 100};
}

}  // namespace

// --- Japan Post customer barcode

JapanPostBarSpan JapanPostSpanOf(uint8_t barKind, double l, double t) {
  // The timing zone sits in the middle of the long bar.
  const double c = (l - t) * 0.5;
  // Example: l = 6 and t = 2 give c = 2. The long bar spans 0..6, the ascender 0..4, the descender
  // 2..6 and the timing bar 2..4. Any other kind falls to the timing span.
  switch (barKind) {
    case kJapanPostLong: return {0, l};
    case kJapanPostAscender: return {0, l - c};
    case kJapanPostDescender: return {c, l - c};
    default: return {c, t};
  }
}

void AddJapanPostChar(PathInfo* paths, RealPoint* pen, uint16_t pattern, double w, double p, double l, double t) {
  for (int i = 0; i < 3; ++i) {
    // Nibble i is bar i. A zero nibble stops early, so a pattern of 0 draws nothing and does not
    // move the pen.
    const auto kind = static_cast<uint8_t>((pattern >> (4 * i)) & 0xF);
    if (kind == 0) return;
    if (paths != nullptr) {
      const JapanPostBarSpan span = JapanPostSpanOf(kind, l, t);
      // Each bar is centred on pen.x and hangs downward from pen.y - top, by the span's length.
      WriteBar(paths[i], pen->x - w / 2, pen->x + w / 2, pen->y - span.top, pen->y - span.top - span.length);
    }
    pen->x += p;
  }
}

bool JapanPostSymbolSize(const Params_POST& r, std::string_view symbolData, double* width, double* height) {
  if (!JapanPostDrawable(symbolData)) return false;
  // Measures in mm with no paths. It starts half a bar in from the left margin, so the pen sits at
  // the first bar's centre.
  RealPoint pen{r.leftMargin + r.barWidth / 2, 0};
  JapanPostBarsFrom(nullptr, &pen, symbolData, r.barWidth, r.barPitch, r.longBarHeight, r.timingBarHeight);
  // The pen stands one pitch past the last bar's centre.
  *width = pen.x - r.barPitch + r.barWidth / 2 + r.rightMargin;
  *height = r.topMargin + r.longBarHeight + r.bottomMargin;
  return true;
}

ResultCode BuildJapanPostSymbol(const Params_POST& r, std::string_view symbolData, BarcodeGeometry& g,
                                const RealMatrix& placement) {
  if (g.cancelled) return 0;
  // Needs one background path plus 67 bar paths. If there are fewer, it returns before writing
  // anything.
  if (!JapanPostDrawable(symbolData) || g.paths == nullptr || g.pathCount < kJapanPostBarCount + 1)
    return kResultBadData;
  // Lay out, in points before scaling.
  const double w = Pt(r.barWidth), p = Pt(r.barPitch), l = Pt(r.longBarHeight), t = Pt(r.timingBarHeight);
  const double left = Pt(r.leftMargin), right = Pt(r.rightMargin), top = Pt(r.topMargin), bottom = Pt(r.bottomMargin);
  // Bars.
  RealPoint pen{left + w / 2, -top};
  // Bars start at path 1. Path 0 is left for the background, which is written afterwards because
  // its width depends on where the pen stopped.
  JapanPostBarsFrom(g.paths + 1, &pen, symbolData, w, p, l, t);
  // Background.
  WriteBackground(g.paths[0], pen.x - p + w / 2 + right, l + top + bottom, 0, kGroupBarcode);
  // pathCount is cut down to the paths actually written before they are scaled.
  g.pathCount = kJapanPostBarCount + 1;
  ScaleAndPlace(g, g.pathCount, 0, PlacingOf(r, placement));
  return 0;
}

// --- PostNet

void AddPostNetChar(PathInfo* paths, RealPoint* pen, uint8_t pattern, double w, double s, double f,
                    double halfOffset) {
  for (int bit = 4; bit >= 0; --bit) {
    // Each bar runs from the old pen.x to pen.x + w, and then the space follows. A half bar lowers
    // its top by halfOffset but shares the bottom at pen.y - f, so all bars are bottom-aligned.
    pen->x += w;
    if (paths != nullptr) {
      const double top = (pattern >> bit) & 1 ? pen->y : pen->y - halfOffset;
      WriteBar(paths[4 - bit], pen->x - w, pen->x, top, pen->y - f);
    }
    pen->x += s;
  }
}

bool PostNetSymbolSize(const Params_POST& r, std::string_view symbolData, double* width, double* height) {
  if (!PostNetDrawable(symbolData)) return false;
  // The record's barPitch is a ratio here: the space is barWidth multiplied by it.
  const double w = r.barWidth, s = r.barWidth * r.barPitch;
  // The pen starts past the opening frame bar and its space. The closing bar adds w at the end.
  RealPoint pen{r.leftMargin + w + s, 0};
  PostNetBarsFrom(nullptr, &pen, symbolData, w, s, 0, 0);
  *width = pen.x + w + r.rightMargin;
  *height = r.topMargin + r.longBarHeight + r.bottomMargin;
  return true;
}

ResultCode BuildPostNetSymbol(const Params_POST& r, std::string_view symbolData, BarcodeGeometry& g,
                              const RealMatrix& placement) {
  if (g.cancelled) return 0;
  const int codes = static_cast<int>(symbolData.size());
  // Example: 5 digits plus the check digit make 6 codes, which need 5 * 6 + 3 = 33 paths.
  if (!PostNetDrawable(symbolData) || g.paths == nullptr || g.pathCount < PostNetPathCount(codes))
    return kResultBadData;
  // Lay out, in points before scaling.
  const double w = Pt(r.barWidth), s = w * r.barPitch, f = Pt(r.longBarHeight), h = Pt(r.timingBarHeight);
  // y0 is the common top of the bars. The timing height is the half-bar height, so half bars start
  // f - h below y0.
  const double y0 = -Pt(r.topMargin);
  // Bars: the opening frame bar, the digits, the closing frame bar.
  const double left = Pt(r.leftMargin);
  WriteBar(g.paths[1], left, left + w, y0, y0 - f);
  RealPoint pen{left + w + s, y0};
  PostNetBarsFrom(g.paths + 2, &pen, symbolData, w, s, f, f - h);
  // The closing bar takes the path after the last digit's five bars, at the pen where
  // PostNetBarsFrom stopped.
  WriteBar(g.paths[5 * codes + 2], pen.x, pen.x + w, y0, y0 - f);
  // Background.
  WriteBackground(g.paths[0], pen.x + w + Pt(r.rightMargin), Pt(r.topMargin) + f + Pt(r.bottomMargin), 0,
                  kGroupBarcode);
  g.pathCount = PostNetPathCount(codes);
  ScaleAndPlace(g, g.pathCount, 0, PlacingOf(r, placement));
  return 0;
}

// --- through the shared state

bool GetJapanPostSymbolSize(const Params_POST& record, double* width, double* height) {
  // Reads the symbolData of the last published data check, so a check must run before size or
  // build.
  return JapanPostSymbolSize(record, PublishedSymbolTexts().symbolData, width, height);
}

ResultCode BuildJapanPostSymbol(const Params_POST& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  // The cancel check comes before the shared state is read.
  if (geometry.cancelled) return 0;
  return BuildJapanPostSymbol(record, PublishedSymbolTexts().symbolData, geometry, placement);
}

bool GetPostNetSymbolSize(const Params_POST& record, double* width, double* height) {
  return PostNetSymbolSize(record, PublishedSymbolTexts().symbolData, width, height);
}

ResultCode BuildPostNetSymbol(const Params_POST& record, BarcodeGeometry& geometry, const RealMatrix& placement) {
  if (geometry.cancelled) return 0;
  return BuildPostNetSymbol(record, PublishedSymbolTexts().symbolData, geometry, placement);
}
