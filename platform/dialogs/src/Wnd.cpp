/*
 * Maps window handles to framework window objects and routes each window message to the object
 * that owns it. Objects attached by Attach, SubclassWindow or creation (through tCreating) sit in
 * a permanent, non-owning map, while FromHandle builds throwaway wrappers, owned by a second map,
 * for windows that have none. FrameworkWindowProc finds the object and pushes the message on a
 * per-thread stack so Default can replay it. It then calls WindowProc, which tries OnWndMsg (child
 * reflection, then the message-map chain) before the saved or default procedure, and it detaches
 * the object on WM_NCDESTROY. Most remaining members wrap one Win32 call on m_hWnd.
 */
#include "dialogs/Wnd.h"

#include <map>
#include <memory>
#include <vector>

#include "internal.h"

namespace dialogs {
namespace {

// permanent points at objects it does not own; temporary owns the wrappers FromHandle makes.
// FromHandle looks in permanent first and AttachPermanent erases the temporary entry, so an
// attached handle is never served from temporary.
struct Maps {
  std::map<HWND, CWnd*> permanent;
  std::map<HWND, std::unique_ptr<CWnd>> temporary;
};

// Never destroyed: a program's own statics may destroy their windows at exit
// after the framework's statics are gone (a module shut down from a static).
Maps& M() {
  static Maps* maps = new Maps;
  return *maps;
}

// One record per message in dispatch; tMessages is a stack because a handler can send messages
// that re-enter FrameworkWindowProc, and Default must replay the innermost one.
struct CurrentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
thread_local std::vector<CurrentMessage> tMessages;

}  // namespace

// FrameworkWindowProc clears this on the first message of an unmapped window, so only one window
// can claim the object.
thread_local CWnd* tCreating = nullptr;

// Erasing the temporary entry destroys any wrapper FromHandle made for this handle, so pointers it
// returned earlier for the handle must not be kept. Attaching a handle that is already mapped
// replaces its object.
void AttachPermanent(HWND window, CWnd* object) {
  M().temporary.erase(window);
  M().permanent[window] = object;
  object->m_hWnd = window;
}

// The entry is erased only while it still names this object, so an object whose handle was since
// attached to another leaves that mapping alone; m_hWnd is cleared in every case.
void DetachPermanent(CWnd* object) {
  if (object->m_hWnd != nullptr) {
    auto it = M().permanent.find(object->m_hWnd);
    if (it != M().permanent.end() && it->second == object) M().permanent.erase(it);
  }
  object->m_hWnd = nullptr;
}

// False for detached objects and for temporary wrappers, because only the permanent map can name
// them.
bool IsPermanent(const CWnd* object) {
  if (object->m_hWnd == nullptr) return false;
  auto it = M().permanent.find(object->m_hWnd);
  return it != M().permanent.end() && it->second == object;
}

}  // namespace dialogs

// Walks the base chain starting at this class, so a class counts as derived from itself; a null
// argument never matches and gives false.
bool RuntimeClass::IsDerivedFrom(const RuntimeClass* other) const {
  for (const RuntimeClass* c = this; c != nullptr; c = c->base)
    if (c == other) return true;
  return false;
}

LRESULT FrameworkWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = CWnd::FromHandlePermanent(window);
  // A window with no object while tCreating is set is taken to be the one being created; with
  // DefWindowProcW as its saved procedure, unhandled messages get the system default.
  if (object == nullptr && dialogs::tCreating != nullptr) {
    // The first message of a window the framework is making.
    object = dialogs::tCreating;
    dialogs::tCreating = nullptr;
    dialogs::AttachPermanent(window, object);
    object->m_superProc = DefWindowProcW;
  }
  if (object == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Pushed before the handler runs so Default inside it sees this message; the catch below
  // guarantees the pop runs.
  dialogs::tMessages.push_back(dialogs::CurrentMessage{window, message, wParam, lParam});
  LRESULT result = 0;
  try {
    result = object->WindowProc(message, wParam, lParam);
  } catch (...) {
    // An error must not cross into the window system or the host.
    OutputDebugStringA("dialogs: a message handler ended with an exception; the message was dropped");
    result = 0;
  }
  dialogs::tMessages.pop_back();
  // The handler may have detached the window or attached it to another object, so only the object
  // still mapped is detached; it holds no handle and is out of the map by the time PostNcDestroy
  // runs.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(window) == object) {
    dialogs::DetachPermanent(object);
    object->m_superProc = nullptr;
    object->PostNcDestroy();
  }
  return result;
}

