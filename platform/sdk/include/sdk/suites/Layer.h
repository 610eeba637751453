#pragma once
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAILayerSuite = "AI Layer Suite";
inline constexpr int32_t kAILayerSuiteVersion = 1;

// Layers of the current document, first to last (the first is frontmost).
// Visible and editable are reported, never enforced by the host.
struct AILayerSuite {
  SPErr (*CountLayers)(int32_t* count);
  SPErr (*GetNthLayer)(int32_t n, LayerHandle* layer);
  SPErr (*GetCurrentLayer)(LayerHandle* layer);
  SPErr (*SetCurrentLayer)(LayerHandle layer);
  // The name as UTF-8; kBufferTooShortErr (nothing written) when it does not fit.
  SPErr (*GetLayerName)(LayerHandle layer, char* name, size_t capacity);
  SPErr (*GetLayerVisible)(LayerHandle layer, int32_t* visible);
  SPErr (*SetLayerVisible)(LayerHandle layer, int32_t visible);
  SPErr (*GetLayerEditable)(LayerHandle layer, int32_t* editable);
  SPErr (*SetLayerEditable)(LayerHandle layer, int32_t editable);
  // The layer's own root group, which holds all of its art.
  SPErr (*GetFirstArtOfLayer)(LayerHandle layer, ArtHandle* group);
};
