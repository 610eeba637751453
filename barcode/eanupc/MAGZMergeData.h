// The data merge's rule for the magazine code: "code&add-on&extra text".
#pragma once
#include <string>
#include <string_view>

#include "barcode/eanupc/MAGZParams.h"
#include "core/MergeData.h"

struct MagazineMergeParts {
  std::string main;
  std::string addOn;
  std::string extra;
};
// The first "&" ends the main part, the second the add-on; the rest, further
// "&" included, is the extra text. No "&&" escape: magazine digits hold none.
MagazineMergeParts SplitMagazineMergeData(std::string_view text);

// Fills data, addOnData and the extra text (magazineTextSuffix, at most 63
// bytes at a whole character); an empty second separator becomes "/".
const MergeDataUnits* MAGZMergeDataUnits();
