// The document file: SVG a renderer draws, and that the host opens again
// with the tree, every tag, every text and every feature unchanged.
#include "document/Svg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "DocumentFixture.h"
#include "ImageFiles.h"
#include "Scan.h"
#include "Paths.h"
#include "document/Dump.h"
#include "document/Fonts.h"
#include "document/Xml.h"

namespace doctest {
namespace {

using Svg = DocumentTest;

// Compares bytes rather than values, so 0.0 and -0.0 count as different and the check is stricter
// than ==.
bool SameMatrix(const RealMatrix& a, const RealMatrix& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The document saved as dir/name, as its text.
std::string SavedText(host::Document& d, const vexatest::TempDir& dir, const char* name) {
  // A failed save is only an EXPECT failure, so the read still runs. If no file was written, the
  // text returned is empty.
  const std::string file = dir.path() + "/" + name;
  std::string error;
  EXPECT_TRUE(host::SaveDocumentSvg(d, file, &error)) << error;
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every field the host keeps, compared exactly.
void ExpectSameArt(const host::Art* a, const host::Art* b, const std::string& where) {
  // Kinds must match before the branches below, which use b's path, image or text wherever a has
  // one.
  ASSERT_EQ(a->kind, b->kind) << where;
  // The selection bit is excluded from the comparison; every other attribute bit must match.
  EXPECT_EQ(a->attrs & ~kArtSelected, b->attrs & ~kArtSelected) << where;
  ASSERT_EQ(a->tags.size(), b->tags.size()) << where;
  for (size_t i = 0; i < a->tags.size(); ++i) {
    EXPECT_EQ(a->tags[i].name, b->tags[i].name) << where;
    EXPECT_EQ(a->tags[i].type, b->tags[i].type) << where;
    EXPECT_TRUE(a->tags[i].value == b->tags[i].value) << where << " tag " << a->tags[i].name;
  }
  // Path data is compared only when a has it. b is taken to have it too because the kinds matched.
  if (a->path) {
    ASSERT_EQ(a->path->segments.size(), b->path->segments.size()) << where;
    for (size_t i = 0; i < a->path->segments.size(); ++i) {
      const PathSegment &x = a->path->segments[i], &y = b->path->segments[i];
      EXPECT_TRUE(x.p.x == y.p.x && x.p.y == y.p.y && x.in.x == y.in.x && x.in.y == y.in.y && x.out.x == y.out.x &&
                  x.out.y == y.out.y && x.corner == y.corner)
          << where << " segment " << i;
    }
    EXPECT_EQ(a->path->closed, b->path->closed) << where;
    const PathStyle &x = a->path->style, &y = b->path->style;
    EXPECT_EQ(x.fillPaint, y.fillPaint);
    EXPECT_EQ(x.fill.color.kind, y.fill.color.kind);
    EXPECT_EQ(x.fill.color.gray, y.fill.color.gray);
    EXPECT_TRUE(SameMatrix(x.fill.color.matrix, y.fill.color.matrix));
    EXPECT_EQ(x.fill.overprint, y.fill.overprint);
    EXPECT_EQ(x.strokePaint, y.strokePaint);
    EXPECT_EQ(x.stroke.color.gray, y.stroke.color.gray);
    EXPECT_EQ(x.stroke.width, y.stroke.width) << where;
    EXPECT_EQ(x.stroke.cap, y.stroke.cap);
    EXPECT_EQ(x.stroke.join, y.stroke.join);
    EXPECT_EQ(x.stroke.miterLimit, y.stroke.miterLimit);
    EXPECT_EQ(x.stroke.dash.count, y.stroke.dash.count);
    // All kMaxDashCount lengths are compared, not only the first count, so unused dash slots must
    // come back unchanged as well.
    for (int i = 0; i < kMaxDashCount; ++i) EXPECT_EQ(x.stroke.dash.lengths[i], y.stroke.dash.lengths[i]);
    EXPECT_EQ(x.stroke.overprint, y.stroke.overprint);
    EXPECT_EQ(x.clip, y.clip);
    EXPECT_EQ(x.evenOdd, y.evenOdd);
    EXPECT_EQ(x.stroke.color.kind, y.stroke.color.kind) << where;
    EXPECT_TRUE(SameMatrix(x.stroke.color.matrix, y.stroke.color.matrix)) << where;
    // The paint origins of fill and stroke are compared coordinate by coordinate in one loop.
    for (const auto& pair : {std::make_pair(x.fill.color.origin, y.fill.color.origin),
                             std::make_pair(x.stroke.color.origin, y.stroke.color.origin)})
      EXPECT_TRUE(pair.first.x == pair.second.x && pair.first.y == pair.second.y) << where << " paint origin";
  }
  if (a->image) {
    const host::ImageData &x = *a->image, &y = *b->image;
    EXPECT_EQ(x.link, y.link) << where;
    EXPECT_TRUE(x.embedded == y.embedded) << where;
    EXPECT_EQ(x.mime, y.mime) << where;
    EXPECT_EQ(x.placedType, y.placedType) << where;
    EXPECT_TRUE(SameMatrix(x.matrix, y.matrix)) << where;
    EXPECT_EQ(0, std::memcmp(&x.bounds, &y.bounds, sizeof x.bounds)) << where;
  }
  if (a->text) {
    const host::TextFrameData &x = *a->text, &y = *b->text;
    EXPECT_EQ(x.frameType, y.frameType);
    EXPECT_EQ(x.orientation, y.orientation);
    EXPECT_TRUE(SameMatrix(x.matrix, y.matrix)) << where;
    // The story text is compared by whole content, including lone surrogates and control
    // characters.
    EXPECT_TRUE(x.story->text == y.story->text) << where;
    ASSERT_EQ(x.story->runs.size(), y.story->runs.size()) << where;
    for (size_t i = 0; i < x.story->runs.size(); ++i) {
      EXPECT_EQ(x.story->runs[i].length, y.story->runs[i].length);
      EXPECT_TRUE(x.story->runs[i].attrs == y.story->runs[i].attrs) << where << " run " << i;
    }
    ASSERT_EQ(x.story->paragraphs.size(), y.story->paragraphs.size());
    for (size_t i = 0; i < x.story->paragraphs.size(); ++i)
      EXPECT_EQ(x.story->paragraphs[i].justification, y.story->paragraphs[i].justification);
    EXPECT_TRUE(x.story->insertionAttrs == y.story->insertionAttrs);
  }
  // Children are walked in step. Each label extends the parent's with a 1-based position; for
  // example, the second child of the first layer's root is labelled "1.2".
  const host::Art *ca = a->firstChild, *cb = b->firstChild;
  int n = 1;
  for (; ca && cb; ca = ca->next, cb = cb->next, ++n) ExpectSameArt(ca, cb, where + "." + std::to_string(n));
  // Once one list ends, the other must have ended too, or the member counts differ.
  EXPECT_EQ(ca == nullptr, cb == nullptr) << where << " member count";
}

// Compares document fields, each layer's flags and art tree, and finally the full text dump as a
// whole-document check.
void ExpectSameDocument(host::Document& a, host::Document& b) {
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.rulerUnits, b.rulerUnits);
  EXPECT_EQ(a.pixelGrid, b.pixelGrid);
  // The view and page rects are compared bytewise, so every double must come back bit for bit.
  EXPECT_EQ(0, std::memcmp(&a.view, &b.view, sizeof a.view));
  EXPECT_EQ(0, std::memcmp(&a.page, &b.page, sizeof a.page));
  ASSERT_EQ(a.layers.size(), b.layers.size());
  for (size_t i = 0; i < a.layers.size(); ++i) {
    EXPECT_EQ(a.layers[i]->name, b.layers[i]->name);
    EXPECT_EQ(a.layers[i]->visible, b.layers[i]->visible);
    EXPECT_EQ(a.layers[i]->editable, b.layers[i]->editable);
    // The current layer is matched by position, since the two documents hold different layer
    // objects.
    EXPECT_EQ(a.currentLayer == a.layers[i].get(), b.currentLayer == b.layers[i].get());
    ExpectSameArt(a.layers[i]->root, b.layers[i]->root, std::to_string(i + 1));
  }
  EXPECT_EQ(host::DumpDocument(a), host::DumpDocument(b));
}

// A document with something of everything the file must keep.
void Populate(DocumentTest& t, host::Document& d) {
  d.rulerUnits = 2;
  d.pixelGrid = true;
  // These fractions are exact in binary, so an exact round trip is possible.
  d.view = RealRect{-10.25, 790.5, 1010, -0.125};
  // The layer name mixes non-ASCII text and a space, and the layer is both hidden and locked.
  host::Layer& hidden = host::AddLayer(d, "背面 layer", false);
  hidden.visible = false;
  hidden.editable = false;
  ArtHandle group = t.NewArt(kGroupArt);
  // Tag values: empty, long, every byte value, invalid UTF-8, separators.
  std::string bytes;
  // Covers every byte value from 1 to 255. The NUL byte is not included.
  for (int c = 1; c < 256; ++c) bytes += static_cast<char>(c);
  // The keys include invalid UTF-8 and non-ASCII. The values include an empty string, values 65536
  // and 131377 bytes long, a cut-off UTF-8 sequence, a percent escape, entity text and markup
  // characters.
  const std::string tagValues[][2] = {{"QLT_kwdrp_Barcode", "Parent"},
                                      {"QLT_kwdrp_JAN13__", "VEXA4"},
                                      {"C", "_12.500000"},
                                      {"b", ""},
                                      {"all bytes", bytes},
                                      {"H", std::string(65536, 'h')},
                                      {"P", std::string(131377, 'p')},
                                      {"bad\xC3", "\xE3\x81 tail:%41 &amp; <x>"},
                                      {"日本", "テキスト値"}};
  // Sets the tags through the host directly, on the host object behind the group handle.
  for (auto& kv : tagValues) ASSERT_EQ(host::SetTagValue(host::FindArt(group), kv[0], "string", kv[1]), kNoErr);
  // An integer-typed tag, so the tag type must round-trip as well as the value.
  ASSERT_EQ(host::SetTagValue(host::FindArt(group), "n", "integer", "-3"), kNoErr);

  ArtHandle curve = t.NewArt(kPathArt, group);
  // Each segment is anchor, in, out and corner flag. Values such as 1e-7, 1e-300 and 1/3 need full
  // precision in the file to compare equal afterwards.
  const PathSegment segs[3] = {{{0.1, 0.2}, {0.1, 0.2}, {5, 7.5}, 0},
                               {{1e-7, 1234.56789}, {-3, 4}, {1e-300, 3}, 1},
                               {{1.0 / 3, 2.0 / 3}, {0.3, 0.6}, {1.0 / 3, 2.0 / 3}, 1}};
  ASSERT_EQ(t.path->SetPathSegments(curve, 0, 3, segs), kNoErr);
  ASSERT_EQ(t.path->SetPathClosed(curve, 1), kNoErr);
  PathStyle s = host::DefaultPathStyle();
  s.fill.color.kind = kColorPattern;
  // A skewed, offset pattern matrix; all six entries are compared bytewise after reopening.
  s.fill.color.matrix = RealMatrix{2, 0, 0.5, 2, 10, 20};
  s.fill.overprint = 1;
  s.stroke.width = 0.2494;
  s.stroke.cap = kRoundCap;
  s.stroke.join = kBevelJoin;
  s.stroke.miterLimit = 4;
  s.stroke.dash.count = 3;
  s.stroke.dash.offset = 0.5;
  s.stroke.dash.lengths[0] = 1;
  s.stroke.dash.lengths[1] = 2.5;
  s.stroke.dash.lengths[2] = 0;
  s.stroke.overprint = 1;
  s.evenOdd = 1;
  ASSERT_EQ(t.style->SetPathStyle(curve, &s), kNoErr);
  ArtHandle guide = t.NewPath({{0, 0}, {0, 100}});
  // The guide is also locked and hidden, so all three attribute bits must round-trip together.
  ASSERT_EQ(t.art->SetArtUserAttr(guide, kArtGuide | kArtLocked | kArtHidden, kArtGuide | kArtLocked | kArtHidden),
            kNoErr);
  ArtHandle compound = t.NewArt(kCompoundPathArt, group);
  t.NewPath({{1, 1}, {2, 1}, {2, 2}}, compound);
  // An empty group must survive the round trip as a group with no members.
  t.NewArt(kGroupArt, group);  // empty

  ArtHandle text = nullptr;
  ASSERT_EQ(t.textFrame->NewPointText(kPlaceInsideOnTop, group, kHorizontalText, RealPoint{400, 680}, &text), kNoErr);
  ATETextRangeRef r = nullptr;
  ASSERT_EQ(t.textFrame->GetATETextRange(text, &r), kNoErr);
  // The story has CR, LF, tab, markup and quote characters, a surrogate pair, and a lone high
  // surrogate followed by 'x'. All are stored as UTF-16 units and must come back exactly.
  const std::u16string story = u"4 912345 678904\r\u00A5:%&<>\"\t\n\r\U0001F600\xD800x";
  ASSERT_EQ(t.range->InsertAfter(r, story.data(), static_cast<int32_t>(story.size())), kNoErr);
  ATECharFeaturesRef f = nullptr;
  ASSERT_EQ(t.chars->New(&f), kNoErr);
  ASSERT_EQ(t.chars->SetFontSize(f, 8.7), kNoErr);
  ASSERT_EQ(t.chars->SetTracking(f, -12), kNoErr);
  ASSERT_EQ(t.chars->SetHorizontalScale(f, 0.9), kNoErr);
  ASSERT_EQ(t.chars->SetAutoLeading(f, 0), kNoErr);
  ASSERT_EQ(t.chars->SetLeading(f, 11.5), kNoErr);
  ATEFontRef font = nullptr;
  ASSERT_EQ(t.fonts->FontKeyToATEFont(reinterpret_cast<FontKey>(host::FindFontByName("KozGoPr6N-Regular")->id), &font),
            kNoErr);
  ASSERT_EQ(t.chars->SetFont(f, font), kNoErr);
  // Narrows the range to units 2 to 8, so the character and paragraph features apply to that
  // stretch only.
  ASSERT_EQ(t.range->SetRange(r, 2, 8), kNoErr);
  ASSERT_EQ(t.range->SetLocalCharFeatures(r, f), kNoErr);
  ATEParaFeaturesRef p = nullptr;
  ASSERT_EQ(t.paras->New(&p), kNoErr);
  ASSERT_EQ(t.paras->SetJustification(p, ATE::kCenterJustify), kNoErr);
  ASSERT_EQ(t.range->SetLocalParaFeatures(r, p), kNoErr);
  // A rotation by 30 degrees: cos 30 is about 0.866 and sin 30 is 0.5.
  const RealMatrix m{0.8660254037844387, 0.5, -0.5, 0.8660254037844387, 0, 0};
  ASSERT_EQ(t.transform->TransformArt(text, &m, 1, kTransformObjects), kNoErr);
  ASSERT_EQ(host::SetTagValue(host::FindArt(text), "QLT_kwdrp_Barcode", "string", "Loc"), kNoErr);
  ArtHandle empty = nullptr;
  // A point text with a null parent and no characters, so an empty story must be kept too.
  ASSERT_EQ(t.textFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText, RealPoint{1, 2}, &empty), kNoErr);
  // Releases the ranges, features and font reference now that the story holds the changes.
  t.range->Release(r);
  t.chars->Release(f);
  t.paras->Release(p);
  t.ateFont->Release(font);
}

TEST_F(Svg, ReopensWithEverythingIntact) {
  Populate(*this, *doc);
  vexatest::TempDir dir;
  const std::string file = dir.path() + "/everything.svg";
  std::string error;
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, file, &error)) << error;
  // Opening makes the reopened document the current one.
  host::Document* reopened = host::OpenDocumentSvg(file, &error);
  ASSERT_NE(reopened, nullptr) << error;
  EXPECT_EQ(host::CurrentDocument(), reopened);
  ExpectSameDocument(*doc, *reopened);
  // Saving the reopened document gives the same file.
  const std::string again = dir.path() + "/again.svg";
  // Saving the reopened document again must give identical bytes. This shows the save is
  // deterministic and that reading keeps everything the writer emits.
  ASSERT_TRUE(host::SaveDocumentSvg(*reopened, again, &error));
  std::ifstream a(file, std::ios::binary), b(again, std::ios::binary);
  std::stringstream sa, sb;
  sa << a.rdbuf();
  sb << b.rdbuf();
  EXPECT_EQ(sa.str(), sb.str());
}

