// Defaults, data check, code parts, standard text places, build and
// placement of the magazine code.
#include "barcode/eanupc/MAGZUnits.h"

#include <cstring>
#include <string>

#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "sdk/SuitePointers.h"

namespace magz {
namespace {

// The built-in sizes, in points, of the digit line and the magazine text. They equal the 'T' and
// 't' field defaults, and FillDefaults sets them again after clearing the font names.
constexpr double kDigitTextSize = 7.83;
constexpr double kMagazineTextSize = 9.25;
// This is minus the default left margin of 5 mm. It is the place SetStandardMagazineTextPosition
// gives with that margin: the text ends at the background's left edge.
constexpr double kMagazineTextX = -5;

const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kMagazineBarcodeKind)].presetFile; }

void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_MAGZ*>(params)); }

double Mm(double points) { return points / kPointsPerMm; }

}  // namespace

// The result starts as zero metrics and comes back unchanged when the font has no index or either
// host call fails. The ascent is kept even when only the advance of "0" cannot be had.
FontDigitMetrics GetFontDigitMetrics(const FontInfo& font) {
  FontDigitMetrics m;
  FontKey key = nullptr;
  FontMetrics metrics{};
  if (font.fontIndex < 0 || sAIFont->IndexFontList(font.fontIndex, &key) != 0 ||
      sAIFont->GetFontMetrics(key, &metrics) != 0)
    return m;
  m.ascent = metrics.ascent;
  double advance = 0;
  if (sAIFont->GetGlyphAdvance(key, u'0', &advance) == 0) m.digitAdvance = advance;
  return m;
}

void FillDefaults(Params_MAGZ* r) {
  FillFieldDefaults(r, MAGZFields());
  r->font.fontName[0] = 0;
  r->font.Resolve(0);
  r->font.size = kDigitTextSize;
  const FontDigitMetrics digits = GetFontDigitMetrics(r->font);
  // The width of thirteen digits at the built-in size, in mm, plus the gap. A font without metrics
  // gives only kJANTextGapMm (3.63), and a janTextY of 0.
  r->janTextX = Mm(13 * kDigitTextSize * digits.digitAdvance) + kJANTextGapMm;
  r->janTextY = -Mm(kDigitTextSize * digits.ascent);
  r->magazineTextFont.fontName[0] = 0;
  r->magazineTextFont.Resolve(0);
  r->magazineTextFont.size = kMagazineTextSize;
  r->magazineTextX = kMagazineTextX;
  r->magazineTextY = -Mm(kMagazineTextSize * GetFontDigitMetrics(r->magazineTextFont).ascent);
  r->replacedArt = nullptr;
  // What the data check gives for the built-in data: a five-digit add-on.
  r->addOnMode = 3;
  SplitCodeIntoParts(r);
}

void SetDefaults(Params_MAGZ* r) {
  ForgetSymbolDataOwner(r);
  // The whole record is zeroed before the preset file name and the defaults go in, so no field
  // keeps a value from a previous barcode.
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  if (LoadLastSettingOrDefaults(r, FillDefaultsOfRecord) == 0) {
    // After a successful load, both fonts are resolved again against the names that came from it.
    r->font.Resolve(0);
    r->magazineTextFont.Resolve(0);
  }
  SplitCodeIntoParts(r);
}

int CheckData(Params_MAGZ* r, char* checkText) {
  const EncodedSymbol symbol = EncodeMagazineData(LengthPrefixedView(r->data), LengthPrefixedView(r->addOnData));
  const int valid = PublishEncodedSymbol(symbol, nullptr, checkText, 2);
  NoteSymbolDataOwner(r, kMagazineBarcodeKind);
  int16_t mode = 0;
  if (valid) {
    const size_t length = symbol.symbolData.size();
    // A valid symbol's data length picks the mode. 13 digits means no add-on (1), 13+2=15 a
    // two-digit add-on (2), and 13+5=18 a five-digit one (3). Any other length counts as invalid.
    mode = length == 13 ? 1 : length == 15 ? 2 : length == 18 ? 3 : 0;
  }
  r->addOnMode = mode;
  if (mode == 0) {
    // Emptying symbolData makes CreateBarcode build nothing for invalid data.
    gVexaGlobals->symbolData[0] = 0;
    return 0;
  }
  return 1;
}

// A non-empty suffix is passed on as a flag; per the record, the issue is then printed without a
// leading zero.
void SplitCodeIntoParts(Params_MAGZ* r) {
  ::SplitCodeIntoParts(LengthPrefixedView(r->data), LengthPrefixedView(r->addOnData), r->magazineTextSuffix[0] != '\0',
                       r->codeParts);
}

void ComposeCodeFromParts(Params_MAGZ* r) {
  std::string data, addOn;
  ::ComposeCodeFromParts(r->codeParts, &data, &addOn);
  StoreLengthPrefixed(r->data, data);
  StoreLengthPrefixed(r->addOnData, addOn);
}

void SetStandardJANTextPosition(Params_MAGZ* r) {
  r->font.FindFontIndex();
  const FontDigitMetrics m = GetFontDigitMetrics(r->font);
  const double size = r->font.size;
  double w = size * m.digitAdvance;
  double t = 0;
  // Example: size 7.83 with tracking 50 gives t = 50 × 7.83 / 1000 = 0.3915 points, added to each
  // digit's width. A horizontal scale of 50 then halves both w and t.
  if (r->tracking != 0) {
    t = r->tracking * size / 1000;
    w += t;
  }
  if (r->horizontalScale != 100) {
    w *= r->horizontalScale / 100;
    t *= r->horizontalScale / 100;
  }
  // The right-justified line of 13 digits (13 advances, 12 trackings) then
  // starts kJANTextGapMm right of the origin.
  r->janTextX = Mm(13 * w) + kJANTextGapMm - Mm(t);
  r->janTextY = -Mm(size * m.ascent);
}

void SetStandardMagazineTextPosition(Params_MAGZ* r) {
  r->magazineTextFont.FindFontIndex();
  // The text ends at the background's left edge, its top level with the bars' top.
  r->magazineTextX = -r->leftMargin;
  r->magazineTextY = -Mm(r->magazineTextFont.size * GetFontDigitMetrics(r->magazineTextFont).ascent);
  r->magazineTextAlignment = 2;
}

ResultCode BuildArt(Params_MAGZ* r, const RealMatrix& placement, int32_t fromDataMerge) {
  const int pathCount = MagazinePathCount(r->addOnMode);
  // Invalid data (mode 0) or a negative path count builds nothing and still returns 0.
  if (pathCount < 0 || r->addOnMode == 0) return 0;
  BarcodeGeometry g;
  g.pathCount = pathCount;
  if (ResultCode s = g.AllocatePaths()) return s;
  g.textCount = kMagazineTextCount;
  if (ResultCode s = g.AllocateTexts()) return s;  // the geometry frees the paths
  const SymbolTexts texts{LengthPrefixedView(gVexaGlobals->displayText),
                          LengthPrefixedView(gVexaGlobals->secondaryText),
                          LengthPrefixedView(gVexaGlobals->symbolData)};
  ResultCode status = BuildMagazineSymbol(*r, texts, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kMagazineBarcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, 1, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(Params_MAGZ* r, ArtHandle location) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  // A missing location element, or one whose placement cannot be read, falls back to the default
  // placement. Only a failure of that fallback is returned.
  if (location == nullptr || GetPathPlacement(location, &placement, kMagazineBarcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(r, placement, 0);
}

}  // namespace magz
