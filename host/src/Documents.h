// The documents the host holds. One document at most is open at a time in
// the scripts so far; it is the current (front) document.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "sdk/Types.h"

namespace host {

struct Document {
  std::string name;
  double width = 595.28;   // points (A4)
  double height = 841.89;
  int16_t rulerUnits = 5;  // millimetres
};

struct DocumentState {
  std::vector<std::unique_ptr<Document>> documents;  // front document last
  Document* Current() { return documents.empty() ? nullptr : documents.back().get(); }
};

DocumentState& Documents();
// Handle of a document, and back; null for a closed document.
DocumentHandle HandleOf(Document* d);
Document* DocumentOf(DocumentHandle h);

}  // namespace host
