/*
 * Parses dialog definitions in resource-script syntax into DialogTemplate values and keeps them in
 * a registry that FindDialogTemplate serves. A hand-written Parser tokenizes the text, records
 * #define values as it meets them, and builds one template per DIALOG or DIALOGEX block with one
 * item per control statement. Style expressions combine names from kStyleNames, numbers, defines,
 * NOT and parentheses. Templates registered from memory take priority over templates from the .rc
 * files in a template folder; that folder is read lazily and read again when it changes. Helpers
 * convert dialog units to pixels and UTF-8 text to UTF-16.
 */
#include "dialogs/Templates.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "internal.h"

namespace {

struct Token {
  enum Kind { End, Name, Number, String, Punct } kind = End;
  std::string text;  // name, string contents (UTF-8) or punctuation
  // Set only for Number tokens.
  long value = 0;
  // Line where the token starts, used in error messages.
  int line = 0;
};

struct StyleName {
  const char* name;
  DWORD value;
};

// Searched linearly by exact, case-sensitive name; a name missing here is an error unless it was
// #defined.
const StyleName kStyleNames[] = {
    {"WS_OVERLAPPED", WS_OVERLAPPED}, {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_VISIBLE", WS_VISIBLE},
    {"WS_DISABLED", WS_DISABLED}, {"WS_CLIPSIBLINGS", WS_CLIPSIBLINGS}, {"WS_CLIPCHILDREN", WS_CLIPCHILDREN},
    {"WS_CAPTION", WS_CAPTION}, {"WS_BORDER", WS_BORDER}, {"WS_DLGFRAME", WS_DLGFRAME}, {"WS_VSCROLL", WS_VSCROLL},
    {"WS_HSCROLL", WS_HSCROLL}, {"WS_SYSMENU", WS_SYSMENU}, {"WS_THICKFRAME", WS_THICKFRAME},
    {"WS_GROUP", WS_GROUP}, {"WS_TABSTOP", WS_TABSTOP}, {"WS_EX_DLGMODALFRAME", WS_EX_DLGMODALFRAME},
    {"WS_EX_TRANSPARENT", WS_EX_TRANSPARENT}, {"WS_EX_CLIENTEDGE", WS_EX_CLIENTEDGE},
    {"WS_EX_STATICEDGE", WS_EX_STATICEDGE}, {"DS_3DLOOK", DS_3DLOOK}, {"DS_FIXEDSYS", DS_FIXEDSYS},
    {"DS_SETFONT", DS_SETFONT}, {"DS_MODALFRAME", DS_MODALFRAME}, {"DS_CONTROL", DS_CONTROL},
    {"DS_CENTER", DS_CENTER}, {"DS_SHELLFONT", DS_SHELLFONT}, {"ES_LEFT", ES_LEFT}, {"ES_CENTER", ES_CENTER},
    {"ES_RIGHT", ES_RIGHT}, {"ES_MULTILINE", ES_MULTILINE}, {"ES_UPPERCASE", ES_UPPERCASE},
    {"ES_LOWERCASE", ES_LOWERCASE}, {"ES_PASSWORD", ES_PASSWORD}, {"ES_AUTOVSCROLL", ES_AUTOVSCROLL},
    {"ES_AUTOHSCROLL", ES_AUTOHSCROLL}, {"ES_NOHIDESEL", ES_NOHIDESEL}, {"ES_READONLY", ES_READONLY},
    {"ES_WANTRETURN", ES_WANTRETURN}, {"ES_NUMBER", ES_NUMBER}, {"BS_PUSHBUTTON", BS_PUSHBUTTON},
    {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON}, {"BS_CHECKBOX", BS_CHECKBOX}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
    {"BS_RADIOBUTTON", BS_RADIOBUTTON}, {"BS_3STATE", BS_3STATE}, {"BS_AUTO3STATE", BS_AUTO3STATE},
    {"BS_GROUPBOX", BS_GROUPBOX}, {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}, {"BS_LEFTTEXT", BS_LEFTTEXT},
    {"BS_ICON", BS_ICON}, {"BS_BITMAP", BS_BITMAP}, {"BS_LEFT", BS_LEFT}, {"BS_RIGHT", BS_RIGHT},
    {"BS_CENTER", BS_CENTER}, {"BS_VCENTER", BS_VCENTER}, {"BS_MULTILINE", BS_MULTILINE}, {"BS_NOTIFY", BS_NOTIFY},
    {"BS_FLAT", BS_FLAT}, {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER}, {"SS_RIGHT", SS_RIGHT},
    {"SS_ICON", SS_ICON}, {"SS_BLACKRECT", SS_BLACKRECT}, {"SS_GRAYRECT", SS_GRAYRECT},
    {"SS_WHITERECT", SS_WHITERECT}, {"SS_BLACKFRAME", SS_BLACKFRAME}, {"SS_GRAYFRAME", SS_GRAYFRAME},
    {"SS_WHITEFRAME", SS_WHITEFRAME}, {"SS_SIMPLE", SS_SIMPLE}, {"SS_LEFTNOWORDWRAP", SS_LEFTNOWORDWRAP},
    {"SS_BITMAP", SS_BITMAP}, {"SS_ETCHEDHORZ", SS_ETCHEDHORZ}, {"SS_ETCHEDVERT", SS_ETCHEDVERT},
    {"SS_ETCHEDFRAME", SS_ETCHEDFRAME}, {"SS_NOPREFIX", SS_NOPREFIX}, {"SS_NOTIFY", SS_NOTIFY},
    {"SS_CENTERIMAGE", SS_CENTERIMAGE}, {"SS_REALSIZEIMAGE", SS_REALSIZEIMAGE}, {"SS_SUNKEN", SS_SUNKEN},
    {"CBS_SIMPLE", CBS_SIMPLE}, {"CBS_DROPDOWN", CBS_DROPDOWN}, {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
    {"CBS_AUTOHSCROLL", CBS_AUTOHSCROLL}, {"CBS_SORT", CBS_SORT}, {"CBS_HASSTRINGS", CBS_HASSTRINGS},
    {"CBS_NOINTEGRALHEIGHT", CBS_NOINTEGRALHEIGHT}, {"CBS_DISABLENOSCROLL", CBS_DISABLENOSCROLL},
    {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT}, {"LBS_NOREDRAW", LBS_NOREDRAW},
    {"LBS_MULTIPLESEL", LBS_MULTIPLESEL}, {"LBS_HASSTRINGS", LBS_HASSTRINGS}, {"LBS_USETABSTOPS", LBS_USETABSTOPS},
    {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT}, {"LBS_WANTKEYBOARDINPUT", LBS_WANTKEYBOARDINPUT},
    {"LBS_EXTENDEDSEL", LBS_EXTENDEDSEL}, {"LBS_DISABLENOSCROLL", LBS_DISABLENOSCROLL}, {"LBS_NOSEL", LBS_NOSEL},
    {"UDS_WRAP", UDS_WRAP}, {"UDS_SETBUDDYINT", UDS_SETBUDDYINT}, {"UDS_ALIGNRIGHT", UDS_ALIGNRIGHT},
    {"UDS_ALIGNLEFT", UDS_ALIGNLEFT}, {"UDS_AUTOBUDDY", UDS_AUTOBUDDY}, {"UDS_ARROWKEYS", UDS_ARROWKEYS},
    {"UDS_HORZ", UDS_HORZ}, {"UDS_NOTHOUSANDS", UDS_NOTHOUSANDS}, {"UDS_HOTTRACK", UDS_HOTTRACK},
};

// Checked after the #defines, so a #define of one of these names wins.
const std::map<std::string, long> kIdNames = {
    {"IDOK", IDOK},     {"IDCANCEL", IDCANCEL}, {"IDABORT", IDABORT}, {"IDRETRY", IDRETRY},
    {"IDIGNORE", IDIGNORE}, {"IDYES", IDYES},   {"IDNO", IDNO},       {"IDC_STATIC", IDC_STATIC},
};

// The resource-script statements that make one control: class, default
// style, and the shape of their arguments.
struct Statement {
  const char* keyword;
  // Null only for CONTROL, which names its class in the script.
  const char16_t* className;
  // Default style; script styles are added to it and NOT can remove parts of it.
  DWORD style;
  // TextForm reads a text before the id, NoText starts at the id, Icon reads an icon id and an
  // optional size, and Control reads the full generic form.
  enum Shape { TextForm, NoText, Icon, Control } shape;
};

const Statement kStatements[] = {
    {"LTEXT", WC_STATICW, SS_LEFT | WS_GROUP, Statement::TextForm},
    {"RTEXT", WC_STATICW, SS_RIGHT | WS_GROUP, Statement::TextForm},
    {"CTEXT", WC_STATICW, SS_CENTER | WS_GROUP, Statement::TextForm},
    {"PUSHBUTTON", WC_BUTTONW, BS_PUSHBUTTON | WS_TABSTOP, Statement::TextForm},
    {"DEFPUSHBUTTON", WC_BUTTONW, BS_DEFPUSHBUTTON | WS_TABSTOP, Statement::TextForm},
    {"CHECKBOX", WC_BUTTONW, BS_CHECKBOX | WS_TABSTOP, Statement::TextForm},
    {"AUTOCHECKBOX", WC_BUTTONW, BS_AUTOCHECKBOX | WS_TABSTOP, Statement::TextForm},
    {"RADIOBUTTON", WC_BUTTONW, BS_RADIOBUTTON, Statement::TextForm},
    {"AUTORADIOBUTTON", WC_BUTTONW, BS_AUTORADIOBUTTON, Statement::TextForm},
    {"STATE3", WC_BUTTONW, BS_3STATE | WS_TABSTOP, Statement::TextForm},
    {"AUTO3STATE", WC_BUTTONW, BS_AUTO3STATE | WS_TABSTOP, Statement::TextForm},
    {"GROUPBOX", WC_BUTTONW, BS_GROUPBOX, Statement::TextForm},
    {"EDITTEXT", WC_EDITW, ES_LEFT | WS_BORDER | WS_TABSTOP, Statement::NoText},
    {"COMBOBOX", WC_COMBOBOXW, CBS_SIMPLE | WS_TABSTOP, Statement::NoText},
    {"LISTBOX", WC_LISTBOXW, LBS_NOTIFY | WS_BORDER, Statement::NoText},
    {"ICON", WC_STATICW, SS_ICON, Statement::Icon},
    {"CONTROL", nullptr, 0, Statement::Control},
};

// Recursive-descent parser with one token of lookahead in tok_; each step leaves tok_ on the first
// token it did not consume. It keeps only a reference to the text, so the text must outlive it.
class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  // The first Fail ends the whole parse. Dialogs finished before the error stay in out, which
  // ParseDialogTemplates discards because it passes a local vector.
  bool Run(std::vector<DialogTemplate>* out, std::string* error) {
    try {
      Next();
      while (tok_.kind != Token::End) out->push_back(Dialog());
      return true;
    } catch (const std::string& why) {
      *error = why;
      return false;
    }
  }

 private:
  // Throws the message as a std::string prefixed with the current token's line; only Run catches
  // it.
  [[noreturn]] void Fail(const std::string& why) const { throw "line " + std::to_string(tok_.line) + ": " + why; }

  // --- tokens
  void SkipSpaceAndComments() {
    // Loops because spaces, comments and directives can follow one another in any order.
    for (;;) {
      while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
      }
      if (text_.compare(pos_, 2, "//") == 0) {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (text_.compare(pos_, 2, "/*") == 0) {
        const size_t end = text_.find("*/", pos_ + 2);
        const size_t stop = end == std::string::npos ? text_.size() : end + 2;
        // Newlines inside a block comment still count; an unclosed comment runs to the end of the
        // text.
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<long>(pos_), text_.begin() + static_cast<long>(stop), '\n'));
        pos_ = stop;
      } else if (pos_ < text_.size() && text_[pos_] == '#' && AtLineStart()) {
        Directive();
      } else {
        return;
      }
    }
  }

