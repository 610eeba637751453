// The controllers of JAN-13, JAN-8, UPC-A and UPC-E. What works on a kind's
// parameter record alone, without a controller object, is a set of static
// functions of its class: the data merge, the dispatch over kinds and the
// preset store call them. The panel controller itself is EANUPCCtrlr: the
// four kinds differ only in their row of kEANUPCKinds.
#pragma once
#include <cstdint>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class EANUPCCtrlr : public BarcodeCtrlr {
 public:
  // One record writer serves the four kinds; the status of the last value
  // appended (-1 when a value could not be written safely).
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_EANUPC* record) {
    return eanupc::WritePresetRecord(text, record);
  }

  // What the field rows cannot say: the size read-out, the symbol height
  // that moves the bars, the standard text size of the kinds.
  void GetSymbolWidthText(char* text) override;
  double GetSymbolHeight() override;
  ResultCode SetSymbolHeight(double& value) override;
  double ApplyStandardTextSize() override;
  // The data and add-on texts (256 bytes each, checkText 2) with the check
  // digit or "?"; 1 when the data is invalid, 0 when valid. SetData gives a
  // corrected check digit back in mainText.
  virtual int GetData(char* mainText, char* addOnText, char* checkText);
  virtual int SetData(char* mainText, const char* addOnText, char* checkText);

  // The panel's own edits of the guard bars, the add-on bars and the add-on
  // text position, with the same clamping convention.
  ResultCode SetGuardBarHeight(double& value) { return SetByRole(FieldRole::kGuardBarHeight, value); }
  ResultCode SetAddOnBarHeight(double& value) { return SetByRole(FieldRole::kAddOnBarHeight, value); }
  ResultCode SetAddOnTextVerticalPosition(double& value) {
    return SetByRole(FieldRole::kAddOnTextVerticalPosition, value);
  }

  const EANUPCKind& kind;
  Params_EANUPC* record = nullptr;

 protected:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  EANUPCCtrlr(const EANUPCKind& kind, void** recordSlot);
  // Saving "Last Setting" and freeing the record are the plug-in object's
  // steps when it deletes a controller.
  ~EANUPCCtrlr() = default;
};

// The per-kind static functions, each the shared implementation with the
// kind's row of kEANUPCKinds.
// Row is the kind's row in kEANUPCKinds.
template <int Row>
class EANUPCKindUnits {
 public:
  static const EANUPCKind& Kind() { return kEANUPCKinds[Row]; }

  static void SetDefaults(Params_EANUPC* record) { eanupc::SetDefaults(Kind(), record); }
  static int HasUserCheckDigit(const unsigned char* lengthPrefixedData) {
    return eanupc::HasUserCheckDigit(Kind(), lengthPrefixedData);
  }
  static int CheckData(Params_EANUPC* record, char* checkText) { return eanupc::CheckData(Kind(), record, checkText); }
  static ResultCode BuildArt(Params_EANUPC* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return eanupc::BuildArt(Kind(), record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_EANUPC* record, ArtHandle referencePath) {
    return eanupc::CreateBarcode(Kind(), record, referencePath);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_EANUPC* record) {
    return eanupc::WriteParamTags(Kind(), group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_EANUPC* record) {
    return eanupc::ReadParamTags(Kind(), group, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_EANUPC* record, int16_t presetIndex) {
    eanupc::ReadPresetRecord(Kind(), text, record, presetIndex);
  }
  static void ConvertLegacyParams(const LegacyEANUPCRecord& legacy, Params_EANUPC* record) {
    eanupc::ConvertLegacyParams(Kind(), legacy, record);
  }
};

// The concrete controllers, made by the kinds' factories with the address of
// their paramSlots entry.
class JAN13Ctrlr final : public EANUPCCtrlr, public EANUPCKindUnits<0> {
 public:
  explicit JAN13Ctrlr(void** recordSlot) : EANUPCCtrlr(Kind(), recordSlot) {}
};
class JAN8Ctrlr final : public EANUPCCtrlr, public EANUPCKindUnits<1> {
 public:
  explicit JAN8Ctrlr(void** recordSlot) : EANUPCCtrlr(Kind(), recordSlot) {}
};
class UPCACtrlr final : public EANUPCCtrlr, public EANUPCKindUnits<2> {
 public:
  explicit UPCACtrlr(void** recordSlot) : EANUPCCtrlr(Kind(), recordSlot) {}
};
class UPCECtrlr final : public EANUPCCtrlr, public EANUPCKindUnits<3> {
 public:
  explicit UPCECtrlr(void** recordSlot) : EANUPCCtrlr(Kind(), recordSlot) {}
};
