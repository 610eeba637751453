#pragma once
#include <string>
namespace host {
void SavePreferences();
// Raw access for the script: "" when absent.
std::string PreferenceText(const std::string& prefix, const std::string& name);
// type: 'b', 'i', 'p' ("x,y") or 's'.
void SetPreferenceText(const std::string& prefix, const std::string& name, char type, const std::string& text);
}  // namespace host
