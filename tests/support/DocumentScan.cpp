#include "DocumentScan.h"

#include <algorithm>
#include <cstdio>

namespace vexatest {

std::vector<std::string> OutputLines(const std::string& command) {
  std::vector<std::string> lines;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return {"(cannot run " + command + ")"};
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  pclose(pipe);
  return lines;
}

std::vector<std::string> ZXingReaderTexts(const std::vector<std::string>& lines) {
  std::vector<std::string> texts;
  for (const std::string& line : lines) {
    const size_t open = line.find('"'), close = line.rfind('"');
    if (open != std::string::npos && close > open) texts.push_back(line.substr(open + 1, close - open - 1));
  }
  return texts;
}

DocumentReading SaveAndDecode(ModuleHost& h, const std::string& folder, const std::string& page,
                              const std::string& zxingFormat, const std::string& zbarOptions) {
  DocumentReading reading;
  const std::string svg = folder + "/barcode.svg", png = folder + "/barcode.png";
  // The drawn area is the page united with the art: keep it near the barcode.
  EXPECT_EQ(h.Play("set-page " + page + "\nsave " + svg), 0);
  const auto render = OutputLines("rsvg-convert -z 4 -b white -o '" + png + "' '" + svg + "'");
  EXPECT_TRUE(render.empty()) << render.front();
  // -noscale: ZXing-C++ 1.4 asserts when its downscaled pass finds the symbol again.
  const std::string format = zxingFormat.empty() ? "" : " -format " + zxingFormat;
  reading.zxing = ZXingReaderTexts(OutputLines("ZXingReader -noscale" + format + " -1 '" + png + "'"));
  for (const std::string& line : OutputLines("zbarimg --nodbus -q " + zbarOptions + " '" + png + "'"))
    reading.zbar.insert(line);
  return reading;
}

void GeometryOfArt(host::Art* group, ArtGeometry* out) {
  host::WalkArt(group->firstChild, [&](host::Art* a) {
    if (a->kind != host::ArtKind::Path || !a->path || !a->path->style.strokePaint) return;
    if (a->path->style.stroke.width <= 0 || a->path->segments.size() < 2) return;
    out->points.push_back(a->path->segments);
    PathInfo p{};
    p.pointCount = static_cast<int32_t>(std::min<size_t>(a->path->segments.size(), 4));
    p.closed = a->path->closed ? 1 : 0;
    p.strokeWidth = a->path->style.stroke.width;
    out->paths.push_back(p);
  });
  for (size_t i = 0; i < out->paths.size(); ++i) out->paths[i].points = out->points[i].data();
  out->geometry.paths = out->paths.data();
  out->geometry.pathCount = static_cast<int32_t>(out->paths.size());
}

}  // namespace vexatest
