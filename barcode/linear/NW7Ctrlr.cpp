// The NW-7 panel controller, and the kind's registration with the dispatch
// over kinds (units and controller factory) and the preset store.
#include "barcode/linear/NW7Ctrlr.h"

#include <cstring>

#include "barcode/linear/LinearKindRegistration.h"
#include "barcode/linear/LinearKindUnits.h"
#include "barcode/linear/NW7ViewController.h"
#include "barcode/linear/encoders/NW7Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"

// The record is assigned before the view is made, because the view's dialog reads the controller's
// record as soon as it is created. The slot gets the record only after made.Keep(), once the view
// exists and is attached at the separator.
NW7Ctrlr::NW7Ctrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kNW7BarcodeKind);
  RecordGuard made;
  record = static_cast<Params_NW7*>(AllocateRecord(sizeof(Params_NW7), made));
  nw7::SetDefaults(record);
  params = record;
  fields = &NW7Fields();
  view = new NW7ViewController(PanelWindow(), this);
  AttachAtSeparator(kNW7SeparatorId);
  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

// The width is measured on the symbol data that the check leaves in the globals, so the check
// comes first. "?" stays when the check fails, when it leaves no symbol data, or when the width is
// negative.
void NW7Ctrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  const double width = GetNW7SymbolWidth(*record);
  if (width >= 0) FormatSymbolWidth(width * Scale(), text);
}

// The record keeps the unscaled point size. The value returned is for display and is multiplied by
// Scale(), so a scale of 2.0 shows twice the stored size.
double NW7Ctrlr::ApplyStandardTextSize() {
  record->font.size = record->font.StandardTextSize(Pt(kNW7TextHeightMm));
  return record->font.size * Scale();
}

// All six settings are stored before GetData, so the check sees them together. Keys b, c, F, G, d
// and e are the rows of data, excluded characters, start, stop, mode and kind. A start of 9,
// outside 0 to 8, becomes the built-in 1.
int NW7Ctrlr::SetData(std::string_view data, std::string_view excludedChars, int16_t startChar, int16_t stopChar,
                      int16_t checkDigitMode, int16_t checkDigitKind, char* checkText) {
  StorePanelText(record, *fields, 'b', data, kNW7DataBytes);
  StorePanelText(record, *fields, 'c', excludedChars, kNW7ExcludedBytes);
  StoreChoiceOfKey(record, *fields, 'F', startChar);
  StoreChoiceOfKey(record, *fields, 'G', stopChar);
  StoreChoiceOfKey(record, *fields, 'd', checkDigitMode);
  StoreChoiceOfKey(record, *fields, 'e', checkDigitKind);
  return GetData(checkText);
}

int NW7Ctrlr::GetData(char* checkText) { return nw7::CheckData(record, checkText); }

// --- registration

namespace {
// This runs during static initialization, so the kind is known to the dispatch and the preset
// store before any panel is made. The legacy preset's records are 984 bytes.
const bool gRegistered = RegisterLinearKind<NW7Ctrlr, Params_NW7, LegacyNW7Record>(
    kNW7BarcodeKind, &NW7Fields, &nw7::FillDefaults, LegacyPresetOf{"VEXA_PST_NW7", kLegacyNW7RecordSize});
}  // namespace
