// The host's script reader (outside input: any script file given on the
// command line): lines split into words, commands and their argument counts
// checked. Words written back quoted read again as the same words.
#include <string>
#include <vector>

#include "Script.h"
#include "support/FuzzModule.h"

namespace {

std::string Quoted(const std::string& word) {
  std::string q = "\"";
  for (char c : word) {
    if (c == '\\' || c == '"') q += '\\';
    q += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : c == '\r' ? std::string("\\r")
                                                                                      : std::string(1, c);
  }
  return q + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<host::ScriptLine> lines;
  std::string error;
  if (!host::ParseScript(text, &lines, &error)) {
    FUZZ_CHECK(error.rfind("line ", 0) == 0);
    return 0;
  }
  int last = 0;
  for (const host::ScriptLine& line : lines) {
    FUZZ_CHECK(line.number > last && !line.words.empty());
    last = line.number;
    const host::CommandSpec* spec = nullptr;
    for (const host::CommandSpec& c : host::Commands())
      if (c.name == line.words[0]) spec = &c;
    FUZZ_CHECK(spec != nullptr);
    const int n = static_cast<int>(line.words.size()) - 1;
    FUZZ_CHECK(n >= spec->minArgs && (spec->maxArgs < 0 || n <= spec->maxArgs));
    std::string again;
    for (const std::string& w : line.words) again += (again.empty() ? "" : " ") + Quoted(w);
    std::vector<std::string> words;
    FUZZ_CHECK(host::SplitWords(again, &words, &error) && words == line.words);
  }
  return 0;
}
