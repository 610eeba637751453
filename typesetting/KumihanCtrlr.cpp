/*
 * The controller the typesetting modes share. It keeps a list of recent data files in preferences,
 * attaches its dialog to the host panel and flyout menu, and edits the grid parameters so that
 * unit, gap, count and total stay consistent. It also drives a run: RunMode checks the document,
 * the data file and the selection, then opens a RunScope. The scope turns off pixel-grid snapping
 * and brackets Run with BeginRun and EndRun. The all-pages mode (mode 2) also hides the other
 * panels and goes through PrepareBatch's dialog. Static host callbacks reach the controller
 * through file-level globals, which AttachToPanel sets and the destructor clears, and modes
 * register their create and destroy functions in a static table.
 */
#include "typesetting/KumihanCtrlr.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/AboutDialog.h"
#include "core/BarcodeKinds.h"
#include "core/BarcodePlacement.h"
#include "core/DialogHelpers.h"
#include "core/FileHelpers.h"
#include "core/PluginState.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "presets/PresetPanelCtrlr.h"
#include "presets/PresetStore.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/BatchDialog.h"
#include "typesetting/BatchRun.h"
#include "typesetting/KumihanViewController.h"
#include "typesetting/LeftOutReport.h"
#include "typesetting/MergeDataFile.h"
#include "typesetting/TextAdjustPanelCtrlr.h"

namespace {

// Result codes local to the controller: SyncSelection treats the first as success, and
// RedrawLayoutOutline accepts the second from DeleteOutline as meaning there was nothing to
// delete.
constexpr ResultCode kResultNoDataFile = FourCC("!rDB");
constexpr ResultCode kResultNoOutline = FourCC("TGNF");
// User-facing messages, shown through Info or put together by TellRecordsWithoutValues.
const char kChooseDataFile[] = "取り込むテキストファイルを指定してください。";
const char kAllPagesDone[] = "処理を完了しました。［組版VEXA4］";
const char kPresetFileError[] = "Preset File Error!";
const char kCloseOtherDocuments[] = "全ページ処理時には、ひな形とするファイル以外は閉じてください。\n［組版VEXA4］";
const char kNoRecordsLeft[] = "残りのレコードがありません。［組版VEXA4］";
const char kRecords[] = "レコード";
const char kWithoutValues[] = "には、割り当てたオブジェクトに入る値がありません。";
const char kNotInFile[] = "はデータファイルにありません。";
const char kNextRunStartsAt[] = "次はレコード";
const char kNextRunStartsAtEnd[] = "から取り込みます。";
const char kModuleMark[] = "［組版VEXA4］";
// Records a refusal names before it only counts them.
constexpr size_t kRecordsNamed = 8;
// PrepareBatch compares activeAssignTagKey with this key to choose the batch dialog's title,
// KumihanTypeNames[0] on a match and KumihanTypeNames[1] otherwise.
const char kSerialAssignKey[] = "QLT_kwdrp_Assign_S";
// Shown as a warning by TakeBackRun when the host's undo fails and the document stays partly
// filled.
const char kNotTakenBack[] =
    "処理を中断しましたが、ページへの変更を元に戻せませんでした。書類は途中まで取り込まれた状態です。保存する前に"
    "内容を確かめてください。［組版VEXA4］";

// Set by AttachToPanel; the controller that goes clears what names it.
KumihanCtrlr* gKumihanFlyoutCtrlr = nullptr;
// Read by OnPanelVisibilityChanged; set next to gKumihanFlyoutCtrlr and cleared with it.
PresetPanelCtrlr* gKumihanPresetPanelCtrlr = nullptr;
// The longest recent path a preference gives back.
constexpr size_t kPathPrefBytes = 1024;

// r starts as the native sum, and the host's RealAdd then writes its result into it; the host's
// return code is ignored.
double Add(double a, double b) {
  double r = a + b;
  sAIRealMath->RealAdd(a, b, &r);
  return r;
}
// Same pattern as Add, using the host's RealMul.
double Mul(double a, double b) {
  double r = a * b;
  sAIRealMath->RealMul(a, b, &r);
  return r;
}
// Same pattern as Add, using the host's RealDiv.
double Div(double a, double b) {
  double r = a / b;
  sAIRealMath->RealDiv(a, b, &r);
  return r;
}

// A grid's total from its cells: one cell, or cells and the gaps between.
double TotalOf(double unit, int32_t count, double gap) {
  // A count below 2 gives the unit alone and ignores the gap. Example: unit 50, count 3, gap 5
  // gives 150 + 10 = 160.
  if (count < 2) return unit;
  return Add(Mul(unit, count), Mul(gap, count - 1));
}

// Shows text in a host message alert after wrapping it in a HostString.
void Info(const char* text) {
  HostString message(text);
  sAIUser->MessageAlert(message.Get());
}

// Keeps a grid count within 1..kGridCountLimit, so 0 or a negative number becomes 1.
int32_t ClampCount(int32_t n) { return n < 1 ? 1 : n > kGridCountLimit ? kGridCountLimit : n; }

}  // namespace

// --- the recent data files

void RecentFileList::Load(const char* section) {
  // Reads filePath_0, filePath_1 and so on, and stops at the first failed read or empty value. Any
  // entries after a gap are not loaded.
  entries_.clear();
  for (int16_t i = 0; i < static_cast<int16_t>(kMaxEntries); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "filePath_%hd", i);
    char value[kPathPrefBytes] = {};
    if (sAIPreference->GetString(section, name, "", value, sizeof value) != kNoErr || value[0] == '\0') break;
    entries_.emplace_back(value);
  }
}

// Writes every one of the kMaxEntries slots, with empty strings past the list's end. Slots left
// over from a longer list are blanked, so Load stops at the same point.
void RecentFileList::Save(const char* section) const {
  for (int16_t i = 0; i < static_cast<int16_t>(kMaxEntries); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "filePath_%hd", i);
    const size_t k = static_cast<size_t>(i);
    sAIPreference->PutString(section, name, k < entries_.size() ? entries_[k].c_str() : "");
  }
}

