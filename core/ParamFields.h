// A parameter record's fields as one table, one row per field: the letter
// that keys it in art tags and preset records, where it lives in the record,
// its role, its unit and range, its built-in value, the panel control that
// shows it and where the previous version's binary record held it. Defaults,
// range checks, the controllers' clamping setters, the panels' display and
// the tag, preset and previous-version readers and writers all come from the
// rows; what a kind does specially stays in the kind's own code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ArtTags.h"

// How the value is stored.
enum class FieldType : uint8_t {
  Flag,            // int32_t: tag "0"/"1", preset Bool
  Short,           // int16_t: "%hd"
  Real,            // double: tag "%.6lf" with '_' for '-', preset "%.6lf"
  LengthPrefixed,  // unsigned char[256]
  CString,         // char[N], 2 <= N <= 256: NUL-terminated UTF-8 (tag as it is, preset CString)
};

// What the value means: its range check, how the panel shows it and how the
// controller's setter stores what the user typed.
enum class FieldUnit : uint8_t {
  kNone,          // no range (texts, values the kind keeps itself)
  kScale,         // the scale factor; the panel shows percent, the range is in percent
  kScaledLength,  // mm at 100 %; the panel shows it at the current scale and its range applies there
  kScaledSize,    // points at 100 %; shown at the current scale, its range applies at 100 %
  kScaledPoints,  // a length in points at 100 %; the panel shows it at the current scale in the
                  // document's ruler unit, its range (points) applies there
  kRatio,         // a ratio; the panel shows it in percent and the range is in percent; not scaled
  kPlain,         // shown and stored as it is
  kChoice,        // an index: a value outside the range takes the built-in one
  kFlag,          // 0 or 1
};

// The shared role names of the records' fields: the controller base finds a
// field by role, whatever its key and place in the kind's record.
enum class FieldRole : uint8_t {
  kNone,
  kData,
  kAddOnData,
  kShowText,
  kSizeDisplayMode,
  kSymbolHeight,
  kScale,
  kBarWidthCorrection,
  kBarHeight,
  kGuardBarHeight,
  kAddOnBarHeight,
  kLeftMargin,
  kRightMargin,
  kTopMargin,
  kBottomMargin,
  kSymbolGap,
  kBearerBarType,
  kBearerBarWidth,
  kTransparentBackground,
  kFontIndex,
  kFontName,
  kTextSize,
  kTextAlignment,
  kTextVerticalPosition,
  kAddOnTextVerticalPosition,
  kShowAddOnText,
  kQuietZoneMark,
  kTracking,
  kHorizontalScale,
  kOutlineText,
};

// How the previous version's binary record held a field (little-endian).
enum class LegacyValue : uint8_t {
  kNone,
  kInt32,          // also the flags
  kInt16,
  kFloat,          // 32-bit float
  kFixed,          // 16.16 fixed point in 32 bits
  kShiftJisText,   // length byte + Shift-JIS bytes, converted to UTF-8
  kBytesText,      // length byte + bytes taken as they are (host font names)
  kShiftJisCString,  // NUL-terminated Shift-JIS in legacyLimit + 1 bytes, converted to UTF-8
};

// Options of a field.
constexpr uint8_t kFieldOptionalTag = 1;  // the host refusing the tag value ("TGDT") is not a failure
constexpr uint8_t kFieldLegacyFixed = 2;  // tags of the previous version hold a 16.16 decimal text
constexpr uint8_t kFieldSingleLine = 4;   // a text that loses NUL, CR, LF and a "$" TAB pair when read
constexpr uint8_t kFieldNoDefault = 8;    // the kind sets the built-in value itself

struct ParamField {
  char key;
  FieldType type;
  size_t offset;
  uint8_t options;
  size_t size;  // of the member
  FieldRole role = FieldRole::kNone;
  FieldUnit unit = FieldUnit::kNone;
  double min = 0, max = 0;     // in the unit the panel shows (kScale: percent)
  double defaultValue = 0;     // in the record's unit
  const char* defaultText = nullptr;
  int controlId = 0;           // the panel control that shows it, 0 for none
  LegacyValue legacy = LegacyValue::kNone;
  uint16_t legacyOffset = 0;
  uint16_t legacyLimit = 0;    // most text bytes taken from the old record
  char tagKey = 0;             // the key in art tags when it is not the preset key
  // A text written a second time, converted to Shift-JIS, under this tag key
  // for older readers; read (and converted back) when the first tag is missing.
  char shiftJisTagKey = 0;

  // Chained when a table is written: FieldOf(...).As(role).Length(lo, hi, v).Shown(id).
  ParamField& As(FieldRole r) { role = r; return *this; }
  ParamField& Scale(double loPercent, double hiPercent, double factor) { return Ranged(FieldUnit::kScale, loPercent, hiPercent, factor); }
  ParamField& Length(double lo, double hi, double mm) { return Ranged(FieldUnit::kScaledLength, lo, hi, mm); }
  ParamField& Size(double lo, double hi, double points) { return Ranged(FieldUnit::kScaledSize, lo, hi, points); }
  ParamField& Points(double lo, double hi, double points) { return Ranged(FieldUnit::kScaledPoints, lo, hi, points); }
  ParamField& Ratio(double loPercent, double hiPercent, double ratio) { return Ranged(FieldUnit::kRatio, loPercent, hiPercent, ratio); }
  ParamField& Plain(double lo, double hi, double value) { return Ranged(FieldUnit::kPlain, lo, hi, value); }
  ParamField& Choice(int lo, int hi, int value) { return Ranged(FieldUnit::kChoice, lo, hi, value); }
  ParamField& Flag(int value) { return Ranged(FieldUnit::kFlag, 0, 1, value); }
  ParamField& Text(const char* value) { defaultText = value; return *this; }
  ParamField& Shown(int id) { controlId = id; return *this; }
  ParamField& Tagged(char key) { tagKey = key; return *this; }
  ParamField& ShiftJisTwin(char key) { shiftJisTagKey = key; return *this; }
  ParamField& Legacy(LegacyValue how, uint16_t at, uint16_t limit = 0) {
    legacy = how;
    legacyOffset = at;
    legacyLimit = limit;
    return *this;
  }
  ParamField& Ranged(FieldUnit u, double lo, double hi, double value) {
    unit = u;
    min = lo;
    max = hi;
    defaultValue = value;
    return *this;
  }
};

