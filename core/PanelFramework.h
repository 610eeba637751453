// Host panels holding the system's dialogs: shared panels with their flyout
// menus, locations, and the keyboard hook that gives dialogs their keys.
#pragma once
#include "core/ResultCodes.h"
#include "core/VEXA4Plugin.h"

// Whether the host shows the panel; false for none. A failing query is
// reported through err when given.
bool IsPanelShown(PanelHandle panel, ResultCode* err = nullptr);
// Hides a shown panel the way the host wants it: show, then hide.
void HidePanelIfShown(PanelHandle panel);

ResultCode DestroyPanelWithFlyout(PanelHandle* panel, FlyoutHandle* flyout, const char* prefsPrefix);

int32_t AcquireKeyboardHook();
void ReleaseKeyboardHook();
// Removes the hook whatever its count, so that it never outlives the module.
void RemoveKeyboardHook();

inline int32_t gModalDialogActive = 0;

void ResetSessionWarnings();
