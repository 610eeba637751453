#include "Script.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "Host.h"

namespace host {
namespace {

std::vector<CommandSpec>& Registry() {
  static std::vector<CommandSpec> list;
  return list;
}

const CommandSpec* FindCommand(const std::string& name) {
  for (auto& c : Registry())
    if (c.name == name) return &c;
  return nullptr;
}

}  // namespace

CommandRegistration::CommandRegistration(CommandSpec spec) { Registry().push_back(std::move(spec)); }

const std::vector<CommandSpec>& Commands() { return Registry(); }

bool SplitWords(const std::string& line, std::vector<std::string>* words, std::string* error) {
  words->clear();
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string w;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\' && i < line.size()) {
          char e = line[i++];
          w += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        } else {
          w += d;
        }
      }
      if (!closed) {
        *error = "a quoted word is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    words->push_back(w);
  }
  return true;
}

bool ParseScript(const std::string& text, std::vector<ScriptLine>* lines, std::string* error) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (number == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) raw = raw.substr(3);
    ScriptLine line;
    line.number = number;
    std::string why;
    if (!SplitWords(raw, &line.words, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (line.words.empty()) continue;
    const CommandSpec* spec = FindCommand(line.words[0]);
    if (spec == nullptr) {
      *error = "line " + std::to_string(number) + ": unknown command \"" + line.words[0] + "\"";
      return false;
    }
    const int n = static_cast<int>(line.words.size()) - 1;
    if (n < spec->minArgs || (spec->maxArgs >= 0 && n > spec->maxArgs)) {
      *error = "line " + std::to_string(number) + ": usage: " + spec->usage;
      return false;
    }
    lines->push_back(std::move(line));
  }
  return true;
}

int PlayScript(Host& host, const std::vector<ScriptLine>& lines, bool quitAtEnd) {
  bool expectationFailed = false;
  for (const ScriptLine& line : lines) {
    const CommandSpec* spec = FindCommand(line.words[0]);
    if (spec->needsModule && !host.Started() && host.StartupResult() == 0) {
      if (host.Startup() != 0) host.Say("the module did not start");
    }
    CommandContext ctx{host, line, {line.words.begin() + 1, line.words.end()}, {}};
    CommandResult r = CommandResult::Ok;
    host.RunTopLevel([&] { r = spec->run(ctx); });
    if (r == CommandResult::Unusable) {
      host.Say("line " + std::to_string(line.number) + ": " + ctx.message);
      return 2;
    }
    if (r == CommandResult::ExpectationFailed) {
      host.Fail("line " + std::to_string(line.number) + ": " + ctx.message);
      expectationFailed = true;
    }
  }
  if (quitAtEnd && host.Started()) {
    CommandContext ctx{host, ScriptLine{}, {}, {}};
    FindCommand("quit")->run(ctx);
  }
  return expectationFailed || host.Failed() ? 1 : 0;
}

bool ParseInt(const std::string& s, long* v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE) return false;
  *v = value;
  return true;
}

bool ParseDouble(const std::string& s, double* v) {
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  in >> *v;
  return !s.empty() && in && in.peek() == EOF;
}

}  // namespace host
