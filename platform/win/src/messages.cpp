// The thread's message queue, its message hooks and its key state.
#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <map>

#include "vexawin_control.h"
#include "window_internal.h"

namespace vexawin {
namespace {

// Pairs a hook's handle with its procedure; UnhookWindowsHookEx and Installed match hooks by the
// handle alone.
struct Hook {
  HHOOK handle;
  HOOKPROC proc;
};

// One run of the hook chain: the hooks as they stood when it began and the
// one that is running, so that CallNextHookEx finds the next.
struct HookRun {
  // A copy of tState.hooks taken when the run begins, so hooks added or removed while it runs do
  // not shift the indices that current refers to.
  std::vector<Hook> chain;
  size_t current = 0;
};

// Reached only through the thread_local tState, so each thread has its own queue, hook list, hook
// runs, key table and message counter.
struct ThreadState {
  std::deque<MSG> queue;
  std::vector<Hook> hooks;  // newest first
  // A stack of the runs in progress, innermost last. A hook that peeks messages itself starts a
  // nested run, and CallNextHookEx always works on back().
  std::vector<HookRun*> runs;
  // Indexed by the virtual key masked to 0..255; true while the key is down.
  bool keys[256] = {};
  // A counter, not a clock: each message this thread creates gets the next value, so later
  // messages carry larger times.
  DWORD time = 0;
};

thread_local ThreadState tState;
// Shared by all threads. fetch_add steps it by 4, so hook handles from different threads never
// collide.
std::atomic<uintptr_t> gNextHook{0x4000};
std::atomic<DWORD> gNextThreadId{1};
// Zero means this thread has no id yet; GetCurrentThreadId assigns one on first use.
thread_local DWORD tThreadId = 0;

// Heap-allocated and never freed, so it stays usable during static destruction. GetMessageW calls
// it when no message matches.
std::function<bool()>& InputProvider() {
  static auto* provider = new std::function<bool()>();
  return *provider;
}

// Maps each registered name to its message id; the map's size decides the next id.
std::map<std::u16string, UINT>& RegisteredMessages() {
  static auto* names = new std::map<std::u16string, UINT>();
  return *names;
}

bool Installed(HHOOK h) {
  for (const Hook& hook : tState.hooks)
    if (hook.handle == h) return true;
  return false;
}

// Calls only the newest hook; the older ones run only if each hook passes the message on with
// CallNextHookEx. The Pop guard removes the run from the stack even if a hook throws.
void RunHooks(WPARAM removed, MSG* msg) {
  if (tState.hooks.empty()) return;
  HookRun run{tState.hooks, 0};
  tState.runs.push_back(&run);
  struct Pop {
    ~Pop() { tState.runs.pop_back(); }
  } pop;
  // lParam points at the caller's local copy, so a hook that edits the MSG changes what
  // PeekMessageW hands back.
  run.chain.front().proc(HC_ACTION, removed, reinterpret_cast<LPARAM>(msg));
}

// A window filter also accepts messages for its descendants; zero for both bounds accepts every
// message, otherwise the bounds are inclusive (5..7 accepts 5, 6 and 7).
bool Matches(const MSG& m, HWND window, UINT filterMin, UINT filterMax) {
  if (window != nullptr && m.hwnd != window && !IsChild(window, m.hwnd)) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return m.message >= filterMin && m.message <= filterMax;
}

// Called only when a message is removed, so peeking with PM_NOREMOVE leaves GetKeyState unchanged.
void NoteKeys(const MSG& m) {
  if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) SetKeyDown(static_cast<int>(m.wParam), true);
  if (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) SetKeyDown(static_cast<int>(m.wParam), false);
}

}  // namespace

// Masking keeps the index in the table: 0x141 lands on 0x41.
void SetKeyDown(int virtualKey, bool down) { tState.keys[virtualKey & 0xFF] = down; }
bool KeyDown(int virtualKey) { return tState.keys[virtualKey & 0xFF]; }

UINT DragListMessage() { return RegisterWindowMessageW(DRAGLISTMSGSTRING); }

}  // namespace vexawin

using vexawin::tState;

// A null window posts a thread message. The message always joins the calling thread's queue.
VEXAWIN_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window != nullptr && vexawin::Find(window) == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  tState.queue.push_back(MSG{window, message, wParam, lParam, ++tState.time, POINT{0, 0}});
  return TRUE;
}

// Returns the first matching message in queue order, which need not be the front one.
VEXAWIN_API BOOL PeekMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (msg == nullptr) return FALSE;
  auto& q = tState.queue;
  auto it = std::find_if(q.begin(), q.end(),
                         [&](const MSG& m) { return vexawin::Matches(m, window, filterMin, filterMax); });
  if (it == q.end()) return FALSE;
  MSG m = *it;
  const bool remove = (removeFlags & PM_REMOVE) != 0;
  if (remove) {
    q.erase(it);
    // Key state is updated before the hooks run, so hooks already see this key as down or up.
    vexawin::NoteKeys(m);
  }
  vexawin::RunHooks(remove ? PM_REMOVE : PM_NOREMOVE, &m);
  *msg = m;
  return TRUE;
}

