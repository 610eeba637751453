// A host without the module, with one new document, and the suite tables as
// the module would acquire them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Documents.h"
#include "Host.h"
#include "HostFixture.h"
#include "sdk/SuitePointers.h"

namespace doctest {

// Each test built on this fixture gets its own Host with its profile in a temporary directory,
// every suite table below acquired from that host, and a new 1000 by 800 document in doc. gtest
// runs SetUp again for every test.
class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Options options;
    // The profile goes into dir_, which is declared before host_, so it is created first and
    // destroyed after the host.
    options.profileDir = dir_.path();
    options.echo = false;
    host_ = std::make_unique<host::Host>(options);
    // Get asserts inside a void helper, so a failed acquisition marks the test failed and leaves
    // that pointer null, yet the remaining Get calls and the document creation still run.
    Get(kAIArtSuite, kAIArtSuiteVersion, &art);
    Get(kAILayerSuite, kAILayerSuiteVersion, &layers);
    Get(kAIPathSuite, kAIPathSuiteVersion, &path);
    Get(kAIPathStyleSuite, kAIPathStyleSuiteVersion, &style);
    Get(kAITagSuite, kAITagSuiteVersion, &tags);
    Get(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion, &matching);
    Get(kAIMdMemorySuite, kAIMdMemorySuiteVersion, &memory);
    Get(kAITextFrameSuite, kAITextFrameSuiteVersion, &textFrame);
    Get(kAIFontSuite, kAIFontSuiteVersion, &fonts);
    Get(kAITransformArtSuite, kAITransformArtSuiteVersion, &transform);
    Get(kAIExpandSuite, kAIExpandSuiteVersion, &expand);
    Get(kAIRealMathSuite, kAIRealMathSuiteVersion, &math);
    Get(kAIDocumentSuite, kAIDocumentSuiteVersion, &document);
    Get(kAIDocumentViewSuite, kAIDocumentViewSuiteVersion, &view);
    Get(kATEStorySuite, kATEStorySuiteVersion, &story);
    Get(kATETextRangeSuite, kATETextRangeSuiteVersion, &range);
    Get(kATECharFeaturesSuite, kATECharFeaturesSuiteVersion, &chars);
    Get(kATEParaFeaturesSuite, kATEParaFeaturesSuiteVersion, &paras);
    Get(kATETextFrameSuite, kATETextFrameSuiteVersion, &ateFrame);
    Get(kATETextLineSuite, kATETextLineSuiteVersion, &lines);
    Get(kATEFontSuite, kATEFontSuiteVersion, &ateFont);
    // Root reads doc, so a test that closes this document must reassign doc before calling Root
    // again.
    doc = &host::NewDocument(1000, 800);
  }

 public:
  host::Host& Host() { return *host_; }
  // The current layer's root group: the parent of top-level art, which can neither be disposed nor
  // given siblings.
  ArtHandle Root() { return host::HandleOfArt(doc->currentLayer->root); }

  // A new art inside-on-top of container (the current layer when null).
  ArtHandle NewArt(int16_t type, ArtHandle container = nullptr) {
    // Stays null unless the suite writes a handle; a failed creation is recorded as a non-fatal
    // failure, so the test goes on.
    ArtHandle a = nullptr;
    EXPECT_EQ(art->NewArt(type, kPlaceInsideOnTop, container, &a), kNoErr);
    return a;
  }
  ArtHandle NewPath(std::initializer_list<RealPoint> points, ArtHandle container = nullptr) {
    ArtHandle a = NewArt(kPathArt, container);
    std::vector<PathSegment> s;
    // Each point fills all three point fields of its segment, so no segment has control points
    // apart from its anchor.
    for (const RealPoint& p : points) s.push_back(PathSegment{p, p, p, 1});
    EXPECT_EQ(path->SetPathSegments(a, 0, static_cast<int32_t>(s.size()), s.data()), kNoErr);
    return a;
  }
  std::string TagOf(ArtHandle a, const char* name) {
    // A failed lookup returns the error's text in parentheses, so a missing tag never compares
    // equal to a stored value.
    char value[1024] = "";
    const SPErr e = tags->GetStringTag(a, name, value, sizeof value, nullptr);
    return e == kNoErr ? value : "(" + host::CodeText(e) + ")";
  }

  const AIArtSuite* art = nullptr;
  const AILayerSuite* layers = nullptr;
  const AIPathSuite* path = nullptr;
  const AIPathStyleSuite* style = nullptr;
  const AITagSuite* tags = nullptr;
  const AIMatchingArtSuite* matching = nullptr;
  const AIMdMemorySuite* memory = nullptr;
  const AITextFrameSuite* textFrame = nullptr;
  const AIFontSuite* fonts = nullptr;
  const AITransformArtSuite* transform = nullptr;
  const AIExpandSuite* expand = nullptr;
  const AIRealMathSuite* math = nullptr;
  const AIDocumentSuite* document = nullptr;
  const AIDocumentViewSuite* view = nullptr;
  const ATEStorySuite* story = nullptr;
  const ATETextRangeSuite* range = nullptr;
  const ATECharFeaturesSuite* chars = nullptr;
  const ATEParaFeaturesSuite* paras = nullptr;
  const ATETextFrameSuite* ateFrame = nullptr;
  const ATETextLineSuite* lines = nullptr;
  const ATEFontSuite* ateFont = nullptr;
  host::Document* doc = nullptr;

 private:
  template <typename S>
  void Get(const char* name, int32_t version, const S** out) {
    const void* table = nullptr;
    ASSERT_EQ(host_->AcquireSuite(name, version, &table), kNoErr) << name;
    *out = static_cast<const S*>(table);
  }

  vexatest::TempDir dir_;
  std::unique_ptr<host::Host> host_;
};

}  // namespace doctest
