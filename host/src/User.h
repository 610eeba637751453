#pragma once
#include <deque>
#include <string>

namespace host {

struct ShownAlert {
  std::string kind;  // error, message, warning, ok-cancel, yes-no, yes-no-cancel
  std::string text;
};

struct UserState {
  std::deque<std::string> answers;   // ok, cancel, yes, no
  std::deque<ShownAlert> unchecked;  // alerts not yet matched by expect-alert
  std::deque<std::string> fileAnswers;  // Windows paths; "" cancels
  int cursorManagers = 0;
};

UserState& UserStateOf();
// The answer to the next question, or "" when none was queued.
std::string TakeAnswer();

}  // namespace host