// Does nothing unless the object is permanently attached. An owning object destroys its window; a
// non-owning one that was subclassed gets its previous procedure restored. Either way the mapping
// is gone before the object is.
CWnd::~CWnd() {
  if (!dialogs::IsPermanent(this)) return;
  if (m_ownsWindow) {
    ::DestroyWindow(m_hWnd);
  } else if (m_superProc != nullptr) {
    UnsubclassWindow();
  }
  dialogs::DetachPermanent(this);
}

CWnd* CWnd::FromHandlePermanent(HWND window) {
  auto& permanent = dialogs::M().permanent;
  auto it = permanent.find(window);
  return it == permanent.end() ? nullptr : it->second;
}

// Null and destroyed handles give null. Each call first sweeps temporary entries whose windows no
// longer exist, so a wrapper lives until a later call finds its window gone or the handle is
// attached. Repeated calls for one live handle return the same wrapper.
CWnd* CWnd::FromHandle(HWND window) {
  if (window == nullptr || !::IsWindow(window)) return nullptr;
  if (CWnd* p = FromHandlePermanent(window)) return p;
  auto& temporary = dialogs::M().temporary;
  for (auto it = temporary.begin(); it != temporary.end();)
    it = ::IsWindow(it->first) ? std::next(it) : temporary.erase(it);
  auto& slot = temporary[window];
  if (!slot) {
    slot = std::make_unique<CWnd>();
    slot->m_hWnd = window;
  }
  return slot.get();
}

BOOL CWnd::Attach(HWND window) {
  // Also refuses a handle already held permanently, by this object or any other, so a handle has
  // at most one owner.
  if (m_hWnd != nullptr || window == nullptr || !::IsWindow(window) || FromHandlePermanent(window)) return FALSE;
  dialogs::AttachPermanent(window, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND window = m_hWnd;
  // UnsubclassWindow detaches on its own, so the following DetachPermanent only matters for an
  // object that was never subclassed. Clearing m_ownsWindow keeps the destructor from destroying
  // the handle just handed back.
  if (m_superProc != nullptr) UnsubclassWindow();
  dialogs::DetachPermanent(this);
  m_ownsWindow = false;
  return window;
}

// Attaching first means PreSubclassWindow runs with m_hWnd set but before the procedure swap. The
// saved previous procedure is what DefWindowProc forwards to afterwards.
BOOL CWnd::SubclassWindow(HWND window) {
  if (!Attach(window)) return FALSE;
  PreSubclassWindow();
  m_superProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC));
  ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameworkWindowProc));
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (parent == nullptr) return FALSE;
  HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
  return control != nullptr && SubclassWindow(control);
}

// Returns the handle it held; the saved procedure is restored only if one was saved.
HWND CWnd::UnsubclassWindow() {
  HWND window = m_hWnd;
  if (window != nullptr && m_superProc != nullptr)
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superProc));
  m_superProc = nullptr;
  dialogs::DetachPermanent(this);
  return window;
}

BOOL CWnd::DestroyWindow() {
  if (m_hWnd == nullptr) return FALSE;
  HWND window = m_hWnd;
  const BOOL done = ::DestroyWindow(window);
  // A window whose messages did not pass this object never told it.
  if (m_hWnd == window) dialogs::DetachPermanent(this);
  // Ownership ends even when ::DestroyWindow fails.
  m_ownsWindow = false;
  return done;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Messages OnWndMsg does not handle go to DefWindowProc, and so to the saved procedure when there
// is one.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

const MessageMap* CWnd::GetMessageMap() const {
  static const MessageMap map(nullptr, {});
  return &map;
}

const RuntimeClass* CWnd::Class() {
  static const RuntimeClass c{"CWnd", nullptr};
  return &c;
}

BOOL CWnd::IsKindOf(const RuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls) ? TRUE : FALSE; }

