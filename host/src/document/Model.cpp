#include "document/Model.h"

#include <algorithm>
#include <cmath>

#include "Documents.h"
#include "Host.h"
#include "document/Fonts.h"
#include "document/TextLayout.h"
#include "document/Undo.h"
#include "sdk/suites/TextFrame.h"

namespace host {
namespace {

struct ModelState {
  uintptr_t nextId = 0x100000;
  int hold = 0;
  std::vector<std::string> held;
  TagRules tagRules;
};
ModelState& State() { return Host::Get().State<ModelState>(); }

}  // namespace

const char* ArtKindName(ArtKind kind) {
  switch (kind) {
    case ArtKind::Group:
      return "group";
    case ArtKind::CompoundPath:
      return "compound";
    case ArtKind::Path:
      return "path";
    case ArtKind::Placed:
      return "placed";
    case ArtKind::Raster:
      return "raster";
    case ArtKind::Text:
      return "text";
  }
  return "unknown";
}

bool IsContainer(ArtKind kind) { return kind == ArtKind::Group || kind == ArtKind::CompoundPath; }

bool CharAttrs::operator==(const CharAttrs& o) const {
  return font == o.font && size == o.size && horizontalScale == o.horizontalScale && verticalScale == o.verticalScale &&
         tracking == o.tracking && autoLeading == o.autoLeading && leading == o.leading;
}

// --- stories

CharAttrs Story::AttrsAt(int32_t position) const {
  if (runs.empty()) return insertionAttrs;
  return runs[RunIndexAt(position)].attrs;
}

int32_t Story::RunStart(size_t k) const {
  // Rebuilt when the runs no longer add up to what it says.
  if (runStarts_.size() != runs.size() ||
      (!runs.empty() && int64_t{runStarts_.back()} + runs.back().length != static_cast<int64_t>(text.size()))) {
    runStarts_.resize(runs.size());
    int32_t pos = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
      runStarts_[i] = pos;
      pos += runs[i].length;
    }
  }
  return runStarts_[k];
}

size_t Story::RunIndexAt(int32_t position) const {
  RunStart(0);
  const auto it = std::upper_bound(runStarts_.begin(), runStarts_.end(), position);
  return it == runStarts_.begin() ? 0 : static_cast<size_t>(it - runStarts_.begin() - 1);
}

CharAttrs Story::AttrsBefore(int32_t position) const { return AttrsAt(position > 0 ? position - 1 : 0); }

int32_t Story::ParagraphOf(int32_t position) const {
  const int32_t end = std::min<int32_t>(position, static_cast<int32_t>(text.size()));
  return static_cast<int32_t>(std::count(text.begin(), text.begin() + end, u'\r'));
}

void Story::Insert(int32_t position, const std::u16string& s) {
  if (s.empty()) return;
  const CharAttrs attrs = AttrsBefore(position);
  const int32_t paragraph = ParagraphOf(position);
  const int32_t n = static_cast<int32_t>(s.size());
  if (runs.empty()) {
    runs.push_back(TextRun{n, attrs});
  } else {
    // The run holding the character before the insertion point takes the text.
    const int32_t at = position > 0 ? position - 1 : 0;
    int32_t pos = 0;
    size_t k = 0;
    for (; k + 1 < runs.size(); ++k) {
      if (at < pos + runs[k].length) break;
      pos += runs[k].length;
    }
    runs[k].length += n;
  }
  RunsChanged();
  text.insert(static_cast<size_t>(position), s);
  const auto breaks = std::count(s.begin(), s.end(), u'\r');
  paragraphs.insert(paragraphs.begin() + paragraph + 1, static_cast<size_t>(breaks), paragraphs[paragraph]);
  dirty = true;
}

void Story::Remove(int32_t start, int32_t end) {
  if (start >= end) return;
  if (start == 0 && end == static_cast<int32_t>(text.size())) insertionAttrs = AttrsAt(0);
  const int32_t paragraph = ParagraphOf(start);
  const auto breaks = std::count(text.begin() + start, text.begin() + end, u'\r');
  paragraphs.erase(paragraphs.begin() + paragraph + 1, paragraphs.begin() + paragraph + 1 + breaks);
  int32_t pos = 0;
  for (TextRun& r : runs) {
    const int32_t rs = pos, re = pos + r.length;
    pos = re;
    const int32_t a = std::max(rs, start), b = std::min(re, end);
    if (a < b) r.length -= b - a;
  }
  text.erase(static_cast<size_t>(start), static_cast<size_t>(end - start));
  RunsChanged();
  Normalize();
  dirty = true;
}

