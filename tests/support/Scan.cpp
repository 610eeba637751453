#define ZX_USE_UTF8 1
#include "Scan.h"

#include <ZXing/ReadBarcode.h>
#include <ZXing/TextUtfEncoding.h>

#include <iconv.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace vexatest {
namespace {

struct Box {
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  void Add(double x, double y, double pad) {
    left = std::min(left, x - pad);
    right = std::max(right, x + pad);
    bottom = std::min(bottom, y - pad);
    top = std::max(top, y + pad);
  }
};

ZXingReading FromResult(const ZXing::Result& r) {
  ZXingReading reading;
  reading.valid = r.isValid();
  if (!reading.valid) return reading;
  reading.format = ZXing::ToString(r.format());
  reading.text = r.text();
  reading.bytes.assign(r.bytes().begin(), r.bytes().end());
  reading.symbologyIdentifier = r.symbologyIdentifier();
  reading.ecLevel = r.ecLevel();
  reading.hasECI = r.hasECI();
  reading.sequenceSize = r.sequenceSize();
  reading.sequenceIndex = r.sequenceIndex();
  reading.sequenceId = r.sequenceId();
  return reading;
}

ZXing::DecodeHints Hints(const std::string& formats, bool tryHarder, const std::string& eanAddOn) {
  ZXing::DecodeHints hints;
  if (!formats.empty()) hints.setFormats(ZXing::BarcodeFormatsFromString(formats));
  hints.setTryHarder(tryHarder);
  hints.setTryRotate(tryHarder);
  hints.setDownscaleFactor(0);
  hints.setDownscaleThreshold(60000);
  hints.setReturnCodabarStartEnd(true);
  hints.setEanAddOnSymbol(eanAddOn == "require" ? ZXing::EanAddOnSymbol::Require
                          : eanAddOn == "read"  ? ZXing::EanAddOnSymbol::Read
                                                : ZXing::EanAddOnSymbol::Ignore);
  return hints;
}

ZXing::ImageView View(const GreyImage& image) {
  return ZXing::ImageView(image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum);
}


}  // namespace

namespace {

// A closed path without a stroke (a 2D module or a background) filled in its
// colour: gray 1 black, anything lighter white. The outline is convex.
void FillConvex(const PathInfo& p, double left, double top, double k, GreyImage* image) {
  const uint8_t shade = p.color.gray > 0.5 ? 0 : 255;
  double x0 = p.points[0].p.x, x1 = x0, y0 = p.points[0].p.y, y1 = y0;
  for (int j = 1; j < p.pointCount; ++j) {
    x0 = std::min(x0, p.points[j].p.x), x1 = std::max(x1, p.points[j].p.x);
    y0 = std::min(y0, p.points[j].p.y), y1 = std::max(y1, p.points[j].p.y);
  }
  const int c0 = std::max(0, static_cast<int>(std::floor((x0 - left) * k)));
  const int c1 = std::min(image->width - 1, static_cast<int>(std::ceil((x1 - left) * k)));
  const int r0 = std::max(0, static_cast<int>(std::floor((top - y1) * k)));
  const int r1 = std::min(image->height - 1, static_cast<int>(std::ceil((top - y0) * k)));
  for (int row = r0; row <= r1; ++row) {
    const double y = top - (row + 0.5) / k;
    for (int col = c0; col <= c1; ++col) {
      const double x = left + (col + 0.5) / k;
      // Inside when on the same side of every edge.
      int sign = 0;
      bool inside = true;
      for (int j = 0; j < p.pointCount && inside; ++j) {
        const RealPoint a = p.points[j].p, b = p.points[(j + 1) % p.pointCount].p;
        const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
        if (s != 0 && sign != 0 && s != sign) inside = false;
        if (s != 0) sign = s;
      }
      if (inside) image->pixels[static_cast<size_t>(row) * static_cast<size_t>(image->width) + static_cast<size_t>(col)] = shade;
    }
  }
}

}  // namespace

