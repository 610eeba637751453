// What the QR kind's tests share: Shift-JIS texts, the QR panel played as a
// person uses it, and what the independent decoders read from a saved
// document with their details (version, level, ECI, structured append).
#pragma once
#include <string>
#include <vector>

#include "HostFixture.h"
#include "barcode/twod/QRParams.h"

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

// One symbol ZXingReader found in an image, with its details.
struct Reading {
  std::string text;          // as ZXingReader prints it (escaped)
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
// renders it (rsvg-convert) and reads every QR Code in it with ZXingReader;
// zbar receives zbarimg's lines.
std::vector<Reading> SaveAndRead(vexatest::ModuleHost& h, const std::string& folder, const std::string& page,
                                 std::vector<std::string>* zbar = nullptr);

}  // namespace qrkind
