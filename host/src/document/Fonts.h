// The host's font list: deterministic on every machine, configurable by
// tests. Positions matter (records keep a font as its index in the list).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct FontEntry {
  uintptr_t id = 0;
  std::string name;            // the host's font name, e.g. "OCRB"
  std::u16string displayName;  // as menus show it
  std::string family;          // CSS font family for the saved SVG
  bool nameReadable = true;    // false: the font suite cannot read its names
  bool hasMetrics = true;
  double ascent = 0.75;  // at 1 pt
  double descent = 0.25;
  bool hasZero = true;      // has the glyph "0"
  double asciiWidth = 0.5;  // advance of ASCII glyphs in em
};

struct FontState {
  std::vector<FontEntry> fonts;
  uintptr_t defaultFont = 0;
  bool ready = false;
};

// The list, made with the standard fonts on first use.
std::vector<FontEntry>& FontList();
FontState& Fonts();
// Back to the standard list (new ids).
void ResetFontList();
// Adds a font (at position, or at the end when position is past it).
FontEntry& AddFont(const std::string& name, const std::u16string& displayName, size_t position = SIZE_MAX);
const FontEntry* FindFont(uintptr_t id);
const FontEntry* FindFontByName(const std::string& name);
const FontEntry* DefaultFont();
// Raises "AI Font List Changed Notifier" after a script or test changed the list.
void FontListChanged();

// Advance of one UTF-16 unit in em (before size, scale and tracking).
double GlyphWidthFactor(const FontEntry* font, char16_t c);

}  // namespace host
