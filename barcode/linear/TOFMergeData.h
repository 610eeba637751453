// The data merge's units of the 2 of 5 kinds and MSI: the field as the
// record's data, built with the kind's row.
#pragma once
#include <cstdint>

#include "barcode/linear/TOFUnits.h"
#include "core/MergeData.h"

template <const TOFKind& row>
ResultCode TOFMergeBuildArt(Params_TOF* record, const RealMatrix& placement, int32_t fromDataMerge) {
  return tof::BuildArt(row, record, placement, fromDataMerge);
}
