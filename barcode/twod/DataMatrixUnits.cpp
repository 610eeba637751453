// Defaults, data preparation and status, build and placement of Data Matrix.
#include "barcode/twod/DataMatrixUnits.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "barcode/twod/encoders/DataMatrixGeometry.h"
#include "barcode/twod/encoders/DataMatrixWork.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/CharHelpers.h"
#include "core/ControlCodeTokens.h"
#include "core/GS1ElementStrings.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "sdk/SuitePointers.h"

namespace {

// The byte the raw data carries for FNC1; ParseDataText's work text holds it as NUL until it is
// copied into the raw buffer.
constexpr unsigned char kFNC1 = 232;

// A double-byte character is a lead byte in one of these two ranges followed by a trail byte;
// callers test both so a lone lead byte at the end, or before an unfit byte, counts as a single
// byte.
bool IsShiftJisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsShiftJisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The token at text[i] ("<GS>", "<IS3>", ...) and its byte; 0 when none.
size_t MatchToken(std::string_view text, size_t i, unsigned char* byte) {
  // Each code has a main and an optional alternative spelling; the first spelling that matches at
  // i, in table order, wins.
  for (int code = 0; code < kControlCodeTokenCount; ++code) {
    for (const char* token : {kControlCodeTokens[code], kControlCodeAltTokens[code]}) {
      // Codes without an alternative spelling have a null entry.
      if (token == nullptr) continue;
      const size_t n = std::strlen(token);
      // The byte is the table index itself, except the last entry, which gives 127; e.g. index 5
      // gives byte 5. Returning the length lets the caller skip the whole token.
      if (text.compare(i, n, token) == 0) {
        *byte = static_cast<unsigned char>(code == kControlCodeTokenCount - 1 ? 127 : code);
        return n;
      }
    }
  }
  return 0;
}

// The delimiter of a GS1 text: its first ASCII character that is neither a
// letter nor a digit (double-byte characters are passed over whole); 0 none.
char FindAiDelimiter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A lead byte with a valid trail is skipped as a pair, so a trail byte in the ASCII range is
    // never taken as the delimiter.
    if (IsShiftJisLead(c) && i + 1 < text.size() && IsShiftJisTrail(static_cast<unsigned char>(text[i + 1]))) {
      ++i;
      continue;
    }
    // Bytes of 0x80 and above outside a pair are never delimiters; e.g. in "(01)0451..." the
    // delimiter is '('.
    if (c < 0x80 && !std::isalnum(c)) return static_cast<char>(c);
  }
  return 0;
}

// Adapts dm::FillDefaults to the BarcodeParams* callback that LoadLastSettingOrDefaults takes; in
// this file it is handed over only with a Params_DataMatrix record.
void FillDefaultsOfFile(BarcodeParams* params) { dm::FillDefaults(static_cast<Params_DataMatrix*>(params)); }

// Byte 0 of the shared symbolData is the fits flag that BuildArt and CreateBarcode test before
// drawing.
void MarkSymbolData(bool fits) {
  gVexaGlobals->symbolData[0] = fits ? 1 : 0;
  gVexaGlobals->symbolData[1] = '?';
}

}  // namespace

int InsertDataMatrixFNC1(std::string_view text, std::string* out, char delimiter) {
  // Each AI adds at most one FNC1: twice the text is always room enough.
  std::string marked;
  // Separators go in as NUL and are swapped for 232 afterwards; any result other than kOk leaves
  // *out untouched and returns 0.
  if (InsertGS1Separators(text, '\0', delimiter, &marked, 2 * text.size() + 2) != GS1SeparatorResult::kOk) return 0;
  for (char& c : marked)
    if (c == '\0') c = static_cast<char>(kFNC1);
  *out = std::move(marked);
  return 1;
}

