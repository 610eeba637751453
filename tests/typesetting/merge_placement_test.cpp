// Putting field values into template objects on the headless host: moves
// (and none at a zero offset), text with escapes in both data-file
// encodings, fitting, images into a frame's area, relinking placed images
// and replacing rasters by every form a value can take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FitFixture.h"
#include "ImageFiles.h"
#include "core/VexaGlobals.h"
#include "document/Dump.h"
#include "document/Model.h"
#include "sdk/suites/CharacterEncoding.h"
#include "typesetting/LeftOutReport.h"
#include "typesetting/MergePlacement.h"

namespace fittest {
namespace {

constexpr const char* kDataFile = "C:\\data\\list.txt";

class MergePlacement : public FitTest {
 public:
  void SetUp() override {
    FitTest::SetUp();
    gVexaGlobals->textAutoAdjust = 0;
    gVexaGlobals->dataFileEncoding = kEncodingUtf8;
    gVexaGlobals->imageWarningShown = 0;
  }
  // An image file at a Windows path on drive C:.
  void Image(const std::string& windowsPath, uint32_t w, uint32_t h) {
    std::string local = h_local(windowsPath);
    vexatest::WriteBytes(local, vexatest::PngImage(w, h, 0));
  }
  std::string h_local(const std::string& windowsPath) {
    std::string rest = windowsPath.substr(3);
    for (char& c : rest)
      if (c == '\\') c = '/';
    return h->profileDir() + "/drive_c/" + rest;
  }
  // Plays one line that adds art and returns the new art (frontmost).
  ArtHandle Add(const std::string& line) {
    EXPECT_EQ(Play(line), 0) << line;
    return HandleAt("1.1");
  }
  host::Art* A(ArtHandle a) { return host::FindArt(a); }
  RealRect Bounds(ArtHandle a) {
    RealRect r{};
    EXPECT_TRUE(host::ArtBounds(A(a), &r));
    return r;
  }
  int LayerCount() {
    int n = 0;
    for (host::Art* c = host::CurrentDocument()->currentLayer->root->firstChild; c; c = c->next) ++n;
    return n;
  }
  std::u16string StoryText(ArtHandle a) { return A(a)->text->story->text; }
};

void ExpectRect(const RealRect& r, double left, double top, double right, double bottom, const std::string& why) {
  EXPECT_NEAR(r.left, left, 1e-9) << why;
  EXPECT_NEAR(r.top, top, 1e-9) << why;
  EXPECT_NEAR(r.right, right, 1e-9) << why;
  EXPECT_NEAR(r.bottom, bottom, 1e-9) << why;
}

// --- moves

TEST_F(MergePlacement, AZeroOffsetMovesNothingAndCallsNoTransform) {
  Image("C:\\old\\a.png", 30, 20);
  const ArtHandle path = Add("add-path 10 10 50 10 50 40");
  ASSERT_EQ(Play("set-paint 1.1 fill gradient 10 10"), 0);
  const ArtHandle point = Add("add-point-text 60 60 \"point\"");
  const ArtHandle area = Add("add-area-text 20 180 120 130 \"area\"");
  const ArtHandle onPath = Add("add-path-text \"on a path\" 20 100 80 100 140 120");
  const ArtHandle placed = Add("add-placed-image C:\\old\\a.png 200 150");
  const ArtHandle raster = Add("add-raster-image C:\\old\\a.png 200 50");
  const auto before = host::DumpDocument(*host::CurrentDocument());
  ClearLog();
  Call([&] {
    EXPECT_EQ(MoveArtBy(path, 0, 0), 0);
    for (ArtHandle t : {point, area, onPath}) EXPECT_EQ(SetTextFrameText(t, nullptr, 0, 0, nullptr), 0);
    EXPECT_EQ(ReplacePlacedImage(placed, nullptr, kDataFile, 0, 0), 0);
    EXPECT_EQ(ReplaceRasterImage(raster, "", kDataFile, 0, 0), 0);
  });
  EXPECT_EQ(Count("TransformArt.TransformArt"), 0);
  EXPECT_EQ(Count("Path.SetPathSegments"), 0);
  EXPECT_EQ(Count("PathStyle.SetPathStyle"), 0);
  EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), before);
}

