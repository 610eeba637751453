/*
 * Helpers for the QR panel tests: they reach the plugin's QR controller and its parameter record,
 * read dialog controls, save a page as SVG and decode it with a ZXing-like reader and optionally
 * ZBar, find barcode groups in the current document, and rebuild module grids from drawn paths.
 * QRPanelTest::SetUp starts a host, plays a new document plus kMenuLine and requires a QR
 * controller; TearDown expects Quit to report nothing and the host to have no failures. Ctrlr and
 * Record give null when no plugin or a controller of another kind is active, while Control and the
 * control readers dereference the controller directly and so require one.
 */
#include "QRKindSupport.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "DocumentScan.h"
#include "Scan.h"
#include "barcode/common/BarcodeViewController.h"
#include "barcode/twod/QRCtrlr.h"
#include "core/SymbolGeometry.h"
#include "core/VexaGlobals.h"
#include "plugin/VEXA4Plugin.h"
#include "sdk/HostString.h"
#include "vexawin_control.h"

namespace qrkind {

std::string Sjis(const std::string& utf8) { return vexatest::EncodeText(utf8, "CP932"); }

// The dynamic_cast yields null when the plugin's barcode controller is not a QRCtrlr.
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
  const std::string svg = folder + "/qr.svg";
  EXPECT_EQ(h.Play("set-page " + page + "\nsave " + svg), 0);
  std::string error;
  // The SVG is rendered at scale 4 and every decoded symbol becomes one Reading.
  const vexatest::GreyImage image = vexatest::RenderSvgFile(svg, 4, &error);
  EXPECT_TRUE(error.empty()) << error;
  std::vector<Reading> readings;
  for (const vexatest::ZXingReading& z : vexatest::ReadLikeZXingReader(image, "QRCode")) {
    Reading r;
    r.text = z.text;
    r.bytes = z.bytes;
    r.ecLevel = z.ecLevel;
    r.hasECI = z.hasECI;
    r.identifier = z.symbologyIdentifier;
    // Sequence fields are copied only for a structured-append reading with a known index;
    // otherwise the Reading keeps its defaults.
    if (z.sequenceSize > 0 && z.sequenceIndex >= 0) {
      r.sequenceIndex = z.sequenceIndex;
      r.sequenceSize = z.sequenceSize;
      r.sequenceId = z.sequenceId;
    }
    readings.push_back(r);
  }
  if (zbar != nullptr) {
    // ZBar's lines come back as a set, so the caller receives them sorted and without duplicates.
    const std::set<std::string> lines = vexatest::ReadWithZBar(image, "-Sqrcode.enable");
    zbar->assign(lines.begin(), lines.end());
  }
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
  // The art's bounds are padded by 20 on each side and rounded outward; top is the larger value,
  // so y grows upward (left 100.4 gives floor(80.4) = 80).
  std::snprintf(text, sizeof text, "%.0f %.0f %.0f %.0f", std::floor(r.left - 20), std::ceil(r.top + 20),
                std::ceil(r.right + 20), std::floor(r.bottom - 20));
  return text;
}

std::string QRPanelTest::DataUtf8() {
  const Params_QR* r = Record();
  // The record holds UTF-8 only in kQRModeUtf8Setting; any other mode stores Shift JIS, converted
  // here.
  return r->mode == kQRModeUtf8Setting ? std::string(r->data) : qr::ShiftJisToUtf8(r->data);
}

std::string QRPanelTest::PutFile(const std::string& windowsPath, const std::string& bytes) {
  std::string local;
  EXPECT_TRUE(VexaWin_ToLocalPath(windowsPath, local));
  std::filesystem::create_directories(std::filesystem::path(local).parent_path());
  // Truncation replaces earlier contents; the Windows path is returned for use in scripts.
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
    // The background's width in modules less both quiet zones, e.g. 29 modules wide with quietZone
    // 4 gives 21.
    s.size = static_cast<int>(std::lround((bg->right - bg->left) / a)) - 2 * quietZone;
    if (s.size <= 0) continue;
    s.rows.assign(static_cast<size_t>(s.size), std::string(static_cast<size_t>(s.size), '0'));
    for (const RealRect& r : rects) {
      if (&r == bg) continue;
      // A path's centre, in modules from the background's left or top edge, minus 0.5 and rounded
      // gives its index: a centre 4.5 modules in with quietZone 4 gives lround(4.0) - 4 = 0. Rows
      // count downward from the top.
      const long c = std::lround(((r.left + r.right) / 2 - bg->left) / a - 0.5) - quietZone;
      const long row = std::lround((bg->top - (r.top + r.bottom) / 2) / a - 0.5) - quietZone;
      if (c >= 0 && c < s.size && row >= 0 && row < s.size) s.rows[static_cast<size_t>(row)][static_cast<size_t>(c)] = '1';
    }
    symbols.push_back(std::move(s));
  }
  return symbols;
}

// Text is quoted as one script word so spaces and symbols reach the command intact.
std::string Q(const std::string& text) { return vexatest::ScriptWord(text); }
std::string Choose(int id, const std::string& item) { return "choose " + std::to_string(id) + " " + Q(item); }
std::string Set(int id, const std::string& text) { return "set " + std::to_string(id) + " " + Q(text); }

}  // namespace qrkind
