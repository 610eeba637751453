// The base of the four typesetting controllers: the shared typesetting panel,
// the layout-grid record with its setters, the recent data files of a mode,
// the selection synchronisation and RunMode, the driver behind every run
// button. A mode overrides the operations it has; the base bodies do nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/BarcodeParams.h"
#include "core/BatchInfo.h"
#include "core/PanelFramework.h"
#include "core/ResultCodes.h"
#include "sdk/Types.h"

// The layout grid (SP Blocks block "Params_Lay"). Lengths in points; the
// serial-number mode's record begins with the same fields.
struct Params_Lay : BarcodeParams {
  double unitWidth;      // -16383..16383
  double unitHeight;     // -16383..16383
  double totalWidth;     // 0..16383
  double totalHeight;    // 0..16383
  double horizontalGap;  // -16383..16383
  double verticalGap;    // -16383..16383
  int16_t columns;       // 1..32767
  int16_t rows;          // 1..32767
  int16_t direction;     // 0 row by row, 1 column by column, 2 and 3 mirrored
  int32_t outline;       // 0/1: the grid outline preview
};

inline constexpr double kGridLengthLimit = 16383;
inline constexpr int32_t kGridCountLimit = 32767;

// The recent data files of a mode, newest first, kept as host string
// preferences "filePath_0".."filePath_31" under the mode's section.
class RecentFileList {
 public:
  static constexpr size_t kMaxEntries = 32;
  void Load(const char* section);
  void Save(const char* section) const;
  // With removeEqual, an equal entry is dropped first; the oldest goes when
  // the list is full; the path becomes the first entry.
  void Add(const std::string& path, bool removeEqual);
  int Remove(const std::string& path);
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// Preference sections of the modes' recent lists.
inline constexpr const char* kLayoutRecentSection = "PGZDialog_Lay";
inline constexpr const char* kOneByOneRecentSection = "PGZDialog_OneByOne";
inline constexpr const char* kPageRecentSection = "PGZDialog_Page";
// Rows of the recent-file combo.
inline constexpr size_t kFilePathRowBytes = 601;
// The longest data-file path a mode keeps (its path field holds 302 bytes).
inline constexpr size_t kDataPathMaxBytes = 299;

// The chosen data file's encoding and byte-order mark into VexaGlobals; a
// file that cannot be read is left to the reader that follows to report.
void DetectDataFileEncoding(const char* path);

class CWnd;
class KumihanViewController;

class KumihanCtrlr : public VEXA4PanelCtrlr {
 public:
  // Takes the shared typesetting panel, made with its flyout on first use; a
  // host failure there is thrown as the host error.
  KumihanCtrlr();
  // Not virtual: the plug-in deletes a controller through its own mode.
  ~KumihanCtrlr();

  void ApplyPreset(unsigned short index) override;

