// What the system does with the barcode of a kind without knowing the kind:
// create a new one, regenerate the selected one in place, read a selected
// one's parameters back, name the kind of the selection. Each kind registers
// its own units in one table, keyed by BarcodeType.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"

class BarcodeCtrlr;

// --- the per-kind units

// Fills displayText, secondaryText and symbolData from the record's data
// (emptied when invalid) and notes the record as their owner; 1 valid, 0
// invalid. checkText receives the check digit or "?" (2 bytes).
using CheckDataFn = int (*)(void* record, char* checkText);
// Builds the record's barcode at the position and angle of referencePath (the
// location element of the barcode being regenerated) or, without one, at the
// default place in the view. Does nothing (0) when symbolData is empty.
using CreateBarcodeFn = ResultCode (*)(void* record, ArtHandle referencePath);
// Writes the KindMarkerTag and ParameterTags onto group; 0 at once for a null
// group or record.
using WriteParamTagsFn = ResultCode (*)(ArtHandle group, const void* record);
// Fills record from the group's tags; 0, "!rSc" when the data or add-on tags
// are missing and nothing else failed (the rest loaded), or the failure that
// ended the reading (also when the data was missing too).
using ReadParamTagsFn = ResultCode (*)(ArtHandle group, void* record);
// The kind's panel controller, made with the address of its paramSlots entry.
using CreateControllerFn = BarcodeCtrlr* (*)(void** recordSlot);
using DestroyControllerFn = void (*)(BarcodeCtrlr* controller);

struct BarcodeKindUnits {
  int16_t type;       // BarcodeType
  size_t recordSize;  // records are plain data: a byte copy is a full copy
  CheckDataFn checkData;
  CreateBarcodeFn createBarcode;
  WriteParamTagsFn writeParamTags;
  ReadParamTagsFn readParamTags;
  CreateControllerFn createController;    // null until the kind has a controller
  DestroyControllerFn destroyController;  // null until the kind has a controller
};

// Replaces what was registered for units.type before. False for a type
// outside 0..24, a zero record size or a missing check, create, write or read.
bool RegisterBarcodeKindUnits(const BarcodeKindUnits& units);
// Removes a kind's units (a kind with none behaves as one never registered).
void UnregisterBarcodeKindUnits(int16_t type);
// Null when the kind registered nothing (or the value is out of range).
const BarcodeKindUnits* FindBarcodeKindUnits(int16_t type);
const BarcodeKindUnits* FindBarcodeKindUnitsOfKind(int16_t kind);

// For a static object in the kind's own source file.
struct BarcodeKindRegistration {
  explicit BarcodeKindRegistration(const BarcodeKindUnits& units) { RegisterBarcodeKindUnits(units); }
};

// --- who filled the data check's outputs

void NoteSymbolDataOwner(const void* record, int16_t kind);
// After record's data changed behind the check's back (tags, presets).
void ForgetSymbolDataOwner(const void* record);
bool SymbolDataBelongsTo(const void* record, int16_t kind);
// Runs the check of type's kind on record unless the outputs are already
// record's own; the check's result, or 1 when nothing had to run and the
// outputs hold data. Also for the data merge before it builds.
int CheckDataUnlessCurrent(int16_t type, void* record);

// --- the dispatch

// Builds type's barcode from VexaGlobals::currentBarcodeParams, superseding
// replaced (with locArt its location element; both none for a new barcode).
// Nothing is built (0) without a record or with invalid data. built, when
// given, is 1 only when a new group was made.
ResultCode CreateBarcodeOfType(int16_t type, ArtHandle replaced, ArtHandle locArt, int32_t* built = nullptr);
// Finds the one selected barcode of type's kind; with regenerate set builds
// it again in place. found tells whether the panel now tracks a selected
// barcode; it is left alone when the selection holds no group at all.
ResultCode RegenerateSelectedBarcode(int16_t type, int32_t regenerate, int32_t* found);
// Finds the one selected barcode of type's kind; with load set reads its tags
// into the kind's record. Tags that lack the data ("!rSc") are taken as far as
// they go and reported here once; any other failure leaves the record as it
// was and is returned.
ResultCode ReadSelectedBarcodeParams(int16_t type, int32_t load, int32_t* found);
// The BarcodeKind of the one selected barcode, -1 when none or several.
ResultCode GetSelectedBarcodeKind(int16_t* kind);
// When kind is type's kind, reads group's tags into the kind's record in
// paramSlots: through a scratch copy that replaces the record on 0 and on
// "!rSc" only. Otherwise 0 without reading.
ResultCode ReadParamTagsOfType(int16_t type, ArtHandle group, int16_t kind);
