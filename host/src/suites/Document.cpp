#include "Documents.h"
#include "Host.h"
#include "sdk/suites/Document.h"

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

AIDocumentSuite gSuite = {GetCurrentDocument, GetRulerUnits};

void Register(Host& h) { h.RegisterSuite(kAIDocumentSuite, kAIDocumentSuiteVersion, &gSuite); }
SuiteRegistration gRegistration("Document", Register);

}  // namespace

DocumentState& Documents() { return Host::Get().State<DocumentState>(); }

DocumentHandle HandleOf(Document* d) { return reinterpret_cast<DocumentHandle>(d); }

Document* DocumentOf(DocumentHandle h) {
  for (auto& d : Documents().documents)
    if (reinterpret_cast<DocumentHandle>(d.get()) == h) return d.get();
  return nullptr;
}

}  // namespace host
