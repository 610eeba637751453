// CArray: the dialog framework's growable array. Indices outside the array
// throw std::out_of_range instead of reaching foreign memory.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <vector>

#include <windows.h>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  bool IsEmpty() const { return items_.empty(); }
  // Gives -1 for an empty array, so a loop from 0 to GetUpperBound runs no times.
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // A negative size empties the array; growing fills the new places with value-initialised
  // elements, and shrinking drops elements from the end.
  void SetSize(INT_PTR size) { items_.resize(size < 0 ? 0 : static_cast<size_t>(size)); }

  // Returns the new element's index: with 3 elements, Add returns 3 and GetSize becomes 4.
  INT_PTR Add(ARG_TYPE item) {
    items_.push_back(item);
    return GetSize() - 1;
  }
  TYPE& GetAt(INT_PTR i) { return items_.at(Index(i)); }
  const TYPE& GetAt(INT_PTR i) const { return items_.at(Index(i)); }
  TYPE& ElementAt(INT_PTR i) { return GetAt(i); }
  void SetAt(INT_PTR i, ARG_TYPE item) { items_.at(Index(i)) = item; }
  TYPE& operator[](INT_PTR i) { return GetAt(i); }
  const TYPE& operator[](INT_PTR i) const { return GetAt(i); }

  // i may equal GetSize, which appends; a negative count inserts nothing.
  void InsertAt(INT_PTR i, ARG_TYPE item, INT_PTR count = 1) {
    if (i < 0 || i > GetSize()) OutOfRange();
    items_.insert(items_.begin() + i, count < 0 ? 0 : static_cast<size_t>(count), item);
  }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) {
    // The span i .. i+count-1 must lie inside the array: with 5 elements, RemoveAt(3, 2) removes
    // the last two, while RemoveAt(3, 3) throws. A count of 0 removes nothing.
    if (count < 0 || i < 0 || i + count > GetSize()) OutOfRange();
    items_.erase(items_.begin() + i, items_.begin() + i + count);
  }
  void RemoveAll() { items_.clear(); }
  // The pointer is the vector's storage, so any call that changes the size may leave it pointing
  // at released memory.
  TYPE* GetData() { return items_.data(); }
  const TYPE* GetData() const { return items_.data(); }

 private:
  // at() reports the fault; a negative index becomes one past any size.
  static size_t Index(INT_PTR i) { return i < 0 ? static_cast<size_t>(-1) : static_cast<size_t>(i); }
  [[noreturn]] static void OutOfRange() { throw std::out_of_range("CArray index"); }
  std::vector<TYPE> items_;
};
