#pragma once
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAITagSuite = "AI Tag Suite";
inline constexpr int32_t kAITagSuiteVersion = 1;

inline constexpr const char* kTagTypeString = "string";
inline constexpr const char* kTagTypeInteger = "integer";

// Named values kept with art, in the order they were first set. Names are
// case-sensitive. Values are byte strings without NUL.
struct AITagSuite {
  // Creates the tag or replaces its value in place. An empty value is stored;
  // a value the host refuses (too long) answers kTagRefusedErr and leaves the
  // tag as it was.
  SPErr (*SetStringTag)(ArtHandle art, const char* name, const char* value);
  // Copies at most capacity - 1 bytes and a terminator; *length (when given)
  // receives the whole value's length. kTagNotFoundErr without such a tag,
  // kBadParameterErr when it is not a string tag.
  SPErr (*GetStringTag)(ArtHandle art, const char* name, char* value, size_t capacity, size_t* length);
  SPErr (*CountTags)(ArtHandle art, int32_t* count);
  // Name and type of the tag at index (0-based), cut to capacity - 1 bytes.
  SPErr (*GetNthTagName)(ArtHandle art, int32_t index, char* name, size_t capacity);
  SPErr (*GetNthTagType)(ArtHandle art, int32_t index, char* type, size_t capacity);
  SPErr (*RemoveTag)(ArtHandle art, const char* name);
};
