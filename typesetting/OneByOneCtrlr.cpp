#include "typesetting/OneByOneCtrlr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/ArtTags.h"
#include "core/BarcodePlacement.h"
#include "core/ControlCodeEscapes.h"
#include "core/FileHelpers.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "core/TextReflow.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "sdk/ate/ATE.h"
#include "typesetting/BarcodeFromData.h"
#include "typesetting/GridMerge.h"
#include "typesetting/LeftOutReport.h"
#include "typesetting/MergeDataFile.h"
#include "typesetting/MergePlacement.h"
#include "typesetting/OneByOneViewController.h"

namespace {

constexpr ResultCode kResultNoSelection = FourCC("!nNo");

struct OneByOneRegistration {
  OneByOneRegistration() { RegisterKumihanModeCtrlr<OneByOneCtrlr>(kOneByOneMode); }
} gOneByOneRegistration;

int32_t ClampLines(int32_t n) { return n <= 0 ? 1 : n > kMaxLinesPerPage ? kMaxLinesPerPage : n; }

void DetectEncoding() { DetectDataFileEncoding(gVexaGlobals->oneByOneDataFilePath); }

bool LineMode() { return gVexaGlobals->oneByOneDelimiter == kDelimiterLine; }

// One more row of kPreviewRowSlot bytes at the end of the block.
ResultCode AppendRow(char** rows, int32_t* count, const char* row) {
  void* grown = nullptr;
  const size_t bytes = (static_cast<size_t>(*count) + 1) * kPreviewRowSlot;
  const SPErr e = *rows == nullptr ? sSPBlocks->AllocateBlock(bytes, "dataFieldBuff", &grown)
                                   : sSPBlocks->ReallocateBlock(*rows, bytes, "dataFieldBuff", &grown);
  if (e != kNoErr || grown == nullptr) return e != kNoErr ? e : kOutOfMemoryErr;
  *rows = static_cast<char*>(grown);
  char* slot = *rows + static_cast<size_t>(*count) * kPreviewRowSlot;
  std::memset(slot, 0, kPreviewRowSlot);
  std::memcpy(slot, row, strnlen(row, kPreviewRowMax));
  ++*count;
  return 0;
}

size_t WholeCharPrefix(const char* text, size_t length) {
  return gVexaGlobals->dataFileEncoding == kEncodingUtf8 ? WholeUtf8Prefix(text, length)
                                                         : WholeShiftJisPrefix(text, length);
}

}  // namespace

// --- the controller

OneByOneCtrlr::OneByOneCtrlr() {
  recentFiles.Load(kOneByOneRecentSection);
  DropOverlongRecentFiles();
  VexaGlobals* g = gVexaGlobals;
  int32_t lines = 0;
  if (sAIPreference->GetInteger(kOneByOneRecentSection, kLinesPerPagePref, &lines) != kNoErr || lines == 0)
    lines = kDefaultLinesPerPage;
  // A stored value outside the range is taken as the nearest one.
  g->oneByOneLinesPerPage = ClampLines(lines);
  g->currentKumihanParams = nullptr;
  g->mergeBarcodeParams = nullptr;
  g->oneByOneDelimiter = kDelimiterTab;
  g->oneByOneDataFilePath[0] = '\0';
  g->oneByOneRecord = 1;
  g->oneByOneField = -1;

  if (ShowModeDialog<OneByOneViewController>(this, kOneByOneDialogTemplate, 1, 0)) ShowRecentFiles(0);
}

OneByOneCtrlr::~OneByOneCtrlr() = default;

void OneByOneCtrlr::Delete() {
  recentFiles.Save(kOneByOneRecentSection);
  sAIPreference->PutInteger(kOneByOneRecentSection, kLinesPerPagePref, gVexaGlobals->oneByOneLinesPerPage);
}

int OneByOneCtrlr::HasDataFile() { return gVexaGlobals->oneByOneDataFilePath[0] != '\0' ? 1 : 0; }

ResultCode OneByOneCtrlr::SetDelimiter(int16_t delimiter) {
  if (delimiter >= kDelimiterTab && delimiter <= kDelimiterLine) gVexaGlobals->oneByOneDelimiter = delimiter;
  return 0;
}

ResultCode OneByOneCtrlr::SetLinesPerPage(int32_t* lines) {
  if (lines == nullptr) return kBadParameterErr;
  *lines = ClampLines(*lines);
  gVexaGlobals->oneByOneLinesPerPage = *lines;
  return 0;
}

