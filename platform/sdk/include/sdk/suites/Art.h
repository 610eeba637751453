#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIArtSuite = "AI Art Suite";
inline constexpr int32_t kAIArtSuiteVersion = 1;

// Art objects of the open documents. A handle to art that was disposed of or
// whose document was closed answers kInvalidHandleErr (ValidArt: 0).
struct AIArtSuite {
  // type: kGroupArt, kPathArt, kCompoundPathArt or kPlacedArt (an empty
  // placed art, for a place request to replace). A null reference with
  // kPlaceInsideOnTop or kPlaceInsideOnBottom means the current layer.
  SPErr (*NewArt)(int16_t type, int16_t paintOrder, ArtHandle reference, ArtHandle* newArt);
  // Removes the art with everything inside it; their handles become invalid.
  SPErr (*DisposeArt)(ArtHandle art);
  // Deep copy (members, geometry, style, text, tags, attributes except the
  // selection), placed relative to reference.
  SPErr (*DuplicateArt)(ArtHandle art, int16_t paintOrder, ArtHandle reference, ArtHandle* newArt);
  SPErr (*ReorderArt)(ArtHandle art, int16_t paintOrder, ArtHandle reference);
  SPErr (*ValidArt)(ArtHandle art, int32_t* valid);
  SPErr (*GetArtType)(ArtHandle art, int16_t* type);
  // Tree walk; a missing neighbour is a null handle with result 0. The next
  // sibling lies behind the art, the prior sibling in front of it.
  SPErr (*GetArtParent)(ArtHandle art, ArtHandle* parent);
  SPErr (*GetArtFirstChild)(ArtHandle art, ArtHandle* child);
  SPErr (*GetArtSibling)(ArtHandle art, ArtHandle* sibling);
  SPErr (*GetArtPriorSibling)(ArtHandle art, ArtHandle* sibling);
  // The art's own attribute bits under mask.
  SPErr (*GetArtUserAttr)(ArtHandle art, int32_t mask, int32_t* attributes);
  // Selecting or deselecting a container does the same to everything inside it.
  SPErr (*SetArtUserAttr)(ArtHandle art, int32_t mask, int32_t attributes);
  // Bounds in points, y up; art without extent (no segments, an empty group) answers kNotFoundErr.
  SPErr (*GetArtBounds)(ArtHandle art, RealRect* bounds);
  SPErr (*IsArtLayerGroup)(ArtHandle art, int32_t* isLayerGroup);
  SPErr (*GetArtLayer)(ArtHandle art, LayerHandle* layer);
  // Clears the selection of the current document.
  SPErr (*DeselectAll)(void);
};
