// AI Path Style Suite: fill and stroke of path art.
#include "sdk/suites/PathStyle.h"

#include "Host.h"
#include "document/SuiteHelpers.h"

namespace host {
namespace {

// Normalised so that saved files and comparisons see no stray bytes.
PathStyle Clean(const PathStyle& in) {
  PathStyle s{};
  s.fillPaint = in.fillPaint ? 1 : 0;
  s.fill = in.fill;
  s.fill.overprint = in.fill.overprint ? 1 : 0;
  s.strokePaint = in.strokePaint ? 1 : 0;
  s.stroke = in.stroke;
  s.stroke.overprint = in.stroke.overprint ? 1 : 0;
  for (int i = s.stroke.dash.count; i < kMaxDashCount; ++i) s.stroke.dash.lengths[i] = 0;
  s.clip = in.clip ? 1 : 0;
  s.evenOdd = in.evenOdd ? 1 : 0;
  // The host keeps no pattern or gradient objects of its own.
  s.fill.color.pattern = nullptr;
  s.stroke.color.pattern = nullptr;
  return s;
}

SPErr GetCurrentPathStyle(PathStyle* style) {
  HOST_ENTER("PathStyle.GetCurrentPathStyle", "");
  if (style == nullptr) return kBadParameterErr;
  Document* d = CurrentDocument();
  if (d == nullptr) return kNoDocumentErr;
  *style = d->currentStyle;
  return kNoErr;
}

SPErr GetPathStyle(ArtHandle path, PathStyle* style) {
  HOST_ENTER("PathStyle.GetPathStyle", HandleKey(path));
  Art* art = FindArt(path);
  if (art == nullptr) return kInvalidHandleErr;
  if (art->path == nullptr || style == nullptr) return kBadParameterErr;
  *style = art->path->style;
  return kNoErr;
}

SPErr SetPathStyle(ArtHandle path, const PathStyle* style) {
  HOST_ENTER("PathStyle.SetPathStyle", HandleKey(path));
  Art* art = FindArt(path);
  if (art == nullptr) return kInvalidHandleErr;
  if (art->path == nullptr || style == nullptr || !ValidPathStyle(*style)) return kBadParameterErr;
  art->path->style = Clean(*style);
  NoteDocumentChanged(art->doc);
  return kNoErr;
}

AIPathStyleSuite gSuite = {GetCurrentPathStyle, GetPathStyle, SetPathStyle};

void Register(Host& h) {
  h.RegisterSuite(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &gSuite,
                  {"GetCurrentPathStyle", "GetPathStyle", "SetPathStyle"});
}
SuiteRegistration gRegistration("PathStyle", Register);

}  // namespace
}  // namespace host