TEST_F(MergePlacement, EveryKindMovesRightAndDownWithItsOwnOptionBits) {
  Image("C:\\old\\a.png", 30, 20);
  const ArtHandle path = Add("add-path 10 10 50 10 50 40");
  const ArtHandle point = Add("add-point-text 60 60 \"point\"");
  const ArtHandle placed = Add("add-placed-image C:\\old\\a.png 200 150");
  const ArtHandle raster = Add("add-raster-image C:\\old\\a.png 200 50");
  const ArtHandle area = Add("add-area-text 20 180 120 130 \"area\"");
  const RealRect pathBefore = Bounds(path), placedBefore = Bounds(placed), rasterBefore = Bounds(raster);
  const RealPoint anchorBefore{A(point)->text->matrix.tx, A(point)->text->matrix.ty};
  const PathSegment frameBefore = host::FramePathOf(*A(area)->text)->path->segments[0];
  ClearLog();
  Call([&] {
    EXPECT_EQ(MoveArtBy(path, 10, 5), 0);
    EXPECT_EQ(SetTextFrameText(point, nullptr, 10, 5, nullptr), 0);
    EXPECT_EQ(SetTextFrameText(area, nullptr, 10, 5, nullptr), 0);
    EXPECT_EQ(ReplacePlacedImage(placed, nullptr, kDataFile, 10, 5), 0);
    EXPECT_EQ(ReplaceRasterImage(raster, nullptr, kDataFile, 10, 5), 0);
  });
  ExpectRect(Bounds(path), pathBefore.left + 10, pathBefore.top - 5, pathBefore.right + 10, pathBefore.bottom - 5, "path");
  ExpectRect(Bounds(placed), placedBefore.left + 10, placedBefore.top - 5, placedBefore.right + 10,
             placedBefore.bottom - 5, "placed");
  ExpectRect(Bounds(raster), rasterBefore.left + 10, rasterBefore.top - 5, rasterBefore.right + 10,
             rasterBefore.bottom - 5, "raster");
  EXPECT_EQ(A(point)->text->matrix.tx, anchorBefore.x + 10);
  EXPECT_EQ(A(point)->text->matrix.ty, anchorBefore.y - 5);
  // Area text moves its path's points directly: no transform call for it.
  const PathSegment frameAfter = host::FramePathOf(*A(area)->text)->path->segments[0];
  EXPECT_EQ(frameAfter.p.x, frameBefore.p.x + 10);
  EXPECT_EQ(frameAfter.p.y, frameBefore.p.y - 5);
  EXPECT_EQ(frameAfter.in.y, frameBefore.in.y - 5);
  std::vector<std::string> flags;
  for (const std::string& v : Values("TransformArt.TransformArt")) flags.push_back(v.substr(v.find("flags")));
  EXPECT_EQ(flags, (std::vector<std::string>{"flags 0x6F", "flags 0xD", "flags 0x1", "flags 0x1"}));
}

// Paint moved with points moved directly ends where the host's own move
// (with its paint bits) puts it; the gradient per the host's version.
TEST_F(MergePlacement, PaintOriginsFollowAPathMovedByItsPoints) {
  const ArtHandle byHost = Add("add-path closed 10 10 90 10 90 60 10 60");
  ASSERT_EQ(Play("set-paint 1.1 fill gradient 10 10\nset-paint 1.1 stroke pattern 10 60"), 0);
  const ArtHandle byPoints = Add("add-path closed 10 10 90 10 90 60 10 60");
  ASSERT_EQ(Play("set-paint 1.1 fill gradient 10 10\nset-paint 1.1 stroke pattern 10 60"), 0);
  gVexaGlobals->hostMajorVersion = 17;
  Call([&] {
    EXPECT_EQ(MoveArtBy(byHost, 12, 7), 0);
    host::TransformArtTree(A(byPoints), RealMatrix{1, 0, 0, 1, 12, -7});
    EXPECT_EQ(ShiftPaintOrigins(byPoints, 12, 7), 0);
  });
  const PathStyle &h1 = A(byHost)->path->style, &p1 = A(byPoints)->path->style;
  EXPECT_EQ(p1.fill.color.origin.x, 22);
  EXPECT_EQ(p1.fill.color.origin.y, 3);
  EXPECT_EQ(h1.fill.color.origin.x, p1.fill.color.origin.x);
  EXPECT_EQ(h1.fill.color.origin.y, p1.fill.color.origin.y);
  // The pattern's tiles went 12 right and 7 down with the path (y counted down).
  EXPECT_EQ(p1.stroke.color.matrix.tx, 22);
  EXPECT_EQ(p1.stroke.color.matrix.ty, -60 + 7);
  EXPECT_EQ(h1.stroke.color.matrix.tx, p1.stroke.color.matrix.tx);
  EXPECT_EQ(h1.stroke.color.matrix.ty, p1.stroke.color.matrix.ty);

  struct Version {
    int major;
    bool inMatrix;
  };
  for (const Version& v : {Version{8, true}, Version{7, true}, Version{80, true}, Version{17, false}, Version{9, false}}) {
    const ArtHandle p = Add("add-path closed 10 10 90 10 90 60 10 60");
    ASSERT_EQ(Play("set-paint 1.1 fill gradient 10 10"), 0);
    gVexaGlobals->hostMajorVersion = v.major;
    Call([&] { EXPECT_EQ(ShiftPaintOrigins(p, 3, 4), 0); });
    const HostColor& c = A(p)->path->style.fill.color;
    EXPECT_EQ(c.matrix.tx, v.inMatrix ? 13 : 10) << v.major;
    EXPECT_EQ(c.matrix.ty, v.inMatrix ? 6 : 10) << v.major;
    EXPECT_EQ(c.origin.x, v.inMatrix ? 10 : 13) << v.major;
    EXPECT_EQ(c.origin.y, v.inMatrix ? 10 : 6) << v.major;
  }
  // Plain paint is not written back.
  const ArtHandle grey = Add("add-path 1 1 2 2");
  ClearLog();
  Call([&] { EXPECT_EQ(ShiftPaintOrigins(grey, 3, 4), 0); });
  EXPECT_EQ(Count("PathStyle.SetPathStyle"), 0);
}

