// The font of a record's text: the stored font, an OCR-B font, Helvetica or
// the host's fallback, and its standard size.
#include "core/FontInfo.h"

#include "core/SymbolGeometry.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

constexpr size_t kFontNameCapacity = 256;     // host names: at most 255 bytes
constexpr size_t kDisplayNameCapacity = 257;  // display names: at most 256 units

// The host name of the font at index; false when it cannot be read.
bool FontNameAt(int32_t index, FontKey* key, char (&name)[kFontNameCapacity]) {
  // Either host call failing counts as unreadable; name holds a terminated string only when this
  // returns true.
  if (sAIFont->IndexFontList(index, key) != 0) return false;
  return sAIFont->GetFontName(*key, name, sizeof name) == 0;
}

// The standard size for a character height with the font at index.
double SizeForFontAt(int32_t index, double heightPt) {
  if (heightPt < 1) return 1;
  FontKey key = nullptr;
  FontMetrics metrics{};
  if (index < 0 || sAIFont->IndexFontList(index, &key) != 0 || sAIFont->GetFontMetrics(key, &metrics) != 0) return 1;
  // The negated test also rejects a NaN ascent, so a font without usable metrics, or no font at
  // all (index -1), gets size 1.
  if (!(metrics.ascent > 0) || !std::isfinite(metrics.ascent)) return 1;
  // The size is the height over the font's ascent, kept to one decimal: a 7 pt height with ascent
  // 0.7 gives round(7 / 0.7 * 10) = 100, so 10.0.
  const double s = std::round(heightPt / metrics.ascent * 10);
  const double size = s / 10;
  return size < 1 ? 1 : size;
}

}  // namespace

// The walk stops at the stored font. An OCR-B name wins over Helvetica and ends the walk only when
// there is no stored name, and a later OCR-B entry replaces an earlier one. Helvetica is taken
// only while nothing is picked, and the host's default font only when the whole list gave nothing.
ResultCode FontInfo::Resolve(double heightMm) {
  char fallbackName[kFontNameCapacity] = "";
  FontKey fallback = nullptr;
  // When the default font cannot be named, fallbackName stays empty and no entry is taken as the
  // fallback.
  if (sAIFont->GetDefaultFont(0, &fallback) != 0 ||
      sAIFont->GetFontName(fallback, fallbackName, sizeof fallbackName) != 0)
    fallbackName[0] = '\0';
  const std::string stored(reinterpret_cast<const char*>(fontName + 1), fontName[0]);

  fontIndex = -1;
  int32_t fallbackIndex = -1;
  int32_t count = 0;
  if (sAIFont->CountFonts(&count) != 0) count = 0;
  // Capped so that every index fits the int16_t fontIndex.
  if (count > INT16_MAX) count = INT16_MAX;
  for (int32_t i = 0; i < count; ++i) {
    FontKey key = nullptr;
    char name[kFontNameCapacity];
    if (!FontNameAt(i, &key, name)) continue;
    if (fallbackIndex < 0 && fallbackName[0] != '\0' && std::strcmp(name, fallbackName) == 0) fallbackIndex = i;
    if (!stored.empty() && stored == name) {
      fontIndex = static_cast<int16_t>(i);
      break;
    }
    if (std::strcmp(name, "OCRB") == 0 || std::strcmp(name, "OCR-B") == 0) {
      fontIndex = static_cast<int16_t>(i);
      if (stored.empty()) break;
    } else if (fontIndex == -1 && std::strcmp(name, "Helvetica") == 0) {
      fontIndex = static_cast<int16_t>(i);
    }
  }
  // This is still -1 when the default font is not in the list either.
  if (fontIndex == -1) fontIndex = static_cast<int16_t>(fallbackIndex);

  // The names follow the font chosen.
  FontKey key = nullptr;
  char name[kFontNameCapacity];
  // When the chosen index is unreadable, both names keep their old values.
  if (fontIndex >= 0 && FontNameAt(fontIndex, &key, name)) {
    const size_t n = std::strlen(name);
    // The name is at most 255 bytes, since the buffer keeps room for its terminator, so its length
    // fits the prefix byte.
    fontName[0] = static_cast<unsigned char>(n);
    std::memcpy(fontName + 1, name, n);
    char16_t display[kDisplayNameCapacity];
    if (sAIFont->GetFontDisplayName(key, display, kDisplayNameCapacity) == 0) {
      try {
        size_t units = 0;
        while (units < kDisplayNameCapacity && display[units] != u'\0') ++units;
        const std::string utf8 = HostString(display, units).Utf8();
        // At most 261 bytes, shortened by WholeUtf8Prefix so that no multi-byte character is cut.
        const size_t keep =
            WholeUtf8Prefix(utf8.c_str(), utf8.size() < sizeof fullName - 1 ? utf8.size() : sizeof fullName - 1);
        std::memcpy(fullName, utf8.c_str(), keep);
        fullName[keep] = '\0';
      } catch (...) {
        // A display name the host cannot convert leaves the old one.
      }
    }
  }
  // A height of 0 keeps the stored size.
  if (heightMm != 0) size = SizeForFontAt(fontIndex, Pt(heightMm));
  return 0;
}

