// Defaults, data check, build and placement of the EAN/UPC kinds.
#include "barcode/eanupc/EANUPCUnits.h"

#include <cstring>

#include "barcode/eanupc/encoders/EANUPCEncoders.h"
#include "core/ArtBuilder.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"

const EANUPCKind kEANUPCKinds[kEANUPCKindCount] = {
    {0, 0, "Params_JAN13_V3", EncodeJAN13Data, BuildJAN13Symbol, GetUPCASymbolWidth, {13, 15, 18}, {31, 38, 47}, 1,
     12, "491234567890", 22.85, 24.5, 21.9, 3.63, 2.31, 0.33, 3.41, 2.31, -22.065,
     kResetBarHeight | kResetGuardBarHeight | kResetAddOnBarHeight | kResetSymbolGap | kResetBottomMargin |
         kResetTextVerticalPosition | kResetAddOnTextVerticalPosition},
    {1, 1, "Params_JAN8_V3", EncodeJAN8Data, BuildJAN8Symbol, GetJAN8SymbolWidth, {8, 10, 13}, {23, 30, 39}, 2, 7,
     "4912349", 18.23, 19.88, 17.28, 2.31, 2.31, 0.33, 3.41, 2.31, -17.445,
     kResetGuardBarHeight | kResetAddOnBarHeight | kResetAddOnTextVerticalPosition},
    {2, 2, "Params_UPCA_V3", EncodeUPCAData, BuildUPCASymbol, GetUPCASymbolWidth, {12, 14, 17}, {31, 38, 47}, 1, 11,
     "01234567890", 22.85, 24.5, 21.9, 2.97, 2.97, 0, 3.08, 2.97, -22.065,
     kResetBarHeight | kResetGuardBarHeight | kResetAddOnBarHeight | kResetLeftMargin | kResetRightMargin |
         kResetSymbolGap | kResetBottomMargin | kResetTextVerticalPosition | kResetAddOnTextVerticalPosition},
    {3, 3, "Params_UPCE_V3", EncodeUPCEData, BuildUPCESymbol, GetUPCESymbolWidth, {8, 10, 13}, {18, 25, 34}, 1, 6,
     "078349", 22.85, 24.5, 21.9, 2.97, 2.31, 0, 3.08, 2.31, -22.065,
     kResetBarHeight | kResetGuardBarHeight | kResetAddOnBarHeight | kResetLeftMargin | kResetRightMargin |
         kResetSymbolGap | kResetBottomMargin | kResetTextVerticalPosition | kResetAddOnTextVerticalPosition},
};

const double EANUPCLimits::minLimits[EANUPCLimits::kCount] = {
    0, 10, -1000, 0, 0, 0, 0, 0, 0, -1000, -1000, 0, 1, -1000, -1000, -1000, 2};
const double EANUPCLimits::maxLimits[EANUPCLimits::kCount] = {
    1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 129.6, 1000, 1000, 10000, 10000};

const char* PresetFileOf(const EANUPCKind& kind) { return kBarcodeIdentities[kind.barcodeType].presetFile; }

const EANUPCKind* EANUPCKindOfPresetFile(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  for (const EANUPCKind& k : kEANUPCKinds)
    if (std::strncmp(PresetFileOf(k), fileName, sizeof(BarcodeParams::presetFileName)) == 0) return &k;
  return nullptr;
}

