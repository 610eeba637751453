#include "DocumentScan.h"

#include "Scan.h"

namespace vexatest {

DocumentReading SaveAndDecode(ModuleHost& h, const std::string& folder, const std::string& page,
                              const std::string& zxingFormat, const std::string& zbarOptions) {
  DocumentReading reading;
  const std::string svg = folder + "/barcode.svg";
  // The drawn area is the page united with the art: keep it near the barcode.
  EXPECT_EQ(h.Play("set-page " + page + "\nsave " + svg), 0);
  std::string error;
  const GreyImage image = RenderSvgFile(svg, 4, &error);
  EXPECT_TRUE(error.empty()) << error;
  reading.zxing = ZXingReaderTexts(image, zxingFormat);
  reading.zbar = ReadWithZBar(image, zbarOptions);
  return reading;
}

}  // namespace vexatest
