// ISO/IEC 24724, GS1 DataBar Expanded: the character groups, the finder
// patterns and the finder sequences. The groups' smallest values follow from
// the combination counts (checked by the tests).
#include "barcode/twod/encoders/DataBarExpanded.h"

// smallest value, odd and even modules, widest odd and even, Todd, Teven
const DataBarExpandedGroup RSSExpGroupTable[5] = {
    {0, 12, 5, 7, 2, 87, 4},
    {348, 10, 7, 5, 4, 52, 20},
    {1388, 8, 9, 4, 5, 30, 52},
    {2948, 6, 11, 3, 6, 10, 104},
    {3988, 4, 13, 1, 8, 1, 204},
};

// A1, A2, B1, B2, ..., F1, F2: the reversed form mirrors the normal one.
const int8_t RSSExpFinderTable[12][5] = {
    {1, 8, 4, 1, 1}, {1, 1, 4, 8, 1},  // A
    {3, 6, 4, 1, 1}, {1, 1, 4, 6, 3},  // B
    {3, 4, 6, 1, 1}, {1, 1, 6, 4, 3},  // C
    {3, 2, 8, 1, 1}, {1, 1, 8, 2, 3},  // D
    {2, 6, 5, 1, 1}, {1, 1, 5, 6, 2},  // E
    {2, 2, 9, 1, 1}, {1, 1, 9, 2, 2},  // F
};

// By pair count: 2 pairs for 3 or 4 symbol characters, ..., 11 for 21 or 22.
const int8_t RSSExpFinderSequenceTable[10][11] = {
    {1, 2},                                 // A1 A2
    {1, 4, 3},                              // A1 B2 B1
    {1, 6, 3, 8},                           // A1 C2 B1 D2
    {1, 10, 3, 8, 5},                       // A1 E2 B1 D2 C1
    {1, 10, 3, 8, 7, 12},                   // A1 E2 B1 D2 D1 F2
    {1, 10, 3, 8, 9, 12, 11},               // A1 E2 B1 D2 E1 F2 F1
    {1, 2, 3, 4, 5, 6, 7, 8},               // A1 A2 B1 B2 C1 C2 D1 D2
    {1, 2, 3, 4, 5, 6, 7, 10, 9},           // A1 A2 B1 B2 C1 C2 D1 E2 E1
    {1, 2, 3, 4, 5, 6, 7, 10, 11, 12},      // A1 A2 B1 B2 C1 C2 D1 E2 F1 F2
    {1, 2, 3, 4, 5, 8, 7, 10, 9, 12, 11},   // A1 A2 B1 B2 C1 D2 D1 E2 E1 F2 F1
};
