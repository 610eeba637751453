#include "typesetting/LayoutCtrlr.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "core/BarcodePlacement.h"
#include "core/FileHelpers.h"
#include "core/ParamFields.h"
#include "core/StatusReporter.h"
#include "presets/LegacyPresetFile.h"
#include "presets/PresetKinds.h"
#include "sdk/Error.h"
#include "sdk/SuitePointers.h"
#include "typesetting/GridMerge.h"
#include "typesetting/LayoutViewController.h"
#include "typesetting/MergeDataFile.h"

namespace {

// Returned by DeleteLayoutOutline when no tagged preview group was found.
constexpr ResultCode kResultNoOutline = FourCC("TGNF");

// --- the record's preset keys

struct LengthKey {
  // The preset key letter, the member it fills and the lowest value it accepts; every length's
  // highest is kGridLengthLimit.
  const char* key;
  double Params_Lay::*field;
  double min;
};
// The order matters: ConvertLayoutLegacy reads the i-th old length at offset 104 + 4i into the
// i-th entry. Cell sizes and gaps may go down to -kGridLengthLimit, while totals start at 0.
const LengthKey kLengthKeys[] = {
    {"A", &Params_Lay::unitWidth, -kGridLengthLimit},    {"B", &Params_Lay::unitHeight, -kGridLengthLimit},
    {"C", &Params_Lay::totalWidth, 0},                   {"D", &Params_Lay::totalHeight, 0},
    {"E", &Params_Lay::horizontalGap, -kGridLengthLimit}, {"F", &Params_Lay::verticalGap, -kGridLengthLimit},
};
struct CountKey {
  const char* key;
  int16_t Params_Lay::*field;
  int16_t min, max;
};
// Columns, rows and direction in this order match the offsets ConvertLayoutLegacy reads; direction
// takes 0 to 3.
const CountKey kCountKeys[] = {
    {"G", &Params_Lay::columns, 1, static_cast<int16_t>(kGridCountLimit)},
    {"H", &Params_Lay::rows, 1, static_cast<int16_t>(kGridCountLimit)},
    {"I", &Params_Lay::direction, 0, 3},
};

// isfinite rejects NaN and infinities from preset text or old bytes. Example: with min 0, a value
// of -1 fails.
bool LengthInRange(double v, double min) { return std::isfinite(v) && v >= min && v <= kGridLengthLimit; }

// Old record offsets: six 16.16 lengths from 104, then the counts.
constexpr size_t kOldLengths = 104;
// Six 4-byte lengths fill bytes 104 to 127, so the 16-bit counts start at 128; the 32-bit outline
// flag at 136 ends within the 144-byte record.
constexpr size_t kOldColumns = 128;
constexpr size_t kOldRows = 130;
constexpr size_t kOldDirection = 132;
constexpr size_t kOldOutline = 136;

// Adapters with the void* shape the legacy converter registration takes.
void FillDefaultsOf(void* record) { FillLayoutDefaults(static_cast<Params_Lay*>(record)); }
void ConvertLegacyOf(const unsigned char* bytes, void* record) {
  ConvertLayoutLegacy(bytes, static_cast<Params_Lay*>(record));
}

// The defaults filler in the shape LoadLastSettingOrDefaults takes.
void FillDefaultsForStore(BarcodeParams* record) { FillLayoutDefaults(static_cast<Params_Lay*>(record)); }

// The mode's record, preset file, previous-version records and controller.
struct LayoutRegistration {
  // Runs while gLayoutRegistration is initialised, before main, so the preset kind, the converter
  // and the controller are registered before any mode is created.
  LayoutRegistration() {
    RegisterPresetKind(kLayoutPresetFile, WriteLayoutPreset, ReadLayoutPreset, false);
    RegisterLegacyPresetConverter(LegacyPresetConverter{kLayoutLegacyKind, kLayoutPresetFile, kLayoutLegacyRecordSize,
                                                        sizeof(Params_Lay), FillDefaultsOf, ConvertLegacyOf});
    RegisterKumihanModeCtrlr<LayoutCtrlr>(kLayoutMode);
  }
} gLayoutRegistration;

// A path over kDataPathMaxBytes is refused and the stored path stays as it was; the copy includes
// the terminating zero.
bool CopyDataPath(const std::string& path) {
  if (path.size() > kDataPathMaxBytes) return false;
  std::memcpy(gVexaGlobals->layoutDataFilePath, path.c_str(), path.size() + 1);
  return true;
}

void DetectEncoding() { DetectDataFileEncoding(gVexaGlobals->layoutDataFilePath); }

}  // namespace

