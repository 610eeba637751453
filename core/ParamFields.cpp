/*
 * Reads and writes the fields of a parameter record through a ParamFieldTable, where each
 * ParamField gives a byte offset, a storage type and size, a unit, a range, a default, tag keys
 * and a legacy layout. Numbers pass through FieldNumber and SetFieldNumber as doubles. Texts are
 * either length-prefixed, with byte 0 holding a length of at most 255, or NUL-terminated within
 * f.size. The record's kScale field links stored values to panel values, so ClampFields settles
 * the scale before the lengths that depend on it. Tags are written for all fields at once and read
 * back one field at a time; ReadLegacyFields fills a record from the previous version's
 * little-endian binary layout.
 */
#include "core/ParamFields.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "core/Ranges.h"
#include "core/TextHelpers.h"
#include "sdk/SuitePointers.h"

namespace {

// The field's storage lies f.offset bytes into the record; callers check FieldFits before calling.
template <typename T>
T* At(void* record, const ParamField& f) {
  return reinterpret_cast<T*>(static_cast<char*>(record) + f.offset);
}
template <typename T>
const T* At(const void* record, const ParamField& f) {
  return reinterpret_cast<const T*>(static_cast<const char*>(record) + f.offset);
}

// A field stored as a number whose declared size fits its type.
bool IsNumeric(const ParamField& f) { return !IsTextField(f) && FieldFits(f.type, f.size); }

// before is the previously kept byte, so a TAB is dropped only directly after a '$'.
bool DropsFromLine(unsigned char c, unsigned char before) {
  return c == '\0' || c == '\r' || c == '\n' || (c == '\t' && before == '$');
}

// Drops NUL, CR, LF and the TAB of a "$" TAB pair: read from elsewhere they
// would keep the record from being saved as a preset ever again.
void DropLineBreaks(unsigned char* field) {
  // Compacts in place: n counts the kept bytes and field[n] is the last one kept. "a$\tb\r" with
  // length 5 becomes "a$b" with length 3.
  size_t n = 0;
  for (size_t i = 1; i <= field[0]; ++i) {
    const unsigned char c = field[i];
    if (DropsFromLine(c, n > 0 ? field[n] : 0)) continue;
    field[++n] = c;
  }
  field[0] = static_cast<unsigned char>(n);
}

// A NUL-terminated field of size bytes: terminated within it (cut at a whole
// character), and without what a preset line cannot hold when singleLine.
void SettleCString(char* field, size_t size, bool singleLine) {
  size_t length = strnlen(field, size);
  // With no NUL inside size bytes, the text is cut to whole characters within size - 1 bytes so
  // the terminator fits.
  if (length == size) length = WholeUtf8Prefix(field, size - 1);
  field[length] = '\0';
  if (!singleLine) return;
  size_t n = 0;
  for (size_t i = 0; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(field[i]);
    // This buffer counts from 0, so the last kept byte is field[n - 1], not field[n] as in
    // DropLineBreaks.
    if (DropsFromLine(c, n > 0 ? static_cast<unsigned char>(field[n - 1]) : 0)) continue;
    field[n++] = static_cast<char>(c);
  }
  field[n] = '\0';
}

void ClampNumber(void* record, const ParamField& f, double scale) {
  double v = FieldNumber(record, f);
  switch (f.unit) {
    // Scales and ratios are stored as fractions of the percentage range: a range of 10 to 400
    // bounds the stored value to 0.1 to 4.0.
    case FieldUnit::kScale: v = ClampReal(v, f.min / 100, f.max / 100, f.defaultValue); break;
    case FieldUnit::kRatio: v = ClampReal(v, f.min / 100, f.max / 100, f.defaultValue); break;
    case FieldUnit::kScaledLength:
    case FieldUnit::kScaledPoints: {
      // A built-in value can lie outside the range at a large scale.
      const double lo = f.min / scale, hi = f.max / scale;
      v = ClampReal(v, lo, hi, InRange(f.defaultValue, lo, hi));
      break;
    }
    case FieldUnit::kScaledSize:
    case FieldUnit::kPlain: v = ClampReal(v, f.min, f.max, f.defaultValue); break;
    case FieldUnit::kChoice:
      // A choice out of range takes the default rather than the nearer bound.
      if (v < f.min || v > f.max) v = f.defaultValue;
      break;
    // Any nonzero flag becomes 1.
    case FieldUnit::kFlag: v = v != 0 ? 1 : 0; break;
    case FieldUnit::kNone: return;
  }
  SetFieldNumber(record, f, v);
}

}  // namespace

