#include "ImageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace vexatest {
namespace {

void Be32(std::string* out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<char>((v >> s) & 0xFF));
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

void Chunk(std::string* png, const char* type, const std::string& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  *png += body;
  Be32(png, Crc32(body));
}

}  // namespace

std::string PngImage(uint32_t width, uint32_t height, uint8_t gray) {
  std::string raw;  // filter byte 0, then the row
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back('\0');
    raw.append(width, static_cast<char>(gray));
  }
  // zlib stream of stored deflate blocks.
  std::string z = "\x78\x01";
  for (size_t at = 0; at < raw.size() || at == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n >= raw.size();
    z.push_back(last ? '\x01' : '\x00');
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z += raw.substr(at, n);
    at += n;
    if (last) break;
  }
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  Be32(&z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(&ihdr, width);
  Be32(&ihdr, height);
  ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit greyscale
  Chunk(&png, "IHDR", ihdr);
  Chunk(&png, "IDAT", z);
  Chunk(&png, "IEND", "");
  return png;
}

std::string GifHeader(uint16_t width, uint16_t height) {
  std::string g = "GIF89a";
  g.push_back(static_cast<char>(width & 0xFF));
  g.push_back(static_cast<char>(width >> 8));
  g.push_back(static_cast<char>(height & 0xFF));
  g.push_back(static_cast<char>(height >> 8));
  g += std::string("\x00\x00\x00", 3);
  return g;
}

std::string JpegHeader(uint16_t width, uint16_t height) {
  std::string j = "\xFF\xD8";
  j += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);  // an APP0 to skip
  j += std::string("\xFF\xC0\x00\x0B\x08", 5);
  j.push_back(static_cast<char>(height >> 8));
  j.push_back(static_cast<char>(height & 0xFF));
  j.push_back(static_cast<char>(width >> 8));
  j.push_back(static_cast<char>(width & 0xFF));
  j += std::string("\x01\x01\x11\x00", 4);
  return j;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

}  // namespace vexatest