TEST_F(Svg, IsWellFormedAndRenders) {
  Populate(*this, *doc);
  vexatest::TempDir dir;
  const std::string file = dir.path() + "/render.svg";
  std::string error;
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, file, &error)) << error;
  std::string why;
  // Renders at scale 1. An empty why means the renderer accepted the file.
  const vexatest::GreyImage image = vexatest::RenderSvgFile(file, 1, &why);
  ASSERT_EQ(why, "");
  EXPECT_GT(image.width, 0);
  // Something is drawn: not every pixel is white.
  EXPECT_NE(std::count(image.pixels.begin(), image.pixels.end(), uint8_t{255}),
            static_cast<std::ptrdiff_t>(image.pixels.size()));
}

TEST_F(Svg, DrawsBarsAsButtStrokesAndTextAsText) {
  ArtHandle bar = NewPath({{100, 700}, {100, 650}});
  PathStyle s = host::DefaultPathStyle();
  // With fillPaint 0 the path is written with fill="none", and the default cap appears as butt.
  s.fillPaint = 0;
  s.stroke.width = 0.935;
  ASSERT_EQ(style->SetPathStyle(bar, &s), kNoErr);
  ArtHandle text = nullptr;
  ASSERT_EQ(textFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText, RealPoint{100, 640}, &text), kNoErr);
  ATETextRangeRef r = nullptr;
  ASSERT_EQ(textFrame->GetATETextRange(text, &r), kNoErr);
  // The angle brackets must be written as entities inside the tspan.
  ASSERT_EQ(range->InsertAfter(r, u"49<12>", 6), kNoErr);
  range->Release(r);
  vexatest::TempDir dir;
  const std::string file = dir.path() + "/bars.svg";
  std::string error;
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, file, &error));
  std::ifstream in(file);
  std::stringstream text_;
  text_ << in.rdbuf();
  const std::string svg = text_.str();
  // Document y runs up, SVG y down: y 700 on an 800-point page is 100.
  EXPECT_NE(svg.find("d=\"M100 100 L100 150\" fill=\"none\" stroke=\"#000000\" stroke-width=\"0.935\" "
                     "stroke-linecap=\"butt\""),
            std::string::npos)
      << svg;
  // With no character features set, the text is written in the default serif family at size 12.
  EXPECT_NE(svg.find("font-family=\"'Times New Roman', Times, serif\" font-size=\"12\">49&lt;12&gt;</tspan>"),
            std::string::npos)
      << svg;
}

