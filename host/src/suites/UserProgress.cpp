// The progress display of the user suite. Only its opening, a cancel and its
// closing reach the transcript: how often a caller updates the value depends
// on the clock.
#include "Host.h"
#include "Script.h"
#include "Strings.h"
#include "Text.h"
#include "User.h"
#include "sdk/suites/User.h"

namespace host {
namespace {

// Per-host progress display state, changed by the suite calls and by the cancel-progress-at
// command.
struct ProgressState {
  bool shown = false;
  bool cancelled = false;
  std::string text;
  int32_t done = 0;
  int32_t total = 0;
  // checks counts ProgressCancelled calls since the last cancel-progress-at; cancelAt 0 means no
  // cancel is pending.
  long cancelAt = 0;  // the check (counted from the script command) that answers "cancelled"
  long checks = 0;
};

ProgressState& State() { return Host::Get().State<ProgressState>(); }

SPErr SetProgressText(HostStringRef text) {
  HOST_ENTER("User.SetProgressText", "");
  std::string t;
  if (!HostStringText(text, &t)) return kInvalidHandleErr;
  ProgressState& st = State();
  // The transcript gets the text only when the display first appears or the text changes.
  if (!st.shown || st.text != t) Host::Get().Say("progress: " + Quote(t));
  st.shown = true;
  st.text = t;
  return kNoErr;
}

SPErr UpdateProgress(int32_t done, int32_t total) {
  HOST_ENTER("User.UpdateProgress", "");
  // Negative counts are rejected; valid ones are stored silently and open the display.
  if (done < 0 || total < 0) return kBadParameterErr;
  ProgressState& st = State();
  st.shown = true;
  st.done = done;
  st.total = total;
  return kNoErr;
}

int32_t ProgressCancelled() {
  // A query the test makes fail counts as a cancel.
  if (Host::Get().Enter("User.ProgressCancelled", "") != kNoErr) return 1;
  ProgressState& st = State();
  ++st.checks;
  // Fires once, on exactly the Nth check. cancelAt is then cleared, and cancelled stays set until
  // CloseProgress. Example: N=3 makes checks 1 and 2 return 0, and check 3 onward return 1.
  if (!st.cancelled && st.cancelAt > 0 && st.checks == st.cancelAt) {
    st.cancelled = true;
    st.cancelAt = 0;
    Host::Get().Say("progress cancelled at check " + std::to_string(st.checks));
  }
  return st.cancelled ? 1 : 0;
}

SPErr CloseProgress() {
  HOST_ENTER("User.CloseProgress", "");
  ProgressState& st = State();
  // Closing is announced only for a shown display. cancelAt and checks are kept, so a pending
  // cancel still applies to the next display.
  if (st.shown) Host::Get().Say("progress closed");
  st.shown = false;
  st.cancelled = false;
  st.text.clear();
  st.done = st.total = 0;
  return kNoErr;
}

void Register(Host& h) {
  AIUserSuite& t = UserSuiteTable();
  t.SetProgressText = SetProgressText;
  t.UpdateProgress = UpdateProgress;
  t.ProgressCancelled = ProgressCancelled;
  t.CloseProgress = CloseProgress;
  for (const char* call :
       {"User.SetProgressText", "User.UpdateProgress", "User.ProgressCancelled", "User.CloseProgress"})
    h.RegisterCall(call);
  // Before startup, the display is hidden and the cancel cleared; a pending cancelAt is kept.
  h.BeforeStartup([] {
    ProgressState& st = State();
    st.shown = st.cancelled = false;
  });
}
SuiteRegistration gRegistration("UserProgress", Register);

CommandRegistration cancelProgressCmd(
    {"cancel-progress-at", "cancel-progress-at N",
     "The N-th progress check from now on finds the user has cancelled (0 disarms).", 1, 1, false,
     [](CommandContext& c) {
       long n = 0;
       if (!ParseInt(c.args[0], &n) || n < 0) {
         c.message = "N must be a whole number of 0 or more";
         return CommandResult::Unusable;
       }
       ProgressState& st = State();
       // N of 0 disarms, since a cancel needs cancelAt above 0. Resetting checks makes N count
       // from this command.
       st.cancelAt = n;
       st.checks = 0;
       return CommandResult::Ok;
     }});

}  // namespace
}  // namespace host
