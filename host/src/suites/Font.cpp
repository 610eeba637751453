// AI Font Suite: the host's font list, names, metrics and text-engine fonts.
#include "sdk/suites/Font.h"

#include "Host.h"
#include "document/Fonts.h"
#include "document/SuiteHelpers.h"
#include "document/TextEngine.h"

namespace host {
namespace {

const FontEntry* EntryOf(FontKey key) { return FindFont(reinterpret_cast<uintptr_t>(key)); }
FontKey KeyOf(const FontEntry& f) { return reinterpret_cast<FontKey>(f.id); }

SPErr CountFonts(int32_t* count) {
  HOST_ENTER("Font.CountFonts", "");
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<int32_t>(FontList().size());
  return kNoErr;
}

SPErr IndexFontList(int32_t index, FontKey* font) {
  HOST_ENTER("Font.IndexFontList", std::to_string(index));
  if (font == nullptr) return kBadParameterErr;
  *font = nullptr;
  if (index < 0 || static_cast<size_t>(index) >= FontList().size()) return kBadParameterErr;
  *font = KeyOf(FontList()[static_cast<size_t>(index)]);
  return kNoErr;
}

SPErr GetFontName(FontKey font, char* name, size_t capacity) {
  const FontEntry* f = EntryOf(font);
  HOST_ENTER("Font.GetFontName", f ? f->name : "");
  if (f == nullptr) return kInvalidHandleErr;
  if (!f->nameReadable) return kNotFoundErr;
  return CopyOut(f->name, name, capacity);
}

SPErr GetFontDisplayName(FontKey font, char16_t* name, size_t capacityUnits) {
  const FontEntry* f = EntryOf(font);
  HOST_ENTER("Font.GetFontDisplayName", f ? f->name : "");
  if (f == nullptr) return kInvalidHandleErr;
  if (!f->nameReadable) return kNotFoundErr;
  if (name == nullptr || f->displayName.size() + 1 > capacityUnits) return kBufferTooShortErr;
  std::copy(f->displayName.begin(), f->displayName.end(), name);
  name[f->displayName.size()] = u'\0';
  return kNoErr;
}

SPErr GetDefaultFont(int32_t which, FontKey* font) {
  HOST_ENTER("Font.GetDefaultFont", std::to_string(which));
  if (font == nullptr) return kBadParameterErr;
  *font = nullptr;
  const FontEntry* f = DefaultFont();
  if (f == nullptr || which != 0) return kNotFoundErr;
  *font = KeyOf(*f);
  return kNoErr;
}

SPErr GetFontMetrics(FontKey font, FontMetrics* metrics) {
  const FontEntry* f = EntryOf(font);
  HOST_ENTER("Font.GetFontMetrics", f ? f->name : "");
  if (f == nullptr) return kInvalidHandleErr;
  if (metrics == nullptr) return kBadParameterErr;
  if (!f->hasMetrics) return kNotFoundErr;
  *metrics = FontMetrics{f->ascent, f->descent};
  return kNoErr;
}

SPErr GetGlyphAdvance(FontKey font, char16_t glyph, double* advance) {
  const FontEntry* f = EntryOf(font);
  HOST_ENTER("Font.GetGlyphAdvance", f ? f->name : "");
  if (f == nullptr) return kInvalidHandleErr;
  if (advance == nullptr) return kBadParameterErr;
  if (!f->hasMetrics || (glyph == u'0' && !f->hasZero)) return kNotFoundErr;
  *advance = GlyphWidthFactor(f, glyph);
  return kNoErr;
}

SPErr FontKeyToATEFont(FontKey font, ATEFontRef* ateFont) {
  const FontEntry* f = EntryOf(font);
  HOST_ENTER("Font.FontKeyToATEFont", f ? f->name : "");
  if (ateFont == nullptr) return kBadParameterErr;
  *ateFont = nullptr;
  if (f == nullptr) return kInvalidHandleErr;
  *ateFont = NewFontRef(f->id);
  return kNoErr;
}

SPErr ATEFontToFontKey(ATEFontRef ateFont, FontKey* font) {
  HOST_ENTER("Font.ATEFontToFontKey", "");
  if (font == nullptr) return kBadParameterErr;
  *font = nullptr;
  uintptr_t id = 0;
  if (!FontOf(ateFont, &id)) return kInvalidHandleErr;
  *font = reinterpret_cast<FontKey>(id);
  return kNoErr;
}

AIFontSuite gSuite = {CountFonts,     IndexFontList,   GetFontName,      GetFontDisplayName, GetDefaultFont,
                      GetFontMetrics, GetGlyphAdvance, FontKeyToATEFont, ATEFontToFontKey};

void Register(Host& h) {
  h.RegisterSuite(kAIFontSuite, kAIFontSuiteVersion, &gSuite,
                  {"CountFonts", "IndexFontList", "GetFontName", "GetFontDisplayName", "GetDefaultFont",
                   "GetFontMetrics", "GetGlyphAdvance", "FontKeyToATEFont", "ATEFontToFontKey"});
}
SuiteRegistration gRegistration("Font", Register);

}  // namespace
}  // namespace host
