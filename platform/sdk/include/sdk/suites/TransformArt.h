#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAITransformArtSuite = "AI Transform Art Suite";
inline constexpr int32_t kAITransformArtSuiteVersion = 1;

// Option bits: kTransformObjects moves the geometry; the others also move
// the fill and stroke paint.
constexpr int32_t kTransformObjects = 0x01;
constexpr int32_t kTransformFillGradients = 0x02;
constexpr int32_t kTransformFillPatterns = 0x04;
constexpr int32_t kTransformStrokePatterns = 0x08;
constexpr int32_t kTransformChildren = 0x20;
constexpr int32_t kTransformStrokeGradients = 0x40;

struct AITransformArtSuite {
  // Applies matrix to the art (path points, text anchor and matrix, members).
  SPErr (*TransformArt)(ArtHandle art, const RealMatrix* matrix, double lineScale, int32_t flags);
};
