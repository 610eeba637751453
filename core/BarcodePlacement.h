// Where a barcode goes: a default spot in the view, or the position and
// angle of a reference path; and the bounds of the selection.
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "sdk/ArtTypes.h"

constexpr ResultCode kResultNothingSelected = FourCC("!nNo");

// A translation to 40 % of the first view's width from its left edge and
// 15 % of its height below its top edge; the host's status without a document.
ResultCode GetDefaultPlacement(RealMatrix* matrix);
// Rotation by the direction from the path's first anchor to its second (a
// quarter turn more for the book code, kind 5, on a two-point path), then a
// translation to the first anchor. A host failure is returned, matrix unset.
ResultCode GetPathPlacement(ArtHandle path, RealMatrix* matrix, int16_t kind);
// The union of the bounds of the selected objects other than groups and
// compound paths (whose members are listed themselves) and objects without
// bounds; "!nNo" when none contributes.
ResultCode GetSelectionBounds(RealRect* rect);
