// The controller base of the narrow/wide linear kinds (Code 39, Code 11,
// Code 93, NW-7, the 2 of 5 family): the symbol height they share, found in
// the kind's record through its rows' roles.
#pragma once
#include "barcode/common/BarcodeCtrlr.h"
#include "core/LinearSymbol.h"

class LinearBarcodeCtrlr : public BarcodeCtrlr {
 public:
  // The read-out mode's height (0: margins, bars and both bearer bars; 1:
  // margins and bars; 2: the bars) stored as the symbol height; shown scaled.
  double GetSymbolHeight() override;
  // The shown symbol height clamped to its range and stored; the bars get
  // what the margins and bearers leave, kept within the bar height's range
  // (the symbol height shown is then the one the bars can give). A text set
  // above the bars' bottom keeps its distance from their top.
  ResultCode SetSymbolHeight(double& value) override;
  // The record's number of a role (0 for a field it lacks).
  double Number(FieldRole role) const;

 protected:
  // The record's frame as its rows name it (0 for a field it lacks).
  LinearFrameSpec FrameSpecOfRecord() const;

  ~LinearBarcodeCtrlr() = default;

 private:
  void Store(FieldRole role, double value);
};