// --- the record

void FillLayoutDefaults(Params_Lay* r) {
  // All lengths 0 and one cell, matching the header's built-in grid.
  r->unitWidth = r->unitHeight = r->totalWidth = r->totalHeight = r->horizontalGap = r->verticalGap = 0;
  r->columns = r->rows = 1;
  r->direction = 0;
  r->outline = 0;
}

ResultCode WriteLayoutPreset(PresetRecordText& text, const BarcodeParams* params) {
  const auto* r = static_cast<const Params_Lay*>(params);
  AppendPresetNameLine(text, r->presetName);
  for (const LengthKey& k : kLengthKeys) AppendPresetValue(text, k.key, PresetValueType::Double, &(r->*k.field));
  for (const CountKey& k : kCountKeys) AppendPresetValue(text, k.key, PresetValueType::Short, &(r->*k.field));
  AppendPresetValue(text, "J", PresetValueType::Bool, &r->outline);
  // A text that refused any write gives kResultIoError.
  return text.refused ? kResultIoError : 0;
}

ResultCode ReadLayoutPreset(const PresetRecordText& text, BarcodeParams* params, int16_t) {
  auto* r = static_cast<Params_Lay*>(params);
  // Each value lands in a copy first: only one within its range is taken.
  for (const LengthKey& k : kLengthKeys) {
    // Starting from the current value, a failed read or range check leaves the field as it was.
    double v = r->*k.field;
    if (ReadPresetValue(text, k.key, PresetValueType::Double, &v) && LengthInRange(v, k.min)) r->*k.field = v;
  }
  for (const CountKey& k : kCountKeys) {
    int16_t v = r->*k.field;
    if (ReadPresetValue(text, k.key, PresetValueType::Short, &v) && v >= k.min && v <= k.max) r->*k.field = v;
  }
  int32_t outline = r->outline;
  // Any non-zero value becomes 1.
  if (ReadPresetValue(text, "J", PresetValueType::Bool, &outline)) r->outline = outline != 0 ? 1 : 0;
  return 0;
}

void ConvertLayoutLegacy(const unsigned char* bytes, Params_Lay* r) {
  // Zeroed in full so the bytes after the file name are 0.
  std::memset(r->presetFileName, 0, sizeof r->presetFileName);
  std::strcpy(r->presetFileName, kLayoutPresetFile);
  LegacyShiftJisText(bytes + kLegacyPresetNameOffset, kLegacyPresetNameBytes - 1, r->presetName,
                     sizeof r->presetName);
  for (size_t i = 0; i < 6; ++i) {
    // A 16.16 value divided by 65536 is exact in a double.
    const double v = LegacyInt32(bytes + kOldLengths + 4 * i) / 65536.0;
    // Example: the old value 0x00018000 becomes 1.5.
    if (LengthInRange(v, kLengthKeys[i].min)) r->*kLengthKeys[i].field = v;
  }
  const size_t counts[3] = {kOldColumns, kOldRows, kOldDirection};
  for (size_t i = 0; i < 3; ++i) {
    const int16_t v = LegacyInt16(bytes + counts[i]);
    // A count outside its range keeps the value the record already holds.
    if (v >= kCountKeys[i].min && v <= kCountKeys[i].max) r->*kCountKeys[i].field = v;
  }
  // Any non-zero old flag becomes 1.
  r->outline = LegacyInt32(bytes + kOldOutline) != 0 ? 1 : 0;
}

// --- the controller

LayoutCtrlr::LayoutCtrlr() {
  // The recent list is loaded before the dialog shows it.
  recentFiles.Load(kLayoutRecentSection);
  DropOverlongRecentFiles();
  void* block = nullptr;
  // A failed host allocation throws kOutOfMemoryErr, so no controller exists without its record.
  if (sSPBlocks->AllocateBlock(sizeof(Params_Lay), "Params_Lay", &block) != kNoErr || block == nullptr)
    throw ai::Error(kOutOfMemoryErr);
  // Zeroed before the file name is set and SetDefaults fills the rest.
  std::memset(block, 0, sizeof(Params_Lay));
  record = static_cast<Params_Lay*>(block);
  std::strcpy(record->presetFileName, kLayoutPresetFile);
  // The global, the grid and the base all point to the same record.
  gVexaGlobals->currentKumihanParams = record;
  gridParams = record;
  params = record;
  SetDefaults(record);

  // The recent files are listed only once the dialog has been shown.
  if (ShowModeDialog<LayoutViewController>(this, kLayoutDialogTemplate, 1, 1)) ShowRecentFiles(0);
}

