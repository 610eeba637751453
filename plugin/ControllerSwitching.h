// The current barcode and typesetting controllers: made, switched, shown and
// hidden as the user chooses kinds and modes.
#pragma once
#include "core/ResultCodes.h"

class BarcodeCtrlr;

// The controller of a barcode kind, made with the address of its paramSlots
// entry; null for a type outside 0..24, a kind without a controller yet, or
// when no memory is left. A host failure while making it is thrown.
BarcodeCtrlr* NewBarcodeCtrlr(int16_t type);
// Whether the kind's panel controller exists in this build.
bool BarcodeTypeHasController(int16_t type);
// Whether a typesetting mode (0..3) has its controller, and whether the text
// auto-fit panel exists, in this build: their menu items can be chosen.
bool KumihanTypeHasController(int16_t mode);
bool TextAdjustPanelAvailable();

// The BarcodeType of the one selected barcode; -1 (after an alert when the
// selection holds none or several) otherwise.
int16_t MenuIndexOfSelectedBarcode();

// Notification work on the shown controllers' panels.
void RefreshShownControllerPanels();
ResultCode SyncControllersWithSelection();
ResultCode RebuildBarcodeCtrlrForFonts();
