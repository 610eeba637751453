// The controller base of the three DataBar kinds: the record, the variant
// list, the data exchange with the panel and the standard text size. Each
// kind says how its record is checked, how wide it is and which linear
// height its variant shows.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/twod/RSSParams.h"

class RSSCtrlr : public BarcodeCtrlr {
 public:
  // The panel's texts into the record (data and composite data at most 255
  // bytes each, on one line; the excluded characters at most 31 bytes), then
  // the check; checkText (2 bytes) gets the check text. The valid data go
  // back into *data when the kind hands them back. 1 invalid, 0 valid.
  int SetData(std::string* data, char* checkText, std::string_view compositeData, std::string_view excludedChars,
              int32_t ai01CheckDigitIncluded);
  // The record's texts out and the check run; a variant not chosen yet takes
  // the panel's. 1 invalid, 0 valid.
  int GetData(std::string* data, char* checkText, std::string* compositeData, std::string* excludedChars,
              int32_t* ai01CheckDigitIncluded);

  void GetSymbolWidthText(char* text) override;
  // The kind's linear height solved from the symbol height; bars that
  // cannot give the height asked leave the one they give in value.
  ResultCode SetSymbolHeight(double& value) override;
  double ApplyStandardTextSize() override;
  // The linear bar height of the current variant (mm at 100 %); 0 and
  // nothing written for a variant without one.
  virtual int GetVariantBarHeight(double* out);

  const RSSVariantRow* Variants() const { return variants_; }
  // The excluded characters the kind's panel edits.
  virtual char* ExcludedField() = 0;

  Params_RSS* record = nullptr;

 protected:
  explicit RSSCtrlr(const RSSVariantRow* variants) : variants_(variants) {}
  ~RSSCtrlr() = default;

  // The kind's data check on the record: 1 valid.
  virtual int CheckRecord(char* checkText) = 0;
  // The kind's height rule into its linear height (mm at 100 %).
  virtual void SolveSymbolHeight(double symbolHeightMm) = 0;
  // The symbol width in mm at 100 %, below 0 when it has none.
  virtual double SymbolWidthMm() = 0;
  // Whether valid data go back into the panel's text (the omnidirectional
  // family: only with the length unchanged).
  virtual bool HandsBackData(std::string_view typed, std::string_view checked) const;
  // The check of this record unless the shared outputs are already its own.
  bool CheckIsCurrent();

 private:
  const RSSVariantRow* variants_;
};
