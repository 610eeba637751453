// The four EAN/UPC kinds register their units with the dispatch over kinds
// and with the preset store.
#include "barcode/eanupc/EANUPCCtrlr.h"

#include "core/BarcodeDispatch.h"
#include "presets/PresetKinds.h"

namespace {

template <typename Ctrlr>
void RegisterKind() {
  const EANUPCKind& kind = Ctrlr::Kind();
  BarcodeKindUnits units{};
  units.type = kind.barcodeType;
  units.recordSize = sizeof(Params_EANUPC);
  units.checkData = [](void* record, char* checkText) {
    return Ctrlr::CheckData(static_cast<Params_EANUPC*>(record), checkText);
  };
  units.createBarcode = [](void* record, ArtHandle referencePath) {
    return Ctrlr::CreateBarcode(static_cast<Params_EANUPC*>(record), referencePath);
  };
  units.writeParamTags = [](ArtHandle group, const void* record) {
    return Ctrlr::WriteParamTags(group, static_cast<const Params_EANUPC*>(record));
  };
  units.readParamTags = [](ArtHandle group, void* record) {
    return Ctrlr::ReadParamTags(group, static_cast<Params_EANUPC*>(record));
  };
  RegisterBarcodeKindUnits(units);
  RegisterPresetKind(
      PresetFileOf(kind),
      [](PresetRecordText& text, const BarcodeParams* params) {
        return EANUPCCtrlr::WritePresetRecord(text, static_cast<const Params_EANUPC*>(params));
      },
      [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
        Ctrlr::ReadPresetRecord(text, static_cast<Params_EANUPC*>(params), index);
        return 0;
      },
      true);
}

struct Registration {
  Registration() {
    RegisterKind<JAN13Ctrlr>();
    RegisterKind<JAN8Ctrlr>();
    RegisterKind<UPCACtrlr>();
    RegisterKind<UPCECtrlr>();
  }
} gRegistration;

}  // namespace
