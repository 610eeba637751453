/*
 * Registers a preset kind for the file kPanelPresetFile that exists only in the tests. Writing a
 * record appends its preset-name line and then the Long value "V". Reading fills only the record's
 * value.
 */
#include "panel_test_kind.h"

#include "presets/PresetKinds.h"

namespace presetpanel {
namespace {

ResultCode WriteRecord(PresetRecordText& text, const BarcodeParams* params) {
  const auto* r = static_cast<const PanelRecord*>(params);
  AppendPresetNameLine(text, r->presetName);
  AppendPresetValue(text, "V", PresetValueType::Long, &r->value);
  return 0;
}

ResultCode ReadRecord(const PresetRecordText& text, BarcodeParams* params, int16_t) {
  ReadPresetValue(text, "V", PresetValueType::Long, &static_cast<PanelRecord*>(params)->value);
  return 0;
}

PresetKindRegistration gKind(kPanelPresetFile, WriteRecord, ReadRecord, false);

}  // namespace
}  // namespace presetpanel
