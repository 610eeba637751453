// The controllers of the two postal kinds. They share every operation: the
// base holds it over the kind's row of facts; each kind adds its record
// block, its panel and the static functions the data merge, the dispatch
// over kinds and the preset store call on a record alone.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/postal/PostalParams.h"
#include "barcode/postal/PostalUnits.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class PostalCtrlr : public BarcodeCtrlr {
 public:
  // The typed data into the record (as a preset line holds it, at most 255
  // bytes cut at a whole character), then the check; checkText
  // (kPostalCheckBytes) gets the check text or "?". 1 valid.
  int SetData(std::string_view data, char* checkText);
  // The check on the record as it is.
  int GetData(char* checkText);
  // "W x H" at the current scale, "?" without valid data (128 bytes).
  void GetSymbolSizeText(char* text);

  const PostalKind& kind;
  Params_POST* record = nullptr;

 protected:
  explicit PostalCtrlr(const PostalKind& postalKind) : kind(postalKind) {}
  ~PostalCtrlr() = default;
  // The record block from the host, filled from "Last Setting" (first step of
  // a kind's constructor; the guard frees it if the constructor throws).
  void MakeRecord(RecordGuard& guard);
  // The last steps: the panel attached, the record kept and put into the slot.
  void Finish(RecordGuard& guard, int separatorId, void** slot);
};

class POSTCtrlr final : public PostalCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit POSTCtrlr(void** recordSlot);
  ~POSTCtrlr() = default;

  static void SetDefaults(Params_POST* record) { postal::SetDefaults(kJapanPostKind, record); }
  static int CheckData(Params_POST* record, char* checkText) {
    return postal::CheckData(kJapanPostKind, record, checkText);
  }
  static ResultCode BuildArt(Params_POST* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return postal::BuildArt(kJapanPostKind, record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_POST* record, ArtHandle referencePath) {
    return postal::CreateBarcode(kJapanPostKind, record, referencePath);
  }
  static void FormatSymbolSize(const Params_POST& record, char* text) {
    postal::FormatSymbolSize(kJapanPostKind, record, text);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_POST* record) {
    return postal::WriteParamTags(kJapanPostKind, group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_POST* record) {
    return postal::ReadParamTags(kJapanPostKind, group, record);
  }
  // Both kinds' records: the kind follows from the record's preset file name.
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_POST* record);
  static void ReadPresetRecord(const PresetRecordText& text, Params_POST* record);
  static void ConvertLegacyParams(const LegacyPOSTRecord& legacy, Params_POST* record) {
    postal::ConvertLegacyParams(legacy, record);
  }
};

class PostNetCtrlr final : public PostalCtrlr {
 public:
  explicit PostNetCtrlr(void** recordSlot);
  ~PostNetCtrlr() = default;

  static void SetDefaults(Params_POST* record) { postal::SetDefaults(kPostNetKind, record); }
  static int CheckData(Params_POST* record, char* checkText) {
    return postal::CheckData(kPostNetKind, record, checkText);
  }
  static ResultCode BuildArt(Params_POST* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return postal::BuildArt(kPostNetKind, record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_POST* record, ArtHandle referencePath) {
    return postal::CreateBarcode(kPostNetKind, record, referencePath);
  }
  static void FormatSymbolSize(const Params_POST& record, char* text) {
    postal::FormatSymbolSize(kPostNetKind, record, text);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_POST* record) {
    return postal::WriteParamTags(kPostNetKind, group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_POST* record) {
    return postal::ReadParamTags(kPostNetKind, group, record);
  }
};
