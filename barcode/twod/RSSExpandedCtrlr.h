// The DataBar Expanded controller. What works on a record
// alone, without a controller object, is a set of static functions of its
// class: the data merge, the dispatch over kinds and the preset store call
// them.
#pragma once
#include <cstdint>

#include "barcode/twod/RSSExpandedUnits.h"
#include "barcode/twod/RSSCtrlr.h"

class RSSExpandedCtrlr final : public RSSCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit RSSExpandedCtrlr(void** recordSlot);
  // Saving "Last Setting" and freeing the record are the plug-in object's
  // steps when it deletes a controller.
  ~RSSExpandedCtrlr() = default;

  static void SetDefaults(Params_RSS* record) { rssexpanded::SetDefaults(record); }
  static int CheckData(Params_RSS* record, char* checkText) { return rssexpanded::CheckData(record, checkText); }
  static ResultCode BuildArt(Params_RSS* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return rssexpanded::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_RSS* record, ArtHandle referencePath) {
    return rssexpanded::CreateBarcode(record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_RSS* record) {
    return rssexpanded::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_RSS* record) { return rssexpanded::ReadParamTags(group, record); }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_RSS* record) {
    return rssexpanded::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_RSS* record, int16_t presetIndex) {
    rssexpanded::ReadPresetRecord(text, record, presetIndex);
  }

  // The bar rows and their separators, with the composite part for CC-A and CC-B.
  double GetSymbolHeight() override;
  char* ExcludedField() override { return record->excludedChars; }

 protected:
  void SolveSymbolHeight(double symbolHeightMm) override;
  int CheckRecord(char* checkText) override { return rssexpanded::CheckData(record, checkText); }
  double SymbolWidthMm() override;
};
