/*
 * Runs the magazine code's panel: it binds the dialog's controls, sends their edits to the
 * MAGZCtrlr and redraws them from its record. Data, add-on and code-part edits go through the
 * controller's SetData and SetCodeParts, and their normalised output is shown again. A valid
 * result enables the create button and triggers Live. Numeric text-group edits go through
 * ParseSetShowControl, and each spin button steps its edit and then runs the same kill-focus
 * handler. The JAN and magazine-code text controls overlay each other, and the text-group combo
 * chooses which set is visible.
 */
#include "barcode/eanupc/MAGZViewController.h"

#include <cstring>
#include <string>

#include "barcode/eanupc/MAGZCtrlr.h"
#include "core/DialogHelpers.h"
#include "core/TextHelpers.h"

namespace {

// What the data and add-on edits hold: up to 255 bytes of UTF-8.
constexpr size_t kDataTextBytes = 257;
// A part edit gives at most its first 7 bytes (whole characters).
constexpr size_t kPartCapacity = kMagazineCodePartBytes + 1;

// The seven code-part edits, in MagazineCodePart order, so partEdits[p] and kPartEditIds[p] both
// belong to part p.
const int kPartEditIds[kMagazineCodePartCount] = {1215, 1217, 1219, 1221, 1223, 1225, 1227};
// Items 0 and 1 follow sizeDisplayMode's values: with margins, then bars only.
const char* const kSizeDisplayItems[] = {"余白を含めた幅(mm)×高さ(mm):", "バーのみの幅(mm)×高さ(mm):"};
// Item 0 selects the JAN group and item 1 the magazine group, matching the number ShowTextGroup
// takes.
const char* const kTextGroupItems[] = {"JAN文字:", "雑誌コード文字:"};
// The items follow magazineTextAlignment's order (0 left, 1 centred, 2 right), so a combo index is
// stored directly as the field value.
const char* const kAlignmentItems[] = {"左", "中央", "右"};

// The two overlaid text groups.
const int kJANGroup[] = {1264, 1265, 1268, 1269, 1270, 1276, 1277, 1278, 1279, 1280,
                         1281, 1282, 1283, 1295, 1284, 1285, 1303, 1289, 1293, 1294};
// Only one of the two groups is visible at a time. Each group also holds its own standard-position
// button, 1295 and 1296.
const int kMagazineGroup[] = {1266, 1267, 1271, 1272, 1273, 1274, 1275, 1301, 1296, 1297,
                              1298, 1299, 1300, 1288, 1286, 1287, 1290, 1291, 1292};

// The magazine-code text fields and the bytes each keeps.
struct TextField {
  int id;
  // The key of the row in the controller's field table that this edit reads and writes.
  char key;
};
// The label, the two separators and the suffix. The same ids are bound in DoDataExchange and
// routed to OnKillFocusMagazineTextField.
const TextField kTextFields[] = {{1228, 'e'}, {1230, 'f'}, {1233, 'g'}, {1234, 'h'}};

}  // namespace

MAGZViewController::MAGZViewController(CWnd* parent, MAGZCtrlr* controller)
    : BarcodeViewController(kMAGZDialogTemplate, parent, controller) {
  // The dialog window is created from the same template in the constructor itself.
  Create(kMAGZDialogTemplate, parent);
}

const RuntimeClass* MAGZViewController::Class() {
  // A named runtime class with BarcodeViewController's class as its parent.
  static const RuntimeClass c{"MAGZViewController", BarcodeViewController::Class()};
  return &c;
}

// ctrlr is cast down without a check, which holds only while this view is constructed with a
// MAGZCtrlr.
MAGZCtrlr* MAGZViewController::Magazine() const { return static_cast<MAGZCtrlr*>(ctrlr); }

