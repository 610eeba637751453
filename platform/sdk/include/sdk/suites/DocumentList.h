#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIDocumentListSuite = "AI Document List Suite";
inline constexpr int32_t kAIDocumentListSuiteVersion = 1;

// The open documents.
struct AIDocumentListSuite {
  SPErr (*Count)(int32_t* count);
  // Closes without asking; handles to its art become invalid.
  SPErr (*Close)(DocumentHandle document);
  // Opens a document file (showDialogs 0: no questions); it becomes the front
  // document and *document (may be null) names it.
  SPErr (*Open)(FilePathRef path, int32_t showDialogs, DocumentHandle* document);
};
