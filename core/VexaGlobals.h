// The one block of state the whole system shares, from start-up to shutdown.
#pragma once
#include <cstdint>

#include "core/ResultCodes.h"
#include "sdk/Types.h"

struct ArtOpaque;
using ArtHandle = ArtOpaque*;

constexpr int kBarcodeTypeCount = 25;
constexpr int kKumihanTypeCount = 4;

// A length-prefixed string: one length byte, then at most 255 bytes.
using LengthPrefixed256 = unsigned char[256];

struct QRDataPart {
  void* block;
  int32_t length;
};

// The text auto-fit settings: set at every start-up, never saved.
struct TextFitSettings {
  int16_t trackingMin;              // -1000..0, thousandths of an em
  int16_t trackingMax;              // 0..10000
  int16_t areaTextMode;             // 0 tracking only, 1 scale along the line, 2 vertical scale, 3 font size
  double leadingRatio;              // 0.1..5.0, of the font size (methods 2 and 3)
  int32_t areaOnlyWhenOverflowing;  // area text: fit only text that overflows
  int16_t pathTextMode;             // 0 tracking only, 1 scale along the line, 2 font size
  int32_t pathOnlyWhenOverflowing;  // text on a path: fit only text that overflows
};

struct VexaGlobals {
  int32_t presetsAvailable;
  MenuItemHandle barcodeMenuItem;
  MenuItemHandle showPanelMenuItem;
  MenuItemHandle menuOrderMenuItem;
  MenuItemHandle barcodeMenuItems[kBarcodeTypeCount];  // by menu position
  int16_t menuOrder[kBarcodeTypeCount];                // by type: its menu position
  int32_t menuOrderFixed;
  int16_t currentBarcodeType;
  int16_t barcodeKind;
  MenuItemHandle kumihanMenuItems[kKumihanTypeCount];
  int16_t currentKumihanType;
  MenuItemHandle textAdjustMenuItem;
  void* currentBarcodeParams;
  void* currentKumihanParams;
  void* paramSlots[kBarcodeTypeCount];  // by preset-file order
  int32_t skipNextSelectionSync;
  LengthPrefixed256 displayText;
  LengthPrefixed256 secondaryText;
  LengthPrefixed256 symbolData;
  // The record and BarcodeKind whose data check last filled displayText,
  // secondaryText and symbolData: a build from another record checks again.
  const void* symbolDataRecord;
  int16_t symbolDataKind;
  LengthPrefixed256 compositeText;
  int32_t keepEmptyFieldArt;
  char* textBuffer;     // "TextBuffer", 262145 bytes
  char* textBuffer2;    // "TextBuffer2", 262145 bytes
  char* textBuffer3;    // "TextBuffer3", 66560 bytes
  char16_t* wideTextBuffer;  // 262146 bytes
  void* storeArray;     // "StoreArray", 65544 bytes
  void* bitStr_RSSExp;
  int16_t ccPowerTable[69][7];
  void* rawData_QR;
  QRDataPart qrDataParts[16];
  int16_t qrDataPartCount;
  void* rawData_DataMatrix;
  void* codewords_DataMatrix;
  void* mergeBarcodeParams;
  ArtHandle replacedBarcodeArt;
  int32_t endOfDataFlags[2];
  int32_t layoutRecord;
  char layoutDataFilePath[302];
  int16_t layoutDelimiter;
  char activeAssignTagKey[32];
  int32_t layoutTextAutoAdjust;
  char serialDataFilePath[304];
  int32_t serialTextAutoAdjust;
  int32_t pageRecord;
  char pageDataFilePath[302];
  int16_t pageDelimiter;
  int32_t pageTextAutoAdjust;
  int32_t oneByOneRecord;
  char oneByOneDataFilePath[302];
  int16_t oneByOneDelimiter;
  int32_t oneByOneField;
  int32_t oneByOneLinesPerPage;
  int32_t oneByOneTextAutoAdjust;
  TextFitSettings textFit;
  int32_t textAutoAdjust;
  FilePathRef fileDialogPath;
  FilePathRef folderDialogPath;
  char presetFolderPath[300];
  int16_t rulerUnits;
  int32_t dataFileEncoding;
  int32_t dataFileHasBOM;
  int32_t presetFileEncoding;
  CursorManagerHandle cursorManager;
  int32_t hostMajorVersion;
  int32_t imageWarningShown;
  int32_t runActive;
};

inline VexaGlobals* gVexaGlobals = nullptr;

constexpr size_t kTextBufferSize = 262145;
constexpr size_t kTextBuffer3Size = 66560;
constexpr size_t kWideTextBufferSize = 262146;
constexpr size_t kStoreArraySize = 65544;
