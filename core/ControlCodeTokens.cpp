#include "core/ControlCodeTokens.h"

#include <algorithm>
#include <vector>

const char* const kControlCodeTokens[kControlCodeTokenCount] = {
    "<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>", "<BS>",  "<HT>",  "<LF>",
    "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",  "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>",
    "<SYN>", "<ETB>", "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>",  "<DEL>",
};
const char* const kCode128Tokens[kCode128TokenCount] = {"<CODE A>", "<CODE B>", "<CODE C>", "<SHIFT>",
                                                        "<FNC 1>",  "<FNC 2>",  "<FNC 3>",  "<FNC 4>"};

const char* const kControlCodeAltTokens[kControlCodeTokenCount] = {
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "<TAB>",  nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "<IS4>", "<IS3>", "<IS2>", "<IS1>", nullptr,
};

namespace {

// The byte each token stands for, by the token's text.
struct TokenByte {
  std::string_view token;
  int byte;
  bool code128;
};

std::vector<TokenByte> MakeTokenBytes() {
  std::vector<TokenByte> tokens;
  for (int i = 0; i < kControlCodeTokenCount; ++i)
    for (const char* token : {kControlCodeTokens[i], kControlCodeAltTokens[i]})
      if (token != nullptr) tokens.push_back({token, i < 32 ? i : 127, false});
  for (int i = 0; i < kCode128TokenCount; ++i) tokens.push_back({kCode128Tokens[i], kCode128TokenFirstByte + i, true});
  return tokens;
}

// The byte of the token that starts at text[at], with its length; -1 when
// none does. Tokens end at their only '>', so the text up to the first '>'
// is the one candidate.
int MatchToken(std::string_view text, size_t at, bool code128Tokens, size_t* length) {
  static const std::vector<TokenByte> tokens = MakeTokenBytes();
  static const size_t longest = std::max_element(tokens.begin(), tokens.end(), [](const auto& a, const auto& b) {
                                  return a.token.size() < b.token.size();
                                })->token.size();
  const size_t close = text.substr(at, longest).find('>');
  if (close == std::string_view::npos) return -1;
  const std::string_view candidate = text.substr(at, close + 1);
  for (const TokenByte& t : tokens) {
    if (t.token == candidate && (code128Tokens || !t.code128)) {
      *length = t.token.size();
      return t.byte;
    }
  }
  return -1;
}

}  // namespace

std::string ReadControlTokenText(std::string_view text, bool code128Tokens, bool dropTokens) {
  // Line breaks go first, so that a token broken by one still reads.
  std::string work;
  std::string_view w = text;
  bool lineBreaks = false;
  for (char c : text) lineBreaks |= c == '\r' || c == '\n';
  if (lineBreaks) {
    work.reserve(text.size());
    for (char c : text)
      if (c != '\r' && c != '\n') work.push_back(c);
    w = work;
  }

  std::string out;
  out.reserve(w.size());
  for (size_t i = 0; i < w.size();) {
    if (w[i] != '<') {
      const size_t next = std::min(w.find('<', i), w.size());
      out.append(w, i, next - i);
      i = next;
      continue;
    }
    if (i + 2 < w.size() && w[i + 1] == ';') {
      const size_t close = w.find('>', i + 2);
      if (close != std::string_view::npos) {
        i = close + 1;
        continue;
      }
    } else {
      size_t length = 0;
      const int byte = MatchToken(w, i, code128Tokens, &length);
      if (byte >= 0) {
        if (!dropTokens) out.push_back(static_cast<char>(byte));
        i += length;
        continue;
      }
    }
    out.push_back(w[i++]);
  }
  return out;
}
