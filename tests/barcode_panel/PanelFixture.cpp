/*
 * Gives each test a fresh module host, built from the fixture's options, with one new document
 * already open. Teardown expects Quit to return no lines and the host to hold no failure, and
 * prints the first failure when there is one. Script lines go straight to the host, and PlayLines
 * returns only the transcript lines that one script added. The accessors reach the controller
 * through the plugin's global and cast it to the EAN/UPC types, so they assume an EAN/UPC kind has
 * been chosen. The document helpers find barcodes by their "QLT_kwdrp_Barcode" tag.
 */
#include "PanelFixture.h"

#include "HostFixture.h"
#include "Panels.h"
#include "sdk/HostString.h"

namespace paneltest {

std::string Choose(const char* kind) { return std::string("menu \"") + kBarcodeMenu + "\" \"" + kind + "\""; }

void PanelTest::SetUp() {
  h = std::make_unique<vexatest::ModuleHost>(options);
  ASSERT_EQ(h->Play("new-document"), 0);
}

void PanelTest::TearDown() {
  EXPECT_EQ(h->Quit(), std::vector<std::string>{});
  EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
}

int PanelTest::Play(const std::string& script) { return h->Play(script); }

std::vector<std::string> PanelTest::PlayLines(const std::string& script) {
  // The transcript length before the script marks where its lines begin; the min keeps the slice
  // in range if the transcript came back shorter.
  const size_t from = h->Transcript().size();
  EXPECT_EQ(h->Play(script), 0) << script;
  const auto all = h->Transcript();
  return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
}

EANUPCCtrlr* PanelTest::Ctrlr() { return static_cast<EANUPCCtrlr*>(gVexaPlugin->barcodeCtrlr); }
Params_EANUPC& PanelTest::Record() { return *Ctrlr()->record; }
EANUPCViewController* PanelTest::View() { return static_cast<EANUPCViewController*>(Ctrlr()->view); }

std::string PanelTest::Text(int id) {
  CWnd* c = View()->GetDlgItem(id);
  if (c == nullptr) return "(no control)";
  CString text;
  c->GetWindowText(text);
  return HostString(text.GetString(), static_cast<size_t>(text.GetLength())).Utf8();
}

bool PanelTest::Enabled(int id) { return View()->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
bool PanelTest::Checked(int id) { return View()->IsDlgButtonChecked(id) == BST_CHECKED; }

host::Document& PanelTest::Doc() { return *host::CurrentDocument(); }

std::vector<host::Art*> PanelTest::Groups() {
  std::vector<host::Art*> out;
  host::WalkDocument(Doc(), [&](host::Art* a) {
    if (Tag(a, "QLT_kwdrp_Barcode") == "Parent") out.push_back(a);
  });
  return out;
}

host::Art* PanelTest::LocOf(host::Art* group) {
  host::Art* loc = nullptr;
  host::WalkArt(group->firstChild, [&](host::Art* a) {
    // Only the first "Loc" found under the group is kept, because later matches are skipped once
    // loc is set.
    if (loc == nullptr && Tag(a, "QLT_kwdrp_Barcode") == "Loc") loc = a;
  });
  return loc;
}

std::string PanelTest::Tag(host::Art* art, const std::string& name) {
  const host::Tag* t = art->FindTag(name);
  return t ? t->value : std::string();
}

}  // namespace paneltest
