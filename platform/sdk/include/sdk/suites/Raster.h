#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/DocumentTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIRasterSuite = "AI Raster Suite";
inline constexpr int32_t kAIRasterSuiteVersion = 1;

// Raster (embedded) images. Their space has y up, the picture's top row at
// the bounds' top; the matrix maps it into the document. A raster embedded
// from a file remembers that file as its link.
struct AIRasterSuite {
  SPErr (*GetRasterMatrix)(ArtHandle raster, RealMatrix* matrix);
  SPErr (*SetRasterMatrix)(ArtHandle raster, const RealMatrix* matrix);
  SPErr (*GetRasterBounds)(ArtHandle raster, RealRect* bounds);
  SPErr (*GetRasterFileLink)(ArtHandle raster, int32_t* hasLink);
  // A new path owned by the caller; kNotFoundErr when there is no link.
  SPErr (*GetRasterFilePath)(ArtHandle raster, FilePathRef* path);
};
