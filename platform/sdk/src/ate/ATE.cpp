/*
 * Wraps the ATE text suites in C++ classes: every call goes through a global suite pointer, and
 * ThrowIfError turns a failing result into an exception. Refs the suites hand out are wrapped in
 * IFont, ICharFeatures, IParaFeatures, ITextRange, IStory, ITextFrame and ITextLine, whose
 * reference counting goes through the detail AddRef/Release pairs. A story leads to its ranges,
 * frames and runs, a frame to its lines, and a range back to its story and its feature sets.
 * Feature getters return a neutral value for an unassigned attribute and report assignment through
 * an optional flag.
 */
#include "sdk/ate/ATE.h"

#include <vector>

#include "sdk/Error.h"
#include "sdk/SuitePointers.h"

namespace ATE {
namespace detail {

// Expands to an AddRef that throws on error and a noexcept Release that does nothing while the
// suite pointer is null, so that releasing a ref can never throw.
#define VEXA_ATE_REF_COUNTING(R, suite)                    \
  void AddRef(R ref) { ThrowIfError(suite->AddRef(ref)); } \
  void Release(R ref) noexcept {                           \
    if (suite != nullptr) suite->Release(ref);             \
  }
VEXA_ATE_REF_COUNTING(ATEFontRef, sATEFont)
VEXA_ATE_REF_COUNTING(ATECharFeaturesRef, sATECharFeatures)
VEXA_ATE_REF_COUNTING(ATEParaFeaturesRef, sATEParaFeatures)
VEXA_ATE_REF_COUNTING(ATETextRangeRef, sATETextRange)
VEXA_ATE_REF_COUNTING(ATEStoryRef, sATEStory)
VEXA_ATE_REF_COUNTING(ATETextFrameRef, sATETextFrame)
VEXA_ATE_REF_COUNTING(ATETextLineRef, sATETextLine)
#undef VEXA_ATE_REF_COUNTING

}  // namespace detail

namespace {

// Starts the out-parameter at null and throws on a failing result, so a ref is returned only from
// a successful suite call.
template <typename R, typename F>
R Make(F&& f) {
  R r = nullptr;
  ThrowIfError(f(&r));
  return r;
}

}  // namespace

bool IFont::IsEqual(const IFont& other) const {
  // Two null fonts compare equal and a null font never equals a non-null one; the suite compares
  // only when both refs are set.
  if (IsNull() || other.IsNull()) return IsNull() == other.IsNull();
  int32_t equal = 0;
  ThrowIfError(sATEFont->IsEqual(GetRef(), other.GetRef(), &equal));
  return equal != 0;
}

// --- ICharFeatures

ICharFeatures::ICharFeatures()
    : ref_(Make<ATECharFeaturesRef>([](ATECharFeaturesRef* r) { return sATECharFeatures->New(r); })) {}

ICharFeatures ICharFeatures::Clone() const {
  return ICharFeatures(
      Make<ATECharFeaturesRef>([&](ATECharFeaturesRef* r) { return sATECharFeatures->Clone(GetRef(), r); }));
}

namespace {
// The optional assigned flag may be null. For an unassigned attribute the neutral value is
// returned even if the suite wrote something into value; for example, an unassigned horizontal
// scale reads as 1.
template <typename T, typename Getter>
T GetValue(Getter get, bool* assigned, T neutral) {
  int32_t isAssigned = 0;
  T value = neutral;
  ThrowIfError(get(&isAssigned, &value));
  if (assigned) *assigned = isAssigned != 0;
  return isAssigned ? value : neutral;
}
}  // namespace

// An unassigned font yields a null IFont, whatever ref the suite put into font.
IFont ICharFeatures::GetFont(bool* assigned) const {
  int32_t isAssigned = 0;
  ATEFontRef font = nullptr;
  ThrowIfError(sATECharFeatures->GetFont(GetRef(), &isAssigned, &font));
  if (assigned) *assigned = isAssigned != 0;
  return IFont(isAssigned ? font : nullptr);
}
void ICharFeatures::SetFont(const IFont& font) { ThrowIfError(sATECharFeatures->SetFont(GetRef(), font.GetRef())); }

double ICharFeatures::GetFontSize(bool* assigned) const {
  return GetValue<double>([&](int32_t* a, double* v) { return sATECharFeatures->GetFontSize(GetRef(), a, v); },
                          assigned, 0);
}
void ICharFeatures::SetFontSize(double v) { ThrowIfError(sATECharFeatures->SetFontSize(GetRef(), v)); }

// Scales read as 1 when unassigned, while size, tracking and leading read as 0.
double ICharFeatures::GetHorizontalScale(bool* assigned) const {
  return GetValue<double>([&](int32_t* a, double* v) { return sATECharFeatures->GetHorizontalScale(GetRef(), a, v); },
                          assigned, 1);
}
void ICharFeatures::SetHorizontalScale(double v) { ThrowIfError(sATECharFeatures->SetHorizontalScale(GetRef(), v)); }

double ICharFeatures::GetVerticalScale(bool* assigned) const {
  return GetValue<double>([&](int32_t* a, double* v) { return sATECharFeatures->GetVerticalScale(GetRef(), a, v); },
                          assigned, 1);
}
void ICharFeatures::SetVerticalScale(double v) { ThrowIfError(sATECharFeatures->SetVerticalScale(GetRef(), v)); }

int32_t ICharFeatures::GetTracking(bool* assigned) const {
  return GetValue<int32_t>([&](int32_t* a, int32_t* v) { return sATECharFeatures->GetTracking(GetRef(), a, v); },
                           assigned, 0);
}
void ICharFeatures::SetTracking(int32_t v) { ThrowIfError(sATECharFeatures->SetTracking(GetRef(), v)); }

bool ICharFeatures::GetAutoLeading(bool* assigned) const {
  // The flag crosses the suite as an int32; an unassigned value reads as false.
  return GetValue<int32_t>([&](int32_t* a, int32_t* v) { return sATECharFeatures->GetAutoLeading(GetRef(), a, v); },
                           assigned, 0) != 0;
}
void ICharFeatures::SetAutoLeading(bool v) { ThrowIfError(sATECharFeatures->SetAutoLeading(GetRef(), v ? 1 : 0)); }

double ICharFeatures::GetLeading(bool* assigned) const {
  return GetValue<double>([&](int32_t* a, double* v) { return sATECharFeatures->GetLeading(GetRef(), a, v); }, assigned,
                          0);
}
void ICharFeatures::SetLeading(double v) { ThrowIfError(sATECharFeatures->SetLeading(GetRef(), v)); }

// --- IParaFeatures

IParaFeatures::IParaFeatures()
    : ref_(Make<ATEParaFeaturesRef>([](ATEParaFeaturesRef* r) { return sATEParaFeatures->New(r); })) {}

// An unassigned justification reads as kLeftJustify; the suite's integer is cast to the enum
// without a range check.
ParagraphJustification IParaFeatures::GetJustification(bool* assigned) const {
  return static_cast<ParagraphJustification>(
      GetValue<int32_t>([&](int32_t* a, int32_t* v) { return sATEParaFeatures->GetJustification(GetRef(), a, v); },
                        assigned, kLeftJustify));
}
void IParaFeatures::SetJustification(ParagraphJustification j) {
  ThrowIfError(sATEParaFeatures->SetJustification(GetRef(), j));
}

// --- ITextRange

ITextRange ITextRange::Clone() const {
  return ITextRange(Make<ATETextRangeRef>([&](ATETextRangeRef* r) { return sATETextRange->Clone(GetRef(), r); }));
}
IStory ITextRange::GetStory() const {
  return IStory(Make<ATEStoryRef>([&](ATEStoryRef* r) { return sATETextRange->GetStory(GetRef(), r); }));
}
int32_t ITextRange::GetStart() const {
  int32_t v = 0;
  ThrowIfError(sATETextRange->GetStart(GetRef(), &v));
  return v;
}
int32_t ITextRange::GetEnd() const {
  int32_t v = 0;
  ThrowIfError(sATETextRange->GetEnd(GetRef(), &v));
  return v;
}
void ITextRange::SetRange(int32_t start, int32_t end) { ThrowIfError(sATETextRange->SetRange(GetRef(), start, end)); }
// The result is clamped to capacity: a 10-unit range read into a buffer of capacity 4 returns 4.
int32_t ITextRange::GetContents(char16_t* text, int32_t capacity) const {
  int32_t length = 0;
  ThrowIfError(sATETextRange->GetContents(GetRef(), text, capacity, &length));
  return length < capacity ? length : capacity;
}
// Makes two calls. The first passes no buffer and capacity 0 to learn the length; the second fills
// a buffer one unit longer, for example 6 units for a length of 5. The string is built from the
// length the second call reports.
std::u16string ITextRange::GetContents() const {
  int32_t length = 0;
  ThrowIfError(sATETextRange->GetContents(GetRef(), nullptr, 0, &length));
  std::vector<char16_t> buffer(static_cast<size_t>(length) + 1);
  ThrowIfError(sATETextRange->GetContents(GetRef(), buffer.data(), length, &length));
  return std::u16string(buffer.data(), static_cast<size_t>(length));
}
void ITextRange::Remove() { ThrowIfError(sATETextRange->Remove(GetRef())); }
void ITextRange::InsertBefore(const char16_t* text, int32_t length) {
  ThrowIfError(sATETextRange->InsertBefore(GetRef(), text, length));
}
void ITextRange::InsertAfter(const char16_t* text, int32_t length) {
  ThrowIfError(sATETextRange->InsertAfter(GetRef(), text, length));
}
void ITextRange::Select(bool addToSelection) { ThrowIfError(sATETextRange->Select(GetRef(), addToSelection ? 1 : 0)); }
ICharFeatures ITextRange::GetUniqueCharFeatures() const {
  return ICharFeatures(Make<ATECharFeaturesRef>(
      [&](ATECharFeaturesRef* r) { return sATETextRange->GetUniqueCharFeatures(GetRef(), r); }));
}
void ITextRange::SetLocalCharFeatures(const ICharFeatures& f) {
  ThrowIfError(sATETextRange->SetLocalCharFeatures(GetRef(), f.GetRef()));
}
IParaFeatures ITextRange::GetUniqueParaFeatures() const {
  return IParaFeatures(Make<ATEParaFeaturesRef>(
      [&](ATEParaFeaturesRef* r) { return sATETextRange->GetUniqueParaFeatures(GetRef(), r); }));
}
void ITextRange::SetLocalParaFeatures(const IParaFeatures& f) {
  ThrowIfError(sATETextRange->SetLocalParaFeatures(GetRef(), f.GetRef()));
}

// --- IStory

ITextRange IStory::GetTextRange() const {
  return ITextRange(Make<ATETextRangeRef>([&](ATETextRangeRef* r) { return sATEStory->GetTextRange(GetRef(), r); }));
}
// Each SuspendReflow needs a matching ResumeReflow; StoryReflowSuspension pairs them by scope.
void IStory::SuspendReflow() { ThrowIfError(sATEStory->SuspendReflow(GetRef())); }
void IStory::ResumeReflow() { ThrowIfError(sATEStory->ResumeReflow(GetRef())); }
int32_t IStory::GetFrameCount() const {
  int32_t n = 0;
  ThrowIfError(sATEStory->CountFrames(GetRef(), &n));
  return n;
}
// The index goes to the suite unchecked; valid values run from 0 to GetFrameCount() - 1.
ITextFrame IStory::GetFrame(int32_t index) const {
  return ITextFrame(Make<ATETextFrameRef>([&](ATETextFrameRef* r) { return sATEStory->GetFrame(GetRef(), index, r); }));
}
ITextRunsIterator IStory::GetTextRunsIterator() const { return ITextRunsIterator(*this); }

// If SuspendReflow throws, construction fails, so the destructor never runs and no unmatched
// resume is issued.
StoryReflowSuspension::StoryReflowSuspension(IStory story) : story_(std::move(story)) { story_.SuspendReflow(); }
StoryReflowSuspension::~StoryReflowSuspension() {
  // Calls the suite directly and ignores its result, so the destructor never throws; it skips the
  // call while the suite pointer is null.
  if (sATEStory != nullptr) sATEStory->ResumeReflow(story_.GetRef());
}

// --- ITextLine, ITextFrame and the iterators

ITextRange ITextLine::GetTextRange() const {
  return ITextRange(
      Make<ATETextRangeRef>([&](ATETextRangeRef* r) { return sATETextLine->GetTextRange(ref_.get(), r); }));
}

IStory ITextFrame::GetStory() const {
  return IStory(Make<ATEStoryRef>([&](ATEStoryRef* r) { return sATETextFrame->GetStory(GetRef(), r); }));
}
ITextRange ITextFrame::GetTextRange() const {
  return ITextRange(
      Make<ATETextRangeRef>([&](ATETextRangeRef* r) { return sATETextFrame->GetTextRange(GetRef(), r); }));
}
RealMatrix ITextFrame::GetMatrix() const {
  // Starts from the identity matrix, so it is returned if a successful call leaves the matrix
  // unwritten; a failing call throws instead.
  RealMatrix m{1, 0, 0, 1, 0, 0};
  ThrowIfError(sATETextFrame->GetMatrix(GetRef(), &m));
  return m;
}
ITextLinesIterator ITextFrame::GetTextLinesIterator() const { return ITextLinesIterator(*this); }

ITextLinesIterator::ITextLinesIterator(const ITextFrame& frame) : frame_(frame) {
  // Counts the frame's lines once, at construction; lines added or removed later do not change
  // count_.
  ThrowIfError(sATETextFrame->CountLines(frame_.GetRef(), &count_));
}
ITextLine ITextLinesIterator::Item() const {
  // Fetches the line at the current index_ on each call, so every Item call returns a new line
  // wrapper.
  return ITextLine(
      Make<ATETextLineRef>([&](ATETextLineRef* r) { return sATETextFrame->GetLine(frame_.GetRef(), index_, r); }));
}

ITextRunsIterator::ITextRunsIterator(const IStory& story) : story_(story) {
  // Counts the story's runs once, at construction, as the lines iterator does; edits made later
  // are not reflected in count_.
  ThrowIfError(sATEStory->CountRuns(story_.GetRef(), &count_));
}
ITextRange ITextRunsIterator::Item() const {
  return ITextRange(
      Make<ATETextRangeRef>([&](ATETextRangeRef* r) { return sATEStory->GetRun(story_.GetRef(), index_, r); }));
}

}  // namespace ATE
