// The module started in-process with a new document, and helpers to make
// geometries and to look at the artwork the builder makes.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Documents.h"
#include "HostFixture.h"
#include "core/ArtBuilder.h"
#include "core/ArtTags.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "sdk/SuitePointers.h"

namespace arttest {

struct PathSpec {
  std::vector<RealPoint> points;
  double strokeWidth = 0;
  int16_t groupMode = 2;
  int32_t closed = 0;
  double gray = 1;  // colour of 2D kinds
};

struct TextSpec {
  std::string text;
  double x = 0, y = 0;
  int16_t fontIndex = 2;
  double size = 8;
  int16_t justification = 0;
  double leading = 0;
  double tracking = 0;
  double horizontalScale = 100;
  int16_t groupMode = 2;
  RealMatrix transform{1, 0, 0, 1, 0, 0};
};

// Fills geometry as a kind's builder would, with the allocators of the geometry.
inline void MakeGeometry(BarcodeGeometry& g, const std::vector<PathSpec>& paths,
                         const std::vector<TextSpec>& texts = {}) {
  g.pathCount = static_cast<int32_t>(paths.size());
  ASSERT_EQ(g.AllocatePaths(), 0);
  for (size_t i = 0; i < paths.size(); ++i) {
    PathInfo& p = g.paths[i];
    p.pointCount = static_cast<int32_t>(paths[i].points.size());
    for (size_t k = 0; k < paths[i].points.size() && k < 4; ++k) p.points[k].p = paths[i].points[k];
    p.strokeWidth = paths[i].strokeWidth;
    p.groupMode = paths[i].groupMode;
    p.closed = paths[i].closed;
    p.color = HostColor{kColorGray, paths[i].gray, nullptr, {1, 0, 0, 1, 0, 0}, {0, 0}};
  }
  g.textCount = static_cast<int32_t>(texts.size());
  ASSERT_EQ(g.AllocateTexts(), 0);
  for (size_t i = 0; i < texts.size(); ++i) {
    TextInfo& t = g.texts[i];
    const TextSpec& s = texts[i];
    t.x = s.x;
    t.y = s.y;
    t.transform = s.transform;
    t.fontIndex = s.fontIndex;
    t.size = s.size;
    t.justification = s.justification;
    t.leading = s.leading;
    t.tracking = s.tracking;
    t.horizontalScale = s.horizontalScale;
    t.groupMode = s.groupMode;
    t.text[0] = static_cast<unsigned char>(s.text.size());
    std::memcpy(t.text + 1, s.text.data(), s.text.size());
  }
}

inline PathSpec Rect(double x0, double y0, double x1, double y1, double stroke = 0) {
  return PathSpec{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, stroke, 2, 1};
}
inline PathSpec Bar(double x, double y0, double y1, double width) { return PathSpec{{{x, y0}, {x, y1}}, width}; }

class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(h.Play("start\nnew-document"), 0);
    ASSERT_NE(gVexaGlobals, nullptr);
    gVexaGlobals->barcodeKind = 4;  // a kind without parameter tags
    gVexaGlobals->replacedBarcodeArt = nullptr;
  }
  void TearDown() override {
    // Nothing the module borrowed from the host may be left: text-engine
    // references, matching-art lists, blocks.
    EXPECT_EQ(h.Quit(), std::vector<std::string>{});
    if (!expectFailedRun) {
      EXPECT_FALSE(h.host().Failed()) << (h.host().Failures().empty() ? "" : h.host().Failures().front());
    }
  }

  // Runs the builder as a host call would: notifications after it returns.
  ResultCode Build(BarcodeGeometry& g, int32_t transparent = 0, int32_t showText = 1, int32_t outline = 0,
                   int32_t fromMerge = 0, ArtHandle replaced = nullptr) {
    host::NotificationHold hold;
    return BuildBarcodeArt(replaced, g, transparent, showText, outline, fromMerge);
  }

  // Makes the n-th call of that suite function from now on fail with code.
  void FailCall(const std::string& call, SPErr code, int nth = 1) {
    int before = 0;
    for (const std::string& line : h.host().CallLog())
      if (line == call || line.rfind(call + " ", 0) == 0) ++before;
    h.host().AddFault(host::FaultSpec{call, before + nth, "", code});
  }

  host::Document& Doc() { return *host::CurrentDocument(); }
  host::Art* Root() { return Doc().currentLayer->root; }
  host::Art* Group() { return host::FindArt(gVexaGlobals->replacedBarcodeArt); }

  vexatest::ModuleHost h;
  bool expectFailedRun = false;  // a test that makes a script expectation fail on purpose
};

// Members from the back to the front: the order in which the builder made them.
inline std::vector<host::Art*> BackToFront(const host::Art* container) {
  std::vector<host::Art*> out;
  for (host::Art* a = container->lastChild; a != nullptr; a = a->prev) out.push_back(a);
  return out;
}

inline std::string Role(host::Art* a) {
  const host::Tag* t = a->FindTag(kBarcodeRoleTagKey);
  return t ? t->value : "(none)";
}

inline bool Selected(const host::Art* a) { return (a->attrs & kArtSelected) != 0; }

inline size_t ArtCount(host::Document& d) { return d.arts.size(); }

}  // namespace arttest
