#include "barcode/twod/TwoDViewController.h"

#include <vector>

#include "barcode/common/BarcodeCtrlr.h"
#include "core/ControlCodeTokens.h"
#include "core/DialogHelpers.h"
#include "core/VexaGlobals.h"

namespace {

// The list's names: the token, with the alternative name where there is one.
std::string ControlCodeItem(int code) {
  std::string item = kControlCodeTokens[code];
  if (kControlCodeAltTokens[code] != nullptr) item += std::string(" ( ") + kControlCodeAltTokens[code] + " )";
  return item;
}

// The longest data text a 2D record holds is 65,543 bytes of Shift-JIS; in
// UTF-8 each of them takes at most three.
constexpr size_t kDataTextReadBytes = 3 * 65543 + 2;

}  // namespace

TwoDViewController::TwoDViewController(UINT templateId, CWnd* parent, BarcodeCtrlr* controller)
    : BarcodeViewController(templateId, parent, controller) {}

void TwoDViewController::ShowDataText(const std::string& text) {
  showingData_ = true;
  SetWindowTextUtf8(&dataEdit, text.c_str());
  showingData_ = false;
}

std::string TwoDViewController::ReadDataText() {
  std::vector<char> text(kDataTextReadBytes);
  const size_t n = GetWindowTextUtf8(&dataEdit, text.data(), text.size());
  return std::string(text.data(), n);
}

void TwoDViewController::UpdateSizeDisplay() {
  if (Bound(symbolWidthEdit)) SetWindowTextUtf8(&symbolWidthEdit, SizeText().c_str());
}

void TwoDViewController::FillControlCodeList() {
  if (!Bound(controlCodeCombo)) return;
  std::vector<std::string> items{"入力用制御コード"};
  for (int code = 0; code < kControlCodeTokenCount; ++code) items.push_back(ControlCodeItem(code));
  std::vector<const char*> texts;
  for (const std::string& item : items) texts.push_back(item.c_str());
  FillComboUtf8(&controlCodeCombo, texts.data(), texts.size());
  controlCodeCombo.SetCurSel(0);
}

void TwoDViewController::Enable(CWnd* control, bool enable) {
  if (control != nullptr && control->m_hWnd != nullptr) control->EnableWindow(enable ? TRUE : FALSE);
}

bool TwoDViewController::CycleKeyHeld(bool withShift) const {
  if (shownWhole) return false;
  const bool key = GetKeyState(VK_TAB) < 0 || GetKeyState(VK_RETURN) < 0;
  return key && (GetKeyState(VK_SHIFT) < 0) == withShift;
}

void TwoDViewController::WrapToDataEdit() {
  if (CycleKeyHeld(false)) dataEdit.SetFocus();
}

void TwoDViewController::LiveGenerate() {
  if (ctrlr == nullptr || !ctrlr->live) return;
  VexaGlobals* g = gVexaGlobals;
  const ArtHandle before = g->replacedBarcodeArt;
  ctrlr->Generate(0);
  regenerated_ = regenerated_ || (g->replacedBarcodeArt != nullptr && g->replacedBarcodeArt != before);
}

// --- shared handlers

void TwoDViewController::OnSetFocusData() { passCtrlEnter = 1; }

void TwoDViewController::OnKillFocusData() {
  dataEdit.GetSel(dataSelStart, dataSelEnd);
  passCtrlEnter = 0;
  if (CycleKeyHeld(true) && lastEdit != nullptr) lastEdit->SetFocus();
}

void TwoDViewController::OnChangeData() {
  if (showingData_) return;
  // The barcode rebuilt here becomes the selection; the panel must not be
  // loaded from it again while the user types. Without a rebuild the next
  // selection change is the user's own and must reach the panel.
  VexaGlobals* g = gVexaGlobals;
  const int32_t before = g->skipNextSelectionSync;
  g->skipNextSelectionSync = 1;
  regenerated_ = false;
  ApplyPanel();
  if (!regenerated_) g->skipNextSelectionSync = before;
}

void TwoDViewController::OnSelChangeControlCode() {
  const int item = controlCodeCombo.GetCurSel();
  if (item <= 0) return;
  dataEdit.SetSel(dataSelStart, dataSelEnd);
  dataEdit.SendMessage(EM_SCROLLCARET);
  const int length = InsertControlCodeToken(item - 1, &dataEdit);
  controlCodeCombo.SetCurSel(0);
  dataSelStart = dataSelEnd = dataSelStart + length;
  dataEdit.SetFocus();
  dataEdit.SetSel(dataSelStart, dataSelEnd);
}
