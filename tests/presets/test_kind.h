// A record kind that exists only in the tests: one field of every value type,
// registered under its own file names so that the store can be exercised
// without the real kinds.
#pragma once
#include <cstdint>

#include "core/BarcodeParams.h"

struct TestRecord : BarcodeParams {
  int32_t count;            // A Long
  int16_t small;            // B Short
  char text[32];            // C CString
  unsigned char label[256]; // D LengthPrefixed
  int32_t flag;             // E Bool
  double ratio;             // F Double
  char sjis[65537];         // G SJISText
};

inline constexpr char kTestPresetFile[] = "VEXA4_PST_TestKind.txt";
// The same kind registered without the preset index.
inline constexpr char kTestPresetFileNoIndex[] = "VEXA4_PST_TestKindNoIndex.txt";

// The index the reader received last.
extern int16_t gTestReaderIndex;
// Makes every later write of the kind put raw text under key "Z" (null: none).
extern const char* gTestRawValue;

// The values of the fixtures' "Last Setting", under the given file name.
void FillTestDefaults(BarcodeParams* params);
void SetLengthPrefixed(unsigned char (&field)[256], const char* text);
