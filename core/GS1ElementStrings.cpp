#include "core/GS1ElementStrings.h"

#include <cstring>

#include "core/CharHelpers.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAlphanumeric(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Letters and digits never delimit; the shared rule decides the rest.
bool IsDelimiter(char c, char delimiter) { return !IsAlphanumeric(c) && IsAiDelimiterMatch(c, delimiter) != 0; }

// The first characters of an AI, always terminated, so the prefix test never
// reads past a one-character identifier.
struct Identifier {
  char text[8] = {};
  size_t length = 0;
  void Clear() {
    length = 0;
    text[0] = '\0';
  }
  void Add(char c) {
    if (length < 7) text[length++] = c;
    text[length] = '\0';
  }
  bool IsVariableLength() const { return IsVariableLengthAi(text) != 0; }
};

}  // namespace

char GS1CheckDigit(std::string_view digits) {
  int sum = 0;
  for (size_t i = 0; i < digits.size(); ++i) {
    const int d = digits[digits.size() - 1 - i] - '0';
    sum += d * (i % 2 == 0 ? 3 : 1);
  }
  return static_cast<char>('0' + (10 - sum % 10) % 10);
}

GS1SeparatorResult InsertGS1Separators(std::string_view elementString, char separator, char delimiter,
                                       std::string* out, size_t limit) {
  out->clear();
  out->reserve(elementString.size() + 8);
  int runs = 0;  // runs of non-delimiter bytes begun; odd ones are AIs
  bool inRun = false;
  bool closedRun = false;
  Identifier identifier, previous;
  bool havePrevious = false;
  for (char c : elementString) {
    if (IsDelimiter(c, delimiter)) {
      if (inRun) {
        closedRun = true;
        inRun = false;
        if (runs % 2 == 1) {
          previous = identifier;
          havePrevious = true;
        }
      }
    } else {
      if (!inRun) {
        inRun = true;
        ++runs;
        identifier.Clear();
        if (runs % 2 == 1 && runs > 1) {
          if (havePrevious && previous.IsVariableLength()) out->push_back(separator);
          havePrevious = false;
        }
      }
      // An AI this long means a delimiter is missing: encoding the rest as
      // part of it, or dropping it, would both misstate the data.
      if (runs % 2 == 1) {
        identifier.Add(c);
        if (identifier.length >= 7) return GS1SeparatorResult::kIdentifierTooLong;
      }
    }
    out->push_back(c);
    if (out->size() > limit) return GS1SeparatorResult::kTooLong;
  }
  return closedRun ? GS1SeparatorResult::kOk : GS1SeparatorResult::kNoDelimitedIdentifier;
}

int InsertGS1Separators(const unsigned char* source, unsigned char* target, char separator, int delimiter) {
  target[0] = 0;
  if (source == nullptr) return 0;
  std::string out;
  const std::string_view in(reinterpret_cast<const char*>(source + 1), source[0]);
  if (InsertGS1Separators(in, separator, static_cast<char>(delimiter), &out) != GS1SeparatorResult::kOk) return 0;
  target[0] = static_cast<unsigned char>(out.size());
  std::memcpy(target + 1, out.data(), out.size());
  return 1;
}

std::string CorrectGTINCheckDigit(std::string_view text, char delimiter, std::string_view excluded) {
  std::string s(text);
  int digits = 0;        // every digit of the walk
  int body = 0;          // the GTIN's digits after "01"
  size_t lastBody = 0;   // where the 13th body digit stands
  char check = '0';
  auto insertAt = [&](size_t at) {
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), check);
    return s;
  };
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDelimiter(c, delimiter)) {
      if (body == 13) return insertAt(i);
      // A delimiter inside the body starts the next AI: its digits are not
      // the GTIN's.
      if (body > 0) return std::string(text);
      continue;
    }
    if (!IsDigit(c)) {
      if (c != '\0' && excluded.find(c) != std::string_view::npos) continue;
      if (body == 13 && i == lastBody + 1) return insertAt(i);
      return s;
    }
    ++digits;
    if (digits == 1 || digits == 2) {
      if (c != (digits == 1 ? '0' : '1')) return s;
      continue;
    }
    ++body;
    if (body < 13) continue;
    if (body == 13) {
      lastBody = i;
      char bodyDigits[13];
      for (size_t j = i + 1, k = 13; k > 0;)  // the last 13 digits read
        if (IsDigit(s[--j])) bodyDigits[--k] = s[j];
      check = GS1CheckDigit(std::string_view(bodyDigits, 13));
      continue;
    }
    s[i] = check;
    return s;
  }
  if (body == 13) s.push_back(check);
  return s;
}

int CorrectGTINCheckDigit(char* text, size_t capacity, int delimiter, const char* excluded) {
  if (text == nullptr) return 1;
  const size_t length = strnlen(text, capacity);
  if (length >= capacity) return 1;  // not terminated within its buffer: not ours to touch
  const std::string corrected =
      CorrectGTINCheckDigit(std::string_view(text, length), static_cast<char>(delimiter),
                            excluded != nullptr ? std::string_view(excluded) : std::string_view());
  if (corrected.size() + 1 > capacity) return 1;
  std::memcpy(text, corrected.c_str(), corrected.size() + 1);
  return 1;
}