  // Before anything of a run, the pixel-grid option and BeginRun's work
  // included: a code when the selection gives the run nothing to do ("!nNo",
  // said by nobody) or refuses it (shown). The run is then refused with
  // nothing to take back. The base lets every run go. mode as for Run.
  virtual ResultCode CheckRunSelection(int16_t mode);
  // What a run needs before it starts; a failure skips the run (EndRun
  // still follows) and is shown ("STOP" silently).
  virtual ResultCode BeginRun();
  virtual void EndRun();
  // mode: 0 one record, 1 one page, 2 all pages.
  virtual ResultCode Run(int16_t mode);
  virtual int HasDataFile();
  virtual ResultCode SetSerialCount(int32_t* count);
  virtual ResultCode SetDelimiter(int16_t delimiter);
  virtual ResultCode SetTextAutoAdjust(int32_t on);
  virtual ResultCode GoToRecord(int32_t* recordNumber, int32_t* atEnd);
  // index -1 browses; else the recent entry. 1 when the list was refreshed,
  // 0 when it was not (no file chosen, or one refused).
  virtual int SelectDataFile(int16_t index, char* outName);
  virtual void RefreshRecentFiles(int32_t goToFirstRecord);
  virtual ResultCode SetLinesPerPage(int32_t* lines);
  virtual void AssignField(int32_t fieldIndex, int16_t command, int32_t autoAdjust);
  virtual void AssignSerialTemplate(const char* text, int16_t comboIndex, int32_t autoAdjust);
  virtual void RefreshView();
  // "!rDB" without a data file.
  virtual ResultCode ShowSelectionAssignment();
  virtual int16_t ComboIndexToAssignKind(int16_t comboIndex);
  virtual int16_t AssignKindToComboIndex(int16_t assignKind);
  // The grid outline preview of the grid modes: removing it ("TGNF" when
  // there is none) and drawing it from the grid fields; the base has none.
  virtual ResultCode DeleteOutline();
  virtual ResultCode DrawOutline(const Params_Lay& grid);
  // The all-pages run's preparation: one document open, the remaining
  // records counted, the batch dialog accepted (0; "Cncl" when refused or
  // cancelled; other failures shown and returned). Needs the grid record.
  virtual ResultCode PrepareBatch();
  // Part of the preparation, after the count: a code when the run would do
  // nothing (told by it, or nothing to tell when there is nothing to copy);
  // the base lets every run go.
  virtual ResultCode CheckBatchFillsAny();
  // The other panels hidden for the all-pages run and shown again after it.
  virtual void HideOtherPanels();
  virtual void RestoreOtherPanels();

  // Grid setters: a length typed in the edit (host text), parsed in the
  // document's ruler unit; on failure the parser's code and no change.
  ResultCode SetUnitWidth(HostStringRef text);
  ResultCode SetUnitHeight(HostStringRef text);
  ResultCode SetHorizontalGap(HostStringRef text);
  ResultCode SetVerticalGap(HostStringRef text);
  ResultCode SetTotalWidth(HostStringRef text);
  ResultCode SetTotalHeight(HostStringRef text);
  // Clamped to 1..32767 and written back.
  ResultCode SetColumnCount(int32_t* count);
  ResultCode SetRowCount(int32_t* count);
  ResultCode TakeUnitSizeFromSelection();

  // Shows the controller's dialog in the typesetting panel: title, flyout
  // presets (with hasPresets), sizes (growing only with resizable), callbacks.
  void AttachToPanel(int resizable, int hasPresets);
  static void OnFlyoutMenuItem(PanelHandle panel, uint32_t itemId);
  static void OnPanelSizeChanged(PanelHandle panel);
  static void OnPanelVisibilityChanged(PanelHandle panel, int32_t visible);
  static void OnPanelStateChanged(PanelHandle panel, int32_t state);

  ResultCode SyncSelection();
  // After the ruler unit or the document changed: the grid's lengths shown
  // in the unit now in force. The outline (in points) is not drawn again: a
  // drawing changes the document, whose notification would come back here.
  void ShowRulerUnit();
  ResultCode RunMode(int16_t mode);
  // Rows of kFilePathRowBytes (block "filePathBuff", the caller frees it)
  // and their number; nothing when the block cannot be had.
  void GetRecentFileRows(char** rows, int32_t* count) const;
  // The recent-file combo filled again from recentFiles (first entry
  // selected, and record 1 shown with goToFirstRecord).
  void ShowRecentFiles(int32_t goToFirstRecord);
  // Stored paths longer than a mode's path field can never be opened.
  void DropOverlongRecentFiles();
  // The open-file dialog for a mode's data file into path (a field of
  // kDataPathMaxBytes + 1 bytes at least): index < 0 a new file, else the
  // recent entry that was not found, which leaves the list (by its path:
  // the list may have changed since). The chosen file becomes the first
  // entry. 0, or the dialog's failure ("ccFg" cancelled: silent; others
  // shown) with path unchanged. A UTF-16 file is refused as it is chosen
  // (said, kResultUtf16DataFile): path and list stay as they were.
  ResultCode BrowseModeDataFile(int16_t index, char* path);
  // Whether the recent entry index is a UTF-16 file, refused (said) before
  // the mode takes it: its file, list, preview and record stay as they were.
  bool RefusesRecentDataFile(int16_t index);
  // A mode's data file (path, the current record *record) read by read. While
  // it cannot be opened the user browses for it again (index: the recent
  // entry that was not found, then the new first one; asked again after a
  // refused choice) and it is read from record 1. Read, the file heads the
  // recent list; not read, the path is cleared and read's failure returned.
  ResultCode LoadModeDataFile(int16_t index, char* path, int32_t* record, const std::function<ResultCode()>& read);

