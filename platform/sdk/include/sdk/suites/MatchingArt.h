#pragma once
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIMatchingArtSuite = "AI Matching Art Suite";
inline constexpr int32_t kAIMatchingArtSuiteVersion = 1;

// One query: art of this type (kAnyArt for all) whose attribute bits under
// whichAttributes equal attributes. A container counts as selected when it
// or anything inside it is selected.
struct MatchingArtSpec {
  int16_t type;
  int32_t whichAttributes;
  int32_t attributes;
};

// Lists run over the current document in document order: layers first to
// last, each depth-first from front to back, a container before its members
// (layer root groups included). A list of n > 0 entries is an array the
// caller frees with the AI MdMemory Suite; with n = 0 the list is null.
struct AIMatchingArtSuite {
  SPErr (*GetSelectedArt)(ArtHandle** list, int32_t* count);
  // Art matching any of the queries.
  SPErr (*GetMatchingArt)(const MatchingArtSpec* specs, int16_t specCount, ArtHandle** list, int32_t* count);
};
