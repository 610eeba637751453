#include "barcode/twod/encoders/DataBarWork.h"

#include <cstring>
#include <vector>

#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace {

void CopyRuns(const std::vector<int>& runs, int out[], int16_t* count) {
  if (count != nullptr) *count = static_cast<int16_t>(runs.size());
  if (out != nullptr) std::memcpy(out, runs.data(), runs.size() * sizeof(int));
}

// 46 elements, or 50 when the row marker is there.
std::vector<int> ElementList(const int elements[]) {
  if (elements == nullptr) return {};
  int count = 46;
  for (int i = 0; i < 46; ++i)
    if (elements[i] < 0) count = 50;
  return std::vector<int>(elements, elements + count);
}

}  // namespace

int EncodeRSS14Data(unsigned char data[256], char* checkText) {
  if (data == nullptr) return 0;
  return PublishEncodedSymbol(EncodeRSS14(LengthPrefixedView(data)), data, checkText, 2);
}

void ComputeRSS14Elements(int elements[], int16_t* count, int stacked, int linkage, int* rightFinderIsThree) {
  bool three = false;
  const std::vector<int> list =
      gVexaGlobals == nullptr ? std::vector<int>()
                              : ComputeRSS14Elements(LengthPrefixedView(gVexaGlobals->symbolData), stacked != 0,
                                                     linkage != 0, &three);
  CopyRuns(list, elements, count);
  if (rightFinderIsThree != nullptr) *rightFinderIsThree = three ? 1 : 0;
}

void ComputeRSS14StackedSeparator(int out[], int16_t* count, const int elements[]) {
  CopyRuns(ComputeRSS14StackedSeparator(ElementList(elements)), out, count);
}

void ComputeRSS14StackedOmniSeparators(int out[], int16_t* count, const int elements[], int rightFinderIsThree) {
  CopyRuns(ComputeRSS14StackedOmniSeparators(ElementList(elements), rightFinderIsThree != 0), out, count);
}

void ComputeRSS14CompositeSeparator(int out[], int16_t* count, const int elements[], int rightFinderIsThree) {
  CopyRuns(ComputeRSS14CompositeSeparator(ElementList(elements), rightFinderIsThree != 0), out, count);
}

void ComputeRSS14StackedCompositeSeparator(int out[], int16_t* count, const int elements[]) {
  CopyRuns(ComputeRSS14StackedCompositeSeparator(ElementList(elements)), out, count);
}