void MAGZViewController::DoDataExchange(CDataExchange* dx) {
  // The base class binds its own controls first. Each DDX_Control here ties one member to its
  // dialog id, and every handler below relies on these members being bound.
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, 1211, dataEdit);
  DDX_Control(dx, 1212, checkDigitEdit);
  DDX_Control(dx, 1213, addOnEdit);
  for (int p = 0; p < kMagazineCodePartCount; ++p) DDX_Control(dx, kPartEditIds[p], partEdits[p]);
  DDX_Control(dx, 1031, magazineCodeTextBox);
  DDX_Control(dx, 1228, labelEdit);
  DDX_Control(dx, 1229, magazineCodeShown);
  DDX_Control(dx, 1230, separator1Edit);
  DDX_Control(dx, 1232, issueShown);
  DDX_Control(dx, 1233, separator2Edit);
  DDX_Control(dx, 1234, suffixEdit);
  DDX_Control(dx, 1231, outlineTextBox);
  DDX_Control(dx, 1235, transparentBackgroundBox);
  DDX_Control(dx, 1237, scaleEdit);
  DDX_Control(dx, 1238, scaleSpin);
  DDX_Control(dx, 1239, sizeDisplayCombo);
  DDX_Control(dx, 1037, symbolWidthEdit);
  DDX_Control(dx, 1045, symbolHeightEdit);
  DDX_Control(dx, 1046, symbolHeightSpin);
  DDX_Control(dx, 1241, liveBox);
  DDX_Control(dx, 1242, createButton);
  DDX_Control(dx, 1240, panelIcon);
  DDX_Control(dx, kMAGZSeparatorId, separatorLine);
  DDX_Control(dx, 1245, barHeightEdit);
  DDX_Control(dx, 1246, barHeightSpin);
  DDX_Control(dx, 1248, symbolGapEdit);
  DDX_Control(dx, 1249, symbolGapSpin);
  DDX_Control(dx, 1302, leftMarginEdit);
  DDX_Control(dx, 1251, leftMarginSpin);
  DDX_Control(dx, 1252, rightMarginEdit);
  DDX_Control(dx, 1253, rightMarginSpin);
  DDX_Control(dx, 1255, topMarginEdit);
  DDX_Control(dx, 1256, topMarginSpin);
  DDX_Control(dx, 1257, bottomMarginEdit);
  DDX_Control(dx, 1258, bottomMarginSpin);
  DDX_Control(dx, 1260, barWidthCorrectionEdit);
  DDX_Control(dx, 1261, barWidthCorrectionSpin);
  DDX_Control(dx, 1262, textGroupCombo);
  DDX_Control(dx, 1264, fontLabel);
  DDX_Control(dx, 1265, fontCombo);
  DDX_Control(dx, 1269, textSizeEdit);
  DDX_Control(dx, 1270, textSizeSpin);
  DDX_Control(dx, 1277, janLineSpacingEdit);
  DDX_Control(dx, 1278, janLineSpacingSpin);
  DDX_Control(dx, 1280, janTextXEdit);
  DDX_Control(dx, 1282, janTextXSpin);
  DDX_Control(dx, 1281, janTextYEdit);
  DDX_Control(dx, 1283, janTextYSpin);
  DDX_Control(dx, 1284, trackingLabel);
  DDX_Control(dx, 1285, trackingEdit);
  DDX_Control(dx, 1303, trackingSpin);
  DDX_Control(dx, 1289, horizontalScaleLabel);
  DDX_Control(dx, 1293, horizontalScaleEdit);
  DDX_Control(dx, 1294, horizontalScaleSpin);
  DDX_Control(dx, 1267, magazineFontCombo);
  DDX_Control(dx, 1272, magazineTextSizeEdit);
  DDX_Control(dx, 1273, magazineTextSizeSpin);
  DDX_Control(dx, 1275, magazineAlignmentCombo);
  DDX_Control(dx, 1297, magazineTextXEdit);
  DDX_Control(dx, 1298, magazineTextXSpin);
  DDX_Control(dx, 1299, magazineTextYEdit);
  DDX_Control(dx, 1300, magazineTextYSpin);
  DDX_Control(dx, 1286, magazineTrackingEdit);
  DDX_Control(dx, 1287, magazineTrackingSpin);
  DDX_Control(dx, 1291, magazineHorizontalScaleEdit);
  DDX_Control(dx, 1292, magazineHorizontalScaleSpin);
}