// Removes only the first equal entry and returns 1, or returns 0 when the path is absent.
int RecentFileList::Remove(const std::string& path) {
  const auto it = std::find(entries_.begin(), entries_.end(), path);
  if (it == entries_.end()) return 0;
  entries_.erase(it);
  return 1;
}

// Inserts at the front. When the list is full it first drops the last entries, so the size never
// exceeds kMaxEntries. With removeEqual, an existing copy is removed first, so adding a listed
// path again moves it to the front.
void RecentFileList::Add(const std::string& path, bool removeEqual) {
  if (removeEqual) Remove(path);
  if (entries_.size() >= kMaxEntries) entries_.resize(kMaxEntries - 1);
  entries_.insert(entries_.begin(), path);
}

// --- the controller

KumihanCtrlr::KumihanCtrlr() {
  // A missing plugin state throws before any panel work. The batch naming defaults are start 1,
  // one digit and number before name, and a failure to share the panel is thrown.
  if (gVexaPlugin == nullptr) throw ai::Error(kBadParameterErr);
  batchInfo.startNumber = 1;
  batchInfo.digitCount = 1;
  batchInfo.namingMode = kNumberBeforeName;
  ThrowIfError(UseSharedPanel(&gVexaPlugin->kumihanPanel, &gVexaPlugin->kumihanPanelFlyout, 1, kKumihanPanelPrefs));
}

// The callback globals are cleared only when they still name this controller, so a later
// controller's registration survives. The view is destroyed after the keyboard hook is released,
// and both batch paths are disposed and nulled.
KumihanCtrlr::~KumihanCtrlr() {
  if (gKumihanFlyoutCtrlr == this) {
    gKumihanFlyoutCtrlr = nullptr;
    gKumihanPresetPanelCtrlr = nullptr;
  }
  if (view != nullptr) {
    gKumihanDialog = nullptr;
    ReleaseKeyboardHook();
    view->DestroyWindow();
    delete view;
    view = nullptr;
  }
  if (batchInfo.templatePath != nullptr) sAIFilePath->Dispose(batchInfo.templatePath);
  if (batchInfo.outputPath != nullptr) sAIFilePath->Dispose(batchInfo.outputPath);
  batchInfo.templatePath = batchInfo.outputPath = nullptr;
}


// Members that only return a fixed value. Each reports success or does nothing, so RunMode's
// checks pass straight through.
ResultCode KumihanCtrlr::CheckRunSelection(int16_t) { return 0; }
ResultCode KumihanCtrlr::BeginRun() { return 0; }
void KumihanCtrlr::EndRun() {}
ResultCode KumihanCtrlr::Run(int16_t) { return 0; }
// Reports that a data file is present, so RunMode does not ask for one.
int KumihanCtrlr::HasDataFile() { return 1; }
ResultCode KumihanCtrlr::SetSerialCount(int32_t*) { return 0; }
ResultCode KumihanCtrlr::SetDelimiter(int16_t) { return 0; }
ResultCode KumihanCtrlr::SetTextAutoAdjust(int32_t) { return 0; }
ResultCode KumihanCtrlr::GoToRecord(int32_t*, int32_t*) { return 0; }
int KumihanCtrlr::SelectDataFile(int16_t, char*) { return 1; }
void KumihanCtrlr::RefreshRecentFiles(int32_t) {}
ResultCode KumihanCtrlr::SetLinesPerPage(int32_t*) { return 0; }
void KumihanCtrlr::AssignField(int32_t, int16_t, int32_t) {}
void KumihanCtrlr::AssignSerialTemplate(const char*, int16_t, int32_t) {}
void KumihanCtrlr::RefreshView() {}
ResultCode KumihanCtrlr::ShowSelectionAssignment() { return 0; }
int16_t KumihanCtrlr::ComboIndexToAssignKind(int16_t) { return 0; }
int16_t KumihanCtrlr::AssignKindToComboIndex(int16_t) { return 0; }
// Reports that there is no outline, which RedrawLayoutOutline accepts as a success with nothing
// deleted.
ResultCode KumihanCtrlr::DeleteOutline() { return kResultNoOutline; }
ResultCode KumihanCtrlr::DrawOutline(const Params_Lay&) { return 0; }

// 0 lets PrepareBatch go on to count the pages and show the dialog.
ResultCode KumihanCtrlr::CheckBatchFillsAny() { return 0; }

// Refuses with kResultRefused while two or more documents are open. A missing grid is a bad
// parameter. An error from page counting is shown as an alert, with a separate message when no
// records are left. After the check passes, the result is whatever the batch dialog returns.
ResultCode KumihanCtrlr::PrepareBatch() {
  int32_t documents = 0;
  if (ResultCode r = sAIDocumentList->Count(&documents)) {
    ShowErrorAlert(r);
    return r;
  }
  if (documents >= 2) {
    Info(kCloseOtherDocuments);
    return kResultRefused;
  }
  if (gridParams == nullptr) return kBadParameterErr;
  if (ResultCode r = CountBatchPages(*gridParams, &batchInfo)) {
    if (r == kResultNoRecordsLeft)
      Info(kNoRecordsLeft);
    else
      ShowErrorAlert(r);
    return r;
  }
  // Told by the check, or a run with nothing to copy, which says nothing.
  if (ResultCode r = CheckBatchFillsAny()) return r;
  // strncmp is bounded by the key array's size, so a key that fills the array without a terminator
  // still compares within bounds.
  const bool serial = std::strncmp(gVexaGlobals->activeAssignTagKey, kSerialAssignKey,
                                   sizeof gVexaGlobals->activeAssignTagKey) == 0;
  BatchDialog dialog(&batchInfo, serial ? KumihanTypeNames[0] : KumihanTypeNames[1], &batchDialogWindow);
  return dialog.result;
}

