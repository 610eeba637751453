// The parameter units of JAN-13, JAN-8, UPC-A and UPC-E: one implementation
// driven by a table of what differs between the four kinds. The controller
// classes (EANUPCCtrlr.h) expose them per kind.
#pragma once
#include <cstddef>
#include <cstdint>

#include "barcode/eanupc/EANUPCParams.h"
#include "core/BarcodeGeometry.h"
#include "core/ResultCodes.h"
#include "presets/PresetStore.h"
#include "sdk/ArtTypes.h"

enum class EANUPCKindId : int { kJAN13 = 0, kJAN8 = 1, kUPCA = 2, kUPCE = 3 };
constexpr int kEANUPCKindCount = 4;

// Fields that reading "Default Setting" puts back to the kind's built-in value.
enum EANUPCResetField : uint32_t {
  kResetBarHeight = 1u << 0,
  kResetGuardBarHeight = 1u << 1,
  kResetAddOnBarHeight = 1u << 2,
  kResetLeftMargin = 1u << 3,
  kResetRightMargin = 1u << 4,
  kResetSymbolGap = 1u << 5,
  kResetBottomMargin = 1u << 6,
  kResetTextVerticalPosition = 1u << 7,
  kResetAddOnTextVerticalPosition = 1u << 8,
};

struct EANUPCKind {
  int16_t barcodeKind;  // also the index of the kind in kEANUPCKinds
  int16_t barcodeType;           // record and preset file names: kBarcodeIdentities
  const char* legacyRecordName;  // the previous version's record
  int (*encodeData)(unsigned char* data, const unsigned char* addOnData, char* checkText);
  ResultCode (*buildSymbol)(const Params_EANUPC& record, BarcodeGeometry& geometry, const RealMatrix& placement);
  double (*symbolWidth)(const Params_EANUPC& record);  // mm at 100 %
  uint8_t symbolDataLength[3];   // for add-on modes 1, 2, 3
  int32_t pathCount[3];          // for add-on modes 1, 2, 3
  int32_t markTexts;             // text records of the quiet-zone marks
  int32_t digitsWithoutCheck;
  // Built-in defaults (mm at 100 %).
  const char* data;
  double barHeight, guardBarHeight, addOnBarHeight;
  double leftMargin, rightMargin, topMargin, bottomMargin;
  double symbolGap;
  double addOnTextVerticalPosition;
  uint32_t defaultSettingResets;  // EANUPCResetField bits
};

extern const EANUPCKind kEANUPCKinds[kEANUPCKindCount];
inline const EANUPCKind& EANUPCKindOf(EANUPCKindId id) { return kEANUPCKinds[static_cast<int>(id)]; }
const char* PresetFileOf(const EANUPCKind& kind);
// The kind whose preset file the name is, or null.
const EANUPCKind* EANUPCKindOfPresetFile(const char* fileName);

// The panel's ranges, the same for the four kinds, in the units the panel
// shows (millimetres at the current scale unless noted).
struct EANUPCLimits {
  enum Index : int {
    kSymbolHeight = 0,
    kScale = 1,               // percent
    kBarWidthCorrection = 2,  // 1/1000 mm, unscaled
    kBarHeight = 3,
    kGuardBarHeight = 4,
    kAddOnBarHeight = 5,
    kSymbolGap = 6,
    kLeftMargin = 7,
    kRightMargin = 8,
    kTopMargin = 9,
    kBottomMargin = 10,
    kBearerBarWidth = 11,
    kTextSize = 12,  // points at 100 %; the bounds scale with the barcode
    kTextVerticalPosition = 13,
    kAddOnTextVerticalPosition = 14,
    kTracking = 15,         // 1/1000 em
    kHorizontalScale = 16,  // percent
    kCount = 17,
  };
  static const double minLimits[kCount];
  static const double maxLimits[kCount];
};

// Built-in values shared by the four kinds.
constexpr double kEANUPCTextHeightMm = 3.08;
constexpr double kEANUPCTextVerticalPosition = 3.08;

// The previous version's binary record of these kinds, little-endian.
constexpr size_t kLegacyEANUPCRecordSize = 1240;
struct LegacyEANUPCRecord {
  unsigned char bytes[kLegacyEANUPCRecordSize];
};

namespace eanupc {

// The built-in defaults, in memory only; presetFileName and presetName are kept.
void FillDefaults(const EANUPCKind& kind, Params_EANUPC* record);
// Zeroes the record, fills the built-in defaults, then overlays "Last
// Setting" (the preset file is created or mended when it cannot be read).
void SetDefaults(const EANUPCKind& kind, Params_EANUPC* record);
int HasUserCheckDigit(const EANUPCKind& kind, const unsigned char* lengthPrefixedData);
int CheckData(const EANUPCKind& kind, Params_EANUPC* record, char* checkText);
ResultCode BuildArt(const EANUPCKind& kind, Params_EANUPC* record, const RealMatrix& placement, int32_t fromDataMerge);
ResultCode CreateBarcode(const EANUPCKind& kind, Params_EANUPC* record, ArtHandle referencePath);
ResultCode WriteParamTags(const EANUPCKind& kind, ArtHandle group, const Params_EANUPC* record);
ResultCode ReadParamTags(const EANUPCKind& kind, ArtHandle group, Params_EANUPC* record);
ResultCode WritePresetRecord(PresetRecordText& text, const Params_EANUPC* record);
void ReadPresetRecord(const EANUPCKind& kind, const PresetRecordText& text, Params_EANUPC* record,
                      int16_t presetIndex);
void ConvertLegacyParams(const EANUPCKind& kind, const LegacyEANUPCRecord& legacy, Params_EANUPC* record);
// Brings every field read from outside (tags, presets, old records) into the
// range its panel setter allows; enumerations outside their set and values
// that are not numbers take the kind's built-in value. The data, the add-on
// and the font name lose the bytes a preset line cannot hold.
void ClampToRanges(const EANUPCKind& kind, Params_EANUPC* record);

}  // namespace eanupc
