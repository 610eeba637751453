// Tables of the composite component: sizes and first-row address patterns
// of CC-A (ISO/IEC 24723) and CC-B (the MicroPDF417 sizes of ISO/IEC 24728),
// the row address patterns of ISO/IEC 24728 and the symbol character
// patterns of the PDF417 clusters 0, 3 and 6 (ISO/IEC 15438).
#include <cstdint>

#include "barcode/twod/encoders/Composite.h"

// Columns, rows, capacity in bits, left / centre / right pattern of the
// first row. Three columns print no left pattern; its number still decides
// each row's cluster.
const CCSize CCASizeTable[17] = {
    {2, 5, 59, 39, 0, 19},   {2, 6, 78, 1, 0, 33},    {2, 7, 88, 32, 0, 12},   {2, 8, 108, 8, 0, 40},
    {2, 9, 118, 14, 0, 46},  {2, 10, 138, 43, 0, 23}, {2, 12, 167, 20, 0, 52}, {3, 4, 78, 11, 43, 23},
    {3, 5, 98, 1, 33, 13},   {3, 6, 118, 5, 37, 17},  {3, 7, 138, 15, 47, 27}, {3, 8, 167, 21, 1, 33},
    {4, 3, 78, 40, 20, 52},  {4, 4, 108, 43, 23, 3},  {4, 5, 138, 46, 26, 6},  {4, 6, 167, 34, 14, 46},
    {4, 7, 197, 29, 9, 41},
};

// Columns, rows, data codewords, left / centre / right pattern of the first row.
const CCSize CCBSizeTable[28] = {
    {2, 8, 8, 1, 0, 1},      {2, 11, 13, 1, 0, 9},    {2, 14, 19, 8, 0, 8},    {2, 17, 24, 36, 0, 36},
    {2, 20, 29, 19, 0, 19},  {2, 23, 33, 9, 0, 17},   {2, 26, 37, 27, 0, 35},  {3, 6, 6, 1, 1, 1},
    {3, 8, 10, 7, 7, 7},     {3, 10, 14, 15, 15, 15}, {3, 12, 18, 25, 25, 25}, {3, 15, 24, 37, 37, 37},
    {3, 20, 34, 1, 17, 33},  {3, 26, 46, 1, 9, 17},   {3, 32, 58, 21, 29, 37}, {3, 38, 70, 15, 31, 47},
    {3, 44, 82, 1, 25, 49},  {4, 4, 8, 47, 19, 43},   {4, 6, 12, 1, 1, 1},     {4, 8, 18, 7, 7, 7},
    {4, 10, 24, 15, 15, 15}, {4, 12, 30, 25, 25, 25}, {4, 15, 39, 37, 37, 37}, {4, 20, 54, 1, 17, 33},
    {4, 26, 72, 1, 9, 17},   {4, 32, 90, 21, 29, 37}, {4, 38, 108, 15, 31, 47}, {4, 44, 126, 1, 25, 49},
};

