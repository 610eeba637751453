#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIPathStyleSuite = "AI Path Style Suite";
inline constexpr int32_t kAIPathStyleSuiteVersion = 1;

constexpr int16_t kButtCap = 0;
constexpr int16_t kRoundCap = 1;
constexpr int16_t kProjectingCap = 2;
constexpr int16_t kMiterJoin = 0;
constexpr int16_t kRoundJoin = 1;
constexpr int16_t kBevelJoin = 2;
constexpr int kMaxDashCount = 6;

struct FillStyle {
  HostColor color;
  int32_t overprint;
};

struct DashStyle {
  int16_t count;  // 0: solid
  double offset;
  double lengths[kMaxDashCount];
};

struct StrokeStyle {
  HostColor color;
  int32_t overprint;
  double width;
  DashStyle dash;
  int16_t cap;
  int16_t join;
  double miterLimit;
};

struct PathStyle {
  int32_t fillPaint;  // the path is filled
  FillStyle fill;
  int32_t strokePaint;  // the path is stroked
  StrokeStyle stroke;
  int32_t clip;     // the path clips
  int32_t evenOdd;  // fill rule
};

// Styles of path art. A style with values out of range (negative width, an
// unknown cap, join or colour kind, a dash count above kMaxDashCount, numbers
// that are not finite) answers kBadParameterErr and changes nothing.
struct AIPathStyleSuite {
  // The style new paths start from in the current document.
  SPErr (*GetCurrentPathStyle)(PathStyle* style);
  SPErr (*GetPathStyle)(ArtHandle path, PathStyle* style);
  SPErr (*SetPathStyle)(ArtHandle path, const PathStyle* style);
};
