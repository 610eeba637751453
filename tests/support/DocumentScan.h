// A document saved by the host, rendered as a browser would show it
// (rsvg-convert) and read by the independent decoders' command-line tools.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "core/BarcodeGeometry.h"
#include "document/Model.h"

namespace vexatest {

struct DocumentReading {
  std::vector<std::string> zxing;  // the quoted texts of ZXingReader's results, in its order
  std::set<std::string> zbar;      // zbarimg's lines ("EAN-13:4912345678904")
};

// The quoted texts of ZXingReader -1 output lines, one per result.
std::vector<std::string> ZXingReaderTexts(const std::vector<std::string>& lines);

// The command's standard output and error, line by line.
std::vector<std::string> OutputLines(const std::string& command);

// Sets the page (points, y up) around the barcode, saves the current document
// into folder, renders it at 4x on white and reads it: ZXingReader with
// -format zxingFormat (empty: any) and zbarimg with zbarOptions.
DocumentReading SaveAndDecode(ModuleHost& h, const std::string& folder, const std::string& page,
                              const std::string& zxingFormat, const std::string& zbarOptions);

// The stroked paths of a barcode group of the document as geometry, in
// document order (the background first).
struct ArtGeometry {
  std::vector<std::vector<PathSegment>> points;
  std::vector<PathInfo> paths;
  BarcodeGeometry geometry;  // points into paths (not owned)
  ArtGeometry() = default;
  ArtGeometry(const ArtGeometry&) = delete;
  ~ArtGeometry() {
    geometry.paths = nullptr;
    geometry.pathCount = 0;
  }
};
void GeometryOfArt(host::Art* group, ArtGeometry* out);

}  // namespace vexatest
