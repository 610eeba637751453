// The ITF panel controller, and the kind's registration with the dispatch
// over kinds (units and controller factory) and the preset store.
#include "barcode/linear/ITFCtrlr.h"

#include <cstring>
#include <string>

#include "barcode/KindRegistration.h"
#include "barcode/linear/ITFViewController.h"
#include "barcode/linear/encoders/ITFSymbol.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "core/MergeData.h"

// This constructor follows the same order as the Code 93 one: the record is guarded, given its
// defaults, and used to make and attach the dialog. The slot is written only after the guard is
// kept.
ITFCtrlr::ITFCtrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kITFBarcodeKind);
  RecordGuard made;
  record = static_cast<Params_ITF*>(AllocateRecord(sizeof(Params_ITF), made));
  itf::SetDefaults(record);
  params = record;
  fields = &ITFFields();
  view = new ITFViewController(PanelWindow(), this);
  AttachAtSeparator(kITFSeparatorId);
  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

void ITFCtrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  // The width needs this record's own data check.
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  const double width = GetITFSymbolWidth(*record);
  if (width >= 0) FormatSymbolWidth(width * Scale(), text);
}

// The size is stored unscaled in the record and returned scaled for the panel.
double ITFCtrlr::ApplyStandardTextSize() {
  record->font.size = record->font.StandardTextSize(Pt(kITFTextHeightMm));
  return record->font.size * Scale();
}

int ITFCtrlr::SetData(std::string_view data, char* checkText) {
  std::string oneLine;
  // The cut to kITFDataBytes happens before CR and LF are removed. Input with line breaks
  // therefore keeps fewer characters than the limit.
  for (char c : data.substr(0, kITFDataBytes))
    if (c != '\r' && c != '\n') oneLine.push_back(c);
  // In the ITF table, key 'b' is the data row.
  const ParamField& dataField = *FindFieldByKey(*fields, 'b');
  StoreFieldText(record, dataField, oneLine);
  // As a preset line holds it: a "$" TAB pair would split the file's records.
  ClampFields(record, ParamFieldTable{dataField});
  return GetData(checkText);
}

int ITFCtrlr::GetData(char* checkText) { return itf::CheckData(record, checkText); }

// --- registration

namespace {

// This adapter hands the record's length-prefixed data to the merge units.
int RecordHasUserCheckDigit(const Params_ITF& record) { return ITFCtrlr::HasUserCheckDigit(record.data); }

// gRegistration is built during static initialisation. It fills one table of captureless lambdas
// that cast the void record back to Params_ITF, then registers that table with the preset writer
// and reader.
struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = WholeTextMergeUnits<Params_ITF, &itf::BuildArt, &RecordHasUserCheckDigit>();
    units.type = BarcodeTypeOfKind(kITFBarcodeKind);
    units.recordSize = sizeof(Params_ITF);
    units.fields = &ITFFields();
    units.setDefaults = [](void* record) { itf::SetDefaults(static_cast<Params_ITF*>(record)); };
    units.fillDefaults = [](void* record) { itf::FillDefaults(static_cast<Params_ITF*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return itf::CheckData(static_cast<Params_ITF*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return itf::CreateBarcode(static_cast<Params_ITF*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return itf::WriteParamTags(group, static_cast<const Params_ITF*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return itf::ReadParamTags(group, static_cast<Params_ITF*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new ITFCtrlr(recordSlot); };
    // The cast to ITFCtrlr before delete makes the destructor of this class run.
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<ITFCtrlr*>(controller); };
    units.legacyKindNames[0] = "VEXA_PST_ITF";
    units.legacyRecordSize = kLegacyITFRecordSize;
    // Legacy bytes are converted through LegacyITFRecord and itf::ConvertLegacyParams into the
    // current record.
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<LegacyITFRecord>(bytes, static_cast<Params_ITF*>(record), &itf::ConvertLegacyParams);
    };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return itf::WritePresetRecord(text, static_cast<const Params_ITF*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t) -> ResultCode {
          itf::ReadPresetRecord(text, static_cast<Params_ITF*>(params));
          return 0;
        });
  }
} gRegistration;

}  // namespace
