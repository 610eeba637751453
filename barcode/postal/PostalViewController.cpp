#include "barcode/postal/PostalViewController.h"

#include <string>

#include "barcode/postal/PostalCtrlr.h"
#include "core/DialogHelpers.h"
#include "core/TextHelpers.h"

namespace {

// Control ids from the dialog's first ("データ:", 1811 and 1849).
enum Offset : int {
  kDataEdit = 1, kCheckText, kTransparent, kScaleLabel, kScaleEdit, kScaleSpin, kSizeLabel, kSizeEdit, kLive,
  kCreate, kIcon, kSeparator, kBarWidthLabel, kBarWidthEdit, kBarWidthSpin, kPitchLabel, kPitchEdit, kPitchSpin,
  kLongLabel, kLongEdit, kLongSpin, kTimingLabel, kTimingEdit, kTimingSpin, kSideLabel, kLeftEdit, kLeftSpin,
  kRightEdit, kRightSpin, kTopBottomLabel, kTopEdit, kTopSpin, kBottomEdit, kBottomSpin, kCorrectionLabel,
  kCorrectionEdit, kCorrectionSpin,
};

constexpr int kPOSTFirstId = 1811;
constexpr int kPostNetFirstId = 1849;
static_assert(kPOSTFirstId + kSeparator == kPOSTSeparatorId, "the Japan Post dialog's ids");
static_assert(kPostNetFirstId + kSeparator == kPostNetSeparatorId, "the PostNet dialog's ids");

// What the data edit gives: 255 bytes and a terminator, cut at a whole character.
constexpr size_t kDataCapacity = kPostalDataBytes + 1;

}  // namespace

PostalViewController::PostalViewController(UINT templateId, int firstId, CWnd* parent, PostalCtrlr* controller)
    : BarcodeViewController(templateId, parent, controller), firstId_(firstId) {}

const RuntimeClass* PostalViewController::Class() {
  static const RuntimeClass c{"PostalViewController", BarcodeViewController::Class()};
  return &c;
}

PostalCtrlr* PostalViewController::Postal() const { return static_cast<PostalCtrlr*>(ctrlr); }

void PostalViewController::DoDataExchange(CDataExchange* dx) {
  BarcodeViewController::DoDataExchange(dx);
  DDX_Control(dx, Id(kDataEdit), dataEdit);
  DDX_Control(dx, Id(kCheckText), checkTextEdit);
  DDX_Control(dx, Id(kTransparent), transparentBackgroundBox);
  DDX_Control(dx, Id(kScaleEdit), scaleEdit);
  DDX_Control(dx, Id(kScaleSpin), scaleSpin);
  DDX_Control(dx, Id(kSizeEdit), symbolWidthEdit);
  DDX_Control(dx, Id(kLive), liveBox);
  DDX_Control(dx, Id(kCreate), createButton);
  DDX_Control(dx, Id(kIcon), panelIcon);
  DDX_Control(dx, Id(kSeparator), separatorLine);
  DDX_Control(dx, Id(kBarWidthEdit), barWidthEdit);
  DDX_Control(dx, Id(kBarWidthSpin), barWidthSpin);
  DDX_Control(dx, Id(kPitchEdit), barPitchEdit);
  DDX_Control(dx, Id(kPitchSpin), barPitchSpin);
  DDX_Control(dx, Id(kLongEdit), longBarHeightEdit);
  DDX_Control(dx, Id(kLongSpin), longBarHeightSpin);
  DDX_Control(dx, Id(kTimingEdit), timingBarHeightEdit);
  DDX_Control(dx, Id(kTimingSpin), timingBarHeightSpin);
  DDX_Control(dx, Id(kLeftEdit), leftMarginEdit);
  DDX_Control(dx, Id(kLeftSpin), leftMarginSpin);
  DDX_Control(dx, Id(kRightEdit), rightMarginEdit);
  DDX_Control(dx, Id(kRightSpin), rightMarginSpin);
  DDX_Control(dx, Id(kTopEdit), topMarginEdit);
  DDX_Control(dx, Id(kTopSpin), topMarginSpin);
  DDX_Control(dx, Id(kBottomEdit), bottomMarginEdit);
  DDX_Control(dx, Id(kBottomSpin), bottomMarginSpin);
  DDX_Control(dx, Id(kCorrectionEdit), barWidthCorrectionEdit);
  DDX_Control(dx, Id(kCorrectionSpin), barWidthCorrectionSpin);
}