// --- text

TEST_F(MergePlacement, TextReplacesTheFramesTextWithEscapesDecodedInEitherEncoding) {
  struct Mode {
    const char* value;
    int32_t encoding;
    std::u16string expected;
  };
  const char* escaped = "A<8140>B<TAB>C<;note>\xE6\x97\xA5";
  // A comment runs to its first ">", also when a code stands inside it.
  const char* codeInComment = "<;x <8140> y>Z";
  const Mode modes[] = {{escaped, kEncodingUtf8, u"A<8140>B\tC\u65E5"},
                        {escaped, kEncodingShiftJis, u"A\u3000B\tC\u65E5"},
                        {codeInComment, kEncodingUtf8, u" y>Z"},
                        {codeInComment, kEncodingShiftJis, u" y>Z"},
                        {"<8140;<TAB>>x", kEncodingShiftJis, u"\u3000>x"}};
  const char* frames[] = {"add-area-text 20 180 220 130 \"old text\"", "add-point-text 60 60 \"old text\"",
                          "add-path-text \"old text\" 20 100 80 100 140 120"};
  for (const Mode& m : modes) {
    for (const char* f : frames) {
      SCOPED_TRACE(std::string(f) + " " + m.value + " encoding " + std::to_string(m.encoding));
      const ArtHandle t = Add(f);
      gVexaGlobals->dataFileEncoding = m.encoding;
      Call([&] { EXPECT_EQ(SetTextFrameText(t, m.value, 0, 0, nullptr), 0); });
      EXPECT_TRUE(StoryText(t) == m.expected);
    }
  }
}

TEST_F(MergePlacement, TextIsCutAtTheBufferLimitBetweenCharacters) {
  const ArtHandle t = Add("add-area-text 20 180 220 130 \"old\"");
  const std::string longText(70000, 'x');
  Call([&] { EXPECT_EQ(SetTextFrameText(t, longText.c_str(), 0, 0, nullptr), 0); });
  EXPECT_EQ(StoryText(t).size(), static_cast<size_t>(kMaxFrameTextUnits));
  // A pair of surrogates at the limit is left out whole.
  const std::string pair = std::string(kMaxFrameTextUnits - 1, 'y') + "\xF0\x9F\x98\x80" + "z";
  Call([&] { EXPECT_EQ(SetTextFrameText(t, pair.c_str(), 0, 0, nullptr), 0); });
  EXPECT_EQ(StoryText(t).size(), static_cast<size_t>(kMaxFrameTextUnits - 1));
  EXPECT_EQ(StoryText(t).back(), u'y');
  // Without the buffer the old text stays and the failure is reported.
  char16_t* buffer = gVexaGlobals->wideTextBuffer;
  gVexaGlobals->wideTextBuffer = nullptr;
  ResultCode r = 0;
  Call([&] { r = SetTextFrameText(t, "new", 0, 0, nullptr); });
  gVexaGlobals->wideTextBuffer = buffer;
  EXPECT_EQ(r, kOutOfMemoryErr);
  EXPECT_EQ(StoryText(t).size(), static_cast<size_t>(kMaxFrameTextUnits - 1));
}

