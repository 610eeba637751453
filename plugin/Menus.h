// The barcode and typesetting submenus and the barcode menu order.
#pragma once
#include "core/ResultCodes.h"
#include "sdk/Types.h"

extern const char* const MenuOrderToggleTexts[2];

ResultCode AddPluginMenus(SPPluginRef pluginRef);
ResultCode AddBarcodeMenu(SPPluginRef pluginRef);
ResultCode AddKumihanMenu(SPPluginRef pluginRef);
void LoadMenuOrder();
void SaveMenuOrder();
ResultCode ResetMenuOrder();
ResultCode MoveMenuItemToTop(int16_t type);
ResultCode ToggleMenuOrder();

// Accepts a stored "MenuOrder" text only when it holds exactly 25 values
// forming a permutation of 0..24.
bool ParseMenuOrder(const char* text, int16_t order[25]);
void FormatMenuOrder(const int16_t order[25], char* out, size_t capacity);

// The work of a menu command after the session set-up (r is its result).
ResultCode RunMenuCommand(MenuItemHandle item, ResultCode r);
// Check marks of the 30 updatable items.
void UpdateMenuChecks();
