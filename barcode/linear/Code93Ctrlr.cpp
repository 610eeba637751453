// The Code 93 panel controller, and the kind's registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/linear/Code93Ctrlr.h"

#include <cstring>

#include "barcode/linear/Code93ViewController.h"
#include "barcode/linear/LinearKindRegistration.h"
#include "barcode/linear/LinearKindUnits.h"
#include "barcode/linear/encoders/Code93Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"

// The record is allocated under a RecordGuard and kept only after the defaults are set, the dialog
// is made and it is attached at the separator. *slot is written last, so the caller's slot is only
// filled once construction has come through every step.
CODE93Ctrlr::CODE93Ctrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kCode93BarcodeKind);
  RecordGuard made;
  record = static_cast<Params_CODE93*>(AllocateRecord(sizeof(Params_CODE93), made));
  // SetDefaults zeroes the record, fills the built-in values and overlays "Last Setting" before
  // params is pointed at it.
  code93::SetDefaults(record);
  params = record;
  fields = &Code93Fields();
  view = new CODE93ViewController(PanelWindow(), this);
  AttachAtSeparator(kCode93SeparatorId);
  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

// The text stays "?" in three cases: the data check fails, the encoded symbol is empty, or the
// computed width is negative. Otherwise the unscaled width is multiplied by the panel scale before
// formatting.
void CODE93Ctrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  const double width = GetCode93SymbolWidth(*record);
  if (width >= 0) FormatSymbolWidth(width * Scale(), text);
}

// The record keeps the size unscaled, and the caller gets it scaled. For example, a standard size
// of 8 with Scale() at 2.0 returns 16.
double CODE93Ctrlr::ApplyStandardTextSize() {
  record->font.size = record->font.StandardTextSize(Pt(kCode93TextHeightMm));
  return record->font.size * Scale();
}

// Key 'a' is the data row and 'b' the excluded-characters row. They are capped at 252 and 31 bytes
// before the check runs on the stored record.
int CODE93Ctrlr::SetData(std::string_view data, std::string_view excludedChars, char* checkText) {
  StorePanelText(record, *fields, 'a', data, kCode93DataBytes);
  StorePanelText(record, *fields, 'b', excludedChars, kCode93ExcludedBytes);
  return GetData(checkText);
}

int CODE93Ctrlr::GetData(char* checkText) { return code93::CheckData(record, checkText); }

// --- registration

namespace {
// The kind is registered during static initialisation; the bool exists only to force the call.
const bool gRegistered =
    RegisterLinearKind<CODE93Ctrlr, Params_CODE93>(kCode93BarcodeKind, &Code93Fields, &code93::FillDefaults);
}  // namespace
