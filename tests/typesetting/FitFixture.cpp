#include "FitFixture.h"

#include <fstream>
#include <sstream>

#include "Documents.h"
#include "Text.h"
#include "core/DialogHelpers.h"
#include "dialogs/Controls.h"
#include "document/Dump.h"
#include "document/TextLayout.h"
#include "vexawin_control.h"

namespace fittest {

// Tests that try several frames start afresh for each: SetUp and TearDown
// may run again inside a test.
void FitTest::SetUp() {
  TearDown();
  h = std::make_unique<vexatest::ModuleHost>();
  ASSERT_EQ(Play("new-document 320 200"), 0);
}

void FitTest::TearDown() {
  if (h == nullptr) return;
  const std::vector<std::string> left = h->Quit();
  EXPECT_TRUE(left.empty()) << left.front();
  h.reset();
}

int FitTest::Play(const std::string& script) { return h->Play(script); }

void FitTest::Write(const std::string& windowsPath, const std::string& bytes) {
  std::string local;
  ASSERT_TRUE(VexaWin_ToLocalPath(windowsPath, local)) << windowsPath;
  std::ofstream(local, std::ios::binary | std::ios::trunc) << bytes;
}

void FitTest::Call(const std::function<void()>& work) { h->host().RunTopLevel(work); }

host::Art* FitTest::ArtAt(const std::string& position) {
  host::Art* a = host::ArtAtPosition(*host::CurrentDocument(), position);
  EXPECT_NE(a, nullptr) << position;
  return a;
}

ArtHandle FitTest::HandleAt(const std::string& position) { return host::HandleOfArt(ArtAt(position)); }

host::Story& FitTest::StoryAt(const std::string& position) { return *ArtAt(position)->text->story; }

bool FitTest::Fits(const std::string& position) {
  host::Art* a = ArtAt(position);
  host::EnsureComposed(*a->text);
  const host::Story& s = *a->text->story;
  int32_t shown = 0;
  for (const auto& line : s.lines) {
    std::string utf8;
    host::Utf16ToUtf8(s.text.substr(static_cast<size_t>(line.first), static_cast<size_t>(line.second - line.first)),
                      &utf8);
    shown += static_cast<int32_t>(utf8.size());
  }
  return shown == Target(s);
}

void FitTest::SetAll(const std::string& position, const std::function<void(host::CharAttrs&)>& change) {
  host::Art* a = ArtAt(position);
  host::Story& s = *a->text->story;
  s.ModifyAttrs(0, static_cast<int32_t>(s.text.size()), change);
  host::MarkTextChanged(a);
}

std::vector<std::string> FitTest::Values(const std::string& call) {
  std::vector<std::string> out;
  for (const std::string& line : h->host().CallLog())
    if (line.rfind(call + " ", 0) == 0) out.push_back(line.substr(call.size() + 1));
  return out;
}

void FitTest::ClearLog() {
  h->host().KeepCallLog(false);
  h->host().KeepCallLog(true);
}

int FitTest::Count(const std::string& call) {
  int n = 0;
  for (const std::string& line : h->host().CallLog())
    if (line == call || line.rfind(call + " ", 0) == 0) ++n;
  return n;
}

int32_t Target(const host::Story& s) {
  std::u16string text = s.text;
  if (!text.empty() && text.back() == u'\r') text.pop_back();
  std::string utf8;
  host::Utf16ToUtf8(text, &utf8);
  int32_t crs = 0;
  for (char16_t u : text) crs += u == u'\r';
  return static_cast<int32_t>(utf8.size()) - crs;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "(missing)";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> ListRows(CWnd* list) {
  auto* box = static_cast<CListBox*>(list);
  std::vector<std::string> rows;
  for (int i = 0; i < box->GetCount(); ++i) {
    CString s;
    box->GetText(i, s);
    char utf8[600];
    CStringToUtf8(s, utf8, sizeof utf8);
    rows.push_back(utf8);
  }
  return rows;
}

host::Art* LocElementOf(host::Art* group) {
  host::Art* loc = nullptr;
  host::WalkArt(group->firstChild, [&](host::Art* a) {
    const host::Tag* t = a->FindTag("QLT_kwdrp_Barcode");
    if (t != nullptr && t->value == "Loc") loc = a;
  });
  return loc;
}

}  // namespace fittest
