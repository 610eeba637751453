// The About box: product name, version and a button that opens the
// product's web page.
#pragma once
#include "dialogs/Dialogs.h"

inline constexpr UINT kAboutDialogTemplate = 125;
// The product's web page and version line as the About box shows them.
inline constexpr const char* kProductWebAddress = "https://vexa4.example.jp/";
inline constexpr const char* kProductVersionLine = "バージョン 4.6.0";

class AboutDialogController : public CDialogEx {
 public:
  // Without a parent the host's application window owns it.
  explicit AboutDialogController(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  void OnClickedOk();
  void OnClickedWebLink();

  const MessageMap* GetMessageMap() const override;
  static const RuntimeClass* Class();
  const RuntimeClass* GetRuntimeClass() const override { return Class(); }

 protected:
  void DoDataExchange(CDataExchange* dx) override;

  CStatic productTitle;  // 1115
  CStatic versionLine;   // 1116
  CButton webLink;       // 1122
  CButton okButton;      // IDOK
};

// Making one runs the dialog modally to its end, with the panels' keyboard
// hook standing aside meanwhile.
class AboutDialog {
 public:
  AboutDialog();
};

// For the flyout handlers.
void ShowAboutDialog();