  bool AtLineStart() const {
    for (size_t i = pos_; i > 0; --i) {
      const char c = text_[i - 1];
      if (c == '\n') return true;
      if (c != ' ' && c != '\t') return false;
    }
    return true;
  }

  // Only "#define NAME VALUE" is kept; any other directive or malformed define is skipped as a
  // whole line. The newline is left in place so SkipSpaceAndComments counts it.
  void Directive() {
    size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    std::istringstream in(text_.substr(pos_, end - pos_));
    pos_ = end;
    std::string word, name, value;
    in >> word;
    if (word == "#define" && (in >> name >> value)) {
      char* stop = nullptr;
      const long v = std::strtol(value.c_str(), &stop, 0);
      // VALUE is read with base 0, so "0x10" gives 16 and "010" gives 8, and an L suffix is
      // accepted. Otherwise VALUE must name an earlier define, whose value is copied; an
      // expression such as "(100+1)" matches neither and is dropped.
      if (*stop == '\0' || *stop == 'L') defines_[name] = v;
      else if (defines_.count(value)) defines_[name] = defines_[value];
    }
  }

  void Next() {
    SkipSpaceAndComments();
    tok_ = Token{};
    tok_.line = line_;
    if (pos_ >= text_.size()) return;
    const char c = text_[pos_];
    if (c == '"') {
      ++pos_;
      std::string s;
      for (;;) {
        if (pos_ >= text_.size()) Fail("a string is not closed");
        char d = text_[pos_++];
        // Strings may not span lines.
        if (d == '\n') Fail("a string runs past the end of its line");
        if (d == '"') {
          // Two quotes in a row stand for one literal quote.
          if (pos_ < text_.size() && text_[pos_] == '"') {
            s += '"';
            ++pos_;
            continue;
          }
          break;
        }
        if (d == '\\' && pos_ < text_.size()) {
          const char e = text_[pos_++];
          s += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'a' ? '\a' : e;
          continue;
        }
        s += d;
      }
      tok_.kind = Token::String;
      tok_.text = s;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      char* stop = nullptr;
      // Base 0 accepts hex and octal; a sign is never part of the token because it starts with a
      // digit.
      tok_.value = std::strtol(text_.c_str() + pos_, &stop, 0);
      pos_ = static_cast<size_t>(stop - text_.c_str());
      if (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l')) ++pos_;
      tok_.kind = Token::Number;
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t b = pos_;
      while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) ++pos_;
      tok_.kind = Token::Name;
      tok_.text = text_.substr(b, pos_ - b);
    } else {
      // Any other character becomes a single-character token, so "-5" is "-" followed by 5.
      tok_.kind = Token::Punct;
      tok_.text = std::string(1, c);
      ++pos_;
    }
  }

