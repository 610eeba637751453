// Script commands of images and paint: placed and raster images as a person
// places them, gradient and pattern paint on paths, the host's image rules.
#include <fstream>
#include <iterator>

#include "Documents.h"
#include "Host.h"
#include "Paths.h"
#include "Script.h"
#include "document/Dump.h"
#include "document/Model.h"

namespace host {
namespace {

using R = CommandResult;

// Returns the current document or null. On null it leaves the message that the caller's failure
// result reports.
Document* Current(CommandContext& c) {
  Document* d = CurrentDocument();
  if (d == nullptr) c.message = "no document is open";
  return d;
}

// The image file at a Windows path: its bytes and pixel size.
bool ReadImage(CommandContext& c, const std::string& windowsPath, std::string* bytes, ImageFileInfo* info) {
  // LocalPath maps the Windows path. An empty result or a file that cannot be opened is reported
  // as unreadable.
  const std::string local = LocalPath(windowsPath);
  std::ifstream in(local, std::ios::binary);
  if (local.empty() || !in) {
    c.message = "cannot read " + windowsPath;
    return false;
  }
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The size limit is checked before the header. With a limit of 0, every non-empty file fails.
  // The limit applies to placed images too, since both commands read through here.
  if (bytes->size() > ImageRulesOf().maxEmbeddedBytes || !ReadImageFileInfo(*bytes, info)) {
    c.message = windowsPath + " is no image the host reads";
    return false;
  }
  return true;
}

// Puts the picture's top-left corner at (x, y), 1 pt per pixel.
void PlaceAt(ImageData& im, bool yDown, double x, double y) {
  // h is the picture's height from its bounds, top minus bottom.
  const double h = im.bounds.top - im.bounds.bottom;
  // With y down, the image origin goes to (x, y) and y is flipped. With y up, the image is
  // translated down by h so its top edge lands on y. For example, a 50 px tall picture placed at
  // 10 200 gets translation 10 150 when y is up.
  im.matrix = yDown ? RealMatrix{1, 0, 0, -1, x, y} : RealMatrix{1, 0, 0, 1, x, y - h};
}

R AddImage(CommandContext& c, ArtKind kind) {
  Document* d = Current(c);
  if (d == nullptr) return R::ExpectationFailed;
  double pos[2];
  // The arguments are FILE X Y [unlinked], and the registration allows 3 or 4 of them.
  if (!ParseDouble(c.args[1], &pos[0]) || !ParseDouble(c.args[2], &pos[1])) return Unusable(c, "bad position");
  // A fourth word other than "unlinked" is rejected rather than ignored.
  const bool unlinked = c.args.size() == 4 && c.args[3] == "unlinked";
  if (c.args.size() == 4 && !unlinked) return Unusable(c, "the last word may only be \"unlinked\"");
  ImageData im;
  if (c.args[0] == "none") {
    if (kind == ArtKind::Raster) return Unusable(c, "a raster image needs its file");
    // "none" makes a placed image of 100 by 100 pt with no link and no bytes.
    im.bounds = RealRect{0, 100, 100, 0};
  } else {
    std::string bytes;
    ImageFileInfo info;
    if (!ReadImage(c, c.args[0], &bytes, &info)) return R::ExpectationFailed;
    // The bounds come from the header's pixel size, with left and bottom at 0, giving 1 pt per
    // pixel.
    im.bounds = RealRect{0, static_cast<double>(info.height), static_cast<double>(info.width), 0};
    if (!unlinked) im.link = c.args[0];
    // Only raster images keep the bytes and the MIME type; placed images keep only the link.
    if (kind == ArtKind::Raster) {
      im.embedded = std::move(bytes);
      im.mime = info.mime;
    }
  }
  // Placed images take the current image-rules type. Only a nonzero type flips y in PlaceAt, and
  // raster images always use y up.
  if (kind == ArtKind::Placed) im.placedType = ImageRulesOf().newPlacedType;
  PlaceAt(im, kind == ArtKind::Placed && im.placedType != 0, pos[0], pos[1]);
  Art* a = NewArtObject(*d, kind);
  *a->image = std::move(im);
  // The new art goes on top inside the current layer's root, and then the document is marked
  // changed.
  Place(a, kPlaceInsideOnTop, d->currentLayer->root);
  NoteDocumentChanged(d);
  return R::Ok;
}

CommandRegistration addPlacedCmd(
    {"add-placed-image", "add-placed-image FILE|none X Y [unlinked]",
     "Places the image file FILE (a Windows path: PNG, JPEG or GIF) linked, on top of the current layer, its "
     "top-left corner at X Y and 1 pt per pixel; \"none\" or \"unlinked\" makes a placed image without link "
     "information (\"none\": 100 x 100 pt).",
     3, 4, true, [](CommandContext& c) { return AddImage(c, ArtKind::Placed); }});

CommandRegistration addRasterCmd(
    {"add-raster-image", "add-raster-image FILE X Y [unlinked]",
     "Embeds the image file FILE as a raster image on top of the current layer, its top-left corner at X Y and 1 pt "
     "per pixel; it remembers FILE as its link unless \"unlinked\".",
     3, 4, true, [](CommandContext& c) { return AddImage(c, ArtKind::Raster); }});

CommandRegistration setPaintCmd(
    {"set-paint", "set-paint POSITION fill|stroke gradient|pattern X Y",
     "Paints the fill or stroke of the path at POSITION with the host's gradient (starting at X Y, running 100 pt "
     "to the right from black to white) or its pattern (a checkerboard whose tiles start at X Y).",
     5, 5, true, [](CommandContext& c) {
       Document* d = Current(c);
       if (d == nullptr) return R::ExpectationFailed;
       Art* a = ArtAtPosition(*d, c.args[0]);
       if (a == nullptr || a->path == nullptr) return Expectation(c, "no path at " + c.args[0]);
       if (c.args[1] != "fill" && c.args[1] != "stroke") return Unusable(c, "fill or stroke");
       if (c.args[2] != "gradient" && c.args[2] != "pattern") return Unusable(c, "gradient or pattern");
       double x = 0, y = 0;
       if (!ParseDouble(c.args[3], &x) || !ParseDouble(c.args[4], &y)) return Unusable(c, "bad point");
       HostColor color{};
       // A gradient is translated to X Y and has its origin there.
       if (c.args[2] == "gradient") {
         color.kind = kColorGradient;
         color.matrix = RealMatrix{1, 0, 0, 1, x, y};
         color.origin = RealPoint{x, y};
       } else {
         // A pattern's translation counts y downwards (see PatternToPage).
         color.kind = kColorPattern;
         color.matrix = RealMatrix{1, 0, 0, 1, x, -y};
       }
       PathStyle& s = a->path->style;
       if (c.args[1] == "fill") {
         // Setting the paint flag turns on a fill or stroke that had none. The other side of the
         // path's style is left as it was.
         s.fillPaint = 1;
         s.fill.color = color;
       } else {
         s.strokePaint = 1;
         s.stroke.color = color;
       }
       NoteDocumentChanged(d);
       return R::Ok;
     }});

CommandRegistration imageRulesCmd(
    {"image-rules", "image-rules PLACED-TYPE [MAX-EMBEDDED-BYTES]",
     "Sets the placed type that linking a file makes (0: the image's space has y up; others: y down) and the "
     "largest file the host embeds (default 64 MiB).",
     1, 2, false, [](CommandContext& c) {
       long type = 0, bytes = 0;
       // The type must fit int16_t, since it is cast to that when stored.
       if (!ParseInt(c.args[0], &type) || type < -32768 || type > 32767) return Unusable(c, "bad placed type");
       ImageRules& rules = ImageRulesOf();
       if (c.args.size() == 2) {
         // A negative count is refused, but 0 is accepted.
         if (!ParseInt(c.args[1], &bytes) || bytes < 0) return Unusable(c, "bad byte count");
         rules.maxEmbeddedBytes = static_cast<size_t>(bytes);
       }
       // The type is stored only after any byte count has parsed, so a bad second argument changes
       // nothing.
       rules.newPlacedType = static_cast<int16_t>(type);
       return R::Ok;
     }});

}  // namespace
}  // namespace host
