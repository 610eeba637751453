// The Code 39 controller. What works on a record alone, without a controller
// object, is a set of static functions of its class: the data merge, the
// dispatch over kinds and the preset store call them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/common/LinearCtrlr.h"
#include "barcode/linear/Code39Params.h"
#include "barcode/linear/Code39Units.h"
#include "barcode/linear/encoders/Code39.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class CODE39Ctrlr final : public LinearBarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit CODE39Ctrlr(void** recordSlot);
  // Saving "Last Setting" and freeing the record are the plug-in object's
  // steps when it deletes a controller.
  ~CODE39Ctrlr() = default;

  static void SetDefaults(Params_CODE39* record) { code39::SetDefaults(record); }
  static int CheckData(Params_CODE39* record, char* checkText) { return code39::CheckData(record, checkText); }
  static ResultCode BuildArt(Params_CODE39* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return code39::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_CODE39* record, ArtHandle referencePath) {
    return code39::CreateBarcode(record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_CODE39* record) {
    return code39::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_CODE39* record) {
    return code39::ReadParamTags(group, record);
  }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE39* record) {
    return code39::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_CODE39* record) {
    code39::ReadPresetRecord(text, record);
  }
  static void ConvertLegacyParams(const LegacyCode39Record& legacy, Params_CODE39* record) {
    code39::ConvertLegacyParams(legacy, record);
  }
  static std::string ParseFullASCIITags(std::string_view data) { return ::ParseFullASCIITags(data); }

  // What the rows cannot say: the size read-out and the standard text size.
  void GetSymbolWidthText(char* text) override;
  double ApplyStandardTextSize() override;

  // The panel's data settings into the record (the data without CR and LF,
  // which a preset line cannot hold and the symbol does not draw), then the
  // check; checkText (2 bytes) gets the check character, "?" or "". 1 valid.
  int SetData(std::string_view data, std::string_view excludedChars, int32_t fullASCII, int32_t startStopInData,
              int16_t checkDigitMode, int16_t checkDigitKind, char* checkText);
  // The check on the record as it is.
  int GetData(char* checkText);

  Params_CODE39* record = nullptr;
};