  bool IsPunct(const char* p) const { return tok_.kind == Token::Punct && tok_.text == p; }
  bool IsName(const char* n) const { return tok_.kind == Token::Name && tok_.text == n; }

  void Expect(const char* p) {
    if (!IsPunct(p)) Fail(std::string("expected \"") + p + "\"");
    Next();
  }
  bool Accept(const char* p) {
    if (!IsPunct(p)) return false;
    Next();
    return true;
  }

  long Number() {
    bool negative = false;
    // Signs are folded, so "- -3" gives 3 and "+-3" gives -3.
    while (IsPunct("-") || IsPunct("+")) {
      negative = negative != IsPunct("-");
      Next();
    }
    long v = 0;
    if (tok_.kind == Token::Number) {
      v = tok_.value;
    } else if (tok_.kind == Token::Name && defines_.count(tok_.text)) {
      v = defines_.at(tok_.text);
    } else if (tok_.kind == Token::Name && kIdNames.count(tok_.text)) {
      v = kIdNames.at(tok_.text);
    } else {
      Fail("expected a number");
    }
    Next();
    return negative ? -v : v;
  }

  int Int() {
    const long v = Number();
    // Accepts both the signed and the unsigned 16-bit range.
    if (v < -32768 || v > 65535) Fail("number out of range");
    return static_cast<int>(v);
  }

