#include "typesetting/TextAdjustViewController.h"

#include <cmath>
#include <cstdlib>

#include "core/DialogHelpers.h"
#include "sdk/Error.h"
#include "core/VexaGlobals.h"
#include "sdk/SuitePointers.h"
#include "typesetting/TextAdjustPanelCtrlr.h"

namespace {

enum ControlId : UINT {
  kTrackingMinEdit = 2108,
  kTrackingMinSpin = 2109,
  kTrackingMaxEdit = 2110,
  kTrackingMaxSpin = 2111,
  kAreaModeCombo = 2112,
  kNoLeadingNote = 2113,
  kLeadingLabel = 2114,
  kLeadingEdit = 2115,
  kLeadingSpin = 2116,
  kAreaOnlyBox = 2117,
  kPathModeCombo = 2118,
  kPathOnlyBox = 2119,
  kApplyButton = 2120,
};

// What the handlers read from an edit.
constexpr size_t kNumberTextBytes = 128;

const char* const kAreaModes[] = {"トラッキングのみによる", "行方向比率変更を加味する", "列方向比率変更を加味する",
                                  "フォントサイズ変更を加味する"};
const char* const kPathModes[] = {"トラッキングのみによる", "行方向比率変更を加味する", "フォントサイズ変更を加味する"};

// Leading in percent of the font size.
constexpr double kMinLeadingPercent = 10;
constexpr double kMaxLeadingPercent = 500;

double NumberOf(CWnd* edit) {
  char text[kNumberTextBytes];
  GetWindowTextUtf8(edit, text, sizeof text);
  const double v = std::strtod(text, nullptr);
  return std::isfinite(v) ? v : 0;
}

long IntegerOf(CWnd* edit) {
  char text[kNumberTextBytes];
  GetWindowTextUtf8(edit, text, sizeof text);
  return std::strtol(text, nullptr, 10);
}

}  // namespace

TextAdjustViewController::TextAdjustViewController(TextAdjustPanelCtrlr* owner_)
    : CDialogEx(kTextAdjustDialogTemplate), owner(owner_) {}

void TextAdjustViewController::DoDataExchange(CDataExchange* dx) {
  CDialogEx::DoDataExchange(dx);
  DDX_Control(dx, kTrackingMinEdit, trackingMinEdit);
  DDX_Control(dx, kTrackingMinSpin, trackingMinSpin);
  DDX_Control(dx, kTrackingMaxEdit, trackingMaxEdit);
  DDX_Control(dx, kTrackingMaxSpin, trackingMaxSpin);
  DDX_Control(dx, kAreaModeCombo, areaModeCombo);
  DDX_Control(dx, kNoLeadingNote, noLeadingNote);
  DDX_Control(dx, kLeadingLabel, leadingLabel);
  DDX_Control(dx, kLeadingEdit, leadingEdit);
  DDX_Control(dx, kLeadingSpin, leadingSpin);
  DDX_Control(dx, kAreaOnlyBox, areaOnlyBox);
  DDX_Control(dx, kPathModeCombo, pathModeCombo);
  DDX_Control(dx, kPathOnlyBox, pathOnlyBox);
  DDX_Control(dx, kApplyButton, applyButton);
}

BOOL TextAdjustViewController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  if (sAIContext->GetPlatformAppWindow(&appWindow) != kNoErr) appWindow = nullptr;
  InitSpinButton(&trackingMinSpin);
  InitSpinButton(&trackingMaxSpin);
  InitSpinButton(&leadingSpin);
  FillComboUtf8(&areaModeCombo, kAreaModes);
  FillComboUtf8(&pathModeCombo, kPathModes);
  return TRUE;
}

BOOL TextAdjustViewController::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_RETURN) {
      Refocus();
      return TRUE;
    }
    if (msg->wParam == VK_ESCAPE) return TRUE;
  }
  return CDialogEx::PreTranslateMessage(msg);
}

void TextAdjustViewController::SetController(TextAdjustPanelCtrlr* owner_) { owner = owner_; }

void TextAdjustViewController::ShowAreaModeControls(int16_t mode) {
  const bool leading = mode == 2 || mode == 3;
  noLeadingNote.ShowWindow(leading ? SW_HIDE : SW_SHOW);
  leadingLabel.ShowWindow(leading ? SW_SHOW : SW_HIDE);
  leadingEdit.ShowWindow(leading ? SW_SHOW : SW_HIDE);
  leadingSpin.ShowWindow(leading ? SW_SHOW : SW_HIDE);
}

void TextAdjustViewController::ShowSettings() {
  if (owner == nullptr) return;
  const TextFitSettings& s = owner->settings;
  SetWindowTextInt(s.trackingMin, &trackingMinEdit);
  SetWindowTextInt(s.trackingMax, &trackingMaxEdit);
  SetWindowTextReal(s.leadingRatio * 100, &leadingEdit);
  areaModeCombo.SetCurSel(s.areaTextMode);
  pathModeCombo.SetCurSel(s.pathTextMode);
  areaOnlyBox.SetCheck(s.areaOnlyWhenOverflowing ? BST_CHECKED : BST_UNCHECKED);
  pathOnlyBox.SetCheck(s.pathOnlyWhenOverflowing ? BST_CHECKED : BST_UNCHECKED);
  ShowAreaModeControls(s.areaTextMode);
}

void TextAdjustViewController::Refocus() const {
  if (appWindow != nullptr) ::SetFocus(appWindow);
}

