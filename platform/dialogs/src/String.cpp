/*
 * Wraps a UTF-16 std::u16string behind bounds-checked members that never throw: reads past the end
 * give 0, writes there are dropped, substring counts are clamped to the text, and null pointers
 * count as empty text.
 */
#include "dialogs/String.h"

#include <algorithm>

namespace {

// Only ASCII A–Z are folded; other letters compare as they are.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

}  // namespace

CString::CString(const WCHAR* text) : text_(text ? text : u"") {}

CString::CString(const WCHAR* text, int length) {
  // A null pointer or a length of zero or less leaves the string empty.
  if (text != nullptr && length > 0) text_.assign(text, static_cast<size_t>(length));
}

CString::CString(WCHAR c, int repeat) : text_(static_cast<size_t>(std::max(repeat, 0)), c) {}

WCHAR CString::GetAt(int index) const {
  return index >= 0 && index < GetLength() ? text_[static_cast<size_t>(index)] : WCHAR(0);
}

void CString::SetAt(int index, WCHAR c) {
  if (index >= 0 && index < GetLength()) text_[static_cast<size_t>(index)] = c;
}

CString CString::Left(int count) const {
  return CString(text_.substr(0, static_cast<size_t>(std::clamp(count, 0, GetLength()))));
}

CString CString::Mid(int first, int count) const {
  // Clamps first, then limits count to what remains; e.g. "abcdef".Mid(4, 5) gives rest = 2, count
  // = 2, "ef". A negative count takes everything to the end.
  first = std::clamp(first, 0, GetLength());
  const int rest = GetLength() - first;
  count = count < 0 ? rest : std::min(count, rest);
  return CString(text_.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  count = std::clamp(count, 0, GetLength());
  return CString(text_.substr(static_cast<size_t>(GetLength() - count)));
}

int CString::Find(WCHAR c, int start) const {
  // A start equal to the length is allowed and finds nothing.
  if (start < 0 || start > GetLength()) return -1;
  const size_t at = text_.find(c, static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const WCHAR* sub, int start) const {
  if (sub == nullptr || start < 0 || start > GetLength()) return -1;
  const size_t at = text_.find(sub, static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Compare(const WCHAR* other) const {
  const int c = text_.compare(other ? other : u"");
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CString::CompareNoCase(const WCHAR* other) const {
  std::u16string a = text_, b = other ? other : u"";
  for (auto& c : a) c = Lower(c);
  for (auto& c : b) c = Lower(c);
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

CString& CString::operator=(const WCHAR* text) {
  text_ = text ? text : u"";
  return *this;
}

CString& CString::operator+=(const CString& other) {
  text_ += other.text_;
  return *this;
}

CString& CString::operator+=(const WCHAR* text) {
  if (text) text_ += text;
  return *this;
}

CString& CString::operator+=(WCHAR c) {
  text_ += c;
  return *this;
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

WCHAR* CString::GetBuffer(int minLength) {
  // Grows the text with zero characters but never shrinks it; the pointer is valid only until the
  // string next changes.
  if (minLength > GetLength()) text_.resize(static_cast<size_t>(minLength));
  return text_.data();
}

void CString::ReleaseBuffer(int newLength) {
  // A negative length cuts the text at its first zero character; e.g. a 10-character buffer
  // holding "abc" then zeros ends at length 3. A given length can shorten the text but never
  // lengthen it.
  if (newLength < 0) {
    const size_t end = text_.find(u'\0');
    if (end != std::u16string::npos) text_.resize(end);
  } else {
    text_.resize(static_cast<size_t>(std::min(newLength, GetLength())));
  }
}
