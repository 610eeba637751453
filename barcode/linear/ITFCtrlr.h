// The ITF controller. What works on a record alone is in ITFUnits.h.
#pragma once
#include <string_view>

#include "barcode/common/LinearCtrlr.h"
#include "barcode/linear/ITFParams.h"
#include "barcode/linear/ITFUnits.h"

class ITFCtrlr final : public LinearBarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit ITFCtrlr(void** recordSlot);
  // Saving "Last Setting" and freeing the record are the plug-in object's
  // steps when it deletes a controller.
  ~ITFCtrlr() = default;

  static int HasUserCheckDigit(const unsigned char* lengthPrefixedData) {
    return itf::HasUserCheckDigit(lengthPrefixedData);
  }

  // What the rows cannot say: the size read-out and the standard text size.
  void GetSymbolWidthText(char* text) override;
  double ApplyStandardTextSize() override;

  // The panel's data (without CR and LF) into the record, then the check
  // (which keeps a corrected check digit in the record's data); checkText
  // (2 bytes) gets the check digit or "?". 1 valid.
  int SetData(std::string_view data, char* checkText);
  int GetData(char* checkText);

  Params_ITF* record = nullptr;
};