// Guides show as the host shows them on screen (thin, in its guide colour,
// whatever their paint) and stay off a printout; hidden art stays hidden.
// Tracking is drawn as letter spacing too, for viewers that ignore the
// length of a stretch.
TEST_F(Svg, DrawsGuidesAndTrackingAsTheHostShowsThem) {
  ArtHandle guide = NewPath({{100, 700}, {300, 700}});
  ASSERT_EQ(art->SetArtUserAttr(guide, kArtGuide | kArtLocked, kArtGuide | kArtLocked), kNoErr);
  ArtHandle hidden = NewPath({{100, 600}, {300, 600}});
  ASSERT_EQ(art->SetArtUserAttr(hidden, kArtHidden, kArtHidden), kNoErr);
  // Builds area text directly in the host: a matrix, a closed 200 by 50 frame path and a story.
  // MarkTextChanged comes after the insert, and Place puts it on the current layer.
  host::Art* text = host::NewArtObject(*doc, host::ArtKind::Text);
  text->text->matrix = RealMatrix{1, 0, 0, 1, 100, 500};
  host::PathData frame;
  for (const RealPoint& q : {RealPoint{100, 500}, RealPoint{300, 500}, RealPoint{300, 450}, RealPoint{100, 450}})
    frame.segments.push_back(PathSegment{q, q, q, 1});
  frame.closed = true;
  frame.style = host::DefaultPathStyle();
  host::SetFramePath(text, frame, false);
  text->text->story->Insert(0, u"Short");
  host::MarkTextChanged(text);
  ASSERT_EQ(host::Place(text, kPlaceInsideOnTop, doc->currentLayer->root), kNoErr);
  ATETextRangeRef r = nullptr;
  ASSERT_EQ(textFrame->GetATETextRange(host::HandleOfArt(text), &r), kNoErr);
  ATECharFeaturesRef f = nullptr;
  ASSERT_EQ(chars->New(&f), kNoErr);
  ASSERT_EQ(chars->SetFontSize(f, 10), kNoErr);
  // Tracking is in thousandths of the font size: 400 / 1000 * 10 points gives letter-spacing 4.
  ASSERT_EQ(chars->SetTracking(f, 400), kNoErr);
  ASSERT_EQ(range->SetLocalCharFeatures(r, f), kNoErr);
  range->Release(r);
  chars->Release(f);

  vexatest::TempDir dir;
  const std::string svg = SavedText(*doc, dir, "guides.svg");
  // The print media rule hides guide-class art, so guides appear on screen but not on a printout.
  EXPECT_NE(svg.find("<style>@media print { .vx-guide { display: none } }</style>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("vx:attrs=\"locked guide\" d=\"M100 100 L300 100\" fill=\"none\" class=\"vx-guide\" "
                     "stroke=\"#4AFFFF\" stroke-width=\"0.5\" vx:segments"),
            std::string::npos)
      << svg;
  // Hidden art is still written with its path, but with display="none" so it is not drawn.
  EXPECT_NE(svg.find("vx:attrs=\"hidden\" display=\"none\" d=\"M100 200 L300 200\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("font-size=\"10\" letter-spacing=\"4\" textLength="), std::string::npos) << svg;
  // What the file keeps is unchanged: the guide opens as a guide.
  std::string error;
  host::Document* reopened = host::OpenDocumentSvg(dir.path() + "/guides.svg", &error);
  ASSERT_NE(reopened, nullptr) << error;
  // The guide was made first and later art went on top of it, so it is the root's last child.
  EXPECT_EQ(reopened->layers[0]->root->lastChild->attrs & kArtGuide, kArtGuide);
}