LayoutCtrlr::~LayoutCtrlr() = default;

void LayoutCtrlr::Delete() {
  // Saved even when the record is already gone.
  recentFiles.Save(kLayoutRecentSection);
  if (record == nullptr) return;
  LetGoOfGridRecord();
  // Cleared so that a second Delete only saves the recent list.
  record = nullptr;
}

ResultCode LayoutCtrlr::SetDefaults(Params_Lay* r) {
  // A record the store cannot load keeps the built-in grid.
  FillLayoutDefaults(r);
  // The store mends a missing or damaged file without losing user presets.
  LoadLastSettingOrDefaults(r, FillDefaultsForStore);
  VexaGlobals* g = gVexaGlobals;
  // The data file state is reset: no path, the tab delimiter and record 1.
  g->mergeBarcodeParams = nullptr;
  g->layoutDelimiter = 0;
  g->layoutDataFilePath[0] = '\0';
  g->layoutRecord = 1;
  return 0;
}

// Any non-empty path counts, without checking the file.
int LayoutCtrlr::HasDataFile() { return gVexaGlobals->layoutDataFilePath[0] != '\0' ? 1 : 0; }

ResultCode LayoutCtrlr::SetDelimiter(int16_t delimiter) {
  // Other values are ignored and keep the current delimiter.
  if (delimiter == 0 || delimiter == 1) gVexaGlobals->layoutDelimiter = delimiter;
  return 0;
}

ResultCode LayoutCtrlr::SetTextAutoAdjust(int32_t on) {
  return TakeTextAutoAdjust(on, &gVexaGlobals->layoutTextAutoAdjust);
}

void LayoutCtrlr::RefreshView() {
  if (view != nullptr) static_cast<LayoutViewController*>(view)->RefreshGridFields();
}

int16_t LayoutCtrlr::ComboIndexToAssignKind(int16_t comboIndex) {
  // Combo indexes 0 to 3 are the kinds themselves; AssignKindToComboIndex sends kinds 0 and -1
  // back to combo 0.
  return comboIndex >= 0 && comboIndex <= 3 ? comboIndex : -1;
}

int16_t LayoutCtrlr::AssignKindToComboIndex(int16_t assignKind) {
  return assignKind >= 1 && assignKind <= 3 ? assignKind : 0;
}

void LayoutCtrlr::RefreshRecentFiles(int32_t goToFirstRecord) { ShowRecentFiles(goToFirstRecord); }

// --- the data file

ResultCode ReadLayoutRecordPreview(const RecordPreviewRequest& q, char** rows, int32_t* count) {
  *rows = nullptr;
  *count = 0;
  // The clamp flag goes through an int and is written back; the unsigned row count is narrowed for
  // the caller.
  int clamp = *q.clampToLast;
  unsigned n = 0;
  const ResultCode r = ReadRecordPreview(q.path, DelimiterByte(q.delimiter), q.record, rows, &n, &clamp);
  *q.clampToLast = clamp;
  *count = static_cast<int32_t>(n);
  return r;
}

ResultCode LayoutCtrlr::LoadRecordFields(char** rows, int32_t* count, int32_t* seekFlag) {
  *rows = nullptr;
  *count = 0;
  VexaGlobals* g = gVexaGlobals;
  const RecordPreviewRequest request{g->layoutDataFilePath, g->layoutDelimiter == 1 ? int16_t{1} : int16_t{0},
                                     &g->layoutRecord, seekFlag};
  const ResultCode r = gLayoutHooks.readPreview(request, rows, count);
  // A file that cannot be opened starts again at record 1.
  if (r == kResultCannotOpen) g->layoutRecord = 1;
  // On any failure other than end of file the rows are freed here, so the caller owns rows only on
  // success or "!eOF".
  if (r != 0 && r != kResultEndOfFile && *rows != nullptr) {
    FreeModeBlock(*rows);
    *rows = nullptr;
    *count = 0;
  }
  return r;
}

