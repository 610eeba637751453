/*
 * Builds dialog windows from parsed templates and runs them modally or modelessly.
 * CreateFromTemplate makes one window of a single registered class, then one child control per
 * template item, sends WM_INITDIALOG and only then shows the window. DoModal disables the owner
 * and pumps messages in RunModalLoop until EndDialog sets m_ended; a dialog from Create is only
 * hidden by EndDialog. UpdateData drives DoDataExchange, where DDX_Control binds member windows to
 * controls. The message map sends WM_INITDIALOG, WM_CLOSE and IDOK/IDCANCEL clicks to the
 * overridable handlers.
 */
#include "dialogs/Dialog.h"

#include <string>

#include "dialogs/Templates.h"
#include "internal.h"

namespace dialogs {
namespace {

constexpr const WCHAR* kDialogClass = u"#32770";

// Registers the class at most once per process through the static flag. If registration fails, an
// existing class of that name is removed and registration is tried once more; the flag is set
// either way, so a failure is not retried.
void RegisterDialogClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSW wc{};
  wc.lpfnWndProc = FrameworkWindowProc;
  wc.lpszClassName = kDialogClass;
  // A class left by an earlier load of the module would route into code that is gone.
  if (RegisterClassW(&wc) == 0 && UnregisterClassW(kDialogClass, nullptr)) RegisterClassW(&wc);
  registered = true;
}

// Windows outlive nothing of the module: its class goes when the module does.
struct ClassRemover {
  ~ClassRemover() { UnregisterClassW(kDialogClass, nullptr); }
} gClassRemover;

}  // namespace

UINT DragListMessage() {
  // The message id is looked up once and cached, so every call returns the same value.
  static const UINT id = RegisterWindowMessageW(DRAGLISTMSGSTRING);
  return id;
}

}  // namespace dialogs

// Does nothing when the control already has a window, so repeated UpdateData calls bind each
// member only the first time. A control id missing from the dialog is only logged, and the member
// stays unbound.
void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (dx == nullptr || dx->m_pDlgWnd == nullptr || control.m_hWnd != nullptr) return;
  if (!control.SubclassDlgItem(static_cast<UINT>(id), dx->m_pDlgWnd)) {
    const std::string line = "dialogs: no control " + std::to_string(id) + " to bind in dialog " +
                             std::to_string(::GetDlgCtrlID(dx->m_pDlgWnd->m_hWnd));
    OutputDebugStringA(line.c_str());
  }
}

CDialogEx::CDialogEx(UINT templateId, CWnd* parent) : m_templateId(templateId), m_pParentWnd(parent) {}

CDialogEx::~CDialogEx() {
  // A dialog still open when its object dies is destroyed here, so the window never outlives the
  // object.
  if (m_hWnd != nullptr) DestroyWindow();
}

BOOL CDialogEx::Create(UINT templateId, CWnd* parent) {
  // Returns FALSE while a window exists. Clearing m_modal and m_ended makes a later EndDialog hide
  // this window instead of ending a modal loop.
  if (m_hWnd != nullptr) return FALSE;
  m_templateId = templateId;
  m_pParentWnd = parent;
  m_modal = false;
  m_ended = false;
  return CreateFromTemplate(parent ? parent->m_hWnd : nullptr, false) ? TRUE : FALSE;
}