BOOL PostalViewController::OnInitDialog() {
  if (!BarcodeViewController::OnInitDialog()) return FALSE;
  for (CSpinButtonCtrl* spin : {&scaleSpin, &barWidthSpin, &barPitchSpin, &longBarHeightSpin, &timingBarHeightSpin,
                                &leftMarginSpin, &rightMarginSpin, &topMarginSpin, &bottomMarginSpin,
                                &barWidthCorrectionSpin})
    InitSpinButton(spin);
  cycleFirst = &dataEdit;
  cycleLast = &scaleEdit;
  RefreshFromParams();
  return TRUE;
}

// --- display

void PostalViewController::UpdateSizeDisplay() {
  if (ctrlr == nullptr) return;
  char size[128];
  Postal()->GetSymbolSizeText(size);
  SetWindowTextUtf8(&symbolWidthEdit, size);
}

void PostalViewController::ShowCheck(bool valid, const char* checkText) {
  SetWindowTextUtf8(&checkTextEdit, checkText);
  EnableCreateButton(valid);
}

void PostalViewController::RefreshData() {
  char check[kPostalCheckBytes] = "?";
  const bool valid = Postal()->GetData(check) != 0;
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(Postal()->record->data)).c_str());
  ShowCheck(valid, check);
}

void PostalViewController::RefreshFromParams() {
  RefreshData();
  BarcodeViewController::RefreshFromParams();
}

// --- the data

void PostalViewController::ApplyData() {
  char data[kDataCapacity];
  GetWindowTextUtf8(&dataEdit, data, sizeof data);
  char check[kPostalCheckBytes] = "?";
  const bool valid = Postal()->SetData(data, check) != 0;
  SetWindowTextUtf8(&dataEdit, std::string(LengthPrefixedView(Postal()->record->data)).c_str());
  ShowCheck(valid, check);
  UpdateSizeDisplay();
  if (valid) Live();
}

void PostalViewController::OnKillFocusData() {
  ApplyData();
  if (CycleKeyHeld(true) && cycleLast != nullptr) cycleLast->SetFocus();
}

// --- sizes

void PostalViewController::ApplySizeEdit(CEdit* edit) {
  ParseSetShowControl(edit);
  UpdateSizeDisplay();
  Live();
}

void PostalViewController::OnKillFocusBarWidth() { ApplySizeEdit(&barWidthEdit); }
void PostalViewController::OnKillFocusBarPitch() { ApplySizeEdit(&barPitchEdit); }
void PostalViewController::OnKillFocusLongBarHeight() { ApplySizeEdit(&longBarHeightEdit); }
void PostalViewController::OnKillFocusTimingBarHeight() { ApplySizeEdit(&timingBarHeightEdit); }

void PostalViewController::Step(CEdit* edit, NMHDR* header, LRESULT* result,
                                void (PostalViewController::*handler)()) {
  StepEdit(edit, header, result, 0.01, static_cast<void (BarcodeViewController::*)()>(handler));
}

void PostalViewController::OnDeltaPosBarWidth(NMHDR* h, LRESULT* r) {
  Step(&barWidthEdit, h, r, &PostalViewController::OnKillFocusBarWidth);
}
void PostalViewController::OnDeltaPosBarPitch(NMHDR* h, LRESULT* r) {
  Step(&barPitchEdit, h, r, &PostalViewController::OnKillFocusBarPitch);
}
void PostalViewController::OnDeltaPosLongBarHeight(NMHDR* h, LRESULT* r) {
  Step(&longBarHeightEdit, h, r, &PostalViewController::OnKillFocusLongBarHeight);
}
void PostalViewController::OnDeltaPosTimingBarHeight(NMHDR* h, LRESULT* r) {
  Step(&timingBarHeightEdit, h, r, &PostalViewController::OnKillFocusTimingBarHeight);
}

