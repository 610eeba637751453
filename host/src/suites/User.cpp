// Alerts and questions, answered from the script's queue, and the cursor
// resource manager.
#include <algorithm>

#include "Host.h"
#include "Paths.h"
#include "Preferences.h"
#include "Script.h"
#include "Strings.h"
#include "Text.h"
#include "User.h"
#include "sdk/suites/User.h"

namespace host {
namespace {

// Unreadable text fails with kInvalidHandleErr before anything is said or recorded. Each shown
// alert is appended to the unchecked list with its kind and text.
SPErr Show(const char* kind, HostStringRef text) {
  std::string t;
  if (!HostStringText(text, &t)) return kInvalidHandleErr;
  Host::Get().Say(std::string("alert (") + kind + "): " + Quote(t));
  UserStateOf().unchecked.push_back(ShownAlert{kind, t});
  return kNoErr;
}

// Takes the queued answer for a question; an unanswered question fails the run.
std::string Answer(const char* kind, const std::string& fallback, std::initializer_list<const char*> allowed) {
  // TakeAnswer returns an empty string for an empty queue, so a queued empty answer also counts as
  // missing.
  std::string a = TakeAnswer();
  if (a.empty()) {
    // Fail records the failure but the call goes on with the fallback, so the caller always gets a
    // usable answer.
    Host::Get().Fail(std::string("a question (") + kind + ") came without a queued answer");
    a = fallback;
  }
  bool ok = false;
  // Matching is exact and case-sensitive. For example, a queued "maybe" for a yes-no question
  // fails the run and becomes "no".
  for (const char* x : allowed) ok = ok || a == x;
  if (!ok) {
    Host::Get().Fail("answer \"" + a + "\" does not fit a " + kind + " question");
    a = fallback;
  }
  Host::Get().Say("answer: " + a);
  return a;
}

SPErr ErrorAlert(HostStringRef text) {
  HOST_ENTER("User.ErrorAlert", "");
  return Show("error", text);
}
SPErr MessageAlert(HostStringRef text) {
  HOST_ENTER("User.MessageAlert", "");
  return Show("message", text);
}
SPErr WarningAlert(HostStringRef text) {
  HOST_ENTER("User.WarningAlert", "");
  return Show("warning", text);
}
SPErr OKCancelAlert(HostStringRef text, int32_t defaultOK, int32_t* ok) {
  HOST_ENTER("User.OKCancelAlert", "");
  if (ok == nullptr) return kBadParameterErr;
  // The alert is shown before an answer is taken, so unreadable text returns without using up a
  // queued answer.
  if (SPErr e = Show("ok-cancel", text)) return e;
  *ok = Answer("ok-cancel", "cancel", {"ok", "cancel"}) == "ok" ? 1 : 0;
  return kNoErr;
}
// The question the user can silence: the answer "dont-show" is OK and
// remembers the choice as the boolean preference the module resets.
SPErr OKCancelAlertWithDontShow(HostStringRef text, const char* key, int32_t* ok) {
  HOST_ENTER("User.OKCancelAlertWithDontShow", key ? key : "");
  if (ok == nullptr || key == nullptr) return kBadParameterErr;
  // When the stored preference for this key is "1", the question is skipped: no alert, no queued
  // answer used, and *ok is 1.
  if (PreferenceText("DontShowWarningAgain", key) == "1") {
    Host::Get().Say(std::string("question not shown (don't show again): ") + key);
    *ok = 1;
    return kNoErr;
  }
  if (SPErr e = Show("ok-cancel", text)) return e;
  const std::string a = Answer("ok-cancel", "cancel", {"ok", "cancel", "dont-show"});
  // The choice is stored as a boolean ('b') preference under the caller's key.
  if (a == "dont-show") SetPreferenceText("DontShowWarningAgain", key, 'b', "1");
  *ok = a == "cancel" ? 0 : 1;
  return kNoErr;
}
SPErr YesNoAlert(HostStringRef text, int32_t* yes) {
  HOST_ENTER("User.YesNoAlert", "");
  if (yes == nullptr) return kBadParameterErr;
  if (SPErr e = Show("yes-no", text)) return e;
  *yes = Answer("yes-no", "no", {"yes", "no"}) == "yes" ? 1 : 0;
  return kNoErr;
}
SPErr YesNoCancelAlert(HostStringRef text, int32_t* answer) {
  HOST_ENTER("User.YesNoCancelAlert", "");
  if (answer == nullptr) return kBadParameterErr;
  if (SPErr e = Show("yes-no-cancel", text)) return e;
  const std::string a = Answer("yes-no-cancel", "cancel", {"yes", "no", "cancel"});
  *answer = a == "yes" ? kAnswerYes : a == "no" ? kAnswerNo : kAnswerCancel;
  return kNoErr;
}
SPErr OpenFileDialog(const char* title, const char* filterName, const char* filterPattern, FilePathRef startFolder,
                     FilePathRef* chosen) {
  HOST_ENTER("User.OpenFileDialog", "");
  if (chosen == nullptr) return kBadParameterErr;
  *chosen = nullptr;
  std::string start;
  // An unreadable start folder is not an error; it is reported as empty.
  HostFilePathText(startFolder, &start);
  Host::Get().Say(std::string("open-file dialog: ") + Quote(title ? title : "") + " filter " +
                  Quote(std::string(filterName ? filterName : "") + " " + (filterPattern ? filterPattern : "")) +
                  " in " + Quote(start));
  UserState& st = UserStateOf();
  // File answers come from their own queue, not the question queue. An empty queue fails the run
  // and the call returns as cancelled.
  if (st.fileAnswers.empty()) {
    Host::Get().Fail("an open-file dialog came without a queued answer");
    return kDialogCancelledErr;
  }
  const std::string a = st.fileAnswers.front().value;
  st.fileAnswers.pop_front();
  // A queued empty answer stands for the user cancelling the dialog.
  if (a.empty()) {
    Host::Get().Say("file dialog cancelled");
    return kDialogCancelledErr;
  }
  Host::Get().Say("file chosen: " + Quote(a));
  // The path is built from the queued text, and NewHostFilePath's error is the call's result.
  return NewHostFilePath(a, chosen);
}
SPErr ChooseFolder(HostStringRef prompt, FilePathRef startFolder, FilePathRef* chosen) {
  HOST_ENTER("User.ChooseFolder", "");
  if (chosen == nullptr) return kBadParameterErr;
  *chosen = nullptr;
  std::string text, start;
  // Unlike the file dialog's title, the prompt must be a readable host string.
  if (!HostStringText(prompt, &text)) return kInvalidHandleErr;
  HostFilePathText(startFolder, &start);
  Host::Get().Say("folder chooser: " + Quote(text) + " in " + Quote(start));
  UserState& st = UserStateOf();
  if (st.folderAnswers.empty()) {
    Host::Get().Fail("a folder chooser came without a queued answer");
    return kDialogCancelledErr;
  }
  const std::string a = st.folderAnswers.front().value;
  st.folderAnswers.pop_front();
  if (a.empty()) {
    Host::Get().Say("folder choice cancelled");
    return kDialogCancelledErr;
  }
  Host::Get().Say("folder chosen: " + Quote(a));
  return NewHostFilePath(a, chosen);
}
// The plugin argument is ignored. Every manager gets the same fixed non-null handle, so only the
// count tells them apart.
SPErr CreateCursorResourceMgr(SPPluginRef, CursorManagerHandle* manager) {
  HOST_ENTER("User.CreateCursorResourceMgr", "");
  if (manager == nullptr) return kBadParameterErr;
  UserStateOf().cursorManagers++;
  *manager = reinterpret_cast<CursorManagerHandle>(uintptr_t{0xC0C0});
  Host::Get().Say("cursor resource manager created");
  return kNoErr;
}
SPErr DisposeCursorResourceMgr(CursorManagerHandle manager) {
  HOST_ENTER("User.DisposeCursorResourceMgr", "");
  // Any non-null handle is accepted while the count is above zero, and each dispose lowers the
  // count by one.
  if (manager == nullptr || UserStateOf().cursorManagers == 0) return kInvalidHandleErr;
  UserStateOf().cursorManagers--;
  Host::Get().Say("cursor resource manager disposed");
  return kNoErr;
}

SPErr SetCursor(CursorManagerHandle manager, int32_t cursorId) {
  HOST_ENTER("User.SetCursor", std::to_string(cursorId));
  if (manager == nullptr || UserStateOf().cursorManagers == 0) return kInvalidHandleErr;
  // Only the wait and standard cursors are accepted.
  if (cursorId != kCursorWait && cursorId != kCursorStandard) return kBadParameterErr;
  UserState& st = UserStateOf();
  // The transcript records a cursor only when it changes, so repeated calls with the same id stay
  // quiet.
  if (st.cursor != cursorId) Host::Get().Say(cursorId == kCursorWait ? "cursor: wait" : "cursor: standard");
  st.cursor = cursorId;
  return kNoErr;
}

void Register(Host& h) {
  // The table is shared: UserNumbers and UserProgress fill in their own fields and register their
  // calls one by one.
  AIUserSuite& t = UserSuiteTable();
  t.ErrorAlert = ErrorAlert;
  t.MessageAlert = MessageAlert;
  t.WarningAlert = WarningAlert;
  t.OKCancelAlert = OKCancelAlert;
  t.OKCancelAlertWithDontShow = OKCancelAlertWithDontShow;
  t.YesNoAlert = YesNoAlert;
  t.YesNoCancelAlert = YesNoCancelAlert;
  t.OpenFileDialog = OpenFileDialog;
  t.ChooseFolder = ChooseFolder;
  t.CreateCursorResourceMgr = CreateCursorResourceMgr;
  t.DisposeCursorResourceMgr = DisposeCursorResourceMgr;
  t.SetCursor = SetCursor;
  h.RegisterSuite(kAIUserSuite, kAIUserSuiteVersion, &t,
                  {"ErrorAlert", "MessageAlert", "WarningAlert", "OKCancelAlert", "OKCancelAlertWithDontShow", "YesNoAlert", "YesNoCancelAlert",
                   "OpenFileDialog", "ChooseFolder", "CreateCursorResourceMgr", "DisposeCursorResourceMgr", "SetCursor"});
  // While the count is above zero, the live report lists an open cursor resource manager.
  h.AddLiveReporter([](std::vector<std::string>& out) {
    if (UserStateOf().cursorManagers > 0) out.push_back("cursor resource manager");
  });
}
SuiteRegistration gRegistration("User", Register);

}  // namespace

// The user state is kept per host through Host's typed state store.
UserState& UserStateOf() { return Host::Get().State<UserState>(); }

AIUserSuite& UserSuiteTable() {
  // A function-local static table, zero-initialised once and filled in by each registering file.
  static AIUserSuite table{};
  return table;
}

// Returns an empty string for an empty queue; callers cannot tell that apart from a queued empty
// answer.
std::string TakeAnswer() {
  UserState& st = UserStateOf();
  if (st.answers.empty()) return std::string();
  std::string a = st.answers.front().value;
  st.answers.pop_front();
  return a;
}

// Rebuilds the script command as text, words joined by single spaces. A word goes through Quote
// when it is empty, starts with '#', or holds a space, tab, newline, carriage return or double
// quote.
QueuedAnswer QueuedFrom(const ScriptLine& line) {
  QueuedAnswer a;
  a.line = line.number;
  for (const std::string& w : line.words) {
    const bool plain = !w.empty() && w[0] != '#' && w.find_first_of(" \t\n\r\"") == std::string::npos;
    a.command += (a.command.empty() ? "" : " ") + (plain ? w : Quote(w));
  }
  return a;
}

std::vector<QueuedAnswer> TakeSpareAnswers(Host& host) {
  UserState& st = host.State<UserState>();
  std::vector<QueuedAnswer> spare;
  // Empties all four answer queues into one list, the prompt queue included.
  for (auto* queue : {&st.answers, &st.fileAnswers, &st.folderAnswers, &st.promptAnswers}) {
    spare.insert(spare.end(), queue->begin(), queue->end());
    queue->clear();
  }
  // A stable sort by script line keeps answers from the same line in their queue order.
  std::stable_sort(spare.begin(), spare.end(),
                   [](const QueuedAnswer& a, const QueuedAnswer& b) { return a.line < b.line; });
  return spare;
}

std::string SpareAnswerFor(const QueuedAnswer& answer) {
  // Only the first word of the command is used, e.g. "answer-folder out" gives "folder chooser".
  // Any other command counts as a question.
  const std::string command = answer.command.substr(0, answer.command.find(' '));
  return command == "answer-file" ? "open-file dialog" : command == "answer-folder" ? "folder chooser"
       : command == "answer-prompt" ? "text prompt" : "question";
}

}  // namespace host
