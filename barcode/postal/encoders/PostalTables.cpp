// Character tables of the Japan Post customer barcode (the table of bar
// combinations Japan Post publishes for customer barcodes) and of POSTNET
// (USPS Publication 25, the digit bar patterns).
#include "barcode/postal/encoders/Postal.h"

namespace {
constexpr uint8_t L = kJapanPostLong, A = kJapanPostAscender, D = kJapanPostDescender, T = kJapanPostTiming;
}  // namespace

const JapanPostChar JapanPostCharTable[kJapanPostCharCount] = {
    {'0', {L, T, T}, "0"},   {'1', {L, L, T}, "1"},   {'2', {L, D, A}, "2"},   {'3', {D, L, A}, "3"},
    {'4', {L, A, D}, "4"},   {'5', {L, T, L}, "5"},   {'6', {D, A, L}, "6"},   {'7', {A, L, D}, "7"},
    {'8', {A, D, L}, "8"},   {'9', {T, L, L}, "9"},   {'a', {T, L, T}, "-"},   {'b', {D, A, T}, "CC1"},
    {'c', {D, T, A}, "CC2"}, {'d', {A, D, T}, "CC3"}, {'e', {T, D, A}, "CC4"}, {'f', {A, T, D}, "CC5"},
    {'g', {T, A, D}, "CC6"}, {'h', {T, T, L}, "CC7"}, {'i', {L, L, L}, "CC8"},
};

const uint8_t PostNetPatternTable[10] = {
    0b11000, 0b00011, 0b00101, 0b00110, 0b01001, 0b01010, 0b01100, 0b10001, 0b10010, 0b10100,
};
