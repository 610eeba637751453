// Reed-Solomon check codewords over GF(256), for the 2D symbologies. The
// field tables are computed from the primitive polynomial at compile time; a
// generator polynomial is computed from its roots when it is needed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct GF256Tables {
  uint8_t exp[512];  // exp[i] = alpha^i, repeated so that exp[a + b] needs no reduction
  int16_t log[256];  // log[alpha^i] = i; log[0] = -1
};

constexpr GF256Tables MakeGF256Tables(int primitivePolynomial) {
  GF256Tables t{};
  int x = 1;
  for (int i = 0; i < 255; ++i) {
    t.exp[i] = static_cast<uint8_t>(x);
    t.exp[i + 255] = static_cast<uint8_t>(x);
    t.log[x] = static_cast<int16_t>(i);
    x <<= 1;
    if (x & 0x100) x ^= primitivePolynomial;
  }
  t.exp[510] = t.exp[0];
  t.exp[511] = t.exp[1];
  t.log[0] = -1;
  return t;
}

// x^8 + x^4 + x^3 + x^2 + 1: QR Code and Micro QR (ISO/IEC 18004).
inline constexpr GF256Tables kGF256Poly11D = MakeGF256Tables(0x11D);
// x^8 + x^5 + x^3 + x^2 + 1: Data Matrix ECC 200 (ISO/IEC 16022).
inline constexpr GF256Tables kGF256Poly12D = MakeGF256Tables(0x12D);

constexpr int kMaxReedSolomonCheckCount = 255;

// The generator polynomial of check count k (1 to 255) with the roots
// alpha^firstRoot .. alpha^(firstRoot + k - 1): k + 1 coefficients, the one
// of x^k first (it is 1). 0, or -1 for a k out of range.
int ComputeReedSolomonGenerator(const GF256Tables& field, int k, int firstRoot, uint8_t* coefficientsOut);

// The k check codewords of dataCount data codewords: the remainder of
// data(x) * x^k divided by the generator (from ComputeReedSolomonGenerator).
void ComputeReedSolomonCheck(const GF256Tables& field, const uint8_t* generator, int k, const uint8_t* data,
                             int dataCount, uint8_t* checkOut);
// The same with the generator given as the logarithms of its coefficients
// after the first (-1 for a zero coefficient).
void ComputeReedSolomonCheckLog(const GF256Tables& field, const int16_t* logGenerator, int k, const uint8_t* data,
                                int dataCount, uint8_t* checkOut);

// For many long divisions by one generator (the blocks of a large symbol):
// the product of every byte with each coefficient, tabled once, so that each
// step of a division is a shift and an exclusive or, eight codewords at a
// time. Gives what ComputeReedSolomonCheck gives.
class ReedSolomonDivider {
 public:
  // generator as from ComputeReedSolomonGenerator, k of 1 to 255.
  ReedSolomonDivider(const GF256Tables& field, const uint8_t* generator, int k);
  void Check(const uint8_t* data, int dataCount, uint8_t* checkOut) const;

 private:
  int k_;
  size_t stride_;                // a row of products, k_ and eight zeros
  std::vector<uint8_t> products_;  // products_[f * stride_ + i]: f times the coefficient of x^(k-1-i)
};

// The generators of check counts 1 to K over a field as logarithms, made at
// compile time: log[k][i] is the logarithm of the coefficient of x^(k-1-i).
template <int K>
struct ReedSolomonLogGenerators {
  int16_t log[K + 1][K];
};
template <int K>
constexpr ReedSolomonLogGenerators<K> MakeReedSolomonLogGenerators(const GF256Tables& field, int firstRoot) {
  ReedSolomonLogGenerators<K> t{};
  for (int k = 1; k <= K; ++k) {
    uint8_t g[K + 1] = {1};
    int degree = 0;
    for (int i = 0; i < k; ++i) {
      const uint8_t root = field.exp[((firstRoot + i) % 255 + 255) % 255];
      g[degree + 1] = 0;
      for (int j = degree + 1; j >= 1; --j) {
        const uint8_t product = g[j - 1] == 0 ? 0 : field.exp[field.log[g[j - 1]] + field.log[root]];
        g[j] = static_cast<uint8_t>(g[j] ^ product);
      }
      ++degree;
    }
    for (int i = 0; i < k; ++i) t.log[k][i] = field.log[g[i + 1]];
  }
  return t;
}