ResultCode LayoutCtrlr::BrowseDataFile(int16_t index) {
  return BrowseModeDataFile(index, gVexaGlobals->layoutDataFilePath);
}

int LayoutCtrlr::OpenRecentFile(int16_t index, char** rows, int32_t* count) {
  const std::vector<std::string>& entries = recentFiles.Entries();
  // An index outside the list returns 0 and changes nothing.
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return 0;
  if (!CopyDataPath(entries[static_cast<size_t>(index)])) return 0;
  // A newly opened file starts at record 1, with its encoding detected before the first read.
  gVexaGlobals->layoutRecord = 1;
  DetectEncoding();
  return LoadDataFile(index, rows, count) == 0 ? 1 : 0;
}

ResultCode LayoutCtrlr::LoadDataFile(int16_t index, char** rows, int32_t* count) {
  VexaGlobals* g = gVexaGlobals;
  return LoadModeDataFile(index, g->layoutDataFilePath, &g->layoutRecord, [&] {
    // With the clamp flag 0, a record past the end gives end of file instead of the last record.
    int32_t seek = 0;
    return LoadRecordFields(rows, count, &seek);
  });
}

int LayoutCtrlr::SelectDataFile(int16_t index, char* outName) {
  if (view == nullptr) return 0;
  VexaGlobals* g = gVexaGlobals;
  char* rows = nullptr;
  int32_t count = 0;
  // A negative index asks for a new file; others open a recent entry.
  if (index < 0) {
    if (!ChooseNewDataFile(g->layoutDataFilePath, &g->layoutRecord, Preview(), &rows, &count)) return 0;
  } else if (RefusesRecentDataFile(index)) {
    return 0;
  } else if (!OpenRecentFile(index, &rows, &count)) {
    // count is set to -1 rather than left at 0 when the recent file fails to open.
    count = -1;
  }
  return ShowChosenDataFile(g->layoutDataFilePath, rows, count, outName, true);
}

ResultCode LayoutCtrlr::GoToRecord(int32_t* n, int32_t* atEnd) {
  if (view == nullptr) return 0;
  ShowModeRecord(n, &gVexaGlobals->layoutRecord, atEnd, Preview());
  return 0;
}

KumihanCtrlr::RecordPreview LayoutCtrlr::Preview() {
  // Captures this, so the reader is valid only while the controller lives.
  return [this](char** rows, int32_t* count, int32_t* seek) { return LoadRecordFields(rows, count, seek); };
}

// --- runs

ResultCode LayoutCtrlr::Run(int16_t mode) {
  // Mode 0 fills one cell, mode 1 a whole page and mode 2 all pages; any other mode does nothing.
  switch (mode) {
    case 0:
      return RunGrid(1);
    case 1:
      return RunGrid(0);
    case 2:
      return RunAllPages();
    default:
      return 0;
  }
}

ResultCode FillLayoutGridPage(Params_Lay* grid, int oneCell, bool* changing, ValuelessRecords* valueless) {
  *changing = false;
  // changing is cleared before anything else; a null grid gives kBadParameterErr.
  return grid != nullptr ? FillGridPage(*grid, oneCell, nullptr, changing, valueless) : kBadParameterErr;
}
ResultCode RunLayoutAllPages(KumihanCtrlr& ctrlr) { return RunGridAllPages(ctrlr); }

namespace {

void PrepareMergeGlobals() {
  VexaGlobals* g = gVexaGlobals;
  g->textAutoAdjust = g->layoutTextAutoAdjust;
  // Zeroed before the copy so the shared merge reads this mode's key with no leftover bytes.
  std::memset(g->activeAssignTagKey, 0, sizeof g->activeAssignTagKey);
  std::strcpy(g->activeAssignTagKey, kLayoutAssignTag);
}

}  // namespace

