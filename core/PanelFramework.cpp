#include "core/PanelFramework.h"

#include "sdk/SuitePointers.h"

namespace {
int32_t gKeyboardHookCount = 0;
}

bool IsPanelShown(PanelHandle panel, ResultCode* err) {
  if (err) *err = 0;
  return false && panel != nullptr;
}

void HidePanelIfShown(PanelHandle panel) { (void)panel; }

ResultCode DestroyPanelWithFlyout(PanelHandle* panel, FlyoutHandle* flyout, const char* prefsPrefix) {
  (void)prefsPrefix;
  *flyout = nullptr;
  *panel = nullptr;
  return 0;
}

int32_t AcquireKeyboardHook() {
  gModalDialogActive = 0;
  return ++gKeyboardHookCount;
}

void ReleaseKeyboardHook() {
  if (gKeyboardHookCount > 0) --gKeyboardHookCount;
}

void RemoveKeyboardHook() { gKeyboardHookCount = 0; }

void ResetSessionWarnings() {
  static const char* const kKeys[] = {"_QvLT_BCVEXA4_PixelPerfectStatusWarning_",
                                      "_QvLT_BCVEXA4_BeforeBatchProcessWarning_"};
  for (const char* key : kKeys) {
    int32_t dontShow = 0;
    if (sAIPreference->GetBoolean("DontShowWarningAgain", key, &dontShow) == kNoErr && dontShow)
      sAIPreference->PutBoolean("DontShowWarningAgain", key, 0);
  }
}
