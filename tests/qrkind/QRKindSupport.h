// What the QR kind's tests share: Shift-JIS texts, the QR panel played as a
// person uses it, and what the independent decoders read from a saved
// document with their details (version, level, ECI, structured append).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/twod/QRParams.h"
#include "document/Model.h"

class QRCtrlr;

namespace qrkind {

// The Shift-JIS (code page 932) bytes of a UTF-8 text.
std::string Sjis(const std::string& utf8);

// The QR controller and its record while the QR panel is open.
QRCtrlr* Ctrlr();
Params_QR* Record();
// The text of a control of the barcode panel (UTF-8).
std::string ControlText(int id);
// A combo box's selected item.
int ComboIndex(int id);
bool ControlEnabled(int id);

constexpr char kMenuLine[] = "menu \"バーコードVEXA4\" \"QRコード, GS1QRコード\"";

// One symbol ZXing found in an image, with its details.
struct Reading {
  std::string text;          // UTF-8, as ZXing's text
  std::string bytes;         // the content bytes
  std::string ecLevel;
  std::string version;
  bool hasECI = false;
  int sequenceIndex = -1;    // structured append: 0-based position, -1 alone
  int sequenceSize = -1;
  std::string sequenceId;    // the parity, as ZXing names it
  std::string identifier;    // "]Q1", "]Q3" (GS1)
};
// Sets the page around the art, saves the document as SVG into folder,
// renders it as a browser shows it and reads every QR Code in it with ZXing
// (as ZXingReader -noscale); zbar receives ZBar's lines.
std::vector<Reading> SaveAndRead(vexatest::ModuleHost& h, const std::string& folder, const std::string& page,
                                 std::vector<std::string>* zbar = nullptr);

// The controls of the QR panel (template 139).
enum : int {
  kModel = 1967,
  kLevel = 1968,
  kVersion = 1969,
  kMode = 1970,
  kParts = 1971,
  kGS1 = 1972,
  kDataType = 1975,
  kData = 1974,
  kHint = 1047,
  kExcludedLabel = 1976,
  kExcluded = 1977,
  kControlCode = 1978,
  kStatus = 1142,
  kTransparent = 1979,
  kModuleSize = 1981,
  kModuleSizeSpin = 1982,
  kSize = 1984,
  kMaskText = 1986,
  kLive = 2000,
  kCreate = 2001,
  kIcon = 1999,
  kQuietZone = 1988,
  kQuietZoneSpin = 1989,
  kCorrection = 1991,
  kColumns = 1994,
  kLineEndLabel = 1995,
  kLineEnd = 1996,
  kMask = 1998,
};

// The data-type list's rows, by name.
constexpr char kFreeEdit[] = "自由編集";
constexpr char kMECARD[] = "アドレス帳連携 (docomoケータイ)...";
constexpr char kMEMORY[] = "アドレス帳連携・EZナビ連携 (au/SoftBankケータイ)...";
constexpr char kMATMSG[] = "メール連携 (docomoケータイ)...";
constexpr char kMAILTO[] = "メール連携 (au/SoftBankケータイ)...";
constexpr char kMEBKM[] = "Web連携 (docomoケータイ)...";
constexpr char kLAPL[] = "ｉアプリ連携 (docomoケータイ)...";
constexpr char kAttachment[] = "コンテンツ認識（docomoケータイ）...";
constexpr char kFromFile[] = "ファイルから読み込み...";

// A started module with a document and the QR panel open.
class QRPanelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  int Play(const std::string& script) { return h->Play(script); }
  // The barcode groups of the document, front to back.
  static std::vector<host::Art*> Groups();
  // "L T R B" around the art with some room.
  static std::string PageAround(const host::Art* art);
  // The record's data text as UTF-8.
  static std::string DataUtf8();
  // A file on the host's drive C (a Windows path) with these bytes.
  std::string PutFile(const std::string& windowsPath, const std::string& bytes);

  std::unique_ptr<vexatest::ModuleHost> h;
  host::Options options;
};

// A symbol of a barcode group as drawn: its modules, read back from the
// rectangles (quiet zones left out).
struct DrawnSymbol {
  int size = 0;  // modules per side
  std::vector<std::string> rows;  // '1' dark
};
std::vector<DrawnSymbol> DrawnSymbols(const host::Art* group, double moduleSizeMm, int quietZone);

// Script words and lines for the panel: a quoted word, picking a combo item,
// typing into an edit.
std::string Q(const std::string& text);
std::string Choose(int id, const std::string& item);
std::string Set(int id, const std::string& text);

}  // namespace qrkind
