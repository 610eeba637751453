// The parameter record of QR Code (Models 1 and 2, GS1 QR, structured
// append, the mobile-phone formats), and the previous version's record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/VexaGlobals.h"

constexpr int16_t kQRBarcodeType = 22;
constexpr int16_t kQRBarcodeKind = 15;

// The record's data text and field record, without their terminators.
constexpr size_t kQRDataBytes = 65536;
constexpr size_t kQRMobileFieldBytes = 131376;
constexpr size_t kQRExcludedBytes = 31;

// Mode settings besides the encoder's modes 0 to 4.
constexpr int16_t kQRModeShiftJisAutomatic = -2;
constexpr int16_t kQRModeUtf8Setting = -1;

struct Params_QR : BarcodeParams {
  int32_t showText;                        // always 0: QR artwork carries no text
  int16_t model;                           // 0 Model 1, 1 Model 2
  int16_t level;                           // 0 L, 1 M, 2 Q, 3 H
  int16_t versionModel1;                   // version - 1 (0..13); -2 automatic
  int16_t versionModel2;                   // version - 1 (0..39); -2 automatic
  int16_t versionInUse;                    // what the last analysis chose, 1..40; -1 none
  int16_t mode;                            // -2 Shift-JIS automatic, -1 UTF-8, 0..4 numeric .. mixed
  int16_t partCount;                       // structured-append symbols: -1 automatic, 1..16
  int16_t partsInUse;                      // what the last analysis chose
  double moduleSize;                       // mm
  int16_t gs1;                             // 1: FNC1 in first position
  char excludedChars[kQRExcludedBytes + 1];  // GS1 delimiters dropped from the data
  int16_t dataType;                        // row of MobileDataTypeTable
  int16_t spareSetting;                    // kept, never read
  char data[kQRDataBytes + 1];             // token text, Shift-JIS unless mode is UTF-8
  char mobileFields[kQRMobileFieldBytes + 1];  // field record of a format type (Shift-JIS)
  double barWidthCorrection;               // 1/1000 mm, each module grows by half on every side
  int16_t quietZone;                       // modules, 4..100
  int16_t maxColumns;                      // 1..16 columns of the set, 17 automatic
  int16_t lineEnd;                         // a real line break of the text: 0 CR, 1 LF, 2 CR LF
  int16_t mask;                            // -2 automatic, 0..7
  int32_t transparentBackground;           // 1: no white background square
  ArtHandle replacedArt;                   // what a data-merge build replaces, or null
};

// The previous major version's QR record in its binary preset files,
// little-endian; where each field lies is in QRFields (the rows' Legacy
// places) and in ConvertLegacyParams.
constexpr size_t kLegacyQRRecordSize = 7248;
struct LegacyQRRecord {
  unsigned char bytes[kLegacyQRRecordSize];
};