ResultCode OneByOneCtrlr::SetTextAutoAdjust(int32_t on) {
  return TakeTextAutoAdjust(on, &gVexaGlobals->oneByOneTextAutoAdjust);
}

void OneByOneCtrlr::RefreshRecentFiles(int32_t goToFirstRecord) { ShowRecentFiles(goToFirstRecord); }

ResultCode OneByOneCtrlr::ReadPreview(char** rows, int32_t* count, int32_t* seekFlag) {
  *rows = nullptr;
  *count = 0;
  const ResultCode r =
      LineMode() ? ReadLinePagePreview(rows, count, seekFlag) : ReadDelimitedRecordPreview(rows, count, seekFlag);
  if (r != 0 && r != kResultEndOfFile && *rows != nullptr) {
    FreeModeBlock(*rows);
    *rows = nullptr;
    *count = 0;
  }
  return r;
}

ResultCode OneByOneCtrlr::BrowseDataFile(int16_t index) {
  return BrowseModeDataFile(index, gVexaGlobals->oneByOneDataFilePath);
}

ResultCode OneByOneCtrlr::LoadDataFile(int16_t index, char** rows, int32_t* count) {
  VexaGlobals* g = gVexaGlobals;
  return LoadModeDataFile(index, g->oneByOneDataFilePath, &g->oneByOneRecord, [&] {
    int32_t seek = 0;
    return ReadPreview(rows, count, &seek);
  });
}

int OneByOneCtrlr::SelectDataFile(int16_t index, char* outName) {
  if (view == nullptr) return 0;
  VexaGlobals* g = gVexaGlobals;
  char* rows = nullptr;
  int32_t count = 0;
  if (index < 0) {
    if (!ChooseNewDataFile(g->oneByOneDataFilePath, &g->oneByOneRecord, Preview(), &rows, &count)) return 0;
    g->oneByOneField = -1;
  } else {
    if (RefusesRecentDataFile(index)) return 0;
    const std::vector<std::string>& entries = recentFiles.Entries();
    bool loaded = false;
    if (static_cast<size_t>(index) < entries.size() && entries[static_cast<size_t>(index)].size() <= kDataPathMaxBytes) {
      const std::string& path = entries[static_cast<size_t>(index)];
      std::memcpy(g->oneByOneDataFilePath, path.c_str(), path.size() + 1);
      g->oneByOneRecord = 1;
      DetectEncoding();
      loaded = LoadDataFile(index, &rows, &count) == 0;
    }
    if (loaded) {
      g->oneByOneField = -1;
    } else {
      FreeModeBlock(rows);
      rows = nullptr;
      count = -1;
    }
  }
  return ShowChosenDataFile(g->oneByOneDataFilePath, rows, count, outName, false);
}

ResultCode OneByOneCtrlr::GoToRecord(int32_t* n, int32_t*) {
  if (view == nullptr) return 0;
  // The panel keeps next and last enabled in this mode.
  ShowModeRecord(n, &gVexaGlobals->oneByOneRecord, nullptr, Preview());
  return 0;
}

KumihanCtrlr::RecordPreview OneByOneCtrlr::Preview() {
  return [this](char** rows, int32_t* count, int32_t* seek) { return ReadPreview(rows, count, seek); };
}

ResultCode OneByOneCtrlr::Run(int16_t) {
  VexaGlobals* g = gVexaGlobals;
  g->textAutoAdjust = g->oneByOneTextAutoAdjust;
  // A data file that went or cannot be read is refused before anything changes.
  ResultCode r = CheckDataFileOpens(g->oneByOneDataFilePath);
  bool changing = false;
  try {
    if (r == 0) r = RunOneByOne(g->oneByOneField, &changing);
  } catch (const ai::Error& e) {
    r = e.Code();
  } catch (const std::bad_alloc&) {
    r = kOutOfMemoryErr;
  }
  // On a locked or hidden layer no new text is made, silently: nothing changed.
  if (r != 0 && r != kResultLayerNotEditable) {
    // Whatever stopped the field part way, the document goes back whole; a
    // field refused before its first change only says why.
    EndStoppedRun(changing, [r] { ShowErrorAlert(r); });
  }
  return r;
}

// --- the data file's readers

