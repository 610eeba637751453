// Barcodes from merge data: a template object that stands for a barcode gets
// a new barcode of its kind beside it, in its layer and with a copy of its
// assignment tags, that carries a record's field as its data. Each kind's
// rule for its data fields is the kind's own (core/MergeData.h).
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"

// The template carries no parameter tags of the kind, or the kind's panel
// record to copy does not exist.
constexpr ResultCode kResultNoTemplateParams = FourCC("dBtG");

// Builds a barcode of kind (BarcodeKind) with data (UTF-8, NUL-terminated)
// in place of templateArt, which stays where it is: disposing of it is the
// caller's. Its parameters come from templateArt's tags (fromTemplateTags)
// or from the kind's panel record. With placementPath the barcode stands at
// that path's position and angle moved by (offsetX, -offsetY); without, where
// the template's location element stands, or at the template's top-left.
// 0 when built (builtGroup, when given, receives the new group); -1 when
// there is no data, the data are invalid for the kind or the kind takes no
// merge data (nothing is built); "dBtG" when there are no parameters to take;
// any other failure's code. VexaGlobals::mergeBarcodeParams exists only
// during the call.
ResultCode GenerateBarcodeFromData(ArtHandle templateArt, ArtHandle placementPath, const char* data, double offsetX,
                                   double offsetY, int16_t kind, int32_t fromTemplateTags,
                                   ArtHandle* builtGroup = nullptr);

// A selected template group made anew from value where it stands (the
// one-by-one and page modes fill in place): the new barcode goes just above
// the template when that lies inside a group of the page, then the template
// goes, also when value made no barcode (-1 from the build counts as done;
// a value that was there is noted in the run's report of what it left out).
// The template and a barcode built from it are never left side by side: a
// failure after the build takes one of them away. loc is the template's
// location element. *changing is set as the replacement first changes the
// document (it is never cleared here).
ResultCode ReplaceBarcodeGroup(ArtHandle group, ArtHandle loc, const char* value, int16_t kind, bool* changing);

// A block of the kind's record size under its record name, filled with the
// kind's built-in values and then from art's tags. The reader's result
// ("TGNF" when art carries no marker of the kind); "!rSc" (data tags missing)
// counts as read, since the merge supplies the data. On failure the block is
// freed and *recordOut is null. A kind without units: 0, nothing allocated.
ResultCode ReadMergeBarcodeParams(ArtHandle art, int16_t kind, void** recordOut);
// A block with a copy of the kind's panel record; "dBtG" when the kind's
// panel record does not exist (its panel is not the current one). A kind
// without units: 0, nothing allocated.
ResultCode CopyMergeBarcodeParams(int16_t kind, void** recordOut);
// Frees a block of the two above (none: nothing).
void FreeMergeBarcodeParams(void* record);