GreyImage Rasterize(const BarcodeGeometry& g, double k, double marginPt) {
  Box box;
  for (int i = 0; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    for (int j = 0; j < p.pointCount; ++j) box.Add(p.points[j].p.x, p.points[j].p.y, p.strokeWidth / 2 + marginPt);
  }
  GreyImage image;
  if (box.left > box.right) return image;
  image.width = static_cast<int>(std::ceil((box.right - box.left) * k));
  image.height = static_cast<int>(std::ceil((box.top - box.bottom) * k));
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 255);

  for (int i = 0; i < g.pathCount; ++i) {
    const PathInfo& p = g.paths[i];
    if (p.strokeWidth <= 0 && p.closed && p.pointCount >= 3) {
      FillConvex(p, box.left, box.top, k, &image);
      continue;
    }
    if (p.strokeWidth <= 0 || p.pointCount < 2) continue;
    const int segments = p.closed ? p.pointCount : p.pointCount - 1;
    const double half = p.strokeWidth / 2;
    // Closed outlines are rectangles here: extending each edge by half the
    // width fills the corners as a miter join would.
    const double extend = p.closed ? half : 0;
    for (int s = 0; s < segments; ++s) {
      const RealPoint a = p.points[s].p;
      const RealPoint b = p.points[(s + 1) % p.pointCount].p;
      const double length = std::hypot(b.x - a.x, b.y - a.y);
      if (length == 0) continue;
      const double ux = (b.x - a.x) / length, uy = (b.y - a.y) / length;
      const double reach = half + extend;
      const double x0 = std::min(a.x, b.x) - reach, x1 = std::max(a.x, b.x) + reach;
      const double y0 = std::min(a.y, b.y) - reach, y1 = std::max(a.y, b.y) + reach;
      const int c0 = std::max(0, static_cast<int>(std::floor((x0 - box.left) * k)));
      const int c1 = std::min(image.width - 1, static_cast<int>(std::ceil((x1 - box.left) * k)));
      const int r0 = std::max(0, static_cast<int>(std::floor((box.top - y1) * k)));
      const int r1 = std::min(image.height - 1, static_cast<int>(std::ceil((box.top - y0) * k)));
      for (int row = r0; row <= r1; ++row) {
        const double y = box.top - (row + 0.5) / k;
        for (int col = c0; col <= c1; ++col) {
          const double x = box.left + (col + 0.5) / k;
          const double along = (x - a.x) * ux + (y - a.y) * uy;
          const double across = -(x - a.x) * uy + (y - a.y) * ux;
          if (along >= -extend && along <= length + extend && std::fabs(across) <= half)
            image.pixels[static_cast<size_t>(row) * static_cast<size_t>(image.width) + static_cast<size_t>(col)] = 0;
        }
      }
    }
  }
  return image;
}

GreyImage RenderRows(const std::vector<std::string>& rows, int px, int rowHeight, int quiet) {
  size_t widest = 0;
  for (const std::string& r : rows) widest = std::max(widest, r.size());
  GreyImage image;
  image.width = static_cast<int>((widest + 2 * static_cast<size_t>(quiet)) * static_cast<size_t>(px));
  image.height = static_cast<int>((rows.size() * static_cast<size_t>(rowHeight) + 2 * static_cast<size_t>(quiet)) *
                                  static_cast<size_t>(px));
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 255);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t m = 0; m < rows[r].size(); ++m) {
      if (rows[r][m] != '1') continue;
      for (int dy = 0; dy < rowHeight * px; ++dy) {
        const size_t y = (static_cast<size_t>(quiet) + r * static_cast<size_t>(rowHeight)) * static_cast<size_t>(px) +
                         static_cast<size_t>(dy);
        const size_t x = (static_cast<size_t>(quiet) + m) * static_cast<size_t>(px);
        std::fill_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * static_cast<size_t>(image.width) + x), px, 0);
      }
    }
  return image;
}

GreyImage RenderElements(const std::vector<int>& widths, int px, int heightModules, int quiet) {
  std::string row;
  bool dark = true;
  for (int w : widths) {
    row.append(static_cast<size_t>(std::max(w, 0)), dark ? '1' : '0');
    dark = !dark;
  }
  return RenderRows({row}, px, heightModules, quiet);
}

bool WritePgm(const GreyImage& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << image.width << " " << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  return static_cast<bool>(out);
}

