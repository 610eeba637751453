// The independent decoders and the SVG renderer, called in-process through
// their libraries (ZBar, libdmtx, librsvg), and zxing-wasm through one Node
// process that stays for the life of the test program: a test that reads
// hundreds of images starts no program per image.
#include <dmtx.h>
#include <fcntl.h>
#include <librsvg/rsvg.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zbar.h>

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>

#include "Scan.h"

// The test program's environment, handed to node as it is so the child sees the same variables.
extern char** environ;

namespace vexatest {
namespace {

// The lines of a reader's output as the tests have always taken them:
// carriage returns dropped, empty lines skipped.
std::set<std::string> NonEmptyLines(const std::string& text) {
  // A set, so the lines come back sorted and a line read twice counts once: two symbols with the
  // same text give one entry.
  std::set<std::string> lines;
  std::istringstream in(text);
  std::string line;
  // getline splits at '\n' only; the trailing '\r' is dropped below, so "A\r\n" and "A\n" give the
  // same line.
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.insert(line);
  }
  return lines;
}

// A scratch file removed when the object goes.
class ScratchFile {
 public:
  ScratchFile() {
    char name[] = "/tmp/vexa-scan-XXXXXX";
    // mkstemp creates the file and writes its unique name into the template; the descriptor is
    // closed at once because only the path is used, by WritePgm.
    const int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    path_ = name;
  }
  // Removing the file here is why ReadWithZXingWasm keeps each ScratchFile alive until node's
  // answer has been read.
  ~ScratchFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// node running zxing_wasm_read.mjs --serve: one request line ("FORMATS\tPGM\tPGM...")
// answered by result lines and "done".
class WasmReader {
 public:
  static WasmReader& Get() {
    // A function-local static: node is started on the first Request and ended when the static is
    // destroyed at program exit.
    static WasmReader reader;
    return reader;
  }
  ~WasmReader() {
    // Input is closed before waitpid; waiting first would block for good, since node only ends
    // when its input ends.
    if (to_ != nullptr) std::fclose(to_);  // end of input: node ends
    if (from_ != nullptr) std::fclose(from_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  // The reader's lines for one request; empty when node is not there or died.
  std::vector<std::string> Request(const std::string& line) {
    std::vector<std::string> lines;
    // The process is started lazily here; a failed write to a node that has gone gives an empty
    // answer.
    if (!Started() || std::fputs((line + "\n").c_str(), to_) == EOF || std::fflush(to_) != 0) return lines;
    char buffer[65536];
    while (std::fgets(buffer, sizeof buffer, from_) != nullptr) {
      std::string l(buffer);
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      // "done" ends one request's answer only; the process stays for the next request.
      if (l == "done") return lines;
      lines.push_back(l);
    }
    // End of file before "done" means node ended; Stop reaps it, and since failed_ was cleared by
    // the successful start, the next Request starts a new one.
    Stop();
    return lines;
  }

 private:
  bool Started() {
    if (pid_ > 0) return true;
    if (failed_) return false;
    // Set before any step can fail, so every early return below leaves it true and a start that
    // failed is not tried again.
    failed_ = true;
    // A reader that died must not take the test program with it.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    // O_CLOEXEC keeps node from inheriting the parent's pipe ends; if node held in[1] open, it
    // would never see end of input.
    if (pipe2(in, O_CLOEXEC) != 0) return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
      close(in[0]);
      close(in[1]);
      return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Node's stdin reads in[0] and its stdout writes out[1]; the dup2 copies lose close-on-exec,
    // so these two survive the exec.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string script = std::string(VEXA_SOURCE_DIR) + "/tests/support/zxing_wasm_read.mjs";
    char* argv[] = {const_cast<char*>("node"), const_cast<char*>(script.c_str()), const_cast<char*>("--serve"),
                    nullptr};
    // posix_spawnp looks node up through PATH.
    const int rc = posix_spawnp(&pid_, "node", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the child's ends, so node's exit shows up as end of file on from_.
    close(in[0]);
    close(out[1]);
    // On a failed spawn the parent's own ends are closed too; failed_ stays true.
    if (rc != 0) {
      pid_ = -1;
      close(in[1]);
      close(out[0]);
      return false;
    }
    to_ = fdopen(in[1], "w");
    from_ = fdopen(out[0], "r");
    // If either fdopen fails, Stop closes what was opened and reaps node.
    failed_ = to_ == nullptr || from_ == nullptr;
    if (failed_) Stop();
    return !failed_;
  }
  void Stop() {
    if (to_ != nullptr) std::fclose(to_);
    if (from_ != nullptr) std::fclose(from_);
    to_ = from_ = nullptr;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
  bool failed_ = false;
};

}  // namespace

std::set<std::string> ReadWithZBar(const GreyImage& image, const std::string& options, bool raw) {
  // An empty image gives an empty set before any scanner is made.
  if (image.width <= 0 || image.height <= 0) return {};
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  // zbarimg's -S settings, in their order.
  std::istringstream words(options);
  std::string word;
  while (words >> word)
    if (word.rfind("-S", 0) == 0) zbar::zbar_image_scanner_parse_config(scanner, word.c_str() + 2);
  zbar::zbar_image_t* frame = zbar::zbar_image_create();
  // Y800 is 8-bit grey, one byte per pixel, which matches the width*height layout of GreyImage.
  zbar::zbar_image_set_format(frame, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(frame, static_cast<unsigned>(image.width), static_cast<unsigned>(image.height));
  // With no cleanup handler the frame only borrows the pixels; it is destroyed before this
  // function returns.
  zbar::zbar_image_set_data(frame, image.pixels.data(), image.pixels.size(), nullptr);
  std::string text;
  if (zbar::zbar_scan_image(scanner, frame) > 0) {
    for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(frame); s != nullptr; s = zbar::zbar_symbol_next(s)) {
      const zbar::zbar_symbol_type_t type = zbar::zbar_symbol_get_type(s);
      // Unless raw, each line gets zbarimg's prefix, such as "QR-Code:", before the data.
      if (!raw) text += std::string(zbar::zbar_get_symbol_name(type)) + zbar::zbar_get_addon_name(type) + ":";
      // Appended by length so that zero bytes in the data are kept.
      text.append(zbar::zbar_symbol_get_data(s), zbar::zbar_symbol_get_data_length(s));
      text += '\n';
    }
  }
  zbar::zbar_image_destroy(frame);
  zbar::zbar_image_scanner_destroy(scanner);
  // Data containing line breaks become several lines here, and equal ones merge.
  return NonEmptyLines(text);
}

std::string ReadWithDmtxRead(const GreyImage& image, const std::string& options) {
  if (image.width <= 0 || image.height <= 0) return {};
  bool codewords = false;
  int fnc1 = DmtxUndefined;
  std::istringstream words(options);
  std::string word;
  while (words >> word) {
    if (word == "-c") codewords = true;
    // "-G" takes the next word as the FNC1 value; a "-G" at the end is ignored.
    if (word == "-G" && words >> word) fnc1 = std::atoi(word.c_str());
  }
  // libdmtx counts rows from the bottom.
  std::vector<unsigned char> pixels(image.pixels);
  DmtxImage* img = dmtxImageCreate(pixels.data(), image.width, image.height, DmtxPack8bppK);
  if (img == nullptr) return {};
  dmtxImageSetProp(img, DmtxPropImageFlip, DmtxFlipNone);
  DmtxDecode* dec = dmtxDecodeCreate(img, 1);
  std::string out;
  if (dec != nullptr) {
    if (fnc1 != DmtxUndefined) dmtxDecodeSetProp(dec, DmtxPropFnc1, fnc1);
    // Only the first region found is decoded; any further symbol in the image is not read.
    DmtxRegion* reg = dmtxRegionFindNext(dec, nullptr);
    if (reg != nullptr) {
      DmtxMessage* msg = dmtxDecodeMatrixRegion(dec, reg, DmtxUndefined);
      if (msg != nullptr) {
        if (codewords) {
          // The first `data` codewords are data and the rest error correction: a 10x10 symbol has
          // 3 data and 5 error words, giving three "d:" lines and five "e:" lines.
          const int data = dmtxGetSymbolAttribute(DmtxSymAttribSymbolDataWords, reg->sizeIdx);
          for (int i = 0; i < static_cast<int>(msg->codeSize); ++i) {
            char line[16];
            std::snprintf(line, sizeof line, "%c:%03d\n", i < data ? 'd' : 'e', msg->code[i]);
            out += line;
          }
        } else {
          // Exactly outputIdx bytes, so the result is not cut at a zero byte.
          out.assign(reinterpret_cast<const char*>(msg->output), msg->outputIdx);
        }
        dmtxMessageDestroy(&msg);
      }
      dmtxRegionDestroy(&reg);
    }
    dmtxDecodeDestroy(&dec);
  }
  dmtxImageDestroy(&img);
  return out;
}

std::vector<std::vector<ZXingReading>> ReadWithZXingWasm(const std::vector<GreyImage>& images,
                                                         const std::string& formats) {
  // One list per image, left empty when nothing was read or node is missing.
  std::vector<std::vector<ZXingReading>> all(images.size());
  if (images.empty()) return all;
  std::vector<std::unique_ptr<ScratchFile>> files;
  // Empty formats are sent as "any".
  std::string request = formats.empty() ? std::string("any") : formats;
  for (const GreyImage& image : images) {
    files.push_back(std::make_unique<ScratchFile>());
    // One empty image or failed write ends the whole batch before any request, with every list
    // empty.
    if (image.width <= 0 || image.height <= 0 || !WritePgm(image, files.back()->path())) return all;
    request += "\t" + files.back()->path();
  }
  // Each reply line is index, format, EC level, version, symbology identifier and hex bytes,
  // TAB-separated; lines with another field count are skipped.
  for (const std::string& line : WasmReader::Get().Request(request)) {
    std::vector<std::string> fields;
    std::istringstream s(line);
    std::string field;
    while (std::getline(s, field, '\t')) fields.push_back(field);
    if (fields.size() != 6) continue;
    // A non-numeric index makes stoul throw.
    const size_t index = static_cast<size_t>(std::stoul(fields[0]));
    if (index >= all.size()) continue;
    ZXingReading r;
    r.valid = true;
    r.format = fields[1];
    r.ecLevel = fields[2];
    r.version = fields[3];
    r.symbologyIdentifier = fields[4];
    // Hex pairs become bytes: "4142" gives "AB"; an odd last digit is ignored.
    for (size_t i = 0; i + 1 < fields[5].size(); i += 2)
      r.bytes.push_back(static_cast<char>(std::stoi(fields[5].substr(i, 2), nullptr, 16)));
    r.text = r.bytes;
    all[index].push_back(r);
  }
  return all;
}

std::vector<ZXingReading> ReadWithZXingWasm(const GreyImage& image, const std::string& formats) {
  // Index 0 always exists, because the batch result has one list per image.
  return ReadWithZXingWasm(std::vector<GreyImage>{image}, formats)[0];
}

GreyImage RenderSvgFile(const std::string& path, double zoom, std::string* error) {
  GreyImage image;
  GError* e = nullptr;
  RsvgHandle* svg = rsvg_handle_new_from_file(path.c_str(), &e);
  if (svg == nullptr) {
    if (error != nullptr) *error = e != nullptr ? e->message : "cannot read " + path;
    if (e != nullptr) g_error_free(e);
    return image;
  }
  // As a browser shows it: CSS pixels at 96 per inch.
  rsvg_handle_set_dpi(svg, 96);
  gdouble width = 0, height = 0;
  // A document without a usable size, or with a zero or negative one, is refused.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(svg, &width, &height) || width <= 0 || height <= 0) {
    if (error != nullptr) *error = "no size: " + path;
    g_object_unref(svg);
    return image;
  }
  // Rounded up, so a width of 21.3 at zoom 2 gives 43 pixels and no edge is cut.
  image.width = static_cast<int>(std::ceil(width * zoom));
  image.height = static_cast<int>(std::ceil(height * zoom));
  // RGB24 keeps 32 bits per pixel with the top byte unused, hence 4*x and the shifts below.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  cairo_t* cr = cairo_create(surface);
  // A new image surface is all zero, which is black; painting it white first keeps the SVG's empty
  // parts white.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const RsvgRectangle viewport = {0, 0, width * zoom, height * zoom};
  const bool drawn = rsvg_handle_render_document(svg, cr, &viewport, &e) != FALSE;
  cairo_destroy(cr);
  // Flushed before the pixels are read directly from memory.
  cairo_surface_flush(surface);
  if (drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
      // Rows are stride bytes apart, and stride can be more than 4*width.
      const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
      for (int x = 0; x < image.width; ++x) {
        uint32_t p;
        std::memcpy(&p, row + 4 * x, 4);
        // Read as a native-endian word, red is always bits 16-23, whatever the byte order.
        const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // ZXing's own weights, so that its reading matches that of a file.
        image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)] =
            static_cast<uint8_t>((306 * r + 601 * g + 117 * b + 0x200) >> 10);
      }
    }
  } else {
    if (error != nullptr) *error = e != nullptr ? e->message : "cannot draw " + path;
    // On failure an empty image is returned, so callers see width 0.
    image = GreyImage();
  }
  if (e != nullptr) g_error_free(e);
  cairo_surface_destroy(surface);
  g_object_unref(svg);
  return image;
}

}  // namespace vexatest

// fontconfig, which librsvg loads for the texts of a document, keeps its
// caches until the process ends; the leak checker still sees every other block.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
