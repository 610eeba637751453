/*
 * Builds and releases the 2D encoders' work state held in gVexaGlobals; InitQRDataParts only
 * clears the part slots, so FreeQRDataParts must run to release their blocks.
 */
#include "barcode/twod/TwoDWorkState.h"

#include "core/VexaGlobals.h"
#include "sdk/SuitePointers.h"

void InitCCPowerTable() {
  // Doubling in base 928 keeps every power exact without wide integers.
  int16_t digits[7] = {0, 0, 0, 0, 0, 0, 1};
  for (int row = 0; row < 69; ++row) {
    for (int k = 0; k < 7; ++k) gVexaGlobals->ccPowerTable[row][k] = digits[k];
    int carry = 0;
    // digits[6] is the lowest digit and the carry moves toward digits[0]; for example, row 10
    // holds 1024 as digits[5]=1 and digits[6]=96.
    for (int k = 6; k >= 0; --k) {
      int v = digits[k] * 2 + carry;
      digits[k] = static_cast<int16_t>(v % 928);
      carry = v / 928;
    }
  }
}

void InitQRDataParts() {
  gVexaGlobals->qrDataPartCount = 0;
  for (QRDataPart& p : gVexaGlobals->qrDataParts) p = QRDataPart{nullptr, 0};
}

void FreeQRDataParts() {
  for (QRDataPart& p : gVexaGlobals->qrDataParts) {
    if (p.block != nullptr) sSPBlocks->FreeBlock(p.block);
    p = QRDataPart{nullptr, 0};
  }
}
