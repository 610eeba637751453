// Text frames: one auto-fit of a three-line Japanese area text (the search
// composes the text again for every trial), and the composition a grid merge
// asks of the host's text engine, 10,000 frames at a time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Documents.h"
#include "Host.h"
#include "Script.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "document/TextLayout.h"
#include "support/BenchModule.h"
#include "sdk/suites/Art.h"
#include "typesetting/TextFit.h"

namespace {

vexabench::RunningModule& Module() {
  static vexabench::RunningModule module(false);
  return module;
}

bool Play(const std::string& script) {
  std::vector<host::ScriptLine> lines;
  std::string error;
  if (!host::ParseScript(script, &lines, &error)) return false;
  return host::PlayScript(Module().host(), lines, false) == 0;
}

const char kJapanese[] = "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗い"
                         "じめじめした所でニャーニャー泣いていた事だけは記憶している。";

void BM_FitJapaneseAreaText(benchmark::State& state) {
  if (!Module().ok() || !Play(std::string("new-document 320 200\nadd-area-text 20 180 160 130 \"") + kJapanese +
                              "\"\nset-text-features 1.1 font=KozGoPr6N-Regular size=9")) {
    state.SkipWithError("no module or no frame");
    return;
  }
  host::Document* doc = host::CurrentDocument();
  host::Art* frame = host::ArtAtPosition(*doc, "1.1");
  const ArtHandle art = host::HandleOfArt(frame);
  TextFitSettings& s = gVexaGlobals->textFit;
  s.trackingMin = -200;
  s.trackingMax = 200;
  s.areaTextMode = 3;  // font size with leading
  s.areaOnlyWhenOverflowing = 0;
  int32_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    frame->text->story->ModifyAttrs(0, static_cast<int32_t>(frame->text->story->text.size()),
                                    [](host::CharAttrs& a) {
                                      a.size = 9;
                                      a.tracking = 0;
                                    });
    host::MarkTextChanged(frame);
    state.ResumeTiming();
    Module().host().RunTopLevel([&] { FitTextFrame(art, nullptr); });
    lines = static_cast<int32_t>(frame->text->story->lines.size());
  }
  state.counters["lines"] = lines;
  host::CloseDocument(doc);
}
BENCHMARK(BM_FitJapaneseAreaText)->Unit(benchmark::kMicrosecond);

// Every frame's text changed, then composed: what one page of a grid merge
// asks for after filling its frames.
void BM_Compose10000Frames(benchmark::State& state) {
  const void* suite = nullptr;
  if (!Module().ok() || !Play("new-document 1000 800\n"
                              "add-area-text 10 790 200 740 \"株式会社サンプル 12 Sample Street, Tokyo\"") ||
      Module().host().AcquireSuite(kAIArtSuite, kAIArtSuiteVersion, &suite) != kNoErr) {
    state.SkipWithError("no module or no frame");
    return;
  }
  const auto* art = static_cast<const AIArtSuite*>(suite);
  host::Document* doc = host::CurrentDocument();
  const ArtHandle first = host::HandleOfArt(host::ArtAtPosition(*doc, "1.1"));
  std::vector<host::Art*> frames{host::FindArt(first)};
  const int count = static_cast<int>(state.range(0));
  Module().host().RunTopLevel([&] {
    for (int i = 1; i < count; ++i) {
      ArtHandle copy = nullptr;
      if (art->DuplicateArt(first, kPlaceAbove, first, &copy) == kNoErr) frames.push_back(host::FindArt(copy));
    }
  });
  for (auto _ : state) {
    for (host::Art* a : frames) {
      host::MarkTextChanged(a);
      host::EnsureComposed(*a->text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(frames.size()));
  host::CloseDocument(doc);
}
BENCHMARK(BM_Compose10000Frames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