ResultCode LayoutCtrlr::RunGrid(int oneCell) {
  PrepareMergeGlobals();
  // A data file the merge cannot read is refused before anything changes.
  ResultCode r = CheckDataFileOpens(gVexaGlobals->layoutDataFilePath);
  bool changing = false;
  ValuelessRecords valueless;
  // A data file that failed the check skips filling, with changing still false, and reaches the
  // final branch.
  if (r == 0) r = gLayoutHooks.fillGridPage(record, oneCell, &changing, &valueless);
  if (r == kResultNoValues && !changing) {
    // Past a stretch of blank records the next run fills again: a run that
    // stayed on them would be refused at every click.
    if (valueless.next > 0) gVexaGlobals->layoutRecord = valueless.next;
    EndStoppedRun(false, [&valueless] {
      TellRecordsWithoutValues(RecordRangeText(valueless.first, valueless.last), valueless.next);
    });
    return r;
  }
  if (r == kResultEndOfFile && !changing) {
    // Nothing to fill: the templates and the outline stay as they are.
    EndStoppedRun(false, [r] { ShowErrorAlert(r); });
    return r;
  }
  if (r == 0 || r == kResultEndOfFile) {
    if (r != 0) ShowErrorAlert(r);
    // After a page run, the outline preview is removed; its result, such as "TGNF", is ignored.
    if (!oneCell) DeleteLayoutOutline();
    return r;
  }
  // A run cut short, by the user or by a failure, leaves no half-filled
  // grid beside its templates; one refused before its first change has
  // nothing to take back. A failed read (-1) keeps its silence.
  EndStoppedRun(changing, [r] {
    if (r != kResultIoError) ShowErrorAlert(r);
  });
  // A user stop is returned as success.
  return r == kResultStop ? 0 : r;
}

ResultCode LayoutCtrlr::CheckRunSelection(int16_t mode) {
  PrepareMergeGlobals();
  // Mode 2 checks the selection for the all-pages run.
  return CheckGridSelection(mode == 2);
}

ResultCode LayoutCtrlr::CheckBatchFillsAny() {
  PrepareMergeGlobals();
  GridBatchCheck check;
  if (ResultCode r = CheckGridBatch(nullptr, &check)) {
    ShowErrorAlert(r);
    return r;
  }
  // As one page: nothing to copy, nothing to do and nothing to say. Saved,
  // the document would only go over the template file.
  if (check.nothingToCopy) return kResultNothingSelected;
  if (check.fillsNothing) {
    // Pages holding only the unassigned objects would pass for a finished run.
    TellRecordsWithoutValues(RecordRangeText(check.records.first, check.records.last), 0);
    return kResultNoValues;
  }
  return 0;
}

ResultCode LayoutCtrlr::RunAllPages() {
  PrepareMergeGlobals();
  const ResultCode r = gLayoutHooks.runAllPages(*this);
  ReportBatchResult(r);
  // Cleared so that the next selection change updates the panel again.
  gVexaGlobals->skipNextSelectionSync = 0;
  return r;
}

// --- the grid outline preview

ResultCode LayoutCtrlr::DeleteOutline() { return DeleteLayoutOutline(); }
ResultCode LayoutCtrlr::DrawOutline(const Params_Lay& grid) { return DrawLayoutOutline(grid); }

namespace {

PathSegment Corner(double x, double y) {
  PathSegment s{};
  // In and out handles equal to the anchor give straight edges.
  s.p = s.in = s.out = RealPoint{x, y};
  s.corner = 1;
  return s;
}

// A new locked guide rectangle on top inside group; *art becomes it.
ResultCode DrawOutlineRect(ArtHandle* art, double width, double height, double left, double top) {
  ArtHandle path = nullptr;
  if (SPErr e = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, *art, &path)) return e;
  // Clockwise from the top-left; y decreases downward, so the bottom edge is top - height.
  const PathSegment corners[4] = {Corner(left, top), Corner(left + width, top), Corner(left + width, top - height),
                                  Corner(left, top - height)};
  if (SPErr e = sAIPath->SetPathSegments(path, 0, 4, corners)) return e;
  if (SPErr e = sAIPath->SetPathClosed(path, 1)) return e;
  PathStyle style{};
  if (SPErr e = sAIPathStyle->GetCurrentPathStyle(&style)) return e;
  // The current style with the fill off and a 1-point stroke without overprint.
  style.fillPaint = 0;
  style.strokePaint = 1;
  style.stroke.width = 1;
  style.stroke.overprint = 0;
  if (SPErr e = sAIPathStyle->SetPathStyle(path, &style)) return e;
  // If any step fails, the partial path stays in the group, which the caller disposes.
  if (SPErr e = sAIArt->SetArtUserAttr(path, kArtGuide | kArtLocked, kArtGuide | kArtLocked)) return e;
  *art = path;
  return 0;
}

