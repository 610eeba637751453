// The book code's controller and its registration with the dispatch over
// kinds (units and controller factory) and the preset store.
#include "barcode/eanupc/BOOKCtrlr.h"

#include <cstring>
#include <string>

#include "barcode/KindRegistration.h"
#include "barcode/eanupc/BOOKViewController.h"
#include "barcode/eanupc/encoders/BookEncoders.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "barcode/eanupc/BOOKMergeData.h"

namespace {

void CopyCheck(const std::string& text, char* out) {
  if (out == nullptr) return;
  out[0] = text.empty() ? '?' : text[0];
  out[1] = '\0';
}

// The ISBN text into displayText ("" when invalid), secondaryText emptied.
void PublishISBNText(const std::string& text) {
  StoreLengthPrefixed(gVexaGlobals->displayText, text);
  gVexaGlobals->secondaryText[0] = 0;
}

}  // namespace

BOOKCtrlr::BOOKCtrlr(void** slot) {
  barcodeType = BarcodeTypeOfKind(kBookBarcodeKind);
  RecordGuard made;
  record = static_cast<Params_BOOK*>(AllocateRecord(sizeof(Params_BOOK), made));
  book::SetDefaults(record);
  params = record;
  fields = &BOOKFields();
  view = new BOOKViewController(PanelWindow(), this);
  AttachAtSeparator(kBOOKSeparatorId);

  made.Keep();
  recordSlot = slot;
  if (slot != nullptr) *slot = record;
}

double BOOKCtrlr::ApplyStandardTextSize() {
  record->font.size = record->font.StandardTextSize(Pt(kBookTextHeightMm));
  return record->font.size * Scale();
}

double BOOKCtrlr::ApplyStandardISBNTextSize() {
  record->isbnTextFont.size = record->isbnTextFont.StandardTextSize(Pt(kBookTextHeightMm));
  return record->isbnTextFont.size * Scale();
}

void BOOKCtrlr::GetSymbolSizeText(char* text) {
  std::strcpy(text, "?");
  // The read-out needs this record's own data check.
  if (!CheckDataUnlessCurrent(barcodeType, record)) return;
  book::FormatSymbolSize(*record, text);
}

int BOOKCtrlr::ComputeISBN10CheckDigit(unsigned char* working, char* checkText) {
  std::string text, nine;
  char check = '?';
  const bool valid = ISBN10Part(LengthPrefixedView(working), &text, &check, &nine);
  PublishISBNText(valid ? text : std::string());
  CopyCheck(valid ? std::string(1, check) : std::string(), checkText);
  if (valid) StoreLengthPrefixed(working, nine);
  return valid ? 1 : 0;
}

int BOOKCtrlr::ComputeISBN13CheckDigit(unsigned char* working, char* checkText) {
  std::string text, symbol;
  const bool valid = ISBN13Part(LengthPrefixedView(working), &text, &symbol);
  if (valid) StoreLengthPrefixed(working, symbol);
  PublishISBNText(valid ? text : std::string());
  CopyCheck(valid ? std::string(1, symbol[12]) : std::string(), checkText);
  return valid ? 1 : 0;
}

int BOOKCtrlr::ParsePriceCode(unsigned char* working) {
  std::string nine;
  if (!::ParsePriceCode(LengthPrefixedView(working), &nine)) return 0;
  StoreLengthPrefixed(working, nine);
  return 1;
}

int EncodeBookData(unsigned char* working, int lower) {
  const std::string digits = BookSymbolDigits(LengthPrefixedView(working));
  if (!lower) gVexaGlobals->symbolData[0] = 0;
  if (digits.empty()) return 0;
  StoreLengthPrefixed(working, digits);
  const std::string symbol = std::string(LengthPrefixedView(gVexaGlobals->symbolData)) + digits;
  StoreLengthPrefixed(gVexaGlobals->symbolData, symbol);
  return 1;
}

// --- registration

namespace {

struct Registration {
  Registration() {
    BarcodeKindUnits units{};
    units.mergeData = BOOKMergeDataUnits();
    units.type = BarcodeTypeOfKind(kBookBarcodeKind);
    units.recordSize = sizeof(Params_BOOK);
    units.fields = &BOOKFields();
    units.setDefaults = [](void* record) { BOOKCtrlr::SetDefaults(static_cast<Params_BOOK*>(record)); };
    units.fillDefaults = [](void* record) { book::FillDefaults(static_cast<Params_BOOK*>(record)); };
    units.checkData = [](void* record, char* checkText) {
      return BOOKCtrlr::CheckData(static_cast<Params_BOOK*>(record), checkText, nullptr, nullptr);
    };
    units.createBarcode = [](void* record, ArtHandle location) {
      return BOOKCtrlr::CreateBarcode(static_cast<Params_BOOK*>(record), location);
    };
    units.writeParamTags = [](ArtHandle group, const void* record) {
      return BOOKCtrlr::WriteParamTags(group, static_cast<const Params_BOOK*>(record));
    };
    units.readParamTags = [](ArtHandle group, void* record) {
      return BOOKCtrlr::ReadParamTags(group, static_cast<Params_BOOK*>(record));
    };
    units.createController = [](void** recordSlot) -> BarcodeCtrlr* { return new BOOKCtrlr(recordSlot); };
    units.destroyController = [](BarcodeCtrlr* controller) { delete static_cast<BOOKCtrlr*>(controller); };
    // The previous version named the file by the ISBN form its records had.
    units.legacyKindNames[0] = "VEXA_PST_JTOS";
    units.legacyKindNames[1] = "VEXA_PST_TOSHO13";
    units.legacyRecordSize = kLegacyBOOKRecordSize;
    units.convertLegacy = [](const unsigned char* bytes, void* record) {
      ConvertLegacyBytes<LegacyBOOKRecord>(bytes, static_cast<Params_BOOK*>(record), &BOOKCtrlr::ConvertLegacyParams);
    };
    units.legacyNameIndex = [](const void* record) {
      return static_cast<const Params_BOOK*>(record)->isbnMode == 1 ? 1 : 0;
    };
    RegisterBarcodeKind(
        units,
        [](PresetRecordText& text, const BarcodeParams* params) {
          return BOOKCtrlr::WritePresetRecord(text, static_cast<const Params_BOOK*>(params));
        },
        [](const PresetRecordText& text, BarcodeParams* params, int16_t) -> ResultCode {
          BOOKCtrlr::ReadPresetRecord(text, static_cast<Params_BOOK*>(params));
          return 0;
        });
  }
} gRegistration;

}  // namespace
