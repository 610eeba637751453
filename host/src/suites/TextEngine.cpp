// The text-engine suites behind the ATE wrapper classes: stories, ranges,
// frames, lines, character and paragraph features, fonts. Every reference is
// counted; references still held at shutdown are reported.
#include "document/TextEngine.h"

#include <cstdio>
#include <optional>

#include "Host.h"
#include "document/Fonts.h"
#include "document/SuiteHelpers.h"
#include "document/TextLayout.h"
#include "sdk/suites/ATECharFeatures.h"
#include "sdk/suites/ATEFont.h"
#include "sdk/suites/ATEParaFeatures.h"
#include "sdk/suites/ATEStory.h"
#include "sdk/suites/ATETextFrame.h"
#include "sdk/suites/ATETextLine.h"
#include "sdk/suites/ATETextRange.h"

namespace host {
namespace {

enum class Kind { Story, Range, Frame, Line, CharFeatures, ParaFeatures, Font };
// Gives the readable kind used in the leak report at shutdown; "?" is reached only for values
// outside the enum.
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Story:
      return "story";
    case Kind::Range:
      return "text range";
    case Kind::Frame:
      return "text frame";
    case Kind::Line:
      return "text line";
    case Kind::CharFeatures:
      return "character features";
    case Kind::ParaFeatures:
      return "paragraph features";
    case Kind::Font:
      return "font";
  }
  return "?";
}

// An empty optional means "not assigned": either never set, or mixed across the runs read. Only
// assigned fields are applied to text.
struct CharFeatureSet {
  std::optional<uintptr_t> font;
  std::optional<double> size, horizontalScale, verticalScale, leading;
  std::optional<int32_t> tracking;
  std::optional<bool> autoLeading;
};

// One record type serves all seven kinds, and each kind uses only its own fields. refs starts at 1
// for the reference returned to the caller who created it.
struct AteObject {
  Kind kind;
  int refs = 1;
  uintptr_t art = 0;           // story, range, frame, line: the text art
  int32_t start = 0, end = 0;  // range
  int32_t index = 0;           // line
  CharFeatureSet chars;
  std::optional<int32_t> justification;
  // Font id, used only by Kind::Font.
  uintptr_t font = 0;
};

struct EngineState {
  HandleTable<AteObject> objects;
};
// The handle table lives in per-host state, so every suite in this file shares one pool of
// references.
EngineState& Engine() { return Host::Get().State<EngineState>(); }

template <typename R>
R NewRef(AteObject o) {
  // The table id becomes the opaque ref value; Find casts it back the same way.
  return reinterpret_cast<R>(Engine().objects.Add(std::move(o)));
}

template <typename R>
AteObject* Find(R ref, Kind kind) {
  // Returns null both for an unknown id and for a live object of another kind, so passing a range
  // where a story is expected fails as kInvalidHandleErr.
  AteObject* o = Engine().objects.Find(reinterpret_cast<uintptr_t>(ref));
  return o != nullptr && o->kind == kind ? o : nullptr;
}

SPErr AddRefOf(const void* ref, Kind kind) {
  AteObject* o = Find(ref, kind);
  if (o == nullptr) return kInvalidHandleErr;
  ++o->refs;
  return kNoErr;
}

SPErr ReleaseOf(const void* ref, Kind kind) {
  AteObject* o = Find(ref, kind);
  if (o == nullptr) return kInvalidHandleErr;
  // The entry is removed when the count reaches zero, and any later use of that ref then fails
  // Find. Example: New (1), AddRef (2), Release (1), Release (0, removed).
  if (--o->refs == 0) Engine().objects.Remove(reinterpret_cast<uintptr_t>(ref));
  return kNoErr;
}

// The text art a story, range, frame or line belongs to; null when it is gone.
Art* TextArt(const AteObject* o) {
  // Art that still exists but no longer carries text counts as gone too.
  Art* a = o ? FindArtById(o->art) : nullptr;
  return a && a->text ? a : nullptr;
}

Story* StoryOf(const AteObject* o) {
  Art* a = TextArt(o);
  return a ? a->text->story.get() : nullptr;
}

// Ranges follow the edits of their story: text inserted before a range moves
// it, text inserted inside it or at its start widens it.
void ShiftRanges(uintptr_t art, int32_t at, int32_t inserted, const AteObject* editing) {
  // Uses strict comparisons, so a range ending exactly at the insertion point is left alone.
  // Insert 3 at 5: [7,9] becomes [10,12], [5,8] becomes [5,11], and [2,5] stays. The editing range
  // is skipped because Insert adjusts it itself.
  for (auto& e : Engine().objects.Items()) {
    AteObject& o = e.second;
    if (o.kind != Kind::Range || o.art != art || &o == editing) continue;
    if (o.start > at) o.start += inserted;
    if (o.end > at) o.end += inserted;
  }
}