ZXingReading ReadWithZXing(const GreyImage& image, const std::string& formats, bool tryHarder,
                           const std::string& eanAddOn) {
  if (image.width <= 0 || image.height <= 0) return {};
  return FromResult(ZXing::ReadBarcode(View(image), Hints(formats, tryHarder, eanAddOn)));
}

ZXingReading ReadWithZXing(const GreyImage& image, const std::string& formats, const ZXingOptions& options) {
  if (image.width <= 0 || image.height <= 0) return {};
  ZXing::DecodeHints hints = Hints(formats, options.tryHarder, options.eanAddOn);
  hints.setTryCode39ExtendedMode(options.code39Extended);
  hints.setValidateCode39CheckSum(options.code39CheckSum);
  hints.setValidateITFCheckSum(options.itfCheckSum);
  return FromResult(ZXing::ReadBarcode(View(image), hints));
}

std::vector<ZXingReading> ReadAllWithZXing(const GreyImage& image, const std::string& formats) {
  std::vector<ZXingReading> all;
  if (image.width <= 0 || image.height <= 0) return all;
  // The reader of many symbols refuses a downscale factor of 0: it scans
  // the image as it is instead.
  ZXing::DecodeHints hints = Hints(formats, true, "ignore");
  hints.setTryDownscale(false);
  hints.setDownscaleFactor(2);
  for (const ZXing::Result& r : ZXing::ReadBarcodes(View(image), hints)) all.push_back(FromResult(r));
  return all;
}

std::vector<ZXingReading> ReadLikeZXingReader(const GreyImage& image, const std::string& formats) {
  std::vector<ZXingReading> all;
  if (image.width <= 0 || image.height <= 0) return all;
  // ZXingReader -noscale: try harder and rotated, add-ons read, no downscaled pass.
  ZXing::DecodeHints hints;
  if (!formats.empty()) hints.setFormats(ZXing::BarcodeFormatsFromString(formats));
  hints.setTryHarder(true);
  hints.setTryRotate(true);
  hints.setTryDownscale(false);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  ZXing::Results results = ZXing::ReadBarcodes(View(image), hints);
  // The reader program adds what it joins of structured-append sequences.
  for (ZXing::Result& joined : ZXing::MergeStructuredAppendSequences(results)) results.push_back(std::move(joined));
  for (const ZXing::Result& r : results) {
    if (!r.isValid()) continue;
    all.push_back(FromResult(r));
    all.back().escapedText = ZXing::TextUtfEncoding::ToUtf8(ZXing::TextUtfEncoding::FromUtf8(r.text()), true);
  }
  return all;
}

std::vector<std::string> ZXingReaderTexts(const GreyImage& image, const std::string& formats) {
  std::vector<std::string> texts;
  for (const ZXingReading& r : ReadLikeZXingReader(image, formats)) texts.push_back(r.escapedText);
  return texts;
}

std::vector<std::string> ZintDumpRows(const std::string& dump, int width) {
  std::vector<std::string> rows;
  std::istringstream in(dump);
  std::string line;
  while (std::getline(in, line)) {
    std::string bits;
    for (char c : line) {
      int v;
      if (c >= '0' && c <= '9') v = c - '0';
      else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
      else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
      else continue;
      for (int b = 3; b >= 0; --b) bits.push_back((v >> b) & 1 ? '1' : '0');
    }
    if (bits.empty()) continue;
    if (width > 0 && static_cast<int>(bits.size()) > width) bits.resize(static_cast<size_t>(width));
    rows.push_back(bits);
  }
  return rows;
}

std::string EncodeText(const std::string& utf8, const char* encoding) {
  const iconv_t cd = iconv_open(encoding, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return {};
  std::string in(utf8), out(utf8.size() * 4 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const bool whole = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0;
  iconv_close(cd);
  if (!whole) return {};
  out.resize(out.size() - outLeft);
  return out;
}

std::string RunCommand(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (status != nullptr) *status = -1;
    return output;
  }
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int rc = pclose(pipe);
  if (status != nullptr) *status = rc;
  return output;
}

}  // namespace vexatest
