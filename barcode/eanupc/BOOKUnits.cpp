// Defaults, data check, build, placement and size read-out of the book code.
#include "barcode/eanupc/BOOKUnits.h"

#include <cstring>
#include <string>
#include <utility>

#include "barcode/eanupc/encoders/BookEncoders.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/EncodedSymbol.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "sdk/ate/ATE.h"

namespace book {
namespace {

const char* PresetFile() { return kBarcodeIdentities[BarcodeTypeOfKind(kBookBarcodeKind)].presetFile; }

void FillDefaultsOfRecord(BarcodeParams* params) { FillDefaults(static_cast<Params_BOOK*>(params)); }

void CopyOut(const std::string& text, char* out, size_t capacity) {
  if (out == nullptr) return;
  const size_t n = text.size() < capacity ? text.size() : capacity - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

// A text object as the location: its frame's matrix with the off-diagonal
// terms exchanged, moved to the point the frame reports.
ResultCode TextObjectPlacement(ArtHandle text, RealMatrix* placement) {
  try {
    ATETextRangeRef rangeRef = nullptr;
    ThrowIfError(sAITextFrame->GetATETextRange(text, &rangeRef));
    const ATE::ITextRange range(rangeRef);
    const ATE::ITextFrame frame = range.GetStory().GetFrame(0);
    RealMatrix m = frame.GetMatrix();
    std::swap(m.b, m.c);
    ArtHandle frameArt = nullptr;
    ThrowIfError(sAITextFrame->GetArtFromATEFrame(frame.GetRef(), &frameArt));
    RealPoint anchor{};
    ThrowIfError(sAITextFrame->GetPointAnchor(frameArt, &anchor));
    m.tx = anchor.x;
    m.ty = anchor.y;
    *placement = m;
    return 0;
  } catch (const ai::Error& e) {
    return e.Code();
  }
}

}  // namespace

void FillDefaults(Params_BOOK* r) {
  FillFieldDefaults(r, BOOKFields());
  r->font.fontName[0] = 0;
  r->font.Resolve(kBookTextHeightMm);
  // The ISBN text starts in the font of the digits.
  r->isbnTextFont = r->font;
  r->replacedArt = nullptr;
}

void SetDefaults(Params_BOOK* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFile());
  FillDefaults(r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  if (LoadLastSettingOrDefaults(r, FillDefaultsOfRecord) == 0) r->isbnTextFont.Resolve(0);
}

int CheckData(Params_BOOK* r, char* isbnCheck, char* upperDigits, char* lowerDigits) {
  BookCodeInput in;
  in.isbnMode = r->isbnMode;
  in.isbn = LengthPrefixedView(r->isbn);
  in.priceCode = LengthPrefixedView(r->priceCode);
  in.upperPrefix = LengthPrefixedView(r->upperPrefix);
  in.lowerPrefix = LengthPrefixedView(r->lowerPrefix);
  in.showUpperSymbol = r->showUpperSymbol != 0;
  in.showLowerSymbol = r->showLowerSymbol != 0;
  const BookCheck check = CheckBookCode(in);

  EncodedSymbol symbol;
  symbol.valid = check.valid;
  symbol.displayText = check.isbnText;
  symbol.symbolData = check.symbolData;
  symbol.checkText = check.isbnCheck;
  const int valid = PublishEncodedSymbol(symbol, nullptr, isbnCheck, kBookCheckBytes);
  NoteSymbolDataOwner(r, kBookBarcodeKind);
  CopyOut(check.upperDigits, upperDigits, kBookDigitsBytes);
  CopyOut(check.lowerDigits, lowerDigits, kBookDigitsBytes);
  return valid;
}

ResultCode BuildArt(Params_BOOK* r, const RealMatrix& placement, int32_t fromDataMerge) {
  if (r->showLowerSymbol && !r->showUpperSymbol) return 0;
  BarcodeGeometry g;
  g.pathCount = BookPathCount(*r);
  if (ResultCode s = g.AllocatePaths()) return s;
  g.textCount = BookTextCount(*r);
  if (g.textCount > 0)
    if (ResultCode s = g.AllocateTexts()) return s;  // the geometry frees the paths
  const BookTexts texts{LengthPrefixedView(gVexaGlobals->displayText), LengthPrefixedView(gVexaGlobals->symbolData)};
  ResultCode status = BuildBookSymbol(*r, texts, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kBookBarcodeKind;
    const int32_t showText = r->showUpperSymbol || r->showLowerSymbol || r->showISBNText;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, showText, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(Params_BOOK* r, ArtHandle location) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  bool placed = false;
  if (location != nullptr) {
    int16_t type = 0;
    if (ResultCode s = sAIArt->GetArtType(location, &type)) return s;
    if (type == kTextFrameArt) {
      if (ResultCode s = TextObjectPlacement(location, &placement)) return s;
      placed = true;
    } else {
      placed = GetPathPlacement(location, &placement, kBookBarcodeKind) == 0;
    }
  }
  if (!placed)
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  return BuildArt(r, placement, 0);
}

void FormatSymbolSize(const Params_BOOK& r, char* text) {
  std::strcpy(text, "?");
  if (gVexaGlobals->symbolData[0] == 0) return;
  double w = 0, h = 0;
  if (!BookSymbolSize(r, &w, &h)) return;
  // Each rounded to four decimals first, as the read-out shows them.
  auto rounded = [](double v) {
    char digits[64];
    FormatUtf8(digits, "%.4lf", v);
    double back = v;
    ParseRealText(digits, &back);
    return back;
  };
  FormatUtf8(text, 128, "%g x %g", rounded(w * r.scaleFactor), rounded(h * r.scaleFactor));
}

}  // namespace book