void CollapseRanges(uintptr_t art, int32_t start, int32_t end) {
  // Each endpoint at or past end moves left by the removed count, and an endpoint inside (start,
  // end) snaps to start. Removing [3,7] (n = 4) turns [5,10] into [3,6] and leaves [1,2] alone.
  // The removing range is included and becomes [3,3].
  const int32_t n = end - start;
  for (auto& e : Engine().objects.Items()) {
    AteObject& o = e.second;
    if (o.kind != Kind::Range || o.art != art) continue;
    for (int32_t* p : {&o.start, &o.end}) {
      if (*p >= end)
        *p -= n;
      else if (*p > start)
        *p = start;
    }
  }
}

void Changed(Art* a) {
  // Called after every text or attribute edit in this file, so both the text art and its document
  // record the change.
  MarkTextChanged(a);
  NoteDocumentChanged(a->doc);
}

// --- ATE Story Suite

SPErr StoryAddRef(ATEStoryRef s) {
  HOST_ENTER("ATEStory.AddRef", "");
  return AddRefOf(s, Kind::Story);
}
SPErr StoryRelease(ATEStoryRef s) {
  HOST_ENTER("ATEStory.Release", "");
  return ReleaseOf(s, Kind::Story);
}
SPErr StoryGetTextRange(ATEStoryRef s, ATETextRangeRef* range) {
  HOST_ENTER("ATEStory.GetTextRange", "");
  if (range == nullptr) return kBadParameterErr;
  *range = nullptr;
  AteObject* o = Find(s, Kind::Story);
  Story* story = StoryOf(o);
  if (story == nullptr) return kInvalidHandleErr;
  *range = NewTextRangeRef(o->art, 0, static_cast<int32_t>(story->text.size()));
  return kNoErr;
}
SPErr StorySuspendReflow(ATEStoryRef s) {
  HOST_ENTER("ATEStory.SuspendReflow", "");
  Story* story = StoryOf(Find(s, Kind::Story));
  if (story == nullptr) return kInvalidHandleErr;
  // A counter rather than a flag, so suspends nest; each one needs a matching ResumeReflow.
  ++story->reflowSuspended;
  return kNoErr;
}
SPErr StoryResumeReflow(ATEStoryRef s) {
  HOST_ENTER("ATEStory.ResumeReflow", "");
  Story* story = StoryOf(Find(s, Kind::Story));
  if (story == nullptr) return kInvalidHandleErr;
  // Resuming more times than suspending is refused instead of letting the counter go negative.
  if (story->reflowSuspended == 0) return kBadParameterErr;
  --story->reflowSuspended;
  return kNoErr;
}
SPErr StoryCountFrames(ATEStoryRef s, int32_t* count) {
  HOST_ENTER("ATEStory.CountFrames", "");
  if (count == nullptr) return kBadParameterErr;
  if (StoryOf(Find(s, Kind::Story)) == nullptr) return kInvalidHandleErr;
  *count = 1;
  return kNoErr;
}
SPErr StoryGetFrame(ATEStoryRef s, int32_t index, ATETextFrameRef* frame) {
  HOST_ENTER("ATEStory.GetFrame", std::to_string(index));
  if (frame == nullptr) return kBadParameterErr;
  *frame = nullptr;
  AteObject* o = Find(s, Kind::Story);
  if (StoryOf(o) == nullptr) return kInvalidHandleErr;
  if (index != 0) return kBadParameterErr;
  *frame = NewTextFrameRef(o->art);
  return kNoErr;
}
SPErr StoryCountRuns(ATEStoryRef s, int32_t* count) {
  HOST_ENTER("ATEStory.CountRuns", "");
  if (count == nullptr) return kBadParameterErr;
  Story* story = StoryOf(Find(s, Kind::Story));
  if (story == nullptr) return kInvalidHandleErr;
  *count = static_cast<int32_t>(story->runs.size());
  return kNoErr;
}
SPErr StoryGetRun(ATEStoryRef s, int32_t index, ATETextRangeRef* range) {
  HOST_ENTER("ATEStory.GetRun", std::to_string(index));
  if (range == nullptr) return kBadParameterErr;
  *range = nullptr;
  AteObject* o = Find(s, Kind::Story);
  Story* story = StoryOf(o);
  if (story == nullptr) return kInvalidHandleErr;
  if (index < 0 || static_cast<size_t>(index) >= story->runs.size()) return kBadParameterErr;
  // The run's range runs from RunStart(index) for the run's length; like every range it is live
  // and shifts with later edits.
  const int32_t start = story->RunStart(static_cast<size_t>(index));
  *range = NewTextRangeRef(o->art, start, start + story->runs[static_cast<size_t>(index)].length);
  return kNoErr;
}

ATEStorySuite gStory = {StoryAddRef,      StoryRelease,  StoryGetTextRange, StorySuspendReflow, StoryResumeReflow,
                        StoryCountFrames, StoryGetFrame, StoryCountRuns,    StoryGetRun};

// --- ATE Text Range Suite

// The range and its story, checked against the story's current length.
SPErr RangeOf(ATETextRangeRef r, AteObject** o, Art** art) {
  *o = Find(r, Kind::Range);
  *art = TextArt(*o);
  // Fails when the ref is unknown, is not a range, or its text art is gone.
  if (*art == nullptr) return kInvalidHandleErr;
  const int32_t n = static_cast<int32_t>((*art)->text->story->text.size());
  // The clamp is written back into the range, so a range left past the end of a story that was
  // shortened elsewhere is pulled in for good. With story length 4, [6,9] becomes [4,4].
  if ((*o)->end > n) (*o)->end = n;
  if ((*o)->start > (*o)->end) (*o)->start = (*o)->end;
  return kNoErr;
}

