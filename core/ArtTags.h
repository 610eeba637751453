// Barcode art tags: the role of each object of a barcode, the marker that
// names its kind, and its parameters; the writers and readers every kind's
// tag writer and reader use, and the walks that find the location element.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ResultCodes.h"
#include "core/VexaGlobals.h"
#include "sdk/DocumentTypes.h"

// BarcodeRoleTag: "Parent" on the group, "Loc" on the location element, ""
// on every other element and sub-group.
inline constexpr const char kBarcodeRoleTagKey[] = "QLT_kwdrp_Barcode";
inline constexpr const char kBarcodeRoleParent[] = "Parent";
inline constexpr const char kBarcodeRoleLoc[] = "Loc";
inline constexpr const char kBarcodeRoleElement[] = "";
// KindMarkerTag keys are this prefix, the kind's word and "__".
inline constexpr const char kKindMarkerPrefix[] = "QLT_kwdrp_";
// The marker value of the current tag format.
inline constexpr const char kCurrentMarkerValue[] = "VEXA4";
// Most bytes a 1D tag value carries.
constexpr size_t kTagTextMax = 255;
// Room for a marker or parameter key with its terminator.
constexpr size_t kTagKeyCapacity = 64;

// --- the kinds' parameter writers

// Role "Parent", then the WriteParamTags the kind registered with its units
// (core/BarcodeDispatch.h), given VexaGlobals::mergeBarcodeParams
// (fromDataMerge) or the kind's parameter slot. Kinds without units get the
// role tag only.
ResultCode WriteBarcodeTags(ArtHandle group, int16_t kind, int32_t fromDataMerge);

// --- writers

ResultCode SetShortTag(ArtHandle art, const char* key, int16_t value);       // "%hd"
ResultCode SetFlagTag(ArtHandle art, const char* key, int32_t value);        // "0" or "1"
ResultCode SetCStringTag(ArtHandle art, const char* key, const char* text);  // first 255 bytes, whole characters
ResultCode SetLengthPrefixedTag(ArtHandle art, const char* key, const unsigned char* lengthPrefixed);
// As SetLengthPrefixedTag, but the host refusing the value ("TGDT") counts as success.
ResultCode SetOptionalLengthPrefixedTag(ArtHandle art, const char* key, const unsigned char* lengthPrefixed);
// The whole of a long text (the 2D kinds' data), however long: its bytes up
// to the terminator, or capacity bytes when there is none within them. The
// host refuses a value beyond its own limit ("TGDT").
ResultCode SetTextTag(ArtHandle art, const char* key, const char* text, size_t capacity);
// "%.6lf" with a leading '-' written as '_' (-12.5 is "_12.500000").
ResultCode SetRealTag(ArtHandle art, const char* key, double value);

// "QLT_kwdrp_" + word + "__" into out (capacity bytes).
void MakeKindMarkerKey(const char* word, char* out, size_t capacity);
// The kind's current marker key with the value "VEXA4".
ResultCode WriteKindMarkerTag(ArtHandle group, int16_t kind);

// --- readers

// A missing tag ("TGNF") or other host failure is returned and value left
// alone; a text that does not parse as a finite number leaves value alone and
// gives 0.
ResultCode GetRealTag(ArtHandle art, const char* key, double* value);
// Scans the tag names from index tagCount - 1 down; the first name of the
// form "QLT_kwdrp_...__" decides. kind is left alone when that name is not a
// known marker, when none qualifies and when tagCount <= 0.
ResultCode GetBarcodeKindFromTags(ArtHandle group, int16_t* kind, int32_t tagCount);
// The role of art: 0 with its value, "TGNF" when art is no part of a
// barcode, or the host's failure (which the Is... tests below count as no).
ResultCode GetBarcodeRole(ArtHandle art, char (&role)[kTagTextMax + 1]);
int IsBarcodeArt(ArtHandle art);  // 1 when it carries a role tag of any value
int IsLocArt(ArtHandle art);      // 1 when its role tag reads "Loc"
// 1 when its role tag reads "Parent": a whole barcode group.
int IsBarcodeGroupArt(ArtHandle art);
// *inside: whether art lies somewhere inside container. A parent the host
// cannot tell is its failure, not an answer.
ResultCode IsArtInside(ArtHandle art, ArtHandle container, bool* inside);

