// Placed and raster images in the host: image files read by their headers,
// the place request that replaces an art, transforms and copies that carry
// the image along, and the order of "all visible objects" with images in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "ImageFiles.h"
#include "Paths.h"
#include "document/Model.h"
#include "sdk/suites/Placed.h"
#include "sdk/suites/Raster.h"

namespace doctest {
namespace {

// Adds the placed, raster and file-path suites, and installs the mounts so Windows-style paths
// reach real files.
class Images : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    const void* table = nullptr;
    ASSERT_EQ(Host().AcquireSuite(kAIPlacedSuite, kAIPlacedSuiteVersion, &table), kNoErr);
    placed = static_cast<const AIPlacedSuite*>(table);
    ASSERT_EQ(Host().AcquireSuite(kAIRasterSuite, kAIRasterSuiteVersion, &table), kNoErr);
    raster = static_cast<const AIRasterSuite*>(table);
    ASSERT_EQ(Host().AcquireSuite(kAIFilePathSuite, kAIFilePathSuiteVersion, &table), kNoErr);
    files = static_cast<const AIFilePathSuite*>(table);
    host::InstallMounts();
  }
  // Writes the bytes to the local file behind windowsPath and returns a path for it, which the
  // caller must Dispose.
  FilePathRef File(const std::string& windowsPath, const std::string& bytes) {
    vexatest::WriteBytes(host::LocalPath(windowsPath), bytes);
    FilePathRef p = nullptr;
    EXPECT_EQ(files->NewFromUtf8(windowsPath.c_str(), &p), kNoErr);
    return p;
  }
  // Replaces art by the file; the new art or null.
  ArtHandle PlaceOver(ArtHandle old, FilePathRef file, int16_t method, SPErr* err) {
    // The method chooses link or embed. The remaining fields start at zero or null, and result is
    // read back after the call.
    PlaceRequest r{kPlaceRequestReplaceArt, old, file, method, 0, 0, nullptr};
    *err = placed->ExecPlaceRequest(&r);
    return r.result;
  }

  const AIPlacedSuite* placed = nullptr;
  const AIRasterSuite* raster = nullptr;
  const AIFilePathSuite* files = nullptr;
};