  std::u16string Text() {
    if (tok_.kind != Token::String) Fail("expected a quoted text");
    std::u16string w;
    // The UTF-8 text must convert cleanly to UTF-16, or parsing fails.
    if (!dialogs::Widen(tok_.text, &w)) Fail("the text is not valid UTF-8");
    Next();
    return w;
  }

  // style := term { "|" term }; term := ["NOT"] atom; atom := number | name | "(" style ")"
  void Style(DWORD* add, DWORD* remove) {
    // NOT terms collect in *remove and all others in *add; callers apply add & ~remove, so NOT
    // clears its bits anywhere in the expression. For example, "WS_CHILD | WS_VISIBLE | NOT
    // WS_VISIBLE" gives just WS_CHILD. A parenthesized group is resolved first, so "NOT (A | B)"
    // removes both.
    do {
      bool negate = false;
      if (IsName("NOT")) {
        negate = true;
        Next();
      }
      DWORD v = 0;
      if (Accept("(")) {
        DWORD a = 0, r = 0;
        Style(&a, &r);
        Expect(")");
        v = a & ~r;
      } else if (tok_.kind == Token::Name && !defines_.count(tok_.text)) {
        const auto* known = std::find_if(std::begin(kStyleNames), std::end(kStyleNames),
                                         [&](const StyleName& s) { return tok_.text == s.name; });
        if (known == std::end(kStyleNames)) Fail("unknown style " + tok_.text);
        v = known->value;
        Next();
      } else {
        // A negative number wraps when cast to DWORD.
        v = static_cast<DWORD>(Number());
      }
      (negate ? *remove : *add) |= v;
    } while (Accept("|"));
  }

