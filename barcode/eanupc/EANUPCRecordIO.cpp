// The EAN/UPC record as art tags, as a preset record and from the previous
// version's binary record. Everything read back is outside input: each field
// is brought into its range before the record is used.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "barcode/eanupc/EANUPCUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/ParamFields.h"
#include "core/TextHelpers.h"

namespace eanupc {
namespace {

constexpr double kAnyReal = std::numeric_limits<double>::max();

// --- ranges (the panel's, in the record's units)

void Fix(double& v, double lo, double hi, double fallback) {
  if (!std::isfinite(v)) v = fallback;
  else if (v < lo) v = lo;
  else if (v > hi) v = hi;
}

void FixChoice(int16_t& v, int16_t lo, int16_t hi, int16_t fallback) {
  if (v < lo || v > hi) v = fallback;
}

void FixFlag(int32_t& v) { v = v != 0 ? 1 : 0; }

// Only the data's digits are encoded and no font name holds these bytes; read
// from elsewhere they would keep the record from being saved as a preset ever
// again. Drops NUL, CR, LF and the TAB of a "$" TAB pair.
void DropLineBreaks(unsigned char* field) {
  size_t n = 0;
  for (size_t i = 1; i <= field[0]; ++i) {
    const unsigned char c = field[i];
    if (c == '\0' || c == '\r' || c == '\n' || (c == '\t' && n > 0 && field[n] == '$')) continue;
    field[++n] = c;
  }
  field[0] = static_cast<unsigned char>(n);
}

// The record's keys in their order in tags and preset records.
const ParamFieldTable& Fields() {
  static const Params_EANUPC r{};
  using F = FieldType;
  static const ParamFieldTable fields = {
      FieldOf<F::Flag>(r, 'A', r.showText),
      FieldOf<F::Short>(r, 'B', r.sizeDisplayMode),
      FieldOf<F::Real>(r, 'C', r.symbolHeight),
      FieldOf<F::Real>(r, 'D', r.scaleFactor),
      FieldOf<F::Real>(r, 'E', r.barWidthCorrection),
      FieldOf<F::Short>(r, 'F', r.addOnMode),
      FieldOf<F::Real>(r, 'G', r.barHeight),
      FieldOf<F::Real>(r, 'H', r.guardBarHeight),
      FieldOf<F::Real>(r, 'i', r.addOnBarHeight),
      FieldOf<F::Real>(r, 'J', r.leftMargin),
      FieldOf<F::Real>(r, 'K', r.rightMargin),
      FieldOf<F::Real>(r, 'L', r.topMargin),
      FieldOf<F::Real>(r, 'M', r.bottomMargin),
      FieldOf<F::Real>(r, 'N', r.symbolGap),
      FieldOf<F::Short>(r, 'O', r.bearerBarType),
      FieldOf<F::Real>(r, 'P', r.bearerBarWidth),
      FieldOf<F::Flag>(r, 'Q', r.transparentBackground),
      FieldOf<F::Short>(r, 'R', r.font.fontIndex),
      FieldOf<F::LengthPrefixed>(r, 'S', r.font.fontName),
      FieldOf<F::Real>(r, 'T', r.font.size, kFieldLegacyFixed),
      FieldOf<F::Short>(r, 'U', r.textAlignment),
      FieldOf<F::Real>(r, 'V', r.textVerticalPosition),
      FieldOf<F::Flag>(r, 'W', r.showAddOnText),
      FieldOf<F::Flag>(r, 'X', r.quietZoneMark),
      FieldOf<F::Real>(r, 'y', r.addOnTextVerticalPosition),
      FieldOf<F::Real>(r, 'Z', r.tracking, kFieldLegacyFixed),
      FieldOf<F::Real>(r, 'a', r.horizontalScale, kFieldLegacyFixed),
      FieldOf<F::LengthPrefixed>(r, 'b', r.data, kFieldOptionalTag),
      FieldOf<F::LengthPrefixed>(r, 'c', r.addOnData, kFieldOptionalTag),
      FieldOf<F::Flag>(r, 'd', r.outlineText),
  };
  return fields;
}

// --- tags

// Reads "i" or, from older art, "I" relative to the guard bars; also "y"/"Y".
// The sum is formed only from a value that was read.
ResultCode ReadRelative(ParamTagReader& tags, char current, char older, double* field, double offset) {
  if (tags.Real(current, field, -kAnyReal, kAnyReal) == 0) return 0;
  double relative = std::numeric_limits<double>::quiet_NaN();
  if (ResultCode r = tags.Real(older, &relative, -kAnyReal, kAnyReal)) return r;
  if (std::isfinite(relative)) *field = relative + offset;
  return 0;
}

// Every key after b and c, in reading order; the first failure is returned.
ResultCode ReadFields(ParamTagReader& tags, Params_EANUPC* r) {
  for (const ParamField& f : Fields()) {
    ResultCode s = 0;
    switch (f.key) {
      case 'b':
      case 'c':
        continue;  // read first, by the caller
      case 'i':
        s = ReadRelative(tags, 'i', 'I', &r->addOnBarHeight, r->guardBarHeight - r->barHeight);
        break;
      case 'y':
        s = ReadRelative(tags, 'y', 'Y', &r->addOnTextVerticalPosition, -(r->guardBarHeight - r->barHeight));
        break;
      case 'O':
        if (!tags.IsCurrent()) {
          // The previous version kept only a flag: on is a frame.
          int32_t frame = 0;
          s = tags.Flag('O', &frame);
          if (s == 0) r->bearerBarType = frame ? 0 : 2;
        } else {
          s = ReadFieldTag(tags, r, f);
        }
        break;
      case 'd':
        if (ReadFieldTag(tags, r, f) != 0) r->outlineText = 0;
        continue;
      default:
        s = ReadFieldTag(tags, r, f);
    }
    if (s != 0) return s;
  }
  return 0;
}

// --- the previous version's record

uint32_t Le32(const LegacyEANUPCRecord& legacy, size_t at) {
  const unsigned char* b = legacy.bytes + at;
  return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}
int32_t Int32At(const LegacyEANUPCRecord& legacy, size_t at) { return static_cast<int32_t>(Le32(legacy, at)); }
int16_t Int16At(const LegacyEANUPCRecord& legacy, size_t at) {
  return static_cast<int16_t>(legacy.bytes[at] | legacy.bytes[at + 1] << 8);
}
double FloatAt(const LegacyEANUPCRecord& legacy, size_t at) {
  const uint32_t bits = Le32(legacy, at);
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}
double FixedAt(const LegacyEANUPCRecord& legacy, size_t at) { return Int32At(legacy, at) / 65536.0; }

// A Shift-JIS text of at most limit bytes, cut at a whole character, into a
// UTF-8 field of capacity bytes with its terminator.
void ShiftJisToUtf8Field(const unsigned char* text, size_t limit, char* out, size_t capacity) {
  char buffer[768];
  size_t n = strnlen(reinterpret_cast<const char*>(text), limit);
  if (n > 255) n = 255;
  n = WholeShiftJisPrefix(reinterpret_cast<const char*>(text), n);
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  ShiftJisToUtf8InPlace(buffer, sizeof buffer - 1);
  const size_t m = WholeUtf8Prefix(buffer, strnlen(buffer, capacity - 1));
  std::memcpy(out, buffer, m);
  out[m] = '\0';
}

// A length-prefixed Shift-JIS string of the old record, at most limit bytes,
// as a length-prefixed UTF-8 string.
void LegacyLengthPrefixed(const LegacyEANUPCRecord& legacy, size_t at, size_t limit, unsigned char* field) {
  unsigned char text[256];
  size_t n = legacy.bytes[at];
  if (n > limit) n = limit;
  std::memcpy(text, legacy.bytes + at + 1, n);
  text[n] = 0;
  char utf8[256];
  ShiftJisToUtf8Field(text, n, utf8, sizeof utf8);
  const size_t m = std::strlen(utf8);
  field[0] = static_cast<unsigned char>(m);
  std::memcpy(field + 1, utf8, m);
}

}  // namespace

void ClampToRanges(const EANUPCKind& kind, Params_EANUPC* r) {
  using L = EANUPCLimits;
  Fix(r->scaleFactor, L::minLimits[L::kScale] / 100, L::maxLimits[L::kScale] / 100, 1.0);
  // Lengths are stored at 100 %; the panel's limits apply at the record's scale.
  const double s = r->scaleFactor;
  auto length = [&](double& field, int index, double fallback) {
    Fix(field, L::minLimits[index] / s, L::maxLimits[index] / s, fallback);
  };
  auto plain = [&](double& field, int index, double fallback) {
    Fix(field, L::minLimits[index], L::maxLimits[index], fallback);
  };
  length(r->symbolHeight, L::kSymbolHeight, kind.topMargin + kind.barHeight + kind.bottomMargin);
  plain(r->barWidthCorrection, L::kBarWidthCorrection, 0);
  length(r->barHeight, L::kBarHeight, kind.barHeight);
  length(r->guardBarHeight, L::kGuardBarHeight, kind.guardBarHeight);
  length(r->addOnBarHeight, L::kAddOnBarHeight, kind.addOnBarHeight);
  length(r->symbolGap, L::kSymbolGap, kind.symbolGap);
  length(r->leftMargin, L::kLeftMargin, kind.leftMargin);
  length(r->rightMargin, L::kRightMargin, kind.rightMargin);
  length(r->topMargin, L::kTopMargin, kind.topMargin);
  length(r->bottomMargin, L::kBottomMargin, kind.bottomMargin);
  length(r->bearerBarWidth, L::kBearerBarWidth, 0);
  plain(r->font.size, L::kTextSize, 1);
  length(r->textVerticalPosition, L::kTextVerticalPosition, kEANUPCTextVerticalPosition);
  length(r->addOnTextVerticalPosition, L::kAddOnTextVerticalPosition, kind.addOnTextVerticalPosition);
  plain(r->tracking, L::kTracking, 0);
  plain(r->horizontalScale, L::kHorizontalScale, 100);
  FixChoice(r->sizeDisplayMode, 0, 2, 0);
  FixChoice(r->addOnMode, 0, 3, 0);
  FixChoice(r->bearerBarType, 0, 2, 2);
  FixChoice(r->textAlignment, 0, 4, 0);
  if (r->font.fontIndex < -1) r->font.fontIndex = -1;
  FixFlag(r->showText);
  FixFlag(r->outlineText);
  FixFlag(r->transparentBackground);
  FixFlag(r->showAddOnText);
  FixFlag(r->quietZoneMark);
  DropLineBreaks(r->data);
  DropLineBreaks(r->addOnData);
  DropLineBreaks(r->font.fontName);
}

// --- tags

ResultCode WriteParamTags(const EANUPCKind& kind, ArtHandle group, const Params_EANUPC* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kind.barcodeKind)) return s;
  return WriteFieldTags(group, r, Fields());
}