SPErr RangeAddRef(ATETextRangeRef r) {
  HOST_ENTER("ATETextRange.AddRef", "");
  return AddRefOf(r, Kind::Range);
}
SPErr RangeRelease(ATETextRangeRef r) {
  HOST_ENTER("ATETextRange.Release", "");
  return ReleaseOf(r, Kind::Range);
}
SPErr RangeClone(ATETextRangeRef r, ATETextRangeRef* copy) {
  HOST_ENTER("ATETextRange.Clone", "");
  if (copy == nullptr) return kBadParameterErr;
  *copy = nullptr;
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  *copy = NewTextRangeRef(o->art, o->start, o->end);
  return kNoErr;
}
SPErr RangeGetStory(ATETextRangeRef r, ATEStoryRef* story) {
  HOST_ENTER("ATETextRange.GetStory", "");
  if (story == nullptr) return kBadParameterErr;
  *story = nullptr;
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  // A fresh story object is made on each call, so the caller must release each one it receives.
  AteObject s{Kind::Story};
  s.art = o->art;
  *story = NewRef<ATEStoryRef>(s);
  return kNoErr;
}
SPErr RangeGetStart(ATETextRangeRef r, int32_t* start) {
  HOST_ENTER("ATETextRange.GetStart", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  // The output pointer is checked after the range, so an invalid handle takes precedence over a
  // null pointer.
  if (start == nullptr) return kBadParameterErr;
  *start = o->start;
  return kNoErr;
}
SPErr RangeGetEnd(ATETextRangeRef r, int32_t* end) {
  HOST_ENTER("ATETextRange.GetEnd", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  if (end == nullptr) return kBadParameterErr;
  *end = o->end;
  return kNoErr;
}
SPErr RangeSetRange(ATETextRangeRef r, int32_t start, int32_t end) {
  HOST_ENTER("ATETextRange.SetRange", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  const int32_t n = static_cast<int32_t>(art->text->story->text.size());
  // An empty range (end == start) and end == story length are both accepted.
  if (start < 0 || end < start || end > n) return kBadParameterErr;
  o->start = start;
  o->end = end;
  return kNoErr;
}
SPErr RangeGetContents(ATETextRangeRef r, char16_t* text, int32_t capacity, int32_t* length) {
  HOST_ENTER("ATETextRange.GetContents", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  const int32_t n = o->end - o->start;
  // length is written before the capacity check, so the full size is reported even when the call
  // then fails. The copy is min(n, capacity) UTF-16 units with no terminator; capacity 0 with a
  // null buffer only queries the size.
  if (length) *length = n;
  if (capacity < 0 || (capacity > 0 && text == nullptr)) return kBadParameterErr;
  const int32_t copy = n < capacity ? n : capacity;
  for (int32_t i = 0; i < copy; ++i) text[i] = art->text->story->text[static_cast<size_t>(o->start + i)];
  return kNoErr;
}
SPErr RangeRemove(ATETextRangeRef r) {
  HOST_ENTER("ATETextRange.Remove", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  // Removing an empty range changes nothing and sends no change notice.
  if (o->start == o->end) return kNoErr;
  art->text->story->Remove(o->start, o->end);
  // Every range on this story is adjusted, including this one, which collapses to its start.
  CollapseRanges(o->art, o->start, o->end);
  Changed(art);
  return kNoErr;
}
SPErr Insert(ATETextRangeRef r, const char16_t* text, int32_t length, bool after) {
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  if (length < 0 || (length > 0 && text == nullptr)) return kBadParameterErr;
  if (length == 0) return kNoErr;
  // After the insert, the range's end moves by length in both modes, so the range always grows to
  // take in the new text. For [2,4] plus 3 units, before yields text at 2..5 and range [2,7];
  // after yields text at 4..7 and range [2,7].
  const int32_t at = after ? o->end : o->start;
  art->text->story->Insert(at, std::u16string(text, static_cast<size_t>(length)));
  ShiftRanges(o->art, at, length, o);
  o->end += length;
  Changed(art);
  return kNoErr;
}
SPErr RangeInsertBefore(ATETextRangeRef r, const char16_t* text, int32_t length) {
  HOST_ENTER("ATETextRange.InsertBefore", "");
  return Insert(r, text, length, false);
}
SPErr RangeInsertAfter(ATETextRangeRef r, const char16_t* text, int32_t length) {
  HOST_ENTER("ATETextRange.InsertAfter", "");
  return Insert(r, text, length, true);
}
SPErr RangeSelect(ATETextRangeRef r, int32_t addToSelection) {
  HOST_ENTER("ATETextRange.Select", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  Document* d = art->doc;
  // addToSelection of zero replaces the text selection, and nonzero appends this span; focus moves
  // to this text art either way.
  if (!addToSelection) d->textSelection.clear();
  d->textSelection.push_back(TextSpan{o->art, o->start, o->end});
  d->textFocus = o->art;
  NoteSelectionChanged();
  return kNoErr;
}

SPErr RangeGetUniqueCharFeatures(ATETextRangeRef r, ATECharFeaturesRef* features) {
  HOST_ENTER("ATETextRange.GetUniqueCharFeatures", "");
  if (features == nullptr) return kBadParameterErr;
  *features = nullptr;
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  const Story& s = *art->text->story;
  std::vector<CharAttrs> seen;
  // An empty range has no runs, so it reports the attributes in effect just before its position.
  if (o->start == o->end) {
    seen.push_back(s.AttrsBefore(o->start));
  } else {
    // Starts at the run holding start and stops at the first run that begins at or after end, so
    // each run overlapping the range is read once.
    for (size_t k = s.RunIndexAt(o->start); k < s.runs.size() && s.RunStart(k) < o->end; ++k)
      seen.push_back(s.runs[k].attrs);
  }
  AteObject f{Kind::CharFeatures};
  // A feature is assigned only when every collected run agrees on it; otherwise it stays empty,
  // meaning mixed. Only operator== is needed on each member type.
  auto uniform = [&](auto member, auto& slot) {
    for (const CharAttrs& a : seen)
      if (!(a.*member == seen.front().*member)) return;
    slot = seen.front().*member;
  };
  if (!seen.empty()) {
    uniform(&CharAttrs::font, f.chars.font);
    uniform(&CharAttrs::size, f.chars.size);
    uniform(&CharAttrs::horizontalScale, f.chars.horizontalScale);
    uniform(&CharAttrs::verticalScale, f.chars.verticalScale);
    uniform(&CharAttrs::tracking, f.chars.tracking);
    uniform(&CharAttrs::autoLeading, f.chars.autoLeading);
    uniform(&CharAttrs::leading, f.chars.leading);
  }
  *features = NewRef<ATECharFeaturesRef>(f);
  return kNoErr;
}

SPErr RangeSetLocalCharFeatures(ATETextRangeRef r, ATECharFeaturesRef features) {
  HOST_ENTER("ATETextRange.SetLocalCharFeatures", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  AteObject* f = Find(features, Kind::CharFeatures);
  if (f == nullptr) return kInvalidHandleErr;
  const CharFeatureSet set = f->chars;
  // Only assigned features overwrite the runs' attributes; everything else each run already had is
  // kept.
  art->text->story->ModifyAttrs(o->start, o->end, [&](CharAttrs& a) {
    if (set.font) a.font = *set.font;
    if (set.size) a.size = *set.size;
    if (set.horizontalScale) a.horizontalScale = *set.horizontalScale;
    if (set.verticalScale) a.verticalScale = *set.verticalScale;
    if (set.tracking) a.tracking = *set.tracking;
    if (set.autoLeading) a.autoLeading = *set.autoLeading;
    if (set.leading) a.leading = *set.leading;
  });
  Changed(art);
  return kNoErr;
}

std::pair<int32_t, int32_t> ParagraphSpan(const Story& s, const AteObject& o) {
  // end is exclusive, so the last paragraph is found from end - 1: a range ending right where a
  // paragraph begins does not reach it. An empty range covers only the paragraph at its start.
  const int32_t first = s.ParagraphOf(o.start);
  const int32_t last = o.end > o.start ? s.ParagraphOf(o.end - 1) : first;
  return {first, last};
}

SPErr RangeGetUniqueParaFeatures(ATETextRangeRef r, ATEParaFeaturesRef* features) {
  HOST_ENTER("ATETextRange.GetUniqueParaFeatures", "");
  if (features == nullptr) return kBadParameterErr;
  *features = nullptr;
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  const Story& s = *art->text->story;
  const auto span = ParagraphSpan(s, *o);
  AteObject f{Kind::ParaFeatures};
  // The value is seeded from the first paragraph and reset as soon as any paragraph in the span
  // differs, so mixed justification comes back unassigned.
  f.justification = s.paragraphs[static_cast<size_t>(span.first)].justification;
  for (int32_t p = span.first; p <= span.second; ++p)
    if (s.paragraphs[static_cast<size_t>(p)].justification != *f.justification) f.justification.reset();
  *features = NewRef<ATEParaFeaturesRef>(f);
  return kNoErr;
}

SPErr RangeSetLocalParaFeatures(ATETextRangeRef r, ATEParaFeaturesRef features) {
  HOST_ENTER("ATETextRange.SetLocalParaFeatures", "");
  AteObject* o;
  Art* art;
  if (SPErr e = RangeOf(r, &o, &art)) return e;
  AteObject* f = Find(features, Kind::ParaFeatures);
  if (f == nullptr) return kInvalidHandleErr;
  Story& s = *art->text->story;
  const auto span = ParagraphSpan(s, *o);
  // Applied only when the features object has justification assigned; Changed is still called when
  // it does not.
  if (f->justification)
    for (int32_t p = span.first; p <= span.second; ++p)
      s.paragraphs[static_cast<size_t>(p)].justification = *f->justification;
  Changed(art);
  return kNoErr;
}

ATETextRangeSuite gRange = {RangeAddRef,
                            RangeRelease,
                            RangeClone,
                            RangeGetStory,
                            RangeGetStart,
                            RangeGetEnd,
                            RangeSetRange,
                            RangeGetContents,
                            RangeRemove,
                            RangeInsertBefore,
                            RangeInsertAfter,
                            RangeSelect,
                            RangeGetUniqueCharFeatures,
                            RangeSetLocalCharFeatures,
                            RangeGetUniqueParaFeatures,
                            RangeSetLocalParaFeatures};

// --- ATE Char Features Suite

SPErr CharNew(ATECharFeaturesRef* features) {
  HOST_ENTER("ATECharFeatures.New", "");
  if (features == nullptr) return kBadParameterErr;
  *features = NewRef<ATECharFeaturesRef>(AteObject{Kind::CharFeatures});
  return kNoErr;
}
SPErr CharAddRef(ATECharFeaturesRef f) {
  HOST_ENTER("ATECharFeatures.AddRef", "");
  return AddRefOf(f, Kind::CharFeatures);
}
SPErr CharRelease(ATECharFeaturesRef f) {
  HOST_ENTER("ATECharFeatures.Release", "");
  return ReleaseOf(f, Kind::CharFeatures);
}
SPErr CharClone(ATECharFeaturesRef f, ATECharFeaturesRef* copy) {
  HOST_ENTER("ATECharFeatures.Clone", "");
  if (copy == nullptr) return kBadParameterErr;
  *copy = nullptr;
  AteObject* o = Find(f, Kind::CharFeatures);
  if (o == nullptr) return kInvalidHandleErr;
  // All feature values are copied, and the count is reset because the copy is a new object with
  // its own reference.
  AteObject c = *o;
  c.refs = 1;
  *copy = NewRef<ATECharFeaturesRef>(c);
  return kNoErr;
}

template <typename T, typename Out>
SPErr GetFeature(ATECharFeaturesRef f, std::optional<T> CharFeatureSet::*member, int32_t* assigned, Out* value) {
  AteObject* o = Find(f, Kind::CharFeatures);
  if (o == nullptr) return kInvalidHandleErr;
  // assigned is written whenever its pointer is given, but value is written only when the feature
  // is assigned, so an unassigned read leaves the caller's variable as it was. A bool converts to
  // 0 or 1.
  const std::optional<T>& slot = o->chars.*member;
  if (assigned) *assigned = slot.has_value() ? 1 : 0;
  if (slot && value) *value = static_cast<Out>(*slot);
  return kNoErr;
}

template <typename T>
SPErr SetFeature(ATECharFeaturesRef f, std::optional<T> CharFeatureSet::*member, T value, bool ok) {
  // The handle is checked before the range result, so a bad handle reports kInvalidHandleErr even
  // for an out-of-range value.
  AteObject* o = Find(f, Kind::CharFeatures);
  if (o == nullptr) return kInvalidHandleErr;
  if (!ok) return kBadParameterErr;
  o->chars.*member = value;
  return kNoErr;
}

// Bounds are inclusive; Finite rejects NaN and infinities before the comparisons.
bool InRange(double v, double lo, double hi) { return Finite(v) && v >= lo && v <= hi; }

// A value set, as the call log shows it: exact for the binary fractions the
// searches try.
std::string ValueKey(double v) {
  char text[32];
  // 0.5 logs as "0.5" and 1296 as "1296".
  std::snprintf(text, sizeof text, "%.10g", v);
  return text;
}

SPErr CharGetFont(ATECharFeaturesRef f, int32_t* assigned, ATEFontRef* font) {
  HOST_ENTER("ATECharFeatures.GetFont", "");
  AteObject* o = Find(f, Kind::CharFeatures);
  if (o == nullptr) return kInvalidHandleErr;
  if (assigned) *assigned = o->chars.font ? 1 : 0;
  // A fresh font ref is made on each call when a font is assigned, and the caller must release it;
  // otherwise *font is not written.
  if (o->chars.font && font) *font = NewFontRef(*o->chars.font);
  return kNoErr;
}
SPErr CharSetFont(ATECharFeaturesRef f, ATEFontRef font) {
  HOST_ENTER("ATECharFeatures.SetFont", "");
  uintptr_t id = 0;
  AteObject* o = Find(f, Kind::CharFeatures);
  // The font ref must be live and its font must still exist. Only the id is stored, so releasing
  // the ref afterwards does not touch these features.
  if (o == nullptr || !FontOf(font, &id)) return kInvalidHandleErr;
  o->chars.font = id;
  return kNoErr;
}
SPErr CharGetFontSize(ATECharFeaturesRef f, int32_t* assigned, double* v) {
  HOST_ENTER("ATECharFeatures.GetFontSize", "");
  return GetFeature(f, &CharFeatureSet::size, assigned, v);
}
SPErr CharSetFontSize(ATECharFeaturesRef f, double v) {
  HOST_ENTER("ATECharFeatures.SetFontSize", ValueKey(v));
  // Accepts 0.1 to 1296 inclusive.
  return SetFeature(f, &CharFeatureSet::size, v, InRange(v, 0.1, 1296));
}
SPErr CharGetHorizontalScale(ATECharFeaturesRef f, int32_t* assigned, double* v) {
  HOST_ENTER("ATECharFeatures.GetHorizontalScale", "");
  return GetFeature(f, &CharFeatureSet::horizontalScale, assigned, v);
}
SPErr CharSetHorizontalScale(ATECharFeaturesRef f, double v) {
  HOST_ENTER("ATECharFeatures.SetHorizontalScale", ValueKey(v));
  // Accepts 0.01 to 100 inclusive, as does the vertical scale below.
  return SetFeature(f, &CharFeatureSet::horizontalScale, v, InRange(v, 0.01, 100));
}
SPErr CharGetVerticalScale(ATECharFeaturesRef f, int32_t* assigned, double* v) {
  HOST_ENTER("ATECharFeatures.GetVerticalScale", "");
  return GetFeature(f, &CharFeatureSet::verticalScale, assigned, v);
}
SPErr CharSetVerticalScale(ATECharFeaturesRef f, double v) {
  HOST_ENTER("ATECharFeatures.SetVerticalScale", ValueKey(v));
  return SetFeature(f, &CharFeatureSet::verticalScale, v, InRange(v, 0.01, 100));
}
SPErr CharGetTracking(ATECharFeaturesRef f, int32_t* assigned, int32_t* v) {
  HOST_ENTER("ATECharFeatures.GetTracking", "");
  return GetFeature(f, &CharFeatureSet::tracking, assigned, v);
}
SPErr CharSetTracking(ATECharFeaturesRef f, int32_t v) {
  HOST_ENTER("ATECharFeatures.SetTracking", std::to_string(v));
  // Accepts -1000 to 10000 inclusive.
  return SetFeature(f, &CharFeatureSet::tracking, v, v >= -1000 && v <= 10000);
}
SPErr CharGetAutoLeading(ATECharFeaturesRef f, int32_t* assigned, int32_t* v) {
  HOST_ENTER("ATECharFeatures.GetAutoLeading", "");
  return GetFeature(f, &CharFeatureSet::autoLeading, assigned, v);
}
SPErr CharSetAutoLeading(ATECharFeaturesRef f, int32_t v) {
  HOST_ENTER("ATECharFeatures.SetAutoLeading", "");
  // Any nonzero value means true, and the value can never cause a failure.
  return SetFeature(f, &CharFeatureSet::autoLeading, v != 0, true);
}
SPErr CharGetLeading(ATECharFeaturesRef f, int32_t* assigned, double* v) {
  HOST_ENTER("ATECharFeatures.GetLeading", "");
  return GetFeature(f, &CharFeatureSet::leading, assigned, v);
}
SPErr CharSetLeading(ATECharFeaturesRef f, double v) {
  HOST_ENTER("ATECharFeatures.SetLeading", ValueKey(v));
  // Unlike size, a leading of 0 is accepted.
  return SetFeature(f, &CharFeatureSet::leading, v, InRange(v, 0, 1296));
}

ATECharFeaturesSuite gChar = {CharNew,
                              CharAddRef,
                              CharRelease,
                              CharClone,
                              CharGetFont,
                              CharSetFont,
                              CharGetFontSize,
                              CharSetFontSize,
                              CharGetHorizontalScale,
                              CharSetHorizontalScale,
                              CharGetVerticalScale,
                              CharSetVerticalScale,
                              CharGetTracking,
                              CharSetTracking,
                              CharGetAutoLeading,
                              CharSetAutoLeading,
                              CharGetLeading,
                              CharSetLeading};

// --- ATE Para Features Suite

SPErr ParaNew(ATEParaFeaturesRef* features) {
  HOST_ENTER("ATEParaFeatures.New", "");
  if (features == nullptr) return kBadParameterErr;
  *features = NewRef<ATEParaFeaturesRef>(AteObject{Kind::ParaFeatures});
  return kNoErr;
}
SPErr ParaAddRef(ATEParaFeaturesRef f) {
  HOST_ENTER("ATEParaFeatures.AddRef", "");
  return AddRefOf(f, Kind::ParaFeatures);
}
SPErr ParaRelease(ATEParaFeaturesRef f) {
  HOST_ENTER("ATEParaFeatures.Release", "");
  return ReleaseOf(f, Kind::ParaFeatures);
}
SPErr ParaGetJustification(ATEParaFeaturesRef f, int32_t* assigned, int32_t* v) {
  HOST_ENTER("ATEParaFeatures.GetJustification", "");
  AteObject* o = Find(f, Kind::ParaFeatures);
  if (o == nullptr) return kInvalidHandleErr;
  if (assigned) *assigned = o->justification ? 1 : 0;
  if (o->justification && v) *v = *o->justification;
  return kNoErr;
}
SPErr ParaSetJustification(ATEParaFeaturesRef f, int32_t v) {
  HOST_ENTER("ATEParaFeatures.SetJustification", std::to_string(v));
  AteObject* o = Find(f, Kind::ParaFeatures);
  if (o == nullptr) return kInvalidHandleErr;
  // Every integer between these two enum bounds is accepted.
  if (v < ATE::kLeftJustify || v > ATE::kFullJustifyLastLineFull) return kBadParameterErr;
  o->justification = v;
  return kNoErr;
}

ATEParaFeaturesSuite gPara = {ParaNew, ParaAddRef, ParaRelease, ParaGetJustification, ParaSetJustification};

// --- ATE Text Frame Suite and ATE Text Line Suite

SPErr FrameAddRef(ATETextFrameRef f) {
  HOST_ENTER("ATETextFrame.AddRef", "");
  return AddRefOf(f, Kind::Frame);
}
SPErr FrameRelease(ATETextFrameRef f) {
  HOST_ENTER("ATETextFrame.Release", "");
  return ReleaseOf(f, Kind::Frame);
}
SPErr FrameGetStory(ATETextFrameRef f, ATEStoryRef* story) {
  HOST_ENTER("ATETextFrame.GetStory", "");
  if (story == nullptr) return kBadParameterErr;
  *story = nullptr;
  AteObject* o = Find(f, Kind::Frame);
  if (TextArt(o) == nullptr) return kInvalidHandleErr;
  AteObject s{Kind::Story};
  s.art = o->art;
  *story = NewRef<ATEStoryRef>(s);
  return kNoErr;
}
SPErr FrameGetTextRange(ATETextFrameRef f, ATETextRangeRef* range) {
  HOST_ENTER("ATETextFrame.GetTextRange", "");
  if (range == nullptr) return kBadParameterErr;
  *range = nullptr;
  AteObject* o = Find(f, Kind::Frame);
  Art* art = TextArt(o);
  if (art == nullptr) return kInvalidHandleErr;
  *range = NewTextRangeRef(o->art, 0, static_cast<int32_t>(art->text->story->text.size()));
  return kNoErr;
}
SPErr FrameGetMatrix(ATETextFrameRef f, RealMatrix* m) {
  HOST_ENTER("ATETextFrame.GetMatrix", "");
  Art* art = TextArt(Find(f, Kind::Frame));
  if (art == nullptr) return kInvalidHandleErr;
  if (m == nullptr) return kBadParameterErr;
  *m = art->text->matrix;
  // b and c are exchanged relative to the stored matrix before it is returned.
  std::swap(m->b, m->c);
  return kNoErr;
}
Story* ComposedStory(ATETextFrameRef f, AteObject** o) {
  *o = Find(f, Kind::Frame);
  Art* art = TextArt(*o);
  if (art == nullptr) return nullptr;
  // Composes the story first so its lines are filled in before anything reads them.
  EnsureComposed(*art->text);
  return art->text->story.get();
}
SPErr FrameCountLines(ATETextFrameRef f, int32_t* count) {
  HOST_ENTER("ATETextFrame.CountLines", "");
  AteObject* o;
  Story* s = ComposedStory(f, &o);
  if (s == nullptr) return kInvalidHandleErr;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<int32_t>(s->lines.size());
  return kNoErr;
}
SPErr FrameGetLine(ATETextFrameRef f, int32_t index, ATETextLineRef* line) {
  HOST_ENTER("ATETextFrame.GetLine", std::to_string(index));
  if (line == nullptr) return kBadParameterErr;
  *line = nullptr;
  AteObject* o;
  Story* s = ComposedStory(f, &o);
  if (s == nullptr) return kInvalidHandleErr;
  if (index < 0 || static_cast<size_t>(index) >= s->lines.size()) return kBadParameterErr;
  // A line keeps only its index, not its span, so the span is looked up again at each
  // GetTextRange.
  AteObject l{Kind::Line};
  l.art = o->art;
  l.index = index;
  *line = NewRef<ATETextLineRef>(l);
  return kNoErr;
}

ATETextFrameSuite gFrame = {FrameAddRef,    FrameRelease,    FrameGetStory, FrameGetTextRange,
                            FrameGetMatrix, FrameCountLines, FrameGetLine};

SPErr LineAddRef(ATETextLineRef l) {
  HOST_ENTER("ATETextLine.AddRef", "");
  return AddRefOf(l, Kind::Line);
}
SPErr LineRelease(ATETextLineRef l) {
  HOST_ENTER("ATETextLine.Release", "");
  return ReleaseOf(l, Kind::Line);
}
SPErr LineGetTextRange(ATETextLineRef l, ATETextRangeRef* range) {
  HOST_ENTER("ATETextLine.GetTextRange", "");
  if (range == nullptr) return kBadParameterErr;
  *range = nullptr;
  AteObject* o = Find(l, Kind::Line);
  Art* art = TextArt(o);
  if (art == nullptr) return kInvalidHandleErr;
  EnsureComposed(*art->text);
  Story* s = art->text->story.get();
  // After recomposition the story may have fewer lines than when this ref was made; such a line
  // then reports kInvalidHandleErr.
  if (static_cast<size_t>(o->index) >= s->lines.size()) return kInvalidHandleErr;
  // Each line entry holds (start, end) offsets into the story text.
  const auto span = s->lines[static_cast<size_t>(o->index)];
  *range = NewTextRangeRef(o->art, span.first, span.second);
  return kNoErr;
}

ATETextLineSuite gLine = {LineAddRef, LineRelease, LineGetTextRange};

// --- ATE Font Suite

SPErr FontAddRef(ATEFontRef f) {
  HOST_ENTER("ATEFont.AddRef", "");
  return AddRefOf(f, Kind::Font);
}
SPErr FontRelease(ATEFontRef f) {
  HOST_ENTER("ATEFont.Release", "");
  return ReleaseOf(f, Kind::Font);
}
SPErr FontIsEqual(ATEFontRef a, ATEFontRef b, int32_t* equal) {
  HOST_ENTER("ATEFont.IsEqual", "");
  AteObject* x = Find(a, Kind::Font);
  AteObject* y = Find(b, Kind::Font);
  if (x == nullptr || y == nullptr) return kInvalidHandleErr;
  if (equal == nullptr) return kBadParameterErr;
  *equal = x->font == y->font ? 1 : 0;
  return kNoErr;
}

ATEFontSuite gFont = {FontAddRef, FontRelease, FontIsEqual};

void Register(Host& h) {
  // Each name list must follow the order of its suite table.
  h.RegisterSuite(kATEStorySuite, kATEStorySuiteVersion, &gStory,
                  {"AddRef", "Release", "GetTextRange", "SuspendReflow", "ResumeReflow", "CountFrames", "GetFrame",
                   "CountRuns", "GetRun"});
  h.RegisterSuite(kATETextRangeSuite, kATETextRangeSuiteVersion, &gRange,
                  {"AddRef", "Release", "Clone", "GetStory", "GetStart", "GetEnd", "SetRange", "GetContents", "Remove",
                   "InsertBefore", "InsertAfter", "Select", "GetUniqueCharFeatures", "SetLocalCharFeatures",
                   "GetUniqueParaFeatures", "SetLocalParaFeatures"});
  h.RegisterSuite(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, &gChar,
                  {"New", "AddRef", "Release", "Clone", "GetFont", "SetFont", "GetFontSize", "SetFontSize",
                   "GetHorizontalScale", "SetHorizontalScale", "GetVerticalScale", "SetVerticalScale", "GetTracking",
                   "SetTracking", "GetAutoLeading", "SetAutoLeading", "GetLeading", "SetLeading"});
  h.RegisterSuite(kATEParaFeaturesSuite, kATEParaFeaturesSuiteVersion, &gPara,
                  {"New", "AddRef", "Release", "GetJustification", "SetJustification"});
  h.RegisterSuite(kATETextFrameSuite, kATETextFrameSuiteVersion, &gFrame,
                  {"AddRef", "Release", "GetStory", "GetTextRange", "GetMatrix", "CountLines", "GetLine"});
  h.RegisterSuite(kATETextLineSuite, kATETextLineSuiteVersion, &gLine, {"AddRef", "Release", "GetTextRange"});
  h.RegisterSuite(kATEFontSuite, kATEFontSuiteVersion, &gFont, {"AddRef", "Release", "IsEqual"});
  // Each object not yet released to zero yields one line naming its kind and its count.
  h.AddLiveReporter([](std::vector<std::string>& out) {
    for (auto& e : Engine().objects.Items())
      out.push_back(std::string("text-engine reference (") + KindName(e.second.kind) + ", " +
                    std::to_string(e.second.refs) + " held)");
  });
}
SuiteRegistration gRegistration("TextEngine", Register);

}  // namespace

// Each of these creators returns a ref with a count of 1 that the caller must release; the text
// art id is not checked here, and a gone art shows up later as kInvalidHandleErr from TextArt.
ATETextRangeRef NewTextRangeRef(uintptr_t textArt, int32_t start, int32_t end) {
  AteObject o{Kind::Range};
  o.art = textArt;
  o.start = start;
  o.end = end;
  return NewRef<ATETextRangeRef>(o);
}

ATETextFrameRef NewTextFrameRef(uintptr_t textArt) {
  AteObject o{Kind::Frame};
  o.art = textArt;
  return NewRef<ATETextFrameRef>(o);
}

ATEStoryRef NewStoryRef(uintptr_t textArt) {
  AteObject o{Kind::Story};
  o.art = textArt;
  return NewRef<ATEStoryRef>(o);
}

ATEFontRef NewFontRef(uintptr_t font) {
  AteObject o{Kind::Font};
  o.font = font;
  return NewRef<ATEFontRef>(o);
}

bool FrameArtOf(ATETextFrameRef frame, uintptr_t* textArt) {
  // Returns false for an unknown ref, a ref of another kind, or art that is gone or has no text;
  // *textArt is written only on success.
  AteObject* o = Find(frame, Kind::Frame);
  if (TextArt(o) == nullptr) return false;
  *textArt = o->art;
  return true;
}

bool FontOf(ATEFontRef font, uintptr_t* fontId) {
  AteObject* o = Find(font, Kind::Font);
  // A live font ref is not enough: the font it names must still be found by FindFont.
  if (o == nullptr || FindFont(o->font) == nullptr) return false;
  *fontId = o->font;
  return true;
}

}  // namespace host
