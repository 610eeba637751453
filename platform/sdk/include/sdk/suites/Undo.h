#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIUndoSuite = "AI Undo Suite";
inline constexpr int32_t kAIUndoSuiteVersion = 1;

// The host records the changes of each call it makes into the module (a menu
// command, a notification, a panel or dialog event) as one undo transaction.
struct AIUndoSuite {
  // Undoes every change the current transaction made to the current
  // document: art made since is removed, art disposed of comes back under
  // its old handle, geometry, styles, text, features, tags, attributes,
  // layers and document options are as they were when the call began.
  // kNoDocumentErr without a document.
  SPErr (*UndoChanges)(void);
};