// hiddenPanels is reset before anything else, so with no plugin state RestoreOtherPanels finds
// nothing to show. For each panel, the lambda records whether it was shown and hides only the ones
// that were.
void KumihanCtrlr::HideOtherPanels() {
  PluginState* p = gVexaPlugin;
  hiddenPanels = HiddenPanels{};
  if (p == nullptr) return;
  auto hide = [](PanelHandle panel, int32_t* shown) {
    *shown = IsPanelShown(panel) ? 1 : 0;
    if (*shown) HidePanelIfShown(panel);
  };
  hide(p->barcodePanel, &hiddenPanels.barcode);
  hide(p->kumihanPanel, &hiddenPanels.kumihan);
  hide(p->textAdjustPanel, &hiddenPanels.textAdjust);
  hide(p->presetPanel, &hiddenPanels.preset);
}

// Shows again each recorded panel that still exists, then resets the record so a second call does
// nothing.
void KumihanCtrlr::RestoreOtherPanels() {
  PluginState* p = gVexaPlugin;
  if (p == nullptr) return;
  // The preset panel stays hidden.
  if (hiddenPanels.barcode && p->barcodePanel != nullptr) sAIPanel->Show(p->barcodePanel, 1);
  if (hiddenPanels.textAdjust && p->textAdjustPanel != nullptr) sAIPanel->Show(p->textAdjustPanel, 1);
  if (hiddenPanels.kumihan && p->kumihanPanel != nullptr) sAIPanel->Show(p->kumihanPanel, 1);
  hiddenPanels = HiddenPanels{};
}

// --- the typesetting panel

bool KumihanCtrlr::FindPanelWindow(CWnd** parent) const {
  // Returns false, leaving *parent unchanged, when there is no panel or the host gives no platform
  // window.
  PanelPlatformWindow window = nullptr;
  if (panel == nullptr || sAIPanel->GetPlatformWindow(panel, &window) != kNoErr || window == nullptr) return false;
  *parent = CWnd::FromHandle(window);
  return true;
}

// Takes ownership of dialog on both paths: it is deleted when Create fails. The created window's
// size becomes the current size, and AttachToPanel then copies that size as the minimum that
// OnPanelSizeChanged enforces.
bool KumihanCtrlr::ShowDialog(KumihanViewController* dialog, CWnd* parent, unsigned dialogTemplate, int resizable,
                              int hasPresets) {
  if (!dialog->Create(dialogTemplate, parent)) {
    delete dialog;
    return false;
  }
  view = dialog;
  RECT r{};
  GetWindowRect(dialog->m_hWnd, &r);
  gKumihanDialogSize = SIZE{r.right - r.left, r.bottom - r.top};
  gKumihanDialog = dialog;
  AttachToPanel(resizable, hasPresets);
  return true;
}

// The title uses the current mode's name, or an empty name when the mode index is out of range.
// The preset items in the flyout are enabled only with hasPresets, and a failed preset listing
// shows an alert and fills the flyout with no presets.
void KumihanCtrlr::AttachToPanel(int resizable, int hasPresets) {
  if (view == nullptr) return;
  const int16_t mode = gVexaGlobals->currentKumihanType;
  HostString title(std::string("VEXA4: ") + (mode >= 0 && mode < kKumihanTypeCount ? KumihanTypeNames[mode] : ""));
  sAIPanel->SetTitle(panel, title.Get());
  if (flyoutMenu != nullptr) {
    sAIPanelFlyoutMenu->SetItemEnabled(flyoutMenu, kFlyoutDefaultSetting, hasPresets ? 1 : 0);
    sAIPanelFlyoutMenu->SetItemEnabled(flyoutMenu, kFlyoutShowPresetPanel, hasPresets ? 1 : 0);
  }
  if (hasPresets) {
    if (presetPanelCtrlr != nullptr) presetPanelCtrlr->shownCtrlr = this;
    char* names = nullptr;
    int32_t count = 0;
    const bool listed = ListPresetNames(params, nullptr, &names, &count) == 0;
    // Frees the name block on every way out of this branch, including when FillFlyoutPresets
    // throws.
    struct FreeNames {
      char* block;
      ~FreeNames() {
        if (block != nullptr) sSPBlocks->FreeBlock(block);
      }
    } freeNames{names};
    if (!listed) Info(kPresetFileError);
    FillFlyoutPresets(listed ? names : nullptr, listed ? static_cast<unsigned>(count) : 0);
  } else {
    FillFlyoutPresets(nullptr, 0);
  }
  // From here on, the static host callbacks reach this controller and its preset panel through
  // these globals.
  gKumihanFlyoutCtrlr = this;
  gKumihanPresetPanelCtrlr = presetPanelCtrlr;
  sAIPanel->SetFlyoutMenuProc(panel, OnFlyoutMenuItem);
  // The minimum, preferred and constrained sizes are all the dialog's size. The maximum is ten
  // times the width and three times the height when resizable, and the same size otherwise.
  const PanelSize size = GetDialogPanelSize(view, panel);
  gKumihanDialogMinSize = gKumihanDialogSize;
  sAIPanel->SetMinimumSize(panel, size);
  sAIPanel->SetPreferredSize(panel, size);
  sAIPanel->SetConstrainedSize(panel, size);
  sAIPanel->SetMaximumSize(panel, resizable ? PanelSize{10 * size.width, 3 * size.height} : size);
  sAIPanel->SetSize(panel, size);
  sAIPanel->Show(panel, 1);
  sAIPanel->SetSizeChangedNotifyProc(panel, OnPanelSizeChanged);
  sAIPanel->SetVisibilityChangedNotifyProc(panel, OnPanelVisibilityChanged);
  sAIPanel->SetStateChangedNotifyProc(panel, OnPanelStateChanged);
  AcquireKeyboardHook();
}