  DialogTemplate Dialog() {
    DialogTemplate d;
    // Expected form: id DIALOG[EX] x, y, cx, cy [, helpid], then options, then a BEGIN/END block.
    d.id = static_cast<UINT>(Int());
    if (!IsName("DIALOGEX") && !IsName("DIALOG")) Fail("expected DIALOGEX");
    Next();
    d.x = Int();
    Expect(",");
    d.y = Int();
    Expect(",");
    d.cx = Int();
    Expect(",");
    d.cy = Int();
    if (Accept(",")) Number();  // help id
    for (;;) {
      if (IsName("STYLE")) {
        Next();
        DWORD add = 0, remove = 0;
        Style(&add, &remove);
        // STYLE replaces the whole style, including a DS_SETFONT that an earlier FONT added.
        d.style = add & ~remove;
      } else if (IsName("EXSTYLE")) {
        Next();
        DWORD add = 0, remove = 0;
        Style(&add, &remove);
        d.exStyle = add & ~remove;
      } else if (IsName("CAPTION")) {
        Next();
        d.caption = Text();
      } else if (IsName("FONT")) {
        Next();
        d.fontSize = Int();
        Expect(",");
        d.fontName = Text();
        while (Accept(",")) Number();
        d.style |= DS_SETFONT;
      } else if (IsName("LANGUAGE")) {
        Next();
        // The language values are read and discarded.
        Number();
        Expect(",");
        Number();
      } else if (IsName("MENU") || IsName("CLASS")) {
        // Skips the keyword and exactly one token after it.
        Next();
        Next();
      } else {
        break;
      }
    }
    // BEGIN/END and braces are interchangeable and may be mixed.
    if (!IsName("BEGIN") && !IsPunct("{")) Fail("expected BEGIN");
    Next();
    while (!IsName("END") && !IsPunct("}")) {
      if (tok_.kind == Token::End) Fail("the dialog has no END");
      d.items.push_back(Item());
    }
    Next();
    return d;
  }