TEST_F(MergePlacement, TextIsFittedOnlyWhenAutoAdjustIsOnAndTheAssignmentAsksForIt) {
  gVexaGlobals->textFit.trackingMin = -100;
  gVexaGlobals->textFit.trackingMax = 100;
  const TextFitSpec noFit{-1, -100, 100, 1.2, 0};
  const TextFitSpec tracking{0, -100, 100, 1.2, 0};
  struct Case {
    const char* name;
    int autoAdjust;
    const TextFitSpec* spec;
    bool fitted;
  };
  const Case cases[] = {
      {"auto-adjust off", 0, &tracking, false},
      {"no fit part", 1, &noFit, false},
      {"fit part", 1, &tracking, true},
      {"global settings", 1, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ArtHandle t = Add("add-area-text 20 180 220 130 \"old\"");
    gVexaGlobals->textAutoAdjust = c.autoAdjust;
    ClearLog();
    Call([&] { EXPECT_EQ(SetTextFrameText(t, "a short text", 0, 0, c.spec), 0); });
    EXPECT_EQ(Count("ATECharFeatures.SetTracking") > 0, c.fitted);
  }
}

// --- an image into a placeholder frame's area

TEST_F(MergePlacement, ImagesAreScaledIntoTheFramesAreaByItsJustification) {
  Image("C:\\data\\square.png", 400, 400);
  Image("C:\\data\\wide.png", 400, 50);
  struct Case {
    const char* name;
    const char* frame;  // area: left top right bottom
    const char* justification;
    const char* file;
    double dx, dy;
    RealRect expected;
  };
  const Case cases[] = {
      // The frame's shorter side decides: 400 x 400 into 100 x 50 is 0.125.
      {"left", "20 180 120 130", "left", "square.png", 0, 0, {20, 180, 70, 130}},
      {"centre", "20 180 120 130", "center", "square.png", 0, 0, {45, 180, 95, 130}},
      {"right", "20 180 120 130", "right", "square.png", 0, 0, {70, 180, 120, 130}},
      {"stretched", "20 180 120 130", "justify-all", "square.png", 0, 0, {20, 180, 120, 130}},
      {"tall, right", "20 180 70 80", "right", "square.png", 0, 0, {20, 130, 70, 80}},
      {"offset", "20 180 120 130", "left", "square.png", 30, 40, {50, 140, 100, 90}},
      // Held to the longer side too, so it stays inside the frame.
      {"wider than the frame", "20 180 120 130", "left", "wide.png", 0, 0, {20, 180, 120, 167.5}},
  };
  for (int16_t placedType : {0, 2}) {
    ASSERT_EQ(Play("image-rules " + std::to_string(placedType)), 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " placed type " + std::to_string(placedType));
      const ArtHandle frame = Add(std::string("add-area-text ") + c.frame + " \"placeholder\"");
      ASSERT_EQ(Play(std::string("set-justification 1.1 ") + c.justification), 0);
      ASSERT_EQ(Play("set-tag 1.1 QLT_kwdrp_Assign_L \"<2>\""), 0);
      ResultCode r = -2;
      Call([&] { r = PlaceImageForTextFrame(frame, c.file, kDataFile, c.dx, c.dy); });
      ASSERT_EQ(r, 0);
      host::Art* image = host::CurrentDocument()->currentLayer->root->firstChild;
      ASSERT_EQ(image->kind, host::ArtKind::Placed);
      EXPECT_EQ(image->next, A(frame)) << "directly above the frame";
      EXPECT_EQ(image->image->link, std::string("C:\\data\\") + c.file);
      EXPECT_EQ(image->image->placedType, placedType);
      ExpectRect(Bounds(host::HandleOfArt(image)), c.expected.left, c.expected.top, c.expected.right,
                 c.expected.bottom, c.name);
      // Upright: the picture's top row at the top.
      RealPoint corners[4];
      host::ImageCorners(*image->image, corners);
      const RealPoint topRow = placedType == 0 ? corners[0] : corners[3];
      EXPECT_NEAR(topRow.y, c.expected.top, 1e-9);
      ASSERT_NE(image->FindTag("QLT_kwdrp_Assign_L"), nullptr);
      EXPECT_EQ(image->FindTag("QLT_kwdrp_Assign_L")->value, "<2>");
    }
  }
}