namespace dm {

// Row defaults first, then the fields without a row: no symbol chosen so nothing is drawn before
// an encodation, no replaced art, and a font without index or name before Resolve is asked for the
// caption height.
void FillDefaults(Params_DataMatrix* r) {
  FillFieldDefaults(r, DataMatrixFields());
  r->symbolIndex = -1;
  r->replacedArt = nullptr;
  r->scratchText[0] = '\0';
  r->font.fontIndex = -1;
  r->font.fontName[0] = 0;
  r->font.fullName[0] = '\0';
  r->font.Resolve(kDataMatrixTextHeightMm);
}

void SetDefaults(Params_DataMatrix* r) {
  // The ownership note is dropped before the record is zeroed; AnalyzeRecord sets it again on the
  // next encodation.
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  // The preset file name comes from this kind's identity row, then the built-in values, which Last
  // Setting overlays through the adapter above.
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(kDataMatrixBarcodeKind)].presetFile);
  FillDefaults(r);
  LoadLastSettingOrDefaults(r, FillDefaultsOfFile);
}

int ParseDataText(bool gs1, const char* text, const char* excludedChars) {
  // Cleared first so every early return leaves no stale length.
  dmRawLength = 0;
  if (gVexaGlobals == nullptr || gVexaGlobals->rawData_DataMatrix == nullptr || text == nullptr) return 0;
  // Holds the excluded bytes and, in GS1 mode, the delimiter pair; the zero fill keeps it
  // terminated for strchr.
  char set[64] = {};
  const size_t excluded = excludedChars != nullptr ? strnlen(excludedChars, kDataMatrixExcludedBytes) : 0;
  std::memcpy(set, excludedChars, excluded);
  std::string_view source(text, strnlen(text, kDataMatrixDataBytes));
  // In the work text the inserted FNC1s are NUL bytes: a data text holds
  // none, so none is taken for data, a token or half a double-byte character.
  std::string work;
  if (gs1) {
    const char delimiter = FindAiDelimiter(source);
    // GS1 text with no delimiter cannot mark where its AIs end, so nothing is produced.
    if (delimiter == 0) return 0;
    AppendAiDelimiterPair(delimiter, set, sizeof set);
    if (InsertGS1Separators(source, '\0', delimiter, &work, 2 * source.size() + 2) != GS1SeparatorResult::kOk)
      return 0;
    // The leading NUL becomes the FNC1 that opens every GS1 symbol.
    work.insert(work.begin(), '\0');
    source = work;
  }
  auto* raw = static_cast<unsigned char*>(gVexaGlobals->rawData_DataMatrix);
  size_t n = 0;
  // put refuses past kDataMatrixMaxDataLength; any refusal clears dmRawLength and returns 0, so a
  // partial buffer never counts.
  auto put = [&](unsigned char b) {
    if (n >= static_cast<size_t>(kDataMatrixMaxDataLength)) return false;
    raw[n++] = b;
    return true;
  };
  for (size_t i = 0; i < source.size(); ++i) {
    const auto c = static_cast<unsigned char>(source[i]);
    bool ok = true;
    unsigned char byte = 0;
    // In this loop NUL arises only from the inserted separators.
    if (c == 0) {
      ok = put(kFNC1);
    } else if (IsShiftJisLead(c) && i + 1 < source.size() && IsShiftJisTrail(static_cast<unsigned char>(source[i + 1]))) {
      ok = put(c) && put(static_cast<unsigned char>(source[i + 1]));
      ++i;
    } else if (c == '<' && MatchToken(source, i, &byte) != 0) {
      ok = put(byte);
      i += MatchToken(source, i, &byte) - 1;
    } else if (std::strchr(set, static_cast<char>(c)) == nullptr) {
      ok = put(c);
    }
    if (!ok) {
      dmRawLength = 0;
      return 0;
    }
  }
  dmRawLength = static_cast<int32_t>(n);
  return 1;
}

DataMatrixSettings SettingsOf(const Params_DataMatrix& r) {
  DataMatrixSettings s;
  s.gs1 = r.gs1 == 1;
  s.shape = r.shape;
  s.squareSize = r.squareSize;
  s.rectangleSize = r.rectangleSize;
  s.scheme = r.scheme;
  return s;
}

