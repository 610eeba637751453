// What every parameter record begins with: the preset store finds a record's
// file, writer and reader from its file name alone.
#pragma once

struct BarcodeParams {
  char presetFileName[256];  // bare file name, e.g. "VEXA4_PST_QR.txt"
  char presetName[256];      // preset the record was last loaded or written as
};
