/*
 * Creates, fills and frees the block of globals that the rest of the plug-in reaches through
 * gVexaGlobals. CreateGlobals runs at start-up: it zeroes the block, sets defaults, installs the
 * default preset files and allocates the text buffers. InitSession then alerts when the install is
 * unusable, adds the menus at start-up, and on later calls allocates the encoders' work buffers
 * once. DisposeGlobals saves the menu order and releases everything, coping with fields that were
 * never allocated.
 */
#include "plugin/GlobalsSetup.h"

#include <cstring>

#include "barcode/twod/TwoDWorkState.h"
#include "plugin/Menus.h"
#include "presets/PresetFolders.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

namespace {

const char kMissingFilesAlert[] =
    "バーコードVEXA4または組版VEXA4に必要なファイルが見つかりません。\n"
    "インストールが正しくおこなわれていないかファイル名が変更されている可能性があります。\n"
    "バーコードVEXA4または組版VEXA4のインストールをし直してください。";

template <typename T>
ResultCode Allocate(T*& field, size_t size, const char* name) {
  void* block = nullptr;
  const ResultCode r = sSPBlocks->AllocateBlock(size, name, &block);
  if (r == 0) field = static_cast<T*>(block);
  return r;
}

template <typename T>
void Free(T*& field) {
  // Nulling the field after freeing lets DisposeGlobals run over fields that were already freed or
  // never allocated.
  if (field != nullptr) {
    sSPBlocks->FreeBlock(field);
    field = nullptr;
  }
}

}  // namespace

ResultCode CreateGlobals(VexaGlobals** copy) {
  // The global is cleared first so that a failed allocation leaves it null rather than pointing at
  // an old block.
  gVexaGlobals = nullptr;
  void* block = nullptr;
  if (ResultCode r = sSPBlocks->AllocateBlock(sizeof(VexaGlobals), "VexaGlobals", &block)) return r;
  // Zeroed so that no field ever holds the allocator's garbage.
  std::memset(block, 0, sizeof(VexaGlobals));
  // From here on an early return leaves the partly set block in gVexaGlobals, with unset fields
  // still zero, for DisposeGlobals to free.
  VexaGlobals* g = gVexaGlobals = static_cast<VexaGlobals*>(block);
  *copy = g;
  g->currentBarcodeType = -1;
  g->currentKumihanType = -1;
  g->textFit.leadingRatio = 1.2;

  if (ResultCode r = sAIRuntime->GetAppMajorVersion(&g->hostMajorVersion)) return r;
  g->presetsAvailable = 1;
  g->presetFileEncoding = 1;
  g->rulerUnits = 3;
  g->presetFolderPath[0] = '\0';

  char pluginFolder[kPresetPathCapacity];
  // Without the plug-in folder the call still succeeds but marks presets unavailable; InitSession
  // then reports the bad install each time it runs.
  if (GetPluginFolderPath(pluginFolder, sizeof pluginFolder) != 0) {
    g->presetsAvailable = 0;
    return 0;
  }
  int32_t missing = 0;
  if (ResultCode r = MakeUserPresetFolder(&missing)) return r;
  InstallDefaultPresetFiles(pluginFolder, g->presetFolderPath);

  g->textBuffer = nullptr;
  g->textBuffer2 = nullptr;
  g->textBuffer3 = nullptr;
  g->wideTextBuffer = nullptr;
  g->storeArray = nullptr;
  if (ResultCode r = sAIFolders->FindFolder(kUserSettingsFolderKind, &g->fileDialogPath)) return r;
  if (ResultCode r = sAIFilePath->Copy(g->fileDialogPath, &g->folderDialogPath)) return r;

  if (ResultCode r = Allocate(g->textBuffer, kTextBufferSize, "TextBuffer")) return r;
  if (ResultCode r = Allocate(g->textBuffer2, kTextBufferSize, "TextBuffer2")) return r;
  if (ResultCode r = Allocate(g->textBuffer3, kTextBuffer3Size, "TextBuffer3")) return r;
  if (ResultCode r = Allocate(g->wideTextBuffer, kWideTextBufferSize, "TextBuffer3")) return r;

  for (auto& slot : g->paramSlots) slot = nullptr;
  g->skipNextSelectionSync = 0;
  g->layoutTextAutoAdjust = g->serialTextAutoAdjust = g->pageTextAutoAdjust = 0;
  g->oneByOneTextAutoAdjust = g->textAutoAdjust = 0;
  g->bitStr_RSSExp = g->rawData_QR = g->rawData_DataMatrix = g->codewords_DataMatrix = nullptr;
  g->cursorManager = nullptr;
  g->runActive = 0;
  return 0;
}

ResultCode InitSession(PluginMessage* message, int atStartup) {
  VexaGlobals* g = gVexaGlobals;
  // Checked before anything else, so a bad install alerts even at start-up and no menus are added.
  if (!g->presetsAvailable) {
    HostString text(kMissingFilesAlert);
    sAIUser->ErrorAlert(text.Get());
    return kResultInvalidInstall;
  }
  // At start-up only the menus are added; the work buffers wait for the first call that is not at
  // start-up.
  if (atStartup) return AddPluginMenus(message->pluginRef);
  if (!gWorkStateReady) {
    InitCCPowerTable();
    InitQRDataParts();
  }
  // Each work buffer is allocated only while null, so later calls reuse it and a failure part way
  // keeps the buffers already made.
  if (g->bitStr_RSSExp == nullptr)
    if (ResultCode r = Allocate(g->bitStr_RSSExp, 2048, "g->bitStr_RSSExp")) return r;
  if (g->rawData_QR == nullptr)
    if (ResultCode r = Allocate(g->rawData_QR, 65537, "g->rawData_QR")) return r;
  if (g->rawData_DataMatrix == nullptr)
    if (ResultCode r = Allocate(g->rawData_DataMatrix, 16385, "g->rawData_DataMatrix")) return r;
  if (g->codewords_DataMatrix == nullptr)
    if (ResultCode r = Allocate(g->codewords_DataMatrix, 65540, "g->codewords_DataMatrix")) return r;
  return 0;
}

ResultCode DisposeGlobals() {
  VexaGlobals* g = gVexaGlobals;
  if (g == nullptr) return 0;
  // The menu order is saved first, while the globals it reads still exist.
  SaveMenuOrder();
  Free(g->wideTextBuffer);
  Free(g->textBuffer3);
  Free(g->textBuffer2);
  Free(g->textBuffer);
  Free(g->codewords_DataMatrix);
  Free(g->rawData_DataMatrix);
  Free(g->rawData_QR);
  Free(g->bitStr_RSSExp);
  FreeQRDataParts();
  if (g->fileDialogPath != nullptr) sAIFilePath->Dispose(g->fileDialogPath);
  if (g->folderDialogPath != nullptr) sAIFilePath->Dispose(g->folderDialogPath);
  g->fileDialogPath = g->folderDialogPath = nullptr;
  const ResultCode r = sSPBlocks->FreeBlock(g);
  // The global is cleared only when its block was freed; the work-state flag is reset either way
  // so the tables are built again next session.
  if (r == 0) gVexaGlobals = nullptr;
  gWorkStateReady = 0;
  return r;
}
