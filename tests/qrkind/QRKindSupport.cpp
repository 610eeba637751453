#include "QRKindSupport.h"

#include <cstdlib>
#include <sstream>

#include "DocumentScan.h"
#include "Scan.h"
#include "barcode/twod/QRCtrlr.h"
#include "core/BarcodeViewController.h"
#include "core/VEXA4Plugin.h"
#include "core/VexaGlobals.h"
#include "sdk/HostString.h"

namespace qrkind {

std::string Sjis(const std::string& utf8) {
  std::string quoted;
  for (char c : utf8) {
    if (c == '\'') quoted += "'\\''";
    else quoted += c;
  }
  return vexatest::RunCommand("printf '%s' '" + quoted + "' | iconv -f UTF-8 -t CP932");
}

QRCtrlr* Ctrlr() {
  return gVexaPlugin != nullptr ? dynamic_cast<QRCtrlr*>(gVexaPlugin->barcodeCtrlr) : nullptr;
}

Params_QR* Record() { return Ctrlr() != nullptr ? Ctrlr()->record : nullptr; }

namespace {
CWnd* Control(int id) { return Ctrlr()->BarcodeView()->GetDlgItem(id); }
}  // namespace

std::string ControlText(int id) {
  CString text;
  Control(id)->GetWindowText(text);
  return HostString(text.GetString(), static_cast<size_t>(text.GetLength())).Utf8();
}

int ComboIndex(int id) { return static_cast<int>(Control(id)->SendMessage(CB_GETCURSEL)); }

bool ControlEnabled(int id) { return Control(id)->IsWindowEnabled() != FALSE; }

std::vector<Reading> SaveAndRead(vexatest::ModuleHost& h, const std::string& folder, const std::string& page,
                                 std::vector<std::string>* zbar) {
  const std::string svg = folder + "/qr.svg", png = folder + "/qr.png";
  EXPECT_EQ(h.Play("set-page " + page + "\nsave " + svg), 0);
  const auto render = vexatest::OutputLines("rsvg-convert -z 4 -b white -o '" + png + "' '" + svg + "'");
  EXPECT_TRUE(render.empty()) << render.front();
  std::vector<Reading> readings;
  for (const std::string& line : vexatest::OutputLines("ZXingReader -noscale -format QRCode '" + png + "'")) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = line.substr(0, colon);
    std::string value = line.substr(colon + 1);
    value.erase(0, value.find_first_not_of(' '));
    if (key == "Text") {
      readings.emplace_back();
      readings.back().text = value.size() >= 2 ? value.substr(1, value.size() - 2) : value;
      continue;
    }
    if (readings.empty()) continue;
    Reading& r = readings.back();
    if (key == "Bytes") {
      std::istringstream hex(value);
      std::string b;
      while (hex >> b) r.bytes.push_back(static_cast<char>(std::strtol(b.c_str(), nullptr, 16)));
    } else if (key == "EC Level") {
      r.ecLevel = value;
    } else if (key == "Version") {
      r.version = value;
    } else if (key == "HasECI") {
      r.hasECI = value == "true";
    } else if (key == "Identifier") {
      r.identifier = value;
    } else if (key == "Structured Append") {
      // "symbol 2 of 3 (parity/id: '77')"
      int index = 0, size = 0;
      if (std::sscanf(value.c_str(), "symbol %d of %d", &index, &size) == 2) {
        r.sequenceIndex = index - 1;
        r.sequenceSize = size;
      }
      const size_t open = value.find('\''), close = value.rfind('\'');
      if (open != std::string::npos && close > open) r.sequenceId = value.substr(open + 1, close - open - 1);
    }
  }
  if (zbar != nullptr)
    *zbar = vexatest::OutputLines("zbarimg --nodbus -q -Sqrcode.enable '" + png + "'");
  return readings;
}

}  // namespace qrkind