// A frame bearer on the page's edge is drawn whole: the drawn area takes in
// half of the widest stroke beyond every anchor.
TEST_F(Svg, TheDrawnAreaTakesInHalfTheWidestStroke) {
  // A closed frame around the 1000 by 800 page with a 10-point stroke. Half the stroke, 5 points,
  // lies outside every edge.
  ArtHandle frame = NewPath({{0, 0}, {1000, 0}, {1000, 800}, {0, 800}});
  ASSERT_EQ(path->SetPathClosed(frame, 1), kNoErr);
  PathStyle s = host::DefaultPathStyle();
  s.fillPaint = 0;
  s.stroke.width = 10;
  ASSERT_EQ(style->SetPathStyle(frame, &s), kNoErr);
  NewPath({{500, 400}, {510, 400}});  // a thin stroke changes nothing
  vexatest::TempDir dir;
  const std::string svg = SavedText(*doc, dir, "frame.svg");
  // The drawn area runs from -5 to 1005 and from -5 to 805, so it is 1010 by 810.
  EXPECT_NE(svg.find("width=\"1010pt\" height=\"810pt\" viewBox=\"0 0 1010 810\""), std::string::npos) << svg;
  // x moves right by 5, and y becomes 805 - y. For example, (0, 0) maps to (5, 805) and (1000,
  // 800) maps to (1005, 5).
  EXPECT_NE(svg.find("d=\"M5 805 L1005 805 L1005 5 L5 5 L5 805 Z\""), std::string::npos) << svg;
}

