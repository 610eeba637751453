// Preferences, kept in a text file in the host's profile folder so that they
// persist between runs.
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "Host.h"
#include "Preferences.h"
#include "Text.h"
#include "sdk/suites/Preference.h"

namespace host {
namespace {

using Value = PreferenceValue;

struct PrefState {
  bool loaded = false;
  PreferenceMap values;
};
PrefState& State() { return Host::Get().State<PrefState>(); }

std::string FilePath() { return Host::Get().options().profileDir + "/preferences.txt"; }

std::string Escape(const std::string& s) {
  std::string o;
  for (char c : s) {
    if (c == '\\') o += "\\\\";
    else if (c == '\t') o += "\\t";
    else if (c == '\n') o += "\\n";
    else if (c == '\r') o += "\\r";
    else o += c;
  }
  return o;
}
std::string Unescape(const std::string& s) {
  std::string o;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      o += s[i];
      continue;
    }
    char c = s[++i];
    o += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return o;
}

}  // namespace

PreferenceMap ReadPreferencesText(const std::string& text) {
  PreferenceMap values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string part;
    while (std::getline(ss, part, '\t')) f.push_back(part);
    if (line.size() && line.back() == '\t') f.push_back("");
    if (f.size() != 4 || f[0].size() != 1) continue;
    values[{Unescape(f[1]), Unescape(f[2])}] = Value{f[0][0], Unescape(f[3])};
  }
  return values;
}

std::string WritePreferencesText(const PreferenceMap& values) {
  std::string out;
  for (const auto& kv : values)
    out += std::string(1, kv.second.type) + '\t' + Escape(kv.first.first) + '\t' + Escape(kv.first.second) + '\t' +
           Escape(kv.second.text) + '\n';
  return out;
}

namespace {

void Load() {
  PrefState& st = State();
  if (st.loaded) return;
  st.loaded = true;
  std::ifstream in(FilePath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  st.values = ReadPreferencesText(text.str());
}

Value* Find(const char* prefix, const char* name, char type) {
  Load();
  auto it = State().values.find({prefix ? prefix : "", name ? name : ""});
  if (it == State().values.end() || it->second.type != type) return nullptr;
  return &it->second;
}
void Put(const char* prefix, const char* name, char type, const std::string& text) {
  Load();
  State().values[{prefix ? prefix : "", name ? name : ""}] = Value{type, text};
}
std::string Key(const char* prefix, const char* name) {
  return std::string(prefix ? prefix : "") + "/" + (name ? name : "");
}

SPErr GetBoolean(const char* prefix, const char* name, int32_t* value) {
  HOST_ENTER("Preference.GetBoolean", Key(prefix, name));
  Value* v = Find(prefix, name, 'b');
  if (v == nullptr || value == nullptr) return kNotFoundErr;
  *value = v->text == "1" ? 1 : 0;
  return kNoErr;
}
SPErr PutBoolean(const char* prefix, const char* name, int32_t value) {
  HOST_ENTER("Preference.PutBoolean", Key(prefix, name));
  Put(prefix, name, 'b', value ? "1" : "0");
  return kNoErr;
}
SPErr GetInteger(const char* prefix, const char* name, int32_t* value) {
  HOST_ENTER("Preference.GetInteger", Key(prefix, name));
  Value* v = Find(prefix, name, 'i');
  if (v == nullptr || value == nullptr) return kNotFoundErr;
  *value = static_cast<int32_t>(std::strtol(v->text.c_str(), nullptr, 10));
  return kNoErr;
}
SPErr PutInteger(const char* prefix, const char* name, int32_t value) {
  HOST_ENTER("Preference.PutInteger", Key(prefix, name));
  Put(prefix, name, 'i', std::to_string(value));
  return kNoErr;
}
SPErr GetPoint(const char* prefix, const char* name, PrefPoint* value) {
  HOST_ENTER("Preference.GetPoint", Key(prefix, name));
  Value* v = Find(prefix, name, 'p');
  if (v == nullptr || value == nullptr) return kNotFoundErr;
  long x = 0, y = 0;
  if (std::sscanf(v->text.c_str(), "%ld,%ld", &x, &y) != 2) return kNotFoundErr;
  value->x = static_cast<int32_t>(x);
  value->y = static_cast<int32_t>(y);
  return kNoErr;
}
SPErr PutPoint(const char* prefix, const char* name, PrefPoint value) {
  HOST_ENTER("Preference.PutPoint", Key(prefix, name));
  Put(prefix, name, 'p', std::to_string(value.x) + "," + std::to_string(value.y));
  return kNoErr;
}
SPErr GetString(const char* prefix, const char* name, const char* defaultValue, char* value,
                size_t capacity) {
  HOST_ENTER("Preference.GetString", Key(prefix, name));
  Value* v = Find(prefix, name, 's');
  const std::string s = v ? v->text : std::string(defaultValue ? defaultValue : "");
  if (value == nullptr || s.size() + 1 > capacity) return kBufferTooShortErr;
  std::memcpy(value, s.c_str(), s.size() + 1);
  return kNoErr;
}
SPErr PutString(const char* prefix, const char* name, const char* value) {
  HOST_ENTER("Preference.PutString", Key(prefix, name));
  Put(prefix, name, 's', value ? value : "");
  return kNoErr;
}

AIPreferenceSuite gSuite = {GetBoolean, PutBoolean, GetInteger, PutInteger,
                            GetPoint,   PutPoint,   GetString,  PutString};

void Save() {
  PrefState& st = State();
  if (!st.loaded) return;
  const std::string path = FilePath();
  const std::string tmp = path + ".new";
  {
    std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
    out << WritePreferencesText(st.values);
    if (!out) return;
  }
  std::rename(tmp.c_str(), path.c_str());
}

void Register(Host& h) {
  h.RegisterSuite(kAIPreferenceSuite, kAIPreferenceSuiteVersion, &gSuite,
                  {"GetBoolean", "PutBoolean", "GetInteger", "PutInteger", "GetPoint", "PutPoint", "GetString",
                   "PutString"});
  h.AtExit(Save);
}
SuiteRegistration gRegistration("Preference", Register);

}  // namespace

void SavePreferences() { Save(); }

std::string PreferenceText(const std::string& prefix, const std::string& name) {
  Load();
  auto it = State().values.find({prefix, name});
  return it == State().values.end() ? std::string() : it->second.text;
}

void SetPreferenceText(const std::string& prefix, const std::string& name, char type, const std::string& text) {
  Put(prefix.c_str(), name.c_str(), type, text);
}

}  // namespace host
