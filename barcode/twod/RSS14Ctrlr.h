// The DataBar omnidirectional family's controller. What works on a record
// alone, without a controller object, is a set of static functions of its
// class: the data merge, the dispatch over kinds and the preset store call
// them.
#pragma once
#include <cstdint>

#include "barcode/twod/RSS14Units.h"
#include "barcode/twod/RSSCtrlr.h"

class RSS14Ctrlr final : public RSSCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit RSS14Ctrlr(void** recordSlot);
  // Saving "Last Setting" and freeing the record are the plug-in object's
  // steps when it deletes a controller.
  ~RSS14Ctrlr() = default;

  static void SetDefaults(Params_RSS* record) { rss14::SetDefaults(record); }
  static int CheckData(Params_RSS* record, char* checkText) { return rss14::CheckData(record, checkText); }
  static ResultCode BuildArt(Params_RSS* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return rss14::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_RSS* record, ArtHandle referencePath) {
    return rss14::CreateBarcode(record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_RSS* record) {
    return rss14::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_RSS* record) { return rss14::ReadParamTags(group, record); }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_RSS* record) {
    return rss14::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_RSS* record, int16_t presetIndex) {
    rss14::ReadPresetRecord(text, record, presetIndex);
  }

  // The height rules of the variant's form; a "-" line or a variant not
  // chosen yet leaves the stored height.
  double GetSymbolHeight() override;
  // Into the variant's own linear height: the standard and stacked
  // omnidirectional rows, the truncated height or the stacked upper row.
  ResultCode SetBarHeight(double& value) override;
  int GetVariantBarHeight(double* out) override;
  char* ExcludedField() override { return record->compositeExcludedChars; }

 protected:
  void SolveSymbolHeight(double symbolHeightMm) override;
  int CheckRecord(char* checkText) override { return rss14::CheckData(record, checkText); }
  double SymbolWidthMm() override;
};
