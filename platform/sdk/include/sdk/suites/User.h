#pragma once
#include "sdk/Types.h"

inline constexpr const char* kAIUserSuite = "AI User Suite";
inline constexpr int32_t kAIUserSuiteVersion = 1;

// Answers of the Yes/No/Cancel question.
constexpr int32_t kAnswerNo = 0;
constexpr int32_t kAnswerYes = 1;
constexpr int32_t kAnswerCancel = 2;

// Cursor ids.
constexpr int32_t kCursorWait = -3;
constexpr int32_t kCursorStandard = -4;

// Unit codes of measurement entry: 1 pt, 2 in, 3 mm, 4 cm, 5 pc, 8 Q, 10 px.
struct AIUserSuite {
  // Alerts and questions.
  SPErr (*ErrorAlert)(HostStringRef text);
  SPErr (*MessageAlert)(HostStringRef text);
  SPErr (*WarningAlert)(HostStringRef text);
  // *ok is 1 for OK, 0 for Cancel.
  SPErr (*OKCancelAlert)(HostStringRef text, int32_t defaultOK, int32_t* ok);
  // Answers OK without asking while the boolean preference (prefix
  // "DontShowWarningAgain", name key) is true; a "don't show again" answer sets it.
  SPErr (*OKCancelAlertWithDontShow)(HostStringRef text, const char* key, int32_t* ok);
  // *yes is 1 for Yes, 0 for No.
  SPErr (*YesNoAlert)(HostStringRef text, int32_t* yes);
  SPErr (*YesNoCancelAlert)(HostStringRef text, int32_t* answer);
  // A text prompt (title "VEXA4", a label, a default text, at most maxChars
  // characters). kDialogCancelledErr when cancelled; *result is a new string.
  SPErr (*PromptText)(HostStringRef message, HostStringRef label, HostStringRef defaultText, int32_t maxChars,
                      HostStringRef* result);

  // The open-file dialog with one filter ("TEXT Files", "*.txt;*.tab;*.csv");
  // starts in startFolder; kDialogCancelledErr when the user cancels. The
  // chosen file is a new path owned by the caller.
  SPErr (*OpenFileDialog)(const char* title, const char* filterName, const char* filterPattern,
                          FilePathRef startFolder, FilePathRef* chosen);
  // The folder chooser; *chosen is a new path; kDialogCancelledErr on cancel.
  SPErr (*ChooseFolder)(HostStringRef prompt, FilePathRef startFolder, FilePathRef* chosen);

  // The progress display.
  SPErr (*SetProgressText)(HostStringRef text);
  SPErr (*UpdateProgress)(int32_t done, int32_t total);
  int32_t (*ProgressCancelled)(void);
  SPErr (*CloseProgress)(void);

  SPErr (*CreateCursorResourceMgr)(SPPluginRef plugin, CursorManagerHandle* manager);
  SPErr (*DisposeCursorResourceMgr)(CursorManagerHandle manager);
  SPErr (*SetCursor)(CursorManagerHandle manager, int32_t cursorId);

  // Numbers. A real as text with at most `precision` decimals.
  SPErr (*FormatReal)(double value, int32_t precision, HostStringRef* text);
  // A length in points as text in a ruler unit (1 in, 2 cm, 3 pt, 4 pc, 5 mm, 6 px, 7 Q).
  SPErr (*FormatLength)(double points, int16_t rulerUnits, int32_t precision, HostStringRef* text);
  // Evaluates typed text in the given entry unit (an optional unit suffix
  // overrides it); values outside [min, max] or no number give a non-zero code
  // and leave the outputs alone. *normalized is a new string.
  SPErr (*EvaluateUnitEntry)(HostStringRef text, int32_t unitCode, double min, double max, double current,
                             int32_t precision, HostStringRef* normalized, double* value);
};