DataStatus AnalyzeRecord(Params_DataMatrix* r) {
  DataStatus status;
  // Cleared before any check, so a failed or skipped encodation leaves no symbol chosen.
  r->symbolIndex = -1;
  if (gVexaGlobals == nullptr) return status;
  // The mark starts at not fitting and is set again at the end only from this result.
  MarkSymbolData(false);
  NoteSymbolDataOwner(r, kDataMatrixBarcodeKind);
  // A terminator at the field end keeps the reads below inside data.
  r->data[kDataMatrixDataBytes] = '\0';
  char excluded[kDataMatrixExcludedBytes + 1] = {};
  std::memcpy(excluded, r->excludedChars, strnlen(r->excludedChars, kDataMatrixExcludedBytes));
  if (r->gs1 == 1) {
    const char delimiter = FindAiDelimiter(r->data);
    if (delimiter != 0) {
      char set[64] = {};
      std::memcpy(set, excluded, sizeof excluded);
      AppendAiDelimiterPair(delimiter, set, sizeof set);
      // The check digit is corrected in the record itself before parsing, so the stored and the
      // encoded data agree.
      CorrectGTINCheckDigit(r->data, sizeof r->data, delimiter, set);
    }
  }
  if (!ParseDataText(r->gs1 == 1, r->data, excluded)) return status;
  int16_t index = -1;
  // The encoder reads the raw buffer ParseDataText just filled; a symbol counts only for a result
  // of 1 with an index of 0 or more.
  const int fits = EncodeDataMatrixData(SettingsOf(*r), &index, &status.ratio);
  status.fits = fits == 1 && index >= 0;
  if (status.fits) r->symbolIndex = index;
  MarkSymbolData(status.fits);
  return status;
}

int CheckData(Params_DataMatrix* r, char* checkText) {
  const bool fits = AnalyzeRecord(r).fits;
  // checkText needs room for two bytes.
  if (checkText != nullptr) std::strcpy(checkText, fits ? "" : "?");
  return fits ? 1 : 0;
}

std::string FormatStatus(const Params_DataMatrix& r, const DataStatus& s) {
  if (!s.fits || r.symbolIndex < 0 || r.symbolIndex >= kDataMatrixSymbolCount) return "?";
  // Three decimals, half away from zero, before the one shown.
  const double ratio = std::round(static_cast<double>(s.ratio) * 1000) / 1000;
  char text[128];
  // Rows and columns come from the chosen symbol's table row; e.g. a ratio of 0.94449 rounds to
  // 0.944 and shows as " 94.4 %".
  FormatUtf8(text, " %.1f %% （サイズ: %d x %d）", ratio * 100, DataMatrixSymbolTable[r.symbolIndex][kDMSymbolRows],
             DataMatrixSymbolTable[r.symbolIndex][kDMSymbolColumns]);
  return text;
}

std::string FormatSymbolSize(const Params_DataMatrix& r) {
  if (r.symbolIndex < 0 || r.symbolIndex >= kDataMatrixSymbolCount) return "?";
  // Each value goes through a four-decimal text and back so %g prints at most four decimals; e.g.
  // 18 columns, quiet zone 2 and 0.3528 mm modules give (18 + 4) × 0.3528 = 7.7616.
  auto rounded = [](double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4lf", v);
    return std::strtod(text, nullptr);
  };
  const int16_t* row = DataMatrixSymbolTable[r.symbolIndex];
  const double w = (row[kDMSymbolColumns] + 2.0 * r.quietZone) * r.moduleSize;
  const double h = (row[kDMSymbolRows] + 2.0 * r.quietZone) * r.moduleSize;
  char text[128];
  FormatUtf8(text, "%g x %g", rounded(w), rounded(h));
  return text;
}

