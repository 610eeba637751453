// "作成" and "再生" of the JAN-13 panel with a five-digit add-on, from the
// click on the button to the tagged art in the document, the notifications
// that follow included (the panel reads the new barcode back). The module
// runs in an in-process host with the panel made from the menu.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Documents.h"
#include "Script.h"
#include "barcode/eanupc/EANUPCCtrlr.h"
#include "plugin/VEXA4Plugin.h"
#include "dialogs/Dialogs.h"
#include "support/BenchModule.h"
#include "vexawin_control.h"

namespace {

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(true);
  return module;
}

// The JAN-13 panel with data and add-on typed in; its create button.
HWND OpenPanel() {
  static HWND button = nullptr;
  if (button != nullptr) return button;
  std::vector<host::ScriptLine> lines;
  std::string error;
  if (!host::ParseScript("menu \"バーコードVEXA4\" \"JAN13 (EAN13), アドオン\"\nset 1020 490123456789\n"
                         "set 1025 12345",
                         &lines, &error) ||
      host::PlayScript(Module().host(), lines, false) != 0 || gVexaPlugin->barcodeCtrlr == nullptr)
    return nullptr;
  button = gVexaPlugin->barcodeCtrlr->view->GetDlgItem(1179)->m_hWnd;
  return button;
}

bool ClickButton(HWND button) {
  bool clicked = false;
  Module().host().RunTopLevel([&] { clicked = VexaWin_UserClick(button, nullptr); });
  return clicked;
}

// The document as the panel found it: no barcode, nothing tracked.
void ClearDocument() {
  host::Document* d = host::CurrentDocument();
  host::NotificationHold hold;
  for (auto& layer : d->layers)
    while (host::Art* a = layer->root->firstChild) {
      host::Unlink(a);
      host::DisposeArtTree(a);
    }
  gVexaPlugin->barcodeCtrlr->regenerateMode = 0;
}

void BM_CreateFromTheButton(benchmark::State& state) {
  HWND button = Module().ok() ? OpenPanel() : nullptr;
  if (button == nullptr) {
    state.SkipWithError("the panel did not open");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ClearDocument();
    state.ResumeTiming();
    if (!ClickButton(button) || host::CurrentDocument()->layers.front()->root->firstChild == nullptr) {
      state.SkipWithError("no barcode was made");
      break;
    }
  }
}
BENCHMARK(BM_CreateFromTheButton)->Unit(benchmark::kMicrosecond);

void BM_RegenerateFromTheButton(benchmark::State& state) {
  HWND button = Module().ok() ? OpenPanel() : nullptr;
  if (button == nullptr) {
    state.SkipWithError("the panel did not open");
    return;
  }
  ClearDocument();
  ClickButton(button);  // the panel now tracks the barcode: "再生"
  for (auto _ : state) {
    if (!ClickButton(button)) {
      state.SkipWithError("the button could not be clicked");
      break;
    }
  }
}
BENCHMARK(BM_RegenerateFromTheButton)->Unit(benchmark::kMicrosecond);

}  // namespace