bool CDialogEx::CreateFromTemplate(HWND parent, bool modal) {
  const DialogTemplate* t = FindDialogTemplate(m_templateId);
  if (t == nullptr) {
    OutputDebugStringA(("dialogs: no dialog template " + std::to_string(m_templateId)).c_str());
    return false;
  }
  dialogs::RegisterDialogClass();
  DWORD style = t->style;
  // A modal dialog is always shown; a modeless one only if its template has WS_VISIBLE. The bit is
  // stripped so the window stays hidden until WM_INITDIALOG has filled it.
  const bool visible = modal || (style & WS_VISIBLE);
  style &= ~static_cast<DWORD>(WS_VISIBLE);
  if (modal) style = (style & ~static_cast<DWORD>(WS_CHILD)) | WS_POPUP;
  // A child style needs a parent; modal dialogs never reach this because they were made popups
  // above.
  if ((style & WS_CHILD) && parent == nullptr) return false;
  const int width = DialogUnitsToPixelsX(t->cx), height = DialogUnitsToPixelsY(t->cy);
  int x = DialogUnitsToPixelsX(t->x), y = DialogUnitsToPixelsY(t->y);
  // Centred on the full-screen area; e.g. width 300 on a 1920-pixel-wide area gives x = (1920 -
  // 300) / 2 = 810.
  if (modal || (!(style & WS_CHILD) && (style & DS_CENTER))) {
    x = (GetSystemMetrics(SM_CXFULLSCREEN) - width) / 2;
    y = (GetSystemMetrics(SM_CYFULLSCREEN) - height) / 2;
  }
  // tCreating points at this object only during CreateWindowExW; the check below requires m_hWnd
  // to already equal the new handle when the call returns, or creation counts as failed.
  dialogs::tCreating = this;
  HWND dialog = CreateWindowExW(t->exStyle, dialogs::kDialogClass, t->caption.c_str(), style, x, y, width, height,
                                parent, nullptr, nullptr, nullptr);
  dialogs::tCreating = nullptr;
  if (dialog == nullptr || m_hWnd != dialog) return false;
  m_ownsWindow = true;
  // The template id and, for modal dialogs, a modal marker are kept as window properties on the
  // dialog.
  SetPropW(dialog, kDialogTemplateProperty, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(m_templateId)));
  if (modal) SetPropW(dialog, kModalDialogProperty, reinterpret_cast<HANDLE>(uintptr_t{1}));

  for (const DialogItem& item : t->items) {
    int cy = item.cy;
    // A combo box's template height is clamped to kComboClosedHeight before conversion to pixels.
    if (item.className == WC_COMBOBOXW && cy > kComboClosedHeight) cy = kComboClosedHeight;
    int pw = DialogUnitsToPixelsX(item.cx), ph = DialogUnitsToPixelsY(cy);
    HANDLE icon = nullptr;
    if (item.iconId > 0) {
      // An icon without a size in the template shows at the icon size.
      if (item.cx == 0) pw = ph = GetSystemMetrics(SM_CXICON);
      // The icon is loaded square, using the width for both sides.
      icon = LoadImageW(nullptr, MAKEINTRESOURCEW(item.iconId), IMAGE_ICON, pw, pw, LR_DEFAULTCOLOR);
    }
    // WS_CHILD is always forced on, and the item id goes in as the control id through the menu
    // argument.
    HWND control = CreateWindowExW(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                   DialogUnitsToPixelsX(item.x), DialogUnitsToPixelsY(item.y), pw, ph, dialog,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), nullptr, nullptr);
    if (control == nullptr) {
      OutputDebugStringA(("dialogs: dialog " + std::to_string(m_templateId) + " cannot make control " +
                          std::to_string(item.id))
                             .c_str());
      // A control that cannot be made is logged and skipped; the rest of the dialog is still
      // built.
      continue;
    }
    if (icon != nullptr) SendMessageW(control, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  }

  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  // The first tab stop is passed as wParam; a nonzero reply from OnInitDialog asks for default
  // focus.
  const LRESULT focusDefault = ::SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
  // The WM_INITDIALOG handler may have destroyed the dialog, which counts as failure.
  if (!::IsWindow(dialog)) return false;
  if (visible) ::ShowWindow(dialog, SW_SHOW);
  // Default focus is set only for modal dialogs; modeless ones keep whatever focus they have.
  if (modal && focusDefault) {
    HWND target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target != nullptr) GotoDlgCtrl(CWnd::FromHandle(target));
  }
  return true;
}