const MessageMap* MAGZViewController::GetMessageMap() const {
  using B = BarcodeViewController;
  using V = MAGZViewController;
  // The map is built once, with CDialogEx's map as its parent. All seven part edits share
  // OnKillFocusCodePart and the four text fields share OnKillFocusMagazineTextField, because each
  // of those handlers reads every edit of its set. B entries are the base class's common handlers;
  // V entries are this class's own.
  static const MessageMap map(
      CDialogEx::GetMessageMap(),
      {
          On::KillFocus(1211, &V::OnKillFocusData),
          On::KillFocus(1213, &V::OnKillFocusAddOn),
          On::KillFocus(1215, &V::OnKillFocusCodePart),
          On::KillFocus(1217, &V::OnKillFocusCodePart),
          On::KillFocus(1219, &V::OnKillFocusCodePart),
          On::KillFocus(1221, &V::OnKillFocusCodePart),
          On::KillFocus(1223, &V::OnKillFocusCodePart),
          On::KillFocus(1225, &V::OnKillFocusCodePart),
          On::KillFocus(1227, &V::OnKillFocusCodePart),
          On::Clicked(1031, &V::OnClickedMagazineCodeText),
          On::KillFocus(1228, &V::OnKillFocusMagazineTextField),
          On::KillFocus(1230, &V::OnKillFocusMagazineTextField),
          On::KillFocus(1233, &V::OnKillFocusMagazineTextField),
          On::KillFocus(1234, &V::OnKillFocusMagazineTextField),
          On::Clicked(1231, &B::OnClickedOutlineText),
          On::Clicked(1235, &B::OnClickedTransparentBackground),
          On::KillFocus(1237, &B::OnKillFocusScale),
          On::DeltaPos(1238, &B::OnDeltaPosScale),
          On::SelChange(1239, &B::OnSelChangeSizeDisplayMode),
          On::KillFocus(1045, &V::OnKillFocusSymbolHeight),
          On::DeltaPos(1046, &V::OnDeltaPosSymbolHeight),
          On::Clicked(1241, &B::OnClickedLive),
          On::Clicked(1242, &B::OnClickedCreate),
          On::Clicked(1240, &B::OnClickedCollapseIcon),
          On::KillFocus(1245, &B::OnKillFocusBarHeight),
          On::DeltaPos(1246, &B::OnDeltaPosBarHeight),
          On::KillFocus(1248, &B::OnKillFocusSymbolGap),
          On::DeltaPos(1249, &B::OnDeltaPosSymbolGap),
          On::KillFocus(1302, &B::OnKillFocusLeftMargin),
          On::DeltaPos(1251, &B::OnDeltaPosLeftMargin),
          On::KillFocus(1252, &B::OnKillFocusRightMargin),
          On::DeltaPos(1253, &B::OnDeltaPosRightMargin),
          On::KillFocus(1255, &B::OnKillFocusTopMargin),
          On::DeltaPos(1256, &B::OnDeltaPosTopMargin),
          On::KillFocus(1257, &B::OnKillFocusBottomMargin),
          On::DeltaPos(1258, &B::OnDeltaPosBottomMargin),
          On::KillFocus(1260, &B::OnKillFocusBarWidthCorrection),
          On::DeltaPos(1261, &B::OnDeltaPosBarWidthCorrection),
          On::SelChange(1262, &V::OnSelChangeTextGroup),
          On::SelChange(1265, &B::OnSelChangeFont),
          On::KillFocus(1269, &B::OnKillFocusTextSize),
          On::DeltaPos(1270, &B::OnDeltaPosTextSize),
          On::KillFocus(1277, &V::OnKillFocusJANLineSpacing),
          On::DeltaPos(1278, &V::OnDeltaPosJANLineSpacing),
          On::Clicked(1295, &V::OnClickedJANStandardPosition),
          On::KillFocus(1280, &V::OnKillFocusJANTextX),
          On::DeltaPos(1282, &V::OnDeltaPosJANTextX),
          On::KillFocus(1281, &V::OnKillFocusJANTextY),
          On::DeltaPos(1283, &V::OnDeltaPosJANTextY),
          On::KillFocus(1285, &B::OnKillFocusTracking),
          On::DeltaPos(1303, &B::OnDeltaPosTracking),
          On::KillFocus(1293, &B::OnKillFocusHorizontalScale),
          On::DeltaPos(1294, &B::OnDeltaPosHorizontalScale),
          On::SelChange(1267, &V::OnSelChangeMagazineFont),
          On::KillFocus(1272, &V::OnKillFocusMagazineTextSize),
          On::DeltaPos(1273, &V::OnDeltaPosMagazineTextSize),
          On::SelChange(1275, &V::OnSelChangeMagazineTextAlignment),
          On::Clicked(1296, &V::OnClickedMagazineStandardPosition),
          On::KillFocus(1297, &V::OnKillFocusMagazineTextX),
          On::DeltaPos(1298, &V::OnDeltaPosMagazineTextX),
          On::KillFocus(1299, &V::OnKillFocusMagazineTextY),
          On::DeltaPos(1300, &V::OnDeltaPosMagazineTextY),
          On::KillFocus(1286, &V::OnKillFocusMagazineTracking),
          On::DeltaPos(1287, &V::OnDeltaPosMagazineTracking),
          On::KillFocus(1291, &V::OnKillFocusMagazineHorizontalScale),
          On::DeltaPos(1292, &V::OnDeltaPosMagazineHorizontalScale),
      });
  return &map;
}

