// Provisional: the font walk over the host's font list replaces this.
#include "core/FontInfo.h"

ResultCode FontInfo::Resolve(double heightMm) {
  fontIndex = -1;
  if (heightMm != 0) size = StandardTextSize(heightMm * 72 / 25.4);
  return 0;
}

int FontInfo::FindFontIndex() { return 0; }

double FontInfo::StandardTextSize(double heightPt) { return heightPt < 1 ? 1 : heightPt; }

ResultCode LookUpFontNameByDisplayName(char*, size_t, int32_t) { return 0; }
