#include "core/BarcodeGeometry.h"

#include <new>

#include "sdk/SuitePointers.h"

ResultCode BarcodeGeometry::AllocatePaths() {
  paths = nullptr;
  if (pathCount <= 0) return 0;
  const size_t n = static_cast<size_t>(pathCount);
  PathInfo* list = new (std::nothrow) PathInfo[n];
  PathSegment* points = new (std::nothrow) PathSegment[n * 4];
  if (list == nullptr || points == nullptr) {
    delete[] list;
    delete[] points;
    return kOutOfMemoryErr;
  }
  for (size_t i = 0; i < n; ++i) {
    list[i] = PathInfo{};
    list[i].points = points + i * 4;
    for (int k = 0; k < 4; ++k) list[i].points[k] = PathSegment{};
    list[i].groupMode = 2;
  }
  paths = list;
  cancelled = 0;
  return 0;
}

ResultCode BarcodeGeometry::AllocateTexts() {
  texts = nullptr;
  if (textCount <= 0) return 0;
  void* block = nullptr;
  const size_t n = static_cast<size_t>(textCount) + 1;
  if (ResultCode r = sSPBlocks->AllocateBlock(n * sizeof(TextInfo), "TextInfo", &block)) return r;
  texts = static_cast<TextInfo*>(block);
  for (size_t i = 0; i < n; ++i) {
    texts[i] = TextInfo{};
    texts[i].fontIndex = -1;
    texts[i].horizontalScale = 100;
    texts[i].groupMode = 2;
  }
  return 0;
}

void BarcodeGeometry::Free() {
  if (paths != nullptr) {
    delete[] paths[0].points;
    delete[] paths;
    paths = nullptr;
  }
  if (texts != nullptr) {
    sSPBlocks->FreeBlock(texts);
    texts = nullptr;
  }
}
