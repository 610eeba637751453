// AI Placed Suite and AI Raster Suite: linked and embedded images, and the
// place request that puts an image file where an art stood.
#include <cstdio>
#include <fstream>

#include "Host.h"
#include "Paths.h"
#include "document/SuiteHelpers.h"
#include "document/Undo.h"
#include "sdk/suites/Placed.h"
#include "sdk/suites/Raster.h"

namespace host {
namespace {

ImageData* ImageOf(ArtHandle handle, ArtKind kind, SPErr* err) {
  Art* art = FindArt(handle);
  *err = art == nullptr ? kInvalidHandleErr : art->kind != kind ? kBadParameterErr : kNoErr;
  return *err == kNoErr ? art->image.get() : nullptr;
}

// The file's bytes, up to limit + 1 of them so that a larger file is seen.
bool ReadLocalFile(const std::string& local, size_t limit, std::string* out) {
  std::ifstream in(local, std::ios::binary);
  if (!in) return false;
  out->clear();
  char buf[65536];
  while (in && out->size() <= limit) {
    in.read(buf, sizeof buf);
    out->append(buf, static_cast<size_t>(in.gcount()));
  }
  return !in.bad();
}

SPErr ExecPlaceRequest(PlaceRequest* request) {
  HOST_ENTER("Placed.ExecPlaceRequest", request ? std::to_string(request->fileMethod) : "");
  if (request == nullptr) return kBadParameterErr;
  request->result = nullptr;
  Art* old = FindArt(request->art);
  if (old == nullptr) return kInvalidHandleErr;
  if (request->mode != kPlaceRequestReplaceArt || (old->kind != ArtKind::Placed && old->kind != ArtKind::Raster) ||
      (request->fileMethod != kPlaceLink && request->fileMethod != kPlaceEmbed) || request->templateOption != 0 ||
      request->showOptionsDialog != 0)
    return kBadParameterErr;
  std::string windowsPath;
  if (!HostFilePathText(request->file, &windowsPath)) return kInvalidHandleErr;
  const std::string local = LocalPath(windowsPath);
  const ImageRules& rules = ImageRulesOf();
  std::string bytes;
  ImageFileInfo info;
  if (local.empty() || !ReadLocalFile(local, rules.maxEmbeddedBytes, &bytes)) return kNotFoundErr;
  if (bytes.size() > rules.maxEmbeddedBytes || !ReadImageFileInfo(bytes, &info)) return kBadParameterErr;

  const bool link = request->fileMethod == kPlaceLink;
  Art* art = NewArtObject(*old->doc, link ? ArtKind::Placed : ArtKind::Raster);
  ImageData& image = *art->image;
  image.link = windowsPath;
  image.placedType = link ? rules.newPlacedType : 0;
  image.bounds = RealRect{0, static_cast<double>(info.height), static_cast<double>(info.width), 0};
  // The new image stands where the old one stood, at the old one's scale.
  image.matrix = old->image->matrix;
  if (!link) {
    image.embedded = std::move(bytes);
    image.mime = info.mime;
  }
  if (SPErr e = Place(art, kPlaceAbove, old)) {
    DisposeArtTree(art);
    return e;
  }
  const bool selected = SelectedInTree(old);
  Document* d = old->doc;
  DisposeArtTree(old);
  request->result = HandleOfArt(art);
  NoteDocumentChanged(d);
  if (selected) NoteSelectionChanged();
  return kNoErr;
}

SPErr GetPlacedBoundingBox(ArtHandle placed, RealRect* box) {
  HOST_ENTER("Placed.GetPlacedBoundingBox", HandleKey(placed));
  SPErr err;
  ImageData* image = ImageOf(placed, ArtKind::Placed, &err);
  if (image == nullptr) return err;
  if (box == nullptr) return kBadParameterErr;
  *box = image->bounds;
  return kNoErr;
}

SPErr GetPlacedType(ArtHandle placed, int16_t* placedType) {
  HOST_ENTER("Placed.GetPlacedType", HandleKey(placed));
  SPErr err;
  ImageData* image = ImageOf(placed, ArtKind::Placed, &err);
  if (image == nullptr) return err;
  if (placedType == nullptr) return kBadParameterErr;
  *placedType = image->placedType;
  return kNoErr;
}

SPErr GetMatrix(ArtHandle art, ArtKind kind, RealMatrix* matrix) {
  SPErr err;
  ImageData* image = ImageOf(art, kind, &err);
  if (image == nullptr) return err;
  if (matrix == nullptr) return kBadParameterErr;
  *matrix = image->matrix;
  return kNoErr;
}

SPErr SetMatrix(ArtHandle art, ArtKind kind, const RealMatrix* matrix) {
  SPErr err;
  ImageData* image = ImageOf(art, kind, &err);
  if (image == nullptr) return err;
  if (matrix == nullptr || !Finite(*matrix)) return kBadParameterErr;
  NoteModelChange();
  image->matrix = *matrix;
  NoteDocumentChanged(FindArt(art)->doc);
  return kNoErr;
}

SPErr FilePath(ArtHandle art, ArtKind kind, FilePathRef* path) {
  SPErr err;
  ImageData* image = ImageOf(art, kind, &err);
  if (image == nullptr) return err;
  if (path == nullptr) return kBadParameterErr;
  *path = nullptr;
  if (image->link.empty()) return kNotFoundErr;
  return NewHostFilePath(image->link, path);
}

SPErr GetPlacedMatrix(ArtHandle placed, RealMatrix* matrix) {
  HOST_ENTER("Placed.GetPlacedMatrix", HandleKey(placed));
  return GetMatrix(placed, ArtKind::Placed, matrix);
}
SPErr SetPlacedMatrix(ArtHandle placed, const RealMatrix* matrix) {
  HOST_ENTER("Placed.SetPlacedMatrix", HandleKey(placed));
  return SetMatrix(placed, ArtKind::Placed, matrix);
}
SPErr GetPlacedFilePath(ArtHandle placed, FilePathRef* path) {
  HOST_ENTER("Placed.GetPlacedFilePath", HandleKey(placed));
  return FilePath(placed, ArtKind::Placed, path);
}

SPErr GetRasterMatrix(ArtHandle raster, RealMatrix* matrix) {
  HOST_ENTER("Raster.GetRasterMatrix", HandleKey(raster));
  return GetMatrix(raster, ArtKind::Raster, matrix);
}
SPErr SetRasterMatrix(ArtHandle raster, const RealMatrix* matrix) {
  HOST_ENTER("Raster.SetRasterMatrix", HandleKey(raster));
  return SetMatrix(raster, ArtKind::Raster, matrix);
}
SPErr GetRasterBounds(ArtHandle raster, RealRect* bounds) {
  HOST_ENTER("Raster.GetRasterBounds", HandleKey(raster));
  SPErr err;
  ImageData* image = ImageOf(raster, ArtKind::Raster, &err);
  if (image == nullptr) return err;
  if (bounds == nullptr) return kBadParameterErr;
  *bounds = image->bounds;
  return kNoErr;
}
SPErr GetRasterFileLink(ArtHandle raster, int32_t* hasLink) {
  HOST_ENTER("Raster.GetRasterFileLink", HandleKey(raster));
  SPErr err;
  ImageData* image = ImageOf(raster, ArtKind::Raster, &err);
  if (image == nullptr) return err;
  if (hasLink == nullptr) return kBadParameterErr;
  *hasLink = image->link.empty() ? 0 : 1;
  return kNoErr;
}
SPErr GetRasterFilePath(ArtHandle raster, FilePathRef* path) {
  HOST_ENTER("Raster.GetRasterFilePath", HandleKey(raster));
  return FilePath(raster, ArtKind::Raster, path);
}

AIPlacedSuite gPlaced = {ExecPlaceRequest, GetPlacedBoundingBox, GetPlacedType,
                         GetPlacedMatrix,  SetPlacedMatrix,      GetPlacedFilePath};
AIRasterSuite gRaster = {GetRasterMatrix, SetRasterMatrix, GetRasterBounds, GetRasterFileLink, GetRasterFilePath};

void Register(Host& h) {
  h.RegisterSuite(kAIPlacedSuite, kAIPlacedSuiteVersion, &gPlaced,
                  {"ExecPlaceRequest", "GetPlacedBoundingBox", "GetPlacedType", "GetPlacedMatrix", "SetPlacedMatrix",
                   "GetPlacedFilePath"});
  h.RegisterSuite(kAIRasterSuite, kAIRasterSuiteVersion, &gRaster,
                  {"GetRasterMatrix", "SetRasterMatrix", "GetRasterBounds", "GetRasterFileLink", "GetRasterFilePath"});
}
SuiteRegistration gRegistration("Images", Register);

}  // namespace
}  // namespace host
