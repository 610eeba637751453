// The module matrix of a Data Matrix ECC 200 symbol from its data codewords:
// pads, Reed-Solomon check codewords over GF(256), the placement of ISO/IEC
// 16022 annex F, and the data regions with their finder and timing patterns.
#include <algorithm>
#include <new>

#include "barcode/twod/encoders/DataMatrix.h"
#include "core/ReedSolomon.h"

namespace {

bool ValidIndex(int symbolIndex) { return symbolIndex >= 0 && symbolIndex < kDataMatrixSymbolCount; }

int Attribute(int symbolIndex, DataMatrixSymbolColumn column) { return DataMatrixSymbolTable[symbolIndex][column]; }

}  // namespace

void PadDataMatrixCodewords(std::vector<uint8_t>& codewords, int capacity, DataMatrixEncodation finalMode) {
  const int count = static_cast<int>(codewords.size());
  if (count >= capacity) return;
  switch (finalMode) {
    case DataMatrixEncodation::EDIFACT:
      // With two codewords or fewer left the decoder is back in ASCII by itself.
      if (capacity - count > 2) codewords.push_back(124);
      break;
    case DataMatrixEncodation::C40:
    case DataMatrixEncodation::Text:
    case DataMatrixEncodation::X12: codewords.push_back(254); break;
    default: break;
  }
  if (static_cast<int>(codewords.size()) < capacity) codewords.push_back(129);
  while (static_cast<int>(codewords.size()) < capacity) {
    const int position = static_cast<int>(codewords.size()) + 1;
    int pad = 129 + (149 * position) % 253 + 1;
    if (pad > 254) pad -= 254;
    codewords.push_back(static_cast<uint8_t>(pad));
  }
}

ResultCode AppendDataMatrixErrorCorrection(int symbolIndex, std::vector<uint8_t>& codewords) {
  if (!ValidIndex(symbolIndex)) return kResultBadData;
  const int capacity = Attribute(symbolIndex, kDMDataCapacity);
  if (static_cast<int>(codewords.size()) != capacity) return kResultBadData;
  const int blocks = Attribute(symbolIndex, kDMBlocks);
  const int n = Attribute(symbolIndex, kDMCheckPerBlock);
  if (blocks < 1 || n < 1 || n > kMaxReedSolomonCheckCount) return kResultBadData;
  // The generator with the roots 2^1 .. 2^n; one divider serves every block.
  uint8_t generator[kMaxReedSolomonCheckCount + 1];
  ComputeReedSolomonGenerator(kGF256Poly12D, n, 1, generator);
  try {
    const ReedSolomonDivider divider(kGF256Poly12D, generator, n);
    codewords.resize(static_cast<size_t>(capacity + n * blocks), 0);
    std::vector<uint8_t> block(static_cast<size_t>(capacity / blocks + 1));
    uint8_t check[kMaxReedSolomonCheckCount];
    for (int b = 0; b < blocks; ++b) {
      // Block b takes every blocks-th data codeword from b on; for 144x144
      // that leaves 155 to the last two blocks.
      int count = 0;
      for (int i = b; i < capacity; i += blocks)
        block[static_cast<size_t>(count++)] = codewords[static_cast<size_t>(i)];
      divider.Check(block.data(), count, check);
      for (int k = 0; k < n; ++k) codewords[static_cast<size_t>(capacity + b + k * blocks)] = check[k];
    }
  } catch (const std::bad_alloc&) {
    codewords.resize(static_cast<size_t>(capacity));
    return -108;
  }
  return 0;
}

void PlaceDataMatrixModule(DataMatrixMapping& m, int row, int column, int codeword, int bit) {
  if (row < 0) {
    row += m.rows;
    column += 4 - ((m.rows + 4) % 8);
  }
  if (column < 0) {
    column += m.columns;
    row += 4 - ((m.columns + 4) % 8);
  }
  if (row < 0 || row >= m.rows || column < 0 || column >= m.columns) return;  // never for a table size
  m.At(row, column) = 10 * codeword + bit;
}

void PlaceDataMatrixUtah(DataMatrixMapping& m, int row, int column, int codeword) {
  if (row >= 2 && column >= 2 && row < m.rows && column < m.columns) {
    // All eight inside: no module wraps, so they go straight in.
    int* above = &m.At(row - 2, column - 2);
    int* middle = &m.At(row - 1, column - 2);
    int* last = &m.At(row, column - 2);
    const int base = 10 * codeword;
    above[0] = base + 1;
    above[1] = base + 2;
    middle[0] = base + 3;
    middle[1] = base + 4;
    middle[2] = base + 5;
    last[0] = base + 6;
    last[1] = base + 7;
    last[2] = base + 8;
    return;
  }
  PlaceDataMatrixModule(m, row - 2, column - 2, codeword, 1);
  PlaceDataMatrixModule(m, row - 2, column - 1, codeword, 2);
  PlaceDataMatrixModule(m, row - 1, column - 2, codeword, 3);
  PlaceDataMatrixModule(m, row - 1, column - 1, codeword, 4);
  PlaceDataMatrixModule(m, row - 1, column, codeword, 5);
  PlaceDataMatrixModule(m, row, column - 2, codeword, 6);
  PlaceDataMatrixModule(m, row, column - 1, codeword, 7);
  PlaceDataMatrixModule(m, row, column, codeword, 8);
}

