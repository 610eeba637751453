// Wrapper classes of the host's text engine. Each object holds one counted
// reference and releases it when it goes; copies share the object. Every
// failure of the text engine is thrown as ai::Error with its status.
#pragma once
#include <cstdint>
#include <string>

#include "sdk/ArtTypes.h"
#include "sdk/ate/ATETypes.h"

namespace ATE {

namespace detail {
// Reference counting through the suite of the reference's kind. Releases
// never throw: they run in destructors, also after the suites went.
#define VEXA_ATE_REF_COUNTING(R) \
  void AddRef(R ref);            \
  void Release(R ref) noexcept;
VEXA_ATE_REF_COUNTING(ATEFontRef)
VEXA_ATE_REF_COUNTING(ATECharFeaturesRef)
VEXA_ATE_REF_COUNTING(ATEParaFeaturesRef)
VEXA_ATE_REF_COUNTING(ATETextRangeRef)
VEXA_ATE_REF_COUNTING(ATEStoryRef)
VEXA_ATE_REF_COUNTING(ATETextFrameRef)
VEXA_ATE_REF_COUNTING(ATETextLineRef)
#undef VEXA_ATE_REF_COUNTING

template <typename R>
class Holder {
 public:
  Holder() = default;
  explicit Holder(R adopted) : ref_(adopted) {}
  Holder(const Holder& other) : ref_(other.ref_) {
    if (ref_) AddRef(ref_);
  }
  Holder(Holder&& other) noexcept : ref_(other.ref_) { other.ref_ = nullptr; }
  Holder& operator=(Holder other) noexcept {
    R t = ref_;
    ref_ = other.ref_;
    other.ref_ = t;
    return *this;
  }
  ~Holder() {
    if (ref_) Release(ref_);
  }
  R get() const { return ref_; }

 private:
  R ref_ = nullptr;
};
}  // namespace detail

class ICharFeatures;
class IParaFeatures;
class IStory;
class ITextFrame;
class ITextLinesIterator;
class ITextRunsIterator;

class IFont {
 public:
  IFont() = default;
  explicit IFont(ATEFontRef adopted) : ref_(adopted) {}
  ATEFontRef GetRef() const { return ref_.get(); }
  bool IsNull() const { return ref_.get() == nullptr; }
  bool IsEqual(const IFont& other) const;

 private:
  detail::Holder<ATEFontRef> ref_;
};

class ICharFeatures {
 public:
  ICharFeatures();  // a new set with nothing assigned
  explicit ICharFeatures(ATECharFeaturesRef adopted) : ref_(adopted) {}
  ATECharFeaturesRef GetRef() const { return ref_.get(); }
  ICharFeatures Clone() const;

  // Each getter sets *assigned (when given) and returns the value, or a
  // neutral value when the feature is not assigned.
  IFont GetFont(bool* assigned = nullptr) const;
  void SetFont(const IFont& font);
  double GetFontSize(bool* assigned = nullptr) const;
  void SetFontSize(double size);
  double GetHorizontalScale(bool* assigned = nullptr) const;
  void SetHorizontalScale(double scale);
  double GetVerticalScale(bool* assigned = nullptr) const;
  void SetVerticalScale(double scale);
  int32_t GetTracking(bool* assigned = nullptr) const;
  void SetTracking(int32_t tracking);
  bool GetAutoLeading(bool* assigned = nullptr) const;
  void SetAutoLeading(bool autoLeading);
  double GetLeading(bool* assigned = nullptr) const;
  void SetLeading(double leading);

 private:
  detail::Holder<ATECharFeaturesRef> ref_;
};

class IParaFeatures {
 public:
  IParaFeatures();  // a new set with nothing assigned
  explicit IParaFeatures(ATEParaFeaturesRef adopted) : ref_(adopted) {}
  ATEParaFeaturesRef GetRef() const { return ref_.get(); }
  ParagraphJustification GetJustification(bool* assigned = nullptr) const;
  void SetJustification(ParagraphJustification justification);

