// AI Text Frame Suite: text art and the way into the text engine.
#include "sdk/suites/TextFrame.h"

#include "Host.h"
#include "document/SuiteHelpers.h"
#include "document/TextEngine.h"

namespace host {
namespace {

// Resolves a handle to text art and says why it can't. No art for the handle gives
// kInvalidHandleErr. Art without a text record gives kBadParameterErr. Otherwise the result is
// kNoErr with the art returned, and every caller below passes err on unchanged when the result is
// null.
Art* TextOf(ArtHandle handle, SPErr* err) {
  Art* art = FindArt(handle);
  *err = art == nullptr ? kInvalidHandleErr : art->text == nullptr ? kBadParameterErr : kNoErr;
  return art && art->text ? art : nullptr;
}

// Clears the output before any other check, so every failure after the null test leaves *newText
// null.
SPErr NewPointText(int16_t paintOrder, ArtHandle reference, int16_t orientation, RealPoint anchor, ArtHandle* newText) {
  HOST_ENTER("TextFrame.NewPointText", "");
  if (newText == nullptr) return kBadParameterErr;
  *newText = nullptr;
  // Orientation must be one of the two constants, and the anchor must be finite before anything is
  // created.
  if ((orientation != kHorizontalText && orientation != kVerticalText) || !Finite(anchor)) return kBadParameterErr;
  SPErr err;
  // The art that paintOrder places the new object against; its document becomes the owner of the
  // new text art.
  Art* ref = ResolveReference(reference, paintOrder, &err);
  if (ref == nullptr) return err;
  Art* art = NewArtObject(*ref->doc, ArtKind::Text);
  art->text->frameType = kPointTextFrame;
  art->text->orientation = orientation;
  // The anchor is kept only as the translation of an otherwise identity matrix, which is where
  // GetPointAnchor reads it back.
  art->text->matrix = RealMatrix{1, 0, 0, 1, anchor.x, anchor.y};
  // A failed placement disposes the unplaced tree. The handle is published and the document marked
  // changed only after Place succeeds.
  if (SPErr e = Place(art, paintOrder, ref)) {
    DisposeArtTree(art);
    return e;
  }
  *newText = HandleOfArt(art);
  NoteDocumentChanged(art->doc);
  return kNoErr;
}

SPErr GetFrameType(ArtHandle text, int16_t* type) {
  HOST_ENTER("TextFrame.GetFrameType", HandleKey(text));
  SPErr err;
  Art* art = TextOf(text, &err);
  if (art == nullptr) return err;
  // The handle is checked before the output pointer, so a bad handle with a null output still
  // reports the handle error.
  if (type == nullptr) return kBadParameterErr;
  *type = art->text->frameType;
  return kNoErr;
}

SPErr GetOrientation(ArtHandle text, int16_t* orientation) {
  HOST_ENTER("TextFrame.GetOrientation", HandleKey(text));
  SPErr err;
  Art* art = TextOf(text, &err);
  if (art == nullptr) return err;
  if (orientation == nullptr) return kBadParameterErr;
  *orientation = art->text->orientation;
  return kNoErr;
}

SPErr GetFramePath(ArtHandle text, ArtHandle* path) {
  HOST_ENTER("TextFrame.GetFramePath", HandleKey(text));
  if (path == nullptr) return kBadParameterErr;
  *path = nullptr;
  SPErr err;
  Art* art = TextOf(text, &err);
  if (art == nullptr) return err;
  *path = HandleOfArt(FindArtById(art->text->pathArt));
  return kNoErr;
}

SPErr GetPointAnchor(ArtHandle text, RealPoint* anchor) {
  HOST_ENTER("TextFrame.GetPointAnchor", HandleKey(text));
  SPErr err;
  Art* art = TextOf(text, &err);
  if (art == nullptr) return err;
  if (anchor == nullptr) return kBadParameterErr;
  *anchor = RealPoint{art->text->matrix.tx, art->text->matrix.ty};
  return kNoErr;
}

SPErr GetATETextRange(ArtHandle text, ATETextRangeRef* range) {
  HOST_ENTER("TextFrame.GetATETextRange", HandleKey(text));
  if (range == nullptr) return kBadParameterErr;
  *range = nullptr;
  SPErr err;
  Art* art = TextOf(text, &err);
  if (art == nullptr) return err;
  *range = NewTextRangeRef(art->id, 0, static_cast<int32_t>(art->text->story->text.size()));
  return kNoErr;
}

SPErr GetATETextFrame(ArtHandle text, ATETextFrameRef* frame) {
  HOST_ENTER("TextFrame.GetATETextFrame", HandleKey(text));
  if (frame == nullptr) return kBadParameterErr;
  *frame = nullptr;
  SPErr err;
  Art* art = TextOf(text, &err);
  if (art == nullptr) return err;
  *frame = NewTextFrameRef(art->id);
  return kNoErr;
}

SPErr GetArtFromATEFrame(ATETextFrameRef frame, ArtHandle* text) {
  HOST_ENTER("TextFrame.GetArtFromATEFrame", "");
  if (text == nullptr) return kBadParameterErr;
  *text = nullptr;
  uintptr_t id = 0;
  // FrameArtOf gives back the id stored in the reference. The id value itself becomes the handle,
  // with no art lookup here.
  if (!FrameArtOf(frame, &id)) return kInvalidHandleErr;
  *text = reinterpret_cast<ArtHandle>(id);
  return kNoErr;
}

// Function order must follow the fields of AITextFrameSuite; the name list given at registration
// repeats the same order.
AITextFrameSuite gSuite = {NewPointText,   GetFrameType,    GetOrientation,  GetFramePath,
                           GetPointAnchor, GetATETextRange, GetATETextFrame, GetArtFromATEFrame};

void Register(Host& h) {
  // Publishes the table under the suite's name and version, together with the names of its eight
  // calls.
  h.RegisterSuite(kAITextFrameSuite, kAITextFrameSuiteVersion, &gSuite,
                  {"NewPointText", "GetFrameType", "GetOrientation", "GetFramePath", "GetPointAnchor",
                   "GetATETextRange", "GetATETextFrame", "GetArtFromATEFrame"});
}
SuiteRegistration gRegistration("TextFrame", Register);

}  // namespace
}  // namespace host