void Story::Normalize() {
  std::vector<TextRun> out;
  for (const TextRun& r : runs) {
    if (r.length <= 0) continue;
    if (!out.empty() && out.back().attrs == r.attrs)
      out.back().length += r.length;
    else
      out.push_back(r);
  }
  runs.swap(out);
  RunsChanged();
}

Tag* Art::FindTag(std::string_view name) {
  // A kind's keys share their beginning: the last byte tells most of them
  // apart before a whole compare.
  for (Tag& t : tags)
    if (t.name.size() == name.size() && (name.empty() || (t.name.back() == name.back() && t.name == name))) return &t;
  return nullptr;
}

// --- ids and handles

uintptr_t NewObjectId() { return State().nextId++; }

Art* FindArtById(uintptr_t id) {
  if (id == 0) return nullptr;
  for (auto& d : Documents().documents) {
    auto it = d->arts.find(id);
    if (it != d->arts.end()) return it->second.get();
  }
  return nullptr;
}

Art* FindArt(ArtHandle h) { return FindArtById(reinterpret_cast<uintptr_t>(h)); }

Layer* FindLayer(LayerHandle h) {
  const uintptr_t id = reinterpret_cast<uintptr_t>(h);
  for (auto& d : Documents().documents)
    for (auto& l : d->layers)
      if (l->id == id) return l.get();
  return nullptr;
}

// --- documents

Document* CurrentDocument() { return Documents().Current(); }

PathStyle DefaultPathStyle() {
  PathStyle s{};
  s.fillPaint = 1;
  s.fill.color.kind = kColorGray;
  s.fill.color.gray = 0;
  s.strokePaint = 1;
  s.stroke.color.kind = kColorGray;
  s.stroke.color.gray = 1;
  s.stroke.width = 1;
  s.stroke.cap = kButtCap;
  s.stroke.join = kMiterJoin;
  s.stroke.miterLimit = 10;
  return s;
}

namespace {

bool ValidColor(const HostColor& c) {
  const RealMatrix& m = c.matrix;
  if (c.kind == kColorGray) return std::isfinite(c.gray) && c.gray >= 0 && c.gray <= 1;
  if (c.kind == kColorPattern || c.kind == kColorGradient)
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(c.origin.x) && std::isfinite(c.origin.y);
  return false;
}

}  // namespace

bool ValidPathStyle(const PathStyle& s) {
  if (s.fillPaint && !ValidColor(s.fill.color)) return false;
  if (s.strokePaint && !ValidColor(s.stroke.color)) return false;
  const StrokeStyle& k = s.stroke;
  if (!std::isfinite(k.width) || k.width < 0 || !std::isfinite(k.miterLimit) || k.miterLimit < 1) return false;
  if (k.cap < kButtCap || k.cap > kProjectingCap || k.join < kMiterJoin || k.join > kBevelJoin) return false;
  if (k.dash.count < 0 || k.dash.count > kMaxDashCount || !std::isfinite(k.dash.offset)) return false;
  for (int i = 0; i < k.dash.count; ++i)
    if (!std::isfinite(k.dash.lengths[i]) || k.dash.lengths[i] < 0) return false;
  return true;
}

Layer& AddLayer(Document& d, const std::string& name, bool atFront) {
  NoteModelChange();
  auto layer = std::make_unique<Layer>();
  layer->id = NewObjectId();
  layer->name = name;
  Art* root = NewArtObject(d, ArtKind::Group);
  root->layer = layer.get();
  layer->root = root;
  Layer& ref = *layer;
  if (atFront)
    d.layers.insert(d.layers.begin(), std::move(layer));
  else
    d.layers.push_back(std::move(layer));
  return ref;
}

Document& NewDocument(double width, double height, bool withLayer) {
  auto d = std::make_unique<Document>();
  d->id = NewObjectId();
  d->width = width;
  d->height = height;
  d->view = RealRect{0, height, width, 0};
  d->page = d->view;
  d->currentStyle = DefaultPathStyle();
  if (withLayer) d->currentLayer = &AddLayer(*d, "Layer 1", false);
  Documents().documents.push_back(std::move(d));
  return *Documents().documents.back();
}

void CloseDocument(Document* d) {
  auto& list = Documents().documents;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == d) {
      list.erase(it);
      return;
    }
  }
}

// --- tree

