// Each EAN/UPC kind from its data check and builder through BuildBarcodeArt
// into one tagged group at the default place of the view, saved as SVG,
// rendered as a browser shows it and read by ZXing and ZBar; the reopened file
// holds the same barcode. What a hidden or locked layer and a transparent
// background do.
#include <gtest/gtest.h>

#include "DispatchFixture.h"
#include "document/Dump.h"

namespace dispatchtest {
namespace {

struct EndToEndCase {
  int kind;  // index into kKindCases
  const char* addOn;
};
void PrintTo(const EndToEndCase& c, std::ostream* os) { *os << kKindCases[c.kind].name << " + '" << c.addOn << "'"; }

class EndToEnd : public DocumentTest, public ::testing::WithParamInterface<EndToEndCase> {};

TEST_P(EndToEnd, BuildsAtTheDefaultPlaceSavesRendersAndReads) {
  const KindCase& k = kKindCases[GetParam().kind];
  const std::string addOn = GetParam().addOn;
  Params_EANUPC* r = UseKind(KindOf(k));
  vexatest::SetLengthPrefixed(r->addOnData, addOn);
  {
    host::NotificationHold hold;
    char check[2];
    ASSERT_EQ(eanupc::CheckData(KindOf(k), r, check), 1);
    ASSERT_EQ(eanupc::CreateBarcode(KindOf(k), r, nullptr), 0);
  }
  const auto groups = BarcodeGroups();
  ASSERT_EQ(groups.size(), 1u);
  const Placement p = PlacementOf(LocOf(groups[0]));
  EXPECT_EQ(p.x, 400);
  EXPECT_EQ(p.y, 680);
  EXPECT_EQ(p.degrees, 0);

  vexatest::TempDir dir;
  const Reading reading = SaveAndRead(h, dir.path(), k);
  EXPECT_EQ(reading.zxing, ExpectedZXing(k, addOn));
  EXPECT_EQ(reading.zbar, ExpectedZBar(k, addOn));

  // The reopened file: the same tree with the same tags, and the tags give
  // back the record that wrote them. (The file keeps no selection.)
  ASSERT_EQ(h.Play("select-none"), 0);
  const std::vector<std::string> saved = host::DumpDocument(Doc());
  ASSERT_EQ(h.Play("open " + dir.path() + "/barcode.svg"), 0);
  EXPECT_EQ(host::DumpDocument(Doc()), saved);
  const auto reopened = BarcodeGroups();
  ASSERT_EQ(reopened.size(), 1u);
  Params_EANUPC* back = OtherRecord(KindOf(k));
  {
    host::NotificationHold hold;
    ASSERT_EQ(eanupc::ReadParamTags(KindOf(k), host::HandleOfArt(reopened[0]), back), 0);
  }
  EXPECT_EQ(vexatest::DescribeRecord(*back), vexatest::DescribeRecord(*r));
}

const EndToEndCase kEndToEndCases[] = {
    {0, ""}, {0, "12"}, {0, "12345"}, {1, ""}, {1, "05"}, {1, "24680"},
    {2, ""}, {2, "34"}, {2, "51234"}, {3, ""}, {3, "99"}, {3, "00000"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EndToEnd, ::testing::ValuesIn(kEndToEndCases),
                         [](const ::testing::TestParamInfo<EndToEndCase>& i) {
                           std::string name = kKindCases[i.param.kind].name;
                           if (*i.param.addOn) name += std::string("_") + i.param.addOn;
                           return name;
                         });

using Layers = DocumentTest;

TEST_F(Layers, AHiddenOrLockedLayerGetsNothing) {
  for (const char* state : {"hidden", "locked"}) {
    SCOPED_TRACE(state);
    ASSERT_EQ(h.Play(std::string("new-document\nset-layer ") + state), 0);
    Params_EANUPC* r = UseKind(kEANUPCKinds[0]);
    host::NotificationHold hold;
    char check[2];
    ASSERT_EQ(eanupc::CheckData(kEANUPCKinds[0], r, check), 1);
    EXPECT_EQ(eanupc::CreateBarcode(kEANUPCKinds[0], r, nullptr), kResultLayerLocked);
    EXPECT_EQ(Doc().currentLayer->root->firstChild, nullptr);
  }
}

TEST_F(Layers, ATransparentBackgroundKeepsItsRectangleWithoutFill) {
  for (int32_t transparent : {0, 1}) {
    SCOPED_TRACE(transparent);
    ASSERT_EQ(h.Play("new-document"), 0);
    const EANUPCKind& kind = kEANUPCKinds[3];
    Params_EANUPC* r = UseKind(kind);
    r->transparentBackground = transparent;
    {
      host::NotificationHold hold;
      char check[2];
      ASSERT_EQ(eanupc::CheckData(kind, r, check), 1);
      ASSERT_EQ(eanupc::CreateBarcode(kind, r, nullptr), 0);
    }
    const auto groups = BarcodeGroups();
    ASSERT_EQ(groups.size(), 1u);
    const host::Art* background = LocOf(groups[0]);
    ASSERT_NE(background, nullptr);
    ASSERT_TRUE(background->path);
    EXPECT_EQ(background->path->segments.size(), 4u);
    EXPECT_TRUE(background->path->closed);
    EXPECT_EQ(background->path->style.fillPaint, transparent == 0);
  }
}

}  // namespace
}  // namespace dispatchtest