namespace {

// The caption's font, size and its height above and below the baseline.
DataMatrixCaption CaptionOf(Params_DataMatrix& r) {
  DataMatrixCaption c;
  FontInfo font = r.font;
  // When the name lookup does not return 1, the copy falls back to the record's stored index.
  if (font.FindFontIndex() != 1) font.fontIndex = r.font.fontIndex;
  FontKey key = nullptr;
  FontMetrics metrics{};
  const double size = r.font.size;
  // The point size is split by the font's proportions, e.g. metrics 800 and 200 at size 10 give 8
  // and 2; without a font or metrics both keep the caption's defaults.
  if (font.fontIndex >= 0 && sAIFont->IndexFontList(font.fontIndex, &key) == 0 &&
      sAIFont->GetFontMetrics(key, &metrics) == 0 && metrics.ascent + metrics.descent > 0) {
    c.ascent = size * metrics.ascent / (metrics.ascent + metrics.descent);
    c.descent = size * metrics.descent / (metrics.ascent + metrics.descent);
  }
  c.fontIndex = font.fontIndex;
  c.size = size;
  c.alignment = r.textAlignment;
  c.offsetX = r.textOffsetX;
  c.offsetY = r.textOffsetY;
  c.tracking = r.tracking;
  c.horizontalScale = r.horizontalScale;
  // The data as typed, tokens and line breaks unparsed.
  const std::string utf8 = ShiftJisTextToUtf8(std::string_view(r.data, strnlen(r.data, kDataMatrixDataBytes)));
  const std::string shown = DataMatrixCaptionText(utf8);
  // The text is kept in the record's scratchText so the view returned stays valid as long as the
  // record.
  std::memcpy(r.scratchText, shown.c_str(), shown.size() + 1);
  c.text = std::string_view(r.scratchText, shown.size());
  return c;
}

}  // namespace

ResultCode BuildArt(Params_DataMatrix* r, const RealMatrix& placement, int32_t fromDataMerge) {
  // No symbol chosen means nothing to draw, reported as success.
  if (r->symbolIndex < 0) return 0;
  // Only this record's own encodation may be drawn under its tags.
  const int16_t type = BarcodeTypeOfKind(kDataMatrixBarcodeKind);
  // The fits mark and symbolIndex are read after CheckDataUnlessCurrent, so they reflect what that
  // call left.
  if (!CheckDataUnlessCurrent(type, r) || gVexaGlobals->symbolData[0] == 0 || r->symbolIndex < 0) return 0;
  DataMatrixModules modules;
  if (ResultCode s = BuildDataMatrixModules(r->symbolIndex, &modules)) return s;
  if (modules.rows == 0) return 0;
  DataMatrixGeometrySettings settings;
  settings.moduleSize = r->moduleSize;
  settings.quietZone = r->quietZone;
  settings.correction = r->barWidthCorrection;
  settings.reverse = r->reverseImage != 0;
  DataMatrixCaption caption;
  if (r->showText) caption = CaptionOf(*r);
  BarcodeGeometry g;
  // The caption goes in only while showText is on.
  ResultCode status = BuildDataMatrixGeometry(modules, settings, r->showText ? &caption : nullptr, g, placement);
  if (status == 0) {
    // The kind is noted only when the geometry succeeded, just before the shared art builder runs.
    gVexaGlobals->barcodeKind = kDataMatrixBarcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, r->showText, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(Params_DataMatrix* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  // The reference path's placement is used when there is a path and its read succeeds; otherwise
  // the default placement, whose failure is returned.
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kDataMatrixBarcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(r, placement, 0);
}

void StoreData(Params_DataMatrix* r, std::string_view sjis) {
  // The length stops at the first NUL inside the view; text longer than the field is cut by
  // WholeShiftJisPrefix within 16,385 bytes.
  size_t n = strnlen(sjis.data(), sjis.size());
  if (n > kDataMatrixDataBytes) n = WholeShiftJisPrefix(sjis.data(), kDataMatrixDataBytes);
  std::memcpy(r->data, sjis.data(), n);
  r->data[n] = '\0';
}

}  // namespace dm
