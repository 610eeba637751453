// The Code 11 controller. What works on a record alone, without a controller
// object, is a set of static functions of its class: the data merge, the
// dispatch over kinds and the preset store call them.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/common/LinearCtrlr.h"
#include "barcode/linear/Code11Params.h"
#include "barcode/linear/Code11Units.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class CODE11Ctrlr final : public LinearBarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  explicit CODE11Ctrlr(void** recordSlot);
  ~CODE11Ctrlr() = default;

  static void SetDefaults(Params_CODE11* record) { code11::SetDefaults(record); }
  static int CheckData(Params_CODE11* record, char* checkText) { return code11::CheckData(record, checkText); }
  static ResultCode BuildArt(Params_CODE11* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return code11::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_CODE11* record, ArtHandle referencePath) {
    return code11::CreateBarcode(record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_CODE11* record) {
    return code11::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_CODE11* record) {
    return code11::ReadParamTags(group, record);
  }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE11* record) {
    return code11::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_CODE11* record) {
    code11::ReadPresetRecord(text, record);
  }

  void GetSymbolWidthText(char* text) override;
  double ApplyStandardTextSize() override;

  // The panel's data (without CR and LF) and check options into the record,
  // then the check; checkText (3 bytes). 1 valid.
  int SetData(std::string_view data, int16_t checkDigitMode, int16_t checkDigitKind, char* checkText);
  // The check on the record as it is.
  int GetData(char* checkText);

  Params_CODE11* record = nullptr;
};
