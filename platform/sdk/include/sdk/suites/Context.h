#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIContextSuite = "AI Context Suite";
inline constexpr int32_t kAIContextSuiteVersion = 1;

struct HWND__;

struct AIContextSuite {
  // Pushes and pops must balance within every host call; they may nest.
  SPErr (*PushAppContext)(SPPluginRef plugin, AppContextHandle* context);
  SPErr (*PopAppContext)(AppContextHandle context);
  // The host's main window (a window of the platform's window system); the
  // panels' dialogs give it the keyboard focus back.
  SPErr (*GetPlatformAppWindow)(HWND__** window);
  // The state of the front document now, kept until handed back: returning
  // it, with that document, puts the document back as it was (its art under
  // the same handles) and releases the mark, whatever the result.
  SPErr (*MarkDocumentState)(DocumentMarkHandle* mark);
  SPErr (*ReturnDocumentState)(DocumentMarkHandle mark, DocumentHandle document);
};