// WM_COMMAND splits wParam into a notification code (high word) and a control id (low word):
// wParam 0x000103E9 gives code 1, id 1001. WM_NOTIFY reads both from the NMHDR, and a null lParam
// ends dispatch unhandled. A drag-list message keeps the Message type and only supplies its
// sender.
bool CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  MessageEntry::Type type = MessageEntry::Type::Message;
  UINT code = 0, id = 0;
  HWND from = nullptr;
  if (message == WM_COMMAND) {
    type = MessageEntry::Type::Command;
    code = HIWORD(wParam);
    id = LOWORD(wParam);
    from = reinterpret_cast<HWND>(lParam);
  } else if (message == WM_NOTIFY) {
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    if (nm == nullptr) return false;
    type = MessageEntry::Type::Notify;
    code = nm->code;
    id = static_cast<UINT>(nm->idFrom);
    from = nm->hwndFrom;
  } else if (message == dialogs::DragListMessage()) {
    const auto* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
    from = info ? info->hWnd : nullptr;
  }
  if (from != nullptr) {
    // The sending control gets first chance when it has a permanent object other than this one; a
    // true return from its OnChildNotify ends dispatch with the result it wrote.
    CWnd* child = FromHandlePermanent(from);
    if (child != nullptr && child != this && child->OnChildNotify(message, wParam, lParam, result)) return true;
  }
  // Maps are searched from this class up through Base(), and the first matching entry wins, so
  // derived entries shadow base ones. Command and notify entries match on code and on an id in the
  // inclusive range [firstId, lastId].
  for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->Base()) {
    for (const MessageEntry& e : map->Entries()) {
      if (e.type != type) continue;
      if (type == MessageEntry::Type::Message ? e.message != message
                                              : (e.code != code || id < e.firstId || id > e.lastId))
        continue;
      *result = e.call(*this, wParam, lParam);
      return true;
    }
  }
  return false;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_superProc != nullptr) return ::CallWindowProcW(m_superProc, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Outside any dispatch on this thread there is no message to replay, so it returns 0.
LRESULT CWnd::Default() {
  if (dialogs::tMessages.empty()) return 0;
  const dialogs::CurrentMessage& m = dialogs::tMessages.back();
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
void CWnd::SetWindowText(const WCHAR* text) { ::SetWindowTextW(m_hWnd, text); }
int CWnd::GetWindowText(WCHAR* text, int capacity) const { return ::GetWindowTextW(m_hWnd, text, capacity); }

void CWnd::GetWindowText(CString& text) const {
  const int n = ::GetWindowTextLengthW(m_hWnd);
  // n + 1 leaves room for the terminator GetWindowTextW writes.
  WCHAR* buffer = text.GetBuffer(n + 1);
  ::GetWindowTextW(m_hWnd, buffer, n + 1);
  text.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
void CWnd::SetDlgItemText(int id, const WCHAR* text) { ::SetDlgItemTextW(m_hWnd, id, text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  // Emptying first makes a missing item give empty text and 0.
  text.Empty();
  if (CWnd* item = GetDlgItem(id)) item->GetWindowText(text);
  return text.GetLength();
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ScreenToClient(LPRECT rect) const {
  POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(LPRECT rect) const {
  POINT a{rect->left, rect->top}, b{rect->right, rect->bottom};
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  *rect = RECT{a.x, a.y, b.x, b.y};
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(const RECT* rect, BOOL repaint) {
  // Turns edges into a size: {10, 20, 110, 70} moves to (10, 20) with width 100 and height 50.
  MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

// The third parameter is not read. Returns FALSE for no window or for no change; style 0x50000000
// with remove 0x10000000 and add 0 becomes 0x40000000.
BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (m_hWnd == nullptr) return FALSE;
  const DWORD style = GetStyle();
  const DWORD changed = (style & ~remove) | add;
  if (changed == style) return FALSE;
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
  return TRUE;
}

void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  ::CheckRadioButton(m_hWnd, firstId, lastId, checkId);
}

// Returns the first checked id scanning upward, or 0 when none in the range is checked.
int CWnd::GetCheckedRadioButton(int firstId, int lastId) const {
  for (int id = firstId; id <= lastId; ++id)
    if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED) return id;
  return 0;
}

BOOL CModuleApp::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr) return FALSE;
  // Walks from the target window up through its parents. Every permanent object on the way gets
  // PreTranslateMessage and the first TRUE consumes the message; the walk stops after the first
  // window without WS_CHILD.
  for (HWND h = msg->hwnd; h != nullptr; h = ::GetParent(h)) {
    if (CWnd* w = CWnd::FromHandlePermanent(h))
      if (w->PreTranslateMessage(msg)) return TRUE;
    if (!(static_cast<DWORD>(::GetWindowLongW(h, GWL_STYLE)) & WS_CHILD)) break;
  }
  return FALSE;
}

CModuleApp* GetModuleApp() {
  // One application object per module, created on first call.
  static CModuleApp app;
  return &app;
}