  // A data-file mode's preview of its current record: rows of kFieldRowBytes
  // (a block the caller frees) and their number; the seek flag as
  // StepToRecord sets it, and as the reader leaves it.
  using RecordPreview = std::function<ResultCode(char** rows, int32_t* count, int32_t* seek)>;
  // "ファイル選択" of a data-file mode: a new file browsed for into path, its
  // record 1 made current, its encoding detected and its preview read into
  // rows and count. False when no file was chosen (or one was refused), or
  // when the preview could not be read (said, and no rows are left).
  bool ChooseNewDataFile(char* path, int32_t* record, const RecordPreview& read, char** rows, int32_t* count);
  // The end of a data-file mode's SelectDataFile: the field list shows the
  // rows (none for a negative count), outName (when given) the file's name,
  // a selection change is announced when asked for (the panel shows the
  // selection's assignment against the new file), the rows are freed. 1.
  int ShowChosenDataFile(const char* path, char* rows, int32_t count, char* outName, bool announceSelection);
  // A data-file mode's GoToRecord: record n made the mode's current record
  // and its fields shown (none without a data file or on a failed read,
  // which is said). *n becomes the record shown, *atEnd (when given) the
  // seek flag.
  void ShowModeRecord(int32_t* n, int32_t* record, int32_t* atEnd, const RecordPreview& read);

  Params_Lay* gridParams = nullptr;
  HWND batchDialogWindow = nullptr;
  BatchInfo batchInfo{};
  RecentFileList recentFiles;
  // The panels the all-pages run hid, to be shown again after it.
  struct HiddenPanels {
    int32_t barcode = 0, kumihan = 0, textAdjust = 0, preset = 0;
  } hiddenPanels;
  // The mode that made the controller (NewKumihanCtrlr): its deletion steps.
  int16_t kumihanMode = -1;
  // The last run was refused before it filled anything, and said why (a
  // data file it cannot read, nothing to fill, an object that refuses the
  // fill, a failed read, the all-pages preparation declined), or Page mode
  // found nothing assigned: the host's undo takes nothing of it back, the
  // document's modified mark stays as the run found it, and the panel does
  // not read the file again only to say the same. Cleared as each run starts.
  bool runRefused = false;
  // The running run turned the document's pixel-grid option off: what the
  // all-pages run saves, pages and template, gets it back on.
  bool pixelGridOff = false;

  // Ends a run that stopped, failed or cancelled: one that had changed the
  // document is taken back whole (TakeBackRun, tellWhy after the undo); one
  // stopped before its first change only says why (tellWhy) and is kept as
  // refused: the host's undo would take nothing back, yet mark the document
  // modified.
  void EndStoppedRun(bool changed, const std::function<void()>& tellWhy);

 protected:
  // The grid modes' steps when the plug-in deletes them: "Last Setting"
  // saved, the outline preview removed, the record (params, gridParams) let
  // go; the mode's deletion frees it once the dialog is gone.
  void LetGoOfGridRecord();
  // A mode's text auto-fit switch: the auto-fit panel shown beside this one
  // when it goes on, then the mode's own flag and the merge's set.
  ResultCode TakeTextAutoAdjust(int32_t on, int32_t* modeFlag);

  // The steps of a mode's constructor: its dialog, Dialog(parent, mode), made
  // from its template in the shared panel's window and shown in the panel
  // (AttachToPanel). False, and no dialog, when the panel has no window or
  // the dialog cannot be made.
  template <typename Dialog, typename Mode>
  bool ShowModeDialog(Mode* mode, unsigned dialogTemplate, int resizable, int hasPresets) {
    CWnd* parent = nullptr;
    if (!FindPanelWindow(&parent)) return false;
    return ShowDialog(new Dialog(parent, mode), parent, dialogTemplate, resizable, hasPresets);
  }

