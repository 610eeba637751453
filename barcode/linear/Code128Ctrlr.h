// The Code 128 and GS1-128 controller. What works on a record alone, without
// a controller object, is a set of static functions of its class: the data
// merge, the dispatch over kinds and the preset store call them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/common/LinearCtrlr.h"
#include "barcode/linear/Code128Params.h"
#include "barcode/linear/Code128Units.h"
#include "barcode/linear/encoders/Code128.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class CODE128Ctrlr final : public LinearBarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit CODE128Ctrlr(void** recordSlot);
  // Saving "Last Setting" and freeing the record are the plug-in object's
  // steps when it deletes a controller.
  ~CODE128Ctrlr() = default;

  static void SetDefaults(Params_CODE128* record) { code128::SetDefaults(record); }
  static int CheckData(Params_CODE128* record, char* checkText) { return code128::CheckData(record, checkText); }
  static ResultCode BuildArt(Params_CODE128* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return code128::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_CODE128* record, ArtHandle referencePath) {
    return code128::CreateBarcode(record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_CODE128* record) {
    return code128::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_CODE128* record) {
    return code128::ReadParamTags(group, record);
  }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_CODE128* record) {
    return code128::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_CODE128* record, int16_t index) {
    code128::ReadPresetRecord(text, record, index);
  }
  static int ConvertLegacyData(unsigned char* data, int16_t startCode) {
    return code128::ConvertLegacyData(data, startCode);
  }
  static void ConvertLegacyParams(const LegacyCode128Record& legacy, Params_CODE128* record) {
    code128::ConvertLegacyParams(legacy, record);
  }
  // The encoder's first two stages under the controller's names: the data
  // check runs through them.
  static int ParseControlTags(const unsigned char* text, unsigned char* out, int dropTags, short length) {
    return ParseCode128ControlTags(text, out, dropTags, length);
  }
  static int OptimizeCodeSets(unsigned char* data, char* excluded, size_t excludedCapacity, int gs1, int insertFnc1,
                              unsigned char* corrected) {
    return OptimizeCode128CodeSets(data, excluded, excludedCapacity, gs1, insertFnc1, corrected);
  }

  // What the rows cannot say: the size read-out and the standard text size.
  void GetSymbolWidthText(char* text) override;
  double ApplyStandardTextSize() override;

  // The panel's data settings into the record (the data without CR and LF,
  // which a preset line cannot hold and the encoder drops), then the check;
  // checkText (4 bytes) gets " 90" or "??". Returns 1 when the data is
  // invalid; 0 when valid, with data (dataCapacity bytes) then holding the
  // record's data as checked (GS1-128's corrected check digit).
  int SetData(char* data, size_t dataCapacity, char* checkText, std::string_view excludedChars, int32_t gs1Mode,
              int32_t autoEncode);
  // The check on the record as it is: 1 valid.
  int GetData(char* checkText);

  Params_CODE128* record = nullptr;
};