void PlaceDataMatrixCorner1(DataMatrixMapping& m, int codeword) {
  PlaceDataMatrixModule(m, m.rows - 1, 0, codeword, 1);
  PlaceDataMatrixModule(m, m.rows - 1, 1, codeword, 2);
  PlaceDataMatrixModule(m, m.rows - 1, 2, codeword, 3);
  PlaceDataMatrixModule(m, 0, m.columns - 2, codeword, 4);
  PlaceDataMatrixModule(m, 0, m.columns - 1, codeword, 5);
  PlaceDataMatrixModule(m, 1, m.columns - 1, codeword, 6);
  PlaceDataMatrixModule(m, 2, m.columns - 1, codeword, 7);
  PlaceDataMatrixModule(m, 3, m.columns - 1, codeword, 8);
}

void PlaceDataMatrixCorner2(DataMatrixMapping& m, int codeword) {
  PlaceDataMatrixModule(m, m.rows - 3, 0, codeword, 1);
  PlaceDataMatrixModule(m, m.rows - 2, 0, codeword, 2);
  PlaceDataMatrixModule(m, m.rows - 1, 0, codeword, 3);
  PlaceDataMatrixModule(m, 0, m.columns - 4, codeword, 4);
  PlaceDataMatrixModule(m, 0, m.columns - 3, codeword, 5);
  PlaceDataMatrixModule(m, 0, m.columns - 2, codeword, 6);
  PlaceDataMatrixModule(m, 0, m.columns - 1, codeword, 7);
  PlaceDataMatrixModule(m, 1, m.columns - 1, codeword, 8);
}

void PlaceDataMatrixCorner3(DataMatrixMapping& m, int codeword) {
  PlaceDataMatrixModule(m, m.rows - 3, 0, codeword, 1);
  PlaceDataMatrixModule(m, m.rows - 2, 0, codeword, 2);
  PlaceDataMatrixModule(m, m.rows - 1, 0, codeword, 3);
  PlaceDataMatrixModule(m, 0, m.columns - 2, codeword, 4);
  PlaceDataMatrixModule(m, 0, m.columns - 1, codeword, 5);
  PlaceDataMatrixModule(m, 1, m.columns - 1, codeword, 6);
  PlaceDataMatrixModule(m, 2, m.columns - 1, codeword, 7);
  PlaceDataMatrixModule(m, 3, m.columns - 1, codeword, 8);
}

void PlaceDataMatrixCorner4(DataMatrixMapping& m, int codeword) {
  PlaceDataMatrixModule(m, m.rows - 1, 0, codeword, 1);
  PlaceDataMatrixModule(m, m.rows - 1, m.columns - 1, codeword, 2);
  PlaceDataMatrixModule(m, 0, m.columns - 3, codeword, 3);
  PlaceDataMatrixModule(m, 0, m.columns - 2, codeword, 4);
  PlaceDataMatrixModule(m, 0, m.columns - 1, codeword, 5);
  PlaceDataMatrixModule(m, 1, m.columns - 3, codeword, 6);
  PlaceDataMatrixModule(m, 1, m.columns - 2, codeword, 7);
  PlaceDataMatrixModule(m, 1, m.columns - 1, codeword, 8);
}

void PlaceDataMatrixCodewords(DataMatrixMapping& m) {
  const int rows = m.rows, columns = m.columns;
  if (rows < 4 || columns < 4) return;
  int codeword = 1;
  int row = 4, column = 0;
  do {
    if (row == rows && column == 0) PlaceDataMatrixCorner1(m, codeword++);
    if (row == rows - 2 && column == 0 && columns % 4 != 0) PlaceDataMatrixCorner2(m, codeword++);
    if (row == rows - 2 && column == 0 && columns % 8 == 4) PlaceDataMatrixCorner3(m, codeword++);
    if (row == rows + 4 && column == 2 && columns % 8 == 0) PlaceDataMatrixCorner4(m, codeword++);
    // Up and to the right.
    do {
      if (row < rows && column >= 0 && m.At(row, column) == 0) PlaceDataMatrixUtah(m, row, column, codeword++);
      row -= 2;
      column += 2;
    } while (row >= 0 && column < columns);
    row += 1;
    column += 3;
    // Down and to the left.
    do {
      if (row >= 0 && column < columns && m.At(row, column) == 0) PlaceDataMatrixUtah(m, row, column, codeword++);
      row += 2;
      column -= 2;
    } while (row < rows && column >= 0);
    row += 3;
    column += 1;
  } while (row < rows || column < columns);
  // The fixed pattern where the sweeps leave the lower right corner unfilled.
  if (m.At(rows - 1, columns - 1) == 0) {
    m.At(rows - 1, columns - 1) = 1;
    m.At(rows - 2, columns - 2) = 1;
  }
}

