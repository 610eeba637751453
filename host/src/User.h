#pragma once
#include <deque>
#include <string>
#include <vector>

#include "sdk/suites/User.h"

namespace host {

struct ShownAlert {
  std::string kind;  // error, message, warning, ok-cancel, yes-no, yes-no-cancel
  std::string text;
};

// What the script queued for the user to do when the module asks, with the
// line that queued it: an answer no question uses is a mistake in the script.
struct QueuedAnswer {
  std::string value;    // see the queues below
  std::string text;     // a prompt's typed text
  int line = 0;
  std::string command;  // the line's words, for the report
};

class Host;
struct ScriptLine;
// An answer as the script line queues it (its value still to be set).
QueuedAnswer QueuedFrom(const ScriptLine& line);

struct UserState {
  std::deque<QueuedAnswer> answers;        // ok, cancel, yes, no, dont-show
  std::deque<ShownAlert> unchecked;        // alerts not yet matched by expect-alert
  std::deque<QueuedAnswer> fileAnswers;    // Windows paths; "" cancels
  std::deque<QueuedAnswer> folderAnswers;  // Windows folder paths; "" cancels
  std::deque<QueuedAnswer> promptAnswers;  // ok (the default), text (typed), cancel
  int cursorManagers = 0;
  int32_t cursor = -4;  // the cursor shown: wait (-3) or standard (-4)
};

UserState& UserStateOf();

// The suite's function table; the files that implement parts of the suite
// (alerts, progress, numbers, prompts) fill their own entries when they register.
AIUserSuite& UserSuiteTable();
// The answer to the next question, or "" when none was queued.
std::string TakeAnswer();
// Takes every queued answer off its queue, by the line that queued it: those
// no question used.
std::vector<QueuedAnswer> TakeSpareAnswers(Host& host);
// What a spare answer was waiting for: "question", "open-file dialog" ...
std::string SpareAnswerFor(const QueuedAnswer& answer);

}  // namespace host