ResultCode ReadDelimitedRecordPreview(char** rows, int32_t* count, int32_t* seekFlag) {
  VexaGlobals* g = gVexaGlobals;
  *rows = nullptr;
  *count = 0;
  int clamp = *seekFlag;
  unsigned n = 0;
  const ResultCode r = ReadRecordPreview(g->oneByOneDataFilePath, DelimiterByte(g->oneByOneDelimiter),
                                         &g->oneByOneRecord, rows, &n, &clamp);
  *seekFlag = clamp;
  *count = static_cast<int32_t>(n);
  if (r == kResultCannotOpen) g->oneByOneRecord = 1;
  return r;
}

ResultCode ReadLinePagePreview(char** rows, int32_t* count, int32_t* seekFlag) {
  VexaGlobals* g = gVexaGlobals;
  *rows = nullptr;
  *count = 0;
  MergeDataFile file;
  if (ResultCode r = file.Open(g->oneByOneDataFilePath, 0)) {
    g->oneByOneRecord = 1;
    return r;
  }
  const int64_t lines = ClampLines(g->oneByOneLinesPerPage);
  int64_t page = g->oneByOneRecord;
  if (page > 1 || *seekFlag) {
    // Below 1 only a clamped request comes: it means the last page.
    const int64_t target = page >= 1 ? (page - 1) * lines : INT64_MAX;
    long pageStart = 0;
    if (ResultCode r = file.Tell(&pageStart)) return r;
    int64_t ends = 0;
    while (ends < target) {
      FieldEnd end = FieldEnd::kDelimiter;
      if (ResultCode r = file.SkipLine(&end)) return r;
      if (end == FieldEnd::kEndOfFile) break;
      ++ends;
      if (ends % lines == 0)
        if (ResultCode r = file.Tell(&pageStart)) return r;
    }
    if (ends < target) {
      // The file ends inside line ends + 1, on page ends / lines + 1.
      const int64_t last = ends / lines + 1;
      if (!*seekFlag) {
        g->oneByOneRecord = static_cast<int32_t>(std::min<int64_t>(last + 1, INT32_MAX));
        *seekFlag = 1;
        return kResultEndOfFile;
      }
      if (ResultCode r = file.Seek(pageStart)) return r;
      page = last;
    } else {
      *seekFlag = 0;
    }
    g->oneByOneRecord = static_cast<int32_t>(page);
  }

  char row[kPreviewRowSlot];
  char text[kPreviewTextMax + 1];
  FieldEnd end = FieldEnd::kLineEnd;
  for (int64_t n = 1; n <= lines && end != FieldEnd::kEndOfFile; ++n) {
    const int prefix = std::snprintf(row, sizeof row, "%ld: ", static_cast<long>(n));
    const size_t room = kPreviewTextMax - static_cast<size_t>(prefix);
    size_t length = 0;
    bool cut = false;
    if (ResultCode r = file.ReadFieldBytes(text, room, &length, &cut, &end)) {
      FreeModeBlock(*rows);
      *rows = nullptr;
      *count = 0;
      return r;
    }
    if (cut) length = WholeCharPrefix(text, room - 3);
    text[length] = '\0';
    if (cut) std::strcat(text, "...");
    std::memcpy(row + prefix, text, std::strlen(text) + 1);
    if (g->dataFileEncoding != kEncodingUtf8) ShiftJisToUtf8InPlace(row, kPreviewRowMax);
    if (ResultCode r = AppendRow(rows, count, row)) {
      FreeModeBlock(*rows);
      *rows = nullptr;
      *count = 0;
      return r;
    }
  }
  return 0;
}

ResultCode ReadLineRecord(const char* path, const AssignSpec& spec, int32_t linesPerPage, char* value) {
  value[0] = '\0';
  if (spec.recordNumber < 1 || spec.fieldNumber < 1) return kResultEndOfFile;
  MergeDataFile file;
  if (ResultCode r = file.Open(path, 0)) return r;
  const int64_t skip = (static_cast<int64_t>(spec.recordNumber) - 1) * ClampLines(linesPerPage) + spec.fieldNumber - 1;
  for (int64_t i = 0; i < skip; ++i) {
    FieldEnd end = FieldEnd::kDelimiter;
    if (file.SkipLine(&end) != 0) return kResultIoError;
    if (end == FieldEnd::kEndOfFile) return kResultEndOfFile;
  }
  int atEnd = 0;
  if (file.AtEndOfData(&atEnd) != 0) return kResultIoError;
  if (atEnd) return kResultEndOfFile;
  size_t length = 0;
  bool cut = false;
  FieldEnd end = FieldEnd::kDelimiter;
  if (file.ReadFieldBytes(value, kMaxFieldBytes, &length, &cut, &end) != 0) {
    value[0] = '\0';
    return kResultIoError;
  }
  if (cut) length = WholeCharPrefix(value, length);
  value[length] = '\0';
  return 0;
}