// Each case either yields a size and type or fails, and the size fields are checked only when
// reading succeeds. The failing cases cover truncated data, a zero width, a segment past the end,
// no frame, text and empty input.
TEST(ImageFiles, PixelSizesComeFromTheHeadersOfPngGifAndJpeg) {
  struct Case {
    const char* name;
    std::string bytes;
    bool read;
    int32_t w, h;
    const char* mime;
  };
  const std::string png = vexatest::PngImage(300, 7, 128);
  const Case cases[] = {
      {"png", png, true, 300, 7, "image/png"},
      {"gif", vexatest::GifHeader(513, 2), true, 513, 2, "image/gif"},
      {"jpeg", vexatest::JpegHeader(640, 480), true, 640, 480, "image/jpeg"},
      {"png cut short", png.substr(0, 20), false, 0, 0, ""},
      {"gif of size 0", vexatest::GifHeader(0, 5), false, 0, 0, ""},
      {"jpeg segment past the end", vexatest::JpegHeader(640, 480).substr(0, 10), false, 0, 0, ""},
      {"jpeg without a frame", std::string("\xFF\xD8\xFF\xD9", 4), false, 0, 0, ""},
      {"text", "plain text, no image", false, 0, 0, ""},
      {"empty", "", false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    host::ImageFileInfo info;
    ASSERT_EQ(host::ReadImageFileInfo(c.bytes, &info), c.read) << c.name;
    if (!c.read) continue;
    EXPECT_EQ(info.width, c.w) << c.name;
    EXPECT_EQ(info.height, c.h) << c.name;
    EXPECT_EQ(info.mime, c.mime) << c.name;
  }
}

TEST_F(Images, APlaceRequestPutsTheFileWhereTheOldArtStood) {
  ArtHandle below = NewPath({{0, 0}, {1, 1}});
  ArtHandle empty = NewArt(kPlacedArt);
  ArtHandle above = NewPath({{0, 0}, {1, 1}});
  FilePathRef png = File("C:\\pics\\a.png", vexatest::PngImage(40, 30, 0));
  SPErr err = 0;
  // The placed art is stacked between above and below, exactly where the replaced art stood.
  ArtHandle linked = PlaceOver(empty, png, kPlaceLink, &err);
  ASSERT_EQ(err, kNoErr);
  ASSERT_NE(linked, nullptr);
  int32_t valid = 1;
  art->ValidArt(empty, &valid);
  EXPECT_EQ(valid, 0) << "the replaced art is gone";
  ArtHandle neighbour = nullptr;
  art->GetArtSibling(above, &neighbour);
  EXPECT_EQ(neighbour, linked);
  art->GetArtSibling(linked, &neighbour);
  EXPECT_EQ(neighbour, below);
  RealRect box{};
  ASSERT_EQ(placed->GetPlacedBoundingBox(linked, &box), kNoErr);
  // The box spans the image's 40 by 30 pixels with y up: left 0, bottom 0, right 40, top 30.
  EXPECT_TRUE(box.left == 0 && box.top == 30 && box.right == 40 && box.bottom == 0);
  FilePathRef link = nullptr;
  ASSERT_EQ(placed->GetPlacedFilePath(linked, &link), kNoErr);
  char text[300];
  ASSERT_EQ(files->GetFullPathUtf8(link, text, sizeof text), kNoErr);
  EXPECT_STREQ(text, "C:\\pics\\a.png");
  files->Dispose(link);

  // Embedding makes a raster with the file's bytes, at the old image's place and scale.
  RealMatrix m{2, 0, 0, 2, 100, 50};
  // The scale of 2 and the move to (100, 50) set on the linked image carry over to the raster made
  // from it.
  ASSERT_EQ(placed->SetPlacedMatrix(linked, &m), kNoErr);
  ArtHandle embedded = PlaceOver(linked, png, kPlaceEmbed, &err);
  ASSERT_EQ(err, kNoErr);
  int16_t type = 0;
  art->GetArtType(embedded, &type);
  EXPECT_EQ(type, kRasterArt);
  RealMatrix got{};
  ASSERT_EQ(raster->GetRasterMatrix(embedded, &got), kNoErr);
  EXPECT_TRUE(got.a == 2 && got.d == 2 && got.tx == 100 && got.ty == 50);
  // The raster holds the same bytes written to a.png, and it still reports a link.
  EXPECT_EQ(host::FindArt(embedded)->image->embedded, vexatest::PngImage(40, 30, 0));
  int32_t hasLink = 0;
  ASSERT_EQ(raster->GetRasterFileLink(embedded, &hasLink), kNoErr);
  EXPECT_EQ(hasLink, 1);

  // Failures change nothing: a missing file, a file that is no image, a path.
  FilePathRef text_file = File("C:\\pics\\notes.txt", "no image here");
  FilePathRef missing = nullptr;
  files->NewFromUtf8("C:\\pics\\missing.png", &missing);
  // Whether the file is missing or holds no image, the call fails and the old art stays valid.
  for (FilePathRef f : {missing, text_file}) {
    EXPECT_NE(PlaceOver(embedded, f, kPlaceLink, &err), embedded);
    EXPECT_NE(err, kNoErr);
    art->ValidArt(embedded, &valid);
    EXPECT_EQ(valid, 1);
  }
  // A path is not an image, so it cannot be replaced: the result is null and the error is
  // kBadParameterErr.
  EXPECT_EQ(PlaceOver(below, png, kPlaceLink, &err), nullptr);
  EXPECT_EQ(err, kBadParameterErr);
  // An image without link information says so.
  ArtHandle bare = NewArt(kPlacedArt);
  EXPECT_EQ(placed->GetPlacedFilePath(bare, &link), kNotFoundErr);
  for (FilePathRef f : {png, text_file, missing}) files->Dispose(f);
}

TEST_F(Images, TransformsCopiesAndBoundsCarryTheImage) {
  // Built through the host model rather than the suites, so bounds and link are set directly; the
  // bounds read left 0, top 10, right 20, bottom 0.
  host::Art* a = host::NewArtObject(*doc, host::ArtKind::Placed);
  a->image->bounds = RealRect{0, 10, 20, 0};
  a->image->link = "C:\\x.png";
  ASSERT_EQ(host::Place(a, kPlaceInsideOnTop, doc->currentLayer->root), kNoErr);
  const ArtHandle h = host::HandleOfArt(a);
  const RealMatrix move{1, 0, 0, 1, 5, -7};
  ASSERT_EQ(transform->TransformArt(h, &move, 1, kTransformObjects), kNoErr);
  RealRect b{};
  ASSERT_EQ(art->GetArtBounds(h, &b), kNoErr);
  // Moving by (5, -7) shifts every edge: left 5, top 10-7=3, right 25, bottom -7.
  EXPECT_TRUE(b.left == 5 && b.top == 3 && b.right == 25 && b.bottom == -7);
  ArtHandle copy = nullptr;
  ASSERT_EQ(art->DuplicateArt(h, kPlaceAbove, h, &copy), kNoErr);
  // The copy keeps the link and the moved matrix.
  EXPECT_EQ(host::FindArt(copy)->image->link, "C:\\x.png");
  EXPECT_EQ(host::FindArt(copy)->image->matrix.tx, 5);
  const RealMatrix huge{1e308, 0, 0, 1e308, 0, 0};
  // Scaling by 1e308 after the earlier move is refused, and the image keeps its matrix.
  EXPECT_EQ(transform->TransformArt(h, &huge, 1, kTransformObjects), kBadParameterErr) << "would leave no finite matrix";
  EXPECT_EQ(a->image->matrix.tx, 5);
}

// "All visible objects": each layer's group, then its contents front to back,
// containers before their members, images and text among them.
TEST_F(Images, AllVisibleObjectsListEachLayersGroupBeforeItsContents) {
  // The added layer's root and its path come last in the list.
  host::Layer& second = host::AddLayer(*doc, "second", false);
  ArtHandle path2 = NewArt(kPathArt, host::HandleOfArt(second.root));
  ArtHandle rasterArt = nullptr;
  {
    // Made in the model and placed on top of the current layer before the group is created, so it
    // ends up behind the group.
    host::Art* r = host::NewArtObject(*doc, host::ArtKind::Raster);
    ASSERT_EQ(host::Place(r, kPlaceInsideOnTop, doc->currentLayer->root), kNoErr);
    rasterArt = host::HandleOfArt(r);
  }
  ArtHandle group = NewArt(kGroupArt);
  ArtHandle text = nullptr;
  ASSERT_EQ(textFrame->NewPointText(kPlaceInsideOnTop, group, kHorizontalText, RealPoint{1, 1}, &text), kNoErr);
  ArtHandle image = NewArt(kPlacedArt, group);
  // Placed last, hidden would come first after the root, but the spec's mask drops hidden art.
  ArtHandle hidden = NewArt(kPlacedArt);
  ASSERT_EQ(art->SetArtUserAttr(hidden, kArtHidden, kArtHidden), kNoErr);
  MatchingArtSpec spec{kAnyArt, kArtHidden, 0};
  ArtHandle* list = nullptr;
  int32_t count = 0;
  ASSERT_EQ(matching->GetMatchingArt(&spec, 1, &list, &count), kNoErr);
  const std::vector<ArtHandle> got(list, list + count);
  memory->MdMemoryDisposeHandle(list);
  // Inside the group the newer image comes before the text, and the raster follows the group
  // because it was placed earlier.
  const std::vector<ArtHandle> expected{Root(), group, image, text, rasterArt, host::HandleOfArt(second.root), path2};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace doctest
