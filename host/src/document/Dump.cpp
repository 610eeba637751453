/*
 * Turns a document into text lines (one for the document, one per layer and one per art) and maps
 * the dotted positions those lines print back to art, and art back to positions. DumpDocument
 * writes the header and layer lines and hands each layer's root to DumpArt, which recurses through
 * the children, so "1.2.3" names the third child of the second child of layer 1's root. PositionOf
 * and ArtAtPosition count children from firstChild along next, the same walk DumpArt numbers with,
 * so the three agree. Dumping a text frame can compose its story, so a dump is not free of effects
 * on the document.
 */
#include "document/Dump.h"

#include <charconv>
#include <cmath>

#include "Numbers.h"
#include "Text.h"
#include "document/Fonts.h"
#include "document/TextLayout.h"

namespace host {
namespace {

// Tag values longer than this are shown cut, with their length.
constexpr size_t kShownValueBytes = 80;

// Prints left, top, right, bottom in that order, each through DumpNumber.
std::string Rect(const RealRect& r) {
  return DumpNumber(r.left) + " " + DumpNumber(r.top) + " " + DumpNumber(r.right) + " " + DumpNumber(r.bottom);
}

std::string ColorText(const HostColor& c) {
  if (c.kind == kColorGray) return "gray " + DumpNumber(c.gray);
  // Gradients and patterns print only their kind, not their matrix or origin.
  return c.kind == kColorPattern ? "pattern" : "gradient";
}

std::string StyleText(const PathStyle& s) {
  std::string t =
      s.fillPaint ? "fill " + ColorText(s.fill.color) + (s.fill.overprint ? " overprint" : "") : "fill none";
  if (s.strokePaint) {
    // These arrays are indexed directly by the stroke's cap and join values, so their order must
    // follow those values.
    static const char* caps[] = {"butt", "round", "projecting"};
    static const char* joins[] = {"miter", "round", "bevel"};
    t += " stroke " + ColorText(s.stroke.color) + " width " + DumpNumber(s.stroke.width) + " cap " +
         caps[s.stroke.cap] + " join " + joins[s.stroke.join] + " miter " + DumpNumber(s.stroke.miterLimit);
    // Dash lengths print only when the dash has entries; a count of 0 prints nothing, as for a
    // solid line.
    if (s.stroke.dash.count > 0) {
      t += " dash";
      for (int i = 0; i < s.stroke.dash.count; ++i) t += " " + DumpNumber(s.stroke.dash.lengths[i]);
    }
    if (s.stroke.overprint) t += " overprint";
  } else {
    t += " stroke none";
  }
  if (s.clip) t += " clip";
  return t;
}

std::string Utf8Of(const std::u16string& s) {
  std::string out;
  // Text that is not valid UTF-16 prints as a fixed marker instead of a partial conversion.
  if (!Utf16ToUtf8(s, &out)) out = "(not valid UTF-16)";
  return out;
}

std::string CharText(const CharAttrs& a) {
  const FontEntry* f = FindFont(a.font);
  // A font id that FindFont does not know prints as "?" rather than failing.
  std::string t = "font " + (f ? f->name : std::string("?")) + " size " + DumpNumber(a.size);
  // Scales of 1 and tracking of 0 are left out, so a plain run shows only font, size and leading.
  if (a.horizontalScale != 1) t += " hscale " + DumpNumber(a.horizontalScale);
  if (a.verticalScale != 1) t += " vscale " + DumpNumber(a.verticalScale);
  if (a.tracking != 0) t += " tracking " + std::to_string(a.tracking);
  t += a.autoLeading ? " leading auto" : " leading " + DumpNumber(a.leading);
  return t;
}

void DumpArt(Art* a, const std::string& position, int depth, std::vector<std::string>* out) {
  // The line is indented two spaces per depth. Layer roots are dumped at depth 1, so they sit
  // indented under their layer line.
  std::string line(static_cast<size_t>(depth) * 2, ' ');
  line += position + " " + ArtKindName(a->kind);
  if (a->IsLayerRoot()) line += " (layer)";
  if (a->path) {
    const PathData& p = *a->path;
    line += " " + std::to_string(p.segments.size()) + (p.closed ? " closed" : " open");
    for (const PathSegment& s : p.segments) line += " (" + DumpNumber(s.p.x) + " " + DumpNumber(s.p.y) + ")";
    line += " " + StyleText(p.style);
  }
  if (a->text) {
    const TextFrameData& t = *a->text;
    const Story& s = *t.story;
    static const char* kinds[] = {"point", "area", "path"};
    // frameType indexes point, area and path, and a nonzero orientation marks vertical text.
    line += std::string(" ") + kinds[t.frameType] + (t.orientation ? " vertical" : "") + " " + Quote(Utf8Of(s.text));
    for (const TextRun& r : s.runs) line += " [" + std::to_string(r.length) + " " + CharText(r.attrs) + "]";
    // A story with no runs still shows the attributes that new text would get.
    if (s.runs.empty()) line += " [" + CharText(s.insertionAttrs) + "]";
    line += " just";
    // Prints one justification value per paragraph, in paragraph order.
    for (const ParaAttrs& p : s.paragraphs) line += " " + std::to_string(p.justification);
    const RealMatrix& m = t.matrix;
    line += " matrix (" + DumpNumber(m.a) + " " + DumpNumber(m.b) + " " + DumpNumber(m.c) + " " + DumpNumber(m.d) +
            " " + DumpNumber(m.tx) + " " + DumpNumber(m.ty) + ")";
    if (s.reflowSuspended) line += " reflow-suspended";
    // When FramePathOf finds the frame's art, the line also gets whether that path is closed and
    // its anchor points.
    if (const Art* frame = FramePathOf(t)) {
      line += std::string(" frame ") + (frame->path->closed ? "closed" : "open");
      for (const PathSegment& g : frame->path->segments) line += " (" + DumpNumber(g.p.x) + " " + DumpNumber(g.p.y) + ")";
    }
    // Point text (type 0) and stories with reflow suspended are not composed. Otherwise
    // EnsureComposed runs first, so the line count and the overflow flag reflect the current text.
    if (t.frameType != 0 && s.reflowSuspended == 0) {
      EnsureComposed(*a->text);
      line += " lines " + std::to_string(s.lines.size()) + (s.overflow ? " overflow" : "");
    }
  }
  if (a->image) {
    const ImageData& im = *a->image;
    line += " link " + Quote(im.link);
    if (a->kind == ArtKind::Placed) line += " type " + std::to_string(im.placedType);
    // Embedded data prints only its MIME type and byte count, never its content.
    if (!im.embedded.empty()) line += " embedded " + im.mime + " " + std::to_string(im.embedded.size()) + " bytes";
    const RealMatrix& m = im.matrix;
    line += " matrix (" + DumpNumber(m.a) + " " + DumpNumber(m.b) + " " + DumpNumber(m.c) + " " + DumpNumber(m.d) +
            " " + DumpNumber(m.tx) + " " + DumpNumber(m.ty) + ")";
  }
  RealRect r;
  // Bounds appear only when ArtBounds reports them.
  if (ArtBounds(a, &r)) line += " bounds " + Rect(r);
  if (a->attrs & kArtSelected) line += " selected";
  if (a->attrs & kArtLocked) line += " locked";
  if (a->attrs & kArtHidden) line += " hidden";
  if (a->attrs & kArtGuide) line += " guide";
  for (const Tag& t : a->tags) {
    // String tags print as name=value and other types as name(type)=value. The value is quoted
    // with at most kShownValueBytes bytes.
    line += " " + t.name + (t.type == "string" ? "=" : "(" + t.type + ")=") + QuoteBytes(t.value, kShownValueBytes);
    // For example, a 200-byte value shows its first 80 bytes followed by "...(200 bytes)".
    if (t.value.size() > kShownValueBytes) line += "...(" + std::to_string(t.value.size()) + " bytes)";
  }
  out->push_back(line);
  // Children are numbered from 1 starting at firstChild, matching PositionOf and ArtAtPosition.
  int n = 1;
  for (Art* c = a->firstChild; c != nullptr; c = c->next)
    DumpArt(c, position + "." + std::to_string(n++), depth + 1, out);
}

}  // namespace

// Non-finite values get fixed words ("nan", "inf", "-inf"); finite ones go to FormatDecimal with 4
// decimals.
std::string DumpNumber(double v) {
  // Every finite double has room (up to 309 digits before the point).
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  return FormatDecimal(v, 4);
}

std::vector<std::string> DumpDocument(Document& d) {
  std::vector<std::string> out;
  // The header holds the name, the size, the view and page rectangles, the ruler units as a number
  // and the pixel-grid switch.
  out.push_back("document " + Quote(d.name) + " size " + DumpNumber(d.width) + " " + DumpNumber(d.height) + " view " +
                Rect(d.view) + " page " + Rect(d.page) + " ruler " + std::to_string(d.rulerUnits) + " pixel-grid " +
                (d.pixelGrid ? "on" : "off"));
  for (size_t i = 0; i < d.layers.size(); ++i) {
    Layer& l = *d.layers[i];
    // Layers are numbered from 1 in list order. "current" marks the layer whose address equals the
    // document's currentLayer.
    out.push_back("layer " + std::to_string(i + 1) + " " + Quote(l.name) + (l.visible ? " visible" : " hidden") +
                  (l.editable ? " unlocked" : " locked") + (d.currentLayer == &l ? " current" : ""));
    // The root takes the layer's number as its position, so its children print as "N.1", "N.2" and
    // so on.
    DumpArt(l.root, std::to_string(i + 1), 1, &out);
  }
  return out;
}

std::string PositionOf(const Art* a) {
  std::string position;
  // Walks up to the root, putting each art's 1-based index among its siblings in front. For
  // example, the second child of a root's third child gives ".3.2".
  for (; a->parent != nullptr; a = a->parent) {
    int n = 1;
    for (const Art* c = a->parent->firstChild; c != nullptr && c != a; c = c->next) ++n;
    position = "." + std::to_string(n) + position;
  }
  // The root reached is matched against each layer's root to find the leading layer number.
  size_t layer = 0;
  while (layer < a->doc->layers.size() && a->doc->layers[layer]->root != a) ++layer;
  return std::to_string(layer + 1) + position;
}

std::vector<Art*> BarcodeGroups(Document& d) {
  std::vector<Art*> groups;
  WalkDocument(d, [&](Art* a) {
    const Tag* t = a->FindTag(kBarcodeRoleTag);
    // Only art whose role tag value is exactly "Parent" is collected; other values of the same tag
    // are skipped.
    if (t != nullptr && t->value == "Parent") groups.push_back(a);
  });
  return groups;
}

Art* ArtAtPosition(Document& d, const std::string& position) {
  Art* a = nullptr;
  size_t b = 0;
  bool first = true;
  // The loop runs while b is at most the size, so a trailing dot yields an empty part, which is
  // rejected. Both "1." and "" give null.
  while (b <= position.size()) {
    const size_t e = position.find('.', b);
    const std::string part = position.substr(b, e == std::string::npos ? std::string::npos : e - b);
    long n = 0;
    auto r = std::from_chars(part.data(), part.data() + part.size(), n);
    // Each part must be a whole decimal number of at least 1, so "-1", "0", "1x" and "" all fail.
    if (part.empty() || r.ec != std::errc() || r.ptr != part.data() + part.size() || n < 1) return nullptr;
    if (first) {
      // The first part picks a layer by its 1-based number and starts at that layer's root.
      if (static_cast<size_t>(n) > d.layers.size()) return nullptr;
      a = d.layers[static_cast<size_t>(n - 1)]->root;
      first = false;
    } else {
      Art* c = a->firstChild;
      // Each later part steps n-1 times along next from firstChild, and running off the list means
      // there is no such child. For example, "2.3" gives the third child of layer 2's root.
      for (long k = 1; c != nullptr && k < n; ++k) c = c->next;
      if (c == nullptr) return nullptr;
      a = c;
    }
    if (e == std::string::npos) break;
    b = e + 1;
  }
  return a;
}

}  // namespace host
