// The EAN/UPC panel controller, and the four kinds' registration with the
// dispatch over kinds (units and controller factory) and the preset store.
#include "barcode/eanupc/EANUPCCtrlr.h"

#include <cstring>

#include "barcode/KindRegistration.h"
#include "barcode/eanupc/EANUPCViewController.h"
#include "barcode/eanupc/encoders/EANUPCEncoders.h"
#include "core/BarcodeDispatch.h"
#include "core/Ranges.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "core/MergeData.h"

namespace {

// A NUL-terminated text into a length-prefixed field; a text that does not
// fit leaves the field as it was.
void StoreText(unsigned char* field, const char* text) { StoreLengthPrefixed(field, text); }

// Both bearer bars count in the whole symbol's height unless there are none.
double BearerAllowance(const Params_EANUPC& r) {
  return r.bearerBarType == kBearerNone ? 0.0 : 2.0 * static_cast<float>(r.bearerBarWidth);
}

}  // namespace

// --- the panel controller

EANUPCCtrlr::EANUPCCtrlr(const EANUPCKind& k, void** slot) : kind(k) {
  barcodeType = BarcodeTypeOf(kind);
  RecordGuard made;
  record = static_cast<Params_EANUPC*>(AllocateRecord(sizeof(Params_EANUPC), made));
  eanupc::SetDefaults(kind, record);
  params = record;
  fields = &EANUPCFields(kind);
  view = new EANUPCViewController(PanelWindow(), this);
  AttachAtSeparator(kEANUPCSeparatorId);

  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

void EANUPCCtrlr::GetSymbolWidthText(char* text) {
  std::strcpy(text, "?");
  // The width needs this record's own data check.
  if (!CheckDataUnlessCurrent(barcodeType, record) || gVexaGlobals->symbolData[0] == 0) return;
  FormatSymbolWidth(EANUPCSymbolWidth(kind, *record) * Scale(), text);
}

double EANUPCCtrlr::GetSymbolHeight() {
  Params_EANUPC& r = *record;
  switch (r.sizeDisplayMode) {
    case 0:
      r.symbolHeight = r.topMargin + r.barHeight + r.bottomMargin + BearerAllowance(r);
      break;
    case 1:
      r.symbolHeight = r.topMargin + r.barHeight + r.bottomMargin;
      break;
    case 2:
      r.symbolHeight = r.barHeight;
      break;
    default:
      break;
  }
  return r.symbolHeight * Scale();
}

ResultCode EANUPCCtrlr::SetSymbolHeight(double& value) {
  Params_EANUPC& r = *record;
  const double s = Scale();
  const ParamFieldTable& rows = *fields;
  auto range = [&](FieldRole role, double v) {
    const ParamField& f = *FindField(rows, role);
    return InRange(v, f.min / s, f.max / s);
  };
  const ParamField& heightField = *FindField(rows, FieldRole::kSymbolHeight);
  value = InRange(value, heightField.min, heightField.max);
  r.symbolHeight = value / s;
  // What the symbol height holds besides the data bars, by read-out mode.
  double besides = 0;
  switch (r.sizeDisplayMode) {
    case 0:
      besides = r.topMargin + r.bottomMargin + BearerAllowance(r);
      break;
    case 1:
      besides = r.topMargin + r.bottomMargin;
      break;
    case 2:
      besides = 0;
      break;
    default:
      return 0;
  }
  // The derived heights stay in the bar heights' range; the symbol height
  // shown is then the one the bars can give.
  const double bar = range(FieldRole::kBarHeight, r.symbolHeight - besides);
  if (bar != r.symbolHeight - besides) {
    r.symbolHeight = bar + besides;
    value = r.symbolHeight * s;
  }
  const double d = static_cast<float>(r.barHeight - bar);
  r.barHeight = bar;
  r.guardBarHeight = range(FieldRole::kGuardBarHeight, r.guardBarHeight - d);
  r.addOnBarHeight = range(FieldRole::kAddOnBarHeight, r.addOnBarHeight - d);
  // A text placed above the bars' bottom keeps its distance from their top.
  if (r.textVerticalPosition < 0)
    r.textVerticalPosition = range(FieldRole::kTextVerticalPosition, r.textVerticalPosition + d);
  if (r.addOnTextVerticalPosition < 0)
    r.addOnTextVerticalPosition = range(FieldRole::kAddOnTextVerticalPosition, r.addOnTextVerticalPosition + d);
  return 0;
}

double EANUPCCtrlr::ApplyStandardTextSize() {
  record->font.size = record->font.StandardTextSize(Pt(kEANUPCTextHeightMm));
  return record->font.size * Scale();
}

int EANUPCCtrlr::GetData(char* mainText, char* addOnText, char* checkText) {
  LengthPrefixedToC(record->data, mainText);
  LengthPrefixedToC(record->addOnData, addOnText);
  return eanupc::CheckData(kind, record, checkText) ? 0 : 1;
}

int EANUPCCtrlr::SetData(char* mainText, const char* addOnText, char* checkText) {
  StoreText(record->data, mainText);
  StoreText(record->addOnData, addOnText);
  if (!eanupc::CheckData(kind, record, checkText)) return 1;
  // A corrected check digit goes back to the panel.
  if (record->data[0] == std::strlen(mainText)) LengthPrefixedToC(record->data, mainText);
  return 0;
}

// --- registration

namespace {

template <typename Ctrlr>
int RecordHasUserCheckDigit(const Params_EANUPC& record) {
  return Ctrlr::HasUserCheckDigit(record.data);
}

template <typename Ctrlr>
void RegisterKind(const char* legacyKindName) {
  BarcodeKindUnits units{};
  units.mergeData = MainAndSecondMergeUnits<Params_EANUPC, &Params_EANUPC::addOnData, &Ctrlr::BuildArt,
                                            &AlwaysSecondField<Params_EANUPC>, &RecordHasUserCheckDigit<Ctrlr>>();
  units.type = BarcodeTypeOf(Ctrlr::Kind());
  units.recordSize = sizeof(Params_EANUPC);
  units.fields = &EANUPCFields(Ctrlr::Kind());
  units.setDefaults = [](void* record) { Ctrlr::SetDefaults(static_cast<Params_EANUPC*>(record)); };
  units.fillDefaults = [](void* record) { eanupc::FillDefaults(Ctrlr::Kind(), static_cast<Params_EANUPC*>(record)); };
  units.checkData = [](void* record, char* checkText) {
    return Ctrlr::CheckData(static_cast<Params_EANUPC*>(record), checkText);
  };
  units.createBarcode = [](void* record, ArtHandle referencePath) {
    return Ctrlr::CreateBarcode(static_cast<Params_EANUPC*>(record), referencePath);
  };
  units.writeParamTags = [](ArtHandle group, const void* record) {
    return Ctrlr::WriteParamTags(group, static_cast<const Params_EANUPC*>(record));
  };
  units.readParamTags = [](ArtHandle group, void* record) {
    return Ctrlr::ReadParamTags(group, static_cast<Params_EANUPC*>(record));
  };
  units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new Ctrlr(recordSlot); };
  units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<Ctrlr*>(controller); };
  units.legacyKindNames[0] = legacyKindName;
  units.legacyRecordSize = kLegacyEANUPCRecordSize;
  units.convertLegacy = [](const unsigned char* bytes, void* record) {
    ConvertLegacyBytes<LegacyEANUPCRecord>(bytes, static_cast<Params_EANUPC*>(record), &Ctrlr::ConvertLegacyParams);
  };
  RegisterBarcodeKind(
      units,
      [](PresetRecordText& text, const BarcodeParams* params) {
        return EANUPCCtrlr::WritePresetRecord(text, static_cast<const Params_EANUPC*>(params));
      },
      [](const PresetRecordText& text, BarcodeParams* params, int16_t index) -> ResultCode {
        Ctrlr::ReadPresetRecord(text, static_cast<Params_EANUPC*>(params), index);
        return 0;
      });
}

struct Registration {
  Registration() {
    RegisterKind<JAN13Ctrlr>("VEXA_PST_JAN13");
    RegisterKind<JAN8Ctrlr>("VEXA_PST_JAN8");
    RegisterKind<UPCACtrlr>("VEXA_PST_UPCA");
    RegisterKind<UPCECtrlr>("VEXA_PST_UPCE");
  }
} gRegistration;

}  // namespace
