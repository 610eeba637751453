/*
 * Stores panel values into a record by field key, through the kind's field table and its ranges.
 */
#include "barcode/linear/LinearKindUnits.h"

#include <algorithm>
#include <string>

#include "core/TextHelpers.h"

// Line breaks are removed, and the text is cut to limit bytes at a whole UTF-8 character. An
// unknown key stores nothing.
void StorePanelText(void* record, const ParamFieldTable& fields, char key, std::string_view text, size_t limit) {
  std::string oneLine;
  oneLine.reserve(text.size());
  for (char c : text)
    if (c != '\r' && c != '\n') oneLine.push_back(c);
  oneLine.resize(WholeUtf8Prefix(oneLine.data(), std::min(oneLine.size(), limit)));
  const ParamField* f = FindFieldByKey(fields, key);
  if (f == nullptr) return;
  StoreFieldText(record, *f, oneLine);
  // A "$" TAB pair would split the preset file's records.
  ClampFields(record, ParamFieldTable{*f});
}

void StoreChoiceOfKey(void* record, const ParamFieldTable& fields, char key, int16_t value) {
  const ParamField* f = FindFieldByKey(fields, key);
  if (f == nullptr) return;
  // A value outside the row's range takes the row default. Example: alignment 7 against the range
  // 0..4 becomes 0.
  SetFieldNumber(record, *f, value >= f->min && value <= f->max ? value : f->defaultValue);
}
