// Assignment tags: which record field, header field or page number a
// template object receives in a merge, with the auto-fit settings of a text
// frame. The tag values are short texts on the objects (written by the
// typesetting panels, read by every merge); the parsed form is AssignSpec,
// and ArtInfo is what a merge keeps per object of its object list.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/ResultCodes.h"
#include "sdk/DocumentTypes.h"
#include "typesetting/TextFit.h"

inline constexpr const char kAssignTagPrefix[] = "QLT_kwdrp_Assign_";
inline constexpr const char kAssignTagLayout[] = "QLT_kwdrp_Assign_L";
inline constexpr const char kAssignTagPage[] = "QLT_kwdrp_Assign_P";
inline constexpr const char kAssignTagSerial[] = "QLT_kwdrp_Assign_S";
inline constexpr const char kAssignTagDelta[] = "QLT_kwdrp_Assign_Delta";

// A bracketed token or a fit part is read up to this many bytes.
constexpr size_t kAssignPartMax = 63;
// A tag value is read up to this many bytes.
constexpr size_t kAssignValueMax = 255;
// The field numbers a value may name (a record splits at most this many).
constexpr int16_t kMaxAssignField = 32767;
// Room for a fit part written by AppendTextFitSpec, terminator included.
constexpr size_t kFitPartCapacity = 32;
// Room for FormatAssignInfo's text.
constexpr size_t kAssignInfoCapacity = 256;

enum AssignKind : int16_t {
  kAssignUnset = -1,
  kAssignRepeatField = 0,
  kAssignHeaderField = 1,
  kAssignPageNumberFixed = 2,
  kAssignPageNumberOddEven = 3,
};

enum ContentKind : int16_t {
  kContentNone = -1,
  kContentText = 0,
  kContentBarcodeGroup = 2,
  kContentImage = 3,
};

// The host's art type, or one of the merge's own marks.
enum ArtKind : int16_t {
  kArtKindUnset = -1,
  kArtKindBarcodeArt = -3103,  // a barcode group and every element inside it
  kArtKindLayerGroup = -1043,  // a layer's own root group
  kArtKindGuidePath = -3100,   // a path that is a guide
};

// AssignSpec.flags
constexpr int32_t kAssignFlagSelected = 0x01;
constexpr int32_t kAssignFlagHidden = 0x04;  // hidden itself or on a hidden layer

constexpr int16_t kNoBarcodeGroupSpan = -999;

struct AssignSpec {
  int32_t flags;
  int32_t recordNumber;   // page values: from 1; -1 none
  int16_t fieldNumber;    // from 1; 0 page numbers; -1 none
  int16_t assignKind;     // AssignKind
  int16_t contentKind;    // ContentKind
  int32_t textFrameKind;  // 0 point, 1 area, 2 on a path; -1 no text frame
  int16_t barcodeKind;
  int16_t barcodeGroupSpan;  // index of its "Loc" element minus its own; kNoBarcodeGroupSpan
  int16_t fitMode;           // -1 no fit; area 0..3 (T, H, V, S); path 0..2 (T, H, S)
  int16_t trackingMin;
  int16_t trackingMax;
  double leadingRatio;  // 1.2 is 120 % of the font size
  int32_t onlyWhenOverflowing;
};

struct ArtInfo {
  int16_t artKind;  // the host art type or an ArtKind mark
  AssignSpec spec;
};
static_assert(sizeof(ArtInfo) <= 64, "an ArtInfo entry keeps within its 64 bytes");

// The state every builder starts each entry from.
void ResetArtInfo(ArtInfo* info);
// The fit values the auto-fit engine takes.
TextFitSpec FitSpecOf(const AssignSpec& spec);

// Every tag whose key begins with the prefix, from the last to the first;
// the first host error stops and is returned.
ResultCode RemoveAssignTags(ArtHandle art);
// (CopyAssignTags, which the barcode art builder uses, is in core/ArtTags.h.)
// Whether a writer puts a value on the object: a text frame without a
// barcode role, a whole barcode group ("Parent"), any other object (placed
// and raster images, paths, groups); page numbers only on text frames.
int IsAssignableArt(ArtHandle art, int pageNumber);
// RemoveAssignTags, then the value under key.
ResultCode WriteAssignTag(ArtHandle art, const char* key, const char* value);

// "リセット" in every mode that has it: several selected objects lose their
// assignments only after one question, a single object's goes at once.
bool RemovingAssignmentsAsksFirst(int32_t selectedCount);
// Before the first assignment of the selection goes: asks when the rule
// above wants it and asked is still false (and sets it). False when the
// user declined or the question could not be put: nothing more goes.
bool ConfirmRemovingAssignments(int32_t selectedCount, bool* asked);

// Drops everything up to and including the first "_": 1 when there was one.
int StripToUnderscore(char* text);
// Appends the fit part of the frame from the current auto-fit settings to
// value (a NUL-terminated text in capacity bytes); point text gets none, nor
// does an image placeholder. "oToP" for text on a closed path.
ResultCode AppendTextFitSpec(ArtHandle textFrame, char* value, size_t capacity);
// Layout and serial values: ["<HD>"] field, "<N1>", "<N2>", "<SN>"[field],
// each with an optional fit part.
void ParseAssignValue(const char* value, AssignSpec* spec);
// Page values: record "-" field, with an optional fit part.
void ParseRecordFieldValue(const char* value, AssignSpec* spec);
// The fit part; spec->textFrameKind decides which mode letters count.
void ParseTextFitSpec(const char* fitPart, AssignSpec* spec);
// "=IMAGE" in any case of its letters, or "=図": an image placeholder.
void CheckImagePlaceholder(const char* text, AssignSpec* spec);

// The tag named by VexaGlobals::activeAssignTagKey, parsed; an object
// without it keeps spec as it was (and gives 0).
ResultCode ReadArtAssignSpec(ArtHandle art, AssignSpec* spec, int16_t contentKind);
// Whether the frame's text marks an image placeholder ("photo_=IMAGE" too
// with stripPrefix).
ResultCode ReadTextFrameSpec(ArtHandle textFrame, AssignSpec* spec, int stripPrefix);
// A whole barcode group: its kind and its assignment.
ResultCode ReadBarcodeGroupSpec(ArtHandle group, AssignSpec* spec);

// The text shown under "割り当て情報:" (UTF-8, at most capacity - 1 bytes).
void FormatAssignInfo(const AssignSpec* spec, char* out, size_t capacity);

// One entry per object of list (a merge's object list, in the host's order):
// the host type or the merge's marks, the flags and the parsed assignment.
ResultCode BuildArtInfo(const ArtHandle* list, int32_t count, ArtInfo* info);
// Every object of the current document whose hidden attribute is clear,
// layer root groups included (a list the caller frees with the MdMemory
// suite, null when empty).
ResultCode ListVisibleArt(ArtHandle** list, int32_t* count);