TEST_F(MergePlacement, AnImageForPointTextStandsAtItsAnchorUnscaled) {
  Image("C:\\data\\pic.png", 40, 30);
  const ArtHandle frame = Add("add-point-text 60 70 \"placeholder\"");
  Call([&] { EXPECT_EQ(PlaceImageForTextFrame(frame, "pic.png", kDataFile, 5, 10), 0); });
  ExpectRect(Bounds(HandleAt("1.1")), 65, 60, 105, 30, "point text");
}

TEST_F(MergePlacement, AnImageFileIsFoundByEveryFormOfTheValue) {
  Image("C:\\data\\bare.png", 10, 10);
  Image("C:\\data\\imgs\\rel.png", 10, 10);
  Image("C:\\other\\abs.png", 10, 10);
  vexatest::WriteBytes(h_local("C:\\data\\notimage.png"), "plain text");
  struct Case {
    const char* value;
    ResultCode result;
    const char* link;  // of the new image; null: none made
    const char* told;  // why the run's report names it, if it does
  };
  const Case cases[] = {
      {"bare.png", 0, "C:\\data\\bare.png", nullptr},
      {"imgs\\rel.png", 0, "C:\\data\\imgs\\rel.png", nullptr},
      {"..\\other\\abs.png", 0, "C:\\other\\abs.png", nullptr},
      {"C:\\other\\abs.png", 0, "C:\\other\\abs.png", nullptr},
      // "/" separates as "\\" does.
      {"imgs/rel.png", 0, "C:\\data\\imgs\\rel.png", nullptr},
      {"x/../imgs/rel.png", 0, "C:\\data\\imgs\\rel.png", nullptr},
      {"C:/other/abs.png", 0, "C:\\other\\abs.png", nullptr},
      {"missing.png", -1, nullptr, "」が見つかりません。"},
      {"C:\\other\\missing.png", -1, nullptr, "」が見つかりません。"},
      {"notimage.png", -1, nullptr, "」を配置できませんでした（PARM）。"},
      {"", 0, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const ArtHandle frame = Add("add-area-text 20 180 120 130 \"placeholder\"");
    const int before = LayerCount();
    ResultCode r = -2;
    StartLeftOutReport();
    Call([&] { r = PlaceImageForTextFrame(frame, c.value, kDataFile, 0, 0); });
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(LeftOutReportText(), c.told == nullptr ? std::string()
                                                     : "次のバーコードと画像はページに入れられませんでした。\n・画像ファイル「" +
                                                           std::string(c.value) + c.told);
    EXPECT_EQ(LayerCount(), before + (c.link ? 1 : 0)) << "nothing but the image is left";
    if (c.link) {
      EXPECT_EQ(A(HandleAt("1.1"))->image->link, c.link);
    }
  }
}

// --- relinking placed images and replacing rasters

TEST_F(MergePlacement, PlacedImagesAreRelinkedByTheImageFileRules) {
  Image("C:\\old\\a.png", 20, 10);
  Image("C:\\old\\b.png", 40, 20);
  Image("C:\\data\\imgs\\c.png", 40, 20);
  Image("C:\\other\\d.png", 40, 20);
  vexatest::WriteBytes(h_local("C:\\old\\notimage.png"), "plain text");
  struct Case {
    const char* image;  // add-placed-image's FILE
    const char* value;
    ResultCode result;
    const char* link;  // afterwards
  };
  const Case cases[] = {
      // A bare name is looked for beside the old link, not in the data folder.
      {"C:\\old\\a.png", "b.png", 0, "C:\\old\\b.png"},
      {"C:\\old\\a.png", "imgs\\c.png", 0, "C:\\data\\imgs\\c.png"},
      {"C:\\old\\a.png", "..\\other\\d.png", 0, "C:\\other\\d.png"},
      {"C:\\old\\a.png", "C:\\other\\d.png", 0, "C:\\other\\d.png"},
      // With "/" it is a path from the data folder, not a name beside the old link.
      {"C:\\old\\a.png", "x/../imgs/c.png", 0, "C:\\data\\imgs\\c.png"},
      {"C:\\old\\a.png", "C:/other/d.png", 0, "C:\\other\\d.png"},
      {"none", "imgs/c.png", 0, "C:\\data\\imgs\\c.png"},
      {"C:\\old\\a.png", "c.png", -1, "C:\\old\\a.png"},
      {"C:\\old\\a.png", "C:\\other\\missing.png", -1, "C:\\old\\a.png"},
      {"C:\\old\\a.png", "notimage.png", -1, "C:\\old\\a.png"},
      {"none", "b.png", kResultNoLinkInfo, ""},
      {"none", "C:\\other\\d.png", 0, "C:\\other\\d.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.image) + " <- " + c.value);
    const ArtHandle placed = Add(std::string("add-placed-image ") + c.image + " 100 150");
    ASSERT_EQ(Play("set-tag 1.1 QLT_kwdrp_Assign_L \"<3>\"\nset-tag 1.1 count 7 integer"), 0);
    const RealMatrix before = A(placed)->image->matrix;
    const int count = LayerCount();
    ResultCode r = -2;
    Call([&] { r = ReplacePlacedImage(placed, c.value, kDataFile, 10, 5); });
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(LayerCount(), count) << "the temporary path is gone";
    host::Art* now = A(HandleAt("1.1"));
    ASSERT_EQ(now->kind, host::ArtKind::Placed);
    EXPECT_EQ(now->image->link, c.link);
    ASSERT_NE(now->FindTag("QLT_kwdrp_Assign_L"), nullptr);
    EXPECT_EQ(now->FindTag("QLT_kwdrp_Assign_L")->value, "<3>");
    if (c.result == 0) {
      EXPECT_EQ(A(placed), nullptr) << "the old image was replaced";
      EXPECT_EQ(now->FindTag("count"), nullptr) << "only string tags are carried over";
      EXPECT_EQ(now->image->matrix.tx, before.tx + 10);
      EXPECT_EQ(now->image->matrix.ty, before.ty - 5);
    } else {
      EXPECT_EQ(now, A(placed)) << "a failed relink leaves the image as it was";
      EXPECT_EQ(now->image->matrix.tx, before.tx);
    }
  }
}

TEST_F(MergePlacement, RastersAreEmbeddedAndWarnOncePerRunWithoutALink) {
  Image("C:\\old\\a.png", 20, 10);
  Image("C:\\old\\b.png", 40, 20);
  vexatest::WriteBytes(h_local("C:\\old\\notimage.png"), "plain text");
  const ArtHandle linked = Add("add-raster-image C:\\old\\a.png 100 150");
  ResultCode r = -2;
  Call([&] { r = ReplaceRasterImage(linked, "b.png", kDataFile, 0, 0); });
  EXPECT_EQ(r, 0);
  host::Art* now = A(HandleAt("1.1"));
  ASSERT_EQ(now->kind, host::ArtKind::Raster);
  EXPECT_EQ(now->image->embedded, vexatest::PngImage(40, 20, 0));
  EXPECT_EQ(now->image->link, "C:\\old\\b.png");
  // A failed replacement stops the run as "LiNF" too.
  Call([&] { r = ReplaceRasterImage(HandleAt("1.1"), "notimage.png", kDataFile, 0, 0); });
  EXPECT_EQ(r, kResultNoLinkInfo);
  EXPECT_EQ(Count("User.WarningAlert"), 1);

  const ArtHandle unlinked = Add("add-raster-image C:\\old\\a.png 100 50 unlinked");
  ClearLog();
  for (int i = 0; i < 2; ++i) {
    Call([&] { r = ReplaceRasterImage(unlinked, "b.png", kDataFile, 0, 0); });
    EXPECT_EQ(r, kResultNoLinkInfo);
  }
  EXPECT_EQ(Count("User.WarningAlert"), 0) << "shown once in this run already";
  // The next run clears the flag and warns again.
  gVexaGlobals->imageWarningShown = 0;
  Call([&] { r = ReplaceRasterImage(unlinked, "b.png", kDataFile, 0, 0); });
  EXPECT_EQ(r, kResultNoLinkInfo);
  EXPECT_EQ(Count("User.WarningAlert"), 1);
  EXPECT_TRUE(h->TranscriptHas("配置画像を開くことができません。"));
  // A missing file is -1 and no warning.
  ClearLog();
  gVexaGlobals->imageWarningShown = 0;
  Call([&] { r = ReplaceRasterImage(unlinked, "C:\\old\\missing.png", kDataFile, 0, 0); });
  EXPECT_EQ(r, -1);
  EXPECT_EQ(Count("User.WarningAlert"), 0);
}

}  // namespace
}  // namespace fittest