ResultCode ReadParamTags(const EANUPCKind& kind, ArtHandle group, Params_EANUPC* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kind.barcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  // Without the data or the add-on the rest is still read: the user is told
  // that the code could not be restored completely.
  bool missing = false;
  ResultCode status = 0;
  for (auto [letter, field] : {std::pair<char, unsigned char*>{'b', r->data}, {'c', r->addOnData}}) {
    const ResultCode s = tags.LengthPrefixed(letter, field);
    if (s == kTagNotFoundErr) {
      missing = true;
    } else if (s != 0) {
      status = s;
      break;
    }
  }
  if (status == 0) status = ReadFields(tags, r);
  ClampToRanges(kind, r);
  // A failure of its own outranks the missing data: the record read so far
  // mixes two barcodes and the caller must not take it.
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_EANUPC* r) {
  AppendPresetNameLine(text, r->presetName);
  AppendFieldPresetValues(text, r, Fields());
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const EANUPCKind& kind, const PresetRecordText& text, Params_EANUPC* r, int16_t presetIndex) {
  using T = PresetValueType;
  ForgetSymbolDataOwner(r);
  const std::string found = ReadFieldPresetValues(text, r, Fields());
  auto has = [&](char key) { return found.find(key) != std::string::npos; };
  // Older records hold "I" and "Y" relative to the guard bars; a record
  // with neither keeps the values as they are.
  double relative = std::numeric_limits<double>::quiet_NaN();
  if (!has('i') && ReadPresetValue(text, "I", T::Double, &relative) && std::isfinite(relative))
    r->addOnBarHeight = r->guardBarHeight - r->barHeight + relative;
  relative = std::numeric_limits<double>::quiet_NaN();
  if (!has('y') && ReadPresetValue(text, "Y", T::Double, &relative) && std::isfinite(relative))
    r->addOnTextVerticalPosition = relative - (r->guardBarHeight - r->barHeight);
  if (!has('d')) r->outlineText = 0;
  ClampToRanges(kind, r);
  if (presetIndex != -2) return;
  // "Default Setting" of a file from elsewhere must not move the kind's
  // standard heights and spacings.
  const uint32_t resets = kind.defaultSettingResets;
  if (resets & kResetBarHeight) r->barHeight = kind.barHeight;
  if (resets & kResetGuardBarHeight) r->guardBarHeight = kind.guardBarHeight;
  if (resets & kResetAddOnBarHeight) r->addOnBarHeight = kind.addOnBarHeight;
  if (resets & kResetLeftMargin) r->leftMargin = kind.leftMargin;
  if (resets & kResetRightMargin) r->rightMargin = kind.rightMargin;
  if (resets & kResetSymbolGap) r->symbolGap = kind.symbolGap;
  if (resets & kResetBottomMargin) r->bottomMargin = kind.bottomMargin;
  if (resets & kResetTextVerticalPosition) r->textVerticalPosition = kEANUPCTextVerticalPosition;
  if (resets & kResetAddOnTextVerticalPosition) r->addOnTextVerticalPosition = kind.addOnTextVerticalPosition;
}

