#include "core/BarcodeGeometry.h"

#include <cstdlib>
#include <cstring>

#include "sdk/SuitePointers.h"

ResultCode BarcodeGeometry::AllocatePaths() {
  paths = nullptr;
  if (pathCount <= 0) return 0;
  const size_t n = static_cast<size_t>(pathCount);
  // Records and their points in one block: a symbol of a few hundred bars
  // needs more than the C library's trimming threshold, and as two blocks
  // each under it they went back to the system at every free and were
  // faulted in anew at the next symbol. Only the records are cleared: every
  // writer sets the points it counts, and the rest are never read, so
  // clearing them (two thirds of the block) bought nothing.
  static_assert(sizeof(PathInfo) % alignof(PathSegment) == 0, "the points follow the records aligned");
  const size_t recordBytes = n * sizeof(PathInfo);
  void* block = std::malloc(recordBytes + n * 4 * sizeof(PathSegment));
  if (block == nullptr) return kOutOfMemoryErr;
  std::memset(block, 0, recordBytes);
  PathInfo* list = static_cast<PathInfo*>(block);
  PathSegment* points = reinterpret_cast<PathSegment*>(static_cast<char*>(block) + recordBytes);
  for (size_t i = 0; i < n; ++i) {
    list[i].points = points + i * 4;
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
    std::free(paths);
    paths = nullptr;
  }
  if (texts != nullptr) {
    sSPBlocks->FreeBlock(texts);
    texts = nullptr;
  }
}
