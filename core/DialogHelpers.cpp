#include "core/DialogHelpers.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/ControlCodeTokens.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

constexpr size_t kMaxFormattedUnits = 128;

// A host string the host made for the module.
class OwnedString {
 public:
  ~OwnedString() {
    if (ref != nullptr) sAIUnicodeString->Dispose(ref);
  }
  HostStringRef ref = nullptr;

  std::u16string Utf16() const {
    size_t needed = 0;
    SPErr e = sAIUnicodeString->GetUtf16(ref, nullptr, 0, &needed);
    if (e != kNoErr && e != kBufferTooShortErr) return std::u16string();
    std::u16string w(needed + 1, u'\0');
    if (sAIUnicodeString->GetUtf16(ref, w.data(), w.size(), nullptr) != kNoErr) return std::u16string();
    w.resize(needed);
    return w;
  }
  std::string Utf8() const {
    size_t needed = 0;
    SPErr e = sAIUnicodeString->GetUtf8(ref, nullptr, 0, &needed);
    if (e != kNoErr && e != kBufferTooShortErr) return std::string();
    std::string s(needed + 1, '\0');
    if (sAIUnicodeString->GetUtf8(ref, s.data(), s.size(), nullptr) != kNoErr) return std::string();
    s.resize(needed);
    return s;
  }
};

// At most max units, never splitting a surrogate pair.
std::u16string WholeUnits(std::u16string w, size_t max) {
  if (w.size() <= max) return w;
  size_t n = max;
  if (n > 0 && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;
  w.resize(n);
  return w;
}

void ShowFormatted(SPErr made, const OwnedString& text, CWnd* control) {
  if (made != kNoErr || control == nullptr) return;
  const std::u16string w = WholeUnits(text.Utf16(), kMaxFormattedUnits);
  control->SetWindowText(w.c_str());
}

size_t WriteUtf8(const std::string& utf8, char* out, size_t capacity) {
  if (out == nullptr || capacity == 0) return 0;
  if (capacity == 1) {
    out[0] = '\0';
    return 0;
  }
  const size_t length = WholeUtf8Prefix(utf8.data(), std::min(utf8.size(), capacity - 2));
  std::memcpy(out, utf8.data(), length);
  out[length] = '\0';
  out[length + 1] = '\0';
  return length;
}

// Through the host: text that is not UTF-8 is an error the caller is told of.
std::u16string Utf16Of(const char* utf8, size_t length) {
  HostString s(std::string(utf8, length));
  return s.Utf16();
}

// The host's text of a length in ruler unit u, read back as a number in that unit.
double InRulerUnit(double points, int16_t u) {
  OwnedString text;
  if (sAIUser->FormatLength(points, u, 4, &text.ref) != kNoErr) return points;
  const std::string s = text.Utf8();
  double v = points;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

int InsertToken(const char* const* tokens, int last, int index, CEdit* edit) {
  if (edit == nullptr || edit->m_hWnd == nullptr || index < 0) return 0;
  if (index > last) index = last;
  const char* token = tokens[index];
  const std::u16string w(token, token + std::strlen(token));  // the tokens are ASCII
  edit->ReplaceSel(w.c_str(), TRUE);
  return static_cast<int>(w.size());
}

}  // namespace

size_t GetWindowTextUtf8(CWnd* control, char* out, size_t capacity) {
  CString text;
  if (control != nullptr && control->m_hWnd != nullptr) control->GetWindowText(text);
  return CStringToUtf8(text, out, capacity);
}

size_t CStringToUtf8(const CString& text, char* out, size_t capacity) {
  HostString s(text.GetString(), static_cast<size_t>(text.GetLength()));
  return WriteUtf8(s.Utf8(), out, capacity);
}

void SetWindowTextUtf8(CWnd* control, const char* text) {
  if (control == nullptr || control->m_hWnd == nullptr) return;
  const std::u16string w = text ? Utf16Of(text, std::strlen(text)) : std::u16string();
  control->SetWindowText(w.c_str());
}

void SetWindowTextInt(long value, CWnd* control) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld", value);
  SetWindowTextUtf8(control, text);
}

void SetWindowTextReal(double value, CWnd* control) {
  OwnedString text;
  ShowFormatted(sAIUser->FormatReal(value, 4, &text.ref), text, control);
}

void SetWindowTextLength(double value, CWnd* control) {
  OwnedString text;
  ShowFormatted(sAIUser->FormatLength(value, gVexaGlobals->rulerUnits, 4, &text.ref), text, control);
}