// --- the previous version's record

void ConvertLegacyParams(const EANUPCKind& kind, const LegacyEANUPCRecord& legacy, Params_EANUPC* r) {
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, PresetFileOf(kind));
  ShiftJisToUtf8Field(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  r->showText = Int32At(legacy, 104);
  r->sizeDisplayMode = Int16At(legacy, 108);
  r->symbolHeight = FloatAt(legacy, 112);
  r->scaleFactor = FloatAt(legacy, 116);
  LegacyLengthPrefixed(legacy, 120, 253, r->data);
  LegacyLengthPrefixed(legacy, 376, 253, r->addOnData);
  r->barWidthCorrection = FloatAt(legacy, 888);
  r->addOnMode = Int16At(legacy, 892);
  r->barHeight = FloatAt(legacy, 896);
  r->guardBarHeight = FloatAt(legacy, 900);
  r->addOnBarHeight = FloatAt(legacy, 904);
  r->leftMargin = FloatAt(legacy, 908);
  r->rightMargin = FloatAt(legacy, 912);
  r->topMargin = FloatAt(legacy, 916);
  r->bottomMargin = FloatAt(legacy, 920);
  r->symbolGap = FloatAt(legacy, 924);
  r->bearerBarType = Int32At(legacy, 928) != 0 ? 0 : 2;
  r->bearerBarWidth = FloatAt(legacy, 932);
  r->transparentBackground = Int32At(legacy, 936);
  r->font.fontIndex = Int16At(legacy, 940);
  // Host font names are plain bytes; only the length is bounded.
  const size_t nameLength = legacy.bytes[942];
  r->font.fontName[0] = static_cast<unsigned char>(nameLength);
  std::memcpy(r->font.fontName + 1, legacy.bytes + 943, nameLength);
  r->font.size = FixedAt(legacy, 1200);
  r->textAlignment = Int16At(legacy, 1204);
  r->textVerticalPosition = FloatAt(legacy, 1208);
  r->showAddOnText = Int32At(legacy, 1212);
  r->quietZoneMark = Int32At(legacy, 1216);
  r->addOnTextVerticalPosition = FloatAt(legacy, 1220);
  r->tracking = FixedAt(legacy, 1224);
  r->horizontalScale = FixedAt(legacy, 1228);
  r->outlineText = 0;
  ClampToRanges(kind, r);
}

}  // namespace eanupc