Art* NewArtObject(Document& d, ArtKind kind) {
  NoteModelChange();
  auto a = std::make_unique<Art>();
  a->id = NewObjectId();
  a->kind = kind;
  a->doc = &d;
  if (kind == ArtKind::Path) {
    a->path = std::make_unique<PathData>();
    a->path->style = d.currentStyle;
  } else if (kind == ArtKind::Text) {
    a->text = std::make_unique<TextFrameData>();
    if (const FontEntry* f = DefaultFont()) a->text->story->insertionAttrs.font = f->id;
  } else if (kind == ArtKind::Placed || kind == ArtKind::Raster) {
    a->image = std::make_unique<ImageData>();
  }
  Art* raw = a.get();
  d.arts.emplace(raw->id, std::move(a));
  return raw;
}

void Unlink(Art* art) {
  NoteModelChange();
  Art* p = art->parent;
  if (p == nullptr) return;
  if (art->prev)
    art->prev->next = art->next;
  else
    p->firstChild = art->next;
  if (art->next)
    art->next->prev = art->prev;
  else
    p->lastChild = art->prev;
  art->parent = art->prev = art->next = nullptr;
}

static bool IsInside(const Art* a, const Art* container) {
  for (const Art* p = a; p != nullptr; p = p->parent)
    if (p == container) return true;
  return false;
}

int ArtDepth(const Art* a) {
  int depth = 0;
  for (const Art* p = a->parent; p != nullptr; p = p->parent) ++depth;
  return depth;
}

// Levels below art: 0 for art without members.
static int HeightOf(const Art* art) {
  int height = 0;
  for (const Art* c = art->firstChild; c != nullptr; c = c->next) height = std::max(height, 1 + HeightOf(c));
  return height;
}

SPErr Place(Art* art, int16_t paintOrder, Art* ref) {
  NoteModelChange();
  if (art == nullptr || ref == nullptr || art->doc != ref->doc || IsInside(ref, art)) return kBadParameterErr;
  if (art->IsLayerRoot()) return kBadParameterErr;
  const bool inside = paintOrder == kPlaceInsideOnTop || paintOrder == kPlaceInsideOnBottom;
  if (ArtDepth(ref) + (inside ? 1 : 0) + (art->firstChild ? HeightOf(art) : 0) > kMaxArtDepth) return kBadParameterErr;
  if (paintOrder == kPlaceInsideOnTop || paintOrder == kPlaceInsideOnBottom) {
    if (!IsContainer(ref->kind)) return kBadParameterErr;
    Unlink(art);
    art->parent = ref;
    if (paintOrder == kPlaceInsideOnTop) {
      art->next = ref->firstChild;
      if (ref->firstChild)
        ref->firstChild->prev = art;
      else
        ref->lastChild = art;
      ref->firstChild = art;
    } else {
      art->prev = ref->lastChild;
      if (ref->lastChild)
        ref->lastChild->next = art;
      else
        ref->firstChild = art;
      ref->lastChild = art;
    }
    return kNoErr;
  }
  if (paintOrder == kPlaceAbove || paintOrder == kPlaceBelow) {
    if (ref->parent == nullptr || ref == art) return kBadParameterErr;
    Unlink(art);
    Art* p = ref->parent;
    art->parent = p;
    if (paintOrder == kPlaceAbove) {
      art->prev = ref->prev;
      art->next = ref;
      if (ref->prev)
        ref->prev->next = art;
      else
        p->firstChild = art;
      ref->prev = art;
    } else {
      art->next = ref->next;
      art->prev = ref;
      if (ref->next)
        ref->next->prev = art;
      else
        p->lastChild = art;
      ref->next = art;
    }
    return kNoErr;
  }
  return kBadParameterErr;
}

void DisposeArtTree(Art* art) {
  NoteModelChange();
  Document* d = art->doc;
  std::vector<Art*> gone{art};
  if (art->firstChild) WalkArt(art->firstChild, [&](Art* a) { gone.push_back(a); });
  Unlink(art);
  std::vector<uintptr_t> frames;
  for (Art* a : gone)
    if (a->text && a->text->pathArt != 0) frames.push_back(a->text->pathArt);
  for (Art* a : gone) {
    d->selected.erase(a);
    d->arts.erase(a->id);
  }
  for (uintptr_t id : frames) d->arts.erase(id);
}

