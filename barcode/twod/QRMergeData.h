// The data merge's rule for QR Code: the whole field as the data text, in
// the record's encoding, plain text (no mobile format), line breaks as the
// record's line-end setting says.
#pragma once
#include "core/MergeData.h"

const MergeDataUnits* QRMergeDataUnits();