ResultCode DuplicateOutlineRect(ArtHandle group, ArtHandle rect, double dx, double dy) {
  ArtHandle copy = nullptr;
  if (SPErr e = sAIArt->DuplicateArt(rect, kPlaceInsideOnTop, group, &copy)) return e;
  PathSegment s[4];
  if (SPErr e = sAIPath->GetPathSegments(copy, 0, 4, s)) return e;
  for (PathSegment& p : s) {
    // Handles move with the anchors; positive dx goes right, and positive dy goes down because y
    // decreases.
    for (RealPoint* q : {&p.p, &p.in, &p.out}) {
      q->x += dx;
      q->y -= dy;
    }
  }
  return sAIPath->SetPathSegments(copy, 0, 4, s);
}

ResultCode FillOutlineGroup(ArtHandle group, const Params_Lay& grid, const RealRect& bounds) {
  // DeleteLayoutOutline recognises the group by this tag's presence alone.
  if (SPErr e = sAITag->SetStringTag(group, kOutlineTag, "?")) return e;
  // Counts below 1 are drawn as 1, which also keeps the divisions below from dividing by zero.
  const int32_t columns = grid.columns < 1 ? 1 : grid.columns, rows = grid.rows < 1 ? 1 : grid.rows;
  double pitchX = 0, pitchY = 0;
  // Example: totalWidth 290, horizontalGap 10 and 3 columns give a pitch of 100, so cells start at
  // 0, 100 and 200.
  sAIRealMath->RealDiv(grid.totalWidth + grid.horizontalGap, columns, &pitchX);
  sAIRealMath->RealDiv(grid.totalHeight + grid.verticalGap, rows, &pitchY);
  ArtHandle first = group;
  if (ResultCode r = DrawOutlineRect(&first, grid.unitWidth, grid.unitHeight, bounds.left, bounds.top)) return r;
  // Directions 2 and 3 lay the columns out to the left of the first cell.
  const bool mirrored = grid.direction == 2 || grid.direction == 3;
  // Only the first row and first column are drawn: a 3-column, 4-row grid gives 1 + 2 + 3 = 6
  // rectangles.
  for (int32_t i = 1; i < columns; ++i)
    if (ResultCode r = DuplicateOutlineRect(group, first, (mirrored ? -i : i) * pitchX, 0)) return r;
  for (int32_t j = 1; j < rows; ++j)
    if (ResultCode r = DuplicateOutlineRect(group, first, 0, j * pitchY)) return r;
  return 0;
}

}  // namespace

ResultCode DrawLayoutOutline(const Params_Lay& grid) {
  RealRect bounds{};
  // Without selection bounds nothing is created.
  if (ResultCode r = GetSelectionBounds(&bounds)) return r;
  ArtHandle group = nullptr;
  // Inside the current layer, behind its other art.
  if (SPErr e = sAIArt->NewArt(kGroupArt, kPlaceInsideOnBottom, nullptr, &group)) return e;
  const ResultCode r = FillOutlineGroup(group, grid, bounds);
  // A half-drawn preview would stay in the document.
  if (r != 0) sAIArt->DisposeArt(group);
  return r;
}

ResultCode DeleteLayoutOutline() {
  // Attribute mask 0 matches every group in the document.
  const MatchingArtSpec spec{kGroupArt, 0, 0};
  ArtHandle* list = nullptr;
  int32_t count = 0;
  if (SPErr e = sAIMatchingArt->GetMatchingArt(&spec, 1, &list, &count)) return e;
  // Stays "TGNF" until a first group is disposed.
  ResultCode result = kResultNoOutline;
  // Every preview group goes: one saved earlier or copied along with art
  // would otherwise stay for good.
  for (int32_t i = 0; i < count; ++i) {
    int32_t valid = 0;
    // Entries no longer valid, such as a preview group inside one already disposed, are skipped.
    if (sAIArt->ValidArt(list[i], &valid) != kNoErr || !valid) continue;
    char value[8];
    const SPErr e = sAITag->GetStringTag(list[i], kOutlineTag, value, sizeof value, nullptr);
    if (e == kTagNotFoundErr || e == kBadParameterErr) continue;
    // A read failure other than a missing or foreign tag stops the loop and is returned.
    if (e != kNoErr) {
      result = e;
      break;
    }
    if (SPErr d = sAIArt->DisposeArt(list[i])) {
      result = d;
      break;
    }
    result = 0;
  }
  // The list is disposed on every path after a successful match.
  if (list != nullptr) sAIMdMemory->MdMemoryDisposeHandle(list);
  return result;
}
