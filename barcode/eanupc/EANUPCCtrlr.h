// The controllers of JAN-13, JAN-8, UPC-A and UPC-E. What works on a kind's
// parameter record alone, without a controller object, is a set of static
// functions of its class: the data merge, the dispatch over kinds and the
// preset store call them.
#pragma once
#include <cstdint>

#include "barcode/eanupc/EANUPCParams.h"
#include "barcode/eanupc/EANUPCUnits.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class EANUPCCtrlr {
 public:
  // One record writer serves the four kinds; the status of the last value
  // appended (-1 when a value could not be written safely).
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_EANUPC* record) {
    return eanupc::WritePresetRecord(text, record);
  }
};

// The per-kind static functions, each the shared implementation with the
// kind's row of kEANUPCKinds.
template <EANUPCKindId Id>
class EANUPCKindUnits {
 public:
  static const EANUPCKind& Kind() { return EANUPCKindOf(Id); }

  static void SetDefaults(Params_EANUPC* record) { eanupc::SetDefaults(Kind(), record); }
  // 1 when the number of digits differs from the count without check digit
  // (so a typed check digit will not be counted up by a serial run).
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

class JAN13Ctrlr : public EANUPCCtrlr, public EANUPCKindUnits<EANUPCKindId::kJAN13> {};
class JAN8Ctrlr : public EANUPCCtrlr, public EANUPCKindUnits<EANUPCKindId::kJAN8> {};
class UPCACtrlr : public EANUPCCtrlr, public EANUPCKindUnits<EANUPCKindId::kUPCA> {};
class UPCECtrlr : public EANUPCCtrlr, public EANUPCKindUnits<EANUPCKindId::kUPCE> {};
