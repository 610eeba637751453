#include "core/ReedSolomon.h"

#include <cstring>

namespace {
uint8_t Multiply(const GF256Tables& f, uint8_t a, uint8_t b) {
  if (a == 0 || b == 0) return 0;
  return f.exp[f.log[a] + f.log[b]];
}
}  // namespace

int ComputeReedSolomonGenerator(const GF256Tables& field, int k, int firstRoot, uint8_t* coefficientsOut) {
  if (k < 1 || k > kMaxReedSolomonCheckCount) return -1;
  // Multiply (x - alpha^r) in one root at a time; g[0] is the highest power.
  uint8_t* g = coefficientsOut;
  g[0] = 1;
  int degree = 0;
  for (int i = 0; i < k; ++i) {
    const uint8_t root = field.exp[((firstRoot + i) % 255 + 255) % 255];
    g[degree + 1] = 0;
    for (int j = degree + 1; j >= 1; --j) g[j] = static_cast<uint8_t>(g[j] ^ Multiply(field, g[j - 1], root));
    ++degree;
  }
  return 0;
}

void ComputeReedSolomonCheck(const GF256Tables& field, const uint8_t* generator, int k, const uint8_t* data,
                             int dataCount, uint8_t* checkOut) {
  // The generator's coefficients as logarithms, so that each step is one
  // table read per coefficient.
  int16_t logG[kMaxReedSolomonCheckCount];
  for (int i = 0; i < k; ++i) logG[i] = field.log[generator[i + 1]];
  ComputeReedSolomonCheckLog(field, logG, k, data, dataCount, checkOut);
}

ReedSolomonDivider::ReedSolomonDivider(const GF256Tables& field, const uint8_t* generator, int k)
    : k_(k < 1 ? 1 : k > kMaxReedSolomonCheckCount ? kMaxReedSolomonCheckCount : k),
      stride_(static_cast<size_t>(k_) + 8),
      products_(256 * stride_, 0) {
  // Multiplying by a byte is linear over its bits: the rows of the eight
  // one-bit bytes by the field, every other row the sum of two made before.
  for (int b = 0; b < 8; ++b) {
    uint8_t* row = &products_[(size_t{1} << b) * stride_];
    for (int i = 0; i < k_; ++i) row[i] = Multiply(field, static_cast<uint8_t>(1 << b), generator[i + 1]);
  }
  for (size_t f = 3; f < 256; ++f) {
    const size_t low = f & (~f + 1);
    if (low == f) continue;
    uint8_t* row = &products_[f * stride_];
    const uint8_t* a = &products_[low * stride_];
    const uint8_t* b = &products_[(f - low) * stride_];
    for (size_t i = 0; i < stride_; ++i) row[i] = static_cast<uint8_t>(a[i] ^ b[i]);
  }
}

void ReedSolomonDivider::Check(const uint8_t* data, int dataCount, uint8_t* checkOut) const {
  // The remainder with eight zeros after it: each step moves it one place
  // down and adds the factor's row, whose zeros keep the padding zero.
  uint8_t r[kMaxReedSolomonCheckCount + 16] = {};
  const size_t words = (static_cast<size_t>(k_) + 7) / 8;
  for (int d = 0; d < dataCount; ++d) {
    const uint8_t factor = static_cast<uint8_t>(data[d] ^ r[0]);
    const uint8_t* row = &products_[static_cast<size_t>(factor) * stride_];
    for (size_t w = 0; w < words; ++w) {
      // Read ahead of the write, left to right: each word reads bytes the
      // words before it did not write.
      uint64_t next, add;
      std::memcpy(&next, r + 8 * w + 1, 8);
      std::memcpy(&add, row + 8 * w, 8);
      next ^= add;
      std::memcpy(r + 8 * w, &next, 8);
    }
  }
  std::memcpy(checkOut, r, static_cast<size_t>(k_));
}

void ComputeReedSolomonCheckLog(const GF256Tables& field, const int16_t* logGenerator, int k, const uint8_t* data,
                                int dataCount, uint8_t* checkOut) {
  std::memset(checkOut, 0, static_cast<size_t>(k));
  for (int d = 0; d < dataCount; ++d) {
    const uint8_t factor = static_cast<uint8_t>(data[d] ^ checkOut[0]);
    if (factor == 0) {
      std::memmove(checkOut, checkOut + 1, static_cast<size_t>(k - 1));
      checkOut[k - 1] = 0;
      continue;
    }
    const int lf = field.log[factor];
    for (int i = 0; i + 1 < k; ++i)
      checkOut[i] = static_cast<uint8_t>(checkOut[i + 1] ^ (logGenerator[i] >= 0 ? field.exp[lf + logGenerator[i]] : 0));
    checkOut[k - 1] = logGenerator[k - 1] >= 0 ? field.exp[lf + logGenerator[k - 1]] : 0;
  }
}
