/*
 * Keeps the plug-in's single barcode controller and single typesetting controller in step with the
 * kind or mode the user picks and with the host's selection. A Select call either hides the shown
 * panel of the same kind, replaces a shown controller through Close then Open, or, when no panel
 * is shown, goes through Close then Create, which also alerts when the document check fails. Close
 * hides the panels and hands off to Delete, which frees the controller and, on the barcode side,
 * its parameter record. The current kind and mode live in the shared globals block, and the
 * notification functions act only on controllers whose panels are shown.
 */
#include "plugin/ControllerSwitching.h"

#include <new>

#include "barcode/common/BarcodeCtrlr.h"
#include "core/BarcodeDispatch.h"
#include "core/BarcodeKinds.h"
#include "core/PanelFramework.h"
#include "core/StatusReporter.h"
#include "plugin/VEXA4Plugin.h"
#include "presets/PresetPanelCtrlr.h"
#include "presets/PresetStore.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "typesetting/KumihanCtrlr.h"

namespace {

const char kSelectOneBarcode[] = "バーコードVEXAで作成したバーコードをひとつ選択してください。";

// Each Create, Open and Close below hides the preset panel first; the panel controller may not
// exist, hence the null check.
void HidePresetPanel(VEXA4Plugin* plugin) {
  if (plugin->presetPanelCtrlr != nullptr) plugin->presetPanelCtrlr->Show(0, nullptr);
}

// The document check of making a controller: the host's status.
ResultCode CheckDocument() {
  // The scoped context is held only for the status query; any nonzero status stops a controller
  // from being made.
  ScopedAppContext context;
  return CurrentDocumentStatus();
}

}  // namespace

