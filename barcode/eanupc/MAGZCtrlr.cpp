// The magazine code's controller and its registration with the dispatch over
// kinds (units and controller factory) and the preset store.
#include "barcode/eanupc/MAGZCtrlr.h"

#include <cstring>
#include <string>

#include "barcode/KindRegistration.h"
#include "barcode/eanupc/MAGZViewController.h"
#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/Ranges.h"
#include "core/TextHelpers.h"
#include "barcode/eanupc/MAGZMergeData.h"

namespace {

void CopyParts(const MagazineCodeParts from, MagazineCodeParts to) {
  for (int p = 0; p < kMagazineCodePartCount; ++p) {
    std::memcpy(to[p], from[p], kMagazineCodePartBytes);
    to[p][kMagazineCodePartBytes - 1] = '\0';
  }
}

}  // namespace

MAGZCtrlr::MAGZCtrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kMagazineBarcodeKind);
  RecordGuard made;
  record = static_cast<Params_MAGZ*>(AllocateRecord(sizeof(Params_MAGZ), made));
  magz::SetDefaults(record);
  params = record;
  fields = &MAGZFields();
  view = new MAGZViewController(PanelWindow(), this);
  AttachAtSeparator(kMAGZSeparatorId);

  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

void MAGZCtrlr::ZeroPadLeft(char* s, size_t n) {
  const std::string padded = ::ZeroPadLeft(s, n);
  std::memcpy(s, padded.c_str(), padded.size() + 1);
}

void MAGZCtrlr::ZeroPadRight(char* s, size_t n) {
  const std::string padded = ::ZeroPadRight(s, n);
  std::memcpy(s, padded.c_str(), padded.size() + 1);
}

void MAGZCtrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  // The width needs this record's own data check.
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  FormatSymbolWidth(MagazineSymbolWidth(*record) * Scale(), text);
}

double MAGZCtrlr::GetSymbolHeight() {
  Params_MAGZ& r = *record;
  if (r.sizeDisplayMode == 0) r.symbolHeight = r.topMargin + r.barHeight + r.bottomMargin;
  else if (r.sizeDisplayMode == 1) r.symbolHeight = r.barHeight;
  return r.symbolHeight * Scale();
}

ResultCode MAGZCtrlr::SetSymbolHeight(double& value) {
  Params_MAGZ& r = *record;
  const double s = Scale();
  const ParamField& height = *FindField(*fields, FieldRole::kSymbolHeight);
  const ParamField& bar = *FindField(*fields, FieldRole::kBarHeight);
  value = InRange(value, height.min, height.max);
  r.symbolHeight = value / s;
  double besides = 0;
  if (r.sizeDisplayMode == 0) besides = r.topMargin + r.bottomMargin;
  else if (r.sizeDisplayMode != 1) return 0;
  // The bar height stays in its own range; the symbol height shown is then
  // the one the bars can give.
  const double barHeight = InRange(r.symbolHeight - besides, bar.min / s, bar.max / s);
  if (barHeight != r.symbolHeight - besides) {
    r.symbolHeight = barHeight + besides;
    value = r.symbolHeight * s;
  }
  r.barHeight = barHeight;
  return 0;
}

int MAGZCtrlr::SetData(char* dataText, char* addOnText, char* checkText, MagazineCodeParts parts) {
  // The panel always gives twelve data digits and a five-digit add-on.
  const std::string data = ::ZeroPadRight(dataText, 12), addOn = ::ZeroPadRight(addOnText, 5);
  StoreLengthPrefixed(record->data, data);
  StoreLengthPrefixed(record->addOnData, addOn);
  std::memcpy(dataText, data.c_str(), data.size() + 1);
  std::memcpy(addOnText, addOn.c_str(), addOn.size() + 1);
  magz::SplitCodeIntoParts(record);
  const int valid = magz::CheckData(record, checkText);
  CopyParts(record->codeParts, parts);
  return valid ? 0 : 1;
}

int MAGZCtrlr::SetCodeParts(char* dataText, char* addOnText, char* checkText, MagazineCodeParts parts) {
  CopyParts(parts, record->codeParts);
  magz::ComposeCodeFromParts(record);
  const int valid = magz::CheckData(record, checkText);
  LengthPrefixedToC(record->data, dataText);
  LengthPrefixedToC(record->addOnData, addOnText);
  CopyParts(record->codeParts, parts);
  return valid ? 0 : 1;
}

void MAGZCtrlr::SetStandardJANTextPosition(double* x, double* y) {
  magz::SetStandardJANTextPosition(record);
  *x = record->janTextX;
  *y = record->janTextY;
}

void MAGZCtrlr::SetStandardMagazineTextPosition(double* x, double* y) {
  magz::SetStandardMagazineTextPosition(record);
  *x = record->magazineTextX;
  *y = record->magazineTextY;
}

// --- registration

namespace {

struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = MAGZMergeDataUnits();
    units.type = BarcodeTypeOfKind(kMagazineBarcodeKind);
    units.recordSize = sizeof(Params_MAGZ);
    units.fields = &MAGZFields();
    units.setDefaults = [](void* record) { MAGZCtrlr::SetDefaults(static_cast<Params_MAGZ*>(record)); };
    units.fillDefaults = [](void* record) { magz::FillDefaults(static_cast<Params_MAGZ*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return MAGZCtrlr::CheckData(static_cast<Params_MAGZ*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle location) {
      return MAGZCtrlr::CreateBarcode(static_cast<Params_MAGZ*>(record), location);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return MAGZCtrlr::WriteParamTags(group, static_cast<const Params_MAGZ*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return MAGZCtrlr::ReadParamTags(group, static_cast<Params_MAGZ*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new MAGZCtrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<MAGZCtrlr*>(controller); };
    units.legacyKindNames[0] = "VEXA_PST_MAGAZINE";
    units.legacyRecordSize = kLegacyMAGZRecordSize;
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<LegacyMAGZRecord>(bytes, static_cast<Params_MAGZ*>(record), &MAGZCtrlr::ConvertLegacyParams);
    };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return MAGZCtrlr::WritePresetRecord(text, static_cast<const Params_MAGZ*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          MAGZCtrlr::ReadPresetRecord(text, static_cast<Params_MAGZ*>(params), index);
          return 0;
        });
  }
} gRegistration;

}  // namespace
