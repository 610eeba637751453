// The Code 11 panel controller, and the kind's registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/linear/Code11Ctrlr.h"

#include <cstring>
#include <string>

#include "barcode/KindRegistration.h"
#include "barcode/linear/Code11ViewController.h"
#include "barcode/linear/LinearKindRegistration.h"
#include "barcode/linear/LinearKindUnits.h"
#include "barcode/linear/encoders/Code11Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"

CODE11Ctrlr::CODE11Ctrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kCode11BarcodeKind);
  RecordGuard made;
  record = static_cast<Params_CODE11*>(AllocateRecord(sizeof(Params_CODE11), made));
  code11::SetDefaults(record);
  params = record;
  fields = &Code11Fields();
  view = new CODE11ViewController(PanelWindow(), this);
  AttachAtSeparator(kCode11SeparatorId);
  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

void CODE11Ctrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  const double width = GetCode11SymbolWidth(*record);
  if (width >= 0) FormatSymbolWidth(width * Scale(), text);
}

double CODE11Ctrlr::ApplyStandardTextSize() {
  record->font.size = record->font.StandardTextSize(Pt(kCode11TextHeightMm));
  return record->font.size * Scale();
}

int CODE11Ctrlr::SetData(std::string_view data, int16_t checkDigitMode, int16_t checkDigitKind, char* checkText) {
  StorePanelText(record, *fields, 'X', data, kCode11DataBytes);
  StoreChoiceOfKey(record, *fields, 'Y', checkDigitMode);
  StoreChoiceOfKey(record, *fields, 'Z', checkDigitKind);
  return GetData(checkText);
}

int CODE11Ctrlr::GetData(char* checkText) { return code11::CheckData(record, checkText); }

// --- registration

namespace {
const bool gRegistered = RegisterLinearKind<CODE11Ctrlr, Params_CODE11>(kCode11BarcodeKind, &Code11Fields, &code11::FillDefaults);
}  // namespace
