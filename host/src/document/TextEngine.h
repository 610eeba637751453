// The host's text-engine objects behind the ATE references.
#pragma once
#include <cstdint>

#include "sdk/ate/ATETypes.h"

namespace host {

// New references (count 1) for the text suites of the host.
ATETextRangeRef NewTextRangeRef(uintptr_t textArt, int32_t start, int32_t end);
ATETextFrameRef NewTextFrameRef(uintptr_t textArt);
ATEStoryRef NewStoryRef(uintptr_t textArt);
ATEFontRef NewFontRef(uintptr_t font);
// The objects behind references; false for a stale or wrong reference.
bool FrameArtOf(ATETextFrameRef frame, uintptr_t* textArt);
bool FontOf(ATEFontRef font, uintptr_t* fontId);

}  // namespace host
