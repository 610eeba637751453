// The DataBar omnidirectional panel controller, and the kind's registration
// with the dispatch over kinds (units and controller factory) and the preset
// store.
#include "barcode/twod/RSS14Ctrlr.h"

#include "barcode/KindRegistration.h"
#include "barcode/twod/RSSViewController.h"
#include "barcode/twod/encoders/DataBar.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "core/MergeData.h"

RSS14Ctrlr::RSS14Ctrlr(void** slot) : RSSCtrlr(kRSS14Variants) {
  barcodeType = BarcodeTypeOfKind(kRSS14BarcodeKind);
  RecordGuard made;
  record = static_cast<Params_RSS*>(AllocateRecord(sizeof(Params_RSS), made));
  rss14::SetDefaults(record);
  record->panelVariant = 0;
  params = record;
  fields = &RSS14Fields();
  view = new RSSViewController(PanelWindow(), this);
  AttachAtSeparator(kRSSSeparatorId);
  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

double RSS14Ctrlr::SymbolWidthMm() {
  DataBarOmniOptions o = rss14::OptionsOf(*record);
  // A "-" line gives the margins alone.
  o.variant = record->variant;
  return GetRSS14SymbolWidth(o);
}

double RSS14Ctrlr::GetSymbolHeight() {
  // The composite's rows come from this record's own check.
  CheckIsCurrent();
  record->symbolHeight = rss14::SymbolHeightOf(*record);
  return record->symbolHeight * Scale();
}

void RSS14Ctrlr::SolveSymbolHeight(double symbolHeightMm) { rss14::SolveSymbolHeight(record, symbolHeightMm); }

ResultCode RSS14Ctrlr::SetBarHeight(double& value) {
  const double* linear = rss14::VariantBarHeight(record);
  if (linear == nullptr) return 0;
  SetFieldFromPanel(record, *fields, *FindFieldByKey(*fields, rss14::BarHeightKeyOf(*record, linear)), value);
  return 0;
}

int RSS14Ctrlr::GetVariantBarHeight(double* out) {
  const double* linear = rss14::VariantBarHeight(record);
  if (linear != nullptr && out != nullptr) *out = *linear;
  return 0;
}

// --- registration

namespace {

int UsesComposite(const Params_RSS& record) { return RSSVariantUsesComposite(kRSS14Variants, record); }
// The GTIN's check digit stands in the data as the user typed it.
int UserCheckDigit(const Params_RSS&) { return 1; }

struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = MainAndSecondMergeUnits<Params_RSS, &Params_RSS::compositeData, &RSS14Ctrlr::BuildArt, 
                                              &UsesComposite, &UserCheckDigit>();
    units.type = BarcodeTypeOfKind(kRSS14BarcodeKind);
    units.recordSize = sizeof(Params_RSS);
    units.fields = &RSS14Fields();
    units.setDefaults = [](void* record) { RSS14Ctrlr::SetDefaults(static_cast<Params_RSS*>(record)); };
    units.fillDefaults = [](void* record) { rss14::FillDefaults(static_cast<Params_RSS*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return RSS14Ctrlr::CheckData(static_cast<Params_RSS*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return RSS14Ctrlr::CreateBarcode(static_cast<Params_RSS*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return RSS14Ctrlr::WriteParamTags(group, static_cast<const Params_RSS*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return RSS14Ctrlr::ReadParamTags(group, static_cast<Params_RSS*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new RSS14Ctrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<RSS14Ctrlr*>(controller); };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return RSS14Ctrlr::WritePresetRecord(text, static_cast<const Params_RSS*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          RSS14Ctrlr::ReadPresetRecord(text, static_cast<Params_RSS*>(params), index);
          return 0;
        });
  }
} gRegistration;

}  // namespace