Art* DuplicateArtTree(const Art* source, Document& into) {
  Art* copy = NewArtObject(into, source->kind);
  copy->attrs = source->attrs & ~kArtSelected;
  copy->tags = source->tags;
  if (source->path) *copy->path = *source->path;
  if (source->image) *copy->image = *source->image;
  if (source->text) {
    copy->text->frameType = source->text->frameType;
    copy->text->orientation = source->text->orientation;
    copy->text->matrix = source->text->matrix;
    *copy->text->story = *source->text->story;
    copy->text->story->reflowSuspended = 0;
    copy->text->story->queued = false;
    copy->text->story->dirty = true;
    if (const Art* frame = FramePathOf(*source->text))
      SetFramePath(copy, *frame->path, source->text->frameType == kPathTextFrame);
  }
  for (const Art* c = source->firstChild; c != nullptr; c = c->next) {
    Art* child = DuplicateArtTree(c, into);
    Place(child, kPlaceInsideOnBottom, copy);
  }
  return copy;
}

RealMatrix Concat(const RealMatrix& A, const RealMatrix& B) {
  return RealMatrix{B.a * A.a + B.c * A.b, B.b * A.a + B.d * A.b,          B.a * A.c + B.c * A.d,
                    B.b * A.c + B.d * A.d, B.a * A.tx + B.c * A.ty + B.tx, B.b * A.tx + B.d * A.ty + B.ty};
}

RealPoint Apply(const RealMatrix& m, RealPoint p) {
  return RealPoint{m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty};
}

void TransformArtTree(Art* art, const RealMatrix& m) {
  NoteModelChange();
  if (art->path) {
    for (PathSegment& s : art->path->segments) {
      s.p = Apply(m, s.p);
      s.in = Apply(m, s.in);
      s.out = Apply(m, s.out);
    }
  }
  if (art->text) {
    art->text->matrix = Concat(art->text->matrix, m);
    if (Art* frame = FramePathOf(*art->text)) {
      TransformArtTree(frame, m);
      MarkTextChanged(art);
    }
  }
  if (art->image) art->image->matrix = Concat(art->image->matrix, m);
  for (Art* c = art->firstChild; c != nullptr; c = c->next) TransformArtTree(c, m);
}

