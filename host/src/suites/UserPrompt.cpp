// The text prompt of the user suite: a small dialog titled "VEXA4" with a
// message, a labelled edit holding a default text, and OK and Cancel. The
// script queues what the user does with it; the transcript shows the prompt
// and the answer.
#include <deque>

#include "Host.h"
#include "Script.h"
#include "Strings.h"
#include "Text.h"
#include "User.h"
#include "sdk/suites/User.h"

namespace host {
namespace {

struct ShownPrompt {
  std::string message;
  std::string defaultText;
};

// The user's queue holds the answers (UserState::promptAnswers), so that a
// spare one is found with the others.
struct PromptState {
  std::deque<ShownPrompt> unchecked;  // prompts not yet matched by expect-prompt
};

PromptState& State() { return Host::Get().State<PromptState>(); }

// At most max UTF-16 units, as the prompt's edit takes them, never splitting
// a surrogate pair.
std::u16string Limit(std::u16string w, size_t max) {
  if (w.size() <= max) return w;
  size_t n = max;
  if (n > 0 && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;
  w.resize(n);
  return w;
}

SPErr PromptText(HostStringRef message, HostStringRef label, HostStringRef defaultText, int32_t maxChars,
                 HostStringRef* result) {
  HOST_ENTER("User.PromptText", "");
  if (result == nullptr || maxChars < 1) return kBadParameterErr;
  *result = nullptr;
  std::string m, l, d;
  if (!HostStringText(message, &m) || !HostStringText(label, &l)) return kInvalidHandleErr;
  if (defaultText != nullptr && !HostStringText(defaultText, &d)) return kInvalidHandleErr;
  Host& h = Host::Get();
  h.Say("prompt \"VEXA4\": " + Quote(m) + " label " + Quote(l) + " default " + Quote(d) + " (at most " +
        std::to_string(maxChars) + " characters)");
  PromptState& st = State();
  st.unchecked.push_back(ShownPrompt{m, d});
  std::deque<QueuedAnswer>& answers = UserStateOf().promptAnswers;
  if (answers.empty()) {
    h.Fail("a text prompt came without a queued answer");
    h.Say("prompt cancelled");
    return kDialogCancelledErr;
  }
  const QueuedAnswer a = answers.front();
  answers.pop_front();
  if (a.value == "cancel") {
    h.Say("prompt cancelled");
    return kDialogCancelledErr;
  }
  std::u16string typed;
  if (!Utf8ToUtf16(a.value == "text" ? a.text : d, &typed)) return kInvalidUtf8Err;
  typed = Limit(std::move(typed), static_cast<size_t>(maxChars));
  std::string shown;
  Utf16ToUtf8(typed, &shown);
  h.Say("prompt answered: " + Quote(shown));
  return NewHostString(typed, result);
}

void Register(Host& h) {
  UserSuiteTable().PromptText = PromptText;
  h.RegisterCall("User.PromptText");
}
SuiteRegistration gRegistration("UserPrompt", Register);

using R = CommandResult;

CommandRegistration answerPromptCmd(
    {"answer-prompt", "answer-prompt ok [TEXT] | cancel",
     "Queues what the user does with the next text prompt: OK with the default text, OK after typing TEXT in its "
     "place (cut to the prompt's limit as its edit would), or Cancel.",
     1, 2, false, [](CommandContext& c) {
       QueuedAnswer a = QueuedFrom(c.line);
       if (c.args[0] == "cancel" && c.args.size() == 1) {
         a.value = "cancel";
       } else if (c.args[0] == "ok") {
         a.value = c.args.size() == 2 ? "text" : "ok";
         if (c.args.size() == 2) a.text = c.args[1];
         std::u16string check;
         if (!Utf8ToUtf16(a.text, &check)) {
           c.message = "the text is not UTF-8";
           return R::Unusable;
         }
       } else {
         c.message = "usage: answer-prompt ok [TEXT] | cancel";
         return R::Unusable;
       }
       UserStateOf().promptAnswers.push_back(a);
       return R::Ok;
     }});

CommandRegistration expectPromptCmd(
    {"expect-prompt", "expect-prompt MESSAGE [DEFAULT]",
     "The oldest text prompt not yet expected must have shown this message (and this default text).", 1, 2, false,
     [](CommandContext& c) {
       auto& q = State().unchecked;
       if (q.empty()) {
         c.message = "no text prompt was shown; expected " + Quote(c.args[0]);
         return R::ExpectationFailed;
       }
       const ShownPrompt p = q.front();
       q.pop_front();
       if (p.message != c.args[0]) {
         c.message = "prompt " + Quote(p.message) + " is not " + Quote(c.args[0]);
         return R::ExpectationFailed;
       }
       if (c.args.size() == 2 && p.defaultText != c.args[1]) {
         c.message = "prompt default " + Quote(p.defaultText) + " is not " + Quote(c.args[1]);
         return R::ExpectationFailed;
       }
       return R::Ok;
     }});

}  // namespace
}  // namespace host
