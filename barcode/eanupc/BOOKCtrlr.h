// The controller of the Japanese book code. What works on a record alone,
// without a controller object (the data merge, the dispatch over kinds and
// the preset store call it), is a set of static functions of the class over
// the kind's unit (BOOKUnits.h).
#pragma once
#include <cstdint>

#include "barcode/common/BarcodeCtrlr.h"
#include "barcode/eanupc/BOOKParams.h"
#include "barcode/eanupc/BOOKUnits.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

class BOOKCtrlr final : public BarcodeCtrlr {
 public:
  // The record comes from the host's blocks, is filled from "Last Setting"
  // and goes into *recordSlot; then the panel dialog is made and attached.
  // A failure frees what was made and is thrown on.
  explicit BOOKCtrlr(void** recordSlot);

  static void SetDefaults(Params_BOOK* record) { book::SetDefaults(record); }
  static int CheckData(Params_BOOK* record, char* isbnCheck, char* upperDigits, char* lowerDigits) {
    return book::CheckData(record, isbnCheck, upperDigits, lowerDigits);
  }
  // The ISBN part of the check in either form on a length-prefixed working
  // copy (ISBN-10: the ISBN; ISBN-13: prefix, "-" and ISBN): 1 valid, 0
  // invalid. displayText receives the ISBN text (emptied when invalid),
  // checkText (2 bytes) the check character or "?", and the working copy the
  // digits that go into the upper symbol.
  static int ComputeISBN10CheckDigit(unsigned char* working, char* checkText);
  static int ComputeISBN13CheckDigit(unsigned char* working, char* checkText);
  // The price code in a length-prefixed working copy becomes its nine
  // digits: 1, or 0 (unchanged) when malformed.
  static int ParsePriceCode(unsigned char* working);
  static ResultCode BuildArt(Params_BOOK* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return book::BuildArt(record, placement, fromDataMerge);
  }
  static ResultCode CreateBarcode(Params_BOOK* record, ArtHandle location) {
    return book::CreateBarcode(record, location);
  }
  static void FormatSymbolSize(const Params_BOOK& record, char* text) { book::FormatSymbolSize(record, text); }
  static ResultCode WriteParamTags(ArtHandle group, const Params_BOOK* record) {
    return book::WriteParamTags(group, record);
  }
  static ResultCode ReadParamTags(ArtHandle group, Params_BOOK* record) { return book::ReadParamTags(group, record); }
  static ResultCode WritePresetRecord(PresetRecordText& text, const Params_BOOK* record) {
    return book::WritePresetRecord(text, record);
  }
  static void ReadPresetRecord(const PresetRecordText& text, Params_BOOK* record) {
    book::ReadPresetRecord(text, record);
  }
  static void ConvertLegacyParams(const LegacyBOOKRecord& legacy, Params_BOOK* record) {
    book::ConvertLegacyParams(legacy, record);
  }

  // The digits' standard size for a 3.34 mm character height; the size shown.
  double ApplyStandardTextSize() override;
  // The same for the ISBN text.
  double ApplyStandardISBNTextSize();
  // The panel's size read-out of this record (checked first when the shared
  // outputs are another record's).
  void GetSymbolSizeText(char* text);

  Params_BOOK* record = nullptr;
};

// The JAN-13 digits of one symbol from a length-prefixed working text (12
// or 13 digits among other characters): the working text becomes the 13
// digits, which replace symbolData (lower 0) or are appended to it (lower 1).
// 1, or 0 for any other number of digits.
int EncodeBookData(unsigned char* working, int lower);