// Ignores sizes below the designed minimum and passes the change since the last accepted size to
// the dialog. Example: last 300×200, new 340×200 gives dw 40 and dh 0.
void KumihanCtrlr::OnPanelSizeChanged(PanelHandle panel) {
  if (gKumihanDialog == nullptr || panel == nullptr) return;
  PanelPlatformWindow window = nullptr;
  if (sAIPanel->GetPlatformWindow(panel, &window) != kNoErr || window == nullptr) return;
  RECT r{};
  GetWindowRect(window, &r);
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  // The dialog only grows beyond its designed size.
  if (w < gKumihanDialogMinSize.cx || h < gKumihanDialogMinSize.cy) return;
  const int dw = static_cast<int>(w - gKumihanDialogSize.cx), dh = static_cast<int>(h - gKumihanDialogSize.cy);
  gKumihanDialogSize = SIZE{w, h};
  gKumihanDialog->ResizeToPanel(dw, dh);
}

// When the preset panel is shown, calls its Show with 0. Any exception is swallowed because the
// host callback cannot carry one.
void KumihanCtrlr::OnPanelVisibilityChanged(PanelHandle, int32_t) {
  PresetPanelCtrlr* presets = gKumihanPresetPanelCtrlr;
  if (presets == nullptr) return;
  try {
    if (presets->PanelShown()) presets->Show(0, nullptr);
  } catch (...) {
    // A host callback has nobody to report to.
  }
}

void KumihanCtrlr::OnPanelStateChanged(PanelHandle, int32_t) {}

// The default-setting item loads preset index -2, and a preset item loads its offset from
// kFlyoutFirstPreset (kFlyoutFirstPreset + 3 loads 3). After loading, the view and the selection
// are refreshed, and the outline is redrawn when a grid is being edited.
void KumihanCtrlr::OnFlyoutMenuItem(PanelHandle panel, uint32_t itemId) {
  KumihanCtrlr* c = gKumihanFlyoutCtrlr;
  if (panel == nullptr || c == nullptr) return;
  try {
    if (itemId == kFlyoutShowPresetPanel) {
      if (c->presetPanelCtrlr != nullptr) c->presetPanelCtrlr->Show(1, c);
    } else if (itemId == kFlyoutAbout) {
      ShowAboutDialog();
    } else if (itemId == kFlyoutDefaultSetting || itemId >= kFlyoutFirstPreset) {
      const int16_t index = itemId == kFlyoutDefaultSetting ? -2 : static_cast<int16_t>(itemId - kFlyoutFirstPreset);
      LoadPresetOrAlert(index, c->params);
      c->RefreshView();
      c->SyncSelection();
      if (c->gridParams != nullptr) RedrawLayoutOutline(c);
    }
  } catch (...) {
    // A host callback has nobody to report to.
  }
}

// The preset is loaded only while the panel is shown, and a failed load returns before the outline
// is redrawn. With the panel hidden, only the outline is redrawn.
void KumihanCtrlr::ApplyPreset(unsigned short index) {
  const int16_t preset = static_cast<int16_t>(index);
  try {
    if (IsPanelShown(panel)) {
      ScopedAppContext context;
      if (LoadPresetOrAlert(preset, params) != 0) return;
      RefreshView();
      SyncSelection();
    }
    if (gridParams != nullptr) RedrawLayoutOutline(this);
  } catch (const ai::Error&) {
    // The application context could not be had: nothing was loaded.
  }
}

// The parameters are saved under index -1 before they are let go. The outline is deleted only when
// a document is current (status 0). The mode's params global is cleared only when it points at
// these params.
void KumihanCtrlr::LetGoOfGridRecord() {
  SavePresetOrAlert(params, -1);
  // The preview shows the panel's grid: without the panel it would stay in
  // the document as a stray object.
  try {
    ScopedAppContext context;
    if (CurrentDocumentStatus() == 0) DeleteOutline();
  } catch (const ai::Error&) {
    // No context: no document to clean.
  }
  VexaGlobals* g = gVexaGlobals;
  if (g->currentKumihanParams == params) g->currentKumihanParams = nullptr;
  // The handlers a closing dialog may still run find no grid.
  gridParams = nullptr;
  params = nullptr;
}

// Turning the flag on also shows the text adjust panel. The flag is written both to *modeFlag and
// to the global.
ResultCode KumihanCtrlr::TakeTextAutoAdjust(int32_t on, int32_t* modeFlag) {
  if (on && textAdjustPanelCtrlr != nullptr) textAdjustPanelCtrlr->Show(1, this);
  *modeFlag = on;
  gVexaGlobals->textAutoAdjust = on;
  return 0;
}

// --- grid setters

namespace {

// Disposes the normalised string the parser hands back, whatever the result. The value is written
// straight through the given pointer.
ResultCode ParseLength(HostStringRef text, double min, double max, double* value) {
  HostStringRef normalised = nullptr;
  const ResultCode r = ParseMeasurementEntry(text, min, max, &normalised, value);
  if (normalised != nullptr) sAIUnicodeString->Dispose(normalised);
  return r;
}

}  // namespace

// The unit may be negative within ±kGridLengthLimit. After a successful parse, the total is
// recomputed from the existing count and gap.
ResultCode KumihanCtrlr::SetUnitWidth(HostStringRef text) {
  Params_Lay* g = gridParams;
  if (g == nullptr) return kBadParameterErr;
  if (ResultCode r = ParseLength(text, -kGridLengthLimit, kGridLengthLimit, &g->unitWidth)) return r;
  g->totalWidth = TotalOf(g->unitWidth, g->columns, g->horizontalGap);
  return 0;
}

ResultCode KumihanCtrlr::SetUnitHeight(HostStringRef text) {
  Params_Lay* g = gridParams;
  if (g == nullptr) return kBadParameterErr;
  if (ResultCode r = ParseLength(text, -kGridLengthLimit, kGridLengthLimit, &g->unitHeight)) return r;
  g->totalHeight = TotalOf(g->unitHeight, g->rows, g->verticalGap);
  return 0;
}

