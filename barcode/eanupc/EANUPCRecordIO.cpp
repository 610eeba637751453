// The EAN/UPC record as art tags, as a preset record and from the previous
// version's binary record. Everything read back is outside input: each field
// is brought into its range before the record is used.
#include <cmath>
#include <cstring>
#include <limits>

#include "barcode/eanupc/EANUPCUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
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

// A previous version's decimal text read as 16.16 fixed point.
ResultCode ReadLegacyFixed(ParamTagReader& tags, char letter, double* field) {
  char text[kTagTextMax + 1];
  if (ResultCode r = tags.Text(letter, text, sizeof text)) return r;
  *field = LegacyFixedValue(text);
  return 0;
}

// Every key after b and c, in reading order; the first failure is returned.
ResultCode ReadFields(ParamTagReader& tags, Params_EANUPC* r) {
  const bool legacy = !tags.IsCurrent();
  const int16_t kShortMin = std::numeric_limits<int16_t>::min();
  const int16_t kShortMax = std::numeric_limits<int16_t>::max();
  if (ResultCode s = tags.Flag('A', &r->showText)) return s;
  if (ResultCode s = tags.Short('B', &r->sizeDisplayMode, kShortMin, kShortMax)) return s;
  if (ResultCode s = tags.Real('C', &r->symbolHeight, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Real('D', &r->scaleFactor, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Real('E', &r->barWidthCorrection, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Short('F', &r->addOnMode, kShortMin, kShortMax)) return s;
  if (ResultCode s = tags.Real('G', &r->barHeight, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Real('H', &r->guardBarHeight, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = ReadRelative(tags, 'i', 'I', &r->addOnBarHeight, r->guardBarHeight - r->barHeight)) return s;
  if (ResultCode s = tags.Real('J', &r->leftMargin, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Real('K', &r->rightMargin, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Real('L', &r->topMargin, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Real('M', &r->bottomMargin, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Real('N', &r->symbolGap, -kAnyReal, kAnyReal)) return s;
  if (legacy) {
    // The previous version kept only a flag: on is a frame.
    int32_t frame = 0;
    if (ResultCode s = tags.Flag('O', &frame)) return s;
    r->bearerBarType = frame ? 0 : 2;
  } else if (ResultCode s = tags.Short('O', &r->bearerBarType, kShortMin, kShortMax)) {
    return s;
  }
  if (ResultCode s = tags.Real('P', &r->bearerBarWidth, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Flag('Q', &r->transparentBackground)) return s;
  if (ResultCode s = tags.Short('R', &r->font.fontIndex, kShortMin, kShortMax)) return s;
  if (ResultCode s = tags.LengthPrefixed('S', r->font.fontName)) return s;
  if (ResultCode s = legacy ? ReadLegacyFixed(tags, 'T', &r->font.size)
                            : tags.Real('T', &r->font.size, -kAnyReal, kAnyReal))
    return s;
  if (ResultCode s = tags.Short('U', &r->textAlignment, kShortMin, kShortMax)) return s;
  if (ResultCode s = tags.Real('V', &r->textVerticalPosition, -kAnyReal, kAnyReal)) return s;
  if (ResultCode s = tags.Flag('W', &r->showAddOnText)) return s;
  if (ResultCode s = tags.Flag('X', &r->quietZoneMark)) return s;
  if (ResultCode s = ReadRelative(tags, 'y', 'Y', &r->addOnTextVerticalPosition,
                                  -(r->guardBarHeight - r->barHeight)))
    return s;
  if (ResultCode s = legacy ? ReadLegacyFixed(tags, 'Z', &r->tracking)
                            : tags.Real('Z', &r->tracking, -kAnyReal, kAnyReal))
    return s;
  if (ResultCode s = legacy ? ReadLegacyFixed(tags, 'a', &r->horizontalScale)
                            : tags.Real('a', &r->horizontalScale, -kAnyReal, kAnyReal))
    return s;
  if (tags.Flag('d', &r->outlineText) != 0) r->outlineText = 0;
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
}

// --- tags

ResultCode WriteParamTags(const EANUPCKind& kind, ArtHandle group, const Params_EANUPC* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kind.barcodeKind)) return s;
  if (ResultCode s = SetFlagTag(group, "A", r->showText)) return s;
  if (ResultCode s = SetShortTag(group, "B", r->sizeDisplayMode)) return s;
  if (ResultCode s = SetRealTag(group, "C", r->symbolHeight)) return s;
  if (ResultCode s = SetRealTag(group, "D", r->scaleFactor)) return s;
  if (ResultCode s = SetRealTag(group, "E", r->barWidthCorrection)) return s;
  if (ResultCode s = SetShortTag(group, "F", r->addOnMode)) return s;
  if (ResultCode s = SetRealTag(group, "G", r->barHeight)) return s;
  if (ResultCode s = SetRealTag(group, "H", r->guardBarHeight)) return s;
  if (ResultCode s = SetRealTag(group, "i", r->addOnBarHeight)) return s;
  if (ResultCode s = SetRealTag(group, "J", r->leftMargin)) return s;
  if (ResultCode s = SetRealTag(group, "K", r->rightMargin)) return s;
  if (ResultCode s = SetRealTag(group, "L", r->topMargin)) return s;
  if (ResultCode s = SetRealTag(group, "M", r->bottomMargin)) return s;
  if (ResultCode s = SetRealTag(group, "N", r->symbolGap)) return s;
  if (ResultCode s = SetShortTag(group, "O", r->bearerBarType)) return s;
  if (ResultCode s = SetRealTag(group, "P", r->bearerBarWidth)) return s;
  if (ResultCode s = SetFlagTag(group, "Q", r->transparentBackground)) return s;
  if (ResultCode s = SetShortTag(group, "R", r->font.fontIndex)) return s;
  if (ResultCode s = SetLengthPrefixedTag(group, "S", r->font.fontName)) return s;
  if (ResultCode s = SetRealTag(group, "T", r->font.size)) return s;
  if (ResultCode s = SetShortTag(group, "U", r->textAlignment)) return s;
  if (ResultCode s = SetRealTag(group, "V", r->textVerticalPosition)) return s;
  if (ResultCode s = SetFlagTag(group, "W", r->showAddOnText)) return s;
  if (ResultCode s = SetFlagTag(group, "X", r->quietZoneMark)) return s;
  if (ResultCode s = SetRealTag(group, "y", r->addOnTextVerticalPosition)) return s;
  if (ResultCode s = SetRealTag(group, "Z", r->tracking)) return s;
  if (ResultCode s = SetRealTag(group, "a", r->horizontalScale)) return s;
  if (ResultCode s = SetOptionalLengthPrefixedTag(group, "b", r->data)) return s;
  if (ResultCode s = SetOptionalLengthPrefixedTag(group, "c", r->addOnData)) return s;
  return SetFlagTag(group, "d", r->outlineText);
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
  return missing ? kResultRestoreIncomplete : status;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_EANUPC* r) {
  using T = PresetValueType;
  AppendPresetNameLine(text, r->presetName);
  AppendPresetValue(text, "A", T::Bool, &r->showText);
  AppendPresetValue(text, "B", T::Short, &r->sizeDisplayMode);
  AppendPresetValue(text, "C", T::Double, &r->symbolHeight);
  AppendPresetValue(text, "D", T::Double, &r->scaleFactor);
  AppendPresetValue(text, "E", T::Double, &r->barWidthCorrection);
  AppendPresetValue(text, "F", T::Short, &r->addOnMode);
  AppendPresetValue(text, "G", T::Double, &r->barHeight);
  AppendPresetValue(text, "H", T::Double, &r->guardBarHeight);
  AppendPresetValue(text, "i", T::Double, &r->addOnBarHeight);
  AppendPresetValue(text, "J", T::Double, &r->leftMargin);
  AppendPresetValue(text, "K", T::Double, &r->rightMargin);
  AppendPresetValue(text, "L", T::Double, &r->topMargin);
  AppendPresetValue(text, "M", T::Double, &r->bottomMargin);
  AppendPresetValue(text, "N", T::Double, &r->symbolGap);
  AppendPresetValue(text, "O", T::Short, &r->bearerBarType);
  AppendPresetValue(text, "P", T::Double, &r->bearerBarWidth);
  AppendPresetValue(text, "Q", T::Bool, &r->transparentBackground);
  AppendPresetValue(text, "R", T::Short, &r->font.fontIndex);
  AppendPresetValue(text, "S", T::LengthPrefixed, &r->font.fontName);
  AppendPresetValue(text, "T", T::Double, &r->font.size);
  AppendPresetValue(text, "U", T::Short, &r->textAlignment);
  AppendPresetValue(text, "V", T::Double, &r->textVerticalPosition);
  AppendPresetValue(text, "W", T::Bool, &r->showAddOnText);
  AppendPresetValue(text, "X", T::Bool, &r->quietZoneMark);
  AppendPresetValue(text, "y", T::Double, &r->addOnTextVerticalPosition);
  AppendPresetValue(text, "Z", T::Double, &r->tracking);
  AppendPresetValue(text, "a", T::Double, &r->horizontalScale);
  AppendPresetValue(text, "b", T::LengthPrefixed, &r->data);
  AppendPresetValue(text, "c", T::LengthPrefixed, &r->addOnData);
  AppendPresetValue(text, "d", T::Bool, &r->outlineText);
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const EANUPCKind& kind, const PresetRecordText& text, Params_EANUPC* r, int16_t presetIndex) {
  using T = PresetValueType;
  ForgetSymbolDataOwner(r);
  ReadPresetValue(text, "A", T::Bool, &r->showText);
  ReadPresetValue(text, "B", T::Short, &r->sizeDisplayMode);
  ReadPresetValue(text, "C", T::Double, &r->symbolHeight);
  ReadPresetValue(text, "D", T::Double, &r->scaleFactor);
  ReadPresetValue(text, "E", T::Double, &r->barWidthCorrection);
  ReadPresetValue(text, "F", T::Short, &r->addOnMode);
  ReadPresetValue(text, "G", T::Double, &r->barHeight);
  ReadPresetValue(text, "H", T::Double, &r->guardBarHeight);
  // Older records hold "I" and "Y" relative to the guard bars; a record
  // with neither keeps the values as they are.
  if (!ReadPresetValue(text, "i", T::Double, &r->addOnBarHeight)) {
    double relative = std::numeric_limits<double>::quiet_NaN();
    if (ReadPresetValue(text, "I", T::Double, &relative) && std::isfinite(relative))
      r->addOnBarHeight = r->guardBarHeight - r->barHeight + relative;
  }
  ReadPresetValue(text, "J", T::Double, &r->leftMargin);
  ReadPresetValue(text, "K", T::Double, &r->rightMargin);
  ReadPresetValue(text, "L", T::Double, &r->topMargin);
  ReadPresetValue(text, "M", T::Double, &r->bottomMargin);
  ReadPresetValue(text, "N", T::Double, &r->symbolGap);
  ReadPresetValue(text, "O", T::Short, &r->bearerBarType);
  ReadPresetValue(text, "P", T::Double, &r->bearerBarWidth);
  ReadPresetValue(text, "Q", T::Bool, &r->transparentBackground);
  ReadPresetValue(text, "R", T::Short, &r->font.fontIndex);
  ReadPresetValue(text, "S", T::LengthPrefixed, &r->font.fontName);
  ReadPresetValue(text, "T", T::Double, &r->font.size);
  ReadPresetValue(text, "U", T::Short, &r->textAlignment);
  ReadPresetValue(text, "V", T::Double, &r->textVerticalPosition);
  ReadPresetValue(text, "W", T::Bool, &r->showAddOnText);
  ReadPresetValue(text, "X", T::Bool, &r->quietZoneMark);
  if (!ReadPresetValue(text, "y", T::Double, &r->addOnTextVerticalPosition)) {
    double relative = std::numeric_limits<double>::quiet_NaN();
    if (ReadPresetValue(text, "Y", T::Double, &relative) && std::isfinite(relative))
      r->addOnTextVerticalPosition = relative - (r->guardBarHeight - r->barHeight);
  }
  ReadPresetValue(text, "Z", T::Double, &r->tracking);
  ReadPresetValue(text, "a", T::Double, &r->horizontalScale);
  ReadPresetValue(text, "b", T::LengthPrefixed, &r->data);
  ReadPresetValue(text, "c", T::LengthPrefixed, &r->addOnData);
  if (!ReadPresetValue(text, "d", T::Bool, &r->outlineText)) r->outlineText = 0;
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