BarcodeCtrlr* NewBarcodeCtrlr(int16_t type) {
  // An out-of-range type gives null before any global changes; a valid type clears
  // skipNextSelectionSync even when its kind makes no controller.
  if (type < 0 || type >= kBarcodeTypeCount) return nullptr;
  gVexaGlobals->skipNextSelectionSync = 0;
  const BarcodeKindUnits* units = FindBarcodeKindUnits(type);
  if (units == nullptr || units->createController == nullptr) return nullptr;
  try {
    // The controller gets the address of the paramSlots entry named by its kind's identity, so it
    // can fill or reuse that slot; only std::bad_alloc becomes null, and other exceptions reach
    // the caller.
    return units->createController(&gVexaGlobals->paramSlots[kBarcodeIdentities[type].slot]);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// --- barcode side

ResultCode VEXA4Plugin::SelectBarcodeType(int16_t type, bool fromMenu) {
  VexaGlobals* g = gVexaGlobals;
  ResultCode err = 0;
  // Only a controller whose panel is shown, with the query returning no error, counts as open; any
  // other state takes the path at the end and is rebuilt from scratch.
  if (barcodeCtrlr != nullptr && barcodeCtrlr->panel != nullptr && IsPanelShown(barcodeCtrlr->panel, &err) &&
      err == 0) {
    if (type != g->currentBarcodeType) {
      // Switching kinds while a panel is shown goes through Open, which, unlike Create, shows no
      // alert when the document check fails.
      CloseBarcodeCtrlr(g->currentBarcodeType);
      g->currentBarcodeType = type;
      return OpenBarcodeCtrlr(type);
    }
    // The same kind: the menu toggles its panel, "選択バーコードのパネル"
    // leaves it shown.
    if (fromMenu) HidePanelIfShown(barcodePanel);
    return 0;
  }
  // The current type is stored before creation, so it names the new kind even if no controller
  // could be made.
  CloseBarcodeCtrlr(g->currentBarcodeType);
  g->currentBarcodeType = type;
  return CreateBarcodeCtrlr(type);
}

ResultCode VEXA4Plugin::CreateBarcodeCtrlr(int16_t type) {
  HidePresetPanel(this);
  // After CloseBarcodeCtrlr this finds barcodeCtrlr null and does nothing; it matters only when
  // Create is reached with a controller still in place.
  DeleteBarcodeCtrlr(type);
  if (ResultCode r = CheckDocument()) {
    ShowErrorAlert(r);
    return r;
  }
  barcodeCtrlr = NewBarcodeCtrlr(type);
  // A null controller leaves barcodeCtrlr null and the result is still 0.
  if (barcodeCtrlr != nullptr) barcodeCtrlr->SyncWithSelection(1);
  return 0;
}

ResultCode VEXA4Plugin::OpenBarcodeCtrlr(int16_t type) {
  HidePresetPanel(this);
  if (ResultCode r = CheckDocument()) return r;
  barcodeCtrlr = NewBarcodeCtrlr(type);
  if (barcodeCtrlr != nullptr) barcodeCtrlr->SyncWithSelection(1);
  return 0;
}

ResultCode VEXA4Plugin::CloseBarcodeCtrlr(int16_t type) {
  HidePresetPanel(this);
  HidePanelIfShown(barcodePanel);
  DeleteBarcodeCtrlr(type);
  return 0;
}

void VEXA4Plugin::DeleteBarcodeCtrlr(int16_t) {
  BarcodeCtrlr* c = barcodeCtrlr;
  if (c == nullptr) return;
  HidePanelIfShown(c->panel);
  // The controller's own kind decides, whatever the caller names.
  const BarcodeKindUnits* units = FindBarcodeKindUnits(c->barcodeType);
  if (units != nullptr && units->destroyController != nullptr) {
    VexaGlobals* g = gVexaGlobals;
    BarcodeParams* record = c->params;
    void** slot = c->recordSlot;
    // The user learns that the settings will not come back next time.
    if (record != nullptr) SavePresetOrAlert(record, -1);
    // The dialog goes while the record it shows is still there.
    units->destroyController(c);
    // The slot is cleared only while it still holds this record, so a slot the controller already
    // refilled is left alone.
    if (slot != nullptr && *slot == record) *slot = nullptr;
    if (record != nullptr) {
      // The symbol-data owner link and the current-params pointer are dropped before the record's
      // block is freed.
      ForgetSymbolDataOwner(record);
      if (g->currentBarcodeParams == record) g->currentBarcodeParams = nullptr;
      sSPBlocks->FreeBlock(record);
    }
  }
  barcodeCtrlr = nullptr;
}

// --- typesetting side

ResultCode VEXA4Plugin::SelectKumihanType(int16_t mode) {
  VexaGlobals* g = gVexaGlobals;
  ResultCode err = 0;
  if (kumihanCtrlr != nullptr && kumihanCtrlr->panel != nullptr && IsPanelShown(kumihanCtrlr->panel, &err) &&
      err == 0) {
    // Unlike the barcode side there is no menu flag: choosing the shown mode again always hides
    // its panel.
    if (mode == g->currentKumihanType) {
      HidePanelIfShown(kumihanPanel);
      return 0;
    }
    CloseKumihanCtrlr(g->currentKumihanType);
    g->currentKumihanType = mode;
    return OpenKumihanCtrlr(mode);
  }
  CloseKumihanCtrlr(g->currentKumihanType);
  g->currentKumihanType = mode;
  return CreateKumihanCtrlr(mode);
}

namespace {

void ShowNewKumihanCtrlr(KumihanCtrlr* c) {
  // A null controller is skipped; otherwise the view is refreshed and then matched to the
  // selection.
  if (c == nullptr) return;
  c->RefreshView();
  c->SyncSelection();
}

}  // namespace

ResultCode VEXA4Plugin::CreateKumihanCtrlr(int16_t mode) {
  HidePresetPanel(this);
  DeleteKumihanCtrlr(mode);
  if (ResultCode r = CheckDocument()) {
    ShowErrorAlert(r);
    return r;
  }
  kumihanCtrlr = NewKumihanCtrlr(mode);
  ShowNewKumihanCtrlr(kumihanCtrlr);
  return 0;
}

ResultCode VEXA4Plugin::OpenKumihanCtrlr(int16_t mode) {
  HidePresetPanel(this);
  if (ResultCode r = CheckDocument()) return r;
  kumihanCtrlr = NewKumihanCtrlr(mode);
  ShowNewKumihanCtrlr(kumihanCtrlr);
  return 0;
}

ResultCode VEXA4Plugin::CloseKumihanCtrlr(int16_t mode) {
  HidePresetPanel(this);
  HidePanelIfShown(kumihanPanel);
  DeleteKumihanCtrlr(mode);
  return 0;
}

void VEXA4Plugin::DeleteKumihanCtrlr(int16_t) {
  KumihanCtrlr* c = kumihanCtrlr;
  if (c == nullptr) return;
  HidePanelIfShown(c->panel);
  // The preset panel must not reach the controller once it is gone.
  if (presetPanelCtrlr != nullptr && presetPanelCtrlr->shownCtrlr == c) presetPanelCtrlr->shownCtrlr = nullptr;
  // The controller's own mode decides, whatever the caller names.
  DestroyKumihanCtrlr(c);
  kumihanCtrlr = nullptr;
}

// --- the selected barcode's kind

int16_t MenuIndexOfSelectedBarcode() {
  int16_t kind = kUnknownBarcodeKind;
  // A failing query returns -1 with no alert; only a selection whose kind is unknown gets the
  // message.
  if (GetSelectedBarcodeKind(&kind) != 0) return -1;
  if (kind == kUnknownBarcodeKind) {
    HostString text(kSelectOneBarcode);
    sAIUser->MessageAlert(text.Get());
    return -1;
  }
  // The kind is mapped to its BarcodeType, the same index that menuOrder and SelectBarcodeType
  // use.
  return BarcodeTypeOfKind(kind);
}

// --- notifications

void RefreshShownControllerPanels() {
  VEXA4Plugin* plugin = ThePlugin();
  // Only controllers with a shown panel are touched: the typesetting one redraws its ruler unit,
  // the barcode one its whole view.
  if (KumihanCtrlr* k = plugin->kumihanCtrlr; k != nullptr && IsPanelShown(k->panel)) k->ShowRulerUnit();
  BarcodeCtrlr* c = plugin->barcodeCtrlr;
  if (c != nullptr && IsPanelShown(c->panel)) c->RefreshView();
}

namespace {

// 0 with a document, 1 without one, the failure otherwise.
ResultCode DocumentForSync() {
  ResultCode r = 0;
  {
    // The context's scope ends before the status is mapped, so it is released on every path.
    ScopedAppContext context;
    r = CurrentDocumentStatus();
  }
  // Example: status 0 gives 0, kResultNoDocument gives 1, and any other failure becomes
  // kResultStartupFailed.
  if (r == kResultNoDocument) return 1;
  return r != 0 ? kResultStartupFailed : 0;
}

}  // namespace

ResultCode SyncControllersWithSelection() {
  VEXA4Plugin* plugin = ThePlugin();
  if (BarcodeCtrlr* c = plugin->barcodeCtrlr) {
    ResultCode err = 0;
    const bool shown = IsPanelShown(c->panel, &err);
    if (err != 0) return kResultStartupFailed;
    if (shown) {
      const ResultCode d = DocumentForSync();
      // A result of 1 (no document) skips this controller's sync without error; a failure ends the
      // whole call, so the typesetting side is then not reached.
      if (d > 1 || d < 0) return d;
      if (d == 0 && c->SyncWithSelection(0) != 0) return kResultStartupFailed;
    }
  }
  // The typesetting panel's assignment text follows the selection too.
  if (KumihanCtrlr* k = plugin->kumihanCtrlr) {
    ResultCode err = 0;
    const bool shown = IsPanelShown(k->panel, &err);
    if (err != 0) return kResultStartupFailed;
    if (shown) {
      const ResultCode d = DocumentForSync();
      if (d > 1 || d < 0) return d;
      if (d == 0 && k->SyncSelection() != 0) return kResultStartupFailed;
    }
  }
  return 0;
}

ResultCode RebuildBarcodeCtrlrForFonts() {
  VEXA4Plugin* plugin = ThePlugin();
  BarcodeCtrlr* c = plugin->barcodeCtrlr;
  if (c == nullptr) return 0;
  ResultCode err = 0;
  const bool shown = IsPanelShown(c->panel, &err);
  // A query error is returned as is; a hidden panel is left alone and gives 0.
  if (err != 0 || !shown) return err;
  VexaGlobals* g = gVexaGlobals;
  const int16_t type = g->currentBarcodeType;
  plugin->CloseBarcodeCtrlr(type);
  // The saved type is written back so the reopened controller is of the same kind;
  // OpenBarcodeCtrlr's result is not checked and the call returns 0.
  g->currentBarcodeType = type;
  plugin->OpenBarcodeCtrlr(type);
  return 0;
}