// (unit + gap) × count − gap equals TotalOf for every count of 1 or more. Example: unit 50, gap 5,
// 3 columns gives 55 × 3 − 5 = 160; one column gives the unit alone.
ResultCode KumihanCtrlr::SetHorizontalGap(HostStringRef text) {
  Params_Lay* g = gridParams;
  if (g == nullptr) return kBadParameterErr;
  if (ResultCode r = ParseLength(text, -kGridLengthLimit, kGridLengthLimit, &g->horizontalGap)) return r;
  g->totalWidth = Add(Mul(Add(g->unitWidth, g->horizontalGap), g->columns), -g->horizontalGap);
  return 0;
}

// The vertical counterpart of SetHorizontalGap, using rows and unit height.
ResultCode KumihanCtrlr::SetVerticalGap(HostStringRef text) {
  Params_Lay* g = gridParams;
  if (g == nullptr) return kBadParameterErr;
  if (ResultCode r = ParseLength(text, -kGridLengthLimit, kGridLengthLimit, &g->verticalGap)) return r;
  g->totalHeight = Add(Mul(Add(g->unitHeight, g->verticalGap), g->rows), -g->verticalGap);
  return 0;
}

namespace {

// The gap that makes count cells of unit span total.
double GapFor(double total, double unit, int32_t count) {
  const double rest = Add(total, -Mul(unit, count));
  return count >= 3 ? Div(rest, count - 1) : rest;
}

}  // namespace

// Totals are accepted only within 0..kGridLengthLimit, unlike units and gaps, which may be
// negative.
ResultCode KumihanCtrlr::SetTotalWidth(HostStringRef text) {
  Params_Lay* g = gridParams;
  if (g == nullptr) return kBadParameterErr;
  if (ResultCode r = ParseLength(text, 0, kGridLengthLimit, &g->totalWidth)) return r;
  // With one column the gap becomes total less unit, as the panel has always had it.
  g->horizontalGap = GapFor(g->totalWidth, g->unitWidth, g->columns);
  return 0;
}

ResultCode KumihanCtrlr::SetTotalHeight(HostStringRef text) {
  Params_Lay* g = gridParams;
  if (g == nullptr) return kBadParameterErr;
  if (ResultCode r = ParseLength(text, 0, kGridLengthLimit, &g->totalHeight)) return r;
  g->verticalGap = GapFor(g->totalHeight, g->unitHeight, g->rows);
  return 0;
}

// The clamped count is written back through count, so the caller sees the value actually used, and
// the total is then recomputed from it.
ResultCode KumihanCtrlr::SetColumnCount(int32_t* count) {
  Params_Lay* g = gridParams;
  if (g == nullptr || count == nullptr) return kBadParameterErr;
  *count = ClampCount(*count);
  g->columns = static_cast<int16_t>(*count);
  g->totalWidth = TotalOf(g->unitWidth, g->columns, g->horizontalGap);
  return 0;
}

ResultCode KumihanCtrlr::SetRowCount(int32_t* count) {
  Params_Lay* g = gridParams;
  if (g == nullptr || count == nullptr) return kBadParameterErr;
  *count = ClampCount(*count);
  g->rows = static_cast<int16_t>(*count);
  g->totalHeight = TotalOf(g->unitHeight, g->rows, g->verticalGap);
  return 0;
}

// The unit size is the selection's bounding box, with height taken as top minus bottom. Both
// totals are recomputed with the gaps already set, and a failure to read the bounds is shown as an
// alert and returned.
ResultCode KumihanCtrlr::TakeUnitSizeFromSelection() {
  Params_Lay* g = gridParams;
  if (g == nullptr) return kBadParameterErr;
  try {
    ScopedAppContext context;
    RealRect bounds{};
    if (ResultCode r = GetSelectionBounds(&bounds)) {
      ShowErrorAlert(r);
      return r;
    }
    g->unitWidth = bounds.right - bounds.left;
    g->unitHeight = bounds.top - bounds.bottom;
    g->totalWidth = TotalOf(g->unitWidth, g->columns, g->horizontalGap);
    g->totalHeight = TotalOf(g->unitHeight, g->rows, g->verticalGap);
  } catch (const ai::Error& e) {
    return e.Code();
  }
  return 0;
}

// --- selection and runs

ResultCode KumihanCtrlr::SyncSelection() {
  // Does nothing while a run is active or in mode 3. A missing data file counts as success here.
  VexaGlobals* g = gVexaGlobals;
  if (g->runActive || g->currentKumihanType == 3) return 0;
  try {
    ScopedAppContext context;
    const ResultCode r = ShowSelectionAssignment();
    return r == kResultNoDataFile ? 0 : r;
  } catch (const ai::Error& e) {
    return e.Code();
  }
}

