/*
 * Keeps the host's font list in per-host state, filled lazily from a fixed table of standard
 * fonts, and answers lookups by id and by name. Fonts() fills the list on first use. ResetFontList
 * refills it unconditionally, so every entry gets a new id from NewObjectId and any id held from
 * before no longer matches. AddFont inserts entries at a chosen index, and GlyphWidthFactor gives
 * per-character advances that use each font's asciiWidth.
 */
#include "document/Fonts.h"

#include "Host.h"
#include "document/Model.h"

namespace host {
namespace {

// One row of the table. Its width and metrics are in em at 1 pt, and Fill copies them into a
// FontEntry.
struct StandardFont {
  const char* name;
  const char16_t* display;
  const char* family;
  double asciiWidth;
  double ascent;
  double descent;
};

// Ordinary fonts, the two OCR-B spellings (Helvetica before "OCR-B"),
// Japanese fonts, and one font each without metrics, without a readable name
// and without the glyph "0".
const StandardFont kStandardFonts[] = {
    {"Courier", u"Courier", "Courier, monospace", 0.6, 0.63, 0.16},
    {"Helvetica", u"Helvetica", "Helvetica, Arial, sans-serif", 0.55, 0.72, 0.21},
    {"OCRB", u"OCRB", "OCRB, 'OCR B', monospace", 0.6, 0.7, 0.2},
    {"Times-Roman", u"Times Roman", "'Times New Roman', Times, serif", 0.5, 0.68, 0.22},
    {"OCR-B", u"OCR-B 10 BT", "'OCR-B', 'OCR B', monospace", 0.6, 0.7, 0.2},
    {"KozGoPr6N-Regular", u"\u5c0f\u585a\u30b4\u30b7\u30c3\u30af Pr6N R", "'Kozuka Gothic Pr6N', sans-serif", 0.5, 0.88,
     0.12},
    {"MS-UIGothic", u"\uff2d\uff33 \uff35\uff29 \u30b4\u30b7\u30c3\u30af", "'MS UI Gothic', sans-serif", 0.5, 0.86,
     0.14},
    {"NoMetrics-Regular", u"No Metrics", "sans-serif", 0.5, 0.75, 0.25},
    {"Unreadable-Regular", u"Unreadable", "sans-serif", 0.5, 0.75, 0.25},
    {"NoZero-Regular", u"No Zero", "sans-serif", 0.5, 0.75, 0.25},
};
// Fill marks the entry with this name as the default by storing its id.
constexpr const char* kDefaultFontName = "Times-Roman";

void Fill(FontState& s) {
  // Clearing first makes a refill replace the list rather than append to it.
  s.fonts.clear();
  for (const StandardFont& f : kStandardFonts) {
    FontEntry e;
    e.id = NewObjectId();
    e.name = f.name;
    e.displayName = f.display;
    e.family = f.family;
    e.asciiWidth = f.asciiWidth;
    e.ascent = f.ascent;
    e.descent = f.descent;
    const std::string n = f.name;
    // The three test fonts are recognized by name; every other standard font gets all three flags
    // true.
    e.hasMetrics = n != "NoMetrics-Regular";
    e.nameReadable = n != "Unreadable-Regular";
    e.hasZero = n != "NoZero-Regular";
    if (n == kDefaultFontName) s.defaultFont = e.id;
    s.fonts.push_back(std::move(e));
  }
  // ready is set only once the list is complete, so Fonts() fills it once.
  s.ready = true;
}

}  // namespace

FontState& Fonts() {
  FontState& s = Host::Get().State<FontState>();
  if (!s.ready) Fill(s);
  return s;
}

std::vector<FontEntry>& FontList() { return Fonts().fonts; }

void ResetFontList() { Fill(Host::Get().State<FontState>()); }

FontEntry& AddFont(const std::string& name, const std::u16string& displayName, size_t position) {
  auto& list = FontList();
  FontEntry e;
  e.id = NewObjectId();
  e.name = name;
  e.displayName = displayName;
  // An added font gets a family built from its name and keeps FontEntry's default metrics and
  // flags.
  e.family = "'" + name + "', sans-serif";
  // Any position past the end, including the default SIZE_MAX, appends.
  if (position > list.size()) position = list.size();
  // The returned reference points into the vector, so a later insert or reset can leave it
  // dangling.
  return *list.insert(list.begin() + static_cast<std::ptrdiff_t>(position), std::move(e));
}

const FontEntry* FindFont(uintptr_t id) {
  for (const FontEntry& f : FontList())
    if (f.id == id) return &f;
  return nullptr;
}

const FontEntry* FindFontByName(const std::string& name) {
  for (const FontEntry& f : FontList())
    if (f.name == name) return &f;
  return nullptr;
}

const FontEntry* DefaultFont() {
  // Falls back to the first entry when no entry has the default id, and returns null only when the
  // list is empty.
  const FontEntry* f = FindFont(Fonts().defaultFont);
  if (f == nullptr && !FontList().empty()) f = &FontList().front();
  return f;
}

void FontListChanged() { RaiseNotification(kFontListChangedNotifier); }

double GlyphWidthFactor(const FontEntry* font, char16_t c) {
  // Order matters: space is checked before the control range, and the half-width katakana range
  // before the catch-all at 0x1100, which lies below it.
  if (c == u' ') return 0.25;
  if (c < 0x20 || c == 0x7F) return 0;  // control characters (a line feed) take no room
  if (c >= 0xDC00 && c <= 0xDFFF) return 0;  // second half of a pair: the first carries the width
  // A high surrogate carries the full width of its pair, so a supplementary character counts 1.0
  // em in all.
  if (c >= 0xD800 && c <= 0xDBFF) return 1.0;
  // ASCII uses the font's width (for example 0.6 for Courier), or 0.5 when there is no font.
  if (c < 0x80) return font ? font->asciiWidth : 0.5;
  if (c >= 0xFF61 && c <= 0xFF9F) return 0.5;  // half-width katakana
  if (c >= 0x1100) return 1.0;                 // full-width and CJK
  return 0.5;
}

}  // namespace host