VEXAWIN_API BOOL GetMessageW(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
  if (msg == nullptr) return -1;
  // Tries the queue first; only when nothing matches is the input provider asked, once, instead of
  // blocking.
  if (!PeekMessageW(msg, window, filterMin, filterMax, PM_REMOVE)) {
    auto& provider = vexawin::InputProvider();
    // With no provider, or one that reports nothing to give, the call fails with -1 rather than
    // waiting forever.
    if (!provider || !provider()) {
      SetLastError(ERROR_NO_INPUT);
      return -1;
    }
    // The provider ran but posted nothing matching: a WM_NULL keeps the caller's loop going.
    if (!PeekMessageW(msg, window, filterMin, filterMax, PM_REMOVE)) {
      *msg = MSG{nullptr, WM_NULL, 0, 0, ++tState.time, POINT{0, 0}};
      return TRUE;
    }
  }
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

// Only WM_KEYDOWN for tab, return, escape, backspace, space, digits and letters yields a
// character. Letters read the Shift state: 'A' gives 'a' unless VK_SHIFT is down; Ctrl+Return
// gives 10 instead of 13.
VEXAWIN_API BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr || msg->message != WM_KEYDOWN) return FALSE;
  const int vk = static_cast<int>(msg->wParam);
  WCHAR c = 0;
  if (vk == VK_TAB) c = 9;
  else if (vk == VK_RETURN) c = vexawin::KeyDown(VK_CONTROL) ? 10 : 13;
  else if (vk == VK_ESCAPE) c = 27;
  else if (vk == VK_BACK) c = 8;
  else if (vk == VK_SPACE) c = u' ';
  else if (vk >= '0' && vk <= '9') c = static_cast<WCHAR>(vk);
  else if (vk >= 'A' && vk <= 'Z') c = static_cast<WCHAR>(vexawin::KeyDown(VK_SHIFT) ? vk : vk - 'A' + 'a');
  if (c == 0) return FALSE;
  // Pushed to the front so the character is retrieved next, ahead of anything posted earlier, with
  // the key-down's lParam.
  tState.queue.push_front(MSG{msg->hwnd, WM_CHAR, c, msg->lParam, ++tState.time, POINT{0, 0}});
  return TRUE;
}

VEXAWIN_API LRESULT DispatchMessageW(const MSG* msg) {
  if (msg == nullptr || msg->hwnd == nullptr || vexawin::Find(msg->hwnd) == nullptr) return 0;
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Appended behind pending messages, so they are retrieved before GetMessageW returns FALSE.
VEXAWIN_API void PostQuitMessage(int exitCode) {
  tState.queue.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, ++tState.time, POINT{0, 0}});
}

// Names match exactly, case included. Ids go 0xC000, 0xC001, … in registration order, and a known
// name returns its first id.
VEXAWIN_API UINT RegisterWindowMessageW(LPCWSTR name) {
  if (name == nullptr || *name == 0) return 0;
  auto& names = vexawin::RegisteredMessages();
  auto it = names.find(name);
  if (it != names.end()) return it->second;
  const UINT id = 0xC000u + static_cast<UINT>(names.size());
  names.emplace(name, id);
  return id;
}

VEXAWIN_API DWORD GetCurrentThreadId(void) {
  if (vexawin::tThreadId == 0) vexawin::tThreadId = vexawin::gNextThreadId++;
  return vexawin::tThreadId;
}

// Only WH_GETMESSAGE hooks on the calling thread (thread id 0 or its own) are accepted.
VEXAWIN_API HHOOK SetWindowsHookExW(int hookType, HOOKPROC proc, HINSTANCE, DWORD threadId) {
  if (hookType != WH_GETMESSAGE || proc == nullptr || (threadId != 0 && threadId != GetCurrentThreadId())) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // fetch_add returns the old value: the first handle is 0x4000, the next 0x4004.
  HHOOK h = reinterpret_cast<HHOOK>(vexawin::gNextHook.fetch_add(4));
  tState.hooks.insert(tState.hooks.begin(), vexawin::Hook{h, proc});
  return h;
}

// Looks only in the calling thread's list. A run already in progress keeps the hook in its copy,
// but CallNextHookEx skips it.
VEXAWIN_API BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = tState.hooks;
  auto it = std::find_if(hooks.begin(), hooks.end(), [&](const vexawin::Hook& x) { return x.handle == hook; });
  if (it == hooks.end()) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  hooks.erase(it);
  return TRUE;
}

// As on the platform, the handle is not needed: the running chain knows where
// it stands. Hooks removed meanwhile are skipped.
VEXAWIN_API LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
  if (tState.runs.empty()) return 0;
  vexawin::HookRun& run = *tState.runs.back();
  // With chain A, B, C and A running, the call goes to B; if B was unhooked meanwhile, to C; past
  // the end it returns 0.
  for (size_t i = run.current + 1; i < run.chain.size(); ++i) {
    if (!vexawin::Installed(run.chain[i].handle)) continue;
    // Set before the call, so when B in turn calls CallNextHookEx the search starts after B.
    run.current = i;
    return run.chain[i].proc(code, wParam, lParam);
  }
  return 0;
}

// Only the high bit (the SHORT -32768) is ever set, and only while the key is down.
VEXAWIN_API SHORT GetKeyState(int virtualKey) {
  return vexawin::KeyDown(virtualKey) ? static_cast<SHORT>(-32768) : static_cast<SHORT>(0);
}

VEXAWIN_API void VexaWin_SetKeyDown(int virtualKey, BOOL down) { vexawin::SetKeyDown(virtualKey, down != FALSE); }

VEXAWIN_API int VexaWin_HookCount(void) { return static_cast<int>(tState.hooks.size()); }

VEXAWIN_API void VexaWin_ClearQueue(void) { tState.queue.clear(); }

VEXAWIN_API int VexaWin_QueueLength(void) { return static_cast<int>(tState.queue.size()); }

// An empty function makes GetMessageW fail with ERROR_NO_INPUT whenever no message matches.
VEXAWIN_CPP_API void VexaWin_SetInputProvider(std::function<bool()> provider) {
  vexawin::InputProvider() = std::move(provider);
}
