#include "QRKindSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DocumentScan.h"
#include "Scan.h"
#include "barcode/twod/QRCtrlr.h"
#include "core/BarcodeViewController.h"
#include "core/VEXA4Plugin.h"
#include "core/VexaGlobals.h"
#include "core/SymbolGeometry.h"
#include "sdk/HostString.h"
#include "vexawin_control.h"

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

void QRPanelTest::SetUp() {
  h = std::make_unique<vexatest::ModuleHost>(options);
  ASSERT_EQ(Play(std::string("new-document\n") + kMenuLine), 0);
  ASSERT_NE(Ctrlr(), nullptr);
}

void QRPanelTest::TearDown() {
  EXPECT_EQ(h->Quit(), std::vector<std::string>{});
  EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
}

std::vector<host::Art*> QRPanelTest::Groups() {
  std::vector<host::Art*> groups;
  if (host::CurrentDocument() == nullptr) return groups;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
    if (t != nullptr && t->value == "Parent") groups.push_back(a);
  });
  return groups;
}

std::string QRPanelTest::PageAround(const host::Art* art) {
  RealRect r{};
  host::ArtBounds(art, &r);
  char text[160];
  std::snprintf(text, sizeof text, "%.0f %.0f %.0f %.0f", std::floor(r.left - 20), std::ceil(r.top + 20),
                std::ceil(r.right + 20), std::floor(r.bottom - 20));
  return text;
}

std::string QRPanelTest::DataUtf8() {
  const Params_QR* r = Record();
  return r->mode == kQRModeUtf8Setting ? std::string(r->data) : qr::ShiftJisToUtf8(r->data);
}

std::string QRPanelTest::PutFile(const std::string& windowsPath, const std::string& bytes) {
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local));
  std::filesystem::create_directories(std::filesystem::path(local).parent_path());
  std::ofstream(local, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return windowsPath;
}

std::vector<DrawnSymbol> DrawnSymbols(const host::Art* group, double moduleSizeMm, int quietZone) {
  const double a = Pt(moduleSizeMm);
  // The paths of each container that holds any, the container's background first found by its size.
  std::map<const host::Art*, std::vector<RealRect>> byContainer;
  std::vector<const host::Art*> order;
  host::WalkArt(group->firstChild, [&](host::Art* art) {
    if (art->kind != host::ArtKind::Path) return;
    RealRect r{};
    if (!host::ArtBounds(art, &r)) return;
    if (byContainer.find(art->parent) == byContainer.end()) order.push_back(art->parent);
    byContainer[art->parent].push_back(r);
  });
  std::vector<DrawnSymbol> symbols;
  for (const host::Art* container : order) {
    const std::vector<RealRect>& rects = byContainer[container];
    const RealRect* bg = nullptr;
    for (const RealRect& r : rects)
      if (r.right - r.left > 3 * a) bg = &r;
    if (bg == nullptr) continue;
    DrawnSymbol s;
    s.size = static_cast<int>(std::lround((bg->right - bg->left) / a)) - 2 * quietZone;
    if (s.size <= 0) continue;
    s.rows.assign(static_cast<size_t>(s.size), std::string(static_cast<size_t>(s.size), '0'));
    for (const RealRect& r : rects) {
      if (&r == bg) continue;
      const long c = std::lround(((r.left + r.right) / 2 - bg->left) / a - 0.5) - quietZone;
      const long row = std::lround((bg->top - (r.top + r.bottom) / 2) / a - 0.5) - quietZone;
      if (c >= 0 && c < s.size && row >= 0 && row < s.size) s.rows[static_cast<size_t>(row)][static_cast<size_t>(c)] = '1';
    }
    symbols.push_back(std::move(s));
  }
  return symbols;
}

std::string Q(const std::string& text) { return vexatest::ScriptWord(text); }
std::string Choose(int id, const std::string& item) { return "choose " + std::to_string(id) + " " + Q(item); }
std::string Set(int id, const std::string& text) { return "set " + std::to_string(id) + " " + Q(text); }

}  // namespace qrkind