DataMatrixModules AssembleDataMatrixSymbol(int symbolIndex, const DataMatrixMapping& mapping,
                                           const std::vector<uint8_t>& codewords) {
  DataMatrixModules out;
  if (!ValidIndex(symbolIndex)) return out;
  const int regionRows = Attribute(symbolIndex, kDMRegionRows);
  const int regionColumns = Attribute(symbolIndex, kDMRegionColumns);
  const int vertical = Attribute(symbolIndex, kDMRegionsVertical);
  const int horizontal = Attribute(symbolIndex, kDMRegionsHorizontal);
  if (mapping.rows != regionRows * vertical || mapping.columns != regionColumns * horizontal) return out;
  out.rows = Attribute(symbolIndex, kDMSymbolRows);
  out.columns = Attribute(symbolIndex, kDMSymbolColumns);
  out.dark.assign(static_cast<size_t>(out.rows) * static_cast<size_t>(out.columns), 0);
  const int height = regionRows + 2, width = regionColumns + 2;
  // Every mapping value's module up front, by the value itself: a cell then
  // costs one read instead of a division, a remainder and a shift. Values
  // below 10 are the fixed corner modules (1 dark).
  std::vector<uint8_t> valueDark(10 * (codewords.size() + 1), 0);
  valueDark[1] = 1;
  for (size_t k = 0; k < codewords.size(); ++k)
    for (int bit = 1; bit <= 8; ++bit)
      valueDark[10 * (k + 1) + static_cast<size_t>(bit)] = (codewords[k] >> (8 - bit)) & 1;
  // Row by row, region by region: the finder and timing modules by the row's
  // place in its region, the data modules read through the table above.
  for (int r = 0; r < out.rows; ++r) {
    const int i = r % height;  // row inside the region, from its top
    uint8_t* line = out.dark.data() + static_cast<size_t>(r) * static_cast<size_t>(out.columns);
    if (i == 0) {
      for (int c = 0; c < out.columns; ++c) line[c] = (c % width) % 2 == 0 ? 1 : 0;  // timing
      continue;
    }
    if (i == height - 1) {
      std::fill(line, line + out.columns, uint8_t{1});  // finder
      continue;
    }
    const int* cells = &mapping.cells[static_cast<size_t>((r / height) * regionRows + i - 1) *
                                      static_cast<size_t>(mapping.columns)];
    const uint8_t timing = i % 2 == 1 ? 1 : 0;
    for (int c0 = 0; c0 < out.columns; c0 += width, cells += regionColumns) {
      line[c0] = 1;  // finder
      for (int j = 0; j < regionColumns; ++j) {
        const int value = cells[j];
        line[c0 + 1 + j] =
            value >= 0 && static_cast<size_t>(value) < valueDark.size() ? valueDark[static_cast<size_t>(value)] : 0;
      }
      line[c0 + width - 1] = timing;
    }
  }
  return out;
}

DataMatrixSymbol MakeDataMatrixSymbol(int symbolIndex, const uint8_t* dataCodewords, int count,
                                      DataMatrixEncodation finalMode) {
  DataMatrixSymbol symbol;
  if (!ValidIndex(symbolIndex) || count < 0 || count > Attribute(symbolIndex, kDMDataCapacity) ||
      (count > 0 && dataCodewords == nullptr)) {
    symbol.result = kResultBadData;
    return symbol;
  }
  try {
    symbol.codewords.assign(dataCodewords, dataCodewords + count);
    PadDataMatrixCodewords(symbol.codewords, Attribute(symbolIndex, kDMDataCapacity), finalMode);
    if (ResultCode r = AppendDataMatrixErrorCorrection(symbolIndex, symbol.codewords)) {
      symbol.result = r;
      return symbol;
    }
    DataMatrixMapping mapping(Attribute(symbolIndex, kDMMappingRows), Attribute(symbolIndex, kDMMappingColumns));
    PlaceDataMatrixCodewords(mapping);
    symbol.modules = AssembleDataMatrixSymbol(symbolIndex, mapping, symbol.codewords);
  } catch (const std::bad_alloc&) {
    symbol = DataMatrixSymbol();
    symbol.result = -108;
  }
  return symbol;
}