ResultCode ParseMeasurementEntry(HostStringRef text, double min, double max, HostStringRef* outText,
                                 double* inOutValue) {
  // Ruler unit -> the host's entry unit code.
  static const int32_t kEntryUnit[] = {0, 2, 4, 1, 5, 3, 10, 8};
  int16_t u = gVexaGlobals->rulerUnits;
  if (u < 1 || u > 7) u = 3;
  const int32_t unit = kEntryUnit[u];
  const double minShown = InRulerUnit(min, u), maxShown = InRulerUnit(max, u);
  double value = InRulerUnit(*inOutValue, u);
  *outText = nullptr;
  if (ResultCode r = sAIUser->EvaluateUnitEntry(text, unit, minShown, maxShown, value, 4, outText, &value)) return r;
  OwnedString again;
  if (ResultCode r = sAIUser->EvaluateUnitEntry(*outText, 1, min, max, value, 4, &again.ref, &value)) {
    sAIUnicodeString->Dispose(*outText);
    *outText = nullptr;
    return r;
  }
  *inOutValue = value;
  return 0;
}

void InitSpinButton(CWnd* spin) {
  if (spin == nullptr || spin->m_hWnd == nullptr) return;
  spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(static_cast<intptr_t>(INT_MIN)), INT_MAX);
  UDACCEL step{0, 1};
  spin->SendMessage(UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
}

CArray<CString>* ListHostFontNames() {
  auto* names = new CArray<CString>();
  int32_t count = 0;
  if (sAIFont->CountFonts(&count) != kNoErr) return names;
  for (int32_t i = 0; i < count; ++i) {
    FontKey font{};
    char16_t name[257] = {};
    if (sAIFont->IndexFontList(i, &font) != kNoErr || sAIFont->GetFontDisplayName(font, name, 257) != kNoErr)
      continue;
    name[256] = 0;
    names->Add(CString(name));
  }
  return names;
}

void SelectFontInCombo(const FontInfo* font, CComboBox* combo) {
  if (font == nullptr || combo == nullptr || combo->m_hWnd == nullptr) return;
  const size_t length = WholeUtf8Prefix(font->fullName, strnlen(font->fullName, sizeof font->fullName - 1));
  const std::u16string name = Utf16Of(font->fullName, length);
  combo->SelectString(-1, name.c_str());
}

void FillComboUtf8(CComboBox* combo, const char* const* items, size_t count) {
  if (combo == nullptr || combo->m_hWnd == nullptr) return;
  combo->ResetContent();
  for (size_t i = 0; i < count; ++i) combo->AddString(Utf8ToUtf16(items[i]).c_str());
}

int InsertControlCodeToken(int index, CEdit* edit) { return InsertToken(kControlCodeTokens, 32, index, edit); }

int InsertCode128Token(int index, CEdit* edit) { return InsertToken(kCode128Tokens, 7, index, edit); }

int InsertFnc1Token(int, CEdit* edit) { return InsertToken(kCode128Tokens, 4, 4, edit); }

EditSelection GetEditSelection(CEdit* edit) {
  EditSelection selection;
  if (edit != nullptr && edit->m_hWnd != nullptr) edit->GetSel(selection.start, selection.end);
  return selection;
}

void InsertTokenAtSelection(int (*insert)(int, CEdit*), int index, CEdit* edit, EditSelection* selection) {
  if (edit == nullptr || edit->m_hWnd == nullptr || selection == nullptr || index < 0) return;
  edit->SetSel(selection->start, selection->end);
  insert(index, edit);
  // The edit leaves the caret behind what replaced the selection (which it
  // may have cut to its text).
  int start = 0, end = 0;
  edit->GetSel(start, end);
  selection->start = selection->end = end;
  edit->SetSel(end, end);
  edit->SetFocus();
}

void OffsetControlY(CWnd* dialog, CWnd* control, int dy) {
  if (dialog == nullptr || control == nullptr || control->m_hWnd == nullptr) return;
  CRect r;
  control->GetWindowRect(&r);
  dialog->ScreenToClient(&r);
  control->SetWindowPos(nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ResizeControlBy(CWnd*, CWnd* child, int dw, int dh) {
  if (child == nullptr || child->m_hWnd == nullptr) return;
  CRect r;
  child->GetWindowRect(&r);
  child->SetWindowPos(nullptr, 0, 0, r.Width() + dw, r.Height() + dh, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CQLTDragListBox::BeginDrag(CPoint point) {
  const BOOL result = CDragListBox::BeginDrag(point);
  indices.fromIndex = GetCurSel();
  return result;
}

void CQLTDragListBox::Dropped(int sourceIndex, CPoint point) {
  CDragListBox::Dropped(sourceIndex, point);
  indices.toIndex = GetCurSel();
  if (CWnd* parent = GetParent()) parent->SendMessage(kDragListDropMessage, 0, reinterpret_cast<LPARAM>(&indices));
}

const RuntimeClass* CQLTDragListBox::Class() {
  static const RuntimeClass c{"CQLTDragListBox", CDragListBox::Class()};
  return &c;
}
