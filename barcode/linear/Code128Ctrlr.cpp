// The Code 128 panel controller, and the kind's registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/linear/Code128Ctrlr.h"

#include <algorithm>
#include <cstring>

#include "barcode/KindRegistration.h"
#include "barcode/linear/Code128ViewController.h"
#include "barcode/linear/encoders/Code128Symbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/MergeData.h"

// RecordGuard frees the allocation if anything throws before made.Keep(). params and fields are
// set before the view is made. The slot is written only after Keep, so the caller never receives a
// record that is then freed.
CODE128Ctrlr::CODE128Ctrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kCode128BarcodeKind);
  RecordGuard made;
  record = static_cast<Params_CODE128*>(AllocateRecord(sizeof(Params_CODE128), made));
  code128::SetDefaults(record);
  params = record;
  fields = &Code128Fields();
  view = new CODE128ViewController(PanelWindow(), this);
  AttachAtSeparator(kCode128SeparatorId);
  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

// "?" stays when this record's check fails, when the symbol data is empty or when the width is
// negative; otherwise the width is formatted at the record's scale.
void CODE128Ctrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  // The width needs this record's own data check.
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  const double width = GetCode128SymbolWidth(*record);
  if (width >= 0) FormatSymbolWidth(width * Scale(), text);
}

double CODE128Ctrlr::ApplyStandardTextSize() {
  // The standard size comes from the kind's text height in points. The return value is that size
  // times the scale, for the panel.
  record->font.size = record->font.StandardTextSize(Pt(kCode128TextHeightMm));
  return record->font.size * Scale();
}

int CODE128Ctrlr::SetData(char* data, size_t dataCapacity, char* checkText, std::string_view excludedChars,
                          int32_t gs1Mode, int32_t autoEncode) {
  Params_CODE128& r = *record;
  std::string oneLine;
  // The data is read up to dataCapacity or its terminator, cut to kCode128DataBytes, then stripped
  // of CR and LF. For example "12\r\n34" is stored as "1234".
  for (char c : std::string_view(data, strnlen(data, dataCapacity)).substr(0, kCode128DataBytes))
    if (c != '\r' && c != '\n') oneLine.push_back(c);
  // Both dereferences rely on rows W and X being present in the Code 128 table.
  const ParamField& dataField = *FindFieldByKey(*fields, 'W');
  const ParamField& excludedField = *FindFieldByKey(*fields, 'X');
  StoreFieldText(&r, dataField, oneLine);
  StoreFieldText(&r, excludedField, excludedChars.substr(0, kCode128ExcludedBytes));
  // As a preset line holds them: a "$" TAB pair would split the file's records.
  ClampFields(&r, ParamFieldTable{dataField, excludedField});
  // The flags are reduced to 0 or 1, and autoInsertFnc1 is always derived from the other two.
  r.gs1Mode = gs1Mode ? 1 : 0;
  r.autoEncode = autoEncode ? 1 : 0;
  r.autoInsertFnc1 = r.gs1Mode && r.autoEncode ? 1 : 0;
  // The result is the reverse of GetData: 1 here means invalid, and data is left as the caller
  // passed it.
  if (!GetData(checkText)) return 1;
  // Only GS1 automatic encoding changes the data, through its corrected check digit. The copy is
  // cut to dataCapacity - 1 bytes so the terminator fits.
  if (r.gs1Mode && r.autoEncode && dataCapacity > 0) {
    const std::string_view checked = LengthPrefixedView(r.data);
    const size_t n = std::min(checked.size(), dataCapacity - 1);
    std::memcpy(data, checked.data(), n);
    data[n] = '\0';
  }
  return 0;
}

int CODE128Ctrlr::GetData(char* checkText) { return code128::CheckData(record, checkText); }

// --- registration

namespace {

// GS1-128 with automatic encoding checks the (01) check digit the user typed.
int TypedGs1CheckDigit(const Params_CODE128& record) { return record.gs1Mode && record.autoEncode ? 1 : 0; }

// A static object whose constructor registers the kind with the dispatch and the preset store.
struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = WholeTextMergeUnits<Params_CODE128, &CODE128Ctrlr::BuildArt, &TypedGs1CheckDigit>();
    units.type = BarcodeTypeOfKind(kCode128BarcodeKind);
    units.recordSize = sizeof(Params_CODE128);
    units.fields = &Code128Fields();
    units.setDefaults = [](void* record) { CODE128Ctrlr::SetDefaults(static_cast<Params_CODE128*>(record)); };
    units.fillDefaults = [](void* record) { code128::FillDefaults(static_cast<Params_CODE128*>(record)); };
    // The check writes into a local buffer of full capacity; HandOnCheckText then gives the result
    // to the caller's checkText.
    units.checkData = [](void* record, char* checkText) {
      char own[kCode128CheckTextCapacity] = "";
      const int valid = CODE128Ctrlr::CheckData(static_cast<Params_CODE128*>(record), own);
      HandOnCheckText(own, checkText);
      return valid;
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return CODE128Ctrlr::CreateBarcode(static_cast<Params_CODE128*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return CODE128Ctrlr::WriteParamTags(group, static_cast<const Params_CODE128*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return CODE128Ctrlr::ReadParamTags(group, static_cast<Params_CODE128*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new CODE128Ctrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<CODE128Ctrlr*>(controller); };
    units.legacyKindNames[0] = "VEXA_PST_CODE128";
    units.legacyRecordSize = kLegacyCode128RecordSize;
    // Converts a record of the previous version's binary layout, kLegacyCode128RecordSize bytes,
    // through ConvertLegacyParams.
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<LegacyCode128Record>(bytes, static_cast<Params_CODE128*>(record),
                                              &CODE128Ctrlr::ConvertLegacyParams);
    };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return CODE128Ctrlr::WritePresetRecord(text, static_cast<const Params_CODE128*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          CODE128Ctrlr::ReadPresetRecord(text, static_cast<Params_CODE128*>(params), index);
          return 0;
        });
  }
} gRegistration;

}  // namespace
