// The book code record's rows, and the record as art tags, as a preset
// record and from the previous version's binary record. Everything read back
// is outside input: each field is brought into its range before the record
// is used.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "barcode/eanupc/BOOKUnits.h"
#include "core/ArtTags.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/CharHelpers.h"
#include "core/TextHelpers.h"
#include "presets/PresetFields.h"

namespace {

// The previous version kept no margins; these are its fixed ones.
constexpr double kLegacyMargins[4] = {3, 3, 0.33, 4.33};
// The previous version measured the ISBN text from another corner.
constexpr double kLegacyTextXOffset = 8.9716535;   // 3.165 mm
constexpr double kLegacyTextYOffset = -0.9354331;  // 0.33 mm
constexpr char kOlderMarker[] = "QLT_kwdrp_TOSHO__";
constexpr char kYenSign[] = "\xC2\xA5";

ParamFieldTable MakeFields() {
  static const Params_BOOK r{};
  using F = FieldType;
  using R = FieldRole;
  using L = LegacyValue;
  const uint8_t fixed = kFieldLegacyFixed;
  return {
      FieldOf<F::Flag>(r, 'A', r.showISBNText).Flag(1).Shown(1130).Legacy(L::kInt32, 104),
      FieldOf<F::Flag>(r, 'B', r.showLowerSymbol).Flag(1).Shown(1139).Legacy(L::kInt32, 108),
      FieldOf<F::Real>(r, 'C', r.scaleFactor).As(R::kScale).Scale(10, 1000, 1.0).Shown(1032).Legacy(L::kFloat, 112),
      FieldOf<F::Real>(r, 'F', r.barWidthCorrection).As(R::kBarWidthCorrection).Plain(-1000, 1000, 0).Shown(1068).Legacy(L::kFloat, 1908),
      FieldOf<F::Real>(r, 'G', r.barHeight).As(R::kBarHeight).Length(0, 1000, 11).Shown(1039).Legacy(L::kFloat, 1912),
      FieldOf<F::Real>(r, 'H', r.leftMargin).As(R::kLeftMargin).Length(0, 1000, kLegacyMargins[0]).Shown(1055),
      FieldOf<F::Real>(r, 'I', r.rightMargin).As(R::kRightMargin).Length(0, 1000, kLegacyMargins[1]).Shown(1057),
      FieldOf<F::Real>(r, 'J', r.topMargin).As(R::kTopMargin).Length(0, 1000, kLegacyMargins[2]).Shown(1060),
      FieldOf<F::Real>(r, 'K', r.bottomMargin).As(R::kBottomMargin).Length(0, 1000, kLegacyMargins[3]).Shown(1062),
      FieldOf<F::Real>(r, 'L', r.symbolGap).As(R::kSymbolGap).Length(0, 1000, 10).Shown(1052).Legacy(L::kFloat, 1932),
      FieldOf<F::Flag>(r, 'M', r.transparentBackground).As(R::kTransparentBackground).Flag(1).Shown(1028).Legacy(L::kInt32, 1936),
      // The ISBN text's font follows the digits' font: set by the kind.
      FieldOf<F::Real>(r, 'N', r.isbnTextFont.size, fixed | kFieldNoDefault).Size(1, 129.6, 1).Shown(1151).Legacy(L::kFixed, 1940),
      FieldOf<F::Short>(r, 'O', r.isbnTextAlignment).Choice(0, 4, 1).Shown(1152).Legacy(L::kInt16, 1944),
      FieldOf<F::Flag>(r, 'P', r.isbnTwoLines).Flag(1).Shown(1029).Legacy(L::kInt32, 1948),
      // The previous version kept a leading in points: converted by the kind.
      FieldOf<F::Real>(r, 'Q', r.isbnLineSpacing, fixed).Plain(2, 10000, 200).Shown(1036),
      FieldOf<F::Real>(r, 'R', r.isbnTextX, fixed).Points(-1000, 1000, 123.83).Shown(1154).Legacy(L::kFixed, 1956),
      FieldOf<F::Real>(r, 'S', r.isbnTextY, fixed).Points(-1000, 1000, -8.83).Shown(1155).Legacy(L::kFixed, 1960),
      FieldOf<F::Real>(r, 'T', r.isbnTracking, fixed).Plain(-1000, 10000, 0).Shown(1157).Legacy(L::kFixed, 1964),
      FieldOf<F::Real>(r, 'U', r.isbnHorizontalScale, fixed).Plain(2, 10000, 100).Shown(1163).Legacy(L::kFixed, 1968),
      FieldOf<F::Short>(r, 'V', r.font.fontIndex, kFieldNoDefault).As(R::kFontIndex).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 1972),
      FieldOf<F::LengthPrefixed>(r, 'W', r.font.fontName, kFieldSingleLine).As(R::kFontName).Text("").Legacy(L::kBytesText, 1974, 255),
      FieldOf<F::Real>(r, 'X', r.font.size, fixed | kFieldNoDefault).As(R::kTextSize).Size(1, 129.6, 1).Shown(1078).Legacy(L::kFixed, 2232),
      FieldOf<F::Short>(r, 'Y', r.textAlignment).As(R::kTextAlignment).Choice(0, 4, 0).Shown(1081).Legacy(L::kInt16, 2236),
      FieldOf<F::Real>(r, 'Z', r.textVerticalPosition).As(R::kTextVerticalPosition).Length(-1000, 1000, 4).Shown(1083).Legacy(L::kFloat, 2240),
      FieldOf<F::Real>(r, 'a', r.tracking, fixed).As(R::kTracking).Plain(-1000, 10000, 0).Shown(1086).Legacy(L::kFixed, 2244),
      FieldOf<F::Real>(r, 'b', r.horizontalScale, fixed).As(R::kHorizontalScale).Plain(2, 10000, 100).Shown(1089).Legacy(L::kFixed, 2248),
      FieldOf<F::LengthPrefixed>(r, 'c', r.isbn, kFieldOptionalTag | kFieldSingleLine).As(R::kData).Text("4-77777-123").Legacy(L::kShiftJisText, 116, 62),
      // Also written in Shift-JIS as "d" for older readers.
      FieldOf<F::LengthPrefixed>(r, 'm', r.priceCode, kFieldOptionalTag | kFieldSingleLine).ShiftJisTwin('d').Text("C2000 \xC2\xA5" "1234E").Legacy(L::kShiftJisText, 628, 62),
      FieldOf<F::LengthPrefixed>(r, 'e', r.upperPrefix, kFieldSingleLine).Text("978").Legacy(L::kShiftJisText, 884, 62),
      FieldOf<F::LengthPrefixed>(r, 'f', r.lowerPrefix, kFieldSingleLine).Text("192").Legacy(L::kShiftJisText, 1140, 62),
      // The previous version named the form by its record's kind: set by the kind.
      FieldOf<F::Short>(r, 'g', r.isbnMode).Choice(-1, 1, -1),
      FieldOf<F::Flag>(r, 'h', r.showPriceText).Flag(1).Shown(1131).Legacy(L::kInt32, 104),
      FieldOf<F::Flag>(r, 'i', r.showUpperSymbol).Flag(1).Shown(1135).Legacy(L::kInt32, 108),
      FieldOf<F::Flag>(r, 'j', r.outlineText).As(R::kOutlineText).Flag(0).Shown(1027),
      FieldOf<F::Short>(r, 'k', r.isbnTextFont.fontIndex, kFieldNoDefault).Choice(-1, INT16_MAX, -1).Legacy(L::kInt16, 1972),
      FieldOf<F::LengthPrefixed>(r, 'l', r.isbnTextFont.fontName, kFieldSingleLine | kFieldNoDefault).Text("").Legacy(L::kBytesText, 1974, 255),
  };
}

