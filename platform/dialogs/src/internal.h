// Shared by the framework's source files.
#pragma once
#include <string>

#include "dialogs/Wnd.h"

namespace dialogs {

// The object whose window CreateWindowExW is making on this thread.
extern thread_local CWnd* tCreating;

void AttachPermanent(HWND window, CWnd* object);
void DetachPermanent(CWnd* object);
bool IsPermanent(const CWnd* object);

// The id of the drag-list message.
UINT DragListMessage();

// UTF-8 to UTF-16 (false for invalid UTF-8).
bool Widen(const std::string& utf8, std::u16string* out);

}  // namespace dialogs
