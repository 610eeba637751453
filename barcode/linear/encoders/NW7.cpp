#include "barcode/linear/encoders/NW7.h"

#include <cstring>

#include "core/EncodedSymbol.h"
#include "core/TextHelpers.h"

namespace {

constexpr size_t kMaxTextBytes = 251;  // room for the check character within 255

bool IsStartStop(char c) {
  switch (c) {
    case 'A': case 'B': case 'C': case 'D': case 'a': case 'b': case 'c': case 'd': return true;
    default: return false;
  }
}
// A-D, a-d and the other names of the same four patterns.
bool IsStartStopPattern(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 128 && NW7CharTable[b].value >= 16;
}

int ValueOf(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 128 ? NW7CharTable[b].value : -1;
}

// The lowest ASCII character with this check value.
char CharOfValue(int value) {
  for (size_t b = 0; b < NW7CharTable.size(); ++b)
    if (NW7CharTable[b].value == value) return static_cast<char>(b);
  return '\0';
}

std::optional<char> CheckCharacter(int16_t kind, std::string_view collected) {
  switch (static_cast<NW7CheckKind>(kind)) {
    case NW7CheckKind::kMod10W21Split: return ComputeMod10CheckDigit(collected, Mod10Weighting::k21Split);
    case NW7CheckKind::kMod10W21Whole: return ComputeMod10CheckDigit(collected, Mod10Weighting::k21Whole);
    case NW7CheckKind::kMod10W31: return ComputeMod10CheckDigit(collected, Mod10Weighting::k31);
    case NW7CheckKind::kMod11W27: return ComputeMod11W27CheckDigit(collected);
    case NW7CheckKind::kMod11W123: return ComputeMod11W123CheckDigit(collected);
    case NW7CheckKind::kWeightedMod11: return ComputeWeightedMod11CheckDigit(collected);
    case NW7CheckKind::kMod16: {
      int sum = 0;
      for (char c : collected) sum += ValueOf(c);
      return CharOfValue((16 - sum % 16) % 16);
    }
    case NW7CheckKind::kDR7: return ComputeDRCheckDigit(collected, 7, false);
    case NW7CheckKind::kDSR7: return ComputeDRCheckDigit(collected, 7, true);
    case NW7CheckKind::kDR9: return ComputeDRCheckDigit(collected, 9, false);
    case NW7CheckKind::kDSR9: return ComputeDRCheckDigit(collected, 9, true);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> FrameNW7Data(std::string_view data, int16_t startChar, int16_t stopChar) {
  static constexpr char kChoices[] = "ABCDabcd";
  if (startChar < 0 || startChar > 8 || stopChar < 0 || stopChar > 8) return std::nullopt;
  const size_t framedSize = data.size() + (startChar != 0) + (stopChar != 0);
  if (framedSize > kMaxTextBytes) return std::nullopt;
  std::string framed;
  framed.reserve(framedSize);
  if (startChar != 0) framed.push_back(kChoices[startChar - 1]);
  framed.append(data);
  if (stopChar != 0) framed.push_back(kChoices[stopChar - 1]);
  return framed;
}

EncodedSymbol EncodeNW7(std::string_view text, int16_t mode, int16_t kind, std::string_view excluded) {
  EncodedSymbol s;
  s.checkText = mode == kCheckDigitNone ? "" : "?";
  if (mode != kCheckDigitNone && mode != kCheckDigitCheckAndCorrect && mode != kCheckDigitAppend) return s;
  if (text.size() < 2 || text.size() > kMaxTextBytes) return s;
  if (!IsStartStop(text.front()) || !IsStartStop(text.back())) return s;

  const bool mod16 = kind == static_cast<int16_t>(NW7CheckKind::kMod16);
  const auto isExcluded = [&](char c) { return excluded.find(c) != std::string_view::npos; };
  std::string collected;
  collected.reserve(text.size() + 1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool end = i == 0 || i + 1 == text.size();
    if (end) {
      // The start and stop are drawn whatever the excluded characters say.
      if (mod16) collected.push_back(c);
      continue;
    }
    if (isExcluded(c)) continue;
    // Any of the four start/stop patterns inside the data would end the symbol for a reader.
    if (IsStartStopPattern(c) || ValueOf(c) < 0) return s;
    collected.push_back(c);
  }

  if (mode == kCheckDigitCheckAndCorrect) {  // the old check character
    if (mod16 && collected.size() >= 3) collected.erase(collected.size() - 2, 1);
    else if (!mod16 && !collected.empty()) collected.pop_back();
  }
  if (collected.size() < (mod16 ? 3u : 1u)) return s;

  std::string checked(text);
  if (mode != kCheckDigitNone) {
    const std::optional<char> c = CheckCharacter(kind, collected);
    if (!c) return s;
    if (mode == kCheckDigitAppend) {
      checked.insert(checked.size() - 1, 1, *c);
    } else {
      for (size_t i = checked.size(); i > 0; --i) {
        const char old = checked[i - 1];
        if (!isExcluded(old) && !IsStartStop(old)) {
          checked[i - 1] = *c;
          break;
        }
      }
    }
    if (mod16) collected.insert(collected.size() - 1, 1, *c);
    else collected.push_back(*c);
    s.checkText = std::string(1, *c);
  }
  if (!mod16) {
    collected.insert(collected.begin(), text.front());
    collected.push_back(text.back());
  }
  s.valid = true;
  s.data = checked;
  s.displayText = std::move(checked);
  s.symbolData = std::move(collected);
  return s;
}

int EncodeNW7Data(unsigned char* data, short mode, short kind, const char* excludedChars, char* checkText) {
  const std::string_view excluded =
      excludedChars == nullptr ? std::string_view() : std::string_view(excludedChars, strnlen(excludedChars, 31));
  return PublishEncodedSymbol(EncodeNW7(LengthPrefixedView(data), mode, kind, excluded), data, checkText, 3);
}

void AppendNW7CharElements(ElementWriter& out, uint8_t pattern) { out.Pattern(pattern, 7, ElementClass::kWide); }

LinearElements NW7Elements(std::string_view symbolData) {
  LinearElements symbol;
  for (char c : symbolData) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 128 || NW7CharTable[b].value < 0) return symbol;
  }
  if (symbolData.empty()) return symbol;
  ElementWriter out(symbol, 8 * symbolData.size() - 1, symbolData.size());
  for (size_t i = 0; i < symbolData.size(); ++i) {
    if (i > 0) out.Put(ElementClass::kGap);
    out.MarkCharacter();
    AppendNW7CharElements(out, NW7CharTable[static_cast<unsigned char>(symbolData[i])].pattern);
  }
  return symbol;
}