namespace {

// Puts everything a run changes for its duration back on every way out.
class RunScope {
 public:
  // Pixel-grid snapping is turned off only when it was on, and the document's modified flag is
  // read before the switch. BeginRun is called last, and its result is kept for Began.
  explicit RunScope(KumihanCtrlr* ctrlr) : ctrlr_(ctrlr) {
    int32_t on = 0;
    if (sAIDocument->GetAlignToPixelGrid(&on) == kNoErr && on) {
      // The switch marks the document modified: a run that changes nothing
      // puts the mark back as it found it.
      int32_t modified = 0;
      if (sAIDocument->GetDocumentModified(&modified) == kNoErr) wasModified_ = modified;
      // Objects the merge moves would snap to pixels.
      pixelGridWasOn_ = sAIDocument->SetAlignToPixelGrid(0) == kNoErr;
      ctrlr_->pixelGridOff = pixelGridWasOn_;
    }
    began_ = ctrlr_->BeginRun();
  }
  ResultCode Began() const { return began_; }
  // Call only once preparation has succeeded: it sets the wait cursor and marks the run active.
  void Started() {
    VexaGlobals* g = gVexaGlobals;
    if (g->cursorManager != nullptr) sAIUser->SetCursor(g->cursorManager, kCursorWait);
    g->runActive = 1;
  }
  void OtherPanelsHidden() { panelsHidden_ = true; }
  // Runs on every way out of the run, EndRun included even when BeginRun failed. Snapping is
  // switched back on only when the constructor turned it off. The modified flag is put back only
  // for a refused run whose earlier state was read.
  ~RunScope() {
    VexaGlobals* g = gVexaGlobals;
    g->runActive = 0;
    if (g->cursorManager != nullptr) sAIUser->SetCursor(g->cursorManager, kCursorStandard);
    if (panelsHidden_) ctrlr_->RestoreOtherPanels();
    ctrlr_->EndRun();
    ctrlr_->pixelGridOff = false;
    if (!pixelGridWasOn_) return;
    sAIDocument->SetAlignToPixelGrid(1);
    if (ctrlr_->runRefused && wasModified_ >= 0) sAIDocument->SetDocumentModified(wasModified_);
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  KumihanCtrlr* ctrlr_;
  ResultCode began_ = 0;
  bool pixelGridWasOn_ = false;
  int32_t wasModified_ = -1;  // unknown
  bool panelsHidden_ = false;
};

}  // namespace

// Only a view that exists is asked to show the grid lengths.
void KumihanCtrlr::ShowRulerUnit() {
  if (view != nullptr) static_cast<KumihanViewController*>(view)->ShowGridLengths();
}

// The order of checks is the current document, then the data file, then the selection. An empty
// selection returns 0 with no alert but still marks the run refused. The scope's block ends before
// TellLeftOut, so panels, cursor and snapping are back before that report is given.
ResultCode KumihanCtrlr::RunMode(int16_t mode) {
  runRefused = false;
  StartLeftOutReport();
  try {
    ScopedAppContext context;
    if (ResultCode r = CurrentDocumentStatus()) {
      ShowErrorAlert(r);
      return r;
    }
    if (!HasDataFile()) {
      Info(kChooseDataFile);
      return 0;
    }
    if (ResultCode r = CheckRunSelection(mode)) {
      runRefused = true;
      if (r == kResultNothingSelected) return 0;
      ShowErrorAlert(r);
      return r;
    }
    ResultCode result = 0;
    {
      RunScope scope(this);
      if (ResultCode r = scope.Began()) {
        // Pages from a stale or half-written table would look right and be
        // wrong; what the preparation changed goes back.
        TakeBackRun([r] { ShowErrorAlert(r); });
        return r;
      }
      if (mode == 2) {
        HideOtherPanels();
        scope.OtherPanelsHidden();
        result = PrepareBatch();
        runRefused = result != 0;
      }
      if (result == 0) {
        scope.Started();
        result = Run(mode);
        // What the pages lack is said with the all-pages run's last word.
        if (mode == 2 && (result == 0 || result == kResultEndOfFile)) TellLeftOut(kAllPagesDone);
      }
    }
    // However the run ended: pages already saved keep what they lack.
    TellLeftOut();
    return result;
  } catch (const ai::Error& e) {
    // runActive is cleared here as well, because the exception may come before the scope exists.
    // The alert and report are attempted and their own failure is swallowed.
    gVexaGlobals->runActive = 0;
    // Said, not left for the user to wonder why nothing happened.
    try {
      ShowErrorAlert(e.Code());
      TellLeftOut();
    } catch (const ai::Error&) {
      // No way left to tell.
    }
    return e.Code();
  }
}

// A last at or below first gives one number: (5, 5) gives "5", (5, 9) gives "5～9" and (9, 5) gives
// "9".
std::string RecordRangeText(int32_t first, int32_t last) {
  if (last <= first) return std::to_string(first);
  return std::to_string(first) + "～" + std::to_string(last);
}

// Takes its list by value, so sorting and deduplicating leave the caller's list alone. Example:
// {7, 3, 3, 12} gives "3、7、12"; more than kRecordsNamed distinct numbers add the trailing suffix.
std::string RecordListText(std::vector<int32_t> records) {
  std::sort(records.begin(), records.end());
  records.erase(std::unique(records.begin(), records.end()), records.end());
  std::string text;
  for (size_t i = 0; i < records.size() && i < kRecordsNamed; ++i)
    text += (i == 0 ? "" : "、") + std::to_string(records[i]);
  if (records.size() > kRecordsNamed) text += "など";
  return text;
}

// The records part always appears. A non-empty pastEnd adds the missing-records part, and a
// positive next adds where the next run starts; the message ends with the module mark.
void TellRecordsWithoutValues(const std::string& records, int32_t next, const std::string& pastEnd) {
  std::string text = kRecords + records + kWithoutValues;
  if (!pastEnd.empty()) text += kRecords + pastEnd + kNotInFile;
  if (next > 0) text += kNextRunStartsAt + std::to_string(next) + kNextRunStartsAtEnd;
  Info((text + kModuleMark).c_str());
}

// Undo comes first. The left-out page is dropped only when the undo succeeded, and tellWhy runs
// after the undo whatever its outcome. A failed undo adds the warning, and the undo's code is
// returned.
ResultCode TakeBackRun(const std::function<void()>& tellWhy) {
  const ResultCode undone = sAIUndo->UndoChanges();
  // Nothing the run left out is in a page that is gone. A page the undo
  // could not take back stands half filled: its report still holds.
  if (undone == kNoErr) DropLeftOutPage();
  if (tellWhy) tellWhy();
  if (undone != kNoErr) {
    HostString message(kNotTakenBack);
    sAIUser->WarningAlert(message.Get());
  }
  return undone;
}

// A run that changed the document is undone. A run that did not is only marked refused, which lets
// RunScope put back the modified flag, and then explained.
void KumihanCtrlr::EndStoppedRun(bool changed, const std::function<void()>& tellWhy) {
  if (changed) {
    TakeBackRun(tellWhy);
    return;
  }
  runRefused = true;
  if (tellWhy) tellWhy();
}

// The grid is copied before the old outline is deleted, and the new outline is drawn from that
// copy. A result from DeleteOutline other than 0 or kResultNoOutline is returned, and
// DrawOutline's result is ignored.
ResultCode RedrawLayoutOutline(KumihanCtrlr* controller) {
  if (controller == nullptr || controller->gridParams == nullptr) return kBadParameterErr;
  try {
    ScopedAppContext context;
    const Params_Lay grid = *controller->gridParams;
    const ResultCode r = controller->DeleteOutline();
    if (r != 0 && r != kResultNoOutline) return r;
    if (grid.outline) controller->DrawOutline(grid);
    return 0;
  } catch (const ai::Error& e) {
    return e.Code();
  }
}

// One zeroed row more than there are entries, so the rows end with an empty one. A row holds the
// host's full path or, failing that, the stored text cut at a whole UTF-8 character. When
// allocation fails, rows and count are left unchanged. The caller frees the block with FreeBlock.
void KumihanCtrlr::GetRecentFileRows(char** rows, int32_t* count) const {
  const std::vector<std::string>& entries = recentFiles.Entries();
  void* block = nullptr;
  const size_t bytes = (entries.size() + 1) * kFilePathRowBytes;
  if (sSPBlocks->AllocateBlock(bytes, "filePathBuff", &block) != kNoErr || block == nullptr) return;
  char* out = static_cast<char*>(block);
  std::memset(out, 0, bytes);
  for (size_t i = 0; i < entries.size(); ++i) {
    char* row = out + i * kFilePathRowBytes;
    FilePathRef path = nullptr;
    if (sAIFilePath->NewFromUtf8(entries[i].c_str(), &path) == kNoErr &&
        sAIFilePath->GetFullPathUtf8(path, row, kFilePathRowBytes) == kNoErr) {
      row[kFilePathRowBytes - 1] = '\0';
    } else {
      // The entry as stored, cut at a whole character.
      const size_t n = WholeUtf8Prefix(entries[i].c_str(), std::min(entries[i].size(), kFilePathRowBytes - 1));
      std::memcpy(row, entries[i].data(), n);
      row[n] = '\0';
    }
    if (path != nullptr) sAIFilePath->Dispose(path);
  }
  *rows = out;
  *count = static_cast<int32_t>(entries.size());
}

// rows stays null and count 0 when the block could not be had, and the combo is filled with that.
void KumihanCtrlr::ShowRecentFiles(int32_t goToFirstRecord) {
  if (view == nullptr) return;
  char* rows = nullptr;
  int32_t count = 0;
  GetRecentFileRows(&rows, &count);
  static_cast<KumihanViewController*>(view)->FillRecentFileCombo(rows, count, goToFirstRecord);
  if (rows != nullptr) sSPBlocks->FreeBlock(rows);
}

// The scan starts over after each removal because Remove erases from the vector being iterated.
// The path is copied first because the entry it refers to is erased. The loop ends after a pass
// that drops nothing.
void KumihanCtrlr::DropOverlongRecentFiles() {
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (const std::string& e : recentFiles.Entries())
      if (e.size() > kDataPathMaxBytes) {
        const std::string longPath = e;
        recentFiles.Remove(longPath);
        dropped = true;
        break;
      }
  }
}

