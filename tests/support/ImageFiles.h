// Small image files for tests of placed and raster images.
#pragma once
#include <cstdint>
#include <string>

namespace vexatest {

// A valid greyscale PNG of one grey level (0 black, 255 white).
std::string PngImage(uint32_t width, uint32_t height, uint8_t gray);
// The start of a GIF and of a baseline JPEG: enough for their pixel size.
std::string GifHeader(uint16_t width, uint16_t height);
std::string JpegHeader(uint16_t width, uint16_t height);
// Writes bytes to a local file, making its folders.
void WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace vexatest