namespace {
bool FiniteMatrix(const RealMatrix& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}
bool FinitePoint(const RealPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

bool TransformKeepsFinite(const Art* art, const RealMatrix& m, bool withPaint) {
  if (art->path) {
    for (const PathSegment& s : art->path->segments)
      if (!FinitePoint(Apply(m, s.p)) || !FinitePoint(Apply(m, s.in)) || !FinitePoint(Apply(m, s.out))) return false;
    if (withPaint) {
      for (const HostColor* c : {&art->path->style.fill.color, &art->path->style.stroke.color})
        if ((c->kind == kColorPattern || c->kind == kColorGradient) &&
            (!FiniteMatrix(Concat(c->matrix, m)) || !FinitePoint(Apply(m, c->origin))))
          return false;
    }
  }
  if (art->text && !FiniteMatrix(Concat(art->text->matrix, m))) return false;
  if (art->image && !FiniteMatrix(Concat(art->image->matrix, m))) return false;
  if (art->text)
    if (const Art* frame = FramePathOf(*art->text))
      if (!TransformKeepsFinite(frame, m, withPaint)) return false;
  for (const Art* c = art->firstChild; c != nullptr; c = c->next)
    if (!TransformKeepsFinite(c, m, withPaint)) return false;
  return true;
}

Layer* LayerOf(const Art* art) {
  const Art* a = art;
  while (a && a->parent) a = a->parent;
  return a ? a->layer : nullptr;
}

// --- selection

void SetArtSelected(Art* art, bool selected) {
  NoteModelChange();
  if (selected) {
    art->attrs |= kArtSelected;
    art->doc->selected.insert(art);
  } else {
    art->attrs &= ~kArtSelected;
    art->doc->selected.erase(art);
  }
}

void SetSelectedTree(Art* art, bool selected) {
  SetArtSelected(art, selected);
  for (Art* c = art->firstChild; c != nullptr; c = c->next) SetSelectedTree(c, selected);
}

bool SelectedInTree(const Art* art) {
  if (art->attrs & kArtSelected) return true;
  for (const Art* c = art->firstChild; c != nullptr; c = c->next)
    if (SelectedInTree(c)) return true;
  return false;
}

bool DeselectAllIn(Document& d) {
  NoteModelChange();
  const bool any = !d.selected.empty();
  for (Art* a : d.selected) a->attrs &= ~kArtSelected;
  d.selected.clear();
  return any;
}

// --- geometry

bool ArtBounds(const Art* art, RealRect* rect) {
  *rect = RealRect{0, 0, 0, 0};
  bool any = false;
  auto add = [&](RealPoint p) {
    if (!any) {
      *rect = RealRect{p.x, p.y, p.x, p.y};
      any = true;
      return;
    }
    rect->left = std::min(rect->left, p.x);
    rect->right = std::max(rect->right, p.x);
    rect->top = std::max(rect->top, p.y);
    rect->bottom = std::min(rect->bottom, p.y);
  };
  if (art->path) {
    for (const PathSegment& s : art->path->segments) {
      add(s.p);
      add(s.in);
      add(s.out);
    }
  } else if (art->text) {
    RealRect r;
    if (TextBounds(*art->text, &r)) {
      add(RealPoint{r.left, r.top});
      add(RealPoint{r.right, r.bottom});
    } else {
      // Text without glyphs still stands somewhere: at its anchor.
      add(RealPoint{art->text->matrix.tx, art->text->matrix.ty});
    }
  } else if (art->image) {
    RealPoint corners[4];
    ImageCorners(*art->image, corners);
    for (const RealPoint& p : corners) add(p);
  }
  for (const Art* c = art->firstChild; c != nullptr; c = c->next) {
    RealRect r;
    if (ArtBounds(c, &r)) {
      add(RealPoint{r.left, r.top});
      add(RealPoint{r.right, r.bottom});
    }
  }
  return any;
}

// --- text frames

Art* FramePathOf(const TextFrameData& frame) {
  if (frame.pathArt == 0) return nullptr;
  Art* a = FindArtById(frame.pathArt);
  return a && a->path ? a : nullptr;
}

void SetFramePath(Art* text, const PathData& geometry, bool onPath) {
  Document& d = *text->doc;
  if (text->text->pathArt != 0) d.arts.erase(text->text->pathArt);
  Art* frame = NewArtObject(d, ArtKind::Path);
  *frame->path = geometry;
  frame->frameOf = text->id;
  text->text->pathArt = frame->id;
  text->text->frameType = onPath ? kPathTextFrame : kAreaTextFrame;
  MarkTextChanged(text);
}

void MarkTextChanged(Art* text) {
  NoteModelChange();
  Story& s = *text->text->story;
  s.dirty = true;
  if (!s.queued && text->doc != nullptr) {
    s.queued = true;
    text->doc->textToRedraw.push_back(text->id);
  }
}

void RedrawText(Document& d) {
  std::vector<uintptr_t> waiting;
  for (uintptr_t id : d.textToRedraw) {
    auto it = d.arts.find(id);
    if (it == d.arts.end() || !it->second->text) continue;
    TextFrameData& t = *it->second->text;
    if (t.story->reflowSuspended > 0) {
      waiting.push_back(id);
      continue;
    }
    t.story->queued = false;
    if (t.story->dirty) Compose(t);
  }
  d.textToRedraw.swap(waiting);
}

// --- notifications

void RaiseNotification(const char* type) {
  ModelState& s = State();
  if (s.hold > 0) {
    if (std::find(s.held.begin(), s.held.end(), type) == s.held.end()) s.held.push_back(type);
    return;
  }
  Host::Get().QueueNotification(type);
}

void NoteDocumentChanged(Document* d) {
  NoteModelChange();
  if (d) d->modified = true;
  RaiseNotification(kDocumentChangedNotifier);
}

void NoteSelectionChanged() {
  NoteModelChange();
  RaiseNotification(kArtSelectionChangedNotifier);
}

NotificationHold::NotificationHold() { ++State().hold; }

NotificationHold::~NotificationHold() {
  ModelState& s = State();
  if (--s.hold > 0) return;
  std::vector<std::string> held;
  held.swap(s.held);
  for (auto& type : held) Host::Get().QueueNotification(type);
}

// --- tags

TagRules& TagRulesOf() { return State().tagRules; }

SPErr SetTagValue(Art* art, const std::string& name, const std::string& type, const std::string& value) {
  NoteModelChange();
  if (name.empty()) return kBadParameterErr;
  const TagRules& rules = State().tagRules;
  if (value.size() > rules.maxValueBytes) return kTagRefusedErr;
  if (rules.refuseControlBytes)
    for (unsigned char c : value)
      if (c < 0x20) return kTagRefusedErr;
  if (Tag* t = art->FindTag(name)) {
    t->type = type;
    t->value = value;
  } else {
    art->tags.push_back(Tag{name, type, value});
  }
  return kNoErr;
}

}  // namespace host
