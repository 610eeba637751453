#pragma once
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kATETextRangeSuite = "ATE Text Range Suite";
inline constexpr int32_t kATETextRangeSuiteVersion = 1;

// A stretch [start, end) of a story in UTF-16 units. Ranges follow the edits
// of their story: text inserted before a range moves it, text inserted inside
// it or at its start widens it, removed text shrinks it.
struct ATETextRangeSuite {
  SPErr (*AddRef)(ATETextRangeRef range);
  SPErr (*Release)(ATETextRangeRef range);
  SPErr (*Clone)(ATETextRangeRef range, ATETextRangeRef* copy);
  SPErr (*GetStory)(ATETextRangeRef range, ATEStoryRef* story);
  SPErr (*GetStart)(ATETextRangeRef range, int32_t* start);
  SPErr (*GetEnd)(ATETextRangeRef range, int32_t* end);
  // kBadParameterErr for a range outside the story.
  SPErr (*SetRange)(ATETextRangeRef range, int32_t start, int32_t end);
  // Copies at most capacity units (no terminator); *length gets the whole size.
  SPErr (*GetContents)(ATETextRangeRef range, char16_t* text, int32_t capacity, int32_t* length);
  SPErr (*Remove)(ATETextRangeRef range);
  // Inserts at the start (before) or the end (after) of the range; the range
  // then covers the inserted text too. Text takes the features of the
  // character before it.
  SPErr (*InsertBefore)(ATETextRangeRef range, const char16_t* text, int32_t length);
  SPErr (*InsertAfter)(ATETextRangeRef range, const char16_t* text, int32_t length);
  // Makes the range the document's text selection (or adds it).
  SPErr (*Select)(ATETextRangeRef range, int32_t addToSelection);
  // Features shared by the whole range (a feature that varies is unassigned).
  SPErr (*GetUniqueCharFeatures)(ATETextRangeRef range, ATECharFeaturesRef* features);
  SPErr (*SetLocalCharFeatures)(ATETextRangeRef range, ATECharFeaturesRef features);
  SPErr (*GetUniqueParaFeatures)(ATETextRangeRef range, ATEParaFeaturesRef* features);
  SPErr (*SetLocalParaFeatures)(ATETextRangeRef range, ATEParaFeaturesRef features);
};