namespace {

// Row address patterns 1 to 52, element widths as decimal digits, bar first.
constexpr int32_t kSideRaps[52] = {
    221311, 311311, 312211, 222211, 213211, 214111, 223111, 313111, 322111, 412111, 421111, 331111, 241111,
    232111, 231211, 321211, 411211, 411121, 411112, 321112, 312112, 311212, 311221, 311131, 311122, 311113,
    221113, 221122, 221131, 221221, 222121, 312121, 321121, 231121, 231112, 222112, 213112, 212212, 212221,
    212131, 212122, 212113, 211213, 211123, 211132, 211141, 211231, 211222, 211312, 211321, 211411, 212311,
};
constexpr int32_t kCentreRaps[52] = {
    112231, 121231, 122131, 131131, 131221, 132121, 141121, 141211, 142111, 133111, 132211, 131311, 122311,
    123211, 124111, 115111, 114211, 114121, 123121, 123112, 122212, 122221, 121321, 121411, 112411, 113311,
    113221, 113212, 113122, 122122, 131122, 131113, 122113, 113113, 112213, 112222, 112312, 112321, 111421,
    111331, 111322, 111232, 111223, 111133, 111124, 111214, 112114, 121114, 121123, 121132, 112132, 112141,
};

// Every 17-module pattern of four bars and four spaces (each 1 to 6
// modules) belongs to the cluster (b1 - b2 + b3 - b4) mod 9. The standard
// lists 929 of a cluster's patterns in ascending order of their
// edge-to-similar-edge distances t2..t6 (t_i = e_i + e_(i+1)); which of them
// it lists is no rule we can state, so the masks below keep that choice: bit
// j of word j / 32 for the j-th candidate in that order (ties, which share
// t2..t6, in ascending order of e2).
// Cluster 0: 1484 candidates.
const uint32_t kCluster0Mask[47] = {
    0x0BFCB2FF, 0xFFA3C3FC, 0x3F8FFEBE, 0xBFEAFFEF, 0xFFBFFEBE, 0xAA2AFFEA,
    0xFF0BFF82, 0xFFFBAFCA, 0x47AABAF3, 0x70557AF0, 0x3EFFFF2F, 0xEBD2EB6D,
    0xFFFEF756, 0xBDCBD5EB, 0xEDD7FFEB, 0x14A5514A, 0xFD5F7C00, 0xF7FFF7D7,
    0x6F159DB4, 0x7FFDDCDB, 0xAF4F576F, 0x712D96AB, 0xFFF7D5B7, 0xEAD7FB6D,
    0xFF5EDD6C, 0x5EDBBF7B, 0x0292A955, 0xFEFEC800, 0xBB7BEFFF, 0xFFB7BA7A,
    0x5AFDBABF, 0xEF6EB675, 0x6DDFBBFF, 0xF376B77F, 0xFFB7EFFF, 0xAAAAAFBA,
    0xEAAB200A, 0xFECE6FF3, 0x75EEDD7E, 0xFEDDFDED, 0xDF7BAFFA, 0x00007FFF,
    0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000,
};
// Cluster 3: 1002 candidates.
const uint32_t kCluster3Mask[32] = {
    0xFFFFFFFF, 0x7FBFFFFF, 0xFFFFFFFF, 0xFFF7FFFF, 0xFFFFFFFF, 0xFFFFFFFF,
    0xFF3F7FFF, 0xFFFFFFFF, 0xFBFFFF7F, 0xF6EBFDB6, 0x6EBFDBAF, 0xBDFFFF77,
    0xDFBDFBDF, 0xF7EFFFFB, 0xFFFFF7EF, 0xFFFFCFFF, 0xFFFFFFFF, 0xF7EF7EF7,
    0xFFFFEF7E, 0xF6FEEFFB, 0xFFF6FF6F, 0xFFFFFFFF, 0xFFFFFFFF, 0xEFEFFFFF,
    0xFFFFEFEF, 0xFFFFFFFF, 0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFCFCFFF,
    0xFEFFFFFF, 0x0000000F,
};
// Cluster 6: 1002 candidates.
const uint32_t kCluster6Mask[32] = {
    0xFEFFE7FF, 0x7FF7FFFF, 0xFFFFFFFF, 0x7FFFFFFF, 0xFFFBFFFF, 0xFFFFFFFF,
    0xFFEFFDBA, 0xBDFFFFFF, 0xF7FFFFFF, 0xFFFFFFFF, 0xF7FFFFFF, 0xFFFFFFFE,
    0xFF6FEDD7, 0xFFEF7FFF, 0xFFFFFBFF, 0xDFFFFBFF, 0xFF77FFFF, 0xDBAFFFFF,
    0xFFFFFEDF, 0xEFFFFFBD, 0xFFCFFFFF, 0xFFFDFFFF, 0xFFFFDEFF, 0xFEDFDBAF,
    0xFFFEF7FF, 0xFFFC7FFD, 0xFFFDFFFF, 0x7F7FFFDB, 0xFFFFFFFB, 0xFEFFFFFF,
    0xFFFFFFFF, 0x00000000,
};

struct ClusterPatterns {
  uint32_t pattern[3][929];  // eight widths as hexadecimal digits, the first (a bar) lowest
};

ClusterPatterns MakeClusterPatterns() {
  ClusterPatterns out{};
  const uint32_t* masks[3] = {kCluster0Mask, kCluster3Mask, kCluster6Mask};
  for (int c = 0; c < 3; ++c) {
    const int cluster = 3 * c;
    int candidate = 0, chosen = 0;
    for (int t2 = 2; t2 <= 12; ++t2)
      for (int t3 = 2; t3 <= 12; ++t3)
        for (int t4 = 2; t4 <= 12; ++t4)
          for (int t5 = 2; t5 <= 12; ++t5)
            for (int t6 = 2; t6 <= 12; ++t6)
              for (int e2 = 1; e2 <= 6; ++e2) {
                int e[8];
                e[1] = e2;
                e[2] = t2 - e[1];
                e[3] = t3 - e[2];
                e[4] = t4 - e[3];
                e[5] = t5 - e[4];
                e[6] = t6 - e[5];
                bool inRange = true;
                for (int i = 1; i <= 6; ++i) inRange = inRange && e[i] >= 1 && e[i] <= 6;
                if (!inRange) continue;
                // e1 - e3 + e5 - e7 = cluster (mod 9) fixes e1.
                e[0] = ((cluster + e[2] - e[4] + e[6]) % 9 + 9) % 9;
                if (e[0] < 1 || e[0] > 6) continue;
                e[7] = 17 - (e[0] + e[1] + e[2] + e[3] + e[4] + e[5] + e[6]);
                if (e[7] < 1 || e[7] > 6) continue;
                const bool listed = ((masks[c][candidate / 32] >> (candidate % 32)) & 1u) != 0;
                ++candidate;
                if (!listed || chosen >= 929) continue;
                uint32_t p = 0;
                for (int i = 0; i < 8; ++i) p |= static_cast<uint32_t>(e[i]) << (4 * i);
                out.pattern[c][chosen++] = p;
              }
  }
  return out;
}

// The patterns' decimal digits split once, at compile time, four bits a
// width with the first width lowest: the rows ask for them over and over.
struct PackedRaps {
  uint32_t side[52], centre[52];
};
constexpr uint32_t PackDigits(int32_t n) {
  uint32_t p = 0;
  for (int i = 0; i < 6; ++i, n /= 10) p = (p << 4) | static_cast<uint32_t>(n % 10);
  return p;
}
constexpr PackedRaps MakePackedRaps() {
  PackedRaps t{};
  for (int k = 0; k < 52; ++k) {
    t.side[k] = PackDigits(kSideRaps[k]);
    t.centre[k] = PackDigits(kCentreRaps[k]);
  }
  return t;
}
constexpr PackedRaps kPackedRaps = MakePackedRaps();

void Unpack(uint32_t p, int widths[6]) {
  for (int i = 0; i < 6; ++i, p >>= 4) widths[i] = static_cast<int>(p & 0xF);
}

}  // namespace

