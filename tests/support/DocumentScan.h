// A document saved by the host, drawn as a browser would show it and read by
// the independent decoders.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "HostFixture.h"

namespace vexatest {

struct DocumentReading {
  std::vector<std::string> zxing;  // ZXing's texts as ZXingReader -1 prints them, in its order
  std::set<std::string> zbar;      // ZBar's lines as zbarimg prints them ("EAN-13:4912345678904")
};

// Sets the page (points, y up) around the barcode, saves the current document
// into folder, renders it at 4x on white and reads it: ZXing with the format
// zxingFormat (empty: any) and ZBar with zbarimg's options zbarOptions.
DocumentReading SaveAndDecode(ModuleHost& h, const std::string& folder, const std::string& page,
                              const std::string& zxingFormat, const std::string& zbarOptions);

}  // namespace vexatest