// --- the rows' values

const ParamField* FindField(const ParamFieldTable& fields, FieldRole role) {
  // kNone never matches, so fields without a role are never found. With duplicate roles, the first
  // field wins.
  if (role == FieldRole::kNone) return nullptr;
  for (const ParamField& f : fields)
    if (f.role == role) return &f;
  return nullptr;
}

const ParamField* FindFieldByKey(const ParamFieldTable& fields, char key) {
  for (const ParamField& f : fields)
    if (f.key == key) return &f;
  return nullptr;
}

const ParamField* FindFieldByControl(const ParamFieldTable& fields, int controlId) {
  // Control id 0 means the field has no control.
  if (controlId == 0) return nullptr;
  for (const ParamField& f : fields)
    if (f.controlId == controlId) return &f;
  return nullptr;
}

double FieldNumber(const void* record, const ParamField& f) {
  // A size that does not fit, or a text field, reads as 0.
  if (!FieldFits(f.type, f.size)) return 0;
  switch (f.type) {
    case FieldType::Flag: return *At<int32_t>(record, f);
    case FieldType::Short: return *At<int16_t>(record, f);
    case FieldType::Real: return *At<double>(record, f);
    case FieldType::LengthPrefixed:
    case FieldType::CString: return 0;
  }
  return 0;
}

void SetFieldNumber(void* record, const ParamField& f, double value) {
  if (!IsNumeric(f)) return;
  switch (f.type) {
    // Values are saturated to the storage type before conversion, then truncated: 40000.7 stored
    // in a Short becomes 32767.
    case FieldType::Flag: *At<int32_t>(record, f) = static_cast<int32_t>(ClampReal(value, INT32_MIN, INT32_MAX, 0)); break;
    case FieldType::Short: *At<int16_t>(record, f) = static_cast<int16_t>(ClampReal(value, INT16_MIN, INT16_MAX, 0)); break;
    case FieldType::Real: *At<double>(record, f) = value; break;
    case FieldType::LengthPrefixed:
    case FieldType::CString: break;
  }
}

unsigned char* FieldText(void* record, const ParamField& f) {
  // Only length-prefixed texts are returned; NUL-terminated texts give null here.
  return f.type == FieldType::LengthPrefixed && FieldFits(f.type, f.size) ? At<unsigned char>(record, f) : nullptr;
}

const unsigned char* FieldText(const void* record, const ParamField& f) {
  return f.type == FieldType::LengthPrefixed && FieldFits(f.type, f.size) ? At<unsigned char>(record, f) : nullptr;
}

std::string FieldTextValue(const void* record, const ParamField& f) {
  if (!FieldFits(f.type, f.size)) return std::string();
  if (f.type == FieldType::LengthPrefixed) return std::string(LengthPrefixedView(At<unsigned char>(record, f)));
  if (f.type == FieldType::CString) {
    const char* text = At<char>(record, f);
    // At most size - 1 bytes are read, even when no terminator is present.
    return std::string(text, strnlen(text, f.size - 1));
  }
  return std::string();
}

bool StoreFieldText(void* record, const ParamField& f, std::string_view text) {
  if (!IsTextField(f) || !FieldFits(f.type, f.size)) return false;
  // One byte of a length-prefixed field holds the length, so 255 bytes of text fit; a
  // NUL-terminated field keeps one byte for the NUL. A longer text is cut at a whole UTF-8
  // character.
  const size_t room = f.type == FieldType::LengthPrefixed ? 255 : f.size - 1;
  const size_t n = text.size() > room ? WholeUtf8Prefix(text.data(), room) : text.size();
  if (f.type == FieldType::LengthPrefixed) {
    StoreLengthPrefixed(At<unsigned char>(record, f), text.substr(0, n));
  } else {
    char* field = At<char>(record, f);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
  }
  return true;
}

// The first kScale field decides. A missing, zero, negative or NaN scale counts as 1.0, so
// dividing by it is always defined.
double RecordScale(const void* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields)
    if (f.unit == FieldUnit::kScale) {
      const double s = FieldNumber(record, f);
      return s > 0 ? s : 1.0;
    }
  return 1.0;
}