  DialogItem Item() {
    // Each item starts with a statement keyword from kStatements, matched case-sensitively.
    if (tok_.kind != Token::Name) Fail("expected a control statement");
    const auto* st = std::find_if(std::begin(kStatements), std::end(kStatements),
                                  [&](const Statement& s) { return tok_.text == s.keyword; });
    if (st == std::end(kStatements)) Fail("unknown control statement " + tok_.text);
    Next();
    DialogItem item;
    DWORD add = 0, remove = 0;
    if (st->shape == Statement::Control) {
      // CONTROL's text is optional; when it is absent, a number standing in its place is skipped.
      item.text = tok_.kind == Token::String ? Text() : std::u16string();
      if (item.text.empty() && tok_.kind == Token::Number) Next();
      Expect(",");
      item.id = Int();
      Expect(",");
      if (tok_.kind == Token::String) {
        item.className = Text();
      } else if (tok_.kind == Token::Name) {
        // Class keywords are matched case-sensitively; any other class must be a quoted name.
        static const std::map<std::string, std::u16string> kClasses = {
            {"BUTTON", WC_BUTTONW},     {"STATIC", WC_STATICW},   {"EDIT", WC_EDITW},
            {"COMBOBOX", WC_COMBOBOXW}, {"LISTBOX", WC_LISTBOXW}, {"UPDOWN_CLASS", UPDOWN_CLASSW}};
        auto it = kClasses.find(tok_.text);
        if (it == kClasses.end()) Fail("unknown control class " + tok_.text);
        item.className = it->second;
        Next();
      } else {
        Fail("expected a control class");
      }
      Expect(",");
      Style(&add, &remove);
      Expect(",");
      item.x = Int();
      Expect(",");
      item.y = Int();
      Expect(",");
      item.cx = Int();
      Expect(",");
      item.cy = Int();
      if (Accept(",")) {
        DWORD exAdd = 0, exRemove = 0;
        Style(&exAdd, &exRemove);
        item.exStyle = exAdd & ~exRemove;
      }
    } else {
      item.className = st->className;
      add = st->style;
      if (st->shape == Statement::TextForm) {
        // The text is optional but its comma is not, so a missing text must still leave the comma.
        item.text = tok_.kind == Token::String ? Text() : std::u16string();
        Expect(",");
      } else if (st->shape == Statement::Icon) {
        item.iconId = Int();
        Expect(",");
      }
      item.id = Int();
      Expect(",");
      item.x = Int();
      Expect(",");
      item.y = Int();
      // An icon with no comma after y does not read cx and cy.
      if (st->shape == Statement::Icon && !IsPunct(",")) {
        // An icon takes its own size.
      } else {
        Expect(",");
        item.cx = Int();
        Expect(",");
        item.cy = Int();
      }
      // An optional style, then an optional extended style; the style adds to the statement's
      // default, and NOT can remove a default, as in "NOT WS_TABSTOP".
      if (Accept(",")) {
        Style(&add, &remove);
        if (Accept(",")) {
          DWORD exAdd = 0, exRemove = 0;
          Style(&exAdd, &exRemove);
          item.exStyle = exAdd & ~exRemove;
        }
      }
    }
    // Every item is a visible child unless NOT removes WS_CHILD or WS_VISIBLE.
    item.style = (WS_CHILD | WS_VISIBLE | add) & ~remove;
    return item;
  }

  const std::string& text_;
  size_t pos_ = 0;
  // Lines are counted from 1.
  int line_ = 1;
  Token tok_;
  // Defines last for one parse only, so they carry across dialogs in the same text but not into
  // another file.
  std::map<std::string, long> defines_;
};

struct Registry {
  // Templates from RegisterDialogTemplates; they survive folder reloads and are found first.
  std::map<UINT, DialogTemplate> registered;
  // Templates from the folder, cleared on every LoadFolder.
  std::map<UINT, DialogTemplate> fromFolder;
  // Folder set by SetDialogTemplateFolder; empty means search next to the modules.
  std::string folder;
  // Folder that fromFolder was last read from, compared on each lookup.
  std::string loadedFolder;
  bool loaded = false;
};

