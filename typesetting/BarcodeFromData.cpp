#include "typesetting/BarcodeFromData.h"

#include <cstring>
#include <new>
#include <string_view>

#include "core/ArtBuilder.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeParams.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/MergeData.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "typesetting/LeftOutReport.h"

namespace {

ResultCode AllocateRecord(const BarcodeKindUnits& units, int16_t kind, void** out) {
  *out = nullptr;
  const BarcodeIdentity* id = IdentityOfKind(kind);
  void* block = nullptr;
  if (ResultCode r = sSPBlocks->AllocateBlock(units.recordSize, id->recordName, &block)) return r;
  // A block at the address of a freed record must not pass for its check's owner.
  ForgetSymbolDataOwner(block);
  *out = block;
  return 0;
}

// VexaGlobals::mergeBarcodeParams for the length of one generation, freed
// whatever ends it; the previous value comes back.
class MergeRecordScope {
 public:
  MergeRecordScope() : previous_(gVexaGlobals->mergeBarcodeParams) {}
  ~MergeRecordScope() {
    FreeMergeBarcodeParams(record_);
    gVexaGlobals->mergeBarcodeParams = previous_;
  }
  MergeRecordScope(const MergeRecordScope&) = delete;
  MergeRecordScope& operator=(const MergeRecordScope&) = delete;
  void Take(void* record) {
    record_ = record;
    gVexaGlobals->mergeBarcodeParams = record;
  }

 private:
  void* previous_;
  void* record_ = nullptr;
};

// The build leaves its new group in replacedBarcodeArt, which the panel's
// own regeneration owns: the merge takes the group and restores the value.
class ReplacedArtScope {
 public:
  ReplacedArtScope() : previous_(gVexaGlobals->replacedBarcodeArt) { gVexaGlobals->replacedBarcodeArt = nullptr; }
  ~ReplacedArtScope() { gVexaGlobals->replacedBarcodeArt = previous_; }
  ReplacedArtScope(const ReplacedArtScope&) = delete;
  ReplacedArtScope& operator=(const ReplacedArtScope&) = delete;
  ArtHandle Built() const { return gVexaGlobals->replacedBarcodeArt; }

 private:
  ArtHandle previous_;
};

// Where the new barcode goes without a placement path: where the template's
// location element stands (as a regeneration in place would put it), else at
// the template's top-left corner.
ResultCode TemplatePlacement(ArtHandle templateArt, int16_t kind, RealMatrix* placement) {
  ArtHandle child = nullptr;
  ArtHandle loc = nullptr;
  if (sAIArt->GetArtFirstChild(templateArt, &child) == 0 && child != nullptr && FindLocArt(&loc, child) == 0 &&
      loc != nullptr && GetPathPlacement(loc, placement, kind) == 0)
    return 0;
  RealRect bounds{};
  if (ResultCode r = sAIArt->GetArtBounds(templateArt, &bounds)) return r;
  return sAIRealMath->MatrixSetTranslate(placement, bounds.left, bounds.top);
}

ResultCode Generate(ArtHandle templateArt, ArtHandle placementPath, std::string_view data, double offsetX,
                    double offsetY, int16_t kind, int32_t fromTemplateTags, ArtHandle* builtGroup) {
  const BarcodeKindUnits* units = FindBarcodeKindUnitsOfKind(kind);
  if (units == nullptr || units->mergeData == nullptr) return -1;
  const MergeDataUnits& merge = *units->mergeData;

  MergeRecordScope scope;
  void* record = nullptr;
  if (fromTemplateTags) {
    const ResultCode r = ReadMergeBarcodeParams(templateArt, kind, &record);
    if (r == kTagNotFoundErr) return kResultNoTemplateParams;
    if (r != 0) return r;
  } else if (ResultCode r = CopyMergeBarcodeParams(kind, &record)) {
    return r;
  }
  scope.Take(record);

  // Invalid data leave no symbol behind for the panel to take as its own.
  struct ClearSymbolUnlessBuilt {
    bool built = false;
    ~ClearSymbolUnlessBuilt() {
      if (built) return;
      gVexaGlobals->symbolData[0] = 0;
      gVexaGlobals->symbolDataRecord = nullptr;
    }
  } outputs;

  MergeDataText text;
  text.text = data;
  text.fromShiftJisFile = gVexaGlobals->dataFileEncoding != kEncodingUtf8;
  if (merge.fill(record, text) != 0) return -1;
  *merge.replacedArt(record) = templateArt;

  RealMatrix placement{};
  if (placementPath != nullptr) {
    if (ResultCode r = GetPathPlacement(placementPath, &placement, kind)) return r;
    placement.tx += offsetX;
    placement.ty -= offsetY;
  } else if (ResultCode r = TemplatePlacement(templateArt, kind, &placement)) {
    return r;
  }

  // Roomier than the 2 bytes the units promise: Code 128's check writes "??".
  char checkText[16] = {};
  if (!units->checkData(record, checkText) || gVexaGlobals->symbolData[0] == 0) return -1;
  ReplacedArtScope built;
  if (ResultCode r = merge.buildArt(record, placement, 1)) return r;
  // A build that drew nothing is no barcode: the caller's fallback applies.
  if (built.Built() == nullptr) return -1;
  outputs.built = true;
  if (builtGroup != nullptr) *builtGroup = built.Built();
  return 0;
}

}  // namespace