TEST_F(Svg, RefusesDamagedFilesWithoutOpeningAnything) {
  vexatest::TempDir dir;
  const std::string good = dir.path() + "/good.svg";
  std::string error;
  NewPath({{1, 2}, {3, 4}});
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, good, &error));
  std::ifstream in(good);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // If from is not found, the failure is recorded and the text is returned unchanged, so that case
  // then fails on its expected error.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = text;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  std::string deep = "<svg vx:version=\"1\">";
  // 5000 nested open groups that are never closed. The expected error is the depth limit, not a
  // missing close.
  for (int i = 0; i < 5000; ++i) deep += "<g>";
  struct Case {
    const char* name;
    std::string content;
    const char* why;
  };
  const Case cases[] = {
      {"not XML", "plain text", "outside the root"},
      {"cut short", text.substr(0, text.find("</g>")), "not closed"},
      {"another SVG", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "not a document of this host"},
      {"later version", replaced("vx:version=\"1\"", "vx:version=\"2\""), "version 2"},
      {"bad number", replaced("vx:segments=\"1,2", "vx:segments=\"1x,2"), "bad segment"},
      {"infinite number", replaced("vx:segments=\"1,2", "vx:segments=\"inf,2"), "bad segment"},
      {"unknown kind", replaced("vx:kind=\"path\"", "vx:kind=\"blob\""), "unknown art kind"},
      {"bad escape", replaced("vx:name=\"Layer%201\"", "vx:name=\"Layer%2\""), "bad layer name"},
      {"bad cap", replaced("1 0 0 10 0 0", "1 7 0 10 0 0"), "bad cap"},
      // Styles the Path Style suite refuses: a painted grey beyond white, a negative dash.
      {"grey out of range", replaced("vx:closed=\"0\" vx:style=\"1 1 0 ", "vx:closed=\"0\" vx:style=\"1 1 1.5 "),
       "path style out of range"},
      {"negative dash", replaced("10 0 0 0 0 0 0 0 0 0 0\"/>", "10 1 0 -2 0 0 0 0 0 0 0\"/>"),
       "path style out of range"},
      {"too deep", deep, "nested too deeply"},
  };
  for (const Case& c : cases) {
    const std::string file = dir.path() + "/bad.svg";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is opened.
    std::ofstream(file, std::ios::binary) << c.content;
    const size_t before = host::Documents().documents.size();
    error.clear();
    EXPECT_EQ(host::OpenDocumentSvg(file, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.name << ": " << error;
    // A refused file must not add a document to the host's list.
    EXPECT_EQ(host::Documents().documents.size(), before) << c.name;
  }
}

// Placed and raster images and gradient and pattern paint: kept exactly, and
// drawn as a browser shows them (the linked file by its URL, the embedded
// copy as a data URL, the paint as paint servers).
TEST_F(Svg, KeepsImagesAndPaintAndDrawsThem) {
  host::InstallMounts();
  // A 40 by 20 PNG, matching the image bounds set below.
  const std::string png = vexatest::PngImage(40, 20, 0);
  // Writes the PNG to the local path that host::LocalPath gives for the drive-letter link, so the
  // linked image can be found when drawn.
  vexatest::WriteBytes(host::LocalPath("C:\\images\\black bar.png"), png);
  auto image = [&](host::ArtKind kind, const std::string& link, int16_t type, RealMatrix m) {
    host::Art* a = host::NewArtObject(*doc, kind);
    a->image->link = link;
    a->image->placedType = type;
    a->image->matrix = m;
    a->image->bounds = RealRect{0, 20, 40, 0};
    if (kind == host::ArtKind::Raster) {
      a->image->embedded = png;
      a->image->mime = "image/png";
    }
    a->tags.push_back(host::Tag{"QLT_kwdrp_Assign_L", "string", "<1>"});
    EXPECT_EQ(host::Place(a, kPlaceInsideOnTop, doc->currentLayer->root), kNoErr);
  };
  // Four images cover linked placed art, placed art with no link and placed type 3, raster art
  // with both a link and an embedded copy, and raster art with only an embedded copy.
  image(host::ArtKind::Placed, "C:\\images\\black bar.png", 0, RealMatrix{0.5, 0.25, -0.25, 0.5, 100.125, 600});
  image(host::ArtKind::Placed, "", 3, RealMatrix{2, 0, 0, -2, 300, 700});
  image(host::ArtKind::Raster, "C:\\images\\black bar.png", 0, RealMatrix{1, 0, 0, 1, 500, 500});
  image(host::ArtKind::Raster, "", 0, RealMatrix{3, 0, 0, 3, 600, 300});
  ArtHandle painted = NewPath({{10, 10}, {200, 10}, {200, 100}, {10, 100}});
  PathStyle s = host::DefaultPathStyle();
  s.fillPaint = 1;
  s.fill.color = HostColor{kColorGradient, 0, nullptr, RealMatrix{0, 1, -1, 0, 10, 10}, RealPoint{10.5, 20.25}};
  s.strokePaint = 1;
  s.stroke.color = HostColor{kColorPattern, 0, nullptr, RealMatrix{1, 0, 0, 1, 7, -3}, RealPoint{0, 0}};
  ASSERT_EQ(style->SetPathStyle(painted, &s), kNoErr);

  vexatest::TempDir dir;
  const std::string file = dir.path() + "/images.svg";
  std::string error;
  ASSERT_TRUE(host::SaveDocumentSvg(*doc, file, &error)) << error;
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  EXPECT_NE(svg.find("xlink:href=\"file://" + host::LocalPath("C:\\images\\")), std::string::npos);
  // The space in the file name is percent-encoded in the URL.
  EXPECT_NE(svg.find("black%20bar.png\""), std::string::npos);
  EXPECT_NE(svg.find("xlink:href=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
  EXPECT_NE(svg.find("<linearGradient"), std::string::npos);
  EXPECT_NE(svg.find("<pattern"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"url(#"), std::string::npos);
  std::string drawError;
  EXPECT_GT(vexatest::RenderSvgFile(file, 1, &drawError).width, 0) << drawError;

  host::Document* reopened = host::OpenDocumentSvg(file, &error);
  ASSERT_NE(reopened, nullptr) << error;
  ExpectSameDocument(*doc, *reopened);
  const std::string again = dir.path() + "/again.svg";
  ASSERT_TRUE(host::SaveDocumentSvg(*reopened, again, &error));
  std::ifstream b(again, std::ios::binary);
  std::stringstream sb;
  sb << b.rdbuf();
  // The second save of the reopened document must match the first save byte for byte.
  EXPECT_EQ(svg, sb.str());

  // Damaged image data is refused, not opened half-read.
  auto damaged = [&](const std::string& from, const std::string& to) {
    // Each damaged copy is opened and must be refused with no document returned. The error text is
    // returned for the caller to check.
    std::string bad = svg;
    const size_t at = bad.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) bad.replace(at, from.size(), to);
    const std::string path = dir.path() + "/bad.svg";
    std::ofstream(path, std::ios::binary) << bad;
    std::string why;
    EXPECT_EQ(host::OpenDocumentSvg(path, &why), nullptr) << from;
    return why;
  };
  // '*' is not a base64 character, so the raster data cannot be decoded.
  EXPECT_NE(damaged("base64,iVBOR", "base64,i*BOR").find("bad raster data"), std::string::npos);
  // Base64 that decodes but does not hold an image is refused with "no image".
  EXPECT_NE(damaged("base64,iVBORw0KGgo", "base64,AAAAAAAAAAA").find("no image"), std::string::npos);
  // A top below the bottom makes the bounds invalid.
  EXPECT_NE(damaged("vx:bounds=\"0 20 40 0\"", "vx:bounds=\"0 -20 40 0\"").find("bad image bounds"), std::string::npos);
}

TEST(SvgText, EscapesAreLossless) {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  bytes += "\xE3\x81\x82\xF0\x9F\x98\x80\xC0\x80\xED\xA0\x80\xEF\xBF\xBE";  // good, overlong, surrogate, U+FFFE
  std::string back;
  const std::string encoded = host::EncodeBytes(bytes);
  // The encoded text has none of these separator or markup characters, so it can sit inside
  // attributes and lists without further escaping.
  EXPECT_EQ(encoded.find_first_of(" :;,\"&<>'\n\t"), std::string::npos);
  ASSERT_TRUE(host::DecodeBytes(encoded, &back));
  EXPECT_TRUE(back == bytes);
  // Valid UTF-8 sequences are copied as they are, not escaped.
  EXPECT_NE(encoded.find("\xE3\x81\x82"), std::string::npos);  // readable where it can be

  std::u16string units;
  for (char16_t c : {u'\0', u'\r', u'%', u'A', u'\xA5', char16_t(0xD83D), char16_t(0xDE00), char16_t(0xDC00),
                     char16_t(0xD800), u'x', char16_t(0xFFFF)})
    units += c;
  std::u16string decoded;
  // Lone and reversed surrogates, NUL and 0xFFFF must all survive encoding and decoding unchanged.
  ASSERT_TRUE(host::DecodeUtf16(host::EncodeUtf16(units), &decoded));
  EXPECT_TRUE(decoded == units);
  EXPECT_FALSE(host::DecodeUtf16("%u12", &decoded));
  // G is not a hex digit, so decoding this escape fails.
  EXPECT_FALSE(host::DecodeBytes("%G0", &back));
}

}  // namespace
}  // namespace doctest