void FillFieldDefaults(void* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields) {
    // Fields marked kFieldNoDefault, texts without defaultText, and numbers with unit kNone keep
    // their contents.
    if (f.options & kFieldNoDefault) continue;
    if (IsTextField(f)) {
      if (f.defaultText != nullptr) StoreFieldText(record, f, f.defaultText);
    } else if (f.unit != FieldUnit::kNone) {
      SetFieldNumber(record, f, f.defaultValue);
    }
  }
}

void ClampFields(void* record, const ParamFieldTable& fields) {
  // Lengths are bounded at the record's scale: the scale comes first.
  for (const ParamField& f : fields)
    if (f.unit == FieldUnit::kScale) ClampNumber(record, f, 1.0);
  // Read only after the scale field has been clamped, so the length bounds use the settled scale.
  const double scale = RecordScale(record, fields);
  for (const ParamField& f : fields) {
    if (f.unit == FieldUnit::kScale) continue;
    // Length-prefixed texts change only when single-line, while NUL-terminated texts are always
    // terminated within their size.
    if (unsigned char* text = FieldText(record, f)) {
      if (f.options & kFieldSingleLine) DropLineBreaks(text);
    } else if (f.type == FieldType::CString) {
      if (FieldFits(f.type, f.size)) SettleCString(At<char>(record, f), f.size, (f.options & kFieldSingleLine) != 0);
    } else {
      ClampNumber(record, f, scale);
    }
  }
}

// --- the controller's setters

bool SetFieldFromPanel(void* record, const ParamFieldTable& fields, const ParamField& f, double& value) {
  // value is in and out: it is clamped to the panel range and converted for storage, and the
  // caller gets the clamped value. For kScaledLength with a range of 1 to 100 at scale 2, 150
  // becomes 100 and 50 is stored.
  const double s = RecordScale(record, fields);
  switch (f.unit) {
    case FieldUnit::kScale:
      value = InRange(value, f.min, f.max);
      SetFieldNumber(record, f, value / 100);
      return true;
    case FieldUnit::kRatio:
      value = InRange(value, f.min, f.max);
      SetFieldNumber(record, f, value / 100);
      return true;
    case FieldUnit::kScaledLength:
    case FieldUnit::kScaledPoints:
      value = InRange(value, f.min, f.max);
      SetFieldNumber(record, f, value / s);
      return true;
    case FieldUnit::kScaledSize:
      // The size's range moves with the scale.
      value = InRange(value, f.min * s, f.max * s);
      SetFieldNumber(record, f, value / s);
      return true;
    case FieldUnit::kPlain:
    case FieldUnit::kChoice:
    case FieldUnit::kFlag:
      value = InRange(value, f.min, f.max);
      SetFieldNumber(record, f, value);
      return true;
    case FieldUnit::kNone:
      // Fields without a unit are neither changed nor stored.
      return false;
  }
  return false;
}

// Inverts the storage conversions: a stored scale of 0.5 reads as 50, and a stored length of 50 at
// scale 2 reads as 100.
double FieldPanelValue(const void* record, const ParamFieldTable& fields, const ParamField& f) {
  const double v = FieldNumber(record, f);
  switch (f.unit) {
    case FieldUnit::kScale:
    case FieldUnit::kRatio: return v * 100;
    case FieldUnit::kScaledPoints:
    case FieldUnit::kScaledLength:
    case FieldUnit::kScaledSize: return v * RecordScale(record, fields);
    default: return v;
  }
}

// --- tags

