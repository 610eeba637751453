/*
 * Base controller for the DataBar kinds: it moves the panel's texts into the shared record and
 * back out, and runs the kind's data check on the way. The kind's own rules come in through
 * virtual calls: CheckRecord for the check, SolveSymbolHeight for the height rule, SymbolWidthMm
 * for the width and ExcludedField for the buffer of excluded characters. Width and height requests
 * first call CheckIsCurrent, so the shared encoded outputs they read come from this record's own
 * check and not from another record that was checked last.
 */
#include "barcode/twod/RSSCtrlr.h"

#include <cstring>

#include "core/BarcodeDispatch.h"
#include "core/ParamFields.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"

namespace {

// What a preset line holds: no line breaks.
std::string OneLine(std::string_view text, size_t limit) {
  // Drops every CR and LF, then cuts the rest to at most limit bytes at a whole UTF-8 character
  // boundary. For example, "AB\r\nC" becomes "ABC".
  std::string out;
  for (char c : text)
    if (c != '\r' && c != '\n') out.push_back(c);
  if (out.size() > limit) out.resize(WholeUtf8Prefix(out.data(), limit));
  return out;
}

}  // namespace

// The default hands the checked data back in every case; a kind can override this to keep the text
// as the user typed it.
bool RSSCtrlr::HandsBackData(std::string_view, std::string_view) const { return true; }

// Runs the check only when the shared outputs are not already this record's, and reports whether
// they belong to it afterwards.
bool RSSCtrlr::CheckIsCurrent() { return CheckDataUnlessCurrent(barcodeType, record) != 0; }

int RSSCtrlr::SetData(std::string* data, char* checkText, std::string_view compositeData,
                      std::string_view excludedChars, int32_t ai01CheckDigitIncluded) {
  Params_RSS& r = *record;
  // A null data pointer is stored as an empty text.
  const std::string typed = OneLine(data != nullptr ? *data : std::string_view(), 255);
  // Both lookups are dereferenced with no test, so the kind's field table must have rows 'X' and
  // 'Y'.
  const ParamField& dataField = *FindFieldByKey(*fields, 'X');
  const ParamField& compositeField = *FindFieldByKey(*fields, 'Y');
  StoreFieldText(&r, dataField, typed);
  StoreFieldText(&r, compositeField, OneLine(compositeData, 255));
  char* excluded = ExcludedField();
  const std::string cut = OneLine(excludedChars, kRSSExcludedBytes);
  // The cut text is at most kRSSExcludedBytes long, and its terminator goes one byte past that, so
  // the kind's excluded buffer must hold kRSSExcludedBytes plus one.
  std::memcpy(excluded, cut.data(), cut.size());
  excluded[cut.size()] = '\0';
  // As a preset line holds them: a "$" TAB pair would split the file's records.
  ClampFields(&r, ParamFieldTable{dataField, compositeField});
  r.ai01CheckDigitIncluded = ai01CheckDigitIncluded ? 1 : 0;
  // The check can rewrite r.data, so the text handed back is read after it.
  const int valid = CheckRecord(checkText);
  const std::string checked(LengthPrefixedView(r.data));
  if (valid && data != nullptr && HandsBackData(typed, checked)) *data = checked;
  // Note the inverted sense: the check gives 1 for valid, and this method returns 0 for valid.
  return valid ? 0 : 1;
}

int RSSCtrlr::GetData(std::string* data, char* checkText, std::string* compositeData, std::string* excludedChars,
                      int32_t* ai01CheckDigitIncluded) {
  Params_RSS& r = *record;
  // A variant of -1 (not chosen yet) takes the panel's variant before the check runs.
  if (r.variant == -1) r.variant = r.panelVariant;
  const int valid = CheckRecord(checkText);
  if (data != nullptr) *data = std::string(LengthPrefixedView(r.data));
  if (compositeData != nullptr) *compositeData = std::string(LengthPrefixedView(r.compositeData));
  if (excludedChars != nullptr) {
    const char* excluded = ExcludedField();
    *excludedChars = std::string(excluded, strnlen(excluded, kRSSExcludedBytes));
  }
  if (ai01CheckDigitIncluded != nullptr) *ai01CheckDigitIncluded = r.ai01CheckDigitIncluded;
  return valid ? 0 : 1;
}

void RSSCtrlr::GetSymbolWidthText(char* text) {
  // The text stays "?" when the check fails or when the kind reports no width.
  std::strcpy(text, "?");
  // The width needs this record's own data check.
  if (!CheckIsCurrent() || gVexaGlobals->symbolData[0] == 0) return;
  const double width = SymbolWidthMm();
  if (width >= 0) FormatSymbolWidth(width * Scale(), text);
}

ResultCode RSSCtrlr::SetSymbolHeight(double& value) {
  // The panel's value is stored through the symbol-height field row first, so the height the user
  // asked for is what SolveSymbolHeight receives.
  SetFieldFromPanel(record, *fields, *FindField(*fields, FieldRole::kSymbolHeight), value);
  // The rows and the composite come from this record's own check.
  CheckIsCurrent();
  const double asked = record->symbolHeight;
  SolveSymbolHeight(asked);
  // When the bars cannot give the asked height, the height they do give goes back to the panel in
  // display units.
  if (record->symbolHeight != asked) value = record->symbolHeight * Scale();
  return 0;
}

double RSSCtrlr::ApplyStandardTextSize() {
  // The size comes from the standard text height in points; the return value is scaled for the
  // panel.
  record->font.size = record->font.StandardTextSize(Pt(kRSSTextHeightMm));
  return record->font.size * Scale();
}

int RSSCtrlr::GetVariantBarHeight(double* out) {
  // Base behaviour: it always reports the main bar height and returns 0.
  if (out != nullptr) *out = record->barHeight;
  return 0;
}
