// AI Transform Art Suite.
#include "sdk/suites/TransformArt.h"

#include <cstdio>

#include "Host.h"
#include "document/SuiteHelpers.h"

namespace host {
namespace {

// Paint origins follow the art when any bit beside kTransformObjects asks for it.
void MovePaint(Art* art, const RealMatrix& m) {
  // Only path art has fill and stroke colors to move; other art just passes the move on to its
  // children.
  if (art->path) {
    for (HostColor* c : {&art->path->style.fill.color, &art->path->style.stroke.color}) {
      if (c->kind == kColorGradient) {
        // A gradient takes the move both in its matrix and in its origin point.
        c->matrix = Concat(c->matrix, m);
        c->origin = Apply(m, c->origin);
      } else if (c->kind == kColorPattern) {
        // A pattern's transform counts y downwards: the move in its terms.
        const RealMatrix flipped{m.a, -m.b, -m.c, m.d, m.tx, -m.ty};
        c->matrix = Concat(c->matrix, flipped);
      }
    }
  }
  // Recursion carries the paint move through the whole subtree.
  for (Art* child = art->firstChild; child != nullptr; child = child->next) MovePaint(child, m);
}

SPErr TransformArt(ArtHandle handle, const RealMatrix* matrix, double lineScale, int32_t flags) {
  char key[48];
  // The log key holds the handle key and the flags in hex; snprintf cuts it to fit the 48 bytes.
  std::snprintf(key, sizeof key, "%s flags 0x%X", HandleKey(handle).c_str(), static_cast<unsigned>(flags));
  HOST_ENTER("TransformArt.TransformArt", key);
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (matrix == nullptr || !Finite(*matrix) || !Finite(lineScale)) return kBadParameterErr;
  // Finiteness is checked for the whole tree before any change, paint included when it will move,
  // so a rejected transform leaves the art untouched.
  if (!TransformKeepsFinite(art, *matrix, (flags & ~kTransformObjects) != 0)) return kBadParameterErr;
  TransformArtTree(art, *matrix);
  // Paint moves only when flags hold a bit other than kTransformObjects: kTransformObjects alone
  // moves shapes but leaves gradients and patterns in place.
  if (flags & ~kTransformObjects) MovePaint(art, *matrix);
  NoteDocumentChanged(art->doc);
  return kNoErr;
}

AITransformArtSuite gSuite = {TransformArt};

void Register(Host& h) {
  h.RegisterSuite(kAITransformArtSuite, kAITransformArtSuiteVersion, &gSuite, {"TransformArt"});
}
SuiteRegistration gRegistration("TransformArt", Register);

}  // namespace
}  // namespace host
