#include "presets/PresetPanelCtrlr.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/CharHelpers.h"
#include "core/PanelFramework.h"
#include "core/TextHelpers.h"
#include "presets/PresetStore.h"
#include "presets/PresetViewController.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

const char kTitleSuffix[] = " プリセット";
const char kUpdateMessage[] = "選択中のプリセットを、次の名前と現在の設定で更新します。";
const char kAddMessage[] = "現在の設定を次の名前で保存します。";
const char kDeleteQuestion[] = "選択されているプリセットを削除します。（復元できません！）";
const char kNameLabel[] = "名前：";
constexpr int32_t kNameMaxChars = 255;

// The size callback gets only the panel; the one preset panel keeps here the
// view it resizes, the dialog's size when it was made (the smallest it
// follows) and the size it was fitted to last, all in window pixels.
struct PanelSizeState {
  PanelHandle panel = nullptr;
  PresetViewController* view = nullptr;
  SIZE first{0, 0};
  SIZE last{0, 0};
};
PanelSizeState gPanelSize;

bool WindowSize(PanelHandle panel, SIZE* size) {
  PanelPlatformWindow window = nullptr;
  RECT r{};
  if (panel == nullptr || sAIPanel->GetPlatformWindow(panel, &window) != kNoErr || window == nullptr ||
      !GetWindowRect(window, &r))
    return false;
  *size = SIZE{r.right - r.left, r.bottom - r.top};
  return true;
}

// The controller panel's title with " プリセット" after it; the host keeps a
// panel's title as its window's text.
std::string PresetPanelTitle(PanelHandle ctrlrPanel) {
  std::string title;
  PanelPlatformWindow window = nullptr;
  if (sAIPanel->GetPlatformWindow(ctrlrPanel, &window) == kNoErr && window != nullptr) {
    const int units = GetWindowTextLengthW(window);
    if (units > 0) {
      std::u16string w(static_cast<size_t>(units) + 1, u'\0');
      const int got = GetWindowTextW(window, w.data(), units + 1);
      w.resize(static_cast<size_t>(got < 0 ? 0 : got));
      title = HostString(w.data(), w.size()).Utf8();
    }
  }
  if (title.empty()) title = "VEXA4";
  return title + kTitleSuffix;
}

// A host string the host made for the module.
struct AnswerString {
  ~AnswerString() {
    if (ref != nullptr) sAIUnicodeString->Dispose(ref);
  }
  HostStringRef ref = nullptr;
};

// The host's name prompt. On OK the answer, cut to 255 bytes at a whole
// character, goes into out (capacity bytes, at least 1); a cancelled or
// failed prompt gives "Cncl" and leaves out alone.
ResultCode PromptForName(const char* message, const char* defaultText, char* out, size_t capacity) {
  if (out == nullptr || capacity == 0) return kResultPresetCancelled;
  AnswerString answer;
  SPErr r = kNoErr;
  try {
    HostString text(message), label(kNameLabel), preset(defaultText);
    r = sAIUser->PromptText(text.Get(), label.Get(), preset.Get(), kNameMaxChars, &answer.ref);
  } catch (...) {
    return kResultPresetCancelled;
  }
  if (r != kNoErr || answer.ref == nullptr) return kResultPresetCancelled;
  size_t needed = 0;
  r = sAIUnicodeString->GetUtf8(answer.ref, nullptr, 0, &needed);
  if (r != kNoErr && r != kBufferTooShortErr) return kResultPresetCancelled;
  std::string utf8(needed + 1, '\0');
  if (sAIUnicodeString->GetUtf8(answer.ref, utf8.data(), utf8.size(), nullptr) != kNoErr)
    return kResultPresetCancelled;
  utf8.resize(needed);
  const size_t n = std::min({utf8.size(), kPresetNameMaxBytes, capacity - 1});
  std::memcpy(out, utf8.data(), n);
  out[n] = '\0';
  TrimPartialUtf8(out);
  return 0;
}

