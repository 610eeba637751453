// AI Document Suite and the document list the host keeps.
#include "sdk/suites/Document.h"

#include <algorithm>
#include <vector>

#include "DocumentFiles.h"
#include "Documents.h"
#include "Host.h"
#include "document/TextEngine.h"

namespace host {
namespace {

SPErr GetCurrentDocument(DocumentHandle* document) {
  HOST_ENTER("Document.GetCurrentDocument", "");
  if (document == nullptr) return kBadParameterErr;
  *document = nullptr;
  Document* d = Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *document = HandleOf(d);
  return kNoErr;
}

SPErr GetRulerUnits(int16_t* units) {
  HOST_ENTER("Document.GetRulerUnits", "");
  if (units == nullptr) return kBadParameterErr;
  Document* d = Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *units = d->rulerUnits;
  return kNoErr;
}

SPErr RedrawDocument() {
  HOST_ENTER("Document.RedrawDocument", "");
  Document* d = Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  RedrawText(*d);
  return kNoErr;
}

SPErr GetAlignToPixelGrid(int32_t* on) {
  HOST_ENTER("Document.GetAlignToPixelGrid", "");
  if (on == nullptr) return kBadParameterErr;
  Document* d = Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  *on = d->pixelGrid ? 1 : 0;
  return kNoErr;
}

SPErr SetAlignToPixelGrid(int32_t on) {
  HOST_ENTER("Document.SetAlignToPixelGrid", on ? "1" : "0");
  Document* d = Documents().Current();
  if (d == nullptr) return kNoDocumentErr;
  if (d->pixelGrid != (on != 0)) {
    d->pixelGrid = on != 0;
    NoteDocumentChanged(d);
  }
  return kNoErr;
}

// The focused text of the front document, when it still exists.
Art* FocusedText(Document** doc) {
  *doc = Documents().Current();
  if (*doc == nullptr || (*doc)->textFocus == 0) return nullptr;
  Art* a = FindArtById((*doc)->textFocus);
  return a != nullptr && a->text && a->doc == *doc ? a : nullptr;
}

SPErr HasTextFocus(int32_t* has) {
  HOST_ENTER("Document.HasTextFocus", "");
  if (has == nullptr) return kBadParameterErr;
  Document* d = nullptr;
  *has = FocusedText(&d) != nullptr ? 1 : 0;
  return d == nullptr ? kNoDocumentErr : kNoErr;
}

SPErr GetTextFocus(ATEStoryRef* story) {
  HOST_ENTER("Document.GetTextFocus", "");
  if (story == nullptr) return kBadParameterErr;
  *story = nullptr;
  Document* d = nullptr;
  Art* a = FocusedText(&d);
  if (d == nullptr) return kNoDocumentErr;
  if (a == nullptr) return kNotFoundErr;
  *story = NewStoryRef(a->id);
  return kNoErr;
}

// The selection's spans in the focused story, in their order.
std::vector<TextSpan> FocusSpans(Document* d, Art* a) {
  std::vector<TextSpan> out;
  const int32_t n = static_cast<int32_t>(a->text->story->text.size());
  for (const TextSpan& t : d->textSelection)
    if (t.art == a->id) out.push_back(TextSpan{t.art, std::min(t.start, n), std::min(t.end, n)});
  return out;
}

SPErr CountTextSelectionRanges(int32_t* count) {
  HOST_ENTER("Document.CountTextSelectionRanges", "");
  if (count == nullptr) return kBadParameterErr;
  *count = 0;
  Document* d = nullptr;
  Art* a = FocusedText(&d);
  if (d == nullptr) return kNoDocumentErr;
  if (a == nullptr) return kNotFoundErr;
  *count = static_cast<int32_t>(FocusSpans(d, a).size());
  return kNoErr;
}

SPErr GetTextSelectionRange(int32_t index, ATETextRangeRef* range) {
  HOST_ENTER("Document.GetTextSelectionRange", std::to_string(index));
  if (range == nullptr) return kBadParameterErr;
  *range = nullptr;
  Document* d = nullptr;
  Art* a = FocusedText(&d);
  if (d == nullptr) return kNoDocumentErr;
  if (a == nullptr) return kNotFoundErr;
  const std::vector<TextSpan> spans = FocusSpans(d, a);
  if (index < 0 || static_cast<size_t>(index) >= spans.size()) return kBadParameterErr;
  const TextSpan& t = spans[static_cast<size_t>(index)];
  *range = NewTextRangeRef(a->id, std::min(t.start, t.end), t.end);
  return kNoErr;
}

AIDocumentSuite gSuite = {GetCurrentDocument,  GetRulerUnits, RedrawDocument,           GetAlignToPixelGrid,
                          SetAlignToPixelGrid, HasTextFocus,  GetTextFocus,             CountTextSelectionRanges,
                          GetTextSelectionRange,
                          DocumentGetFileSpecification, DocumentGetFileFormat, DocumentGetModified,
                          DocumentSetModified, DocumentSave, DocumentWrite, DocumentRedrawAndIdle};

void Register(Host& h) {
  h.RegisterSuite(
      kAIDocumentSuite, kAIDocumentSuiteVersion, &gSuite,
      {"GetCurrentDocument", "GetRulerUnits", "RedrawDocument", "GetAlignToPixelGrid", "SetAlignToPixelGrid",
       "HasTextFocus", "GetTextFocus", "CountTextSelectionRanges", "GetTextSelectionRange"});
}
SuiteRegistration gRegistration("Document", Register);

}  // namespace

DocumentState& Documents() { return Host::Get().State<DocumentState>(); }

DocumentHandle HandleOf(Document* d) { return d ? reinterpret_cast<DocumentHandle>(d->id) : nullptr; }

Document* DocumentOf(DocumentHandle h) {
  for (auto& d : Documents().documents)
    if (reinterpret_cast<DocumentHandle>(d->id) == h) return d.get();
  return nullptr;
}

}  // namespace host
