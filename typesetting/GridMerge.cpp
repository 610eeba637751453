#include "typesetting/GridMerge.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ArtTags.h"
#include "core/BarcodePlacement.h"
#include "core/FileNaming.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/BarcodeFromData.h"
#include "typesetting/KumihanCtrlr.h"
#include "typesetting/LayoutCtrlr.h"
#include "typesetting/LeftOutReport.h"
#include "typesetting/MergeDataFile.h"
#include "typesetting/MergePlacement.h"
#include "typesetting/TextFit.h"

namespace grid_merge {

const char kProgressText[] = "処理中...［組版VEXA4］";

bool IsEmpty(const char* value) { return value == nullptr || value[0] == '\0'; }

bool HasAssignment(const ArtInfo& entry) { return entry.spec.contentKind != kContentNone; }

bool IsPageNumber(int16_t assignKind) {
  return assignKind == kAssignPageNumberFixed || assignKind == kAssignPageNumberOddEven;
}

bool IsAssignedBarcodeGroup(const ArtInfo& entry) {
  return entry.artKind == kArtKindBarcodeArt && entry.spec.contentKind == kContentBarcodeGroup;
}

ResultCode Valid(ArtHandle art, bool* valid) {
  int32_t v = 0;
  const ResultCode r = sAIArt->ValidArt(art, &v);
  *valid = r == 0 && v != 0;
  return r == kInvalidHandleErr ? 0 : r;
}

// Layers are reported, not enforced, by the host: the merge unlocks one
// itself for the time it changes the art on it.
class LayerUnlock {
 public:
  explicit LayerUnlock(ArtHandle art) {
    if (sAIArt->GetArtLayer(art, &layer_) != 0 || layer_ == nullptr) return;
    int32_t editable = 1;
    if (sAILayer->GetLayerEditable(layer_, &editable) == 0 && !editable &&
        sAILayer->SetLayerEditable(layer_, 1) == 0)
      relock_ = true;
  }
  ~LayerUnlock() {
    if (relock_) sAILayer->SetLayerEditable(layer_, 0);
  }
  bool Unlocked() const { return relock_; }
  LayerUnlock(const LayerUnlock&) = delete;
  LayerUnlock& operator=(const LayerUnlock&) = delete;

