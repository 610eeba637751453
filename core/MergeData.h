// What the data merge asks of a barcode kind: put a record field's text into
// the kind's parameter record by the kind's own rule, and build the checked
// record in place of a template. Each kind points its units' mergeData at one
// MergeDataUnits (core/BarcodeKindUnits.h); the merge itself
// (typesetting/BarcodeFromData.h) knows no kind.
//
// A kind added later gives the merge one line where it registers its units:
//   units.mergeData = &<its MergeDataUnits>;
// The simple 1D kinds take WholeTextMergeUnits<Record, Build>() (the field's
// first 255 bytes as the record's `data`), kinds with a second data field
// MainAndSecondMergeUnits<Record, &Record::field, Build>() (the "&" rule);
// any other rule writes its own fill function. The record type must have a
// `replacedArt` member; Build is the kind's BuildArt(record, placement,
// fromDataMerge). The data check is the units' checkData.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ResultCodes.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/ArtTypes.h"

// The most bytes a 1D record field takes from the merge.
constexpr size_t kMergeOneDimensionalBytes = 255;

// A record field's text as the merge hands it to a kind: UTF-8, whole.
struct MergeDataText {
  std::string_view text;
  // The data file was Shift-JIS: its "\" was the yen sign (the book's price).
  bool fromShiftJisFile = false;
};

struct MergeDataUnits {
  // Puts text into record's data fields by the kind's rule: 0, or -1 when the
  // text cannot be the kind's data at all (the merge then reports invalid
  // data and builds nothing).
  ResultCode (*fill)(void* record, const MergeDataText& text);
  // Where the record keeps the art a build from merge data replaces.
  ArtHandle* (*replacedArt)(void* record);
  // Builds the record's checked data at placement.
  ResultCode (*buildArt)(void* record, const RealMatrix& placement, int32_t fromDataMerge);
  // The way back: the record's data as one field text (UTF-8) that fill
  // would take apart into the same data, for tables made from a template
  // barcode. 0, or -1 when the data cannot be given as text.
  ResultCode (*dataText)(const void* record, std::string* out);
  // 1 when the data carry a check character of the user's own (numbering
  // them on would leave it wrong); null: never.
  int (*userCheckDigit)(const void* record);
};

// The text's first 255 bytes at most, ending at a whole UTF-8 character.
std::string_view OneDimensionalMergeText(std::string_view text);

// The "&" rule: until the first single "&" every byte is main data, from it
// on every byte is second data ("&" included); the "&" itself is dropped.
// "&&" stands for one "&" in the main data, except at the very start, where
// "&" always splits. Either part may be left empty.
struct MergeTextParts {
  std::string main;
  std::string second;
};
MergeTextParts SplitAtSingleAmpersand(std::string_view text);

// text into a length-prefixed field, cut to 255 bytes at a whole UTF-8
// character.
void StoreMergeText(unsigned char* field, std::string_view text);

// The reverse of SplitAtSingleAmpersand: main with every "&" doubled, then,
// when second is not empty, "&" and second.
std::string JoinAtSingleAmpersand(std::string_view main, std::string_view second);

// A 2D kind's data text as UTF-8: converted from Shift-JIS when the record
// keeps it so. -1 when a byte sequence is no Shift-JIS text.
ResultCode TwoDMergeTextToUtf8(const char* data, size_t capacity, bool shiftJis, std::string* out);

// --- the shared rules as units

template <typename Record, ResultCode (*Build)(Record*, const RealMatrix&, int32_t)>
struct MergeUnitsBase {
  static ArtHandle* ReplacedArt(void* record) { return &static_cast<Record*>(record)->replacedArt; }
  static ResultCode BuildArt(void* record, const RealMatrix& placement, int32_t fromDataMerge) {
    return Build(static_cast<Record*>(record), placement, fromDataMerge);
  }
};

// A kind's own test of a record (user check digit, second field in use).
template <typename Record>
using MergeRecordTest = int (*)(const Record&);

// The tests a kind without its own takes: no check character of the user's,
// every second field in use.
template <typename Record>
int NoUserCheckDigit(const Record&) {
  return 0;
}
template <typename Record>
int AlwaysSecondField(const Record&) {
  return 1;
}