// A hand-edited file can hold names that are not UTF-8; they show with
// replacement characters, the same in the list and in the flyout.
void MendNames(char* names, int32_t count) {
  for (int32_t i = 0; names != nullptr && i < count; ++i) {
    char* row = names + static_cast<size_t>(i) * kPresetNameEntryBytes;
    const int length = static_cast<int>(strnlen(row, kPresetNameEntryBytes - 1));
    if (length == 0 || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, row, length, nullptr, 0) > 0) continue;
    const int units = MultiByteToWideChar(CP_UTF8, 0, row, length, nullptr, 0);
    std::u16string wide(static_cast<size_t>(units > 0 ? units : 0), u'\0');
    if (units <= 0 || MultiByteToWideChar(CP_UTF8, 0, row, length, wide.data(), units) != units) {
      row[0] = '\0';
      continue;
    }
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string mended(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes <= 0 ||
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, mended.data(), bytes, nullptr, nullptr) != bytes) {
      row[0] = '\0';
      continue;
    }
    const size_t n = WholeUtf8Prefix(mended.data(), std::min(mended.size(), kPresetNameEntryBytes - 1));
    std::memcpy(row, mended.data(), n);
    row[n] = '\0';
  }
}

// Frees the block of preset names however the refill ends.
struct NameBlock {
  ~NameBlock() {
    if (names != nullptr) sSPBlocks->FreeBlock(names);
  }
  char* names = nullptr;
  int32_t count = 0;
};

}  // namespace

PresetPanelCtrlr::~PresetPanelCtrlr() {
  if (gPanelSize.view == view) gPanelSize = PanelSizeState();
  delete view;
}

ResultCode PresetPanelCtrlr::Show(int show, VEXA4PanelCtrlr* ctrlr) {
  if (show == 0) {
    HidePanelIfShown(panel);
    return 0;
  }
  if (ctrlr == nullptr || ctrlr->panel == nullptr) return 0;
  shownCtrlr = ctrlr;
  if (ResultCode r = CreatePanel(ctrlr)) return r;
  SetPanelLocation(panel, GetPanelLocation(ctrlr->panel, panel));
  HostString title(PresetPanelTitle(ctrlr->panel));
  sAIPanel->SetTitle(panel, title.Get());
  RefreshLists(false, true);
  return sAIPanel->Show(panel, 1);
}

ResultCode PresetPanelCtrlr::CreatePanel(VEXA4PanelCtrlr* ctrlr) {
  if (view != nullptr) return 0;
  if (ctrlr == nullptr || ctrlr->panel == nullptr || gVexaPlugin == nullptr) return kBadParameterErr;
  if (panel == nullptr) {
    const std::string id = PresetPanelTitle(ctrlr->panel);
    HostString title(id);
    if (ResultCode r = sAIPanel->Create(gVexaPlugin->GetPluginRef(), id.c_str(), title.Get(), 1, PanelSize{100, 2},
                                        1, nullptr, nullptr, &panel))
      return r;
    gVexaPlugin->presetPanel = panel;
    MeasurePanelScale(panel);
  }
  PanelPlatformWindow window = nullptr;
  if (ResultCode r = sAIPanel->GetPlatformWindow(panel, &window)) return r;
  auto* dialog = new (std::nothrow) PresetViewController(this);
  if (dialog == nullptr) return kOutOfMemoryErr;
  if (!dialog->Create(kPresetDialogTemplate, CWnd::FromHandle(window))) {
    delete dialog;
    return kResultIoError;
  }
  view = dialog;
  AcquireKeyboardHook();
  RECT r{};
  view->GetWindowRect(&r);
  gPanelSize.panel = panel;
  gPanelSize.view = view;
  gPanelSize.first = gPanelSize.last = SIZE{r.right - r.left, r.bottom - r.top};
  const PanelSize size = GetDialogPanelSize(view, panel);
  sAIPanel->SetMinimumSize(panel, size);
  sAIPanel->SetPreferredSize(panel, size);
  sAIPanel->SetSize(panel, size);
  sAIPanel->SetMaximumSize(panel, PanelSize{size.width * 10, size.height * 3});
  sAIPanel->SetSizeChangedNotifyProc(panel, OnPanelSizeChanged);
  return 0;
}

void PresetPanelCtrlr::OnPanelSizeChanged(PanelHandle panel) {
  if (panel == nullptr || panel != gPanelSize.panel || gPanelSize.view == nullptr) return;
  SIZE now{0, 0};
  if (!WindowSize(panel, &now)) return;
  if (now.cx < gPanelSize.first.cx || now.cy < gPanelSize.first.cy) return;
  gPanelSize.view->ResizeToPanel(now.cx - gPanelSize.last.cx, now.cy - gPanelSize.last.cy);
  gPanelSize.last = now;
}

