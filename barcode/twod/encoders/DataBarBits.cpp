#include "barcode/twod/encoders/DataBarBits.h"

#include "core/WordBits.h"

namespace databarbits {

void SetRun(uint64_t* row, int begin, int end, bool dark) {
  for (int i = begin; i < end;) {
    const int offset = i & 63;
    const int n = end - i < 64 - offset ? end - i : 64 - offset;
    const uint64_t m = (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1) << offset;
    row[i >> 6] = dark ? row[i >> 6] | m : row[i >> 6] & ~m;
    i += n;
  }
}

uint64_t Window(const uint64_t* row, int start, int length) {
  const int w = start >> 6, offset = start & 63;
  uint64_t x = row[w] >> offset;
  if (offset + length > 64) x |= row[w + 1] << (64 - offset);
  return x & ((uint64_t{1} << length) - 1);
}

void SetWindow(uint64_t* row, int start, int length, uint64_t bits) {
  const int w = start >> 6, offset = start & 63;
  const uint64_t mask = (uint64_t{1} << length) - 1;
  row[w] = (row[w] & ~(mask << offset)) | (bits << offset);
  if (offset + length > 64) {
    const int shift = 64 - offset;
    row[w + 1] = (row[w + 1] & ~(mask >> shift)) | (bits >> shift);
  }
}

void AlternateWindow(const uint64_t* row, int start, int length, uint64_t* sep) {
  // Every light run of the window alternates from its first module, which
  // is dark unless the separator's module before it is: so a run that
  // begins at an even place is dark at the even places, any other at the
  // odd ones. The window's first run goes on from the module before it.
  const uint64_t mask = (uint64_t{1} << length) - 1;
  const uint64_t light = ~Window(row, start, length) & mask;
  const uint64_t before = start > 0 && BitAt(sep, start - 1) ? 1 : 0;
  const uint64_t begins = light & ~((light << 1) | before);
  const uint64_t even = 0x5555555555555555u & mask;
  // Adding a run's first bit carries through the run, clearing it.
  const uint64_t evenRuns = light & ~(light + (begins & even));
  SetWindow(sep, start, length, (evenRuns & even) | (light & ~evenRuns & ~even));
}

void AppendRuns(const uint64_t* row, int n, bool furtherRow, std::vector<int>& out) {
  // A run ends at each change of colour from the module before (light
  // before module 0), and the last at n. Put down a word's runs at a time,
  // then appended together.
  int runs[65];
  int from = 0;
  bool first = true;
  uint64_t carry = 0;
  for (int w = 0; 64 * w < n; ++w) {
    const int left = n - 64 * w;
    const uint64_t bits = left < 64 ? row[w] & ((uint64_t{1} << left) - 1) : row[w];
    uint64_t changes = bits ^ ((bits << 1) | carry);
    if (left < 64) changes &= (uint64_t{1} << left) - 1;
    carry = bits >> 63;
    int count = 0;
    while (changes != 0) {
      const int at = 64 * w + LowestBit(changes);
      changes &= changes - 1;
      runs[count++] = at - from;
      from = at;
    }
    if (count > 0 && first && furtherRow) runs[0] = -runs[0];
    if (count > 0) first = false;
    out.insert(out.end(), runs, runs + count);
  }
  out.push_back(first && furtherRow ? -(n - from) : n - from);
}

}  // namespace databarbits
