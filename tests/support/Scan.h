// What every barcode test needs to prove a symbol: a grey image of it (drawn
// from built geometry or from module rows), the independent decoders' reading
// of that image, and zint's module rows parsed from a fixture line.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/BarcodeGeometry.h"

namespace vexatest {

struct GreyImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row from the top, 0 black, 255 white
};

// Draws every path with a positive stroke width in black, butt-capped (the
// edges of a closed path meet square), and fills every closed path without a
// stroke in its colour (gray 1 black, lighter ones white), in path order,
// without any renderer of the system or the host. pixelsPerPoint sets the resolution; marginPt of white surrounds
// the geometry's extent. Texts are not drawn.
GreyImage Rasterize(const BarcodeGeometry& geometry, double pixelsPerPoint, double marginPt);

// Module rows ('1' dark, anything else light; rows may differ in length) as
// an image: each module pixelsPerModule square, each row rowHeight modules
// tall, quietModules of white all round.
GreyImage RenderRows(const std::vector<std::string>& rows, int pixelsPerModule = 4, int rowHeight = 1,
                     int quietModules = 10);
// The same for a linear symbol given as element widths in modules, bar first.
GreyImage RenderElements(const std::vector<int>& widths, int pixelsPerModule = 4, int heightModules = 40,
                         int quietModules = 10);

// Binary PGM (P5).
bool WritePgm(const GreyImage& image, const std::string& path);

// What ZXing-C++ (the library) read; text is empty and valid false when
// nothing was found.
struct ZXingReading {
  bool valid = false;
  std::string format;                // ZXing's name, e.g. "Code128"
  std::string text;                  // UTF-8
  std::string bytes;                 // the raw content bytes
  std::string symbologyIdentifier;   // "]C1"
  std::string ecLevel;
  bool hasECI = false;
  int sequenceSize = -1, sequenceIndex = -1;
  std::string sequenceId;
  std::string version;               // as the reader names it ("M1", "7"); zxing-wasm only
  std::string escapedText;           // text with non-graphical characters in angle brackets ("<GS>"),
                                     // as ZXingReader -1 prints it; ReadLikeZXingReader only
};
// formats: ZXing's format names separated by '|' ("Code128", "QRCode", ...);
// empty reads any. tryHarder/noScale as ZXingReader's options (noScale avoids
// 1.4's downscaled pass). eanAddOn: "ignore", "read" or "require". Codabar
// texts keep their start and stop characters.
ZXingReading ReadWithZXing(const GreyImage& image, const std::string& formats = "", bool tryHarder = true,
                           const std::string& eanAddOn = "ignore");
// Reader options beyond the formats; the defaults are those of the call above.
struct ZXingOptions {
  bool tryHarder = true;
  std::string eanAddOn = "ignore";
  bool code39Extended = false;  // full-ASCII pairs read as their ASCII characters
  bool code39CheckSum = false;  // the last character must be the modulo-43 check
  bool itfCheckSum = false;     // ITF: the last digit must be the modulo-10 (3, 1) check
};
ZXingReading ReadWithZXing(const GreyImage& image, const std::string& formats, const ZXingOptions& options);
// Every symbol ZXing finds.
std::vector<ZXingReading> ReadAllWithZXing(const GreyImage& image, const std::string& formats = "");
// Every valid symbol ZXing finds with the settings of its reader program
// `ZXingReader -noscale` (add-ons read: ZXing-C++ 1.4 reports an EAN/UPC
// symbol with an add-on twice, alone and with the add-on after a space).
std::vector<ZXingReading> ReadLikeZXingReader(const GreyImage& image, const std::string& formats = "");
// Their escaped texts, in ZXing's order.
std::vector<std::string> ZXingReaderTexts(const GreyImage& image, const std::string& formats = "");

// What zxing-wasm (npm package under tests/node_modules, run by Node through
// tests/support/zxing_wasm_read.mjs) finds: format, ecLevel, version,
// symbologyIdentifier and bytes are set. formats: its format names separated
// by ',' ("MicroQRCode", "DataBarLimited"); empty reads any. One Node process
// serves every call of the test program.
std::vector<ZXingReading> ReadWithZXingWasm(const GreyImage& image, const std::string& formats = "");
std::vector<std::vector<ZXingReading>> ReadWithZXingWasm(const std::vector<GreyImage>& images,
                                                         const std::string& formats = "");

// ZBar's symbols as zbarimg prints them, one line each ("CODE-128:abc");
// options are zbarimg's -S settings ("-Sean2.enable ..."); raw gives the
// bytes without the symbology prefix. Read through libzbar.
std::set<std::string> ReadWithZBar(const GreyImage& image, const std::string& options = "", bool raw = false);

// What libdmtx decodes from the image as `dmtxread -N1` prints it, byte for
// byte; empty when it found nothing. options are dmtxread's: "-G N" (GS1,
// FNC1 as byte N) and "-c" (the codewords instead, one "d:NNN" or "e:NNN"
// line each).
std::string ReadWithDmtxRead(const GreyImage& image, const std::string& options = "");

// A saved SVG document drawn as a browser shows it (librsvg, as rsvg-convert
// -z zoom -b white), on white; error says why when the image is empty.
GreyImage RenderSvgFile(const std::string& svgPath, double zoom, std::string* error = nullptr);

// The output of `zint --dump` as rows of '0'/'1', each row as wide as zint
// says (hex digits beyond width are padding). width 0: every bit of the hex.
std::vector<std::string> ZintDumpRows(const std::string& dump, int width = 0);
// UTF-8 text in another encoding as glibc's iconv names it ("CP932",
// "SHIFT_JIS"); empty when iconv cannot convert all of it.
std::string EncodeText(const std::string& utf8, const char* encoding);

// Runs a shell command and returns its standard output (for fixture makers
// and decoders that have only a command line).
std::string RunCommand(const std::string& command, int* status = nullptr);

}  // namespace vexatest