 private:
  // False when the host gives the panel no window; the parent is null when
  // the framework has no object for it.
  bool FindPanelWindow(CWnd** parent) const;
  // Creates the dialog, deleting it when that fails.
  bool ShowDialog(KumihanViewController* dialog, CWnd* parent, unsigned dialogTemplate, int resizable,
                  int hasPresets);
};

// The current mode's dialog and its pixel sizes: the last known one and the
// designed one, below which panel size changes are ignored.
inline KumihanViewController* gKumihanDialog = nullptr;
inline SIZE gKumihanDialogSize{0, 0};
inline SIZE gKumihanDialogMinSize{0, 0};

// Draws the grid outline preview again from the controller's grid: removed,
// then drawn when the grid's outline is on. A failure to remove it (other
// than there being none) is returned and nothing is drawn.
ResultCode RedrawLayoutOutline(KumihanCtrlr* controller);

// A record navigation step: record n made the mode's current record. The
// first record and the one before are read from the file's start (*seek 0);
// any other record with *seek 1 (past the end: the last). False when the step
// back from the first record leaves nothing to read.
bool StepToRecord(int32_t n, int32_t* current, int32_t* seek);

// Takes a run cut short back whole with the host's undo, then lets tellWhy
// (when given) say why the run stopped. When the host could not undo, the
// user is told next that the document keeps what the run had put in. The
// undo's result.
ResultCode TakeBackRun(const std::function<void()>& tellWhy);

// A run refused because records remain but none it would take gives an
// assigned object it fills a value.
constexpr ResultCode kResultNoValues = FourCC("!nVl");
// Such records: the user is told which ("3", "3～5", "2、5、7", as
// RecordRangeText and RecordListText write them) and, when the current
// record moved on past them, where the next run starts (next 0: it did not).
// pastEnd (when not empty): the records the run names that the file does
// not hold, told apart.
void TellRecordsWithoutValues(const std::string& records, int32_t next, const std::string& pastEnd = std::string());
std::string RecordRangeText(int32_t first, int32_t last);
// Sorted, each once; the first eight named, "など" for the rest.
std::string RecordListText(std::vector<int32_t> records);

// Makes the controller of typesetting mode 0 to 3, which each mode's own file
// registers during start-up; null for any other mode and when the host or the
// memory refuses it.
KumihanCtrlr* NewKumihanCtrlr(int16_t mode);

// What a mode registers from its own file: making its controller, and its
// own steps when the plug-in deletes it (saving, freeing) with the object.
struct KumihanModeUnits {
  KumihanCtrlr* (*create)();
  void (*destroy)(KumihanCtrlr* controller);
};
// False for a mode outside 0..3, a missing part or a mode already registered.
bool RegisterKumihanMode(int16_t mode, const KumihanModeUnits& units);
// Frees a block from the host's allocator that a mode holds (preview rows, its
// record); nothing for null.
void FreeModeBlock(void* block);
// The units every mode registers: its controller Mode made with new; at
// deletion the mode's own steps (Delete), the object, then the record block
// it owned (params, null for a mode without one), which its dialog showed
// until the object went.
template <typename Mode>
bool RegisterKumihanModeCtrlr(int16_t mode) {
  return RegisterKumihanMode(mode, KumihanModeUnits{
                                       []() -> KumihanCtrlr* { return new Mode(); },
                                       [](KumihanCtrlr* c) {
                                         auto* m = static_cast<Mode*>(c);
                                         BarcodeParams* record = m->params;
                                         m->Delete();
                                         delete m;
                                         FreeModeBlock(record);
                                       },
                                   });
}
// Null for a mode outside 0..3.
const KumihanModeUnits* FindKumihanMode(int16_t mode);
// The deletion steps of the mode that made the controller, and the object;
// nothing for a null controller.
void DestroyKumihanCtrlr(KumihanCtrlr* controller);