namespace eanupc {
namespace {

// The fill a failed "Last Setting" load calls: the kind is the record's file.
void FillDefaultsOfFile(BarcodeParams* params) {
  if (const EANUPCKind* kind = EANUPCKindOfPresetFile(params->presetFileName))
    FillDefaults(*kind, static_cast<Params_EANUPC*>(params));
}

void SetLengthPrefixed(unsigned char* field, const char* text) {
  const size_t n = std::strlen(text);
  field[0] = static_cast<unsigned char>(n);
  std::memcpy(field + 1, text, n);
}

}  // namespace

void FillDefaults(const EANUPCKind& kind, Params_EANUPC* r) {
  SetLengthPrefixed(r->data, kind.data);
  r->addOnData[0] = 0;
  r->barHeight = kind.barHeight;
  r->guardBarHeight = kind.guardBarHeight;
  r->addOnBarHeight = kind.addOnBarHeight;
  r->leftMargin = kind.leftMargin;
  r->rightMargin = kind.rightMargin;
  r->topMargin = kind.topMargin;
  r->bottomMargin = kind.bottomMargin;
  r->symbolGap = kind.symbolGap;
  r->bearerBarWidth = 0;
  r->bearerBarType = 2;
  r->outlineText = 0;
  r->showText = 1;
  r->textAlignment = 0;
  r->textVerticalPosition = kEANUPCTextVerticalPosition;
  r->showAddOnText = 1;
  r->quietZoneMark = 0;
  r->addOnTextVerticalPosition = kind.addOnTextVerticalPosition;
  r->tracking = 0;
  r->horizontalScale = 100;
  r->font.fontName[0] = 0;
  r->font.Resolve(kEANUPCTextHeightMm);
  r->sizeDisplayMode = 0;
  r->scaleFactor = 1.0;
  r->barWidthCorrection = 0;
  r->transparentBackground = 0;
  r->replacedArt = nullptr;
  r->symbolHeight = r->topMargin + r->barHeight + r->bottomMargin;
  // What the data check gives for the default data: valid, no add-on.
  r->addOnMode = 1;
}

void SetDefaults(const EANUPCKind& kind, Params_EANUPC* r) {
  ForgetSymbolDataOwner(r);
  std::memset(static_cast<void*>(r), 0, sizeof *r);
  std::strcpy(r->presetFileName, PresetFileOf(kind));
  FillDefaults(kind, r);
  // Keys an older or partial "Last Setting" lacks keep the built-in values.
  LoadLastSettingOrDefaults(r, FillDefaultsOfFile);
}

int HasUserCheckDigit(const EANUPCKind& kind, const unsigned char* data) {
  int digits = 0;
  for (int i = 1; i <= data[0]; ++i)
    if (data[i] >= '0' && data[i] <= '9') ++digits;
  return digits != kind.digitsWithoutCheck ? 1 : 0;
}

int CheckData(const EANUPCKind& kind, Params_EANUPC* r, char* checkText) {
  checkText[0] = '?';
  checkText[1] = '\0';
  LengthPrefixed256 data;
  LengthPrefixed256 addOn;
  std::memcpy(data, r->data, sizeof data);
  std::memcpy(addOn, r->addOnData, sizeof addOn);
  const int valid = kind.encodeData(data, addOn, checkText);
  NoteSymbolDataOwner(r, kind.barcodeKind);
  int16_t mode = 0;
  for (int16_t m = 0; valid && m < 3; ++m)
    if (gVexaGlobals->symbolData[0] == kind.symbolDataLength[m]) mode = static_cast<int16_t>(m + 1);
  if (mode == 0) {
    r->addOnMode = 0;
    gVexaGlobals->symbolData[0] = 0;
    return 0;
  }
  r->addOnMode = mode;
  // A typed check digit comes back corrected; an appended one is not stored.
  if (data[0] == r->data[0]) std::memcpy(r->data, data, sizeof data);
  return 1;
}

ResultCode BuildArt(const EANUPCKind& kind, Params_EANUPC* r, const RealMatrix& placement, int32_t fromDataMerge) {
  if (r->addOnMode < 1 || r->addOnMode > 3) return 0;
  BarcodeGeometry g;
  g.pathCount = kind.pathCount[r->addOnMode - 1] + (r->bearerBarType == 1 ? 2 : 0);
  g.cancelled = 0;
  if (ResultCode s = g.AllocatePaths()) return s;
  if (r->showText) {
    g.textCount = (r->quietZoneMark ? kind.markTexts : 0) + gVexaGlobals->secondaryText[0] +
                  gVexaGlobals->displayText[0];
    if (ResultCode s = g.AllocateTexts()) return s;  // the geometry frees the paths
  }
  ResultCode status = kind.buildSymbol(*r, g, placement);
  if (status == 0) {
    gVexaGlobals->barcodeKind = kind.barcodeKind;
    status = BuildBarcodeArt(r->replacedArt, g, r->transparentBackground, r->showText, r->outlineText, fromDataMerge);
  }
  return status;
}

ResultCode CreateBarcode(const EANUPCKind& kind, Params_EANUPC* r, ArtHandle referencePath) {
  if (gVexaGlobals->symbolData[0] == 0) return 0;
  RealMatrix placement{};
  if (referencePath == nullptr || GetPathPlacement(referencePath, &placement, kind.barcodeKind) != 0) {
    if (ResultCode s = GetDefaultPlacement(&placement)) return s;
  }
  return BuildArt(kind, r, placement, 0);
}

}  // namespace eanupc
