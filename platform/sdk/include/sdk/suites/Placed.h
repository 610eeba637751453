#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIPlacedSuite = "AI Placed Suite";
inline constexpr int32_t kAIPlacedSuiteVersion = 1;

// Place-request modes.
constexpr int16_t kPlaceRequestReplaceArt = 1;  // the file takes the place of request.art
// File methods.
constexpr int16_t kPlaceEmbed = 0;  // the result is a raster holding a copy of the file
constexpr int16_t kPlaceLink = 1;   // the result is a placed image linked to the file

struct PlaceRequest {
  int16_t mode;               // kPlaceRequestReplaceArt
  ArtHandle art;              // the art that is replaced (disposed of on success)
  FilePathRef file;           // PNG, JPEG or GIF
  int16_t fileMethod;         // kPlaceEmbed or kPlaceLink
  int32_t templateOption;     // must be 0
  int32_t showOptionsDialog;  // must be 0
  ArtHandle result;           // out: the new art, standing where request.art stood
};

// Placed (linked) images. The image's bounding box lies in its own space,
// which the matrix maps into the document. Placed type 0 has y up in that
// space (the picture's top row at the box's top); any other type has y down
// (the top row at the box's bottom, so a matrix for it flips y).
struct AIPlacedSuite {
  // On success the replaced art is gone and request->result names the new
  // art. A file that cannot be read or is no image fails (nothing changes).
  SPErr (*ExecPlaceRequest)(PlaceRequest* request);
  SPErr (*GetPlacedBoundingBox)(ArtHandle placed, RealRect* box);
  SPErr (*GetPlacedType)(ArtHandle placed, int16_t* placedType);
  SPErr (*GetPlacedMatrix)(ArtHandle placed, RealMatrix* matrix);
  SPErr (*SetPlacedMatrix)(ArtHandle placed, const RealMatrix* matrix);
  // A new path owned by the caller; kNotFoundErr when the image has no link.
  SPErr (*GetPlacedFilePath)(ArtHandle placed, FilePathRef* path);
};
