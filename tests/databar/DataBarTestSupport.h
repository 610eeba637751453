// What the DataBar tests share: the zint fixtures, a composite component
// from typed data, and symbols as images.
#pragma once
#include <string>
#include <vector>

#include "barcode/twod/encoders/Composite.h"
#include "barcode/twod/encoders/DataBar.h"
#include "barcode/twod/encoders/GS1BitFields.h"
#include "Scan.h"

namespace databartest {

// FNC1 as it separates element strings.
inline const std::string kFnc1(1, kGS1Fnc1);

struct FixtureLine {
  int variant = 0;
  std::string gtin;
  std::string composite;     // "-" for none
  std::string command;
  std::string output;        // zint's hex rows separated by " | "; empty: zint refused
  std::vector<std::string> Rows(int width) const;  // '0'/'1', cut to width
};
// tests/databar/fixtures/NAME, comments skipped.
std::vector<FixtureLine> ReadFixture(const std::string& name);

// The component of composite data as typed (brackets or "<FNC 1>") for a
// variant's kind: CC-A for 5-8, CC-B for 10-13; result -1 when the data do
// not make one.
CompositeComponent ComponentFor(const std::string& data, int variant);

// Every Reed-Solomon syndrome of a component's codewords: the codeword
// polynomial at 3, 3^2, ..., 3^k over GF(929), k the check-word count.
std::vector<int> Syndromes(const std::vector<uint16_t>& codewords, int checkWords);

// Module rows as an image, pixelsPerModule wide; linear rows rowHeight
// modules tall, rows of other lengths or separators as given by heights.
vexatest::GreyImage RenderModuleRows(const std::vector<std::string>& rows, const std::vector<int>& heights,
                                     int pixelsPerModule = 4);

}  // namespace databartest