// '\' and 'Y' stood for the yen sign in the older Shift-JIS price code; the
// result stays within 255 bytes, cut at a whole character.
void MapYenMarks(unsigned char* priceCode) {
  std::string mapped;
  for (char c : LengthPrefixedView(priceCode)) {
    if (c == '\\' || c == 'Y') mapped += kYenSign;
    else mapped += c;
  }
  if (mapped.size() > 255) mapped.resize(WholeUtf8Prefix(mapped.data(), 255));
  StoreLengthPrefixed(priceCode, mapped);
}

// A leading in points as a percentage of the ISBN text size; 200 when
// that is outside the panel's range.
double LineSpacingOfLeading(double leading, double size) {
  const double percent = size != 0 ? leading / size * 100 : std::numeric_limits<double>::quiet_NaN();
  return std::isfinite(percent) && percent >= 2 && percent <= 10000 ? percent : 200;
}

bool InChoice(const ParamField& f, double value) { return value >= f.min && value <= f.max; }

void RemoveISBNWord(unsigned char* isbn) {
  const std::string_view text = LengthPrefixedView(isbn);
  if (text.substr(0, 4) == "ISBN") StoreLengthPrefixed(isbn, std::string(text.substr(4)));
}

// Every key after c and m, in reading order; the first failure is returned.
ResultCode ReadFields(ParamTagReader& tags, bool olderMarker, Params_BOOK* r) {
  const bool legacy = !tags.IsCurrent();
  for (const ParamField& f : BOOKFields()) {
    ResultCode s = 0;
    switch (f.key) {
      case 'c':
      case 'm':
        continue;  // read first, by the caller
      case 'H':
      case 'I':
      case 'J':
      case 'K':
        if (legacy) {
          SetFieldNumber(r, f, f.defaultValue);
          continue;
        }
        s = ReadFieldTag(tags, r, f);
        break;
      case 'Q':
        s = ReadFieldTag(tags, r, f);
        if (s == 0 && legacy) r->isbnLineSpacing = LineSpacingOfLeading(r->isbnLineSpacing, r->isbnTextFont.size);
        break;
      case 'R':
        s = ReadFieldTag(tags, r, f);
        if (s == 0 && legacy) r->isbnTextX += kLegacyTextXOffset;
        break;
      case 'S':
        s = ReadFieldTag(tags, r, f);
        if (s == 0 && legacy) r->isbnTextY += kLegacyTextYOffset;
        break;
      // Keys that may be missing.
      case 'g':
        // A stored "none chosen" (also a value out of range) is the ISBN-13
        // form: settled once the record is clamped.
        if (ReadFieldTag(tags, r, f) != 0) r->isbnMode = olderMarker ? 1 : 0;
        else if (!InChoice(f, r->isbnMode)) r->isbnMode = -1;
        if (r->isbnMode == -1) r->isbnMode = 1;
        continue;
      case 'h':
        if (ReadFieldTag(tags, r, f) != 0) r->showPriceText = r->showISBNText;
        continue;
      case 'i':
        if (ReadFieldTag(tags, r, f) != 0) r->showUpperSymbol = r->isbnMode == 1 ? 1 : r->showLowerSymbol;
        continue;
      case 'j':
        if (ReadFieldTag(tags, r, f) != 0) r->outlineText = 0;
        continue;
      case 'k':
      case 'l':
        if (legacy) {
          // The previous version had one font for both texts.
          r->isbnTextFont.fontIndex = r->font.fontIndex;
          CopyLengthPrefixed(r->font.fontName, r->isbnTextFont.fontName);
          continue;
        }
        s = ReadFieldTag(tags, r, f);
        break;
      default:
        s = ReadFieldTag(tags, r, f);
    }
    if (s != 0) return s;
  }
  return 0;
}

}  // namespace