long TextAdjustViewController::ClampedInteger(CEdit* edit, long min, long max) {
  long v = IntegerOf(edit);
  v = v < min ? min : v > max ? max : v;
  SetWindowTextInt(v, edit);
  return v;
}

void TextAdjustViewController::StepInteger(CEdit* edit, NMHDR* header, long step) {
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  const double v = static_cast<double>(updown->iDelta) * static_cast<double>(step) + static_cast<double>(IntegerOf(edit));
  SetWindowTextInt(static_cast<long>(std::fmax(-2147483648.0, std::fmin(2147483647.0, v))), edit);
}

void TextAdjustViewController::OnKillFocusTrackingMin() {
  const long v = ClampedInteger(&trackingMinEdit, -1000, 0);
  if (gVexaGlobals != nullptr) gVexaGlobals->textFit.trackingMin = static_cast<int16_t>(v);
}

void TextAdjustViewController::OnKillFocusTrackingMax() {
  const long v = ClampedInteger(&trackingMaxEdit, 0, 10000);
  if (gVexaGlobals != nullptr) gVexaGlobals->textFit.trackingMax = static_cast<int16_t>(v);
}

void TextAdjustViewController::OnTrackingMinSpin(NMHDR* header, LRESULT* result) {
  Refocus();
  StepInteger(&trackingMinEdit, header, 10);
  OnKillFocusTrackingMin();
  *result = 0;
}

void TextAdjustViewController::OnTrackingMaxSpin(NMHDR* header, LRESULT* result) {
  Refocus();
  StepInteger(&trackingMaxEdit, header, 10);
  OnKillFocusTrackingMax();
  *result = 0;
}

void TextAdjustViewController::OnSelChangeAreaMode() {
  Refocus();
  const int index = areaModeCombo.GetCurSel();
  if (index < 0) return;
  if (gVexaGlobals != nullptr) gVexaGlobals->textFit.areaTextMode = static_cast<int16_t>(index);
  ShowAreaModeControls(static_cast<int16_t>(index));
}

void TextAdjustViewController::OnKillFocusLeading() {
  double percent = NumberOf(&leadingEdit);
  percent = percent < kMinLeadingPercent ? kMinLeadingPercent : percent > kMaxLeadingPercent ? kMaxLeadingPercent : percent;
  if (gVexaGlobals != nullptr) {
    double ratio = percent / 100;
    sAIRealMath->RealDiv(percent, 100, &ratio);
    gVexaGlobals->textFit.leadingRatio = ratio;
  }
  SetWindowTextReal(percent, &leadingEdit);
}

void TextAdjustViewController::OnLeadingSpin(NMHDR* header, LRESULT* result) {
  Refocus();
  const auto* updown = reinterpret_cast<const NMUPDOWN*>(header);
  SetWindowTextReal(NumberOf(&leadingEdit) + updown->iDelta, &leadingEdit);
  OnKillFocusLeading();
  *result = 0;
}

void TextAdjustViewController::OnClickedAreaOnlyWhenOverflowing() {
  Refocus();
  if (gVexaGlobals != nullptr) gVexaGlobals->textFit.areaOnlyWhenOverflowing = areaOnlyBox.GetCheck() == BST_CHECKED;
}

void TextAdjustViewController::OnSelChangePathMode() {
  Refocus();
  const int index = pathModeCombo.GetCurSel();
  if (index >= 0 && gVexaGlobals != nullptr) gVexaGlobals->textFit.pathTextMode = static_cast<int16_t>(index);
}

void TextAdjustViewController::OnClickedPathOnlyWhenOverflowing() {
  Refocus();
  if (gVexaGlobals != nullptr) gVexaGlobals->textFit.pathOnlyWhenOverflowing = pathOnlyBox.GetCheck() == BST_CHECKED;
}

void TextAdjustViewController::OnClickedApply() {
  Refocus();
  try {
    ApplyTextFitToSelection();
  } catch (const ai::Error&) {
    // The application context could not be had: nothing was fitted.
  }
}

const MessageMap* TextAdjustViewController::GetMessageMap() const {
  using T = TextAdjustViewController;
  static const MessageMap map(CDialogEx::GetMessageMap(),
                              {
                                  On::KillFocus(kTrackingMinEdit, &T::OnKillFocusTrackingMin),
                                  On::KillFocus(kTrackingMaxEdit, &T::OnKillFocusTrackingMax),
                                  On::DeltaPos(kTrackingMinSpin, &T::OnTrackingMinSpin),
                                  On::DeltaPos(kTrackingMaxSpin, &T::OnTrackingMaxSpin),
                                  On::SelChange(kAreaModeCombo, &T::OnSelChangeAreaMode),
                                  On::KillFocus(kLeadingEdit, &T::OnKillFocusLeading),
                                  On::DeltaPos(kLeadingSpin, &T::OnLeadingSpin),
                                  On::Clicked(kAreaOnlyBox, &T::OnClickedAreaOnlyWhenOverflowing),
                                  On::SelChange(kPathModeCombo, &T::OnSelChangePathMode),
                                  On::Clicked(kPathOnlyBox, &T::OnClickedPathOnlyWhenOverflowing),
                                  On::Clicked(kApplyButton, &T::OnClickedApply),
                              });
  return &map;
}

const RuntimeClass* TextAdjustViewController::Class() {
  static const RuntimeClass c{"TextAdjustViewController", CDialogEx::Class()};
  return &c;
}
