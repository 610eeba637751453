// A started module with a document, driven by script lines as a person
// drives the barcode panel, and a look at the panel's controller, its dialog
// and the barcodes in the document.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/eanupc/EANUPCCtrlr.h"
#include "barcode/eanupc/EANUPCViewController.h"
#include "document/Model.h"
#include "plugin/VEXA4Plugin.h"

namespace paneltest {

inline constexpr char kBarcodeMenu[] = "バーコードVEXA4";
inline constexpr char kJAN13[] = "JAN13 (EAN13), アドオン";
inline constexpr char kJAN8[] = "JAN8 (EAN8), アドオン";
inline constexpr char kUPCA[] = "UPC A, アドオン";
inline constexpr char kUPCE[] = "UPC E, アドオン";

// Template 101's controls used here.
enum : int {
  kData = 1020,
  kCheckDigit = 1022,
  kTextOutput = 1023,
  kAddOn = 1025,
  kAddOnTextOutput = 1026,
  kExcludedNote = 1029,
  kScale = 1176,
  kSizeMode = 1034,
  kSymbolWidth = 1035,
  kSymbolHeight = 1036,
  kSymbolHeightSpin = 1038,
  kLive = 1178,
  kCreate = 1179,
  kIcon = 1170,
  kBarHeight = 1181,
  kGuardBarHeight = 1046,
  kAddOnBarHeight = 1049,
  kBearerType = 1064,
  kBearerWidth = 1065,
  kCorrection = 1197,
  kCorrectionSpin = 1198,
  kFont = 1072,
  kTextSize = 1074,
  kAlignment = 1077,
  kTextPosition = 1079,
  kAddOnTextPosition = 1082,
  kTracking = 1085,
  kQuietZoneMark = 1091,
};

// "menu" line choosing a barcode kind.
std::string Choose(const char* kind);

class PanelTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Plays script lines; the status (0 when every line held).
  int Play(const std::string& script);
  // The transcript lines a script wrote.
  std::vector<std::string> PlayLines(const std::string& script);

  static EANUPCCtrlr* Ctrlr();
  static Params_EANUPC& Record();
  static EANUPCViewController* View();
  // A control of the panel's dialog: its text, whether it is enabled.
  static std::string Text(int id);
  static bool Enabled(int id);
  static bool Checked(int id);

  static host::Document& Doc();
  // The barcode groups of the document, front to back, and one's location element.
  static std::vector<host::Art*> Groups();
  static host::Art* LocOf(host::Art* group);
  // A tag of the art ("" when missing).
  static std::string Tag(host::Art* art, const std::string& name);

  std::unique_ptr<vexatest::ModuleHost> h;
  host::Options options;
};

}  // namespace paneltest