// --- putting a field into the document

namespace {

// The field's value (file encoding) into out, kFieldBufferSize bytes: an
// existing empty field and a record or line past the end give an empty
// value; a file that cannot be read gives its code.
ResultCode ReadOneByOneValue(int32_t field, char* out) {
  VexaGlobals* g = gVexaGlobals;
  out[0] = '\0';
  ArtInfo info;
  ResetArtInfo(&info);
  info.spec.recordNumber = g->oneByOneRecord;
  info.spec.fieldNumber = static_cast<int16_t>(field >= 1 && field <= kMaxAssignField ? field : -1);
  if (info.spec.fieldNumber < 1) return 0;
  const ResultCode r = LineMode() ? ReadLineRecord(g->oneByOneDataFilePath, info.spec, g->oneByOneLinesPerPage, out)
                                  : ReadRecordField(g->oneByOneDataFilePath, &info.spec, out,
                                                    DelimiterByte(g->oneByOneDelimiter));
  if (r == 0 || r == kResultEndOfFile) return 0;
  out[0] = '\0';
  return r;
}

// The text focus: the focused story's first selection range and its frame's art.
bool FocusedText(ArtHandle* art, int32_t* start, int32_t* end) {
  int32_t has = 0;
  // Not knowing would send the field to the whole frame instead of the caret.
  if (SPErr e = sAIDocument->HasTextFocus(&has)) throw ai::Error(e);
  if (!has) return false;
  ATEStoryRef storyRef = nullptr;
  if (SPErr e = sAIDocument->GetTextFocus(&storyRef)) throw ai::Error(e);
  ATE::IStory story(storyRef);
  int32_t ranges = 0;
  if (SPErr e = sAIDocument->CountTextSelectionRanges(&ranges)) throw ai::Error(e);
  *start = *end = 0;
  if (ranges > 0) {
    ATETextRangeRef rangeRef = nullptr;
    if (SPErr e = sAIDocument->GetTextSelectionRange(0, &rangeRef)) throw ai::Error(e);
    ATE::ITextRange range(rangeRef);
    *start = range.GetStart();
    *end = range.GetEnd();
  }
  *art = nullptr;
  if (story.GetFrameCount() < 1) return true;
  const ATE::ITextFrame frame = story.GetFrame(0);
  if (SPErr e = sAITextFrame->GetArtFromATEFrame(frame.GetRef(), art)) throw ai::Error(e);
  return true;
}

void Dispose(ArtHandle art) {
  int32_t valid = 0;
  if (sAIArt->ValidArt(art, &valid) == kNoErr && valid) sAIArt->DisposeArt(art);
}

// The objects take the value as the grid merge's cells do, in place; only
// a text is fitted by the panel's settings, there being no assignment's.
ResultCode FillTextFrame(ArtHandle frame, const ArtInfo& entry, const char* value) {
  if (entry.spec.contentKind == kContentText && value[0] != '\0') return SetTextFrameText(frame, value, 0, 0, nullptr);
  return FillTextFrameArt(frame, entry, value, 0, 0, gVexaGlobals->oneByOneDataFilePath);
}

ResultCode FillImage(ArtHandle image, const ArtInfo& entry, const char* value) {
  const char* base = gVexaGlobals->oneByOneDataFilePath;
  return entry.artKind == kPlacedArt ? FillPlacedArt(image, entry, value, 0, 0, base)
                                     : FillRasterArt(image, entry, value, 0, 0, base);
}

// The value in the file's encoding as UTF-8 in place (capacity bytes).
// A failed conversion is returned: an emptied value would remove objects.
ResultCode ToUtf8(char* value, size_t capacity) {
  return gVexaGlobals->dataFileEncoding != kEncodingUtf8 ? ConvertShiftJisToUtf8InPlace(value, capacity - 1) : 0;
}

}  // namespace

