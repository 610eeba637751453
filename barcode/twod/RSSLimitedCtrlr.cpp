// The DataBar Limited panel controller, and the kind's registration
// with the dispatch over kinds (units and controller factory) and the preset
// store.
#include "barcode/twod/RSSLimitedCtrlr.h"

#include "barcode/KindRegistration.h"
#include "barcode/twod/RSSViewController.h"
#include "barcode/twod/encoders/DataBarLimited.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "core/MergeData.h"

// AllocateRecord hands the record out under the guard made, and made.Keep() is called only after
// the view exists and is attached at the separator. The record is filled by SetDefaults and its
// panelVariant is reset to 0. Only after that does a non-null slot receive the record pointer.
RSSLimitedCtrlr::RSSLimitedCtrlr(void** slot) : RSSCtrlr(kRSSLimitedVariants) {
  barcodeType = BarcodeTypeOfKind(kRSSLimitedBarcodeKind);
  RecordGuard made;
  record = static_cast<Params_RSS*>(AllocateRecord(sizeof(Params_RSS), made));
  rsslimited::SetDefaults(record);
  record->panelVariant = 0;
  params = record;
  fields = &RSSLimitedFields();
  view = new RSSViewController(PanelWindow(), this);
  AttachAtSeparator(kRSSSeparatorId);
  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

// OptionsOf sets the variant to the built one: 0 for an unchosen record, and the next line for a
// "-" line. Putting the stored line back lets GetRSSLimitedSymbolWidth see the "-" line itself.
double RSSLimitedCtrlr::SymbolWidthMm() {
  DataBarOmniOptions o = rsslimited::OptionsOf(*record);
  // A "-" line gives the margins alone.
  o.variant = record->variant;
  return GetRSSLimitedSymbolWidth(o);
}

// SymbolHeightOf adds the composite part from the shared row count of the last check, which is why
// the check must be current first. The height is stored in the record at 100 % and returned
// multiplied by Scale().
double RSSLimitedCtrlr::GetSymbolHeight() {
  // The composite's rows come from this record's own check.
  CheckIsCurrent();
  record->symbolHeight = rsslimited::SymbolHeightOf(*record);
  return record->symbolHeight * Scale();
}

// Goes to the unit's solver, which may clamp the bar height and then replace the stored symbol
// height.
void RSSLimitedCtrlr::SolveSymbolHeight(double symbolHeightMm) { rsslimited::SolveSymbolHeight(record, symbolHeightMm); }

// --- registration

namespace {

// Goes by the record's usable line in the Limited list, so an unchosen variant or one outside the
// list gives 0.
int UsesComposite(const Params_RSS& record) { return RSSVariantUsesComposite(kRSSLimitedVariants, record); }
// The GTIN's check digit stands in the data as the user typed it.
int UserCheckDigit(const Params_RSS&) { return 1; }

// gRegistration is a namespace-scope object, so its constructor registers the kind during static
// initialisation. Each lambda casts the untyped record back to Params_RSS. The merge units take
// the main data and compositeData and build through RSSLimitedCtrlr::BuildArt.
struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = MainAndSecondMergeUnits<Params_RSS, &Params_RSS::compositeData, &RSSLimitedCtrlr::BuildArt, 
                                              &UsesComposite, &UserCheckDigit>();
    units.type = BarcodeTypeOfKind(kRSSLimitedBarcodeKind);
    units.recordSize = sizeof(Params_RSS);
    units.fields = &RSSLimitedFields();
    units.setDefaults = [](void* record) { RSSLimitedCtrlr::SetDefaults(static_cast<Params_RSS*>(record)); };
    units.fillDefaults = [](void* record) { rsslimited::FillDefaults(static_cast<Params_RSS*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return RSSLimitedCtrlr::CheckData(static_cast<Params_RSS*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return RSSLimitedCtrlr::CreateBarcode(static_cast<Params_RSS*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return RSSLimitedCtrlr::WriteParamTags(group, static_cast<const Params_RSS*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return RSSLimitedCtrlr::ReadParamTags(group, static_cast<Params_RSS*>(record));
    };
    // The registered pair creates a controller around the caller's record slot and deletes it as
    // an RSSLimitedCtrlr.
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new RSSLimitedCtrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<RSSLimitedCtrlr*>(controller); };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return RSSLimitedCtrlr::WritePresetRecord(text, static_cast<const Params_RSS*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          RSSLimitedCtrlr::ReadPresetRecord(text, static_cast<Params_RSS*>(params), index);
          return 0;
        });
  }
} gRegistration;

}  // namespace
