// AI Path Suite: segments and the closed flag of path art.
#include "sdk/suites/Path.h"

#include "Host.h"
#include "document/SuiteHelpers.h"

namespace host {
namespace {

// More segments than any path of the system needs; guards against garbage counts.
constexpr int32_t kMaxSegments = 1 << 20;

PathData* PathOf(ArtHandle handle, SPErr* err) {
  Art* art = FindArt(handle);
  *err = art == nullptr ? kInvalidHandleErr : art->path == nullptr ? kBadParameterErr : kNoErr;
  return art && art->path ? art->path.get() : nullptr;
}

bool Finite(const PathSegment& s) { return host::Finite(s.p) && host::Finite(s.in) && host::Finite(s.out); }

SPErr GetPathSegmentCount(ArtHandle path, int32_t* count) {
  HOST_ENTER("Path.GetPathSegmentCount", HandleKey(path));
  SPErr err;
  PathData* p = PathOf(path, &err);
  if (p == nullptr) return err;
  if (count == nullptr) return kBadParameterErr;
  *count = static_cast<int32_t>(p->segments.size());
  return kNoErr;
}

SPErr SetPathSegmentCount(ArtHandle path, int32_t count) {
  HOST_ENTER("Path.SetPathSegmentCount", HandleKey(path));
  SPErr err;
  PathData* p = PathOf(path, &err);
  if (p == nullptr) return err;
  if (count < 0 || count > kMaxSegments) return kBadParameterErr;
  PathSegment fill{};
  fill.corner = 1;
  if (!p->segments.empty()) fill.p = fill.in = fill.out = p->segments.back().p;
  p->segments.resize(static_cast<size_t>(count), fill);
  NoteDocumentChanged(FindArt(path)->doc);
  return kNoErr;
}

SPErr GetPathSegments(ArtHandle path, int32_t first, int32_t count, PathSegment* segments) {
  HOST_ENTER("Path.GetPathSegments", HandleKey(path));
  SPErr err;
  PathData* p = PathOf(path, &err);
  if (p == nullptr) return err;
  const int64_t size = static_cast<int64_t>(p->segments.size());
  if (first < 0 || count < 0 || first + int64_t{count} > size || (count > 0 && segments == nullptr))
    return kBadParameterErr;
  for (int32_t i = 0; i < count; ++i) segments[i] = p->segments[static_cast<size_t>(first + i)];
  return kNoErr;
}

SPErr SetPathSegments(ArtHandle path, int32_t first, int32_t count, const PathSegment* segments) {
  HOST_ENTER("Path.SetPathSegments", HandleKey(path));
  SPErr err;
  PathData* p = PathOf(path, &err);
  if (p == nullptr) return err;
  const int64_t size = static_cast<int64_t>(p->segments.size());
  if (first < 0 || count < 0 || first > size || first + int64_t{count} > kMaxSegments ||
      (count > 0 && segments == nullptr))
    return kBadParameterErr;
  for (int32_t i = 0; i < count; ++i)
    if (!Finite(segments[i])) return kBadParameterErr;
  if (first + int64_t{count} > size) p->segments.resize(static_cast<size_t>(first + count));
  for (int32_t i = 0; i < count; ++i) {
    PathSegment s = segments[i];
    s.corner = s.corner ? 1 : 0;
    p->segments[static_cast<size_t>(first + i)] = s;
  }
  // A frame's path moved or reshaped: its text is laid out anew.
  if (Art* frame = FindArt(path); frame->frameOf != 0)
    if (Art* text = FindArtById(frame->frameOf)) MarkTextChanged(text);
  NoteDocumentChanged(FindArt(path)->doc);
  return kNoErr;
}

SPErr GetPathClosed(ArtHandle path, int32_t* closed) {
  HOST_ENTER("Path.GetPathClosed", HandleKey(path));
  SPErr err;
  PathData* p = PathOf(path, &err);
  if (p == nullptr) return err;
  if (closed == nullptr) return kBadParameterErr;
  *closed = p->closed ? 1 : 0;
  return kNoErr;
}

SPErr SetPathClosed(ArtHandle path, int32_t closed) {
  HOST_ENTER("Path.SetPathClosed", HandleKey(path));
  SPErr err;
  PathData* p = PathOf(path, &err);
  if (p == nullptr) return err;
  p->closed = closed != 0;
  NoteDocumentChanged(FindArt(path)->doc);
  return kNoErr;
}

AIPathSuite gSuite = {GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                      SetPathSegments,     GetPathClosed,       SetPathClosed};

void Register(Host& h) {
  h.RegisterSuite(kAIPathSuite, kAIPathSuiteVersion, &gSuite,
                  {"GetPathSegmentCount", "SetPathSegmentCount", "GetPathSegments", "SetPathSegments", "GetPathClosed",
                   "SetPathClosed"});
}
SuiteRegistration gRegistration("Path", Register);

}  // namespace
}  // namespace host