ResultCode RunOneByOne(int32_t field, bool* changing) {
  *changing = false;
  VexaGlobals* g = gVexaGlobals;
  if (g->textBuffer == nullptr || g->textBuffer3 == nullptr || g->wideTextBuffer == nullptr) return kOutOfMemoryErr;
  try {
    ArtHandle frame = nullptr;
    int32_t start = 0, end = 0;
    if (FocusedText(&frame, &start, &end)) {
      if (frame == nullptr) return 0;
      // Read before anything changes: a file that went changes nothing.
      if (ResultCode r = ReadOneByOneValue(field, g->textBuffer)) return r;
      return InsertRecordText(frame, g->textBuffer, start, end, changing);
    }
  } catch (const ai::Error& e) {
    return e.Code();
  }
  if (ResultCode r = ReadOneByOneValue(field, g->textBuffer3)) return r;
  if (ResultCode r = ToUtf8(g->textBuffer3, kTextBuffer3Size)) return r;
  g->imageWarningShown = 0;
  SetLeftOutPlace(-1, g->oneByOneRecord);
  return FillSelectedWithRecord(g->textBuffer3, changing);
}

ResultCode InsertRecordText(ArtHandle textFrame, const char* value, int32_t start, int32_t end, bool* changing) {
  *changing = false;
  VexaGlobals* g = gVexaGlobals;
  char* text = g->textBuffer;
  if (value != text) {
    std::strncpy(text, value, kTextBufferSize - 1);
    text[kTextBufferSize - 1] = '\0';
  }
  DecodeControlCodeEscapes(text, kTextBufferSize);
  if (ResultCode r = ToUtf8(text, kTextBufferSize)) return r;
  std::u16string wide = Utf8ToUtf16(text);
  if (wide.size() > static_cast<size_t>(kMaxFrameTextUnits)) {
    size_t n = static_cast<size_t>(kMaxFrameTextUnits);
    if (wide[n - 1] >= 0xD800 && wide[n - 1] <= 0xDBFF) --n;  // a pair stays whole
    wide.resize(n);
  }
  // Everything before only reads and converts; the story changes from here.
  *changing = true;
  try {
    ATETextRangeRef rangeRef = nullptr;
    if (SPErr e = sAITextFrame->GetATETextRange(textFrame, &rangeRef)) return e;
    ATE::ITextRange range(rangeRef);
    ATE::IStory story = range.GetStory();
    ReflowHold suspended(story);
    ATE::ITextRange at = story.GetTextRange();
    const int32_t size = at.GetEnd();
    const int32_t from = std::clamp(std::min(start, end), 0, size), to = std::clamp(std::max(start, end), 0, size);
    if (from != to) {
      at.SetRange(from, to);
      at.Remove();
    }
    at.SetRange(from, from);
    std::memcpy(g->wideTextBuffer, wide.data(), wide.size() * sizeof(char16_t));
    g->wideTextBuffer[wide.size()] = u'\0';
    at.InsertBefore(g->wideTextBuffer, static_cast<int32_t>(wide.size()));
    // The inserted text stays selected, so the next field replaces it.
    at.SetRange(from, from + static_cast<int32_t>(wide.size()));
    at.Select();
    suspended.End();
  } catch (const ai::Error& e) {
    return e.Code();
  }
  return 0;
}

ResultCode FillSelectedWithRecord(const char* value, bool* changing) {
  *changing = false;
  ArtHandle* list = nullptr;
  int32_t count = 0;
  const ResultCode listed = sAIMatchingArt->GetSelectedArt(&list, &count);
  if (listed == kResultNoSelection || (listed == 0 && count == 0)) {
    if (list != nullptr) sAIMdMemory->MdMemoryDisposeHandle(list);
    return CreateRecordText(value, changing);
  }
  if (listed != 0) return listed;
  VexaGlobals* g = gVexaGlobals;
  g->mergeBarcodeParams = nullptr;
  void* block = nullptr;
  ResultCode r = sSPBlocks->AllocateBlock((static_cast<size_t>(count) + 1) * 64, "ArtInfo", &block);
  if (r == 0 && block == nullptr) r = kOutOfMemoryErr;
  if (r == 0) {
    auto* entries = static_cast<ArtInfo*>(block);
    r = BuildOneByOneArtInfo(list, count, g->oneByOneField, entries);
    if (r == 0) r = FillOneByOneArt(list, count, entries, value, changing);
    sSPBlocks->FreeBlock(block);
  }
  sAIMdMemory->MdMemoryDisposeHandle(list);
  return r;
}

