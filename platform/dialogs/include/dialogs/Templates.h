// Dialog templates in the resource-script text format (DIALOGEX blocks, UTF-8),
// read at run time from the "dialogs" folder of the plug-in.
#pragma once
#include <string>
#include <vector>

#include <windows.h>

struct DialogItem {
  std::u16string className;  // "Button", "Static", "Edit", "ComboBox", "ListBox", "msctls_updown32"
  std::u16string text;
  int id = 0;
  int iconId = 0;  // ICON statements: the icon resource shown
  DWORD style = 0;  // WS_CHILD and WS_VISIBLE included unless removed
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
};

struct DialogTemplate {
  UINT id = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::u16string caption;
  std::u16string fontName;
  int fontSize = 0;
  std::vector<DialogItem> items;  // in tab order
};

// Parses every DIALOGEX block of a resource script. Understood: #define of
// ids, STYLE, EXSTYLE, CAPTION, FONT, and the controls LTEXT, RTEXT, CTEXT,
// PUSHBUTTON, DEFPUSHBUTTON, CHECKBOX, AUTOCHECKBOX, RADIOBUTTON,
// AUTORADIOBUTTON, STATE3, AUTO3STATE, GROUPBOX, EDITTEXT, COMBOBOX, LISTBOX,
// ICON and CONTROL, with style expressions of names and numbers joined by "|"
// and "NOT". False with the line and the reason for anything else.
bool ParseDialogTemplates(const std::string& script, std::vector<DialogTemplate>* out, std::string* error);

// Adds the templates of a script to those the framework knows (a template
// with an id already known replaces it).
bool RegisterDialogTemplates(const std::string& script, std::string* error);
// The template with this id: from the registered ones, else from the *.rc
// files of the template folder, read once. Null when there is none.
const DialogTemplate* FindDialogTemplate(UINT id);
// The folder of the templates: the one set here, else "dialogs" next to the
// binary that holds the module, else "dialogs" next to the window-system
// library.
void SetDialogTemplateFolder(const std::string& folder);
std::string DialogTemplateFolder();

// Dialog units to pixels, by the fixed base units of "Meiryo UI" 9 pt
// (7 x 15 pixels): x * 7 / 4 and y * 15 / 8, rounded.
inline constexpr int kDialogBaseUnitX = 7;
inline constexpr int kDialogBaseUnitY = 15;
int DialogUnitsToPixelsX(int x);
int DialogUnitsToPixelsY(int y);
// The closed height of a combo box, whatever its template height (which is
// that of its drop-down list): 12 dialog units.
inline constexpr int kComboClosedHeight = 12;
