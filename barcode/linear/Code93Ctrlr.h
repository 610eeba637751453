// The Code 93 controller. What works on a record alone, without a controller
// object, is a set of static functions of its class: the data merge, the
// dispatch over kinds and the preset store call them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/common/LinearCtrlr.h"
#include "barcode/linear/Code93Params.h"
#include "barcode/linear/Code93Units.h"
#include "barcode/linear/encoders/Code93.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class CODE93Ctrlr final : public LinearBarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  explicit CODE93Ctrlr(void** recordSlot);
  ~CODE93Ctrlr() = default;

  static void SetDefaults(Params_CODE93* record) { code93::SetDefaults(record); }
  static int CheckData(Params_CODE93* record, char* checkText) { return code93::CheckData(record, checkText); }
  static ResultCode BuildArt(Params_CODE93* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return code93::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_CODE93* record, ArtHandle referencePath) {
    return code93::CreateBarcode(record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_CODE93* record) {
    return code93::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_CODE93* record) {
    return code93::ReadParamTags(group, record);
  }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE93* record) {
    return code93::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_CODE93* record) {
    code93::ReadPresetRecord(text, record);
  }
  // The data text's tags and comments read (length-prefixed in and out; out
  // needs no more room than text): the first step of the data check.
  static int ParseControlTags(const unsigned char* text, unsigned char* out) {
    return ParseCode93ControlTags(text, out);
  }

  void GetSymbolWidthText(char* text) override;
  double ApplyStandardTextSize() override;

  // The panel's data and excluded characters (without CR and LF) into the
  // record, then the check; checkText (7 bytes) gets C and K or "??". 1 valid.
  int SetData(std::string_view data, std::string_view excludedChars, char* checkText);
  // The check on the record as it is.
  int GetData(char* checkText);

  Params_CODE93* record = nullptr;
};
