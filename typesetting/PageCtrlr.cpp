#include "typesetting/PageCtrlr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/ArtTags.h"
#include "core/BarcodePlacement.h"
#include "core/FileHelpers.h"
#include "core/PluginState.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/BarcodeFromData.h"
#include "typesetting/GridMerge.h"
#include "typesetting/LeftOutReport.h"
#include "typesetting/MergeDataFile.h"
#include "typesetting/PageViewController.h"

namespace {

const char kProgressText[] = "処理中...［組版VEXA4］";
constexpr ResultCode kResultNoDataFile = FourCC("!rDB");
// Assignments compare on this many bytes.
constexpr size_t kComparedValueBytes = 31;

struct PageRegistration {
  PageRegistration() { RegisterKumihanModeCtrlr<PageCtrlr>(kPageMode); }
} gPageRegistration;

// Selected objects of the host's matching-art suite, without the layers'
// own groups (which count as selected when something inside them is).
class ArtList {
 public:
  ResultCode Query(const MatchingArtSpec* specs, int16_t count) {
    arts_.clear();
    ArtHandle* list = nullptr;
    int32_t n = 0;
    const ResultCode r = sAIMatchingArt->GetMatchingArt(specs, count, &list, &n);
    if (r == 0 && list != nullptr) {
      for (int32_t i = 0; i < n; ++i) {
        int32_t layerGroup = 0;
        if (sAIArt->IsArtLayerGroup(list[i], &layerGroup) == kNoErr && layerGroup) continue;
        arts_.push_back(list[i]);
      }
    }
    if (list != nullptr) sAIMdMemory->MdMemoryDisposeHandle(list);
    return r;
  }
  const ArtHandle* data() const { return arts_.data(); }
  int32_t size() const { return static_cast<int32_t>(arts_.size()); }
  ArtHandle operator[](int32_t i) const { return arts_[static_cast<size_t>(i)]; }

