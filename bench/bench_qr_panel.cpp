// "作成" of a version-40 QR Code from the panel: from the click on the button
// to the tagged art in the document (31,329 modules of a 2,953-byte text at
// level L), the notifications that follow included. libzint encodes the same
// text and lays out its vector output in the same run, for scale.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>
#include <vector>

#include "Documents.h"
#include "Script.h"
#include "barcode/twod/QRCtrlr.h"
#include "plugin/VEXA4Plugin.h"
#include "dialogs/Dialogs.h"
#include "support/BenchModule.h"
#include "vexawin_control.h"

namespace {

std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + (i * 11) % 26));
  return s;
}
const std::string kText = Letters(2953);  // 40-L, byte mode

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(true);
  return module;
}

// The QR panel at level L with the text typed in; its create button.
HWND OpenPanel() {
  static HWND button = nullptr;
  if (button != nullptr) return button;
  std::vector<host::ScriptLine> lines;
  std::string error;
  if (!host::ParseScript("menu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"\nchoose 1968 \"L (7%)\"\nset 1974 " + kText,
                         &lines, &error) ||
      host::PlayScript(Module().host(), lines, false) != 0 || gVexaPlugin->barcodeCtrlr == nullptr)
    return nullptr;
  const auto* ctrlr = dynamic_cast<QRCtrlr*>(gVexaPlugin->barcodeCtrlr);
  if (ctrlr == nullptr || ctrlr->record->versionInUse != 40) return nullptr;
  button = gVexaPlugin->barcodeCtrlr->view->GetDlgItem(2001)->m_hWnd;
  return button;
}

bool ClickButton(HWND button) {
  bool clicked = false;
  Module().host().RunTopLevel([&] { clicked = VexaWin_UserClick(button, nullptr); });
  return clicked;
}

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

void BM_QRVersion40_CreateFromTheButton(benchmark::State& state) {
  HWND button = Module().ok() ? OpenPanel() : nullptr;
  if (button == nullptr) {
    state.SkipWithError("the panel did not open at version 40");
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
BENCHMARK(BM_QRVersion40_CreateFromTheButton)->Unit(benchmark::kMillisecond);

// zint: the same text at level L, encoded and laid out as vector rectangles.
void BM_Zint_QRVersion40_Vector(benchmark::State& state) {
  for (auto _ : state) {
    zint_symbol* symbol = ZBarcode_Create();
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = 1;
    symbol->input_mode = DATA_MODE;
    const int error = ZBarcode_Encode_and_Buffer_Vector(symbol, reinterpret_cast<const unsigned char*>(kText.data()),
                                                        static_cast<int>(kText.size()), 0);
    const int rows = symbol->rows;
    ZBarcode_Delete(symbol);
    if (error >= ZINT_ERROR || rows != 177) {
      state.SkipWithError("zint did not give a version-40 symbol");
      break;
    }
  }
}
BENCHMARK(BM_Zint_QRVersion40_Vector)->Unit(benchmark::kMillisecond);

}  // namespace