BOOL MAGZViewController::OnInitDialog() {
  // The base initialisation must succeed before the spins, combos and fields are set up; if it
  // fails, FALSE is passed on.
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin :
       {&scaleSpin, &symbolHeightSpin, &barHeightSpin, &symbolGapSpin, &leftMarginSpin, &rightMarginSpin,
        &topMarginSpin, &bottomMarginSpin, &barWidthCorrectionSpin, &textSizeSpin, &trackingSpin,
        &horizontalScaleSpin, &janLineSpacingSpin, &janTextXSpin, &janTextYSpin, &magazineTextSizeSpin,
        &magazineTextXSpin, &magazineTextYSpin, &magazineTrackingSpin, &magazineHorizontalScaleSpin})
    InitSpinButton(spin);
  FillComboUtf8(&sizeDisplayCombo, kSizeDisplayItems);
  FillComboUtf8(&textGroupCombo, kTextGroupItems);
  FillComboUtf8(&magazineAlignmentCombo, kAlignmentItems);
  // Only the magazine-text font combo is filled here.
  FillFontCombos({&magazineFontCombo});
  textGroupCombo.SetCurSel(0);
  // The panel starts on the JAN group, with the combo and the visible controls agreeing.
  ShowTextGroup(0);
  // Shift with Tab or Enter leaving the data goes to the symbol height; Tab
  // or Enter leaving the symbol height goes back to the data.
  cycleFirst = &dataEdit;
  cycleLast = &symbolHeightEdit;
  // The record is shown last, after the combos hold their items, so their selections can be made.
  RefreshFromParams();
  return TRUE;
}

// --- display

void MAGZViewController::ShowTextGroup(int group) {
  // Controls the dialog lacks are skipped, since GetDlgItem gives null for them.
  for (int id : kJANGroup)
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(group == 0 ? SW_SHOW : SW_HIDE);
  for (int id : kMagazineGroup)
    if (CWnd* c = GetDlgItem(id)) c->ShowWindow(group == 1 ? SW_SHOW : SW_HIDE);
}

