#pragma once
#include <deque>
#include <string>

#include "sdk/suites/User.h"

namespace host {

struct ShownAlert {
  std::string kind;  // error, message, warning, ok-cancel, yes-no, yes-no-cancel
  std::string text;
};

struct UserState {
  std::deque<std::string> answers;   // ok, cancel, yes, no
  std::deque<ShownAlert> unchecked;  // alerts not yet matched by expect-alert
  std::deque<std::string> fileAnswers;  // Windows paths; "" cancels
  std::deque<std::string> folderAnswers;  // Windows folder paths; "" cancels
  int cursorManagers = 0;
  int32_t cursor = -4;  // the cursor shown: wait (-3) or standard (-4)
};

UserState& UserStateOf();

// The suite's function table; the files that implement parts of the suite
// (alerts, progress, numbers, prompts) fill their own entries when they register.
AIUserSuite& UserSuiteTable();
// The answer to the next question, or "" when none was queued.
std::string TakeAnswer();

}  // namespace host
