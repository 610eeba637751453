// The kind's data check on a record, as the panel and the data merge run it,
// its results read back from the shared outputs (a state of its own for the
// call when the program has none).
#pragma once
#include <cstring>
#include <memory>
#include <string>

#include "barcode/linear/Code128Ctrlr.h"
#include "core/BarcodeDispatch.h"
#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace code128test {

inline EncodedSymbol CheckCode128Record(const std::string& data, const std::string& excluded, bool autoEncode,
                                        bool gs1) {
  std::unique_ptr<VexaGlobals> own;
  VexaGlobals* const saved = gVexaGlobals;
  if (saved == nullptr) {
    own = std::make_unique<VexaGlobals>();
    gVexaGlobals = own.get();
  }
  Params_CODE128 r;
  std::memset(static_cast<void*>(&r), 0, sizeof r);
  StoreLengthPrefixed(r.data, data);
  std::strncpy(r.excludedChars, excluded.c_str(), kCode128ExcludedBytes);
  r.autoEncode = autoEncode;
  r.gs1Mode = gs1;
  char check[kCode128CheckTextCapacity] = "";
  EncodedSymbol e;
  e.valid = CODE128Ctrlr::CheckData(&r, check) == 1;
  e.data = std::string(LengthPrefixedView(r.data));
  e.displayText = std::string(LengthPrefixedView(gVexaGlobals->displayText));
  e.secondaryText = std::string(LengthPrefixedView(gVexaGlobals->secondaryText));
  e.symbolData = std::string(LengthPrefixedView(gVexaGlobals->symbolData));
  e.checkText = check;
  // The record dies here: no later record at its address may pass for checked.
  ForgetSymbolDataOwner(&r);
  gVexaGlobals = saved;
  return e;
}

}  // namespace code128test