const ParamFieldTable& BOOKFields() {
  static const ParamFieldTable table = MakeFields();
  return table;
}

namespace book {

void ClampToRanges(Params_BOOK* r) { ClampFields(r, BOOKFields()); }

// --- tags

ResultCode WriteParamTags(ArtHandle group, const Params_BOOK* r) {
  if (group == nullptr || r == nullptr) return 0;
  if (ResultCode s = WriteKindMarkerTag(group, kBookBarcodeKind)) return s;
  return WriteFieldTags(group, r, BOOKFields());
}

ResultCode ReadParamTags(ArtHandle group, Params_BOOK* r) {
  if (group == nullptr || r == nullptr) return 0;
  ParamTagReader tags;
  if (ResultCode s = tags.Open(group, kBookBarcodeKind)) return s;
  ForgetSymbolDataOwner(r);
  const bool olderMarker = std::strcmp(tags.MarkerKey(), kOlderMarker) == 0;
  // Without the ISBN or the price code the rest is still read: the user is
  // told that the code could not be restored completely.
  bool missing = false;
  ResultCode status = 0;
  for (char key : {'c', 'm'}) {
    const ParamField& f = *FindFieldByKey(BOOKFields(), key);
    bool fromShiftJis = false;
    const ResultCode s = ReadFieldTag(tags, r, f, &fromShiftJis);
    if (s == kTagNotFoundErr) {
      missing = true;
    } else if (s != 0) {
      status = s;
      break;
    } else if (key == 'c' && !tags.IsCurrent()) {
      RemoveISBNWord(r->isbn);
    } else if (key == 'm' && fromShiftJis) {
      MapYenMarks(r->priceCode);
    }
  }
  if (status == 0) status = ReadFields(tags, olderMarker, r);
  ClampToRanges(r);
  // A failure of its own outranks the missing data: the record read so far
  // mixes two barcodes and the caller must not take it.
  if (status != 0) return status;
  return missing ? kResultRestoreIncomplete : 0;
}

// --- presets

ResultCode WritePresetRecord(PresetRecordText& text, const Params_BOOK* r) {
  AppendPresetNameLine(text, r->presetName);
  AppendFieldPresetValues(text, r, BOOKFields());
  return text.refused ? kResultIoError : 0;
}

void ReadPresetRecord(const PresetRecordText& text, Params_BOOK* r) {
  ForgetSymbolDataOwner(r);
  const std::string found = ReadFieldPresetValues(text, r, BOOKFields());
  auto has = [&](char key) { return found.find(key) != std::string::npos; };
  if (!has('m') && ReadPresetValue(text, "d", PresetValueType::LengthPrefixed, static_cast<void*>(r->priceCode),
                                   sizeof r->priceCode))
    MapYenMarks(r->priceCode);
  if (!has('g') || !InChoice(*FindFieldByKey(BOOKFields(), 'g'), r->isbnMode) || r->isbnMode == -1) r->isbnMode = 1;
  if (!has('h')) r->showPriceText = 1;
  if (!has('i')) r->showUpperSymbol = 1;
  if (!has('j')) r->outlineText = 0;
  if (!has('k')) r->isbnTextFont.fontIndex = r->font.fontIndex;
  if (!has('l')) CopyLengthPrefixed(r->font.fontName, r->isbnTextFont.fontName);
  ClampToRanges(r);
}

// --- the previous version's record

void ConvertLegacyParams(const LegacyBOOKRecord& legacy, Params_BOOK* r) {
  ForgetSymbolDataOwner(r);
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kBarcodeIdentities[BarcodeTypeOfKind(kBookBarcodeKind)].presetFile);
  LegacyShiftJisText(legacy.bytes + 32, 64, r->presetName, sizeof r->presetName);
  ReadLegacyFields(legacy.bytes, sizeof legacy.bytes, r, BOOKFields());
  // The record's kind named the ISBN form.
  r->isbnMode = std::strncmp(reinterpret_cast<const char*>(legacy.bytes), "VEXA_PST_TOSHO13", 32) == 0 ? 1 : 0;
  RemoveISBNWord(r->isbn);
  r->isbnLineSpacing = LineSpacingOfLeading(LegacyInt32(legacy.bytes + 1952) / 65536.0, r->isbnTextFont.size);
  r->isbnTextX += kLegacyTextXOffset;
  r->isbnTextY += kLegacyTextYOffset;
  r->leftMargin = kLegacyMargins[0];
  r->rightMargin = kLegacyMargins[1];
  r->topMargin = kLegacyMargins[2];
  r->bottomMargin = kLegacyMargins[3];
  r->outlineText = 0;
  ClampToRanges(r);
}

}  // namespace book
