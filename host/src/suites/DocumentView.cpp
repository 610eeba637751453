// AI Document View Suite: one view per document.
#include "sdk/suites/DocumentView.h"

#include "Host.h"
#include "document/SuiteHelpers.h"

namespace host {
namespace {

// The only view of a document has the document's id.
Document* DocumentOfView(DocumentViewHandle view, SPErr* err) {
  Document* d = CurrentDocument();
  *err = kNoErr;
  if (d == nullptr) {
    *err = kNoDocumentErr;
    return nullptr;
  }
  if (view != nullptr && reinterpret_cast<uintptr_t>(view) != d->id) {
    *err = kInvalidHandleErr;
    return nullptr;
  }
  return d;
}

SPErr CountViews(int32_t* count) {
  HOST_ENTER("DocumentView.CountViews", "");
  if (count == nullptr) return kBadParameterErr;
  *count = 0;
  if (CurrentDocument() == nullptr) return kNoDocumentErr;
  *count = 1;
  return kNoErr;
}

SPErr GetNthView(int32_t n, DocumentViewHandle* view) {
  HOST_ENTER("DocumentView.GetNthView", std::to_string(n));
  if (view == nullptr) return kBadParameterErr;
  *view = nullptr;
  Document* d = CurrentDocument();
  if (d == nullptr) return kNoDocumentErr;
  if (n != 0) return kBadParameterErr;
  *view = reinterpret_cast<DocumentViewHandle>(d->id);
  return kNoErr;
}

SPErr GetViewBounds(DocumentViewHandle view, RealRect* bounds) {
  HOST_ENTER("DocumentView.GetViewBounds", "");
  if (bounds == nullptr) return kBadParameterErr;
  SPErr err;
  Document* d = DocumentOfView(view, &err);
  if (d == nullptr) return err;
  *bounds = d->view;
  return kNoErr;
}

SPErr GetPageBounds(DocumentViewHandle view, RealRect* bounds) {
  HOST_ENTER("DocumentView.GetPageBounds", "");
  if (bounds == nullptr) return kBadParameterErr;
  SPErr err;
  Document* d = DocumentOfView(view, &err);
  if (d == nullptr) return err;
  *bounds = d->page;
  return kNoErr;
}

AIDocumentViewSuite gSuite = {CountViews, GetNthView, GetViewBounds, GetPageBounds};

void Register(Host& h) {
  h.RegisterSuite(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &gSuite,
                  {"CountViews", "GetNthView", "GetViewBounds", "GetPageBounds"});
}
SuiteRegistration gRegistration("DocumentView", Register);

}  // namespace
}  // namespace host
