// The weights of the DataBar kinds' check sums, 3^i mod m for i = 0 .. N-1,
// worked out at compile time: each power waits for the one before, so a
// loop at run time would chain every multiplication.
#pragma once
#include <array>
#include <cstddef>

template <std::size_t N, int M>
constexpr std::array<int, N> DataBarCheckWeights() {
  std::array<int, N> w{};
  int v = 1;
  for (std::size_t i = 0; i < N; ++i) {
    w[i] = v;
    v = v * 3 % M;
  }
  return w;
}