int FontInfo::FindFontIndex() {
  const std::string stored(reinterpret_cast<const char*>(fontName + 1), fontName[0]);
  // An empty stored name or an unreadable count finds nothing, and fontIndex is then left as it
  // was.
  if (stored.empty()) return 0;
  int32_t count = 0;
  if (sAIFont->CountFonts(&count) != 0) return 0;
  if (count > INT16_MAX) count = INT16_MAX;
  for (int32_t i = 0; i < count; ++i) {
    FontKey key = nullptr;
    char name[kFontNameCapacity];
    if (FontNameAt(i, &key, name) && stored == name) {
      fontIndex = static_cast<int16_t>(i);
      return 1;
    }
  }
  return 0;
}

int16_t FontInfo::ResolvedIndex() const {
  const std::string stored(reinterpret_cast<const char*>(fontName + 1), fontName[0]);
  FontKey key = nullptr;
  char name[kFontNameCapacity];
  if (!stored.empty() && fontIndex >= 0 && FontNameAt(fontIndex, &key, name) && stored == name) return fontIndex;
  // Resolve runs on a copy, so this record's index and names stay as they are; Resolve(0) leaves
  // size alone.
  FontInfo copy = *this;
  copy.Resolve(0);
  return copy.fontIndex;
}

double FontInfo::StandardTextSize(double heightPt) {
  if (heightPt < 1) return 1;
  // Unlike Resolve, this has no OCR-B, Helvetica or default fallback: a stored font missing from
  // the list gives 1. fontIndex is updated when the font is found.
  if (!FindFontIndex()) return 1;
  return SizeForFontAt(fontIndex, heightPt);
}

// Always returns 0. name stays unchanged when none of the first fontCount fonts has that display
// name.
ResultCode LookUpFontNameByDisplayName(char* name, size_t capacity, int32_t fontCount) {
  int32_t count = 0;
  if (sAIFont->CountFonts(&count) != 0) return 0;
  if (fontCount < count) count = fontCount;
  for (int32_t i = 0; i < count; ++i) {
    FontKey key = nullptr;
    char16_t display[kDisplayNameCapacity];
    if (sAIFont->IndexFontList(i, &key) != 0 || sAIFont->GetFontDisplayName(key, display, kDisplayNameCapacity) != 0)
      continue;
    size_t units = 0;
    while (units < kDisplayNameCapacity && display[units] != u'\0') ++units;
    std::string utf8;
    try {
      utf8 = HostString(display, units).Utf8();
    } catch (...) {
      continue;
    }
    if (utf8 != name) continue;
    char hostName[kFontNameCapacity];
    if (sAIFont->GetFontName(key, hostName, sizeof hostName) != 0) continue;
    const size_t n = std::strlen(hostName);
    // A host name too long for the caller's buffer moves on to the next font with the same display
    // name rather than failing.
    if (n + 1 > capacity) continue;
    std::memcpy(name, hostName, n + 1);
    return 0;
  }
  return 0;
}
