// Moving text and numbers between the panels' controls and the parameter
// records: UTF-8 in and out of controls, the host's number formatting and
// unit-aware entry, spin buttons, font lists, token insertion, control moves,
// and the drag list box of the preset panel.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/FontInfo.h"
#include "core/ResultCodes.h"
#include "dialogs/Dialogs.h"
#include "sdk/Types.h"

// The control's text as UTF-8. A text longer than capacity - 2 bytes loses
// whole characters from its end until it fits; two zero bytes follow it.
// Returns the length written. A text the host cannot take is thrown.
size_t GetWindowTextUtf8(CWnd* control, char* out, size_t capacity);
// The same for a framework string (combo box entries).
size_t CStringToUtf8(const CString& text, char* out, size_t capacity);
// The control's text := text (UTF-8; null clears it). Invalid UTF-8 is thrown.
void SetWindowTextUtf8(CWnd* control, const char* text);
void SetWindowTextInt(long value, CWnd* control);
// The host's text of value with 4 decimals (at most 128 UTF-16 units).
void SetWindowTextReal(double value, CWnd* control);
// The host's text of a length in points in the document's ruler unit.
void SetWindowTextLength(double value, CWnd* control);
// Reads a length the user typed (in the ruler unit unless the text names
// another) and checks it against min .. max (points). On success *outText is
// the host's normalised text (the caller disposes of it) and *inOutValue the
// length in points; on failure *outText is null and *inOutValue unchanged.
ResultCode ParseMeasurementEntry(HostStringRef text, double min, double max, HostStringRef* outText,
                                 double* inOutValue);
// Range of the whole int32 span and one acceleration step of 1; nothing for
// a missing control.
void InitSpinButton(CWnd* spin);

// The display names of the host's fonts in list order (a font without one is
// skipped); the caller owns the array.
CArray<CString>* ListHostFontNames();
// Replaces the combo's items by the UTF-8 texts.
void FillComboUtf8(CComboBox* combo, const char* const* items, size_t count);
template <size_t N>
void FillComboUtf8(CComboBox* combo, const char* const (&items)[N]) {
  FillComboUtf8(combo, items, N);
}

// Selects the first entry that begins with the font's full display name.
void SelectFontInCombo(const FontInfo* font, CComboBox* combo);

// Replace the edit's selection (undoably) by a token and return its length.
// Control codes: 0 "<NUL>" .. 31 "<US>", 32 "<DEL>" (above 32 counts as 32);
// Code 128: 0 "<CODE A>" .. 7 "<FNC 4>" (above 7 counts as 7); a negative
// index inserts nothing and gives 0. InsertFnc1Token always inserts "<FNC 1>".
// A missing edit gives 0.
int InsertControlCodeToken(int index, CEdit* edit);
int InsertCode128Token(int index, CEdit* edit);
int InsertFnc1Token(int index, CEdit* edit);

// The caret selection of a data edit as it was when the edit last lost the
// focus: where a token chosen from a combo box goes.
struct EditSelection {
  int start = 0;
  int end = 0;
};
EditSelection GetEditSelection(CEdit* edit);
// Replaces the remembered selection by the token insert (one of the three
// above) gives for index, puts the caret behind it (remembered too) and the
// focus into the edit. Nothing for a missing edit or an index that names no
// token.
void InsertTokenAtSelection(int (*insert)(int, CEdit*), int index, CEdit* edit, EditSelection* selection);

// Moves the control down by dy in the dialog's client coordinates.
void OffsetControlY(CWnd* dialog, CWnd* control, int dy);
// Grows the child window by dw x dh; position and stacking order kept.
void ResizeControlBy(CWnd* parent, CWnd* child, int dw, int dh);

// What a drop in the preset panel's drag list sends its dialog: the message
// 0x464 with the address of the (from, to) pair as its second parameter.
inline constexpr UINT kDragListDropMessage = 0x464;
struct DragListDrop {
  int32_t fromIndex;
  int32_t toIndex;
};

class CQLTDragListBox : public CDragListBox {
 public:
  // The base's step, then fromIndex := the current selection.
  BOOL BeginDrag(CPoint point) override;
  // The base moves the item; then toIndex := the current selection and the
  // parent receives the pair.
  void Dropped(int sourceIndex, CPoint point) override;

  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

  DragListDrop indices{-1, -1};
};
