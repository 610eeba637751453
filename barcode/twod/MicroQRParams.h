// The parameter record of Micro QR (versions M1 to M4): one symbol, no
// structured append, no GS1, no caption.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/VexaGlobals.h"

constexpr int16_t kMicroQRBarcodeType = 23;
constexpr int16_t kMicroQRBarcodeKind = 16;

// The record's data text, without its terminator.
constexpr size_t kMicroQRDataBytes = 65536;

struct Params_MicroQR : BarcodeParams {
  int32_t showText;                   // always 0: Micro QR artwork carries no text
  int16_t level;                      // 0 L, 1 M, 2 Q (Q only in M4)
  int16_t versionSetting;             // version - 1 (0 M1 .. 3 M4); -2 automatic
  int16_t versionInUse;               // what the last analysis chose, 1..4; -1 none
  int16_t mode;                       // -2 Shift-JIS automatic, -1 UTF-8, 0..4 numeric .. mixed
  double moduleSize;                  // mm
  char data[kMicroQRDataBytes + 1];   // token text, Shift-JIS unless mode is UTF-8
  double barWidthCorrection;          // 1/1000 mm, each module grows by half on every side
  int16_t quietZone;                  // modules, 2..100
  int16_t lineEnd;                    // a real line break of the text: 0 CR, 1 LF, 2 CR LF
  int16_t mask;                       // -2 automatic, 0..7 (the symbol takes mask & 3)
  int32_t transparentBackground;      // 1: no white background square
  ArtHandle replacedArt;              // what a data-merge build replaces, or null
};
