// The postal controllers, and the two kinds' registration with the dispatch
// over kinds (units and controller factory) and the preset store.
#include "barcode/postal/PostalCtrlr.h"

#include <cstring>
#include <string>

#include "barcode/KindRegistration.h"
#include "barcode/postal/PostalViewController.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/ParamFields.h"
#include "core/TextHelpers.h"
#include "core/MergeData.h"

namespace {

// The kind whose preset file the record names (Japan Post for any other).
const PostalKind& KindOfRecord(const BarcodeParams& record) {
  const char* postNetFile = kBarcodeIdentities[BarcodeTypeOfKind(kPostNetBarcodeKind)].presetFile;
  return strncmp(record.presetFileName, postNetFile, sizeof record.presetFileName) == 0 ? kPostNetKind
                                                                                         : kJapanPostKind;
}

}  // namespace

// --- the shared operations

void PostalCtrlr::MakeRecord(RecordGuard& guard) {
  barcodeType = BarcodeTypeOfKind(kind.barcodeKind);
  record = static_cast<Params_POST*>(AllocateRecord(sizeof(Params_POST), guard));
  postal::SetDefaults(kind, record);
  params = record;
  fields = &kind.fields();
}

void PostalCtrlr::Finish(RecordGuard& guard, int separatorId, void** slot) {
  AttachAtSeparator(separatorId);
  guard.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

int PostalCtrlr::SetData(std::string_view data, char* checkText) {
  const ParamField& dataField = *FindField(*fields, FieldRole::kData);
  StoreFieldText(record, dataField, data.substr(0, kPostalDataBytes));
  // As a preset line holds it: no line breaks, no "$" TAB pair.
  ClampFields(record, ParamFieldTable{dataField});
  return GetData(checkText);
}

int PostalCtrlr::GetData(char* checkText) { return postal::CheckData(kind, record, checkText); }

void PostalCtrlr::GetSymbolSizeText(char* text) {
  std::strcpy(text, "?");
  // The read-out needs this record's own data check.
  if (!CheckDataUnlessCurrent(barcodeType, record)) return;
  postal::FormatSymbolSize(kind, *record, text);
}

// --- the kinds

POSTCtrlr::POSTCtrlr(void** slot) : PostalCtrlr(kJapanPostKind) {
  RecordGuard made;
  MakeRecord(made);
  view = new POSTViewController(PanelWindow(), this);
  Finish(made, kPOSTSeparatorId, slot);
}

PostNetCtrlr::PostNetCtrlr(void** slot) : PostalCtrlr(kPostNetKind) {
  RecordGuard made;
  MakeRecord(made);
  view = new PostNetViewController(PanelWindow(), this);
  Finish(made, kPostNetSeparatorId, slot);
}

ResultCode POSTCtrlr::WritePresetRecord(PresetRecordText& text, const Params_POST* record) {
  return postal::WritePresetRecord(KindOfRecord(*record), text, record);
}

void POSTCtrlr::ReadPresetRecord(const PresetRecordText& text, Params_POST* record) {
  postal::ReadPresetRecord(KindOfRecord(*record), text, record);
}

// --- registration

namespace {

template <typename Ctrlr, const PostalKind& kind>
void Register() {
  BarcodeKindUnits units{};
  units.mergeData = WholeTextMergeUnits<Params_POST, &Ctrlr::BuildArt>();
  units.type = BarcodeTypeOfKind(kind.barcodeKind);
  units.recordSize = sizeof(Params_POST);
  units.fields = &kind.fields();
  units.setDefaults = [](void* record) { Ctrlr::SetDefaults(static_cast<Params_POST*>(record)); };
  units.fillDefaults = [](void* record) { postal::FillDefaults(kind, static_cast<Params_POST*>(record)); };
  units.checkData = [](void* record, char* checkText) {
    // The dispatch's check text holds one character: "CC8" shows as "C".
    char check[kPostalCheckBytes];
    const int valid = Ctrlr::CheckData(static_cast<Params_POST*>(record), check);
    if (checkText != nullptr) {
      checkText[0] = check[0];
      checkText[1] = '\0';
    }
    return valid;
  };
  units.createBarcode = [](void* record, ArtHandle referencePath) {
    return Ctrlr::CreateBarcode(static_cast<Params_POST*>(record), referencePath);
  };
  units.writeParamTags = [](ArtHandle group, const void* record) {
    return Ctrlr::WriteParamTags(group, static_cast<const Params_POST*>(record));
  };
  units.readParamTags = [](ArtHandle group, void* record) {
    return Ctrlr::ReadParamTags(group, static_cast<Params_POST*>(record));
  };
  units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new Ctrlr(recordSlot); };
  units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<Ctrlr*>(controller); };
  if (&kind == &kJapanPostKind) {
    units.legacyKindNames[0] = "VEXA_PST_POST";
    units.legacyRecordSize = kLegacyPOSTRecordSize;
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<LegacyPOSTRecord>(bytes, static_cast<Params_POST*>(record), &POSTCtrlr::ConvertLegacyParams);
    };
  }
  RegisterBarcodeKind(
      units,
      [](PresetRecordText& text, const BarcodeParams* params) {
        return POSTCtrlr::WritePresetRecord(text, static_cast<const Params_POST*>(params));
      },
      [](const PresetRecordText& text, BarcodeParams* params, int16_t) -> ResultCode {
        POSTCtrlr::ReadPresetRecord(text, static_cast<Params_POST*>(params));
        return 0;
      });
}

struct Registration {
  Registration() {
    Register<POSTCtrlr, kJapanPostKind>();
    Register<PostNetCtrlr, kPostNetKind>();
  }
} gRegistration;

}  // namespace
