// A font choice inside a parameter record.
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"

struct FontInfo {
  int16_t fontIndex;           // position in the host's font list, -1 for none
  unsigned char fontName[256]; // length-prefixed host font name
  char fullName[262];          // display name, UTF-8, NUL-terminated
  double size;                 // points at 100 %

  // Picks fontIndex (stored font, an OCR-B font, Helvetica, the host's
  // fallback), sets size for a character height in mm when it is not 0, and
  // refreshes both names. Always 0.
  ResultCode Resolve(double heightMm);
  // 1 when the stored name is in the host's font list (fontIndex updated).
  int FindFontIndex();
  // The index Resolve would pick, without changing the record: the stored
  // index when it still names the stored font (one look at the host's list),
  // else a resolve on a copy.
  int16_t ResolvedIndex() const;
  // Standard text size for a character height in points.
  double StandardTextSize(double heightPt);
};

// Replaces a display name (UTF-8) by its host font name when one of the first
// fontCount fonts has it.
ResultCode LookUpFontNameByDisplayName(char* name, size_t capacity, int32_t fontCount);