INT_PTR CDialogEx::DoModal() {
  // Returns -1 when a window already exists, when creation fails, or when the loop ends without
  // EndDialog; m_result starts at IDCANCEL.
  if (m_hWnd != nullptr) return -1;
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  HWND previousFocus = ::GetFocus();
  m_modal = true;
  m_ended = false;
  m_result = IDCANCEL;
  if (!CreateFromTemplate(owner, true)) {
    if (m_hWnd != nullptr) DestroyWindow();
    m_modal = false;
    return -1;
  }
  // The owner is disabled only if it was enabled, and only then enabled again, so an owner
  // disabled by someone else stays that way.
  const bool reenable = owner != nullptr && ::IsWindowEnabled(owner);
  if (reenable) ::EnableWindow(owner, FALSE);
  const INT_PTR result = RunModalLoop();
  if (reenable && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
  // EndDialog does not destroy the window, so it is destroyed here after the loop.
  if (m_hWnd != nullptr) DestroyWindow();
  // The focus goes back where it was, else to the owner that is usable again.
  if (::IsWindow(previousFocus)) ::SetFocus(previousFocus);
  else if (reenable && ::IsWindow(owner)) ::SetFocus(owner);
  m_modal = false;
  return result;
}

INT_PTR CDialogEx::RunModalLoop() {
  // Exits once EndDialog sets m_ended or the window is gone; the flag is seen only after the
  // current message is handled.
  while (!m_ended && m_hWnd != nullptr) {
    MSG msg{};
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got == -1) {
      OutputDebugStringA("dialogs: a modal dialog waits for input that cannot come");
      return -1;
    }
    if (got == 0) {
      // WM_QUIT is posted again so the outer message loop also stops.
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
      return -1;
    }
    // The application's PreTranslateMessage sees each message first; a nonzero return means it was
    // consumed and is not dispatched.
    if (!GetModuleApp()->PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
  }
  return m_ended ? m_result : -1;
}

// Records the result without destroying anything; a modeless dialog is hidden so it can be shown
// again later.
void CDialogEx::EndDialog(int result) {
  m_result = result;
  m_ended = true;
  if (!m_modal && m_hWnd != nullptr) ::ShowWindow(m_hWnd, SW_HIDE);
}

BOOL CDialogEx::OnInitDialog() {
  // Pushes member values into the controls.
  UpdateData(FALSE);
  return TRUE;
}

void CDialogEx::OnOK() {
  // A FALSE return from reading the controls keeps the dialog open.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialogEx::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialogEx::PreTranslateMessage(MSG* msg) {
  if (msg == nullptr || m_hWnd == nullptr) return FALSE;
  // Only keyboard messages in WM_KEYDOWN..WM_SYSKEYUP aimed at this dialog or one of its
  // descendants go to IsDialogMessageW.
  if (msg->message < WM_KEYDOWN || msg->message > WM_SYSKEYUP) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return ::IsDialogMessageW(m_hWnd, msg);
}

void CDialogEx::DoDataExchange(CDataExchange*) {}

// FALSE copies members into controls, TRUE reads controls into members; the result here is always
// TRUE.
BOOL CDialogEx::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

void CDialogEx::GotoDlgCtrl(CWnd* control) {
  if (control == nullptr) return;
  ::SetFocus(control->m_hWnd);
  WCHAR cls[16] = {};
  // A class name longer than the 16-character buffer is cut short and then fails to match.
  GetClassNameW(control->m_hWnd, cls, 16);
  // Focusing an edit control selects all of its text.
  if (std::u16string(cls) == WC_EDITW) ::SendMessageW(control->m_hWnd, EM_SETSEL, 0, -1);
}

void CDialogEx::NextDlgCtrl() const {
  // Moves focus to the next tab stop after the focused control, wrapping around; nothing happens
  // when there is none.
  if (HWND next = GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)) ::SetFocus(next);
}

void CDialogEx::PrevDlgCtrl() const {
  if (HWND previous = GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)) ::SetFocus(previous);
}

LRESULT CDialogEx::HandleInitDialog(WPARAM, LPARAM) { return OnInitDialog(); }

LRESULT CDialogEx::HandleClose(WPARAM, LPARAM) {
  OnCancel();
  return 0;
}

const MessageMap* CDialogEx::GetMessageMap() const {
  // Built once and chained to CWnd's map, so messages not listed here fall through to the base
  // class.
  static const MessageMap map(CWnd::GetMessageMap(), {
                                                         On::Message(WM_INITDIALOG, &CDialogEx::HandleInitDialog),
                                                         On::Message(WM_CLOSE, &CDialogEx::HandleClose),
                                                         On::Clicked(IDOK, &CDialogEx::OnOK),
                                                         On::Clicked(IDCANCEL, &CDialogEx::OnCancel),
                                                     });
  return &map;
}

const RuntimeClass* CDialogEx::Class() {
  static const RuntimeClass c{"CDialogEx", CWnd::Class()};
  return &c;
}
