#pragma once
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"
#include "sdk/ate/ATETypes.h"

inline constexpr const char* kAIFontSuite = "AI Font Suite";
inline constexpr int32_t kAIFontSuiteVersion = 1;

// Metrics of a font at a size of 1 point.
struct FontMetrics {
  double ascent;   // above the baseline, positive
  double descent;  // below the baseline, positive
};

// The host's font list. Positions are significant: records keep a font as its
// index in this list.
struct AIFontSuite {
  SPErr (*CountFonts)(int32_t* count);
  SPErr (*IndexFontList)(int32_t index, FontKey* font);
  // The host's font name (at most 255 bytes); kBufferTooShortErr (nothing
  // written) when it does not fit with its terminator.
  SPErr (*GetFontName)(FontKey font, char* name, size_t capacity);
  // The name menus show, UTF-16 (at most 256 units), with a terminator.
  SPErr (*GetFontDisplayName)(FontKey font, char16_t* name, size_t capacityUnits);
  // The font the host falls back on; which = 0 asks for the default font.
  SPErr (*GetDefaultFont)(int32_t which, FontKey* font);
  // kNotFoundErr when the font has no metrics.
  SPErr (*GetFontMetrics)(FontKey font, FontMetrics* metrics);
  // The advance of one glyph at 1 point; kNotFoundErr when the font lacks it.
  SPErr (*GetGlyphAdvance)(FontKey font, char16_t glyph, double* advance);
  // Text-engine font of a key (a new reference), and back.
  SPErr (*FontKeyToATEFont)(FontKey font, ATEFontRef* ateFont);
  SPErr (*ATEFontToFontKey)(ATEFontRef ateFont, FontKey* font);
};