ResultCode BuildOneByOneArtInfo(const ArtHandle* list, int32_t count, int32_t field, ArtInfo* entries) {
  VexaGlobals* g = gVexaGlobals;
  for (int32_t i = 0; i < count; ++i) {
    ArtInfo& e = entries[i];
    ResetArtInfo(&e);
    e.spec.recordNumber = g->oneByOneRecord;
    e.spec.fieldNumber = static_cast<int16_t>(field >= 1 && field <= kMaxAssignField ? field : -1);
  }
  int32_t pending = -1;
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = list[i];
    ArtInfo& e = entries[i];
    int16_t type = kUnknownArt;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    e.artKind = type;
    char role[kTagTextMax + 1] = "";
    const ResultCode known = GetBarcodeRole(art, role);
    if (known != 0 && known != kTagNotFoundErr) return known;
    if (known == 0) {
      if (type == kGroupArt && std::strcmp(role, kBarcodeRoleParent) == 0) {
        e.spec.contentKind = kContentBarcodeGroup;
        int32_t tags = 0;
        if (ResultCode r = sAITag->CountTags(art, &tags)) return r;
        if (ResultCode r = GetBarcodeKindFromTags(art, &e.spec.barcodeKind, tags)) return r;
        pending = i;
      } else if (pending >= 0 && std::strcmp(role, kBarcodeRoleLoc) == 0) {
        // A span beyond the entry's range would name another object.
        if (i - pending <= INT16_MAX) entries[pending].spec.barcodeGroupSpan = static_cast<int16_t>(i - pending);
        pending = -1;
      }
      e.artKind = kArtKindBarcodeArt;
      continue;
    }
    if (type == kPlacedArt || type == kRasterArt) {
      e.spec.contentKind = kContentImage;
    } else if (type == kTextFrameArt) {
      e.spec.contentKind = kContentText;
      if (ResultCode r = ReadTextFrameSpec(art, &e.spec, 0)) return r;
    }
  }
  return 0;
}

ResultCode FillOneByOneArt(const ArtHandle* list, int32_t count, ArtInfo* entries, const char* value,
                           bool* changing) {
  *changing = false;
  // One object that would refuse the value refuses it for all, before any changes.
  if (ResultCode r = CheckInPlaceFill(list, count, entries, [value](int32_t) { return value; })) return r;
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = list[i];
    const ArtInfo& e = entries[i];
    if (e.artKind == kArtKindBarcodeArt) {
      // The old group goes also when the value is no data for its kind.
      if (e.spec.contentKind == kContentBarcodeGroup)
        if (ResultCode r =
                ReplaceBarcodeGroup(art, list[i + e.spec.barcodeGroupSpan], value, e.spec.barcodeKind, changing))
          return r;
      continue;
    }
    ResultCode r = 0;
    if (e.artKind == kTextFrameArt || e.artKind == kPlacedArt || e.artKind == kRasterArt) *changing = true;
    if (e.artKind == kTextFrameArt) r = FillTextFrame(art, e, value);
    if (e.artKind == kPlacedArt || e.artKind == kRasterArt) r = FillImage(art, e, value);
    if (r != 0) return r;
  }
  return 0;
}

ResultCode CreateRecordText(const char* value, bool* changing) {
  *changing = false;
  // Nothing to show: no empty text is made (and none left selected).
  if (value[0] == '\0') return 0;
  LayerHandle layer = nullptr;
  if (ResultCode r = sAILayer->GetCurrentLayer(&layer)) return r;
  int32_t visible = 0, editable = 0;
  if (ResultCode r = sAILayer->GetLayerVisible(layer, &visible)) return r;
  if (ResultCode r = sAILayer->GetLayerEditable(layer, &editable)) return r;
  if (!visible || !editable) return kResultLayerNotEditable;
  RealMatrix placement{};
  if (ResultCode r = GetDefaultPlacement(&placement)) return r;
  ArtHandle text = nullptr;
  *changing = true;
  if (ResultCode r = sAITextFrame->NewPointText(kPlaceInsideOnTop, nullptr, kHorizontalText,
                                                RealPoint{placement.tx, placement.ty}, &text))
    return r;
  if (ResultCode r = SetTextFrameText(text, value, 0, 0, nullptr)) {
    Dispose(text);
    return r;
  }
  sAIDocument->RedrawDocument();
  int32_t valid = 0;
  if (ResultCode r = sAIArt->ValidArt(text, &valid)) return r;
  if (!valid) return 0;
  if (ResultCode r = sAIArt->DeselectAll()) return r;
  return sAIArt->SetArtUserAttr(text, kArtSelected, kArtSelected);
}
