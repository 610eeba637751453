#include "KindPanel.h"

#include <algorithm>

#include "plugin/VEXA4Plugin.h"
#include "sdk/HostString.h"

namespace vexatest {

void KindPanelTest::SetUp() {
  h = std::make_unique<ModuleHost>(options);
  ASSERT_EQ(h->Play("new-document\n" + ChooseKind()), 0);
  ASSERT_NE(Ctrlr(), nullptr);
}

void KindPanelTest::TearDown() {
  EXPECT_EQ(h->Quit(), std::vector<std::string>{});
  EXPECT_FALSE(h->host().Failed()) << (h->host().Failures().empty() ? "" : h->host().Failures().front());
}

int KindPanelTest::Play(const std::string& script) { return h->Play(script); }

std::string KindPanelTest::ChooseKind() const { return std::string("menu \"バーコードVEXA4\" \"") + kind_ + "\""; }

BarcodeCtrlr* KindPanelTest::Ctrlr() { return gVexaPlugin->barcodeCtrlr; }
BarcodeViewController* KindPanelTest::View() { return Ctrlr()->BarcodeView(); }
CWnd* KindPanelTest::Control(int id) { return View()->GetDlgItem(id); }

std::string KindPanelTest::Text(int id) {
  CWnd* c = Control(id);
  if (c == nullptr) return "(no control)";
  CString text;
  c->GetWindowText(text);
  return HostString(text.GetString(), static_cast<size_t>(text.GetLength())).Utf8();
}

bool KindPanelTest::Enabled(int id) { return Control(id)->IsWindowEnabled() != FALSE; }
bool KindPanelTest::Visible(int id) { return Control(id)->IsWindowVisible() != FALSE; }
bool KindPanelTest::Checked(int id) { return View()->IsDlgButtonChecked(id) == BST_CHECKED; }

std::vector<host::Art*> KindPanelTest::Groups() {
  std::vector<host::Art*> out;
  host::WalkDocument(*host::CurrentDocument(), [&](host::Art* a) {
    if (Tag(a, "QLT_kwdrp_Barcode") == "Parent") out.push_back(a);
  });
  return out;
}

std::string KindPanelTest::Tag(host::Art* art, const std::string& name) {
  const host::Tag* t = art->FindTag(name);
  return t ? t->value : std::string();
}

std::vector<std::string> KindPanelTest::Texts(host::Art* group) {
  std::vector<std::string> texts;
  host::WalkArt(group->firstChild, [&](host::Art* a) {
    if (a->kind != host::ArtKind::Text || !a->text) return;
    const std::u16string& w = a->text->story->text;
    texts.push_back(HostString(w.data(), w.size()).Utf8());
  });
  return texts;
}

}  // namespace vexatest