 private:
  LayerHandle layer_ = nullptr;
  bool relock_ = false;
};

// The root group of the art's layer (null for art on no layer).
ResultCode LayerRootOf(ArtHandle art, ArtHandle* root) {
  *root = nullptr;
  LayerHandle layer = nullptr;
  if (ResultCode r = sAIArt->GetArtLayer(art, &layer)) return r;
  if (layer == nullptr) return 0;
  return sAILayer->GetFirstArtOfLayer(layer, root);
}

// The grid outline preview shows the cells; it is never part of a cell.
bool IsOutlinePreview(ArtHandle art) {
  char value[8] = "";
  return sAITag->GetStringTag(art, kOutlineTag, value, sizeof value, nullptr) == 0;
}

// Decimal arithmetic on a run of ASCII digits of any length: the width is
// kept, a carry widens it. Subtracting needs a run no smaller than amount.
std::string AddToDigits(std::string digits, uint64_t amount) {
  for (size_t i = digits.size(); i-- > 0 && amount != 0;) {
    const uint64_t sum = static_cast<uint64_t>(digits[i] - '0') + amount % 10;
    amount = amount / 10 + sum / 10;
    digits[i] = static_cast<char>('0' + sum % 10);
  }
  for (; amount != 0; amount /= 10) digits.insert(digits.begin(), static_cast<char>('0' + amount % 10));
  return digits;
}
std::string SubtractFromDigits(std::string digits, uint64_t amount) {
  uint64_t borrow = 0;
  for (size_t i = digits.size(); i-- > 0 && (amount != 0 || borrow != 0);) {
    const int64_t d = static_cast<int64_t>(digits[i] - '0') - static_cast<int64_t>(amount % 10 + borrow);
    amount /= 10;
    borrow = d < 0 ? 1 : 0;
    digits[i] = static_cast<char>('0' + (d + 10) % 10);
  }
  return digits;
}

// The run's number moved on by page - 1, as wide as the run at least.
std::string OffsetDigits(const std::string& run, int32_t page) {
  const size_t first = run.find_first_not_of('0');
  const size_t significant = first == std::string::npos ? 0 : run.size() - first;
  const int64_t step = static_cast<int64_t>(page) - 1;
  if (significant > 18) {
    // Far beyond any step: no sign to care for.
    return step >= 0 ? AddToDigits(run, static_cast<uint64_t>(step))
                     : SubtractFromDigits(run, static_cast<uint64_t>(-step));
  }
  int64_t n = 0;
  for (size_t i = first == std::string::npos ? run.size() : first; i < run.size(); ++i) n = n * 10 + (run[i] - '0');
  const int64_t v = n + step;
  std::string digits = std::to_string(v < 0 ? -v : v);
  const size_t width = v < 0 && run.size() > 0 ? run.size() - 1 : run.size();
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

// Whether a selected, visible element of a barcode is selected without its
// barcode group: copied or deleted alone, it would leave the barcode without
// it, which then can be neither made anew nor filled. The parts of a barcode
// the user ungrouped lie in no group: plain objects.
ResultCode PartOfABarcodeSelected(const ArtHandle* list, const std::vector<ArtInfo>& info, bool* part) {
  *part = false;
  // Per container met on the way up: whether its barcode group (its own or
  // the nearest around it) is left unselected. A barcode's elements share a
  // few containers: each is asked of the host once.
  std::unordered_map<ArtHandle, bool> unselected;
  for (size_t i = 0; i < info.size() && !*part; ++i) {
    const ArtInfo& e = info[i];
    if (e.artKind != kArtKindBarcodeArt || !(e.spec.flags & kAssignFlagSelected) || (e.spec.flags & kAssignFlagHidden))
      continue;
    char role[kTagTextMax + 1] = "";
    if (ResultCode r = GetBarcodeRole(list[i], role)) return r;
    if (std::strcmp(role, kBarcodeRoleParent) == 0) continue;
    std::vector<ArtHandle> walked;
    bool answer = false;
    ArtHandle parent = nullptr;
    for (ArtHandle art = list[i];; art = parent) {
      if (ResultCode r = sAIArt->GetArtParent(art, &parent)) return r;
      if (parent == nullptr) break;
      const auto known = unselected.find(parent);
      if (known != unselected.end()) {
        answer = known->second;
        break;
      }
      walked.push_back(parent);
      const ResultCode r = GetBarcodeRole(parent, role);
      if (r == kTagNotFoundErr) continue;
      if (r != 0) return r;
      if (std::strcmp(role, kBarcodeRoleParent) != 0) continue;
      int32_t selected = 0;
      if (ResultCode a = sAIArt->GetArtUserAttr(parent, kArtSelected, &selected)) return a;
      answer = selected == 0;
      break;
    }
    for (ArtHandle a : walked) unselected.emplace(a, answer);
    *part = answer;
  }
  return 0;
}

// Whether a run copies the selected, visible object into a cell or fills it
// in place. Guides, a layer's own group and the outline preview never are;
// a page number only where pages are numbered. An element of a barcode is:
// copied without its group, it is refused.
bool ActsOn(ArtHandle art, const ArtInfo& e, bool numbersPages) {
  if (!(e.spec.flags & kAssignFlagSelected) || (e.spec.flags & kAssignFlagHidden)) return false;
  if (e.artKind == kArtKindLayerGroup || e.artKind == kArtKindGuidePath) return false;
  if (IsPageNumber(e.spec.assignKind)) return numbersPages && e.artKind == kTextFrameArt;
  return !(e.artKind == kGroupArt && IsOutlinePreview(art));
}

// What the visible objects' selection gives a run: *none when it holds
// nothing the run copies or fills (nothing to do), "!GsL" for a barcode only
// partly selected.
ResultCode ReadSelection(const ArtHandle* list, const std::vector<ArtInfo>& info, bool numbersPages, bool* none) {
  *none = true;
  for (size_t i = 0; i < info.size() && *none; ++i) *none = !ActsOn(list[i], info[i], numbersPages);
  if (*none) return 0;
  bool part = false;
  if (ResultCode r = PartOfABarcodeSelected(list, info, &part)) return r;
  return part ? kResultGroupSplit : 0;
}

// What the records a run would take give the assigned objects it fills.
struct ValueScan {
  bool fillsAssigned = false;  // the run fills some assigned object
  bool any = false;            // a record it takes gives one a value
  int64_t taken = 0;           // the records it takes, up to the one that gives
  int64_t read = 0;            // without any: those and the later ones that give none
  int64_t next = -1;           // without any: the first later record that gives one, from the start
};

// Record first + offset, as far as a record number reaches.
int32_t RecordAt(int32_t first, int64_t offset) {
  return static_cast<int32_t>(std::min<int64_t>(int64_t{first} + offset, INT32_MAX));
}

// Everything one run holds: the template objects, their entries, the fields
// the entries use, the header values of the page and the open data file.
class GridRun {
 public:
  // *changed (when given) is set as the run first changes the document.
  explicit GridRun(bool* changed = nullptr) : changed_(changed) {}
  ~GridRun() { Release(); }
  GridRun(const GridRun&) = delete;
  GridRun& operator=(const GridRun&) = delete;

  // The visible objects and the data file from record layoutRecord; the
  // objects of leaveAlone count as hidden. *empty when the document has no
  // visible object or the selection holds nothing the run copies or fills
  // (numbersPages: the run numbers its pages).
  ResultCode Begin(bool* empty, const std::vector<ArtHandle>* leaveAlone, bool numbersPages);
  void Release();

  // The cells of one page from the current record: consumed counts the
  // records the page used. oneRecord: one cell in place.
  ResultCode FillPage(const Params_Lay& grid, bool oneRecord, int32_t* consumed, bool* endOfData);
  // Whether the file has no byte left after the page.
  ResultCode AtEnd(int* atEnd) { return file_.AtEndOfData(atEnd); }
  // What the records the run would take give the assigned objects it
  // fills: from the current record, up to records of them (one page's
  // cells, the page ending where a header changes) or, when records is
  // negative, all that are left. The file is put back where it was.
  ResultCode ScanValues(int64_t records, ValueScan* scan);

  // withText: the run's own progress text (the all-pages run shows its pages).
  void StartProgress(int64_t total, bool withText) {
    progressDone_ = 0;
    progressTotal_ = std::max<int64_t>(total, 1);
    if (withText) {
      HostString text(kProgressText);
      sAIUser->SetProgressText(text.Get());
    }
    ShowProgress();
  }
  void FullProgress() {
    progressDone_ = progressTotal_;
    ShowProgress();
  }
  int32_t ObjectCount() const { return count_; }
  ResultCode DeleteUsed() {
    Changing();
    return DeleteUsedTemplateArt(list_, info_.data(), count_);
  }

 private:
  ResultCode FillCell(double dx, double dy, int32_t cellIndex, bool* endOfData, bool* pageBreak);
  ResultCode Fill(ArtHandle templ, ArtHandle work, ArtHandle insertPlace, double dx, double dy, int32_t cellIndex,
                  bool duplicate);
  ResultCode FillContent(ArtHandle work, const ArtInfo& entry, double dx, double dy, bool inCopy);
  ResultCode FillBarcode(ArtHandle group, const ArtInfo& entry, double dx, double dy, bool inCopy);
  ResultCode FillPageNumber(ArtHandle frame, const ArtInfo& entry);
  // Whether a header's value in the record differs from the page's; with
  // take, the record's values become the page's (its first cell).
  bool HeadersDiffer(bool take);
  // An assigned object the run fills: selected and visible, or a header
  // field of the page (page numbers take no field).
  bool FillsAssigned(int32_t i) const;
  // Whether the record just read gives one of those objects a value.
  ResultCode RecordGivesValue(bool* gives);
  const ArtInfo* EntryOf(ArtHandle templ) const {
    const auto it = index_.find(templ);
    return it == index_.end() ? nullptr : &info_[static_cast<size_t>(it->second)];
  }
  // The field's value of the current record, UTF-8, into *value; empty for
  // a field the record does not have. A conversion the host refuses is
  // returned: an empty value would delete the object from its cell.
  ResultCode Value(const ArtInfo& entry, const char** value);
  // Said before each call that changes the document: a run stopped before
  // the first has only read, and has nothing to take back.
  void Changing() {
    if (changed_ != nullptr) *changed_ = true;
  }
  void ShowProgress() {
    // The host counts in int32: a large grid is scaled into its range.
    const int64_t scale = progressTotal_ / INT32_MAX + 1;
    sAIUser->UpdateProgress(static_cast<int32_t>(progressDone_ / scale), static_cast<int32_t>(progressTotal_ / scale));
  }

  ArtHandle* list_ = nullptr;
  int32_t count_ = 0;
  std::vector<ArtInfo> info_;
  std::unordered_map<ArtHandle, int32_t> index_;
  std::vector<char> needed_;          // needed_[n]: field n is used by some entry
  std::vector<std::string> headers_;  // header values of the page, by field number
  MergeDataFile file_;
  MergeRecord record_;
  std::string value_;  // the last field value handed out, UTF-8
  std::string dataPath_;
  int64_t progressDone_ = 0, progressTotal_ = 1;
  bool* changed_ = nullptr;
};

void GridRun::Release() {
  file_.Close();
  if (list_ != nullptr) sAIMdMemory->MdMemoryDisposeHandle(list_);
  list_ = nullptr;
  count_ = 0;
  info_.clear();
  index_.clear();
}

ResultCode GridRun::Begin(bool* empty, const std::vector<ArtHandle>* leaveAlone, bool numbersPages) {
  *empty = false;
  VexaGlobals* g = gVexaGlobals;
  if (ResultCode r = ListVisibleArt(&list_, &count_)) return r;
  if (count_ <= 0 || list_ == nullptr) {
    *empty = true;
    return 0;
  }
  g->mergeBarcodeParams = nullptr;
  dataPath_.assign(g->layoutDataFilePath, strnlen(g->layoutDataFilePath, sizeof g->layoutDataFilePath));
  if (ResultCode r = file_.Open(dataPath_.c_str(), DelimiterByte(g->layoutDelimiter))) return r;
  if (ResultCode r = file_.FindRecord(std::max(g->layoutRecord, 1))) return r;

  info_.resize(static_cast<size_t>(count_));
  if (ResultCode r = BuildArtInfo(list_, count_, info_.data())) return r;
  std::vector<char> leftAlone(static_cast<size_t>(count_), 0);
  if (leaveAlone != nullptr) {
    for (int32_t i = 0; i < count_; ++i) {
      if (std::find(leaveAlone->begin(), leaveAlone->end(), list_[i]) == leaveAlone->end()) continue;
      leftAlone[static_cast<size_t>(i)] = 1;
      info_[static_cast<size_t>(i)].spec.flags |= kAssignFlagHidden;
    }
  }
  // Nothing to copy or fill: no record is used up for empty cells.
  if (ResultCode r = ReadSelection(list_, info_, numbersPages, empty)) return r;
  if (*empty) return 0;
  index_.reserve(static_cast<size_t>(count_));
  int16_t largest = 0;
  for (int32_t i = 0; i < count_; ++i) {
    // Not listed: inside a copied group its copy stays as the template is.
    if (leftAlone[static_cast<size_t>(i)]) continue;
    index_.emplace(list_[i], i);
    largest = std::max(largest, info_[static_cast<size_t>(i)].spec.fieldNumber);
  }
  needed_.assign(static_cast<size_t>(largest) + 1, 0);
  for (int32_t i = 0; i < count_; ++i) {
    const ArtInfo& e = info_[static_cast<size_t>(i)];
    if (!leftAlone[static_cast<size_t>(i)] && e.spec.fieldNumber >= 1 && HasAssignment(e))
      needed_[static_cast<size_t>(e.spec.fieldNumber)] = 1;
  }
  headers_.assign(needed_.size(), std::string());
  return 0;
}

ResultCode GridRun::Value(const ArtInfo& entry, const char** value) {
  value_.clear();
  *value = value_.c_str();
  const int16_t n = entry.spec.fieldNumber;
  if (n >= 1 && static_cast<size_t>(n) <= record_.fields.size() && n <= record_.fieldCount)
    value_ = record_.fields[static_cast<size_t>(n) - 1];
  if (file_.encoding() != kEncodingUtf8 && !value_.empty()) {
    std::string utf8;
    const SPErr e = ShiftJisToUtf8Text(value_, &utf8);
    // Bytes that are no Shift-JIS leave the value empty, as they always did.
    if (e != kNoErr && e != kUnmappableErr) return e;
    value_ = e == kNoErr ? std::move(utf8) : std::string();
  }
  *value = value_.c_str();
  return 0;
}

ResultCode GridRun::FillPage(const Params_Lay& grid, bool oneRecord, int32_t* consumed, bool* endOfData) {
  *consumed = 0;
  *endOfData = false;
  const int32_t columns = oneRecord ? 1 : std::max<int16_t>(grid.columns, 1);
  const int32_t rows = oneRecord ? 1 : std::max<int16_t>(grid.rows, 1);
  const int32_t cells = columns * rows;
  bool pageBreak = false;
  for (int32_t cell = 0; cell < cells && !*endOfData && !pageBreak; ++cell) {
    // A final line end leaves no further record: the page ends there.
    int atEnd = 0;
    if (ResultCode r = file_.AtEndOfData(&atEnd)) return r;
    if (atEnd) {
      *endOfData = true;
      break;
    }
    const GridCell c = oneRecord ? GridCell{0, 0, 0.0, 0.0} : GridCellAt(grid, cell);
    // A cell takes the next record: what it leaves out is told against it.
    SetLeftOutPlace(gBatchPageNumber, std::max(gVexaGlobals->layoutRecord, 1) + *consumed);
    if (ResultCode r = FillCell(c.dx, c.dy, cell, endOfData, &pageBreak)) return r;
    if (!pageBreak) ++*consumed;
    progressDone_ += count_;
    ShowProgress();
    if (sAIUser->ProgressCancelled()) return kResultStop;
  }
  return 0;
}

ResultCode GridRun::FillCell(double dx, double dy, int32_t cellIndex, bool* endOfData, bool* pageBreak) {
  *pageBreak = false;
  long start = 0;
  if (file_.Tell(&start) != 0) return kResultIoError;
  if (ResultCode r = file_.ReadRecord(&record_, &needed_)) return r;
  // A record the page cannot hold waits for the next page: the file goes back to it.
  if (HeadersDiffer(cellIndex == 0)) {
    if (file_.Seek(start) != 0) return kResultIoError;
    *pageBreak = true;
    return 0;
  }
  *endOfData = record_.endOfFile;

  // From the back to the front: each copy goes on top, so the copies keep
  // the templates' stacking order.
  for (int32_t i = count_ - 1; i >= 1; --i) {
    const ArtInfo& e = info_[static_cast<size_t>(i)];
    if (e.spec.flags & kAssignFlagHidden) continue;
    const ArtHandle art = list_[i];
    bool valid = false;
    if (ResultCode r = Valid(art, &valid)) return r;
    if (!valid) continue;
    // Only top-level objects are copied; a host that cannot tell would see
    // its object deleted with the templates, never copied.
    ArtHandle parent = nullptr, root = nullptr;
    if (ResultCode r = sAIArt->GetArtParent(art, &parent)) return r;
    if (ResultCode r = LayerRootOf(art, &root)) return r;
    if (parent == nullptr || root == nullptr || parent != root) continue;
    if (e.artKind == kGroupArt && IsOutlinePreview(art)) continue;
    LayerUnlock unlock(art);
    if (unlock.Unlocked()) Changing();
    if (ResultCode r = Fill(art, nullptr, root, dx, dy, cellIndex, true)) return r;
  }
  return 0;
}

bool GridRun::HeadersDiffer(bool take) {
  bool differ = false;
  for (int32_t i = 1; i < count_; ++i) {
    const ArtInfo& e = info_[static_cast<size_t>(i)];
    if (e.spec.assignKind != kAssignHeaderField || e.spec.fieldNumber < 1 || !HasAssignment(e)) continue;
    if (e.spec.fieldNumber > record_.fieldCount) continue;
    const std::string& value = record_.fields[static_cast<size_t>(e.spec.fieldNumber) - 1];
    std::string& header = headers_[static_cast<size_t>(e.spec.fieldNumber)];
    if (value == header) continue;
    // The next page's headers: the record that broke this page opens it.
    header = value;
    if (!take) differ = true;
  }
  return differ;
}

bool GridRun::FillsAssigned(int32_t i) const {
  const ArtInfo& e = info_[static_cast<size_t>(i)];
  if (index_.count(list_[i]) == 0 || (e.spec.flags & kAssignFlagHidden) || !HasAssignment(e) ||
      e.spec.fieldNumber < 1 || IsPageNumber(e.spec.assignKind))
    return false;
  return (e.spec.flags & kAssignFlagSelected) || e.spec.assignKind == kAssignHeaderField;
}

ResultCode GridRun::RecordGivesValue(bool* gives) {
  *gives = false;
  for (int32_t i = 1; i < count_ && !*gives; ++i) {
    if (!FillsAssigned(i)) continue;
    const char* value = nullptr;
    if (ResultCode r = Value(info_[static_cast<size_t>(i)], &value)) return r;
    *gives = !IsEmpty(value);
  }
  return 0;
}

ResultCode GridRun::ScanValues(int64_t records, ValueScan* scan) {
  *scan = ValueScan{};
  for (int32_t i = 1; i < count_ && !scan->fillsAssigned; ++i) scan->fillsAssigned = FillsAssigned(i);
  // Copies of unassigned objects only: every record fills its cell.
  if (!scan->fillsAssigned) return 0;
  long start = 0;
  if (file_.Tell(&start) != 0) return kResultIoError;
  const std::vector<std::string> headers = headers_;
  ResultCode result = 0;
  bool ended = false;
  while (records < 0 || scan->taken < records) {
    int atEnd = 0;
    long at = 0;
    if ((result = file_.AtEndOfData(&atEnd)) != 0) break;
    if (atEnd) {
      ended = true;
      break;
    }
    if (file_.Tell(&at) != 0) {
      result = kResultIoError;
      break;
    }
    if ((result = file_.ReadRecord(&record_, &needed_)) != 0) break;
    // The record that starts the next page is the next run's to look at.
    if (records >= 0 && HeadersDiffer(scan->taken == 0)) {
      if (file_.Seek(at) != 0) result = kResultIoError;
      break;
    }
    ++scan->taken;
    bool gives = false;
    if ((result = RecordGivesValue(&gives)) != 0) break;
    if (gives) {
      scan->any = true;
      break;
    }
    if (record_.endOfFile) {
      ended = true;
      break;
    }
  }
  scan->read = scan->taken;
  // Past the run's own records: where a run could start that fills something.
  while (result == 0 && !scan->any && !ended) {
    int atEnd = 0;
    if ((result = file_.AtEndOfData(&atEnd)) != 0 || atEnd) break;
    if ((result = file_.ReadRecord(&record_, &needed_)) != 0) break;
    bool gives = false;
    if ((result = RecordGivesValue(&gives)) != 0) break;
    if (gives) {
      scan->next = scan->read;
      break;
    }
    ++scan->read;
    if (record_.endOfFile) break;
  }
  headers_ = headers;
  if (file_.Seek(start) != 0 && result == 0) result = kResultIoError;
  return result;
}

// templ: the template object; work: its copy inside a duplicated group, or
// null when templ itself is at hand.
ResultCode GridRun::Fill(ArtHandle templ, ArtHandle work, ArtHandle insertPlace, double dx, double dy,
                         int32_t cellIndex, bool duplicate) {
  const ArtInfo* entry = EntryOf(templ);
  const bool inCopy = work != nullptr;
  // Not listed (hidden): a copy of it stays as the template is.
  if (entry == nullptr) return 0;
  const ArtInfo& e = *entry;
  if (e.artKind == kArtKindLayerGroup || e.artKind == kArtKindGuidePath) return 0;
  const ArtHandle target = inCopy ? work : templ;

  if (e.spec.assignKind == kAssignHeaderField || IsPageNumber(e.spec.assignKind)) {
    // Filled once per page in place; copies in later cells would lie on it.
    if (cellIndex != 0) return inCopy ? sAIArt->DisposeArt(work) : 0;
    if (e.spec.assignKind == kAssignHeaderField) return FillContent(target, e, 0, 0, inCopy);
    if (gBatchPageNumber < 0 || e.artKind != kTextFrameArt) return 0;
    return FillPageNumber(target, e);
  }

  const bool container = e.artKind == kGroupArt || e.artKind == kCompoundPathArt;
  ArtHandle filled = target;
  if (!inCopy) {
    const bool selected = (e.spec.flags & kAssignFlagSelected) != 0;
    if (!selected) {
      if (!container) return 0;
      // Entered in place: its header and page-number objects are filled,
      // its selected members copied beside them.
      ArtHandle child = nullptr;
      if (ResultCode r = sAIArt->GetArtFirstChild(templ, &child)) return r;
      while (child != nullptr) {
        ArtHandle next = nullptr;
        if (ResultCode r = sAIArt->GetArtSibling(child, &next)) return r;
        if (ResultCode r = Fill(child, nullptr, templ, dx, dy, cellIndex, duplicate)) return r;
        child = next;
      }
      return 0;
    }
    // An assigned barcode is drawn anew from its template.
    if (duplicate && !IsAssignedBarcodeGroup(e)) {
      Changing();
      if (ResultCode r = sAIArt->DuplicateArt(templ, kPlaceInsideOnTop, insertPlace, &filled)) return r;
    }
  }
  if (container) {
    if (filled == templ) {
      // Not copied (one record in place): members move with it.
      Changing();
      return MoveArtBy(templ, dx, dy);
    }
    // The copy's members match the template's one by one.
    ArtHandle t = nullptr, c = nullptr;
    if (ResultCode r = sAIArt->GetArtFirstChild(templ, &t)) return r;
    if (ResultCode r = sAIArt->GetArtFirstChild(filled, &c)) return r;
    while (t != nullptr && c != nullptr) {
      ArtHandle tn = nullptr, cn = nullptr;
      if (ResultCode r = sAIArt->GetArtSibling(t, &tn)) return r;
      if (ResultCode r = sAIArt->GetArtSibling(c, &cn)) return r;
      if (EntryOf(t) == nullptr) {
        if (ResultCode r = MoveArtBy(c, dx, dy)) return r;
      } else if (ResultCode r = Fill(t, c, filled, dx, dy, cellIndex, false)) {
        return r;
      }
      t = tn;
      c = cn;
    }
    return 0;
  }
  return FillContent(filled, e, dx, dy, inCopy || filled != templ);
}

ResultCode GridRun::FillContent(ArtHandle work, const ArtInfo& e, double dx, double dy, bool inCopy) {
  if (IsAssignedBarcodeGroup(e)) return FillBarcode(work, e, dx, dy, inCopy);
  const char* value = nullptr;
  if (HasAssignment(e)) {
    if (ResultCode r = Value(e, &value)) return r;
  }
  Changing();
  switch (e.artKind) {
    case kPlacedArt:
      return FillPlacedArt(work, e, value, dx, dy, dataPath_.c_str());
    case kRasterArt:
      return FillRasterArt(work, e, value, dx, dy, dataPath_.c_str());
    case kTextFrameArt:
      return FillTextFrameArt(work, e, value, dx, dy, dataPath_.c_str());
    default:
      return MoveArtBy(work, dx, dy);
  }
}

ResultCode GridRun::FillBarcode(ArtHandle group, const ArtInfo& e, double dx, double dy, bool inCopy) {
  if (e.spec.barcodeGroupSpan == kNoBarcodeGroupSpan) return kResultGroupSplit;
  const char* value = nullptr;
  if (ResultCode r = Value(e, &value)) return r;
  ArtHandle first = nullptr, loc = nullptr;
  if (ResultCode r = sAIArt->GetArtFirstChild(group, &first)) return r;
  if (first != nullptr) {
    if (ResultCode r = FindLocArt(&loc, first)) return r;
  }
  if (loc == nullptr) return kResultGroupSplit;
  Changing();
  ArtHandle built = nullptr;
  const ResultCode r =
      GenerateBarcodeFromData(group, loc, value, dx, dy, e.spec.barcodeKind, 1, &built);
  // No valid data for the kind: the cell gets no barcode, the run goes on
  // and the user learns of it at its end.
  if (r == -1) {
    NoteLeftOutBarcode(value, e.spec.barcodeKind);
    return inCopy ? sAIArt->DisposeArt(group) : 0;
  }
  if (r != 0) return r;
  if (!inCopy) return 0;
  // Inside a copied group the new barcode takes the copy's place in it.
  if (built != nullptr) {
    if (ResultCode m = sAIArt->ReorderArt(built, kPlaceAbove, group)) return m;
  }
  return sAIArt->DisposeArt(group);
}

ResultCode GridRun::FillPageNumber(ArtHandle frame, const ArtInfo& e) {
  std::vector<char> text(kMaxFieldBytes + 1);
  if (ResultCode r = FillPageNumberText(frame, text.data(), text.size())) return r;
  double shift = 0;
  if (e.spec.assignKind == kAssignPageNumberOddEven && gBatchPageNumber % 2 == 0) {
    RealPoint anchor{};
    if (ResultCode r = GetTextFrameAnchor(frame, &anchor)) return r;
    RealRect page{};
    if (ResultCode r = sAIDocumentView->GetPageBounds(nullptr, &page)) return r;
    shift = 2 * ((page.left + page.right) / 2 - anchor.x);
  }
  // The frame's own fit part, as every filled frame: none means no fitting.
  const TextFitSpec fit = FitSpecOf(e.spec);
  Changing();
  return SetTextFrameText(frame, text.data(), shift, 0, &fit);
}

template <typename Body>
ResultCode Guarded(Body body) {
  try {
    return body();
  } catch (const ai::Error& e) {
    return e.Code();
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

ResultCode CountArt(int32_t* count, ArtHandle first, bool images) {
  for (ArtHandle art = first; art != nullptr;) {
    int16_t type = kUnknownArt;
    if (ResultCode r = sAIArt->GetArtType(art, &type)) return r;
    if (type == kGroupArt) {
      ++*count;
      ArtHandle child = nullptr;
      if (ResultCode r = sAIArt->GetArtFirstChild(art, &child)) return r;
      if (ResultCode r = CountArt(count, child, images)) return r;
    } else if (type == kTextFrameArt || (images && (type == kPlacedArt || type == kRasterArt))) {
      ++*count;
    }
    if (ResultCode r = sAIArt->GetArtSibling(art, &art)) return r;
  }
  return 0;
}

}  // namespace grid_merge

using namespace grid_merge;

GridCell GridCellAt(const Params_Lay& grid, int32_t cellIndex) {
  const int32_t columns = std::max<int16_t>(grid.columns, 1), rows = std::max<int16_t>(grid.rows, 1);
  GridCell c{};
  if (grid.direction == 1 || grid.direction == 3) {
    c.column = cellIndex / rows;
    c.row = cellIndex % rows;
  } else {
    c.column = cellIndex % columns;
    c.row = cellIndex / columns;
  }
  double pitchX = 0, pitchY = 0;
  // A pitch the host did not compute would put the cell anywhere.
  ThrowIfError(sAIRealMath->RealDiv(grid.totalWidth + grid.horizontalGap, columns, &pitchX));
  ThrowIfError(sAIRealMath->RealDiv(grid.totalHeight + grid.verticalGap, rows, &pitchY));
  c.dx = pitchX * c.column;
  c.dy = pitchY * c.row;
  if (grid.direction == 2 || grid.direction == 3) c.dx = -c.dx;
  return c;
}

ResultCode FillTextFrameArt(ArtHandle frame, const ArtInfo& entry, const char* value, double dx, double dy,
                            const char* dataFilePath) {
  return Guarded([&]() -> ResultCode {
    if (entry.spec.contentKind == kContentNone) return SetTextFrameText(frame, nullptr, dx, dy, nullptr);
    if (IsEmpty(value)) return sAIArt->DisposeArt(frame);
    if (entry.spec.contentKind == kContentImage) {
      // A file that cannot be placed leaves the cell without the image; a
      // failing host leaves the frame for the run to take back.
      const ResultCode r = PlaceImageForTextFrame(frame, value, dataFilePath, dx, dy);
      if (r != 0 && r != kResultIoError) return r;
      return sAIArt->DisposeArt(frame);
    }
    const TextFitSpec fit = FitSpecOf(entry.spec);
    return SetTextFrameText(frame, value, dx, dy, &fit);
  });
}

namespace {

ResultCode FillImage(ArtHandle art, const ArtInfo& entry, const char* value, double dx, double dy,
                     const char* dataFilePath, bool raster) {
  return Guarded([&]() -> ResultCode {
    const auto replace = raster ? ReplaceRasterImage : ReplacePlacedImage;
    if (entry.spec.contentKind == kContentNone) return replace(art, nullptr, dataFilePath, dx, dy);
    if (IsEmpty(value)) return sAIArt->DisposeArt(art);
    const ResultCode r = replace(art, value, dataFilePath, dx, dy);
    if (r == 0) return 0;
    // Only a file that is not there or cannot be placed takes the image
    // away; a failing host leaves it for the run to take back.
    if (r != kResultIoError && r != kResultNoLinkInfo) return r;
    bool valid = false;
    if (ResultCode v = Valid(art, &valid)) return v;
    if (valid)
      if (ResultCode d = sAIArt->DisposeArt(art)) return d;
    return r == kResultNoLinkInfo ? r : 0;
  });
}

}  // namespace

ResultCode FillPlacedArt(ArtHandle placed, const ArtInfo& entry, const char* value, double dx, double dy,
                         const char* dataFilePath) {
  return FillImage(placed, entry, value, dx, dy, dataFilePath, false);
}

ResultCode FillRasterArt(ArtHandle raster, const ArtInfo& entry, const char* value, double dx, double dy,
                         const char* dataFilePath) {
  return FillImage(raster, entry, value, dx, dy, dataFilePath, true);
}

ResultCode CheckInPlaceFill(const ArtHandle* list, int32_t count, const ArtInfo* entries,
                            const std::function<const char*(int32_t)>& valueOf) {
  for (int32_t i = 0; i < count; ++i) {
    const ArtInfo& e = entries[i];
    if (IsAssignedBarcodeGroup(e) &&
        (e.spec.barcodeGroupSpan == kNoBarcodeGroupSpan || e.spec.barcodeGroupSpan < 1 ||
         e.spec.barcodeGroupSpan >= count - i))
      return kResultGroupSplit;
    if ((e.artKind == kPlacedArt || e.artKind == kRasterArt) && e.spec.contentKind == kContentImage)
      if (ResultCode r = CheckImageRelink(list[i], valueOf(i))) return r;
  }
  return 0;
}

ResultCode OffsetPageNumberText(char* text, size_t capacity, int32_t page) {
  if (text == nullptr || capacity == 0) return kBadParameterErr;
  return Guarded([&]() -> ResultCode {
    const size_t length = strnlen(text, capacity);
    const std::string whole(text, length);
    const size_t start = whole.find_first_of("0123456789");
    std::string result;
    if (start == std::string::npos) {
      result = std::to_string(page);
    } else {
      const size_t end = whole.find_first_not_of("0123456789", start);
      const size_t runEnd = end == std::string::npos ? whole.size() : end;
      const std::string run = whole.substr(start, runEnd - start);
      const std::string number = OffsetDigits(run, page);
      result = whole.substr(0, start) + number + whole.substr(runEnd);
    }
    // A number that does not fit is no page number: the text stays as it was.
    if (result.size() + 1 > capacity) return kResultDigitOverflow;
    std::memcpy(text, result.c_str(), result.size() + 1);
    return 0;
  });
}

ResultCode FillPageNumberText(ArtHandle frame, char* out, size_t capacity) {
  if (out == nullptr || capacity == 0) return kBadParameterErr;
  out[0] = '\0';
  if (gVexaGlobals->textBuffer == nullptr) return kOutOfMemoryErr;
  int32_t length = 0;
  if (ResultCode r = ReadTextFrameText(frame, &length)) return r;
  const char* text = gVexaGlobals->textBuffer;
  const size_t n = WholeUtf8Prefix(text, strnlen(text, std::min(capacity - 1, kMaxFieldBytes)));
  std::memcpy(out, text, n);
  out[n] = '\0';
  return OffsetPageNumberText(out, capacity, gBatchPageNumber);
}

ResultCode DeleteUsedTemplateArt(const ArtHandle* list, const ArtInfo* info, int32_t count) {
  return Guarded([&]() -> ResultCode {
    for (int32_t i = count - 1; i >= 0; --i) {
      const ArtInfo& e = info[i];
      if (e.spec.flags & kAssignFlagHidden) continue;
      const bool selected = (e.spec.flags & kAssignFlagSelected) != 0;
      bool remove = false;
      if (IsAssignedBarcodeGroup(e)) {
        remove = selected || e.spec.assignKind == kAssignHeaderField;
      } else {
        // Guides are never copied into a cell, so they are no used template.
        remove = selected && e.artKind != kArtKindLayerGroup && e.artKind != kArtKindGuidePath &&
                 e.spec.assignKind != kAssignHeaderField &&
                 !IsPageNumber(e.spec.assignKind) &&
                 !(e.artKind == kArtKindBarcodeArt && e.spec.assignKind == kAssignRepeatField);
      }
      if (!remove) continue;
      if (e.artKind == kGroupArt && IsOutlinePreview(list[i])) continue;
      bool valid = false;
      if (ResultCode r = Valid(list[i], &valid)) return r;
      if (!valid) {
        // Gone with a container deleted before it is fine; gone on its own is not.
        return kResultInvalidArt;
      }
      LayerUnlock unlock(list[i]);
      const ResultCode r = sAIArt->DisposeArt(list[i]);
      if (r != 0 && r != FourCC("ELIO")) return r;
    }
    return 0;
  });
}

ResultCode CountPlacedAndTextArt(int32_t* count, ArtHandle first) {
  if (count == nullptr) return kBadParameterErr;
  return Guarded([&] { return CountArt(count, first, true); });
}

ResultCode CountTextFramesRecursive(int32_t* count, ArtHandle first) {
  if (count == nullptr) return kBadParameterErr;
  return Guarded([&] { return CountArt(count, first, false); });
}

ResultCode FillGridPage(const Params_Lay& grid, int oneRecord, const std::vector<ArtHandle>* leaveAlone,
                        bool* changing, ValuelessRecords* refuseFillingNothing) {
  if (changing != nullptr) *changing = false;
  return Guarded([&]() -> ResultCode {
    VexaGlobals* g = gVexaGlobals;
    gBatchPageNumber = -1;
    g->mergeBarcodeParams = nullptr;
    g->imageWarningShown = 0;
    GridRun run(changing);
    bool empty = false;
    if (ResultCode r = run.Begin(&empty, leaveAlone, false)) return r;
    if (empty) return 0;
    const int64_t cells = oneRecord ? 1 : int64_t{std::max<int16_t>(grid.columns, 1)} * std::max<int16_t>(grid.rows, 1);
    // Records that would fill nothing would only empty the templates' cells.
    if (refuseFillingNothing != nullptr) {
      ValueScan scan;
      if (ResultCode r = run.ScanValues(cells, &scan)) return r;
      // No record at all: the data have ended, as the run itself finds.
      if (scan.fillsAssigned && !scan.any && scan.read > 0) {
        const int32_t first = std::max(g->layoutRecord, 1);
        *refuseFillingNothing = ValuelessRecords{first, RecordAt(first, scan.read - 1),
                                                 scan.next >= 0 ? RecordAt(first, scan.next) : 0};
        return kResultNoValues;
      }
    }
    run.StartProgress(cells * run.ObjectCount(), true);
    int32_t consumed = 0;
    bool endOfData = false;
    ResultCode result = run.FillPage(grid, oneRecord != 0, &consumed, &endOfData);
    // A run cut short leaves the record where it was: the caller takes the page back.
    if (result == 0 && consumed > 0) {
      result = run.DeleteUsed();
      // Whatever stays selected on the filled page (a header, a guide, a
      // barcode's new location element) would be the next click's template.
      if (result == 0) result = sAIArt->DeselectAll();
      if (result == 0) g->layoutRecord = std::max(g->layoutRecord, 1) + consumed;
    }
    if (result == 0) {
      int atEnd = 0;
      result = run.AtEnd(&atEnd);
      if (result == 0 && (endOfData || atEnd)) {
        run.FullProgress();
        result = kResultEndOfFile;
      }
    }
    sAIUser->CloseProgress();
    return result;
  });
}

ResultCode CheckGridSelection(bool numbersPages) {
  return Guarded([&]() -> ResultCode {
    ArtHandle* list = nullptr;
    int32_t count = 0;
    if (ResultCode r = ListVisibleArt(&list, &count)) return r;
    struct Free {
      void operator()(ArtHandle* l) const { sAIMdMemory->MdMemoryDisposeHandle(l); }
    };
    const std::unique_ptr<ArtHandle, Free> owned(list);
    if (count <= 0 || list == nullptr) return kResultNothingSelected;
    std::vector<ArtInfo> info(static_cast<size_t>(count));
    if (ResultCode r = BuildArtInfo(list, count, info.data())) return r;
    bool none = false;
    if (ResultCode r = ReadSelection(list, info, numbersPages, &none)) return r;
    return none ? kResultNothingSelected : 0;
  });
}

ResultCode CheckGridBatch(const std::vector<ArtHandle>* leaveAlone, GridBatchCheck* check) {
  *check = GridBatchCheck{};
  return Guarded([&]() -> ResultCode {
    gVexaGlobals->mergeBarcodeParams = nullptr;
    GridRun run;
    bool empty = false;
    if (ResultCode r = run.Begin(&empty, leaveAlone, true)) return r;
    check->nothingToCopy = empty;
    if (empty) return 0;
    ValueScan scan;
    if (ResultCode r = run.ScanValues(-1, &scan)) return r;
    check->fillsNothing = scan.fillsAssigned && !scan.any && scan.read > 0;
    const int32_t first = std::max(gVexaGlobals->layoutRecord, 1);
    if (check->fillsNothing) check->records = ValuelessRecords{first, RecordAt(first, scan.read - 1), 0};
    return 0;
  });
}

GridBatchFiller::GridBatchFiller(const std::vector<ArtHandle>* leaveAlone) : leaveAlone_(leaveAlone) {}
GridBatchFiller::~GridBatchFiller() = default;

ResultCode GridBatchFiller::Begin(const Params_Lay& grid, const BatchInfo& info, bool* nothingToFill) {
  return Guarded([&]() -> ResultCode {
    run_.reset(new GridRun());
    *nothingToFill = false;
    bool empty = false;
    if (ResultCode r = run_->Begin(&empty, leaveAlone_, true)) return r;
    *nothingToFill = empty;
    if (empty) return 0;
    const int64_t cells = int64_t{std::max<int16_t>(grid.columns, 1)} * std::max<int16_t>(grid.rows, 1);
    run_->StartProgress(cells * std::max(info.pageCount, 1) * run_->ObjectCount(), false);
    return 0;
  });
}

ResultCode GridBatchFiller::FillPage(const Params_Lay& grid, int32_t, bool* dataEnded) {
  *dataEnded = true;
  if (!run_) return kBadParameterErr;
  return Guarded([&]() -> ResultCode {
    VexaGlobals* g = gVexaGlobals;
    int32_t consumed = 0;
    bool endOfData = false;
    if (ResultCode r = run_->FillPage(grid, false, &consumed, &endOfData)) return r;
    if (consumed > 0) {
      if (ResultCode r = run_->DeleteUsed()) return r;
      g->layoutRecord = std::max(g->layoutRecord, 1) + consumed;
    }
    int atEnd = 0;
    if (ResultCode r = run_->AtEnd(&atEnd)) return r;
    // A page that took no record would repeat for ever.
    *dataEnded = endOfData || atEnd || consumed == 0;
    return 0;
  });
}

void GridBatchFiller::End() { run_.reset(); }

ResultCode RunGridAllPages(KumihanCtrlr& ctrlr, const std::vector<ArtHandle>* leaveAlone) {
  GridBatchFiller filler(leaveAlone);
  return RunAllPages(ctrlr, filler);
}