void MAGZViewController::ShowData(const char* data, const char* addOn, const char* check,
                                  const MagazineCodeParts parts) {
  SetWindowTextUtf8(&dataEdit, data);
  SetWindowTextUtf8(&addOnEdit, addOn);
  SetWindowTextUtf8(&checkDigitEdit, check);
  for (int p = 0; p < kMagazineCodePartCount; ++p) {
    // At most 7 bytes are read from each 8-byte slot, even if the slot has no terminator within
    // them.
    const std::string part(parts[p], strnlen(parts[p], kMagazineCodePartBytes - 1));
    SetWindowTextUtf8(&partEdits[p], part.c_str());
    // The magazine-code and issue parts are also copied into magazineCodeShown and issueShown.
    if (p == kPartMagazineCode) SetWindowTextUtf8(&magazineCodeShown, part.c_str());
    if (p == kPartIssue) SetWindowTextUtf8(&issueShown, part.c_str());
  }
}

void MAGZViewController::ShowTextFields() {
  for (const TextField& t : kTextFields) {
    const ParamField* f = FindFieldByKey(*ctrlr->fields, t.key);
    // The value is read back from the record through the field table, so an edit shows what the
    // field actually kept.
    if (f != nullptr) SetWindowTextUtf8(GetDlgItem(t.id), FieldTextValue(ctrlr->params, *f).c_str());
  }
}

void MAGZViewController::RefreshData() {
  Params_MAGZ& r = *Magazine()->record;
  // The parts are split from the record's data before the check. CheckData's result then sets both
  // the check-digit text and the create button.
  MAGZCtrlr::SplitCodeIntoParts(&r);
  char check[2];
  const bool valid = MAGZCtrlr::CheckData(&r, check) != 0;
  char data[256], addOn[256];
  LengthPrefixedToC(r.data, data);
  LengthPrefixedToC(r.addOnData, addOn);
  ShowData(data, addOn, check, r.codeParts);
  ShowTextFields();
  EnableCreateButton(valid);
}

void MAGZViewController::RefreshFromParams() {
  Params_MAGZ& r = *Magazine()->record;
  // Both fonts are resolved before anything is shown; the font combos are selected only after the
  // base refresh.
  r.font.Resolve(0);
  r.magazineTextFont.Resolve(0);
  RefreshData();
  BarcodeViewController::RefreshFromParams();
  SelectFontInCombo(&r.font, &fontCombo);
  SelectFontInCombo(&r.magazineTextFont, &magazineFontCombo);
}

// --- the data

void MAGZViewController::OnKillFocusAddOn() {
  // Both edits are read because SetData checks the data and the add-on together. The check text
  // starts as "?".
  char data[kDataTextBytes], addOn[kDataTextBytes], check[2] = "?";
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  GetWindowTextUtf8(&addOnEdit, addOn, sizeof addOn);
  MagazineCodeParts parts = {};
  // SetData returns 0 for valid input. It writes the normalised data and add-on (12 and 5 digits)
  // back into these buffers, which ShowData then puts into the edits.
  const bool valid = Magazine()->SetData(data, addOn, check, parts) == 0;
  ShowData(data, addOn, check, parts);
  UpdateSizeDisplay();
  EnableCreateButton(valid);
  // The live preview is redrawn only for valid data.
  if (valid) Live();
}