void FreeMergeBarcodeParams(void* record) {
  if (record == nullptr) return;
  ForgetSymbolDataOwner(record);
  sSPBlocks->FreeBlock(record);
}

ResultCode ReadMergeBarcodeParams(ArtHandle art, int16_t kind, void** recordOut) {
  *recordOut = nullptr;
  const BarcodeKindUnits* units = FindBarcodeKindUnitsOfKind(kind);
  if (units == nullptr) return 0;
  void* record = nullptr;
  if (ResultCode r = AllocateRecord(*units, kind, &record)) return r;
  // The reader leaves a field alone when its tag is missing: the built-in
  // value stands then, never what the block held before.
  std::memset(record, 0, units->recordSize);
  std::strncpy(static_cast<BarcodeParams*>(record)->presetFileName, IdentityOfKind(kind)->presetFile,
               sizeof(BarcodeParams::presetFileName) - 1);
  units->fillDefaults(record);
  ResultCode r = 0;
  try {
    r = units->readParamTags(art, record);
  } catch (const ai::Error& e) {
    r = e.Code();
  } catch (const std::bad_alloc&) {
    r = kOutOfMemoryErr;
  }
  if (r == kResultRestoreIncomplete) r = 0;
  if (r != 0) {
    FreeMergeBarcodeParams(record);
    return r;
  }
  *recordOut = record;
  return 0;
}

ResultCode CopyMergeBarcodeParams(int16_t kind, void** recordOut) {
  *recordOut = nullptr;
  const BarcodeKindUnits* units = FindBarcodeKindUnitsOfKind(kind);
  if (units == nullptr) return 0;
  const void* panelRecord = gVexaGlobals->paramSlots[IdentityOfKind(kind)->slot];
  if (panelRecord == nullptr) return kResultNoTemplateParams;
  void* record = nullptr;
  if (ResultCode r = AllocateRecord(*units, kind, &record)) return r;
  std::memcpy(record, panelRecord, units->recordSize);
  *recordOut = record;
  return 0;
}

ResultCode GenerateBarcodeFromData(ArtHandle templateArt, ArtHandle placementPath, const char* data, double offsetX,
                                   double offsetY, int16_t kind, int32_t fromTemplateTags, ArtHandle* builtGroup) {
  if (data == nullptr || data[0] == '\0') return -1;
  if (templateArt == nullptr) return kBadParameterErr;
  try {
    return Generate(templateArt, placementPath, std::string_view(data), offsetX, offsetY, kind, fromTemplateTags,
                    builtGroup);
  } catch (const ai::Error& e) {
    return e.Code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

ResultCode ReplaceBarcodeGroup(ArtHandle group, ArtHandle loc, const char* value, int16_t kind, bool* changing) {
  ArtHandle built = nullptr;
  ResultCode r = 0;
  {
    // The placement and the build read before they make anything.
    BuildChangeWatch watch(changing);
    r = GenerateBarcodeFromData(group, loc, value, 0, 0, kind, 1, &built);
  }
  if (r == kResultIoError) {
    NoteLeftOutBarcode(value, kind);
    r = 0;
    built = nullptr;
  }
  if (r != 0) return r;
  *changing = true;
  if (built != nullptr) {
    ArtHandle parent = nullptr;
    int32_t layerGroup = 0;
    r = sAIArt->GetArtParent(group, &parent);
    if (r == 0 && parent != nullptr) r = sAIArt->IsArtLayerGroup(parent, &layerGroup);
    // Inside a group of the page the new barcode takes the template's place in it.
    if (r == 0 && parent != nullptr && !layerGroup) r = sAIArt->ReorderArt(built, kPlaceAbove, group);
  }
  const ResultCode gone = sAIArt->DisposeArt(group);
  if (gone != 0 && built != nullptr) sAIArt->DisposeArt(built);
  return r != 0 ? r : gone;
}
