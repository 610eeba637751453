#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIDocumentViewSuite = "AI Document View Suite";
inline constexpr int32_t kAIDocumentViewSuiteVersion = 1;

// Views of the current document; kNoDocumentErr without one. Rectangles are
// in document coordinates with y up (top > bottom).
struct AIDocumentViewSuite {
  SPErr (*CountViews)(int32_t* count);
  SPErr (*GetNthView)(int32_t n, DocumentViewHandle* view);
  // A null view means the first view.
  SPErr (*GetViewBounds)(DocumentViewHandle view, RealRect* bounds);
  // The page area (artboard) shown in the view.
  SPErr (*GetPageBounds)(DocumentViewHandle view, RealRect* bounds);
};