Registry& R() {
  // Built on first use, so the registry exists before any template is registered or looked up.
  static Registry registry;
  return registry;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string FolderOf(const void* address) {
  Dl_info info{};
  // Uses dladdr to find the file that holds the address; a file name without a slash means the
  // current folder.
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return std::string();
  std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

void LoadFolder(const std::string& folder) {
  Registry& r = R();
  r.fromFolder.clear();
  // Marked loaded even when the folder cannot be opened, so a missing folder is not tried again
  // until the folder changes.
  r.loaded = true;
  r.loadedFolder = folder;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> files;
  while (dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    // Only names ending in ".rc", case-sensitive, that are longer than the suffix itself.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".rc") == 0) files.push_back(name);
  }
  ::closedir(dir);
  // Sorted so that a later file's template replaces an earlier one with the same id.
  std::sort(files.begin(), files.end());
  for (const std::string& name : files) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<DialogTemplate> parsed;
    std::string error;
    // A file that fails to parse adds nothing; the error is logged with the file name.
    if (!ParseDialogTemplates(text.str(), &parsed, &error)) {
      OutputDebugStringA(("dialogs: " + name + ": " + error).c_str());
      continue;
    }
    for (auto& t : parsed) r.fromFolder[t.id] = std::move(t);
  }
}

// Rounds half away from zero in 64-bit math; e.g. Scale(3, 6, 4) is (18 + 2) / 4 = 5 and Scale(-3,
// 6, 4) is -5.
int Scale(int units, int base, int divisor) {
  const long long v = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  return static_cast<int>(v >= 0 ? (v + half) / divisor : -((-v + half) / divisor));
}

}  // namespace

namespace dialogs {

bool Widen(const std::string& utf8, std::u16string* out) {
  // The first call measures the output and the second fills it. Empty input returns early because
  // a zero-length conversion would read as failure.
  out->clear();
  if (utf8.empty()) return true;
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return false;
  out->resize(static_cast<size_t>(n));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out->data(), n);
  return true;
}

}  // namespace dialogs

bool ParseDialogTemplates(const std::string& script, std::vector<DialogTemplate>* out, std::string* error) {
  // Copied because the parser only keeps a reference, and so a leading UTF-8 byte-order mark can
  // be dropped.
  std::string text = script;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<DialogTemplate> parsed;
  std::string why;
  Parser parser(text);
  if (!parser.Run(&parsed, &why)) {
    if (error) *error = why;
    return false;
  }
  // out is extended only on success and never cleared; error may be null.
  out->insert(out->end(), parsed.begin(), parsed.end());
  return true;
}

bool RegisterDialogTemplates(const std::string& script, std::string* error) {
  std::vector<DialogTemplate> parsed;
  if (!ParseDialogTemplates(script, &parsed, error)) return false;
  // A template replaces any registered one with the same id; after a parse error, nothing is
  // registered.
  for (auto& t : parsed) R().registered[t.id] = std::move(t);
  return true;
}

void SetDialogTemplateFolder(const std::string& folder) {
  // Clearing loaded makes the next lookup read the folder again; an empty folder turns the search
  // back on.
  R().folder = folder;
  R().loaded = false;
}

std::string DialogTemplateFolder() {
  if (!R().folder.empty()) return R().folder;
  // Searched in order: a "dialogs" folder next to the module holding FindDialogTemplate, then next
  // to the module holding RegisterClassW. The result is empty when neither exists.
  const std::string candidates[] = {
      FolderOf(reinterpret_cast<const void*>(&FindDialogTemplate)),  // next to the module
      FolderOf(reinterpret_cast<const void*>(&RegisterClassW)),      // next to the window system
  };
  for (const std::string& c : candidates)
    if (!c.empty() && IsDirectory(c + "/dialogs")) return c + "/dialogs";
  return std::string();
}

// The returned pointer points into the registry. A pointer from the folder map is valid only until
// the next reload, and registering the same id replaces the template it points at.
const DialogTemplate* FindDialogTemplate(UINT id) {
  Registry& r = R();
  auto it = r.registered.find(id);
  if (it != r.registered.end()) return &it->second;
  // Recomputed on every lookup that misses the registered templates, so a change of folder is
  // noticed without any call to reset it.
  const std::string folder = DialogTemplateFolder();
  if (!r.loaded || r.loadedFolder != folder) LoadFolder(folder);
  auto f = r.fromFolder.find(id);
  return f == r.fromFolder.end() ? nullptr : &f->second;
}

// X uses a divisor of 4 and Y a divisor of 8 against their base units; both round through Scale.
int DialogUnitsToPixelsX(int x) { return Scale(x, kDialogBaseUnitX, 4); }
int DialogUnitsToPixelsY(int y) { return Scale(y, kDialogBaseUnitY, 8); }