// The units' userCheckDigit for a kind's test.
template <typename Record, MergeRecordTest<Record> Test>
int MergeUserCheckDigit(const void* record) {
  return Test(*static_cast<const Record*>(record));
}

// The record's `data` := the first 255 bytes of the text.
template <typename Record, ResultCode (*Build)(Record*, const RealMatrix&, int32_t),
          MergeRecordTest<Record> UserCheck = &NoUserCheckDigit<Record>>
const MergeDataUnits* WholeTextMergeUnits() {
  using Base = MergeUnitsBase<Record, Build>;
  static const MergeDataUnits units{
      [](void* record, const MergeDataText& text) -> ResultCode {
        StoreMergeText(static_cast<Record*>(record)->data, OneDimensionalMergeText(text.text));
        return 0;
      },
      &Base::ReplacedArt, &Base::BuildArt,
      [](const void* record, std::string* out) -> ResultCode {
        out->assign(LengthPrefixedView(static_cast<const Record*>(record)->data));
        return 0;
      },
      &MergeUserCheckDigit<Record, UserCheck>};
  return &units;
}

// The "&" rule over the first 255 bytes: `data` and Second (the add-on or
// the composite data). HasSecond tells whether the record's symbol uses the
// second field; one it does not use is not written back.
template <typename Record, LengthPrefixed256 Record::*Second, ResultCode (*Build)(Record*, const RealMatrix&, int32_t),
          MergeRecordTest<Record> HasSecond = &AlwaysSecondField<Record>,
          MergeRecordTest<Record> UserCheck = &NoUserCheckDigit<Record>>
const MergeDataUnits* MainAndSecondMergeUnits() {
  using Base = MergeUnitsBase<Record, Build>;
  static const MergeDataUnits units{
      [](void* record, const MergeDataText& text) -> ResultCode {
        Record* r = static_cast<Record*>(record);
        const MergeTextParts parts = SplitAtSingleAmpersand(OneDimensionalMergeText(text.text));
        StoreMergeText(r->data, parts.main);
        StoreMergeText(r->*Second, parts.second);
        return 0;
      },
      &Base::ReplacedArt, &Base::BuildArt,
      [](const void* record, std::string* out) -> ResultCode {
        const Record* r = static_cast<const Record*>(record);
        const bool second = HasSecond(*r) != 0;
        *out = JoinAtSingleAmpersand(LengthPrefixedView(r->data),
                                     second ? LengthPrefixedView(r->*Second) : std::string_view());
        return 0;
      },
      &MergeUserCheckDigit<Record, UserCheck>};
  return &units;
}

// A 2D kind's whole data text as its record keeps it: UTF-8 as it is, or
// (shiftJis) converted to Shift-JIS, into out (capacity bytes, terminated).
// -1 (out unchanged) when it does not fit whole or a character has no
// Shift-JIS form: a merged symbol never carries a cut or altered text.
ResultCode StoreTwoDMergeText(std::string_view utf8, bool shiftJis, char* out, size_t capacity);

// A 2D kind's `data` := the whole text, in the record's encoding (ShiftJis
// tells whether the record keeps Shift-JIS).
template <typename Record, bool (*ShiftJis)(const Record&), ResultCode (*Build)(Record*, const RealMatrix&, int32_t),
          MergeRecordTest<Record> UserCheck = &NoUserCheckDigit<Record>>
const MergeDataUnits* WholeTwoDTextMergeUnits() {
  using Base = MergeUnitsBase<Record, Build>;
  static const MergeDataUnits units{
      [](void* record, const MergeDataText& text) -> ResultCode {
        Record* r = static_cast<Record*>(record);
        return StoreTwoDMergeText(text.text, ShiftJis(*r), r->data, sizeof r->data) != 0 ? -1 : 0;
      },
      &Base::ReplacedArt, &Base::BuildArt,
      [](const void* record, std::string* out) -> ResultCode {
        const Record* r = static_cast<const Record*>(record);
        return TwoDMergeTextToUtf8(r->data, sizeof r->data, ShiftJis(*r), out);
      },
      &MergeUserCheckDigit<Record, UserCheck>};
  return &units;
}
