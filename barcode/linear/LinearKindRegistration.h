// The registration of a linear kind whose controller class carries the
// units as static functions over its record (SetDefaults, CheckData,
// CreateBarcode, WriteParamTags, ReadParamTags, WritePresetRecord,
// ReadPresetRecord): one call in the controller's source file.
#pragma once
#include <cstdint>

#include "barcode/KindRegistration.h"
#include "core/BarcodeKinds.h"

template <typename Ctrlr, typename Record>
bool RegisterLinearKind(int16_t kind, const ParamFieldTable& (*fields)(), void (*fillDefaults)(Record*)) {
  static void (*fill)(Record*) = fillDefaults;
  BarcodeKindUnits units{};
  units.type = BarcodeTypeOfKind(kind);
  units.recordSize = sizeof(Record);
  units.fields = &fields();
  units.setDefaults = [](void* record) { Ctrlr::SetDefaults(static_cast<Record*>(record)); };
  units.fillDefaults = [](void* record) { fill(static_cast<Record*>(record)); };
  units.checkData = [](void* record, char* checkText) {
    return Ctrlr::CheckData(static_cast<Record*>(record), checkText);
  };
  units.createBarcode = [](void* record, ArtHandle referencePath) {
    return Ctrlr::CreateBarcode(static_cast<Record*>(record), referencePath);
  };
  units.writeParamTags = [](ArtHandle group, const void* record) {
    return Ctrlr::WriteParamTags(group, static_cast<const Record*>(record));
  };
  units.readParamTags = [](ArtHandle group, void* record) {
    return Ctrlr::ReadParamTags(group, static_cast<Record*>(record));
  };
  units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new Ctrlr(recordSlot); };
  units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<Ctrlr*>(controller); };
  return RegisterBarcodeKind(
      units,
      [](PresetRecordText& text, const BarcodeParams* params) {
        return Ctrlr::WritePresetRecord(text, static_cast<const Record*>(params));
      },
      [](const PresetRecordText& text, BarcodeParams* params, int16_t) -> ResultCode {
        Ctrlr::ReadPresetRecord(text, static_cast<Record*>(params));
        return 0;
      });
}
