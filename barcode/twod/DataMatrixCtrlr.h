// The controller of the barcode panel while Data Matrix is the current kind:
// it owns the Params_DataMatrix record and the Data Matrix panel, turns the
// panel's choices into record values through the panel state and keeps the
// data status. What works on the record alone is in DataMatrixUnits.h (the
// dispatch over kinds, the preset store and the data merge call it).
#pragma once
#include <cstdint>
#include <string>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/twod/DataMatrixParams.h"
#include "barcode/twod/DataMatrixUnits.h"

// What the Data Matrix panel shows of the record, exchanged through one
// module-level record. The list indexes are the setting + 2: item 0 is the
// automatic choice, item 1 the "-" separator.
struct DataMatrixPanelState {
  int32_t gs1 = 0;
  int16_t shape = 0;
  int16_t squareSizeIndex = 0;
  int16_t rectangleSizeIndex = 0;
  int16_t schemeIndex = 0;
  char excludedChars[32] = "";  // at most 31 bytes
  char statusText[128] = "";
  // UTF-8: as long as the record's data in UTF-8 can be, so showing it never
  // cuts what the record holds.
  std::string dataText;
};
inline DataMatrixPanelState gDataMatrixPanelState;

class DataMatrixCtrlr final : public BarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel is made and attached. A failure
  // frees what was made and is thrown on.
  explicit DataMatrixCtrlr(void** recordSlot);
  ~DataMatrixCtrlr() = default;

  double ApplyStandardTextSize() override;

  // Encodes the record's data: the status text (128 bytes); 1 when it fits.
  int UpdateDataStatus(char* statusText);
  // record -> state; 1 when the data do not fit.
  int FillPanelState(DataMatrixPanelState& state);
  // state -> record; 1 when the data do not fit. The state's data text then
  // holds what the record keeps (a GS1 check digit corrected, a text cut).
  int ApplyPanelState(DataMatrixPanelState& state);
  // The size read-out ("?" while no symbol was chosen).
  std::string FormatSymbolSize() const { return dm::FormatSymbolSize(*record); }

  Params_DataMatrix* record = nullptr;
};
