// The DataBar Expanded panel controller, and the kind's registration
// with the dispatch over kinds (units and controller factory) and the preset
// store.
#include "barcode/twod/RSSExpandedCtrlr.h"

#include "barcode/KindRegistration.h"
#include "barcode/twod/RSSViewController.h"
#include "barcode/twod/encoders/DataBarExpanded.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "core/MergeData.h"

// The constructor fills the record from defaults and "Last Setting", then sets panelVariant to 0
// after that load.
RSSExpandedCtrlr::RSSExpandedCtrlr(void** slot) : RSSCtrlr(kRSSExpandedVariants) {
  barcodeType = BarcodeTypeOfKind(kRSSExpandedBarcodeKind);
  // Until Keep is called, the guard frees the allocated record if a later step throws.
  RecordGuard made;
  record = static_cast<Params_RSS*>(AllocateRecord(sizeof(Params_RSS), made));
  rssexpanded::SetDefaults(record);
  record->panelVariant = 0;
  // params and record point to the same block of memory.
  params = record;
  fields = &RSSExpandedFields();
  view = new RSSViewController(PanelWindow(), this);
  AttachAtSeparator(kRSSSeparatorId);
  // Kept only after the view exists and is attached, so a failure in either of those steps still
  // frees the record.
  made.Keep();
  recordSlot = slot;
  // The slot receives the record only once construction can no longer fail.
  if (slot != nullptr) *slot = record;
}

double RSSExpandedCtrlr::SymbolWidthMm() {
  DataBarOmniOptions o = rssexpanded::OptionsOf(*record);
  // A "-" line gives the margins alone.
  o.variant = record->variant;
  // The width depends on the symbol character count from the last check.
  return GetRSSExpandedSymbolWidth(o, rssExpSymbolCharCount);
}

double RSSExpandedCtrlr::GetSymbolHeight() {
  // The rows and the composite come from this record's own check.
  CheckIsCurrent();
  record->symbolHeight = rssexpanded::SymbolHeightOf(*record);
  return record->symbolHeight * Scale();
}

// The Expanded height rule has a single linear height, barHeight.
void RSSExpandedCtrlr::SolveSymbolHeight(double symbolHeightMm) { rssexpanded::SolveSymbolHeight(record, symbolHeightMm); }

// --- registration

namespace {

// Whether the record's variant row marks a composite; the data merge uses this to decide whether
// to fill compositeData.
int UsesComposite(const Params_RSS& record) { return RSSVariantUsesComposite(kRSSExpandedVariants, record); }
// "AI (01) 部にチェックデジットを含む": the user typed the GTIN's check digit.
int UserCheckDigit(const Params_RSS& record) { return record.ai01CheckDigitIncluded != 0 ? 1 : 0; }

// A static object, so the kind is registered with the dispatch and the preset store during static
// initialization.
struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.type = BarcodeTypeOfKind(kRSSExpandedBarcodeKind);
    // The merge fills the main data and compositeData, then builds through the static BuildArt,
    // with no controller object involved.
    units.mergeData = MainAndSecondMergeUnits<Params_RSS, &Params_RSS::compositeData, &RSSExpandedCtrlr::BuildArt,
                                              &UsesComposite, &UserCheckDigit>();
    units.recordSize = sizeof(Params_RSS);
    units.fields = &RSSExpandedFields();
    units.setDefaults = [](void* record) { RSSExpandedCtrlr::SetDefaults(static_cast<Params_RSS*>(record)); };
    units.fillDefaults = [](void* record) { rssexpanded::FillDefaults(static_cast<Params_RSS*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return RSSExpandedCtrlr::CheckData(static_cast<Params_RSS*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return RSSExpandedCtrlr::CreateBarcode(static_cast<Params_RSS*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return RSSExpandedCtrlr::WriteParamTags(group, static_cast<const Params_RSS*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return RSSExpandedCtrlr::ReadParamTags(group, static_cast<Params_RSS*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new RSSExpandedCtrlr(recordSlot); };
    // Deletes through the concrete type, since RSSCtrlr's destructor is protected.
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<RSSExpandedCtrlr*>(controller); };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return RSSExpandedCtrlr::WritePresetRecord(text, static_cast<const Params_RSS*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          RSSExpandedCtrlr::ReadPresetRecord(text, static_cast<Params_RSS*>(params), index);
          // ReadPresetRecord returns nothing, so reading a preset always reports 0.
          return 0;
        });
  }
} gRegistration;

}  // namespace