// --- the two dialogs

namespace {

// One map per dialog over the shared handlers; the ids differ by first.
#define POSTAL_MESSAGE_ENTRIES(first)                                              \
  On::KillFocus(first + kDataEdit, &P::OnKillFocusData),                           \
  On::Clicked(first + kTransparent, &B::OnClickedTransparentBackground),           \
  On::KillFocus(first + kScaleEdit, &B::OnKillFocusScaleEndingCycle),              \
  On::DeltaPos(first + kScaleSpin, &B::OnDeltaPosScale),                           \
  On::Clicked(first + kLive, &B::OnClickedLive),                                   \
  On::Clicked(first + kCreate, &B::OnClickedCreate),                               \
  On::Clicked(first + kIcon, &B::OnClickedCollapseIcon),                           \
  On::KillFocus(first + kBarWidthEdit, &P::OnKillFocusBarWidth),                   \
  On::DeltaPos(first + kBarWidthSpin, &P::OnDeltaPosBarWidth),                     \
  On::KillFocus(first + kPitchEdit, &P::OnKillFocusBarPitch),                      \
  On::DeltaPos(first + kPitchSpin, &P::OnDeltaPosBarPitch),                        \
  On::KillFocus(first + kLongEdit, &P::OnKillFocusLongBarHeight),                  \
  On::DeltaPos(first + kLongSpin, &P::OnDeltaPosLongBarHeight),                    \
  On::KillFocus(first + kTimingEdit, &P::OnKillFocusTimingBarHeight),              \
  On::DeltaPos(first + kTimingSpin, &P::OnDeltaPosTimingBarHeight),                \
  On::KillFocus(first + kLeftEdit, &B::OnKillFocusLeftMargin),                     \
  On::DeltaPos(first + kLeftSpin, &B::OnDeltaPosLeftMargin),                       \
  On::KillFocus(first + kRightEdit, &B::OnKillFocusRightMargin),                   \
  On::DeltaPos(first + kRightSpin, &B::OnDeltaPosRightMargin),                     \
  On::KillFocus(first + kTopEdit, &B::OnKillFocusTopMargin),                       \
  On::DeltaPos(first + kTopSpin, &B::OnDeltaPosTopMargin),                         \
  On::KillFocus(first + kBottomEdit, &B::OnKillFocusBottomMargin),                 \
  On::DeltaPos(first + kBottomSpin, &B::OnDeltaPosBottomMargin),                   \
  On::KillFocus(first + kCorrectionEdit, &B::OnKillFocusBarWidthCorrection),       \
  On::DeltaPos(first + kCorrectionSpin, &B::OnDeltaPosBarWidthCorrection)

using B = BarcodeViewController;
using P = PostalViewController;

}  // namespace

POSTViewController::POSTViewController(CWnd* parent, POSTCtrlr* controller)
    : PostalViewController(kPOSTDialogTemplate, kPOSTFirstId, parent, controller) {
  Create(kPOSTDialogTemplate, parent);
}

const RuntimeClass* POSTViewController::Class() {
  static const RuntimeClass c{"POSTViewController", PostalViewController::Class()};
  return &c;
}

const MessageMap* POSTViewController::GetMessageMap() const {
  static const MessageMap map(CDialogEx::GetMessageMap(), {POSTAL_MESSAGE_ENTRIES(kPOSTFirstId)});
  return &map;
}

PostNetViewController::PostNetViewController(CWnd* parent, PostNetCtrlr* controller)
    : PostalViewController(kPostNetDialogTemplate, kPostNetFirstId, parent, controller) {
  Create(kPostNetDialogTemplate, parent);
}

const RuntimeClass* PostNetViewController::Class() {
  static const RuntimeClass c{"PostNetViewController", PostalViewController::Class()};
  return &c;
}

const MessageMap* PostNetViewController::GetMessageMap() const {
  static const MessageMap map(CDialogEx::GetMessageMap(), {POSTAL_MESSAGE_ENTRIES(kPostNetFirstId)});
  return &map;
}
