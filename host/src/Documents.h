// The documents the host holds; the front document is the current one.
// The model itself (layers, art, text) is in document/Model.h.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "document/Model.h"
#include "sdk/Types.h"

namespace host {

struct DocumentState {
  std::vector<std::unique_ptr<Document>> documents;  // front document last
  Document* Current() { return documents.empty() ? nullptr : documents.back().get(); }
};

DocumentState& Documents();
// Handle of a document, and back; null for a closed document.
DocumentHandle HandleOf(Document* d);
Document* DocumentOf(DocumentHandle h);

}  // namespace host
