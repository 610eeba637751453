#include "core/EncodedSymbol.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

void ClearEncodedSymbolGlobals() {
  if (gVexaGlobals == nullptr) return;
  gVexaGlobals->displayText[0] = 0;
  gVexaGlobals->secondaryText[0] = 0;
  gVexaGlobals->symbolData[0] = 0;
}

bool PublishEncodedSymbol(const EncodedSymbol& symbol) {
  if (gVexaGlobals == nullptr) return false;
  if (symbol.displayText.size() > 255 || symbol.secondaryText.size() > 255 || symbol.symbolData.size() > 255) {
    ClearEncodedSymbolGlobals();
    return false;
  }
  StoreLengthPrefixed(gVexaGlobals->displayText, symbol.displayText);
  StoreLengthPrefixed(gVexaGlobals->secondaryText, symbol.secondaryText);
  StoreLengthPrefixed(gVexaGlobals->symbolData, symbol.symbolData);
  return true;
}

int PublishEncodedSymbol(const EncodedSymbol& symbol, unsigned char* data, char* checkText, size_t checkCapacity) {
  constexpr size_t kMax = 255;
  const bool fits = symbol.data.size() <= kMax && symbol.displayText.size() <= kMax &&
                    symbol.secondaryText.size() <= kMax && symbol.symbolData.size() <= kMax;
  const bool stored = symbol.valid && fits && !symbol.symbolData.empty();
  if (checkText != nullptr && checkCapacity > 0) {
    // A check text of a result that cannot be stored would claim a success.
    const std::string_view text = symbol.valid && !stored ? std::string_view("?") : std::string_view(symbol.checkText);
    const size_t n = text.size() < checkCapacity ? text.size() : checkCapacity - 1;
    std::memcpy(checkText, text.data(), n);
    checkText[n] = '\0';
  }
  if (gVexaGlobals == nullptr) return 0;
  ClearEncodedSymbolGlobals();
  if (data != nullptr && !symbol.data.empty() && (stored || !symbol.valid)) StoreLengthPrefixed(data, symbol.data);
  return stored && PublishEncodedSymbol(symbol) ? 1 : 0;
}

SymbolTexts PublishedSymbolTexts() {
  if (gVexaGlobals == nullptr) return SymbolTexts{};
  return SymbolTexts{LengthPrefixedView(gVexaGlobals->displayText), LengthPrefixedView(gVexaGlobals->secondaryText),
                     LengthPrefixedView(gVexaGlobals->symbolData)};
}
