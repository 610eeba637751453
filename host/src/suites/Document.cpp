// AI Document Suite and the document list the host keeps.
#include "sdk/suites/Document.h"

#include "Documents.h"
#include "Host.h"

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
  for (auto& e : d->arts) {
    Art* a = e.second.get();
    if (a->text && a->text->story->dirty && a->text->story->reflowSuspended == 0) a->text->story->Compose();
  }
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

AIDocumentSuite gSuite = {GetCurrentDocument, GetRulerUnits, RedrawDocument, GetAlignToPixelGrid, SetAlignToPixelGrid};

void Register(Host& h) {
  h.RegisterSuite(
      kAIDocumentSuite, kAIDocumentSuiteVersion, &gSuite,
      {"GetCurrentDocument", "GetRulerUnits", "RedrawDocument", "GetAlignToPixelGrid", "SetAlignToPixelGrid"});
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