// A successful read moves the path to the front of the list. On kResultCannotOpen the user
// browses: a UTF-16 refusal browses again, and any other browse failure, a cancel for instance,
// ends the loop. After a file is chosen, current becomes 0, which is the chosen file's place in
// the list, so if it fails too it is the entry the next browse replaces. Every failing exit
// empties path.
ResultCode KumihanCtrlr::LoadModeDataFile(int16_t index, char* path, int32_t* record,
                                          const std::function<ResultCode()>& read) {
  ResultCode r = read();
  if (r == 0) {
    const std::string chosen = path;
    recentFiles.Remove(chosen);
    recentFiles.Add(chosen, true);
    return 0;
  }
  int16_t current = index;
  while (r == kResultCannotOpen) {
    const ResultCode browsed = BrowseModeDataFile(current, path);
    // A refused file was never taken: the file is still to be found.
    if (browsed == kResultUtf16DataFile) continue;
    if (browsed != 0) break;
    current = 0;
    *record = 1;
    DetectDataFileEncoding(path);
    r = read();
    if (r == 0) return 0;
  }
  path[0] = '\0';
  return r;
}

// Index -1 browses for a new file, and any other index asks where the listed file went.
ResultCode KumihanCtrlr::BrowseModeDataFile(int16_t index, char* path) {
  static const char kBrowseTitle[] = "Shift-JIS または UTF-8 フォーマットのテキストファイルを開いてください。";
  static const char kWhereIsTitle[] = "指定のファイルはどこにありますか。";
  const std::vector<std::string>& entries = recentFiles.Entries();
  // The entry that failed, by value: the list may have changed since.
  const std::string missing =
      index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : std::string();
  // Room beyond kDataPathMaxBytes lets a longer chosen path be measured and refused as too long
  // rather than cut.
  char chosen[kDataPathMaxBytes + 3];
  const size_t have = strnlen(path, kDataPathMaxBytes);
  std::memcpy(chosen, path, have);
  chosen[have] = '\0';
  const ResultCode r = ChooseTextFile(chosen, index < 0 ? kBrowseTitle : kWhereIsTitle);
  const size_t length = strnlen(chosen, sizeof chosen);
  // A cancel or other failure, or an overlong path, removes the missing entry from the list. Only
  // a cancel goes without an alert.
  if (r != 0 || length > kDataPathMaxBytes) {
    const ResultCode shown = r != 0 ? r : kResultPathTooLong;
    if (shown != kDialogCancelledErr) ShowErrorAlert(shown);
    if (index >= 0 && !missing.empty()) recentFiles.Remove(missing);
    return shown;
  }
  // Refused before it is taken: the mode keeps its file, list and record.
  if (ResultCode refused = CheckDataFileEncoding(chosen)) {
    ShowErrorAlert(refused);
    return refused;
  }
  // Copies the terminator too. The missing entry is removed and the chosen file goes to the front.
  std::memcpy(path, chosen, length + 1);
  if (index >= 0 && !missing.empty()) recentFiles.Remove(missing);
  recentFiles.Add(path, true);
  return 0;
}

