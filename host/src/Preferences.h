#pragma once
#include <map>
#include <string>
#include <utility>
namespace host {
// The preferences file: one "TYPE TAB PREFIX TAB NAME TAB VALUE" line per
// value, backslash, TAB and line ends escaped; other lines are passed over.
struct PreferenceValue {
  char type = 's';  // b boolean, i integer, p point, s string
  std::string text;
  bool operator==(const PreferenceValue& o) const { return type == o.type && text == o.text; }
};
using PreferenceMap = std::map<std::pair<std::string, std::string>, PreferenceValue>;  // by prefix and name
PreferenceMap ReadPreferencesText(const std::string& text);
std::string WritePreferencesText(const PreferenceMap& values);
void SavePreferences();
// Raw access for the script: "" when absent.
std::string PreferenceText(const std::string& prefix, const std::string& name);
// type: 'b', 'i', 'p' ("x,y") or 's'.
void SetPreferenceText(const std::string& prefix, const std::string& name, char type, const std::string& text);
}  // namespace host