 private:
  detail::Holder<ATEParaFeaturesRef> ref_;
};

class ITextRange {
 public:
  ITextRange() = default;
  explicit ITextRange(ATETextRangeRef adopted) : ref_(adopted) {}
  ATETextRangeRef GetRef() const { return ref_.get(); }
  bool IsNull() const { return ref_.get() == nullptr; }
  ITextRange Clone() const;

  IStory GetStory() const;
  int32_t GetStart() const;
  int32_t GetEnd() const;
  int32_t GetSize() const { return GetEnd() - GetStart(); }
  void SetRange(int32_t start, int32_t end);
  // Copies at most capacity units (no terminator) and returns how many.
  int32_t GetContents(char16_t* text, int32_t capacity) const;
  std::u16string GetContents() const;
  void Remove();
  void InsertBefore(const char16_t* text, int32_t length);
  void InsertAfter(const char16_t* text, int32_t length);
  void Select(bool addToSelection = false);
  ICharFeatures GetUniqueCharFeatures() const;
  void SetLocalCharFeatures(const ICharFeatures& features);
  IParaFeatures GetUniqueParaFeatures() const;
  void SetLocalParaFeatures(const IParaFeatures& features);

 private:
  detail::Holder<ATETextRangeRef> ref_;
};

class IStory {
 public:
  IStory() = default;
  explicit IStory(ATEStoryRef adopted) : ref_(adopted) {}
  ATEStoryRef GetRef() const { return ref_.get(); }
  ITextRange GetTextRange() const;
  void SuspendReflow();
  void ResumeReflow();
  int32_t GetFrameCount() const;
  ITextFrame GetFrame(int32_t index) const;
  ITextRunsIterator GetTextRunsIterator() const;

 private:
  detail::Holder<ATEStoryRef> ref_;
};

// Suspends a story's reflow for the object's life, whatever is thrown meanwhile.
class StoryReflowSuspension {
 public:
  explicit StoryReflowSuspension(IStory story);
  ~StoryReflowSuspension();
  StoryReflowSuspension(const StoryReflowSuspension&) = delete;
  StoryReflowSuspension& operator=(const StoryReflowSuspension&) = delete;

 private:
  IStory story_;
};

class ITextLine {
 public:
  ITextLine() = default;
  explicit ITextLine(ATETextLineRef adopted) : ref_(adopted) {}
  ITextRange GetTextRange() const;

 private:
  detail::Holder<ATETextLineRef> ref_;
};

class ITextFrame {
 public:
  ITextFrame() = default;
  explicit ITextFrame(ATETextFrameRef adopted) : ref_(adopted) {}
  ATETextFrameRef GetRef() const { return ref_.get(); }
  IStory GetStory() const;
  ITextRange GetTextRange() const;
  // The frame's matrix; b and c come exchanged relative to the art's transform.
  RealMatrix GetMatrix() const;
  ITextLinesIterator GetTextLinesIterator() const;

 private:
  detail::Holder<ATETextFrameRef> ref_;
};

class ITextLinesIterator {
 public:
  explicit ITextLinesIterator(const ITextFrame& frame);
  bool IsNotDone() const { return index_ < count_; }
  bool IsDone() const { return !IsNotDone(); }
  void Next() { ++index_; }
  ITextLine Item() const;

 private:
  ITextFrame frame_;
  int32_t index_ = 0;
  int32_t count_ = 0;
};

class ITextRunsIterator {
 public:
  explicit ITextRunsIterator(const IStory& story);
  bool IsNotDone() const { return index_ < count_; }
  bool IsDone() const { return !IsNotDone(); }
  void Next() { ++index_; }
  ITextRange Item() const;

 private:
  IStory story_;
  int32_t index_ = 0;
  int32_t count_ = 0;
};

}  // namespace ATE
