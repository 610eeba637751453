// The controller of the Japanese magazine code. What works on a record
// alone, without a controller object (the data merge, the dispatch over
// kinds and the preset store call it), is a set of static functions of the
// class over the kind's unit (MAGZUnits.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/eanupc/MAGZParams.h"
#include "barcode/eanupc/MAGZUnits.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class MAGZCtrlr final : public BarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit MAGZCtrlr(void** recordSlot);

  static void SetDefaults(Params_MAGZ* record) { magz::SetDefaults(record); }
  static int CheckData(Params_MAGZ* record, char* checkText) { return magz::CheckData(record, checkText); }
  static void SplitCodeIntoParts(Params_MAGZ* record) { magz::SplitCodeIntoParts(record); }
  static int ComposeCodeFromParts(Params_MAGZ* record) {
    magz::ComposeCodeFromParts(record);
    return 1;
  }
  // s (NUL-terminated, room for n + 1 bytes) normalised in place to n digits.
  static void ZeroPadLeft(char* s, size_t n);
  static void ZeroPadRight(char* s, size_t n);
  static FontDigitMetrics GetFontDigitMetrics(const FontInfo& font) { return magz::GetFontDigitMetrics(font); }
  static ResultCode BuildArt(Params_MAGZ* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return magz::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_MAGZ* record, ArtHandle location) {
    return magz::CreateBarcode(record, location);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_MAGZ* record) {
    return magz::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_MAGZ* record) { return magz::ReadParamTags(group, record); }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_MAGZ* record) {
    return magz::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_MAGZ* record, int16_t presetIndex) {
    magz::ReadPresetRecord(text, record, presetIndex);
  }
  static void ConvertLegacyParams(const LegacyMAGZRecord& legacy, Params_MAGZ* record) {
    magz::ConvertLegacyParams(legacy, record);
  }

  // The size read-out: width with or without margins, and the symbol height
  // that moves the bars.
  void GetSymbolWidthText(char* text) override;
  double GetSymbolHeight() override;
  ResultCode SetSymbolHeight(double& value) override;

  // The panel's data entry: the data padded or cut to 12 digits, the add-on
  // to 5 (256 bytes each), the check digit or "?" (2 bytes) and the parts;
  // 0 valid, 1 invalid.
  int SetData(char* dataText, char* addOnText, char* checkText, MagazineCodeParts parts);
  // The panel's part entry: the parts (their first 7 bytes) normalised and
  // joined into the data and add-on.
  int SetCodeParts(char* dataText, char* addOnText, char* checkText, MagazineCodeParts parts);
  // The "標準" buttons; the places in mm at 100 % into x and y.
  void SetStandardJANTextPosition(double* x, double* y);
  void SetStandardMagazineTextPosition(double* x, double* y);

  Params_MAGZ* record = nullptr;
};