bool CCSideRapWidths(int n, int widths[6]) {
  if (n < 1 || n > 52) return false;
  Unpack(kPackedRaps.side[n - 1], widths);
  return true;
}

bool CCCentreRapWidths(int n, int widths[6]) {
  if (n < 1 || n > 52) return false;
  Unpack(kPackedRaps.centre[n - 1], widths);
  return true;
}

uint32_t CCSideRapPattern(int n) { return n < 1 || n > 52 ? 0 : kPackedRaps.side[n - 1]; }

uint32_t CCCentreRapPattern(int n) { return n < 1 || n > 52 ? 0 : kPackedRaps.centre[n - 1]; }

uint32_t CCCodewordPattern(int cluster, int codeword) {
  if (cluster < 0 || cluster > 2 || codeword < 0 || codeword > 928) return 0;
  // Made once, on first use; read-only afterwards.
  static const ClusterPatterns patterns = MakeClusterPatterns();
  return patterns.pattern[cluster][codeword];
}

bool CCCodewordWidths(int cluster, int codeword, int widths[8]) {
  if (cluster < 0 || cluster > 2 || codeword < 0 || codeword > 928) return false;
  uint32_t p = CCCodewordPattern(cluster, codeword);
  for (int i = 0; i < 8; ++i, p >>= 4) widths[i] = static_cast<int>(p & 0xF);
  return true;
}
