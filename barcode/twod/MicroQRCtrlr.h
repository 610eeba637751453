// The controller of the barcode panel while Micro QR is the current kind: it
// owns the Params_MicroQR record and the Micro QR panel, turns the panel's
// choices into record values through the panel state, keeps the data status
// and reads data files. What works on the record alone is a set of static
// functions (the dispatch over kinds, the preset store and the data merge
// call them).
#pragma once
#include <cstdint>
#include <string>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/twod/MicroQRParams.h"
#include "barcode/twod/MicroQRUnits.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

// What the Micro QR panel shows of the record, exchanged through one
// module-level record: the combo indexes, the texts and the data text.
struct MicroQRPanelState {
  int16_t level = 0;         // combo index = level
  int16_t versionIndex = 0;  // versionSetting + 2: 0 automatic, 1 separator, 2..5 M1..M4
  int16_t versionInUse = -1; // -1 while the data do not fit
  int16_t modeIndex = 0;     // mode + 2
  int16_t maskIndex = 0;     // mask + 2: 0 automatic, 1 separator, 2.. masks
  char statusText[64] = "";
  int16_t lineEnd = 2;
  char maskText[64] = "";
  // UTF-8: as long as the record's data in UTF-8 can be, so showing it never
  // cuts what the record holds.
  std::string dataText;
};
inline MicroQRPanelState gMicroQRPanelState;

class MicroQRCtrlr final : public BarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel is made and attached. A failure
  // frees what was made and is thrown on.
  explicit MicroQRCtrlr(void** recordSlot);
  ~MicroQRCtrlr() = default;

  // --- the units (the record alone)
  static void SetDefaults(Params_MicroQR* record) { microqr::SetDefaults(record); }
  static ResultCode BuildArt(Params_MicroQR* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return microqr::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_MicroQR* record, ArtHandle path) {
    return microqr::CreateBarcode(record, path);
  }
  static ResultCode WriteParamTags(ArtHandle group, const Params_MicroQR* record) {
    return microqr::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_MicroQR* record) {
    return microqr::ReadParamTags(group, record);
  }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_MicroQR* record) {
    return microqr::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_MicroQR* record, int16_t presetIndex) {
    microqr::ReadPresetRecord(text, record, presetIndex);
  }

  // --- the panel's exchange
  // Analyses the record's data and writes the status and mask texts (64
  // bytes each); 1 when the data fit.
  int UpdateDataStatus(char* statusText, char* maskText);
  // record -> state; 1 when the data do not fit.
  int FillPanelState(MicroQRPanelState& state);
  // state -> record; 1 when the data do not fit. rewritten is 1 when the
  // state's data text was rewritten and must be shown again.
  int ApplyPanelState(MicroQRPanelState& state, int* rewritten);
  // A text file chosen by the user as the data text: -3 when nothing was
  // read, -1 otherwise.
  int16_t ImportDataFile();
  std::string FormatSymbolSize() const { return microqr::FormatSymbolSize(*record); }

  Params_MicroQR* record = nullptr;
};
