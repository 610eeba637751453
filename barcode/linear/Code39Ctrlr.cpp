// The Code 39 panel controller, and the kind's registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/linear/Code39Ctrlr.h"

#include <cstring>

#include "barcode/KindRegistration.h"
#include "barcode/linear/LinearKindRegistration.h"
#include "barcode/linear/LinearKindUnits.h"
#include "barcode/linear/Code39ViewController.h"
#include "barcode/linear/encoders/Code39Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/MergeData.h"

// The guard passed to AllocateRecord is released by Keep only after defaults are set and the view
// is made and attached. The record is handed to the slot after that.
CODE39Ctrlr::CODE39Ctrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kCode39BarcodeKind);
  RecordGuard made;
  record = static_cast<Params_CODE39*>(AllocateRecord(sizeof(Params_CODE39), made));
  code39::SetDefaults(record);
  params = record;
  fields = &Code39Fields();
  view = new CODE39ViewController(PanelWindow(), this);
  // The view is attached at the control with the Code 39 separator's ID.
  AttachAtSeparator(kCode39SeparatorId);
  made.Keep();
  recordSlot = slot;
  // The caller's slot receives the same record pointer the controller and view use.
  if (slot != nullptr) *slot = record;
}

void CODE39Ctrlr::GetSymbolWidthText(char* text) {
  // "?" stays when the data fails its check, yields no symbol values, or the width comes back
  // negative.
  std::strcpy(text, "?");
  // The width needs this record's own data check.
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  const double width = GetCode39SymbolWidth(*record);
  if (width >= 0) FormatSymbolWidth(width * Scale(), text);
}

double CODE39Ctrlr::ApplyStandardTextSize() {
  // The standard size for the kind's text height in millimetres, converted with Pt. The value
  // returned is scaled for display.
  record->font.size = record->font.StandardTextSize(Pt(kCode39TextHeightMm));
  return record->font.size * Scale();
}

int CODE39Ctrlr::SetData(std::string_view data, std::string_view excludedChars, int32_t fullASCII,
                         int32_t startStopInData, int16_t checkDigitMode, int16_t checkDigitKind, char* checkText) {
  Params_CODE39& r = *record;
  // Texts are stored through the field table by key, bounded by the kind's byte limits.
  StorePanelText(&r, *fields, 'a', data, kCode39DataBytes);
  StorePanelText(&r, *fields, 'b', excludedChars, kCode39ExcludedBytes);
  // Flags are stored as 0 or 1 whatever nonzero value is passed.
  r.fullASCII = fullASCII ? 1 : 0;
  r.startStopInData = startStopInData ? 1 : 0;
  StoreChoiceOfKey(&r, *fields, 'c', checkDigitMode);
  StoreChoiceOfKey(&r, *fields, 'd', checkDigitKind);
  // The result is the data check's, run on the values just stored.
  return GetData(checkText);
}

int CODE39Ctrlr::GetData(char* checkText) { return code39::CheckData(record, checkText); }

// --- registration

namespace {

// The static instance below registers Code 39 during static initialisation. Each lambda casts the
// untyped record to Params_CODE39 for the typed call.
struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = WholeTextMergeUnits<Params_CODE39, &CODE39Ctrlr::BuildArt, &ChecksTypedCheckDigit<Params_CODE39>>();
    units.type = BarcodeTypeOfKind(kCode39BarcodeKind);
    units.recordSize = sizeof(Params_CODE39);
    units.fields = &Code39Fields();
    units.setDefaults = [](void* record) { CODE39Ctrlr::SetDefaults(static_cast<Params_CODE39*>(record)); };
    units.fillDefaults = [](void* record) { code39::FillDefaults(static_cast<Params_CODE39*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return CODE39Ctrlr::CheckData(static_cast<Params_CODE39*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return CODE39Ctrlr::CreateBarcode(static_cast<Params_CODE39*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return CODE39Ctrlr::WriteParamTags(group, static_cast<const Params_CODE39*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return CODE39Ctrlr::ReadParamTags(group, static_cast<Params_CODE39*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new CODE39Ctrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<CODE39Ctrlr*>(controller); };
    // The older kind name and record size let records saved in the previous format be found and
    // passed to convertLegacy.
    units.legacyKindNames[0] = "VEXA_PST_CODE39";
    units.legacyRecordSize = kLegacyCode39RecordSize;
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<LegacyCode39Record>(bytes, static_cast<Params_CODE39*>(record),
                                             &CODE39Ctrlr::ConvertLegacyParams);
    };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return CODE39Ctrlr::WritePresetRecord(text, static_cast<const Params_CODE39*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t) -> ResultCode {
          CODE39Ctrlr::ReadPresetRecord(text, static_cast<Params_CODE39*>(params));
          return 0;
        });
  }
} gRegistration;

}  // namespace
