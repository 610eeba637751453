// Image files as the host reads them: the pixel size from the file's header.
#include <cstdint>
#include <string>

#include "Host.h"
#include "document/Model.h"

namespace host {
namespace {

// These helpers do no bounds checks; each caller confirms the data is long enough before reading
// at an offset.
uint32_t Be16(const std::string& b, size_t at) {
  return (uint32_t{static_cast<unsigned char>(b[at])} << 8) | static_cast<unsigned char>(b[at + 1]);
}
uint32_t Be32(const std::string& b, size_t at) { return (Be16(b, at) << 16) | Be16(b, at + 2); }
uint32_t Le16(const std::string& b, size_t at) {
  return (uint32_t{static_cast<unsigned char>(b[at + 1])} << 8) | static_cast<unsigned char>(b[at]);
}

bool Png(const std::string& b, ImageFileInfo* info) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature, the first chunk's length and type, and the IHDR width and height
  // at offsets 16 and 20, both big-endian.
  if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  const uint32_t w = Be32(b, 16), h = Be32(b, 20);
  // Sizes above 0x7FFFFFFF are refused so that they fit int32_t.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
  *info = ImageFileInfo{static_cast<int32_t>(w), static_cast<int32_t>(h), "image/png"};
  return true;
}

bool Gif(const std::string& b, ImageFileInfo* info) {
  if (b.size() < 10 || (b.compare(0, 6, "GIF87a") != 0 && b.compare(0, 6, "GIF89a") != 0)) return false;
  // The GIF logical screen width and height are little-endian 16-bit values at offsets 6 and 8.
  const uint32_t w = Le16(b, 6), h = Le16(b, 8);
  if (w == 0 || h == 0) return false;
  *info = ImageFileInfo{static_cast<int32_t>(w), static_cast<int32_t>(h), "image/gif"};
  return true;
}

// The first start-of-frame marker holds the size; every segment before it
// is skipped by its length, which is checked against the file's end.
bool Jpeg(const std::string& b, ImageFileInfo* info) {
  if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8) return false;
  size_t at = 2;
  // Four bytes are needed to read a marker and its length.
  while (at + 4 <= b.size()) {
    if (static_cast<unsigned char>(b[at]) != 0xFF) return false;
    const unsigned marker = static_cast<unsigned char>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // SOI, TEM and restart markers stand alone with no length, so only their two marker bytes are
    // skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame header
    const size_t length = Be16(b, at + 2);
    // The length counts its own two bytes, so a value below 2 is invalid, and the segment must end
    // within the file.
    if (length < 2 || at + 2 + length > b.size()) return false;
    // Start-of-frame markers are C0 to CF except C4, C8 and CC, which are other kinds of segment.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (length < 7) return false;
      // Height comes before width, after the one-byte sample precision. A length of at least 7
      // keeps both values inside the checked segment.
      const uint32_t h = Be16(b, at + 5), w = Be16(b, at + 7);
      if (w == 0 || h == 0) return false;
      *info = ImageFileInfo{static_cast<int32_t>(w), static_cast<int32_t>(h), "image/jpeg"};
      return true;
    }
    at += 2 + length;
  }
  return false;
}

}  // namespace

bool ReadImageFileInfo(const std::string& bytes, ImageFileInfo* info) {
  // The formats are tried in order, and info is written only by the one that succeeds.
  return Png(bytes, info) || Gif(bytes, info) || Jpeg(bytes, info);
}

ImageRules& ImageRulesOf() { return Host::Get().State<ImageRules>(); }

void ImageCorners(const ImageData& image, RealPoint out[4]) {
  const RealRect& r = image.bounds;
  // The corners run top-left, top-right, bottom-right, bottom-left of the bounds, each mapped
  // through the image matrix.
  const RealPoint corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  for (int i = 0; i < 4; ++i) out[i] = Apply(image.matrix, corners[i]);
}

}  // namespace host
