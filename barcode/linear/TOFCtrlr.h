// The controllers of the 2 of 5 kinds and MSI: one class over the shared
// record and panel, told apart by the kind's row; the five kinds' classes only
// name their row. What works on a record alone is in TOFUnits.h.
#pragma once
#include <cstdint>
#include <string_view>

#include "barcode/common/LinearCtrlr.h"
#include "barcode/linear/TOFParams.h"
#include "barcode/linear/TOFUnits.h"

class TOFCtrlr : public LinearBarcodeCtrlr {
 public:
  const TOFKind& kind;
  Params_TOF* record = nullptr;

  // What the rows cannot say: the size read-out and the standard text size.
  void GetSymbolWidthText(char* text) override;
  double ApplyStandardTextSize() override;

  // The panel's data (without CR and LF, which a preset line cannot hold),
  // check mode and kind into the record, then the check; checkText
  // (kTOFCheckTextBytes) gets the check digit(s), "?" ("??") or "". 1 valid.
  int SetData(std::string_view data, int16_t checkDigitMode, int16_t checkDigitKind, char* checkText);
  // The check on the record as it is.
  int GetData(char* checkText);

 protected:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  TOFCtrlr(const TOFKind& kind, void** recordSlot);
  // Saving "Last Setting" and freeing the record are the plug-in object's
  // steps when it deletes a controller.
  ~TOFCtrlr() = default;

 private:
  void StoreChoiceOfKey(char key, int16_t value);
};

class TwoOf5Ctrlr final : public TOFCtrlr {
 public:
  explicit TwoOf5Ctrlr(void** slot) : TOFCtrlr(kInterleaved2of5Kind, slot) {}
};
class CodeTOFCtrlr final : public TOFCtrlr {
 public:
  explicit CodeTOFCtrlr(void** slot) : TOFCtrlr(kCode2of5Kind, slot) {}
};
class MtrxTOFCtrlr final : public TOFCtrlr {
 public:
  explicit MtrxTOFCtrlr(void** slot) : TOFCtrlr(kMatrix2of5Kind, slot) {}
};
class NecTOFCtrlr final : public TOFCtrlr {
 public:
  explicit NecTOFCtrlr(void** slot) : TOFCtrlr(kNEC2of5Kind, slot) {}
};
class MSIPlssyCtrlr final : public TOFCtrlr {
 public:
  explicit MSIPlssyCtrlr(void** slot) : TOFCtrlr(kMSIPlesseyKind, slot) {}
};
