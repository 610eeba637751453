// The document as text lines for the transcript: layers and the art tree
// with kinds, geometry, style, text, bounds, attributes and tags.
#pragma once
#include <string>
#include <vector>

#include "document/Model.h"

namespace host {

std::vector<std::string> DumpDocument(Document& d);
// The art at a dotted position as the dump prints it ("1" a layer's group,
// "1.2" its second art from the front); null when there is none.
Art* ArtAtPosition(Document& d, const std::string& position);
// The position of art as the dump prints it.
std::string PositionOf(const Art* a);
// The role tag the module writes on its barcodes ("Parent" on the group).
inline constexpr const char* kBarcodeRoleTag = "QLT_kwdrp_Barcode";
// Every barcode group of the document, front to back (layers from the
// front, each depth first from its frontmost art).
std::vector<Art*> BarcodeGroups(Document& d);
// A number as the dump prints it: at most 4 decimals, no trailing zeros.
std::string DumpNumber(double v);

}  // namespace host