 private:
  std::vector<ArtHandle> arts_;
};

// The selected objects an assignment can concern, in document order.
ResultCode ListAssignableSelection(ArtList* list) {
  const MatchingArtSpec specs[4] = {{kTextFrameArt, kArtSelected, kArtSelected},
                                    {kPlacedArt, kArtSelected, kArtSelected},
                                    {kRasterArt, kArtSelected, kArtSelected},
                                    {kGroupArt, kArtSelected, kArtSelected}};
  return list->Query(specs, 4);
}

// Whether an object of the selection stands for itself in an assignment: a
// barcode group does, its own members and plain groups do not.
bool CountsForAssignment(ArtHandle art) {
  if (IsBarcodeArt(art)) return IsBarcodeGroupArt(art) != 0;
  int16_t type = kUnknownArt;
  if (sAIArt->GetArtType(art, &type) != kNoErr) return false;
  return type != kGroupArt;
}

// The progress display of one run, closed whatever ends it.
class Progress {
 public:
  Progress() {
    HostString text(kProgressText);
    sAIUser->SetProgressText(text.Get());
  }
  ~Progress() { sAIUser->CloseProgress(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;
  // "STOP" once the user has cancelled.
  ResultCode Step(int32_t done, int32_t total) {
    sAIUser->UpdateProgress(done, total);
    return sAIUser->ProgressCancelled() ? kResultStop : 0;
  }
};

}  // namespace

// --- the controller

PageCtrlr::PageCtrlr() {
  recentFiles.Load(kPageRecentSection);
  DropOverlongRecentFiles();
  VexaGlobals* g = gVexaGlobals;
  g->currentKumihanParams = nullptr;
  g->mergeBarcodeParams = nullptr;
  g->pageDelimiter = 0;
  g->pageDataFilePath[0] = '\0';
  g->pageRecord = 1;

  if (ShowModeDialog<PageViewController>(this, kPageDialogTemplate, 1, 0)) ShowRecentFiles(0);
}

PageCtrlr::~PageCtrlr() = default;

void PageCtrlr::Delete() { recentFiles.Save(kPageRecentSection); }

ResultCode PageCtrlr::Run(int16_t) { return RunScatter(); }

int PageCtrlr::HasDataFile() { return gVexaGlobals->pageDataFilePath[0] != '\0' ? 1 : 0; }

ResultCode PageCtrlr::SetDelimiter(int16_t delimiter) {
  if (delimiter == 0 || delimiter == 1) gVexaGlobals->pageDelimiter = delimiter;
  return 0;
}

ResultCode PageCtrlr::SetTextAutoAdjust(int32_t on) {
  return TakeTextAutoAdjust(on, &gVexaGlobals->pageTextAutoAdjust);
}

void PageCtrlr::RefreshRecentFiles(int32_t goToFirstRecord) { ShowRecentFiles(goToFirstRecord); }

// --- the data file

namespace {

// The preview of the mode's current record; rows only with 0 or "!eOF".
ResultCode ReadPreview(char** rows, unsigned* count, int* clampToLast) {
  *rows = nullptr;
  *count = 0;
  const ResultCode r = ReadPageRecordPreview(rows, count, clampToLast);
  if (r != 0 && r != kResultEndOfFile) {
    FreeModeBlock(*rows);
    *rows = nullptr;
    *count = 0;
  }
  return r;
}

// ReadPreview as the base's reader.
ResultCode ReadPreviewRows(char** rows, int32_t* count, int32_t* seek) {
  unsigned n = 0;
  int clamp = *seek;
  const ResultCode r = ReadPreview(rows, &n, &clamp);
  *count = static_cast<int32_t>(n);
  *seek = clamp;
  return r;
}

}  // namespace

ResultCode PageCtrlr::BrowseDataFile(int16_t index) {
  return BrowseModeDataFile(index, gVexaGlobals->pageDataFilePath);
}

int PageCtrlr::OpenRecentFile(int16_t index, char** rows, unsigned* count) {
  const std::vector<std::string>& entries = recentFiles.Entries();
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return 0;
  const std::string& path = entries[static_cast<size_t>(index)];
  if (path.size() > kDataPathMaxBytes) return 0;
  VexaGlobals* g = gVexaGlobals;
  std::memcpy(g->pageDataFilePath, path.c_str(), path.size() + 1);
  // The record shown belonged to the file before.
  g->pageRecord = 1;
  DetectDataFileEncoding(g->pageDataFilePath);
  return LoadDataFile(index, rows, count) == 0 ? 1 : 0;
}

ResultCode PageCtrlr::LoadDataFile(int16_t index, char** rows, unsigned* count) {
  VexaGlobals* g = gVexaGlobals;
  const ResultCode r = LoadModeDataFile(index, g->pageDataFilePath, &g->pageRecord, [&] {
    int clamp = 0;
    return ReadPreview(rows, count, &clamp);
  });
  if (r != 0) {
    FreeModeBlock(*rows);
    *rows = nullptr;
    *count = 0;
  }
  return r;
}

int PageCtrlr::SelectDataFile(int16_t index, char* outName) {
  if (view == nullptr) return 0;
  VexaGlobals* g = gVexaGlobals;
  char* rows = nullptr;
  int32_t count = 0;
  if (index < 0) {
    if (!ChooseNewDataFile(g->pageDataFilePath, &g->pageRecord, ReadPreviewRows, &rows, &count)) return 0;
  } else {
    if (RefusesRecentDataFile(index)) return 0;
    unsigned listed = 0;
    count = OpenRecentFile(index, &rows, &listed) ? static_cast<int32_t>(listed) : -1;
  }
  return ShowChosenDataFile(g->pageDataFilePath, rows, count, outName, true);
}

ResultCode PageCtrlr::GoToRecord(int32_t* n, int32_t* atEnd) {
  if (view == nullptr || !HasDataFile()) return 0;
  VexaGlobals* g = gVexaGlobals;
  int32_t step = 0;
  // Before the first record there is nothing to show: the list stays.
  if (!StepToRecord(*n, &g->pageRecord, &step)) return 0;
  int clamp = step;
  char* rows = nullptr;
  unsigned count = 0;
  const ResultCode r = ReadPreview(&rows, &count, &clamp);
  if (r != 0 && r != kResultEndOfFile) {
    ShowErrorAlert(r);
  } else {
    *n = g->pageRecord;
    *atEnd = clamp;
  }
  static_cast<PageViewController*>(view)->FillFieldList(rows, static_cast<int>(count));
  FreeModeBlock(rows);
  return 0;
}

// --- assignments

void PageCtrlr::AssignField(int32_t fieldIndex, int16_t command, int32_t autoAdjust) {
  try {
    ScopedAppContext context;
    VexaGlobals* g = gVexaGlobals;
    if (command == 1) {
      g->pageTextAutoAdjust = autoAdjust;
      AssignToSelection(fieldIndex);
    } else if (command == 2) {
      if (ResultCode r = ChangeAssignedRecord(g->pageRecord)) ShowErrorAlert(r);
    } else if (command <= 0) {
      RemoveAssignments();
    }
    ShowSelectionAssignment();
  } catch (const ai::Error&) {
    // No application context: nothing was changed.
  }
}

ResultCode PageCtrlr::AssignToSelection(int32_t fieldIndex) {
  // A field the value could not name again is never written.
  if (fieldIndex < 0 || fieldIndex >= kMaxAssignField) return 0;
  ArtList selection;
  if (ListAssignableSelection(&selection) != 0) return 0;
  if (selection.size() == 0) return 0;
  const ResultCode r =
      AssignRecordField(selection.data(), selection.size(), gVexaGlobals->pageRecord, fieldIndex + 1);
  if (r != 0) ShowErrorAlert(r);
  return r;
}

ResultCode PageCtrlr::AssignRecordField(const ArtHandle* objects, int32_t count, int32_t record, int32_t field) {
  if (record < 1 || field < 1 || field > kMaxAssignField) return kBadParameterErr;
  char base[32];
  std::snprintf(base, sizeof base, "%ld-%ld", static_cast<long>(record), static_cast<long>(field));
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = objects[i];
    if (ResultCode r = RemoveAssignTags(art)) return r;
    if (!IsAssignableArt(art, 0)) continue;
    char value[kAssignValueMax + 1];
    std::memcpy(value, base, std::strlen(base) + 1);
    int16_t type = kUnknownArt;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    if (type == kTextFrameArt && gVexaGlobals->pageTextAutoAdjust)
      if (ResultCode r = AppendTextFitSpec(art, value, sizeof value)) return r;
    if (ResultCode r = sAITag->SetStringTag(art, kAssignTagPage, value)) return r;
  }
  return 0;
}

ResultCode PageCtrlr::ChangeAssignedRecord(int32_t record) {
  VexaGlobals* g = gVexaGlobals;
  g->pageRecord = record;
  if (record < 1) return 0;
  ArtList selection;
  if (ListAssignableSelection(&selection) != 0) return 0;
  for (int32_t i = 0; i < selection.size(); ++i) {
    const ArtHandle art = selection[i];
    if (!CountsForAssignment(art)) continue;
    char value[kAssignValueMax + 1] = "";
    size_t length = 0;
    const ResultCode e = sAITag->GetStringTag(art, kAssignTagPage, value, sizeof value, &length);
    if (e == kTagNotFoundErr || e == kBadParameterErr) continue;
    if (e != 0) return e;
    if (value[0] == '\0') continue;
    // A value that is no record-field pair (or longer than any we write)
    // ends the change, as the older values it may be from would be lost.
    const char* dash = std::strchr(value, '-');
    if (dash == nullptr || length > kAssignValueMax) return 0;
    char changed[kAssignValueMax + 1];
    const int n = std::snprintf(changed, sizeof changed, "%ld%s", static_cast<long>(record), dash);
    if (n < 0 || static_cast<size_t>(n) >= sizeof changed) return 0;
    if (ResultCode r = sAITag->SetStringTag(art, kAssignTagPage, changed)) return r;
  }
  return 0;
}

ResultCode PageCtrlr::RemoveAssignments() {
  ArtList selection;
  if (ListAssignableSelection(&selection) != 0) return 0;
  bool asked = false;
  for (int32_t i = 0; i < selection.size(); ++i) {
    const ArtHandle art = selection[i];
    char probe[2];
    const ResultCode e = sAITag->GetStringTag(art, kAssignTagPage, probe, sizeof probe, nullptr);
    if (e == kTagNotFoundErr) continue;
    if (e != 0 && e != kBadParameterErr) return e;
    if (!ConfirmRemovingAssignments(selection.size(), &asked)) return 0;
    if (ResultCode r = sAITag->RemoveTag(art, kAssignTagPage)) return r;
  }
  return 0;
}

ResultCode PageCtrlr::ShowSelectionAssignment() {
  if (!HasDataFile()) return kResultNoDataFile;
  VexaGlobals* g = gVexaGlobals;
  if (g->skipNextSelectionSync) {
    g->skipNextSelectionSync = 0;
    return 0;
  }
  if (view == nullptr) return 0;
  auto* dialog = static_cast<PageViewController*>(view);
  ArtList selection;
  if (ResultCode r = ListAssignableSelection(&selection)) return r;

  int32_t counted = 0;
  bool differ = false;
  bool haveFirst = false;
  char first[kComparedValueBytes + 1] = "";
  ArtInfo scratch;
  ResetArtInfo(&scratch);
  AssignSpec spec = scratch.spec;
  ResultCode failure = 0;
  for (int32_t i = 0; i < selection.size() && !differ; ++i) {
    const ArtHandle art = selection[i];
    if (!CountsForAssignment(art)) continue;
    char value[kAssignValueMax + 1] = "";
    const ResultCode e = sAITag->GetStringTag(art, kAssignTagPage, value, sizeof value, nullptr);
    const bool tagged = e == 0;
    if (e != 0 && e != kTagNotFoundErr && e != kBadParameterErr) {
      failure = e;
      break;
    }
    ++counted;
    if (!tagged) {
      // An unassigned barcode is only counted.
      if (IsBarcodeArt(art)) continue;
      std::strcpy(value, "...");
    }
    // A value cut by the bound ends at a whole character.
    value[WholeUtf8Prefix(value, std::strlen(value))] = '\0';
    char compared[kComparedValueBytes + 1];
    const size_t n = strnlen(value, kComparedValueBytes);
    std::memcpy(compared, value, n);
    compared[n] = '\0';
    if (!haveFirst) {
      haveFirst = true;
      std::memcpy(first, compared, n + 1);
      if (tagged && value[0] != '\0') {
        int16_t type = kUnknownArt;
        int16_t frameType = -1;
        if (sAIArt->GetArtType(art, &type) == kNoErr && type == kTextFrameArt)
          sAITextFrame->GetFrameType(art, &frameType);
        spec.textFrameKind = frameType;
        ParseRecordFieldValue(value, &spec);
      }
    } else if (std::strcmp(compared, first) != 0) {
      differ = true;
    }
  }

  char text[kAssignInfoCapacity] = "";
  int32_t fieldIndex = -1;
  if (failure != 0) {
    text[0] = '\0';
  } else if (differ) {
    std::strcpy(text, "?");
  } else if (counted > 0 && spec.recordNumber >= 1 && spec.fieldNumber >= 1) {
    // Read again even when shown: the file may have changed since.
    g->pageRecord = spec.recordNumber;
    dialog->GoToRecord(spec.recordNumber);
    FormatAssignInfo(&spec, text, sizeof text);
    fieldIndex = spec.fieldNumber - 1;
  } else if (counted > 0) {
    std::strcpy(text, "...");
  }
  dialog->ShowAssignment(fieldIndex, text, counted > 0 ? 1 : 0);
  return failure;
}

// --- the run

ResultCode PageCtrlr::RunScatter() {
  VexaGlobals* g = gVexaGlobals;
  g->textAutoAdjust = g->pageTextAutoAdjust;
  if (!HasDataFile()) {
    if (BrowseDataFile(-1) != 0) return 0;
    g->pageRecord = 1;
    DetectDataFileEncoding(g->pageDataFilePath);
  }
  ResultCode r = 0;
  bool changing = false;
  PageRecordsWithoutValues valueless;
  try {
    r = RunScatterImport(&changing, &valueless);
  } catch (const ai::Error& e) {
    r = e.Code();
  } catch (const std::bad_alloc&) {
    r = kOutOfMemoryErr;
  }
  if (r != 0) {
    // A fill that stopped part way, whatever stopped it, is taken back whole;
    // one refused before its first change only says why.
    EndStoppedRun(changing, [r, &valueless] {
      if (r == kResultNoValues)
        TellRecordsWithoutValues(RecordListText(valueless.inFile), 0,
                                 valueless.pastEnd.empty() ? std::string() : RecordListText(valueless.pastEnd));
      else
        ShowErrorAlert(r);
    });
    if (r == kResultStop) r = 0;
  } else if (!changing) {
    // Nothing assigned: nothing to say, and nothing of the run may stay.
    runRefused = true;
  }
  g->skipNextSelectionSync = 0;
  return r;
}

ResultCode RunScatterImport(bool* changing, PageRecordsWithoutValues* valueless) {
  *changing = false;
  const MatchingArtSpec spec{kAnyArt, kArtSelected, kArtSelected};
  ArtList selection;
  if (ResultCode r = selection.Query(&spec, 1)) return r;
  if (selection.size() == 0) return kResultNothingSelected;
  gVexaGlobals->mergeBarcodeParams = nullptr;
  const int32_t count = selection.size();
  std::vector<ArtInfo> info(static_cast<size_t>(count) + 1);
  if (ResultCode r = BuildPageArtInfo(selection.data(), count, info.data())) return r;
  return FillPageArt(selection.data(), count, info.data(), changing, valueless);
}

ResultCode ReadPageAssignSpec(ArtHandle art, AssignSpec* spec, int16_t contentKind) {
  char value[kAssignValueMax + 1] = "";
  const ResultCode r = sAITag->GetStringTag(art, kAssignTagPage, value, sizeof value, nullptr);
  if (r == kTagNotFoundErr || r == kBadParameterErr) return 0;
  if (r != 0) return r;
  value[WholeUtf8Prefix(value, std::strlen(value))] = '\0';
  ParseRecordFieldValue(value, spec);
  spec->contentKind = spec->recordNumber >= 1 && spec->fieldNumber >= 1 ? contentKind : int16_t{kContentNone};
  return 0;
}

ResultCode ReadPageBarcodeGroupSpec(ArtHandle group, AssignSpec* spec) {
  char role[kTagTextMax + 1] = "";
  const ResultCode known = GetBarcodeRole(group, role);
  if (known == kTagNotFoundErr) return 0;
  if (known != 0) return known;
  if (std::strcmp(role, kBarcodeRoleParent) != 0) return 0;
  int32_t count = 0;
  if (ResultCode r = sAITag->CountTags(group, &count)) return r;
  if (ResultCode r = GetBarcodeKindFromTags(group, &spec->barcodeKind, count)) return r;
  return ReadPageAssignSpec(group, spec, kContentBarcodeGroup);
}

ResultCode BuildPageArtInfo(const ArtHandle* list, int32_t count, ArtInfo* info) {
  for (int32_t i = 0; i <= count; ++i) ResetArtInfo(&info[i]);
  int32_t assignedGroup = -1;
  for (int32_t i = 0; i < count; ++i) {
    const ArtHandle art = list[i];
    ArtInfo& e = info[i];
    int16_t type = kUnknownArt;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    e.artKind = type;
    char role[kTagTextMax + 1] = "";
    // A part of a barcode not known for one would be filled as a plain object.
    const ResultCode known = GetBarcodeRole(art, role);
    if (known != 0 && known != kTagNotFoundErr) return known;
    if (known == 0) {
      if (type == kGroupArt) {
        if (ResultCode r = ReadPageBarcodeGroupSpec(art, &e.spec)) return r;
        if (e.spec.contentKind == kContentBarcodeGroup) assignedGroup = i;
      } else {
        e.spec.contentKind = kContentNone;
        // Only the group's own location element counts, at a span an entry can hold.
        bool inside = false;
        if (assignedGroup >= 0 && std::strcmp(role, kBarcodeRoleLoc) == 0 && i - assignedGroup <= INT16_MAX &&
            info[assignedGroup].spec.barcodeGroupSpan == kNoBarcodeGroupSpan) {
          if (ResultCode r = IsArtInside(art, list[assignedGroup], &inside)) return r;
        }
        if (inside) info[assignedGroup].spec.barcodeGroupSpan = static_cast<int16_t>(i - assignedGroup);
      }
      e.artKind = kArtKindBarcodeArt;
      continue;
    }
    if (type == kPlacedArt || type == kRasterArt) {
      if (ResultCode r = ReadPageAssignSpec(art, &e.spec, kContentImage)) return r;
    } else if (type == kTextFrameArt) {
      int16_t frameType = -1;
      if (ResultCode r = sAITextFrame->GetFrameType(art, &frameType)) return r;
      e.spec.textFrameKind = frameType;
      if (ResultCode r = ReadPageAssignSpec(art, &e.spec, kContentText)) return r;
      // Only an assigned frame may stand for an image.
      if (e.spec.contentKind == kContentText)
        if (ResultCode r = ReadTextFrameSpec(art, &e.spec, 1)) return r;
    }
  }
  return 0;
}

ResultCode ReadPageValues(const ArtInfo* info, int32_t count, std::vector<std::string>* values,
                          PageRecordsWithoutValues* valueless) {
  VexaGlobals* g = gVexaGlobals;
  values->assign(static_cast<size_t>(count), std::string());
  char* buffer = g->textBuffer3;
  if (buffer == nullptr) return kOutOfMemoryErr;
  buffer[0] = '\0';
  const char delimiter = DelimiterByte(g->pageDelimiter);
  int32_t assigned = 0;
  bool filled = false;
  for (int32_t i = 0; i < count; ++i) {
    const AssignSpec& s = info[i].spec;
    if (s.contentKind == kContentNone || s.recordNumber < 1 || s.fieldNumber < 1) continue;
    ++assigned;
    ResultCode r = ReadRecordField(g->pageDataFilePath, &s, buffer, delimiter);
    // A record or field past the end of the file: the object has no value
    // (a page may have more places than the file has records).
    if (r == kResultEndOfFile) {
      buffer[0] = '\0';
      r = 0;
    }
    if (r != 0) return r;
    // An emptied value would remove its object.
    if (g->dataFileEncoding != kEncodingUtf8)
      if (ResultCode c = ConvertShiftJisToUtf8InPlace(buffer, kMaxFieldBytes)) return c;
    (*values)[static_cast<size_t>(i)] = buffer;
    filled = filled || buffer[0] != '\0';
  }
  // Not one value: every assigned object would go without a word. Nothing
  // is filled.
  if (assigned == 0 || filled) return 0;
  std::vector<int32_t> named;
  for (int32_t i = 0; i < count; ++i) {
    const AssignSpec& s = info[i].spec;
    if (s.contentKind != kContentNone && s.recordNumber >= 1 && s.fieldNumber >= 1) named.push_back(s.recordNumber);
  }
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  // Records come one after the other: from the first one the file lacks on,
  // it lacks them all.
  MergeDataFile file;
  if (ResultCode r = file.Open(g->pageDataFilePath, delimiter)) return r;
  size_t held = 0;
  for (; held < named.size(); ++held) {
    ResultCode found = file.FindRecord(named[held]);
    int atEnd = 0;
    // Record 1 is found in a file of no data too.
    if (found == 0) found = file.AtEndOfData(&atEnd);
    if (found == 0 && atEnd) found = kResultEndOfFile;
    if (found == kResultEndOfFile) break;
    if (found != 0) return found;
  }
  // The file ends before them all: that is what the user reads.
  if (held == 0) return kResultEndOfFile;
  if (valueless != nullptr) {
    valueless->inFile.assign(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(held));
    valueless->pastEnd.assign(named.begin() + static_cast<std::ptrdiff_t>(held), named.end());
  }
  return kResultNoValues;
}

ResultCode FillPageTextFrame(ArtHandle frame, const ArtInfo& entry, const char* value) {
  return FillTextFrameArt(frame, entry, value, 0, 0, gVexaGlobals->pageDataFilePath);
}

ResultCode FillPagePlacedArt(ArtHandle placed, const ArtInfo& entry, const char* value) {
  return FillPlacedArt(placed, entry, value, 0, 0, gVexaGlobals->pageDataFilePath);
}

ResultCode FillPageRasterArt(ArtHandle raster, const ArtInfo& entry, const char* value) {
  return FillRasterArt(raster, entry, value, 0, 0, gVexaGlobals->pageDataFilePath);
}

ResultCode FillPageArt(const ArtHandle* list, int32_t count, const ArtInfo* info, bool* changing,
                       PageRecordsWithoutValues* valueless) {
  VexaGlobals* g = gVexaGlobals;
  *changing = false;
  // Everything that can refuse the run does so before the first object changes.
  std::vector<std::string> values;
  if (ResultCode r = ReadPageValues(info, count, &values, valueless)) return r;
  g->imageWarningShown = 0;
  if (ResultCode r = CheckInPlaceFill(list, count, info, [&](int32_t i) { return values[static_cast<size_t>(i)].c_str(); }))
    return r;

  Progress progress;
  for (int32_t i = 0; i < count; ++i) {
    const ArtInfo& e = info[i];
    const ArtHandle art = list[i];
    const char* value = values[static_cast<size_t>(i)].c_str();
    SetLeftOutPlace(-1, e.spec.recordNumber);
    if (e.artKind == kArtKindBarcodeArt) {
      // The template goes also when its value is no data for the kind.
      if (e.spec.contentKind == kContentBarcodeGroup)
        if (ResultCode r =
                ReplaceBarcodeGroup(art, list[i + e.spec.barcodeGroupSpan], value, e.spec.barcodeKind, changing))
          return r;
    } else if (e.spec.contentKind != kContentNone) {
      *changing = true;
      ResultCode r = 0;
      if (e.artKind == kPlacedArt) r = FillPagePlacedArt(art, e, value);
      if (e.artKind == kRasterArt) r = FillPageRasterArt(art, e, value);
      if (e.artKind == kTextFrameArt) r = FillPageTextFrame(art, e, value);
      if (r != 0) return r;
    }
    if (ResultCode r = progress.Step(i + 1, count)) return r;
  }
  return 0;
}
