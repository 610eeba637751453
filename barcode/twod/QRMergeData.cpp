/*
 * Builds the data merge's units for QR Code once, as a function-local static: a merge field is
 * stored as the record's data text, the art is rebuilt through the shared base, the data is read
 * back as UTF-8, and a GS1 record is reported.
 */
#include "barcode/twod/QRMergeData.h"

#include "barcode/twod/QRCtrlr.h"

const MergeDataUnits* QRMergeDataUnits() {
  using Base = MergeUnitsBase<Params_QR, &QRCtrlr::BuildArt>;
  static const MergeDataUnits units{
      [](void* record, const MergeDataText& text) -> ResultCode {
        Params_QR* r = static_cast<Params_QR*>(record);
        // The flag is true for every mode except the UTF-8 setting; a nonzero store result refuses
        // the field before the record's type is touched.
        if (StoreTwoDMergeText(text.text, r->mode != kQRModeUtf8Setting, r->data, sizeof r->data) != 0) return -1;
        // Stored merge text is plain data, so the type goes back to 0 and any format fields are
        // emptied.
        r->dataType = 0;
        r->mobileFields[0] = '\0';
        return 0;
      },
      &Base::ReplacedArt, &Base::BuildArt,
      [](const void* record, std::string* out) -> ResultCode {
        const Params_QR* r = static_cast<const Params_QR*>(record);
        return TwoDMergeTextToUtf8(r->data, sizeof r->data, r->mode != kQRModeUtf8Setting, out);
      },
      // A GS1 symbol's data end in the user's own check digit.
      [](const void* record) -> int { return static_cast<const Params_QR*>(record)->gs1 != 0 ? 1 : 0; }};
  return &units;
}
