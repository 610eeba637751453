// The registration of a linear kind whose controller class carries the
// units as static functions over its record (SetDefaults, CheckData,
// CreateBarcode, WriteParamTags, ReadParamTags, WritePresetRecord,
// ReadPresetRecord): one call in the controller's source file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "barcode/KindRegistration.h"
#include "barcode/linear/encoders/CheckDigitMode.h"
#include "core/BarcodeKinds.h"
#include "core/MergeData.h"

// A kind that checks and corrects a check character ends its data with one
// the user typed.
template <typename Record>
int ChecksTypedCheckDigit(const Record& record) {
  return record.checkDigitMode == kCheckDigitCheckAndCorrect ? 1 : 0;
}

template <typename Record, typename = void>
struct HasCheckDigitMode : std::false_type {};
template <typename Record>
struct HasCheckDigitMode<Record, std::void_t<decltype(std::declval<Record&>().checkDigitMode)>> : std::true_type {};

// The merge units of a linear kind's record: its whole text, with the
// check-digit test when the record has a check-digit mode.
template <typename Ctrlr, typename Record>
const MergeDataUnits* LinearMergeUnits() {
  if constexpr (HasCheckDigitMode<Record>::value)
    return WholeTextMergeUnits<Record, &Ctrlr::BuildArt, &ChecksTypedCheckDigit<Record>>();
  else
    return WholeTextMergeUnits<Record, &Ctrlr::BuildArt>();
}

// A kind with a previous-version preset file also names its old kind word and
// record size; the controller then carries ConvertLegacyParams over Legacy.
struct LegacyPresetOf {
  const char* kindName = nullptr;
  size_t recordSize = 0;
};

template <typename Ctrlr, typename Record, typename Legacy = void>
bool RegisterLinearKind(int16_t kind, const ParamFieldTable& (*fields)(), void (*fillDefaults)(Record*),
                        LegacyPresetOf legacy = {}) {
  static void (*fill)(Record*) = fillDefaults;
  BarcodeKindUnits units{};
  units.mergeData = LinearMergeUnits<Ctrlr, Record>();
  units.type = BarcodeTypeOfKind(kind);
  units.recordSize = sizeof(Record);
  units.fields = &fields();
  units.setDefaults = [](void* record) { Ctrlr::SetDefaults(static_cast<Record*>(record)); };
  units.fillDefaults = [](void* record) { fill(static_cast<Record*>(record)); };
  units.checkData = [](void* record, char* checkText) {
    char own[8] = "";
    const int valid = Ctrlr::CheckData(static_cast<Record*>(record), own);
    HandOnCheckText(own, checkText);
    return valid;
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
  if constexpr (!std::is_void_v<Legacy>) {
    units.legacyKindNames[0] = legacy.kindName;
    units.legacyRecordSize = legacy.recordSize;
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<Legacy>(bytes, static_cast<Record*>(record), &Ctrlr::ConvertLegacyParams);
    };
  }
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
