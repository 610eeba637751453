// The NW-7 controller. What works on a record alone, without a controller
// object, is a set of static functions of its class: the data merge, the
// dispatch over kinds and the preset store call them.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/common/LinearCtrlr.h"
#include "barcode/linear/NW7Params.h"
#include "barcode/linear/NW7Units.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class NW7Ctrlr final : public LinearBarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  explicit NW7Ctrlr(void** recordSlot);
  ~NW7Ctrlr() = default;

  static void SetDefaults(Params_NW7* record) { nw7::SetDefaults(record); }
  static int CheckData(Params_NW7* record, char* checkText) { return nw7::CheckData(record, checkText); }
  static ResultCode BuildArt(Params_NW7* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return nw7::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_NW7* record, ArtHandle referencePath) {
    return nw7::CreateBarcode(record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_NW7* record) {
    return nw7::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_NW7* record) { return nw7::ReadParamTags(group, record); }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_NW7* record) {
    return nw7::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_NW7* record) {
    nw7::ReadPresetRecord(text, record);
  }
  static void ConvertLegacyParams(const LegacyNW7Record& legacy, Params_NW7* record) {
    nw7::ConvertLegacyParams(legacy, record);
  }

  void GetSymbolWidthText(char* text) override;
  double ApplyStandardTextSize() override;

  // The panel's data settings (texts without CR and LF) into the record,
  // then the check; checkText (2 bytes) gets the check character, "?" or "".
  // 1 valid.
  int SetData(std::string_view data, std::string_view excludedChars, int16_t startChar, int16_t stopChar,
              int16_t checkDigitMode, int16_t checkDigitKind, char* checkText);
  // The check on the record as it is.
  int GetData(char* checkText);

  Params_NW7* record = nullptr;
};
