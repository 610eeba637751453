// The Data Matrix panel controller, and the kind's registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/twod/DataMatrixCtrlr.h"

#include <cstring>

#include "barcode/KindRegistration.h"
#include "barcode/twod/DataMatrixViewController.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/MergeData.h"

namespace {

// strnlen limits the read to kDataMatrixDataBytes, so a full field with no terminator still
// converts.
std::string DataAsUtf8(const Params_DataMatrix& r) {
  return ShiftJisTextToUtf8(std::string_view(r.data, strnlen(r.data, kDataMatrixDataBytes)));
}

// Copies at most capacity - 1 bytes, as far as WholeUtf8Prefix allows, and always writes the
// terminator. capacity must be nonzero.
void CopyBounded(char* out, size_t capacity, const char* text) {
  const size_t n = WholeUtf8Prefix(text, strnlen(text, capacity - 1));
  std::memcpy(out, text, n);
  out[n] = '\0';
}

// Maps a list index to a record setting. Index 0 gives -2, indexes 1 and 2 give 0, and index 3
// gives 1. This undoes the +2 in FillPanelState.
int16_t Setting(int16_t index) {
  // The separator item stands for the item after it.
  if (index == 1) index = 2;
  return static_cast<int16_t>(index - 2);
}

}  // namespace

DataMatrixCtrlr::DataMatrixCtrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kDataMatrixBarcodeKind);
  RecordGuard made;
  // The record is allocated under made, and made.Keep() runs only after the view exists and is
  // attached.
  record = static_cast<Params_DataMatrix*>(AllocateRecord(sizeof(Params_DataMatrix), made));
  dm::SetDefaults(record);
  params = record;
  fields = &DataMatrixFields();
  view = new DataMatrixViewController(PanelWindow(), this);
  AttachAtSeparator(kDataMatrixSeparatorId);
  made.Keep();
  // The slot receives the record only at the end of construction.
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

double DataMatrixCtrlr::ApplyStandardTextSize() {
  // Sets the font size from the standard text height, converted from mm to points, and returns the
  // new size.
  record->font.size = record->font.StandardTextSize(Pt(kDataMatrixTextHeightMm));
  return record->font.size;
}

int DataMatrixCtrlr::UpdateDataStatus(char* statusText) {
  const dm::DataStatus s = dm::AnalyzeRecord(record);
  // The caller's buffer must be at least as large as DataMatrixPanelState::statusText.
  CopyBounded(statusText, sizeof(DataMatrixPanelState::statusText), dm::FormatStatus(*record, s).c_str());
  return s.fits ? 1 : 0;
}

int DataMatrixCtrlr::FillPanelState(DataMatrixPanelState& st) {
  const Params_DataMatrix& r = *record;
  st.shape = r.shape;
  // The other shape's list keeps what it showed last.
  if (r.shape == 1) st.rectangleSizeIndex = static_cast<int16_t>(r.rectangleSize + 2);
  else st.squareSizeIndex = static_cast<int16_t>(r.squareSize + 2);
  // Record settings are shown as list index = setting + 2.
  st.schemeIndex = static_cast<int16_t>(r.scheme + 2);
  // Any gs1 value other than 1 shows as off.
  st.gs1 = r.gs1 == 1 ? 1 : 0;
  CopyBounded(st.excludedChars, sizeof st.excludedChars, r.excludedChars);
  const int fits = UpdateDataStatus(st.statusText);
  st.dataText = DataAsUtf8(*record);
  // Returns 0 when the data fit and 1 when it does not, the reverse of UpdateDataStatus.
  return fits ? 0 : 1;
}

int DataMatrixCtrlr::ApplyPanelState(DataMatrixPanelState& st) {
  Params_DataMatrix& r = *record;
  // The data is stored first, so the status below measures the new text.
  dm::StoreData(&r, Utf8TextToShiftJis(st.dataText));
  r.shape = st.shape == 1 ? 1 : 0;
  // Only the list for the current shape is read back. The other shape's setting keeps its value.
  if (r.shape == 1) r.rectangleSize = Setting(st.rectangleSizeIndex);
  else r.squareSize = Setting(st.squareSizeIndex);
  r.scheme = Setting(st.schemeIndex);
  r.gs1 = st.gs1 ? 1 : 0;
  // The copy is limited to kDataMatrixExcludedBytes and then terminated at index n.
  const size_t n = strnlen(st.excludedChars, kDataMatrixExcludedBytes);
  std::memcpy(r.excludedChars, st.excludedChars, n);
  r.excludedChars[n] = '\0';
  // Lists a record could not hold come back automatic.
  ClampFields(&r, ParamFieldTable{*FindFieldByKey(*fields, 'C'), *FindFieldByKey(*fields, 'D'),
                                  *FindFieldByKey(*fields, 'E')});
  // After clamping, the status, the excluded characters and the data are written back into st, so
  // the panel shows what the record now holds.
  const int fits = UpdateDataStatus(st.statusText);
  CopyBounded(st.excludedChars, sizeof st.excludedChars, r.excludedChars);
  st.dataText = DataAsUtf8(r);
  return fits ? 0 : 1;
}

// --- registration

namespace {

// The data text is always Shift-JIS.
bool KeepsShiftJis(const Params_DataMatrix&) { return true; }
// GS1 data carry the user's own check digits.
int TypedGs1CheckDigit(const Params_DataMatrix& record) { return record.gs1 != 0 ? 1 : 0; }

// Its constructor runs when this file's statics are initialised and registers the kind's units and
// preset readers.
struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.type = BarcodeTypeOfKind(kDataMatrixBarcodeKind);
    // Merge units: the text is kept as Shift-JIS, art is built by dm::BuildArt, and GS1 records
    // report their own check digits.
    units.mergeData = WholeTwoDTextMergeUnits<Params_DataMatrix, KeepsShiftJis, &dm::BuildArt, &TypedGs1CheckDigit>();
    units.recordSize = sizeof(Params_DataMatrix);
    units.fields = &DataMatrixFields();
    // Each unit casts the untyped record to Params_DataMatrix, so the dispatch must pass only
    // records of this kind, of size recordSize.
    units.setDefaults = [](void* record) { dm::SetDefaults(static_cast<Params_DataMatrix*>(record)); };
    units.fillDefaults = [](void* record) { dm::FillDefaults(static_cast<Params_DataMatrix*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return dm::CheckData(static_cast<Params_DataMatrix*>(record), checkText);
    };
    units.createBarcode = [](void* record, ArtHandle referencePath) {
      return dm::CreateBarcode(static_cast<Params_DataMatrix*>(record), referencePath);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return dm::WriteParamTags(group, static_cast<const Params_DataMatrix*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return dm::ReadParamTags(group, static_cast<Params_DataMatrix*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new DataMatrixCtrlr(recordSlot); };
    // Deletes through the concrete type, matching createController.
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<DataMatrixCtrlr*>(controller); };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return dm::WritePresetRecord(text, static_cast<const Params_DataMatrix*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
          // The reader's outcome is not checked; this unit always returns 0.
          dm::ReadPresetRecord(text, static_cast<Params_DataMatrix*>(params), index);
          return 0;
        });
  }
} gRegistration;

}  // namespace