// An index outside the list is not refused. A listed file whose encoding is refused gets an alert
// and true.
bool KumihanCtrlr::RefusesRecentDataFile(int16_t index) {
  const std::vector<std::string>& entries = recentFiles.Entries();
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return false;
  const ResultCode refused = CheckDataFileEncoding(entries[static_cast<size_t>(index)].c_str());
  if (refused != 0) ShowErrorAlert(refused);
  return refused != 0;
}

// The path and the recent list are already changed by the browse before the preview is read. A
// failed read frees and nulls the rows and shows the error.
bool KumihanCtrlr::ChooseNewDataFile(char* path, int32_t* record, const RecordPreview& read, char** rows,
                                     int32_t* count) {
  if (BrowseModeDataFile(-1, path) != 0) return false;
  *record = 1;
  DetectDataFileEncoding(path);
  int32_t seek = 0;
  if (ResultCode r = read(rows, count, &seek)) {
    FreeModeBlock(*rows);
    *rows = nullptr;
    ShowErrorAlert(r);
    return false;
  }
  return true;
}

// A negative count clears the field list. The rows block is freed here, so the caller must not use
// it afterwards. Always returns 1.
int KumihanCtrlr::ShowChosenDataFile(const char* path, char* rows, int32_t count, char* outName,
                                     bool announceSelection) {
  static_cast<KumihanViewController*>(view)->FillFieldList(count < 0 ? nullptr : rows, count < 0 ? 0 : count);
  if (outName != nullptr) GetPathFileName(path, outName, kFilePathRowBytes);
  if (announceSelection) sAINotifier->Notify(kArtSelectionChangedNotifier, nullptr);
  FreeModeBlock(rows);
  return 1;
}

// The field list is filled even when nothing was read, with null rows and 0, which empties it. On
// a read that succeeds or ends the file, n takes the record reached and atEnd takes the seek value
// the read leaves.
void KumihanCtrlr::ShowModeRecord(int32_t* n, int32_t* record, int32_t* atEnd, const RecordPreview& read) {
  int32_t seek = 0;
  char* rows = nullptr;
  int32_t count = 0;
  if (HasDataFile()) {
    if (StepToRecord(*n, record, &seek)) {
      const ResultCode r = read(&rows, &count, &seek);
      if (r != 0 && r != kResultEndOfFile) {
        ShowErrorAlert(r);
      } else {
        *n = *record;
        if (atEnd != nullptr) *atEnd = seek;
      }
    }
  }
  static_cast<KumihanViewController*>(view)->FillFieldList(rows, count);
  FreeModeBlock(rows);
}

// The encoding and byte-order mark found are stored in the globals that later reads of the data
// file use.
void DetectDataFileEncoding(const char* path) {
  VexaGlobals* g = gVexaGlobals;
  int encoding = 0, bom = 0;
  DetectTextFileEncoding(path, &encoding, &bom);
  g->dataFileEncoding = encoding;
  g->dataFileHasBOM = bom;
}

namespace {

// Filled during static initialisation by the modes' own files.
KumihanModeUnits* ModeUnits() {
  static KumihanModeUnits units[kKumihanTypeCount] = {};
  return units;
}

}  // namespace

// Fails for an index out of range, a missing create or destroy, or a slot already taken, so the
// first registration of a mode wins.
bool RegisterKumihanMode(int16_t mode, const KumihanModeUnits& units) {
  if (mode < 0 || mode >= kKumihanTypeCount || units.create == nullptr || units.destroy == nullptr) return false;
  KumihanModeUnits& slot = ModeUnits()[mode];
  if (slot.create != nullptr) return false;
  slot = units;
  return true;
}

void FreeModeBlock(void* block) {
  if (block != nullptr) sSPBlocks->FreeBlock(block);
}

// Returns null only for an index out of range; an unregistered mode gives its empty slot.
const KumihanModeUnits* FindKumihanMode(int16_t mode) {
  if (mode < 0 || mode >= kKumihanTypeCount) return nullptr;
  return &ModeUnits()[mode];
}

// A failed allocation or a host error while creating gives null. The mode is stamped on the
// controller so that DestroyKumihanCtrlr finds the same destroy function.
KumihanCtrlr* NewKumihanCtrlr(int16_t mode) {
  const KumihanModeUnits* units = FindKumihanMode(mode);
  if (units == nullptr) return nullptr;
  try {
    KumihanCtrlr* c = units->create();
    if (c != nullptr) c->kumihanMode = mode;
    return c;
  } catch (const std::bad_alloc&) {
    return nullptr;
  } catch (const ai::Error&) {
    return nullptr;
  }
}

// Destroys with the destroy function of the mode stamped at creation; a null controller or an
// unknown mode does nothing.
void DestroyKumihanCtrlr(KumihanCtrlr* controller) {
  if (controller == nullptr) return;
  const KumihanModeUnits* units = FindKumihanMode(controller->kumihanMode);
  if (units != nullptr) units->destroy(controller);
}

// Returns false, with *seek 0 and *current unchanged, only for a step back from record 1 or below.
// Otherwise *current becomes n. *seek is 1 unless n is 1 or the record just before: from 5, n 4 or
// n 1 give 0, and n 7 gives 1.
bool StepToRecord(int32_t n, int32_t* current, int32_t* seek) {
  *seek = 0;
  if (n == *current - 1 && *current <= 1) return false;
  if (n != 1 && n != *current - 1) *seek = 1;
  *current = n;
  return true;
}