namespace {

// The field's text in Shift-JIS (characters without a Shift-JIS form become
// the host's substitute), at most 255 bytes of whole characters.
ResultCode WriteShiftJisTwin(ArtHandle group, const void* record, const ParamField& f) {
  const std::string text = FieldTextValue(record, f);
  char sjis[kTagTextMax + 1];
  // At most kTagTextMax bytes of whole characters are copied, and the terminator fits because the
  // buffer has one more byte.
  const size_t n = WholeUtf8Prefix(text.data(), text.size() < kTagTextMax ? text.size() : kTagTextMax);
  std::memcpy(sjis, text.data(), n);
  sjis[n] = '\0';
  Utf8ToShiftJisInPlace(sjis, 0);
  const char key[2] = {f.shiftJisTagKey, '\0'};
  const ResultCode r = sAITag->SetStringTag(group, key, sjis);
  // A refused twin is ignored, so the field's own tag still counts as written.
  return r == kTagRefusedErr ? 0 : r;
}

// A missing text read from its Shift-JIS twin, converted to UTF-8.
ResultCode ReadShiftJisTwin(ParamTagReader& tags, void* record, const ParamField& f) {
  // Each Shift-JIS byte becomes at most three UTF-8 bytes, so three times the tag room, plus the
  // NUL, holds the converted text.
  char text[3 * kTagTextMax + 1];
  if (ResultCode r = tags.Text(f.shiftJisTagKey, text, kTagTextMax + 1, TagTextEncoding::kShiftJis)) return r;
  ShiftJisToUtf8InPlace(text, sizeof text - 1);
  StoreFieldText(record, f, std::string_view(text, strnlen(text, sizeof text - 1)));
  return 0;
}

}  // namespace

ResultCode WriteFieldTags(ArtHandle group, const void* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields) {
    // A badly sized field ends the write, leaving the tags of the earlier fields in place.
    if (!FieldFits(f.type, f.size)) return kBadParameterErr;
    const char key[2] = {TagKeyOf(f), '\0'};
    ResultCode r = 0;
    switch (f.type) {
      case FieldType::Flag: r = SetFlagTag(group, key, *At<int32_t>(record, f)); break;
      case FieldType::Short: r = SetShortTag(group, key, *At<int16_t>(record, f)); break;
      case FieldType::Real: r = SetRealTag(group, key, *At<double>(record, f)); break;
      case FieldType::LengthPrefixed:
        r = (f.options & kFieldOptionalTag) ? SetOptionalLengthPrefixedTag(group, key, At<unsigned char>(record, f))
                                            : SetLengthPrefixedTag(group, key, At<unsigned char>(record, f));
        break;
      case FieldType::CString:
        r = SetCStringTag(group, key, FieldTextValue(record, f).c_str());
        // A refused NUL-terminated text is forgiven only for optional tags.
        if (r == kTagRefusedErr && (f.options & kFieldOptionalTag)) r = 0;
        break;
    }
    // The Shift-JIS twin is written only after the field's own tag succeeded, and only for text
    // fields that have a twin key.
    if (r == 0 && f.shiftJisTagKey != 0 && IsTextField(f)) r = WriteShiftJisTwin(group, record, f);
    if (r != 0) return r;
  }
  return 0;
}

ResultCode ReadFieldTag(ParamTagReader& tags, void* record, const ParamField& f, bool* fromShiftJisTwin) {
  constexpr double kAny = std::numeric_limits<double>::max();
  // Cleared first, so the flag is true only when the twin actually supplied the text.
  if (fromShiftJisTwin != nullptr) *fromShiftJisTwin = false;
  if (!FieldFits(f.type, f.size)) return kBadParameterErr;
  const char key = TagKeyOf(f);
  ResultCode r = 0;
  switch (f.type) {
    // Numeric tags return at once and never fall back to a twin.
    case FieldType::Flag: return tags.Flag(key, At<int32_t>(record, f));
    case FieldType::Short:
      return tags.Short(key, At<int16_t>(record, f), std::numeric_limits<int16_t>::min(),
                        std::numeric_limits<int16_t>::max());
    case FieldType::Real:
      // In tags that are not current, a real marked kFieldLegacyFixed is stored as text and
      // converted by LegacyFixedValue.
      if ((f.options & kFieldLegacyFixed) && !tags.IsCurrent()) {
        char text[kTagTextMax + 1];
        if (ResultCode s = tags.Text(key, text, sizeof text)) return s;
        *At<double>(record, f) = LegacyFixedValue(text);
        return 0;
      }
      return tags.Real(key, At<double>(record, f), -kAny, kAny);
    case FieldType::LengthPrefixed: r = tags.LengthPrefixed(key, At<unsigned char>(record, f)); break;
    case FieldType::CString: r = tags.Text(key, At<char>(record, f), f.size); break;
  }
  // The twin is read only when the tag itself is missing and a twin key exists; any other error is
  // returned unchanged.
  if (r != kTagNotFoundErr || f.shiftJisTagKey == 0) return r;
  r = ReadShiftJisTwin(tags, record, f);
  if (r == 0 && fromShiftJisTwin != nullptr) *fromShiftJisTwin = true;
  return r;
}

