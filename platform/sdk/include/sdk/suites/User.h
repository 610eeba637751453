#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIUserSuite = "AI User Suite";
inline constexpr int32_t kAIUserSuiteVersion = 1;

// Answers of the Yes/No/Cancel question.
constexpr int32_t kAnswerNo = 0;
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kAnswerCancel = 2;

struct AIUserSuite {
  SPErr (*ErrorAlert)(HostStringRef text);
  SPErr (*MessageAlert)(HostStringRef text);
  SPErr (*WarningAlert)(HostStringRef text);
  // *ok is 1 for OK, 0 for Cancel.
  SPErr (*OKCancelAlert)(HostStringRef text, int32_t defaultOK, int32_t* ok);
  // *yes is 1 for Yes, 0 for No.
  SPErr (*YesNoAlert)(HostStringRef text, int32_t* yes);
  SPErr (*YesNoCancelAlert)(HostStringRef text, int32_t* answer);
  // The open-file dialog with one filter ("TEXT Files", "*.txt;*.tab;*.csv");
  // starts in startFolder; kDialogCancelledErr when the user cancels. The
  // chosen file is a new path owned by the caller.
  SPErr (*OpenFileDialog)(const char* title, const char* filterName, const char* filterPattern,
                          FilePathRef startFolder, FilePathRef* chosen);
  SPErr (*CreateCursorResourceMgr)(SPPluginRef plugin, CursorManagerHandle* manager);
  SPErr (*DisposeCursorResourceMgr)(CursorManagerHandle manager);
};
