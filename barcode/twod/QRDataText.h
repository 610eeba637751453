// The data text of QR Code and Micro QR and the raw bytes it stands for:
// control bytes written as tokens ("<CR>", "<NUL>"), Shift-JIS codes as
// "<8140>", comments "<;...>", real line breaks as the record's line end.
// Pure functions; the shared raw-data block is filled by QRWorkData.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ResultCodes.h"

// The raw data of one QR or Micro QR symbol set: at most this many bytes.
constexpr size_t kQRRawDataCapacity = 65536;
// The longest data text a record field holds (without its terminator).
constexpr size_t kQRDataTextCapacity = 65536;
// Files imported as raw data: at most this many bytes.
constexpr size_t kQRImportFileLimit = 65535;

// Line-end settings: what a line break of the text becomes.
constexpr int kQRLineEndCR = 0;
constexpr int kQRLineEndLF = 1;
constexpr int kQRLineEndCRLF = 2;

struct QRRawData {
  std::string bytes;
  bool complete = true;  // false: the data would pass the capacity and were cut there
};
// Tokens (as core/ControlCodeEscapes.h reads them, from any length of text
// and with Shift-JIS codes always read) become their bytes as they are; a
// line break (CR LF, LF CR, lone CR, lone LF) becomes the line end of
// lineEnd; any other byte is kept, unless it is in dropSet (the GS1 delimiter
// set; null when GS1 is off). Output stops at capacity bytes, whole pieces only.
QRRawData QRDataTextToRaw(std::string_view text, int lineEnd, const char* dropSet = nullptr,
                          size_t capacity = kQRRawDataCapacity);

struct QRDataText {
  std::string text;
  bool hasTokens = false;  // a line end, control byte or 0x7F was written as a token
  bool complete = true;    // false: output stopped before a piece that would not fit
};
// The inverse for display: line breaks as the tokens of lineEnd ("<CR>",
// "<LF>" or "<CR><LF>"), bytes below 0x20 and 0x7F as their tokens, other
// bytes as they are. At most capacity bytes, stopping before a token or a
// whole character (encoding 1 UTF-8, else Shift-JIS) that would not fit.
QRDataText QRRawToDataText(std::string_view raw, int lineEnd, size_t capacity = kQRDataTextCapacity,
                            int encoding = 17);
// The first byte below 0x20 or 0x7F at or after from; text.size() when none.
size_t FindControlByte(std::string_view text, size_t from);

// GS1: in a text of at least 19 bytes that starts, past any delimiters, with
// "01" and 13 digits, followed by "8200": the GTIN's check digit is inserted
// before "8200" (13 digits) or replaces the 14th digit (14 digits). Returns 1
// when the text changed.
int FixGTINCheckDigitBefore8200(std::string* text, const char* delimiters);

// GS1 QR: a data text made ready for parsing. The first of its first four
// bytes that is ASCII but no letter or digit delimits the AIs: it and its
// partner join the excluded characters (they are dropped from the raw data),
// the check digit of a leading AI 01 is completed or corrected, and GS (0x1D)
// goes after the data of every AI of variable length that another AI follows.
// Without such a delimiter only the GTIN before AI 8200 is corrected.
struct QRGS1Text {
  std::string corrected;  // the text with its check digit corrected (what the record keeps)
  std::string prepared;   // ... and with the separators (what is parsed)
  std::string dropSet;    // the delimiters and excluded characters, dropped when parsing
  bool valid = true;      // false: bracketed AIs that cannot be told apart (an AI of seven or more characters)
};
QRGS1Text PrepareGS1QRDataText(std::string_view text, std::string_view excludedChars);

// Reads a file as raw data: skipBom starts at byte 3. Refuses a file longer
// than limit bytes ("tLFs", nothing read); "!oPn" when it cannot be opened,
// "fRed" on a read error.
ResultCode ReadRawDataFile(const char* path, bool skipBom, size_t limit, std::string* out);
