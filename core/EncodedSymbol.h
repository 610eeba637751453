// What a kind's data check gives back, without touching any shared state: the
// data as it goes back into the record and what the symbol builder draws.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

struct EncodedSymbol {
  bool valid = false;
  std::string data;           // the checked data (check characters corrected or appended)
  std::string displayText;    // the human-readable text, bytes as in the record
  std::string secondaryText;  // a second text (add-on digits, a kind's extra line)
  std::string symbolData;     // the kind's symbol values, one byte each
  std::string checkText;      // what the panel shows for the check characters ("?" when invalid)
};

// What a builder draws from: the outputs of the data check.
struct SymbolTexts {
  std::string_view display;
  std::string_view secondary;
  std::string_view symbolData;
};

// The adapters that hand a data check's results on through the shared state
// (displayText, secondaryText, symbolData of gVexaGlobals).

// The three fields as they are (all empty without the shared state).
SymbolTexts PublishedSymbolTexts();
// Empties the three fields; nothing without the shared state.
void ClearEncodedSymbolGlobals();
// Copies the three texts into the fields; when one of them passes 255 bytes
// nothing is cut: all three are emptied and the result is false.
bool PublishEncodedSymbol(const EncodedSymbol& symbol);
// The whole hand-over of a data check: the three fields emptied, then filled
// when the symbol is valid and every text fits 255 bytes (nothing is cut: a
// valid symbol that does not fit is refused whole, data untouched, check text
// "?"); the checked data back into data (length-prefixed, may be null)
// whenever the check produced it, also when only another part was invalid;
// the check text into checkText (checkCapacity bytes with its terminator, cut
// to fit). 1 stored, 0 not (also without the shared state).
int PublishEncodedSymbol(const EncodedSymbol& symbol, unsigned char* data, char* checkText, size_t checkCapacity);
