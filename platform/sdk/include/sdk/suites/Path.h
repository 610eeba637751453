#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIPathSuite = "AI Path Suite";
inline constexpr int32_t kAIPathSuiteVersion = 1;

// Geometry of path art. Segment ranges outside the path answer kBadParameterErr.
struct AIPathSuite {
  SPErr (*GetPathSegmentCount)(ArtHandle path, int32_t* count);
  // New segments are corner points at the last anchor (or the origin).
  SPErr (*SetPathSegmentCount)(ArtHandle path, int32_t count);
  SPErr (*GetPathSegments)(ArtHandle path, int32_t first, int32_t count, PathSegment* segments);
  // Grows the path when first + count goes past its end.
  SPErr (*SetPathSegments)(ArtHandle path, int32_t first, int32_t count, const PathSegment* segments);
  SPErr (*GetPathClosed)(ArtHandle path, int32_t* closed);
  SPErr (*SetPathClosed)(ArtHandle path, int32_t closed);
};