// Bounded readers for values read back from documents (outside input).
enum class TagTextEncoding { kUtf8, kShiftJis };
// At most capacity - 1 bytes, cut at a whole character, then a terminator.
ResultCode GetTextTag(ArtHandle art, const char* key, char* out, size_t capacity,
                      TagTextEncoding encoding = TagTextEncoding::kUtf8);
// The same into a string as long as what it keeps: for fields of tens of
// kilobytes that mostly hold a few bytes.
ResultCode GetTextTag(ArtHandle art, const char* key, std::string* out, size_t capacity,
                      TagTextEncoding encoding = TagTextEncoding::kUtf8);
// At most 255 bytes, whole UTF-8 characters, into a length-prefixed string.
ResultCode GetLengthPrefixedTag(ArtHandle art, const char* key, unsigned char* lengthPrefixed);
// "%hd" clamped to [min, max]; a text that does not parse leaves value alone.
ResultCode GetShortTag(ArtHandle art, const char* key, int16_t* value, int16_t min, int16_t max);
// For enumerations: a value outside [min, max] becomes fallback.
ResultCode GetChoiceTag(ArtHandle art, const char* key, int16_t* value, int16_t min, int16_t max, int16_t fallback);
// "1" is 1, anything else 0.
ResultCode GetFlagTag(ArtHandle art, const char* key, int32_t* value);
// GetRealTag, then clamped to [min, max].
ResultCode GetRealTagInRange(ArtHandle art, const char* key, double* value, double min, double max);
// A previous version's decimal text taken as 16.16 fixed point: multiplied by
// 65536 and truncated, kept within +-32767.99998 first; empty text is 0.
double LegacyFixedValue(const char* text);

// Reads one kind's parameters: finds its marker (the current word, then an
// older one) and derives the key of each field letter, current or legacy.
class ParamTagReader {
 public:
  // The marker's status ("TGNF" when the group carries neither word).
  ResultCode Open(ArtHandle group, int16_t kind);
  bool IsCurrent() const { return current_; }  // the marker's value is "VEXA4"
  const char* MarkerKey() const { return marker_; }
  // The key of a field: the letter, or the marker key with its last character replaced.
  const char* Key(char letter);
  ResultCode Real(char letter, double* value, double min, double max) {
    return GetRealTagInRange(art_, Key(letter), value, min, max);
  }
  ResultCode Short(char letter, int16_t* value, int16_t min, int16_t max) {
    return GetShortTag(art_, Key(letter), value, min, max);
  }
  ResultCode Choice(char letter, int16_t* value, int16_t min, int16_t max, int16_t fallback) {
    return GetChoiceTag(art_, Key(letter), value, min, max, fallback);
  }
  ResultCode Flag(char letter, int32_t* value) { return GetFlagTag(art_, Key(letter), value); }
  ResultCode Text(char letter, char* out, size_t capacity, TagTextEncoding encoding = TagTextEncoding::kUtf8) {
    return GetTextTag(art_, Key(letter), out, capacity, encoding);
  }
  ResultCode Text(char letter, std::string* out, size_t capacity, TagTextEncoding encoding = TagTextEncoding::kUtf8) {
    return GetTextTag(art_, Key(letter), out, capacity, encoding);
  }
  ResultCode LengthPrefixed(char letter, unsigned char* out) { return GetLengthPrefixedTag(art_, Key(letter), out); }

 private:
  ArtHandle art_ = nullptr;
  bool current_ = false;
  char marker_[kTagKeyCapacity] = {};
  char key_[kTagKeyCapacity] = {};
};

// --- copying and walking

// Every tag of type "string" from the last index down to the first (names
// and values at most 255 bytes); the first failure stops and is returned.
ResultCode CopyStringTags(ArtHandle from, ArtHandle to);
// The tags whose key begins with "QLT_kwdrp_Assign_", from the last down.
ResultCode CopyAssignTags(ArtHandle from, ArtHandle to);
// The first object tagged "Loc" in the sibling chain from first, looking
// inside groups and compound paths before the container itself; found is
// left alone when there is none.
ResultCode FindLocArt(ArtHandle* found, ArtHandle first);
// Adds the objects of the chain from first (containers with all inside them)
// to count; first ends as none.
ResultCode CountArtTree(int32_t* count, ArtHandle* first);
// The n-th object from current (number 1) in the same order: an object, the
// objects inside it, its next sibling. When the chain ends first, found is
// none and remaining the count still missing.
ResultCode FindNthArt(ArtHandle* found, int32_t* remaining, ArtHandle current, int32_t n);
