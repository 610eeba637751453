#include "core/AboutDialog.h"

#include <clocale>
#include <new>

#include "core/DialogHelpers.h"
#include "core/PanelFramework.h"
#include "sdk/SuitePointers.h"

AboutDialogController::AboutDialogController(CWnd* parent)
    : CDialogEx(kAboutDialogTemplate, parent != nullptr ? parent : ModalDialogOwner()) {}

void AboutDialogController::DoDataExchange(CDataExchange* dx) {
  CDialogEx::DoDataExchange(dx);
  DDX_Control(dx, 1115, productTitle);
  DDX_Control(dx, 1116, versionLine);
  DDX_Control(dx, 1122, webLink);
  DDX_Control(dx, IDOK, okButton);
}

BOOL AboutDialogController::OnInitDialog() {
  CDialogEx::OnInitDialog();
  std::setlocale(LC_ALL, "jpn");
  SetWindowTextUtf8(&productTitle, "バーコードVEXA4 + 組版VEXA4");
  SetWindowTextUtf8(&webLink, kProductWebAddress);
  SetWindowTextUtf8(&versionLine, kProductVersionLine);
  return TRUE;
}

void AboutDialogController::OnClickedOk() { EndDialog(IDOK); }

void AboutDialogController::OnClickedWebLink() {
  int32_t available = 0;
  if (sAIURL->IsWebBrowserAvailable(&available) != kNoErr || !available) return;
  char address[127 + 2];
  GetWindowTextUtf8(&webLink, address, sizeof address);
  sAIURL->OpenURL(address);
}

const MessageMap* AboutDialogController::GetMessageMap() const {
  static const MessageMap map(CDialogEx::GetMessageMap(),
                              {
                                  On::Clicked(IDOK, &AboutDialogController::OnClickedOk),
                                  On::Clicked(1122, &AboutDialogController::OnClickedWebLink),
                              });
  return &map;
}

const RuntimeClass* AboutDialogController::Class() {
  static const RuntimeClass c{"AboutDialogController", CDialogEx::Class()};
  return &c;
}

AboutDialog::AboutDialog() {
  struct ModalFlag {
    ModalFlag() { gModalDialogActive = 1; }
    ~ModalFlag() { gModalDialogActive = 0; }
  } flag;
  AboutDialogController dialog;
  dialog.DoModal();
}

void ShowAboutDialog() {
  try {
    delete new (std::nothrow) AboutDialog();
  } catch (...) {
    // The About box has nothing to report; the caller's panel carries on.
  }
}
