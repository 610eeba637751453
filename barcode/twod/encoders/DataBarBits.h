// Rows of modules as bits, module k bit k % 64 of word k / 64, for the
// separators of the DataBar kinds: a separator is worked a word, or a
// finder's window, at a time instead of module by module.
#pragma once
#include <cstdint>
#include <vector>

namespace databarbits {

inline bool BitAt(const uint64_t* row, int i) { return ((row[i >> 6] >> (i & 63)) & 1u) != 0; }

inline int WordsOf(int modules) { return (modules + 63) / 64; }

// Modules [begin, end) dark or light.
void SetRun(uint64_t* row, int begin, int end, bool dark);

// Modules [start, start + length) of a row, low bit first (length 1 to 32),
// and the same written back.
uint64_t Window(const uint64_t* row, int start, int length);
void SetWindow(uint64_t* row, int start, int length, uint64_t bits);

// A finder's window [start, start + length) of the separator sep over row:
// light over the row's dark modules; over its light ones alternating, each
// the opposite of the separator's module before it (light before module 0).
void AlternateWindow(const uint64_t* row, int start, int length, uint64_t* sep);

// The runs of modules [0, n), light first (a row that begins dark begins
// with a light run of none), appended to out; the first negative when it
// starts a further row.
void AppendRuns(const uint64_t* row, int n, bool furtherRow, std::vector<int>& out);

}  // namespace databarbits
