// Bits of a 64-bit word without compiler builtins, for the row writers that
// walk rows of modules a word at a time.
#pragma once
#include <cstdint>

namespace wordbits {

// The bit times a de Bruijn sequence has a distinct top six bits for each
// place; the table gives the place back.
constexpr uint64_t kDeBruijn64 = 0x03F79D71B4CB0A89u;
struct BitPlaces {
  int8_t place[64];
};
constexpr BitPlaces MakeBitPlaces() {
  BitPlaces t{};
  for (int k = 0; k < 64; ++k) t.place[((uint64_t{1} << k) * kDeBruijn64) >> 58] = static_cast<int8_t>(k);
  return t;
}
inline constexpr BitPlaces kBitPlaces = MakeBitPlaces();

}  // namespace wordbits

// The index of the lowest set bit of x (not 0).
inline int LowestBit(uint64_t x) { return wordbits::kBitPlaces.place[((x & (~x + 1)) * wordbits::kDeBruijn64) >> 58]; }