// --- the previous version's binary record

int32_t LegacyInt32(const unsigned char* b) {
  // Little-endian bytes assembled unsigned and then cast, so FF FF FF FF gives -1.
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// Little-endian: 34 12 gives 0x1234.
int16_t LegacyInt16(const unsigned char* b) { return static_cast<int16_t>(b[0] | b[1] << 8); }

// Takes at most limit bytes, never more than 255, cut at a whole Shift-JIS character. The 768-byte
// buffer holds their UTF-8 form (255 × 3 + 1), and the output is cut at whole UTF-8 characters
// within capacity - 1 bytes.
void LegacyShiftJisText(const unsigned char* text, size_t limit, char* out, size_t capacity) {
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

namespace {

// The bytes the field occupies in the old record: a text is its length byte plus legacyLimit
// bytes.
size_t LegacyWidth(const ParamField& f) {
  switch (f.legacy) {
    case LegacyValue::kInt16: return 2;
    case LegacyValue::kInt32:
    case LegacyValue::kFloat:
    case LegacyValue::kFixed: return 4;
    case LegacyValue::kShiftJisText:
    case LegacyValue::kBytesText:
    case LegacyValue::kShiftJisCString: return 1 + static_cast<size_t>(f.legacyLimit);
    case LegacyValue::kNone: return 0;
  }
  return 0;
}

// A length-prefixed text of the old record, at most f.legacyLimit bytes.
void ReadLegacyText(const unsigned char* at, const ParamField& f, unsigned char* field) {
  size_t n = at[0];
  // The stored length byte is trusted only up to the field's old limit.
  if (n > f.legacyLimit) n = f.legacyLimit;
  if (f.legacy == LegacyValue::kBytesText) {
    // Host font names are plain bytes; only the length is bounded.
    if (n > 255) n = 255;
    field[0] = static_cast<unsigned char>(n);
    std::memcpy(field + 1, at + 1, n);
    return;
  }
  unsigned char text[256];
  std::memcpy(text, at + 1, n);
  text[n] = 0;
  char utf8[256];
  LegacyShiftJisText(text, n, utf8, sizeof utf8);
  StoreLengthPrefixed(field, utf8);
}

}  // namespace

void ReadLegacyFields(const unsigned char* bytes, size_t size, void* record, const ParamFieldTable& fields) {
  for (const ParamField& f : fields) {
    if (f.legacy == LegacyValue::kNone || !FieldFits(f.type, f.size)) continue;
    // A field whose old slot runs past the given bytes keeps its value: offset 100 with width 4 in
    // a 102-byte block is skipped.
    if (static_cast<size_t>(f.legacyOffset) + LegacyWidth(f) > size) continue;
    const unsigned char* at = bytes + f.legacyOffset;
    switch (f.legacy) {
      case LegacyValue::kInt32: SetFieldNumber(record, f, LegacyInt32(at)); break;
      case LegacyValue::kInt16: SetFieldNumber(record, f, LegacyInt16(at)); break;
      case LegacyValue::kFloat: {
        // The four bytes are reinterpreted as an IEEE float through memcpy.
        const uint32_t bits = static_cast<uint32_t>(LegacyInt32(at));
        float v;
        std::memcpy(&v, &bits, sizeof v);
        SetFieldNumber(record, f, v);
        break;
      }
      // A 16.16 fixed-point value: 0x00018000 gives 1.5.
      case LegacyValue::kFixed: SetFieldNumber(record, f, LegacyInt32(at) / 65536.0); break;
      case LegacyValue::kShiftJisText:
      case LegacyValue::kBytesText:
        if (unsigned char* text = FieldText(record, f)) ReadLegacyText(at, f, text);
        break;
      case LegacyValue::kShiftJisCString: {
        char utf8[768];
        // The old NUL-terminated Shift-JIS text is read up to its NUL or legacyLimit, then stored
        // as UTF-8 cut at whole characters.
        LegacyShiftJisText(at, f.legacyLimit, utf8, sizeof utf8);
        StoreFieldText(record, f, utf8);
        break;
      }
      case LegacyValue::kNone: break;
    }
  }
}
