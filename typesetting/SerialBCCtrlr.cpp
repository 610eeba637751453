/*
 * Serial mode: selected text frames, linked images and barcode groups are tagged with a serial
 * assignment ("<SN>" plus a step) or a page-number one, and a run fills grid pages from a
 * generated table. Each object's start data comes from its own content: the text, the linked file
 * path or the barcode's data. BeginRun saves the Layout merge globals and points them at the
 * serial table. WriteSerialDataFile gives each object with a start and a step its own column and
 * renumbers its tag. Run fills one page or all pages through the shared grid code, and EndRun
 * restores the Layout state. The panel view is refreshed from the same per-object reads.
 */
#include "typesetting/SerialBCCtrlr.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/ArtTags.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodePlacement.h"
#include "core/ControlCodeEscapes.h"
#include "core/FileNaming.h"
#include "core/MergeData.h"
#include "core/PluginState.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "presets/PresetFile.h"
#include "presets/PresetKinds.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/AssignmentTags.h"
#include "typesetting/BarcodeFromData.h"
#include "typesetting/GridMerge.h"
#include "typesetting/LayoutCtrlr.h"
#include "typesetting/MergePlacement.h"
#include "typesetting/SerialBCViewController.h"
#include "typesetting/TextFit.h"

namespace {

// Shown in the step field when more than one object is counted.
const char kSeveralSelected[] = "＜複数選択されています。＞";
// Shown after an assignment when the last selection read left gSerialUserCheckDigit set.
const char kUserCheckDigitWarning[] =
    "選択バーコードの作成時データにはユーザ指定のチェックデジットを含んでいます。チェックデジット部の加算は無効ですのでご注意ください。";
// Raised once per table write, when any object's escaped start data had to be cut.
const char kStartTooLong[] =
    "連番の開始データが長すぎるオブジェクトがあります。このオブジェクトは連番の対象になりません。";
// The assignment prefixes written to kAssignTagSerial: a serial column, then the two page-number
// kinds.
const char kSerialValue[] = "<SN>";
const char kPageFixedValue[] = "<N1>";
const char kPageOddEvenValue[] = "<N2>";
// Room an assignment value keeps for its fit part.
constexpr size_t kAssignValueCapacity = kAssignValueMax + 1;

void Alert(const char* text, bool warning) {
  HostString message(text);
  if (warning)
    sAIUser->WarningAlert(message.Get());
  else
    sAIUser->MessageAlert(message.Get());
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Shorter text comes back unchanged; longer text is cut to the length WholeUtf8Prefix or
// WholeShiftJisPrefix gives for max bytes.
std::string Cut(std::string text, size_t max, bool utf8) {
  if (text.size() > max) text.resize(utf8 ? WholeUtf8Prefix(text.data(), max) : WholeShiftJisPrefix(text.data(), max));
  return text;
}

// Whether art lies somewhere inside group.
bool IsInside(ArtHandle art, ArtHandle group) {
  // Walks up the parents until the host fails or gives none; art itself never counts as inside.
  ArtHandle parent = nullptr;
  for (ArtHandle a = art; sAIArt->GetArtParent(a, &parent) == kNoErr && parent != nullptr; a = parent)
    if (parent == group) return true;
  return false;
}

// A group counts as a barcode only when its role tag reads kBarcodeRoleParent; a failed read gives
// false.
bool IsBarcodeGroup(ArtHandle art) {
  char role[kTagTextMax + 1] = "";
  return sAITag->GetStringTag(art, kBarcodeRoleTagKey, role, sizeof role, nullptr) == kNoErr &&
         std::strcmp(role, kBarcodeRoleParent) == 0;
}

// A tag's value read whole up to max bytes; "" when it is missing.
ResultCode ReadTag(ArtHandle art, const char* key, size_t max, std::string* out) {
  // The buffer has one extra zeroed byte, so strnlen stays within max even if the host fills it; a
  // missing tag or bad parameter is an empty value, not an error.
  out->clear();
  std::vector<char> value(max + 1, '\0');
  const SPErr e = sAITag->GetStringTag(art, key, value.data(), value.size(), nullptr);
  if (e == kTagNotFoundErr || e == kBadParameterErr) return 0;
  if (e != kNoErr) return e;
  out->assign(value.data(), strnlen(value.data(), max));
  return 0;
}

// The owned list of a selection query.
struct ArtList {
  // Disposed when the list leaves scope, so every early return in the callers gives the host's
  // handle back.
  ArtHandle* items = nullptr;
  int32_t count = 0;
  ~ArtList() {
    if (items != nullptr) sAIMdMemory->MdMemoryDisposeHandle(items);
  }
};

// --- start data by kind of object

ResultCode BarcodeStart(ArtHandle group, SerialObjectData* data) {
  int32_t tags = 0;
  if (ResultCode r = sAITag->CountTags(group, &tags)) return r;
  int16_t kind = -1;
  if (ResultCode r = GetBarcodeKindFromTags(group, &kind, tags)) return r;
  const BarcodeKindUnits* units = FindBarcodeKindUnitsOfKind(kind);
  if (units == nullptr || units->mergeData == nullptr || units->mergeData->dataText == nullptr) return 0;
  void* record = nullptr;
  if (ResultCode r = ReadMergeBarcodeParams(group, kind, &record)) return r;
  if (record == nullptr) return 0;
  ResultCode r = 0;
  try {
    // Data that cannot be written as text give the table nothing to count from.
    if (units->mergeData->dataText(record, &data->start) != 0) data->start.clear();
    // Set only when the kind provides the check-digit query and it answers nonzero.
    data->userCheckDigit =
        units->mergeData->userCheckDigit != nullptr && units->mergeData->userCheckDigit(record) != 0;
  } catch (const std::bad_alloc&) {
    r = kOutOfMemoryErr;
  }
  // Freed after the try, so the record goes back on success, on a writer failure and on bad_alloc
  // alike.
  FreeMergeBarcodeParams(record);
  return r;
}

// ReadTextFrameText fills the shared text buffer, which is read from there and cut to
// kSerialTextMax UTF-8 bytes.
ResultCode TextStart(ArtHandle frame, SerialObjectData* data) {
  int32_t length = 0;
  if (ResultCode r = ReadTextFrameText(frame, &length)) return r;
  const char* text = gVexaGlobals->textBuffer;
  if (text == nullptr) return kOutOfMemoryErr;
  data->start = Cut(text, kSerialTextMax, true);
  return 0;
}

// Raster art needs a file link; a path the host cannot find is reported as kResultNoLinkInfo,
// which the panel shows as an unknown assignment.
ResultCode ImageStart(ArtHandle image, int16_t type, SerialObjectData* data) {
  FilePathRef path = nullptr;
  if (type == kRasterArt) {
    int32_t hasLink = 0;
    if (ResultCode r = sAIRaster->GetRasterFileLink(image, &hasLink)) return r;
    if (!hasLink) return kResultNoLinkInfo;
    const ResultCode r = sAIRaster->GetRasterFilePath(image, &path);
    if (r != 0) return r == kNotFoundErr ? kResultNoLinkInfo : r;
  } else {
    const ResultCode r = sAIPlaced->GetPlacedFilePath(image, &path);
    if (r != 0) return r == kNotFoundErr ? kResultNoLinkInfo : r;
  }
  std::vector<char> full(4096, '\0');
  const ResultCode r = sAIFilePath->GetFullPathUtf8(path, full.data(), full.size());
  // The path reference is disposed before the result is checked, so it goes back on every path.
  sAIFilePath->Dispose(path);
  if (r != 0) return r == kBufferTooShortErr ? kResultPathTooLong : r;
  const size_t n = strnlen(full.data(), full.size());
  // A cut path would name another file.
  if (n > kSerialPathMax) return kResultPathTooLong;
  data->start.assign(full.data(), n);
  return 0;
}

// Any other type, a plain group, and a text frame carrying a barcode role all leave kind as none
// and start empty.
ResultCode ObjectStart(ArtHandle art, SerialObjectData* data) {
  int16_t type = kUnknownArt;
  if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
  if (type == kGroupArt || type == kTextFrameArt) {
    // A role the host cannot tell is its failure: a barcode taken for a
    // plain group would get no column, and the run would fill it with none.
    char role[kTagTextMax + 1] = "";
    const ResultCode known = GetBarcodeRole(art, role);
    if (known != 0 && known != kTagNotFoundErr) return known;
    if (type == kGroupArt) {
      // A group without the role tag (known nonzero) is a plain group.
      if (known != 0 || std::strcmp(role, kBarcodeRoleParent) != 0) return 0;
      data->kind = kSerialBarcode;
      return BarcodeStart(art, data);
    }
    // A barcode's own text is part of its barcode.
    if (known == 0) return 0;
    data->kind = kSerialText;
    return TextStart(art, data);
  }
  if (type == kPlacedArt || type == kRasterArt) {
    data->kind = kSerialImage;
    return ImageStart(art, type, data);
  }
  return 0;
}

// The step as the panel shows it: UTF-8 whatever the tag holds. A step the
// host cannot convert is an error, never an empty step (which takes no column).
ResultCode StepForDisplay(std::string stored, std::string* out) {
  // Empty or already UTF-8 text is only cut; anything else is taken as Shift-JIS, and unmappable
  // characters do not fail the read.
  if (stored.empty() || ContainsUtf8Sequence(stored.c_str())) {
    *out = Cut(std::move(stored), kSerialTextMax, true);
    return 0;
  }
  std::string utf8;
  const SPErr e = ShiftJisToUtf8Text(Cut(std::move(stored), kSerialTextMax, false), &utf8);
  if (e != kNoErr && e != kUnmappableErr) return e;
  *out = Cut(std::move(utf8), kSerialTextMax, true);
  return 0;
}

// --- the saved Layout merge state

struct SavedLayoutMergeState {
  bool held = false;
  void* mergeBarcodeParams = nullptr;
  int32_t layoutRecord = 1;
  char layoutDataFilePath[sizeof VexaGlobals::layoutDataFilePath] = {};
  int16_t layoutDelimiter = 0;
};
SavedLayoutMergeState gSavedLayoutMergeState;

// Clears the whole field and copies at most its size minus one, so the key is always terminated; a
// longer key is cut.
void SetActiveKey(const char* key) {
  VexaGlobals* g = gVexaGlobals;
  std::memset(g->activeAssignTagKey, 0, sizeof g->activeAssignTagKey);
  std::memcpy(g->activeAssignTagKey, key, std::min(std::strlen(key), sizeof g->activeAssignTagKey - 1));
}

// --- the record's preset keys

void FillDefaultsForStore(BarcodeParams* record) { FillSerialDefaults(static_cast<Params_SBC*>(record)); }

// A static object: its constructor runs at load and registers the preset kind and this mode's
// controller.
struct SerialRegistration {
  SerialRegistration() {
    RegisterPresetKind(kSerialPresetFile, WriteSerialPreset, ReadSerialPreset, false);
    RegisterKumihanModeCtrlr<SerialBCCtrlr>(kSerialMode);
  }
} gSerialRegistration;

}  // namespace

// --- the record

void FillSerialDefaults(Params_SBC* r) {
  FillLayoutDefaults(r);
  r->serialCount = kSerialCountDefault;
}

ResultCode WriteSerialPreset(PresetRecordText& text, const BarcodeParams* params) {
  if (ResultCode r = WriteLayoutPreset(text, params)) return r;
  const auto* r = static_cast<const Params_SBC*>(params);
  // The serial count is stored under "L" after the Layout values; a refused write reports an I/O
  // error.
  AppendPresetValue(text, "L", PresetValueType::Long, &r->serialCount);
  return text.refused ? kResultIoError : 0;
}

ResultCode ReadSerialPreset(const PresetRecordText& text, BarcodeParams* params, int16_t index) {
  if (ResultCode r = ReadLayoutPreset(text, params, index)) return r;
  auto* r = static_cast<Params_SBC*>(params);
  int32_t count = r->serialCount;
  // A missing value or one below 1 keeps the count already in the record.
  if (ReadPresetValue(text, "L", PresetValueType::Long, &count) && count >= 1) r->serialCount = count;
  return 0;
}

// --- plain functions

void ZeroDigits(char* text) {
  for (char* p = text; *p != '\0'; ++p)
    if (IsDigit(*p)) *p = '0';
}

// Keeps the "<…>" prefix, puts the number after it, drops any non-letters that follow, then keeps
// the rest. "<SN>fit" numbered 3 gives "<SN>3fit", and "<SN>2fit" renumbered 5 gives "<SN>5fit".
// Without '<' the number goes first; without '>' the whole text is the prefix. Prefix and rest are
// each cut to kAssignPartMax.
std::string FormatSerialAssignValue(const char* value, long number) {
  const size_t n = strnlen(value, kAssignValueMax);
  std::string out;
  size_t rest = 0;
  const char* open = static_cast<const char*>(std::memchr(value, '<', n));
  if (open != nullptr) {
    const size_t at = static_cast<size_t>(open - value);
    const char* close = static_cast<const char*>(std::memchr(open, '>', n - at));
    const size_t end = close != nullptr ? static_cast<size_t>(close - value) + 1 : n;
    out.assign(value + at, std::min(end - at, kAssignPartMax));
    rest = end;
  }
  out += std::to_string(number);
  while (rest < n && !IsAsciiLetter(value[rest])) ++rest;
  out.append(value + rest, std::min(n - rest, kAssignPartMax));
  return out;
}

// The step is stored as Shift-JIS when the conversion works; on any conversion error the UTF-8
// text is stored as is.
std::string StepTagValue(const char* utf8Step) {
  const std::string step = Cut(utf8Step, kSerialTextMax, true);
  if (step.empty()) return step;
  // Kept as UTF-8 when a character has no Shift-JIS form: a "?" would change it.
  std::string sjis(step.size() + 4, '\0');
  size_t written = 0;
  const SPErr e = sAICharacterEncoding->ConvertBuffer(step.data(), step.size(), kEncodingUtf8, sjis.data(),
                                                      sjis.size(), kEncodingShiftJis, &written);
  if (e != kNoErr) return step;
  sjis.resize(written);
  return sjis;
}

// The four selected types; the host allocates the list, which callers hold in an ArtList.
ResultCode ListSerialSelection(ArtHandle** list, int32_t* count) {
  const MatchingArtSpec specs[4] = {{kTextFrameArt, kArtSelected, kArtSelected},
                                    {kPlacedArt, kArtSelected, kArtSelected},
                                    {kRasterArt, kArtSelected, kArtSelected},
                                    {kGroupArt, kArtSelected, kArtSelected}};
  return sAIMatchingArt->GetMatchingArt(specs, 4, list, count);
}

// Clears data, the shared check-digit flag and assignText before reading. When column is 0 or
// more, the tag is renumbered to column + 1 and no text is returned. Otherwise the tag's text, cut
// to whole UTF-8 characters, goes to assignText.
ResultCode GetSelectionSerialData(ArtHandle art, int32_t column, SerialObjectData* data, std::string* assignText) {
  *data = SerialObjectData{};
  gSerialUserCheckDigit = 0;
  if (assignText != nullptr) assignText->clear();
  try {
    if (ResultCode r = ObjectStart(art, data)) return r;
    if (data->kind == kSerialNone) return 0;
    gSerialUserCheckDigit = data->userCheckDigit ? 1 : 0;
    std::string step;
    if (ResultCode r = ReadTag(art, kAssignTagDelta, kSerialTextMax, &step)) return r;
    if (ResultCode r = StepForDisplay(std::move(step), &data->step)) return r;
    std::string value;
    if (ResultCode r = ReadTag(art, kAssignTagSerial, kAssignValueMax, &value)) return r;
    if (value.empty()) return 0;
    value.resize(WholeUtf8Prefix(value.data(), value.size()));
    if (column >= 0) return sAITag->SetStringTag(art, kAssignTagSerial, FormatSerialAssignValue(value.c_str(), column + 1L).c_str());
    if (assignText != nullptr) *assignText = value;
    return 0;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

// Saving stashes Layout's barcode params, record, path and delimiter, then resets record and
// delimiter for the run. Restoring happens only when something is held and clears the stash
// afterwards. Either way the active key ends on the matching mode, and restoring sets Layout's key
// even with nothing held.
void SaveLayoutMergeState(int save) {
  VexaGlobals* g = gVexaGlobals;
  SavedLayoutMergeState& s = gSavedLayoutMergeState;
  if (save) {
    s.held = true;
    s.mergeBarcodeParams = g->mergeBarcodeParams;
    s.layoutRecord = g->layoutRecord;
    std::memcpy(s.layoutDataFilePath, g->layoutDataFilePath, sizeof s.layoutDataFilePath);
    s.layoutDelimiter = g->layoutDelimiter;
    g->mergeBarcodeParams = nullptr;
    g->layoutRecord = 1;
    g->layoutDelimiter = 0;
    SetActiveKey(kAssignTagSerial);
    return;
  }
  if (s.held) {
    g->mergeBarcodeParams = s.mergeBarcodeParams;
    g->layoutRecord = s.layoutRecord;
    std::memcpy(g->layoutDataFilePath, s.layoutDataFilePath, sizeof s.layoutDataFilePath);
    g->layoutDelimiter = s.layoutDelimiter;
    s = SavedLayoutMergeState{};
  }
  SetActiveKey(kAssignTagLayout);
}

namespace {

// Whether the merge would fill the object from a column: a serial value, not
// a page number.
bool TakesSerialValue(const std::string& assignValue) {
  if (assignValue.empty()) return false;
  ArtInfo scratch;
  ResetArtInfo(&scratch);
  ParseAssignValue(assignValue.c_str(), &scratch.spec);
  return scratch.spec.assignKind == kAssignRepeatField;
}

}  // namespace

// Columns are numbered consecutively in the order objects take them. With three objects where the
// second lacks a step, the first is tagged "<SN>1" and the third "<SN>2". Objects inside the most
// recent barcode group are its parts and are skipped.
ResultCode WriteSerialDataFile(int32_t serialCount, const char* path, std::vector<ArtHandle>* leftAlone) {
  VexaGlobals* g = gVexaGlobals;
  g->textAutoAdjust = g->serialTextAutoAdjust;
  if (leftAlone != nullptr) leftAlone->clear();
  try {
    ArtList list;
    if (ResultCode r = ListSerialSelection(&list.items, &list.count)) return r;
    std::vector<std::string> starts, steps;
    ArtHandle barcode = nullptr;
    bool refused = false;
    for (int32_t i = 0; i < list.count; ++i) {
      const ArtHandle art = list.items[i];
      if (barcode != nullptr && IsInside(art, barcode)) continue;
      SerialObjectData data;
      std::string assign;
      // Read first, numbered only once it is known to take a column.
      if (ResultCode r = GetSelectionSerialData(art, -1, &data, &assign)) return r;
      if (data.kind == kSerialBarcode) barcode = art;
      // A column needs both a start and a step; an escaped start that had to be cut is refused as
      // well.
      bool takes = !data.start.empty() && !data.step.empty();
      EscapedText escaped;
      if (takes) {
        escaped = EncodeControlCodeEscapeText(data.start, kSerialStartMax, 1);
        if (escaped.cut) {
          refused = true;
          takes = false;
        }
      }
      if (!takes) {
        // Without a column of its own it would be filled from another
        // object's, or emptied and deleted: the run leaves it as it is.
        if (leftAlone != nullptr && TakesSerialValue(assign)) leftAlone->push_back(art);
        continue;
      }
      if (!assign.empty()) {
        const std::string numbered = FormatSerialAssignValue(assign.c_str(), static_cast<long>(starts.size()) + 1);
        if (ResultCode r = sAITag->SetStringTag(art, kAssignTagSerial, numbered.c_str())) return r;
      }
      starts.push_back(escaped.text);
      steps.push_back(data.step);
    }
    g->skipNextSelectionSync = 0;
    if (refused) Alert(kStartTooLong, true);
    // Rows come from the serial count; the table is written with every accepted column.
    SerialTableColumns columns(starts, steps);
    return WriteSerialTable(columns.values.data(), columns.stepTexts.data(), static_cast<int>(columns.values.size()),
                            columns.Rows(serialCount), path, columns.capacity);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

// --- assigning

namespace {

// Text frames get the fit spec appended when serial auto-adjust is on; the step tag is written
// only when a step is given.
ResultCode WriteSerialTags(ArtHandle art, const char* prefix, const std::string* step) {
  int16_t type = kUnknownArt;
  if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
  char value[kAssignValueCapacity] = "";
  std::strcpy(value, prefix);
  if (type == kTextFrameArt && gVexaGlobals->serialTextAutoAdjust)
    if (ResultCode r = AppendTextFitSpec(art, value, sizeof value)) return r;
  if (ResultCode r = sAITag->SetStringTag(art, kAssignTagSerial, value)) return r;
  return step != nullptr ? sAITag->SetStringTag(art, kAssignTagDelta, step->c_str()) : 0;
}

// Existing assignment tags are removed from every listed object, even ones then skipped as not
// assignable.
ResultCode AssignSerialPageNumber(const ArtList& list, int16_t kind) {
  for (int32_t i = 0; i < list.count; ++i) {
    if (ResultCode r = RemoveAssignTags(list.items[i])) return r;
    if (!IsAssignableArt(list.items[i], 1)) continue;
    if (ResultCode r = WriteSerialTags(list.items[i], kind == kAssignPageNumberFixed ? kPageFixedValue : kPageOddEvenValue, nullptr))
      return r;
  }
  return 0;
}

// The step is converted once, before the loop, and shared by every object.
ResultCode AssignSerialTemplateToArt(const ArtList& list, const char* stepText) {
  const std::string step = StepTagValue(stepText);
  for (int32_t i = 0; i < list.count; ++i) {
    if (ResultCode r = RemoveAssignTags(list.items[i])) return r;
    // Ordinary groups and a barcode's own parts take nothing.
    if (!IsAssignableArt(list.items[i], 0)) continue;
    if (ResultCode r = WriteSerialTags(list.items[i], kSerialValue, &step)) return r;
  }
  return 0;
}

}  // namespace

// A repeat-field kind with an empty step returns with nothing changed; the unset kind does nothing
// here. An error is alerted and stops before the check-digit warning.
void AssignSerialToSelection(int16_t kind, const char* stepText) {
  ArtList list;
  ResultCode r = ListSerialSelection(&list.items, &list.count);
  if (r == 0) {
    if (kind == kAssignPageNumberFixed || kind == kAssignPageNumberOddEven) {
      r = AssignSerialPageNumber(list, kind);
    } else if (kind == kAssignRepeatField) {
      if (stepText == nullptr || stepText[0] == '\0') return;
      r = AssignSerialTemplateToArt(list, stepText);
    }
  }
  if (r != 0) {
    ShowErrorAlert(r);
    return;
  }
  if (gSerialUserCheckDigit) Alert(kUserCheckDigitWarning, true);
}

// The object count goes to the confirmation, which is asked once, before the first tagged object.
// Declining, or a failed removal, stops the loop with earlier removals kept. Objects without a
// serial tag are skipped, and a missing step tag is no failure.
void RemoveSerialAssignments() {
  ArtList list;
  if (ListSerialSelection(&list.items, &list.count) != 0) return;
  // Groups count only as barcodes: a layer's own group is listed with
  // whatever it holds.
  int32_t objects = 0;
  for (int32_t i = 0; i < list.count; ++i) {
    int16_t type = kUnknownArt;
    if (sAIArt->GetArtType(list.items[i], &type) == kNoErr && (type != kGroupArt || IsBarcodeGroup(list.items[i])))
      ++objects;
  }
  bool asked = false;
  for (int32_t i = 0; i < list.count; ++i) {
    const ArtHandle art = list.items[i];
    char probe[2];
    const SPErr e = sAITag->GetStringTag(art, kAssignTagSerial, probe, sizeof probe, nullptr);
    if (e == kTagNotFoundErr || e == kBadParameterErr) continue;
    if (!ConfirmRemovingAssignments(objects, &asked)) return;
    if (sAITag->RemoveTag(art, kAssignTagSerial) != kNoErr) return;
    const SPErr d = sAITag->RemoveTag(art, kAssignTagDelta);
    if (d != kNoErr && d != kTagNotFoundErr) return;
  }
}

// --- the controller

SerialBCCtrlr::SerialBCCtrlr() {
  void* block = nullptr;
  if (sSPBlocks->AllocateBlock(sizeof(Params_SBC), "Params_SBC", &block) != kNoErr || block == nullptr)
    throw ai::Error(kOutOfMemoryErr);
  std::memset(block, 0, sizeof(Params_SBC));
  record = static_cast<Params_SBC*>(block);
  std::strcpy(record->presetFileName, kSerialPresetFile);
  VexaGlobals* g = gVexaGlobals;
  g->currentKumihanParams = record;
  gridParams = record;
  params = record;
  SetDefaults(record);
  if (GetPresetFilePath(kSerialDataFileName, g->serialDataFilePath, sizeof g->serialDataFilePath) != 0)
    g->serialDataFilePath[0] = '\0';

  ShowModeDialog<SerialBCViewController>(this, kSerialDialogTemplate, 0, 1);
}

SerialBCCtrlr::~SerialBCCtrlr() = default;

// Safe to call twice: a null record means the grid record was already let go.
void SerialBCCtrlr::Delete() {
  if (record == nullptr) return;
  LetGoOfGridRecord();
  record = nullptr;
}

// Defaults first, then the last saved setting over them; Serial runs start with no merge barcode
// params.
ResultCode SerialBCCtrlr::SetDefaults(Params_SBC* r) {
  FillSerialDefaults(r);
  // The store mends a missing or damaged file without losing user presets.
  LoadLastSettingOrDefaults(r, FillDefaultsForStore);
  gVexaGlobals->mergeBarcodeParams = nullptr;
  return 0;
}

// Checked under the Serial key, then set back to Layout's; mode 2 is the all-pages run.
ResultCode SerialBCCtrlr::CheckRunSelection(int16_t mode) {
  // Read by the mode's own assignments, as the run reads them; only all
  // pages numbers its pages, on one page a page number is nothing to fill.
  SetActiveKey(kAssignTagSerial);
  const ResultCode r = CheckGridSelection(mode == 2);
  SetActiveKey(kAssignTagLayout);
  return r;
}

// A batch with nothing to copy is refused as kResultNothingSelected.
ResultCode SerialBCCtrlr::CheckBatchFillsAny() {
  GridBatchCheck check;
  if (ResultCode r = CheckGridBatch(&leftAlone, &check)) {
    ShowErrorAlert(r);
    return r;
  }
  // Saved, the document would only go over the template file.
  return check.nothingToCopy ? kResultNothingSelected : 0;
}

// The Layout state is saved before the path check, so a refused path still leaves it to EndRun.
// The path must be non-empty and leave room for its terminator in the Layout path field. Without a
// record, one row is asked for.
ResultCode SerialBCCtrlr::BeginRun() {
  SaveLayoutMergeState(1);
  VexaGlobals* g = gVexaGlobals;
  const char* path = g->serialDataFilePath;
  const size_t length = strnlen(path, sizeof g->serialDataFilePath);
  if (length == 0 || length >= sizeof g->layoutDataFilePath) return kResultPathTooLong;
  const ResultCode r = WriteSerialDataFile(record != nullptr ? record->serialCount : 1, path, &leftAlone);
  // The table is always UTF-8 without a byte-order mark: nothing to detect.
  g->dataFileEncoding = 1;
  g->dataFileHasBOM = 0;
  std::memcpy(g->layoutDataFilePath, path, length + 1);
  return r;
}

void SerialBCCtrlr::EndRun() {
  SaveLayoutMergeState(0);
  leftAlone.clear();
}

// Modes other than 1 (this page) and 2 (all pages) do nothing. Running out of records
// (kResultEndOfFile) counts as success.
ResultCode SerialBCCtrlr::Run(int16_t mode) {
  if (record == nullptr || (mode != 1 && mode != 2)) return 0;
  VexaGlobals* g = gVexaGlobals;
  g->textAutoAdjust = g->serialTextAutoAdjust;
  DeleteLayoutOutline();
  ResultCode r = 0;
  if (mode == 1) {
    r = FillGridPage(*record, 0, &leftAlone);
  } else {
    r = RunGridAllPages(*this, &leftAlone);
  }
  if (r == kResultEndOfFile) r = 0;
  g->skipNextSelectionSync = 0;
  // A run cut short leaves no half-filled grid, whatever stopped it; its
  // preparation numbered the objects' tags, so even a page refused before
  // its first copy is taken back. The all-pages run took its last page back
  // itself and opened the template afresh, where the host has nothing to undo.
  if (r != 0 && mode == 1) {
    TakeBackRun([r] { ReportBatchResult(r); });
    return r;
  }
  if (r != 0) sAIUndo->UndoChanges();
  ReportBatchResult(r);
  return r;
}

// A count below 1 is raised to 1 and written back to the caller as well.
ResultCode SerialBCCtrlr::SetSerialCount(int32_t* count) {
  if (count == nullptr || record == nullptr) return kBadParameterErr;
  if (*count < 1) *count = 1;
  record->serialCount = *count;
  return 0;
}

ResultCode SerialBCCtrlr::SetTextAutoAdjust(int32_t on) {
  return TakeTextAutoAdjust(on, &gVexaGlobals->serialTextAutoAdjust);
}

// An unknown combo index or a null step removes the selection's serial assignments instead; the
// panel is refreshed either way.
void SerialBCCtrlr::AssignSerialTemplate(const char* stepText, int16_t comboIndex, int32_t autoAdjust) {
  try {
    ScopedAppContext context;
    const int16_t kind = ComboIndexToAssignKind(comboIndex);
    if (kind >= 0 && stepText != nullptr) {
      gVexaGlobals->serialTextAutoAdjust = autoAdjust;
      AssignSerialToSelection(kind, stepText);
    } else {
      RemoveSerialAssignments();
    }
    ShowSelectionAssignment();
  } catch (const ai::Error& e) {
    ShowErrorAlert(e.Code());
  }
}

void SerialBCCtrlr::RefreshView() {
  if (view != nullptr) static_cast<SerialBCViewController*>(view)->RefreshGridFields();
}

// One pending skip flag swallows exactly one call. Comparing whole tag texts makes objects
// numbered to different columns show as mixed "?". An image whose link is unknown shows "?" as
// well. One object is editable, and when it has no step its start with digits zeroed is shown.
ResultCode SerialBCCtrlr::ShowSelectionAssignment() {
  VexaGlobals* g = gVexaGlobals;
  if (g->skipNextSelectionSync) {
    g->skipNextSelectionSync = 0;
    return 0;
  }
  auto* dialog = static_cast<SerialBCViewController*>(view);
  try {
    ArtList list;
    if (ResultCode r = ListSerialSelection(&list.items, &list.count)) return r;
    if (list.count == 0) {
      if (dialog != nullptr) dialog->ShowAssignment("", "", "", 0, 1, 0);
      return 0;
    }
    SerialObjectData data, last;
    std::string assign, previousAssign;
    int32_t objects = 0, assigned = 0;
    bool mixed = false;
    int16_t commonKind = kAssignUnset;
    AssignSpec spec{};
    ArtHandle barcode = nullptr;
    for (int32_t i = 0; i < list.count && !mixed; ++i) {
      const ArtHandle art = list.items[i];
      if (barcode != nullptr && IsInside(art, barcode)) continue;
      if (ResultCode r = GetSelectionSerialData(art, -1, &data, &assign)) {
        // An image whose file is not known has no start data to show: the
        // selection's assignment is unknown, which is no failure of the host's.
        if (r != kResultNoLinkInfo && r != kResultPathTooLong) return r;
        if (dialog != nullptr) dialog->ShowAssignment("", "", "?", 0, 1, 0);
        return 0;
      }
      if (data.kind == kSerialBarcode) barcode = art;
      if (data.kind == kSerialNone) continue;
      if (!assign.empty()) {
        ArtInfo scratch;
        ResetArtInfo(&scratch);
        AssignSpec parsed = scratch.spec;
        if (data.kind == kSerialText) {
          int16_t frameType = -1;
          if (ResultCode r = sAITextFrame->GetFrameType(art, &frameType)) return r;
          parsed.textFrameKind = frameType;
        }
        // Set to -1 before and after parsing, so a column number in the tag never reaches the
        // shown spec.
        parsed.fieldNumber = -1;
        ParseAssignValue(assign.c_str(), &parsed);
        parsed.fieldNumber = -1;
        if ((assigned > 0 && parsed.assignKind != commonKind) || (objects > 0 && assign != previousAssign))
          mixed = true;
        commonKind = parsed.assignKind;
        spec = parsed;
        ++assigned;
      }
      ++objects;
      previousAssign = assign;
      last = data;
    }
    std::string info;
    if (!mixed && assigned > 0) {
      char text[kAssignInfoCapacity];
      FormatAssignInfo(&spec, text, sizeof text);
      info = text;
    }
    int editable = 0;
    const int16_t kind = assigned > 0 ? commonKind : int16_t{kAssignRepeatField};
    std::string start, step;
    if (objects == 1) {
      start = last.start;
      step = last.step;
      if (step.empty()) {
        step = start;
        ZeroDigits(step.data());
      }
      if (assigned == 0) info = "...";
      editable = 1;
    } else if (objects > 1) {
      start = last.start;
      step = kSeveralSelected;
      info = assigned == 0 ? "..." : mixed ? "?" : info;
    }
    if (dialog != nullptr)
      dialog->ShowAssignment(start.c_str(), step.c_str(), info.c_str(), editable,
                             kind == kAssignRepeatField || kind == kAssignUnset ? 1 : 0, AssignKindToComboIndex(kind));
    return 0;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

// Any other index gives kAssignUnset, which AssignSerialTemplate turns into removal.
int16_t SerialBCCtrlr::ComboIndexToAssignKind(int16_t comboIndex) {
  switch (comboIndex) {
    case 0:
      return kAssignRepeatField;
    case 1:
      return kAssignPageNumberFixed;
    case 2:
      return kAssignPageNumberOddEven;
    default:
      return kAssignUnset;
  }
}

// Repeat field, unset and any other kind all map to index 0.
int16_t SerialBCCtrlr::AssignKindToComboIndex(int16_t assignKind) {
  return assignKind == kAssignPageNumberFixed ? 1 : assignKind == kAssignPageNumberOddEven ? 2 : 0;
}

ResultCode SerialBCCtrlr::DeleteOutline() { return DeleteLayoutOutline(); }
ResultCode SerialBCCtrlr::DrawOutline(const Params_Lay& grid) { return DrawLayoutOutline(grid); }
