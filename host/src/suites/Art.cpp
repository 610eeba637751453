// AI Art Suite: creating, copying, moving, disposing of and walking art.
#include "sdk/suites/Art.h"

#include "Host.h"
#include "document/SuiteHelpers.h"

namespace host {
namespace {

// Gives the label used when entering NewArt. Any type outside the four listed is traced as
// "other".
const char* TypeKey(int16_t type) {
  switch (type) {
    case kGroupArt:
      return "group";
    case kPathArt:
      return "path";
    case kCompoundPathArt:
      return "compound";
    case kPlacedArt:
      return "placed";
    default:
      return "other";
  }
}

// The output is set to null before any other check, so it is null on every later failure. The new
// object is created in the reference's document. If Place refuses, the object is disposed so that
// nothing is left behind.
SPErr NewArt(int16_t type, int16_t paintOrder, ArtHandle reference, ArtHandle* newArt) {
  HOST_ENTER("Art.NewArt", TypeKey(type));
  if (newArt == nullptr) return kBadParameterErr;
  *newArt = nullptr;
  // A new placed art has no file yet: a place request replaces it.
  if (type != kGroupArt && type != kPathArt && type != kCompoundPathArt && type != kPlacedArt) return kBadParameterErr;
  SPErr err;
  Art* ref = ResolveReference(reference, paintOrder, &err);
  if (ref == nullptr) return err;
  Art* art = NewArtObject(*ref->doc, static_cast<ArtKind>(type));
  if (SPErr e = Place(art, paintOrder, ref)) {
    DisposeArtTree(art);
    return e;
  }
  *newArt = HandleOfArt(art);
  NoteDocumentChanged(art->doc);
  return kNoErr;
}

// Layer roots cannot be disposed. Selection is checked before the tree is gone, and a selection
// notice is sent only when selected art was removed.
SPErr DisposeArt(ArtHandle handle) {
  HOST_ENTER("Art.DisposeArt", HandleKey(handle));
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (art->IsLayerRoot()) return kBadParameterErr;
  const bool selected = SelectedInTree(art);
  Document* d = art->doc;
  DisposeArtTree(art);
  NoteDocumentChanged(d);
  if (selected) NoteSelectionChanged();
  return kNoErr;
}

// The reference must be in the same document as the source, because the copy is made in the
// source's document.
SPErr DuplicateArt(ArtHandle handle, int16_t paintOrder, ArtHandle reference, ArtHandle* newArt) {
  HOST_ENTER("Art.DuplicateArt", HandleKey(handle));
  if (newArt == nullptr) return kBadParameterErr;
  *newArt = nullptr;
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  SPErr err;
  Art* ref = ResolveReference(reference, paintOrder, &err);
  if (ref == nullptr) return err;
  if (ref->doc != art->doc) return kBadParameterErr;
  Art* copy = DuplicateArtTree(art, *art->doc);
  if (SPErr e = Place(copy, paintOrder, ref)) {
    DisposeArtTree(copy);
    return e;
  }
  *newArt = HandleOfArt(copy);
  NoteDocumentChanged(copy->doc);
  return kNoErr;
}

// Unlike NewArt and DuplicateArt, the reference is looked up with FindArt rather than
// ResolveReference. An unknown reference therefore gives kInvalidHandleErr.
SPErr ReorderArt(ArtHandle handle, int16_t paintOrder, ArtHandle reference) {
  HOST_ENTER("Art.ReorderArt", HandleKey(handle));
  Art* art = FindArt(handle);
  Art* ref = FindArt(reference);
  if (art == nullptr || ref == nullptr) return kInvalidHandleErr;
  // Place refuses before it unlinks, so a refused move leaves the art where it was.
  if (SPErr e = Place(art, paintOrder, ref)) return e;
  NoteDocumentChanged(art->doc);
  return kNoErr;
}

// An unknown handle is not an error here: it reports 0.
SPErr ValidArt(ArtHandle handle, int32_t* valid) {
  HOST_ENTER("Art.ValidArt", HandleKey(handle));
  if (valid == nullptr) return kBadParameterErr;
  *valid = FindArt(handle) != nullptr ? 1 : 0;
  return kNoErr;
}

// The handle is checked before the output pointer. A bad handle with a null output therefore gives
// kInvalidHandleErr.
SPErr GetArtType(ArtHandle handle, int16_t* type) {
  HOST_ENTER("Art.GetArtType", HandleKey(handle));
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (type == nullptr) return kBadParameterErr;
  *type = static_cast<int16_t>(art->kind);
  return kNoErr;
}

// Shared by the four tree walks. It nulls the output, checks the handle, then returns the handle
// of whatever linked art pick chooses.
template <typename F>
SPErr Neighbour(ArtHandle handle, ArtHandle* out, F pick) {
  if (out == nullptr) return kBadParameterErr;
  *out = nullptr;
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  *out = HandleOfArt(pick(art));
  return kNoErr;
}

SPErr GetArtParent(ArtHandle handle, ArtHandle* parent) {
  HOST_ENTER("Art.GetArtParent", HandleKey(handle));
  return Neighbour(handle, parent, [](Art* a) { return a->parent; });
}
SPErr GetArtFirstChild(ArtHandle handle, ArtHandle* child) {
  HOST_ENTER("Art.GetArtFirstChild", HandleKey(handle));
  return Neighbour(handle, child, [](Art* a) { return a->firstChild; });
}
SPErr GetArtSibling(ArtHandle handle, ArtHandle* sibling) {
  HOST_ENTER("Art.GetArtSibling", HandleKey(handle));
  return Neighbour(handle, sibling, [](Art* a) { return a->next; });
}
SPErr GetArtPriorSibling(ArtHandle handle, ArtHandle* sibling) {
  HOST_ENTER("Art.GetArtPriorSibling", HandleKey(handle));
  return Neighbour(handle, sibling, [](Art* a) { return a->prev; });
}

// Only the masked bits are reported. For example, attrs Selected|Locked with mask Locked gives
// Locked.
SPErr GetArtUserAttr(ArtHandle handle, int32_t mask, int32_t* attributes) {
  HOST_ENTER("Art.GetArtUserAttr", HandleKey(handle));
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (attributes == nullptr) return kBadParameterErr;
  *attributes = art->attrs & mask;
  return kNoErr;
}

SPErr SetArtUserAttr(ArtHandle handle, int32_t mask, int32_t attributes) {
  HOST_ENTER("Art.SetArtUserAttr", HandleKey(handle));
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  // Any mask bit outside these four is refused before anything changes.
  constexpr int32_t kKnown = kArtSelected | kArtLocked | kArtHidden | kArtGuide;
  if ((mask & ~kKnown) != 0) return kBadParameterErr;
  // Only setting the guide bit needs a path. Clearing it is allowed on any kind.
  if ((mask & kArtGuide) && (attributes & kArtGuide) && art->kind != ArtKind::Path) return kBadParameterErr;
  // Selection covers the whole subtree. changed is computed before SetSelectedTree, so the notice
  // goes out only if some art actually flips. For example, selecting an unselected group whose
  // children are all selected still counts as a change.
  if (mask & kArtSelected) {
    const bool on = (attributes & kArtSelected) != 0;
    bool changed = false;
    auto visit = [&](Art* a) { changed = changed || ((a->attrs & kArtSelected) != 0) != on; };
    visit(art);
    if (art->firstChild) WalkArt(art->firstChild, visit);
    SetSelectedTree(art, on);
    if (changed) NoteSelectionChanged();
  }
  // The other bits apply to this art alone. The document is marked changed only when a masked bit
  // really differs.
  const int32_t other = mask & ~kArtSelected;
  if (other != 0 && (art->attrs & other) != (attributes & other)) {
    art->attrs = (art->attrs & ~other) | (attributes & other);
    NoteDocumentChanged(art->doc);
  }
  return kNoErr;
}

SPErr GetArtBounds(ArtHandle handle, RealRect* bounds) {
  HOST_ENTER("Art.GetArtBounds", HandleKey(handle));
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (bounds == nullptr) return kBadParameterErr;
  // Art without extent has no bounds; a rectangle at the origin would pass for one.
  RealRect r{};
  // When there is no extent, the result is kNotFoundErr and *bounds is left as the caller had it.
  if (!ArtBounds(art, &r)) return kNotFoundErr;
  *bounds = r;
  return kNoErr;
}

SPErr IsArtLayerGroup(ArtHandle handle, int32_t* isLayerGroup) {
  HOST_ENTER("Art.IsArtLayerGroup", HandleKey(handle));
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  if (isLayerGroup == nullptr) return kBadParameterErr;
  *isLayerGroup = art->IsLayerRoot() ? 1 : 0;
  return kNoErr;
}

SPErr GetArtLayer(ArtHandle handle, LayerHandle* layer) {
  HOST_ENTER("Art.GetArtLayer", HandleKey(handle));
  if (layer == nullptr) return kBadParameterErr;
  *layer = nullptr;
  Art* art = FindArt(handle);
  if (art == nullptr) return kInvalidHandleErr;
  *layer = HandleOfLayer(LayerOf(art));
  return kNoErr;
}

// Needs a current document, and sends a selection notice only when DeselectAllIn reports that
// something changed.
SPErr DeselectAll() {
  HOST_ENTER("Art.DeselectAll", "");
  Document* d = CurrentDocument();
  if (d == nullptr) return kNoDocumentErr;
  if (DeselectAllIn(*d)) NoteSelectionChanged();
  return kNoErr;
}

// The entries follow the suite structure's order, and the name list in Register follows the same
// order.
AIArtSuite gSuite = {NewArt,       DisposeArt,       DuplicateArt,  ReorderArt,         ValidArt,       GetArtType,
                     GetArtParent, GetArtFirstChild, GetArtSibling, GetArtPriorSibling, GetArtUserAttr, SetArtUserAttr,
                     GetArtBounds, IsArtLayerGroup,  GetArtLayer,   DeselectAll};

void Register(Host& h) {
  h.RegisterSuite(kAIArtSuite, kAIArtSuiteVersion, &gSuite,
                  {"NewArt", "DisposeArt", "DuplicateArt", "ReorderArt", "ValidArt", "GetArtType", "GetArtParent",
                   "GetArtFirstChild", "GetArtSibling", "GetArtPriorSibling", "GetArtUserAttr", "SetArtUserAttr",
                   "GetArtBounds", "IsArtLayerGroup", "GetArtLayer", "DeselectAll"});
}
// Built during static initialization, which is how the suite is registered under "Art".
SuiteRegistration gRegistration("Art", Register);

}  // namespace
}  // namespace host