void PresetPanelCtrlr::RefreshLists(bool flyout, bool list) {
  if (shownCtrlr == nullptr || (!flyout && !list)) return;
  NameBlock block;
  if (ListPresetNames(shownCtrlr->params, nullptr, &block.names, &block.count) != 0) {
    AlertPresetFileError();
    block.names = nullptr;
    block.count = 0;
  }
  MendNames(block.names, block.count);
  if (list && view != nullptr) view->FillList(block.names, block.count);
  if (!flyout) return;
  try {
    shownCtrlr->FillFlyoutPresets(block.names, static_cast<unsigned>(block.count));
  } catch (const ai::Error&) {
    // A name the host refuses ends the flyout's presets there; the list
    // keeps them all.
  }
}

ResultCode PresetPanelCtrlr::UpdatePreset(const char* name, int16_t index) {
  if (shownCtrlr == nullptr || shownCtrlr->params == nullptr) return kResultPresetCancelled;
  BarcodeParams* params = shownCtrlr->params;
  if (ResultCode r = PromptForName(kUpdateMessage, name, params->presetName, sizeof params->presetName)) return r;
  const ResultCode r = SavePreset(params, index);
  if (r != 0) AlertPresetFileError();
  return r;
}

ResultCode PresetPanelCtrlr::AddPreset(char* name, size_t capacity, int32_t count) {
  if (shownCtrlr == nullptr || shownCtrlr->params == nullptr || name == nullptr || capacity == 0)
    return kResultPresetCancelled;
  BarcodeParams* params = shownCtrlr->params;
  char proposed[32];
  FormatUtf8(proposed, "Preset #%hd", static_cast<short>(count + 1));
  if (ResultCode r = PromptForName(kAddMessage, proposed, params->presetName, sizeof params->presetName)) return r;
  const size_t n = std::min(std::strlen(params->presetName), capacity - 1);
  std::memcpy(name, params->presetName, n);
  name[n] = '\0';
  TrimPartialUtf8(name);
  const ResultCode r = AppendPreset(params);
  if (r != 0) AlertPresetFileError();
  return r;
}

ResultCode PresetPanelCtrlr::DeletePresets(const int16_t* indices, int32_t count) {
  if (shownCtrlr == nullptr || shownCtrlr->params == nullptr || indices == nullptr || count <= 0)
    return kResultPresetCancelled;
  int32_t ok = 0;
  try {
    HostString question(kDeleteQuestion);
    if (sAIUser->OKCancelAlert(question.Get(), 1, &ok) != kNoErr) ok = 0;
  } catch (const ai::Error&) {
    ok = 0;  // a question that cannot be asked is not an agreement
  }
  if (!ok) return kResultPresetCancelled;
  const ResultCode r = ::DeletePresets(shownCtrlr->params, indices, count);
  if (r != 0) AlertPresetFileError();
  return r;
}

ResultCode PresetPanelCtrlr::MovePreset(int16_t from, int16_t to) {
  if (from == to) return 0;
  if (shownCtrlr == nullptr || shownCtrlr->params == nullptr) return kResultPresetCancelled;
  const ResultCode r = ::MovePreset(shownCtrlr->params, to, from);
  if (r != 0) AlertPresetFileError();
  return r;
}

void PresetPanelCtrlr::ForgetCtrlr(VEXA4PanelCtrlr* ctrlr) {
  if (ctrlr == nullptr || shownCtrlr != ctrlr) return;
  shownCtrlr = nullptr;
  if (view != nullptr) view->FillList(nullptr, 0);
}

bool PresetPanelCtrlr::PanelShown() const { return IsPanelShown(panel); }

void PresetPanelCtrlr::DestroyPanel() {
  HidePanelIfShown(panel);
  if (view != nullptr) {
    ReleaseKeyboardHook();
    view->DestroyWindow();
    delete view;
    view = nullptr;
  }
  gPanelSize = PanelSizeState();
  if (flyoutMenu != nullptr) {
    sAIPanelFlyoutMenu->Destroy(flyoutMenu);
    flyoutMenu = nullptr;
  }
  if (panel != nullptr) {
    sAIPanel->Destroy(panel);
    panel = nullptr;
  }
  if (gVexaPlugin != nullptr) gVexaPlugin->presetPanel = nullptr;
  shownCtrlr = nullptr;
}
