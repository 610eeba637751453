// CString: a UTF-16 text of the dialog framework, as the platform's controls
// hold it.
#pragma once
#include <string>

#include <windows.h>

class CString {
 public:
  CString() = default;
  CString(const WCHAR* text);  // null gives the empty text
  CString(const WCHAR* text, int length);
  CString(const std::u16string& text) : text_(text) {}
  CString(WCHAR c, int repeat = 1);

  int GetLength() const { return static_cast<int>(text_.size()); }
  bool IsEmpty() const { return text_.empty(); }
  void Empty() { text_.clear(); }
  const WCHAR* GetString() const { return text_.c_str(); }
  operator const WCHAR*() const { return text_.c_str(); }
  const std::u16string& Str() const { return text_; }

  // Positions outside the text give 0 (reads) or are ignored (writes).
  WCHAR GetAt(int index) const;
  WCHAR operator[](int index) const { return GetAt(index); }
  void SetAt(int index, WCHAR c);

  CString Left(int count) const;
  CString Mid(int first, int count = -1) const;
  CString Right(int count) const;
  int Find(WCHAR c, int start = 0) const;
  int Find(const WCHAR* sub, int start = 0) const;
  int Compare(const WCHAR* other) const;
  int CompareNoCase(const WCHAR* other) const;  // ASCII letters ignore case

  CString& operator=(const WCHAR* text);
  CString& operator+=(const CString& other);
  CString& operator+=(const WCHAR* text);
  CString& operator+=(WCHAR c);
  friend CString operator+(const CString& a, const CString& b);
  friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
  friend bool operator!=(const CString& a, const CString& b) { return a.text_ != b.text_; }

  // A writable buffer of at least minLength units; ReleaseBuffer ends the text
  // at newLength, or at its first zero unit when newLength is -1.
  WCHAR* GetBuffer(int minLength);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::u16string text_;
};
