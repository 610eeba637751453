// The image files the host places and links (outside input: any file a
// document or a data field names): the pixel size from a PNG, GIF or JPEG
// header, and nothing from anything else.
#include <string>

#include "document/Model.h"
#include "support/FuzzModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  host::ImageFileInfo info;
  info.width = -7;
  if (!host::ReadImageFileInfo(bytes, &info)) {
    FUZZ_CHECK(info.width == -7 && info.mime.empty());
    return 0;
  }
  FUZZ_CHECK(info.width >= 1 && info.height >= 1);
  if (info.mime == "image/png") FUZZ_CHECK(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0);
  else if (info.mime == "image/gif") FUZZ_CHECK(bytes.compare(0, 3, "GIF") == 0 && info.width <= 65535);
  else FUZZ_CHECK(info.mime == "image/jpeg" && bytes.compare(0, 2, "\xFF\xD8") == 0 && info.height <= 65535);
  return 0;
}