void MAGZViewController::OnKillFocusData() {
  // Leaving the data edit does the same work as leaving the add-on edit.
  OnKillFocusAddOn();
  // With the shifted cycle key held, focus moves on to the symbol height instead of the next
  // control.
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

void MAGZViewController::OnKillFocusCodePart() {
  MagazineCodeParts parts = {};
  // Every part edit is read, not only the one that lost focus, since SetCodeParts joins all seven
  // into the data and the add-on.
  for (int p = 0; p < kMagazineCodePartCount; ++p) {
    char part[kPartCapacity];
    const size_t n = GetWindowTextUtf8(&partEdits[p], part, sizeof part);
    std::memcpy(parts[p], part, n + 1);
  }
  char data[kDataTextBytes], addOn[kDataTextBytes], check[2] = "?";
  // SetCodeParts fills data, addOn and check from the parts, and returns 0 when the result is
  // valid.
  const bool valid = Magazine()->SetCodeParts(data, addOn, check, parts) == 0;
  ShowData(data, addOn, check, parts);
  UpdateSizeDisplay();
  EnableCreateButton(valid);
  if (valid) Live();
}

void MAGZViewController::OnClickedMagazineCodeText() {
  Refocus();
  // The box state, as 1 or 0, goes to the field shown in control 1031, which is
  // showMagazineCodeText.
  double on = magazineCodeTextBox.GetCheck() == BST_CHECKED ? 1 : 0;
  Magazine()->SetFieldOfControl(1031, on);
  Live();
}

void MAGZViewController::OnKillFocusMagazineTextField() {
  // Label and suffix keep 63 bytes, the separators 7 (the field's size).
  for (const TextField& t : kTextFields) {
    const ParamField* f = FindFieldByKey(*ctrlr->fields, t.key);
    // A key missing from the field table leaves its edit untouched.
    if (f == nullptr) continue;
    char text[kDataTextBytes];
    GetWindowTextUtf8(GetDlgItem(t.id), text, sizeof text);
    StoreFieldText(ctrlr->params, *f, text);
  }
  ShowTextFields();
  Live();
}

void MAGZViewController::OnKillFocusSymbolHeight() {
  double v = ParseNumber(&symbolHeightEdit);
  // SetSymbolHeight takes the value by reference and may change it, so the edit shows the value it
  // returns. The bar-height edit is refreshed too, at the current scale.
  Magazine()->SetSymbolHeight(v);
  ShowNumber(v, &symbolHeightEdit);
  ShowNumber(Magazine()->record->barHeight * Magazine()->Scale(), &barHeightEdit);
  Live();
  // The unshifted cycle key, on leaving the symbol height, sends focus back to the data edit.
  if (CycleKeyHeld(false) && cycleFirst != nullptr) cycleFirst->SetFocus();
}

void MAGZViewController::OnSelChangeTextGroup() {
  Refocus();
  // Any selection other than 1, including no selection, shows the JAN group.
  ShowTextGroup(textGroupCombo.GetCurSel() == 1 ? 1 : 0);
}

// --- the text groups

void MAGZViewController::SetShownField(CEdit* edit) {
  // Shared by the text-group handlers below: the edit goes to ParseSetShowControl, and then the
  // live preview is redrawn.
  ParseSetShowControl(edit);
  Live();
}

void MAGZViewController::OnKillFocusJANLineSpacing() { SetShownField(&janLineSpacingEdit); }
void MAGZViewController::OnKillFocusJANTextX() { SetShownField(&janTextXEdit); }
void MAGZViewController::OnKillFocusJANTextY() { SetShownField(&janTextYEdit); }
void MAGZViewController::OnKillFocusMagazineTextSize() { SetShownField(&magazineTextSizeEdit); }
void MAGZViewController::OnKillFocusMagazineTextX() { SetShownField(&magazineTextXEdit); }
void MAGZViewController::OnKillFocusMagazineTextY() { SetShownField(&magazineTextYEdit); }
void MAGZViewController::OnKillFocusMagazineTracking() { SetShownField(&magazineTrackingEdit); }
void MAGZViewController::OnKillFocusMagazineHorizontalScale() { SetShownField(&magazineHorizontalScaleEdit); }

void MAGZViewController::OnClickedJANStandardPosition() {
  Refocus();
  double x = 0, y = 0;
  // The controller gives the standard place in mm at 100 %, so both numbers are shown multiplied
  // by the current scale. At scale 0.5, a place of 20 mm shows as 10.
  Magazine()->SetStandardJANTextPosition(&x, &y);
  ShowNumber(x * Magazine()->Scale(), &janTextXEdit);
  ShowNumber(y * Magazine()->Scale(), &janTextYEdit);
  Live();
}

void MAGZViewController::OnClickedMagazineStandardPosition() {
  Refocus();
  double x = 0, y = 0;
  Magazine()->SetStandardMagazineTextPosition(&x, &y);
  ShowNumber(x * Magazine()->Scale(), &magazineTextXEdit);
  ShowNumber(y * Magazine()->Scale(), &magazineTextYEdit);
  // The standard magazine place is right-aligned (alignment 2), so the alignment combo is brought
  // in line with the record.
  magazineAlignmentCombo.SetCurSel(Magazine()->record->magazineTextAlignment);
  Live();
}

void MAGZViewController::OnSelChangeMagazineFont() {
  Refocus();
  // Live runs only when StoreFontChoice reports true.
  if (StoreFontChoice(&magazineFontCombo, &Magazine()->record->magazineTextFont)) Live();
}

void MAGZViewController::OnSelChangeMagazineTextAlignment() {
  Refocus();
  // The combo index is stored as the alignment value, through the field shown in control 1275.
  double index = magazineAlignmentCombo.GetCurSel();
  Magazine()->SetFieldOfControl(1275, index);
  Live();
}

void MAGZViewController::Step(CEdit* edit, NMHDR* header, LRESULT* result, void (MAGZViewController::*handler)()) {
  // Each spin handler below steps its edit through StepEdit and then runs the matching kill-focus
  // handler. That handler is cast to a base-class member pointer for StepEdit.
  StepEdit(edit, header, result, 1, static_cast<void (BarcodeViewController::*)()>(handler));
}

void MAGZViewController::OnDeltaPosSymbolHeight(NMHDR* h, LRESULT* r) {
  // A spin on the symbol height runs the same handler as leaving its edit, including the cycle-key
  // check.
  Step(&symbolHeightEdit, h, r, &MAGZViewController::OnKillFocusSymbolHeight);
}
void MAGZViewController::OnDeltaPosJANLineSpacing(NMHDR* h, LRESULT* r) {
  Step(&janLineSpacingEdit, h, r, &MAGZViewController::OnKillFocusJANLineSpacing);
}
void MAGZViewController::OnDeltaPosJANTextX(NMHDR* h, LRESULT* r) {
  Step(&janTextXEdit, h, r, &MAGZViewController::OnKillFocusJANTextX);
}
void MAGZViewController::OnDeltaPosJANTextY(NMHDR* h, LRESULT* r) {
  Step(&janTextYEdit, h, r, &MAGZViewController::OnKillFocusJANTextY);
}
void MAGZViewController::OnDeltaPosMagazineTextSize(NMHDR* h, LRESULT* r) {
  Step(&magazineTextSizeEdit, h, r, &MAGZViewController::OnKillFocusMagazineTextSize);
}
void MAGZViewController::OnDeltaPosMagazineTextX(NMHDR* h, LRESULT* r) {
  Step(&magazineTextXEdit, h, r, &MAGZViewController::OnKillFocusMagazineTextX);
}
void MAGZViewController::OnDeltaPosMagazineTextY(NMHDR* h, LRESULT* r) {
  Step(&magazineTextYEdit, h, r, &MAGZViewController::OnKillFocusMagazineTextY);
}
void MAGZViewController::OnDeltaPosMagazineTracking(NMHDR* h, LRESULT* r) {
  Step(&magazineTrackingEdit, h, r, &MAGZViewController::OnKillFocusMagazineTracking);
}
void MAGZViewController::OnDeltaPosMagazineHorizontalScale(NMHDR* h, LRESULT* r) {
  // Stepping the magazine horizontal scale ends the same way as leaving its edit.
  Step(&magazineHorizontalScaleEdit, h, r, &MAGZViewController::OnKillFocusMagazineHorizontalScale);
}
