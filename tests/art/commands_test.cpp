// Script commands of documents with the module running: the notifications
// the host raises for them, the dump, and saving and opening.
#include <gtest/gtest.h>

#include "ArtFixture.h"

namespace arttest {
namespace {

using Commands = ModuleTest;

int Count(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (auto& l : lines) n += l == text ? 1 : 0;
  return n;
}

TEST_F(Commands, RaiseTheNotificationsTheHostWould) {
  struct Case {
    const char* script;
    const char* notification;
  };
  const Case cases[] = {
      {"new-document", "notify: AI Document Opened Notifier"},
      {"add-path 1 2 3 4\nselect-all", "notify: AI Art Selection Changed Notifier"},
      {"select-none", "notify: AI Art Selection Changed Notifier"},
      {"set-layer locked", "notify: AI Document Changed Notifier"},
      {"set-ruler-units 2", "notify: AI Document Ruler Unit Changed Notifier"},
      {"add-font Extra", "notify: AI Font List Changed Notifier"},
  };
  for (const Case& c : cases) {
    const int before = Count(h.Transcript(), c.notification);
    ASSERT_EQ(h.Play(c.script), 0) << c.script;
    EXPECT_EQ(Count(h.Transcript(), c.notification), before + 1) << c.script;
  }
}

// A selected group whose front member is selected but a member behind it is
// not: select-all changes the selection and says so.
TEST_F(Commands, SelectAllNotesEveryMemberItSelects) {
  ArtHandle group = nullptr, back = nullptr, front = nullptr;
  {
    host::NotificationHold hold;
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
    ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, group, &back), kNoErr);
    ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, group, &front), kNoErr);
    ASSERT_EQ(sAIArt->SetArtUserAttr(group, kArtSelected, kArtSelected), kNoErr);
    ASSERT_EQ(sAIArt->SetArtUserAttr(back, kArtSelected, 0), kNoErr);
  }
  const std::string note = "notify: AI Art Selection Changed Notifier";
  const int before = Count(h.Transcript(), note);
  ASSERT_EQ(h.Play("select-all"), 0);
  EXPECT_TRUE(Selected(host::FindArt(back)));
  EXPECT_EQ(Count(h.Transcript(), note), before + 1);
  ASSERT_EQ(h.Play("select-all"), 0);  // nothing left to select
  EXPECT_EQ(Count(h.Transcript(), note), before + 1);
}

TEST_F(Commands, ABuildRaisesEachNotificationOnceAfterItReturns) {
  const auto before = h.Transcript().size();
  BarcodeGeometry g;
  MakeGeometry(g, {Rect(0, 0, 10, -10), Bar(1, 0, -5, 0.5), Bar(2, 0, -5, 0.5), Bar(3, 0, -5, 0.5)});
  ASSERT_EQ(Build(g), 0);
  const std::vector<std::string> all = h.Transcript();
  const std::vector<std::string> after(all.begin() + static_cast<long>(before), all.end());
  EXPECT_EQ(Count(after, "notify: AI Document Changed Notifier"), 1);
  EXPECT_EQ(Count(after, "notify: AI Art Selection Changed Notifier"), 1);
}

TEST_F(Commands, DumpSaveAndOpenShowTheSameDocument) {
  vexatest::TempDir dir;
  const std::string file = dir.path() + "/doc.svg";
  ASSERT_EQ(h.Play("set-view 0 800 1000 0\n"
                   "set-pixel-grid on\n"
                   "add-path closed 0 0 10 0 10 10\n"
                   "set-tag 1.1 QLT_kwdrp_Barcode Parent\n"
                   "expect-dump \"1.1 path 3 closed (0 0) (10 0) (10 10)\"\n"
                   "new-layer Top\n"
                   "set-layer hidden\n"
                   "save " +
                   file +
                   "\n"
                   "close-document\n"
                   "open " +
                   file +
                   "\n"
                   "expect-dump \"layer 1 \\\"Top\\\" hidden unlocked current\"\n"
                   "expect-dump \"2.1 path 3 closed\"\n"
                   "expect-dump \"QLT_kwdrp_Barcode=\\\"Parent\\\"\"\n"
                   "expect-dump \"pixel-grid on\"\n"
                   "dump-document"),
            0);
  expectFailedRun = true;
  EXPECT_NE(h.Play("expect-dump nothing-like-this"), 0);
  EXPECT_NE(h.Play("open " + dir.path() + "/missing.svg"), 0);
}

}  // namespace
}  // namespace arttest