// Whether a member of size bytes holds a value of type. The readers and
// writers below refuse a field that does not: a table that pairs a key with
// the wrong member must not write past it.
constexpr bool FieldFits(FieldType type, size_t size) {
  switch (type) {
    case FieldType::Flag: return size == sizeof(int32_t);
    case FieldType::Short: return size == sizeof(int16_t);
    case FieldType::Real: return size == sizeof(double);
    case FieldType::LengthPrefixed: return size == 256;
    case FieldType::CString: return size >= 2 && size <= 256;
  }
  return false;
}

// A field of record base (a sample record) at member.
template <typename Record, typename Member>
ParamField FieldOf(const Record& base, char key, FieldType type, const Member& member, uint8_t options = 0) {
  ParamField f{};
  f.key = key;
  f.type = type;
  f.offset = static_cast<size_t>(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&base));
  f.options = options;
  f.size = sizeof(Member);
  return f;
}
// The same with the type known at compile time: a member that does not fit
// does not compile.
template <FieldType type, typename Record, typename Member>
ParamField FieldOf(const Record& base, char key, const Member& member, uint8_t options = 0) {
  static_assert(FieldFits(type, sizeof(Member)), "the member does not hold a value of the field's type");
  return FieldOf(base, key, type, member, options);
}

using ParamFieldTable = std::vector<ParamField>;

// --- the rows' values

const ParamField* FindField(const ParamFieldTable& fields, FieldRole role);
const ParamField* FindFieldByKey(const ParamFieldTable& fields, char key);
const ParamField* FindFieldByControl(const ParamFieldTable& fields, int controlId);
// The key of the field's art tag.
inline char TagKeyOf(const ParamField& f) { return f.tagKey != 0 ? f.tagKey : f.key; }
// Length-prefixed and NUL-terminated texts.
inline bool IsTextField(const ParamField& f) {
  return f.type == FieldType::LengthPrefixed || f.type == FieldType::CString;
}
// A field's value as a number (flags and shorts widened), 0 for texts.
double FieldNumber(const void* record, const ParamField& field);
void SetFieldNumber(void* record, const ParamField& field, double value);
// The storage of a length-prefixed field, null for any other.
unsigned char* FieldText(void* record, const ParamField& field);
const unsigned char* FieldText(const void* record, const ParamField& field);
// The bytes of a text field of either kind ("" for any other field).
std::string FieldTextValue(const void* record, const ParamField& field);
// text into a text field of either kind, cut at a whole UTF-8 character to
// what the field holds; false for any other field.
bool StoreFieldText(void* record, const ParamField& field, std::string_view text);
// The record's scale factor (1 without one, or with one that is not positive).
double RecordScale(const void* record, const ParamFieldTable& fields);

// Every field's built-in value (fields marked kFieldNoDefault and those
// without a unit or text keep theirs).
void FillFieldDefaults(void* record, const ParamFieldTable& fields);
// Brings every field read from outside (tags, presets, old records) into its
// range: numbers that are no numbers and choices outside their set take the
// built-in value, lengths are bounded at the record's own scale, flags become
// 0 or 1, single-line texts lose what a preset line cannot hold.
void ClampFields(void* record, const ParamFieldTable& fields);

// --- the controller's setters (the panel's value, clamped, written back, stored)

// What the user typed in the unit the panel shows, clamped into the field's
// range and written back, then stored (lengths and sizes at 100 %). false for
// a field without a numeric unit.
bool SetFieldFromPanel(void* record, const ParamFieldTable& fields, const ParamField& field, double& value);
// The value the panel shows for a field.
double FieldPanelValue(const void* record, const ParamFieldTable& fields, const ParamField& field);

// --- tags

// One tag per field, in table order (a field's Shift-JIS twin right after
// it, the host refusing that one counting as success); the first failure is
// returned (kBadParameterErr for a field whose member does not fit its type).
ResultCode WriteFieldTags(ArtHandle group, const void* record, const ParamFieldTable& fields);
// Reads one field's tag (current or previous-version key through the reader);
// reals are taken whole (the kind clamps the record afterwards). A text whose
// tag is missing is read from its Shift-JIS twin when it has one, converted
// to UTF-8 and cut at a whole character; fromShiftJisTwin (when given) tells.
ResultCode ReadFieldTag(ParamTagReader& tags, void* record, const ParamField& field,
                        bool* fromShiftJisTwin = nullptr);

// --- the previous version's binary record

// Every field with a place in the old record, from bytes (size bytes long; a
// field that would reach past them is left alone).
void ReadLegacyFields(const unsigned char* bytes, size_t size, void* record, const ParamFieldTable& fields);
// A Shift-JIS text of at most limit bytes at bytes, cut at a whole character,
// as UTF-8 into out (capacity bytes with its terminator).
void LegacyShiftJisText(const unsigned char* bytes, size_t limit, char* out, size_t capacity);
// Little-endian values of the old record.
int32_t LegacyInt32(const unsigned char* bytes);
int16_t LegacyInt16(const unsigned char* bytes);
