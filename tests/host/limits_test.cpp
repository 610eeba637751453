// The host holds up whatever it is given: numbers of any size are written
// well formed and read back, nesting stays within the stack, a null
// destination is refused, and a million suite calls leave memory flat.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "HostFixture.h"
#include "document/Dump.h"
#include "document/Svg.h"
#include "sdk/suites/Art.h"
#include "sdk/suites/CharacterEncoding.h"
#include "sdk/suites/MatchingArt.h"
#include "sdk/suites/MdMemory.h"
#include "sdk/suites/TransformArt.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

template <typename Suite>
const Suite* Acquire(host::Host& h, const char* name, int32_t version) {
  const void* s = nullptr;
  EXPECT_EQ(h.AcquireSuite(name, version, &s), kNoErr) << name;
  return static_cast<const Suite*>(s);
}

// "-12.5", "40", with an optional "pt": a plain decimal number.
bool PlainNumber(std::string w) {
  if (w.size() > 2 && w.compare(w.size() - 2, 2, "pt") == 0) w.resize(w.size() - 2);
  size_t i = w.size() > 1 && w[0] == '-' ? 1 : 0;
  const size_t digits = w.find_first_not_of("0123456789", i);
  if (digits == i) return false;
  if (digits == std::string::npos) return true;
  return w[digits] == '.' && digits + 1 < w.size() && w.find_first_not_of("0123456789", digits + 1) == std::string::npos;
}

// Every value of the attribute is a plain decimal number.
void ExpectNumbers(const std::string& svg, const std::string& attribute) {
  const std::string key = " " + attribute + "=\"";
  int seen = 0;
  for (size_t at = svg.find(key); at != std::string::npos; at = svg.find(key, at + 1)) {
    const size_t from = at + key.size();
    std::istringstream words(svg.substr(from, svg.find('"', from) - from));
    std::string w;
    while (words >> w) {
      if (std::isalpha(static_cast<unsigned char>(w[0]))) w = w.substr(1);  // path commands
      if (w.empty()) continue;
      EXPECT_TRUE(PlainNumber(w)) << attribute << ": " << w;
      ++seen;
    }
  }
  EXPECT_GT(seen, 0) << attribute;
}

TEST(HostNumbers, HugeCoordinatesAreWrittenWellFormedAndReadBack) {
  vexatest::ModuleHost h;
  vexatest::TempDir dir;
  const std::string file = dir.path() + "/huge.svg";
  ASSERT_EQ(h.Play("new-document\nadd-path 1e60 -1e300 1.7976931348623157e308 2 -1.5e200 7\nsave " + file), 0);
  host::Document* doc = host::CurrentDocument();
  const std::vector<std::string> dump = host::DumpDocument(*doc);
  // The dump writes every digit: 1e60 is this double's exact decimal value.
  bool found = false;
  for (const std::string& line : dump) {
    EXPECT_EQ(line.find('\0'), std::string::npos);
    found = found || line.find("(999999999999999949387135297074018866963645011013410073083904 -1") != std::string::npos;
  }
  EXPECT_TRUE(found);
  const std::string svg = ReadFile(file);
  EXPECT_EQ(svg.find('\0'), std::string::npos);
  for (const char* attribute : {"width", "height", "viewBox", "d"}) ExpectNumbers(svg, attribute);
  ASSERT_EQ(h.Play("close-document\nopen " + file), 0);
  EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), dump);

  // A transform that would take a coordinate past the largest double is refused.
  const auto* transform = Acquire<AITransformArtSuite>(h.host(), kAITransformArtSuite, kAITransformArtSuiteVersion);
  host::Art* path = host::CurrentDocument()->layers.front()->root->firstChild;
  ASSERT_NE(path, nullptr);
  const RealMatrix grow{1e300, 0, 0, 1e300, 0, 0};
  EXPECT_EQ(transform->TransformArt(host::HandleOfArt(path), &grow, 1, kTransformObjects), kBadParameterErr);
  EXPECT_EQ(host::DumpDocument(*host::CurrentDocument()), dump);
  h.host().ReleaseSuite(kAITransformArtSuite, kAITransformArtSuiteVersion);
  EXPECT_TRUE(h.Quit().empty());
}

TEST(HostNumbers, DumpNumbersOfEveryMagnitude) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"}, {-0.00001, "0"}, {12.41800, "12.418"}, {-2.5, "-2.5"}, {1e20, "100000000000000000000"},
      {-1e60, "-999999999999999949387135297074018866963645011013410073083904"},
      {std::numeric_limits<double>::infinity(), "inf"}, {std::nan(""), "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(host::DumpNumber(c.value), c.text) << c.text;
  EXPECT_EQ(host::DumpNumber(1.7976931348623157e308).size(), 309u);
}

TEST(HostNesting, DepthIsBoundedInTheModelAndInFiles) {
  vexatest::ModuleHost h;
  ASSERT_EQ(h.Play("new-document"), 0);
  host::Document* doc = host::CurrentDocument();
  host::NotificationHold hold;
  host::Art* container = doc->currentLayer->root;
  int placed = 0;
  for (int i = 0; i < host::kMaxArtDepth + 5; ++i) {
    host::Art* g = host::NewArtObject(*doc, host::ArtKind::Group);
    if (host::Place(g, kPlaceInsideOnTop, container) != kNoErr) {
      host::DisposeArtTree(g);
      break;
    }
    container = g;
    ++placed;
  }
  EXPECT_EQ(placed, host::kMaxArtDepth);
  // The deepest document the model holds saves and opens again.
  std::string error;
  const std::string saved = host::WriteDocumentSvg(*doc);
  host::Document* again = host::ReadDocumentSvg(saved, &error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(host::DumpDocument(*again), host::DumpDocument(*doc));
  host::CloseDocument(again);

  // 4,090 nested groups (once a stack overflow) are refused, as is one level
  // more than the model holds.
  const size_t layerEnd = saved.rfind("</g>");
  auto nested = [&](int depth) {
    std::string s = saved.substr(0, saved.find("<g vx:kind=\"group\""));
    for (int i = 0; i < depth; ++i) s += "<g vx:kind=\"group\">";
    for (int i = 0; i < depth; ++i) s += "</g>";
    return s + saved.substr(layerEnd);
  };
  for (int depth : {4090, host::kMaxArtDepth + 1}) {
    EXPECT_EQ(host::ReadDocumentSvg(nested(depth), &error), nullptr) << depth;
    EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
  }
  EXPECT_NE(host::ReadDocumentSvg(nested(host::kMaxArtDepth), &error), nullptr) << error;
}

TEST(HostEncoding, ANullDestinationIsRefusedBeforeAnyCopy) {
  vexatest::ModuleHost h;
  const auto* enc =
      Acquire<AICharacterEncodingSuite>(h.host(), kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion);
  size_t written = 99;
  for (size_t capacity : {size_t{0}, size_t{8}}) {
    EXPECT_EQ(enc->ConvertBuffer("abc", 3, kEncodingUtf8, nullptr, capacity, kEncodingShiftJis, &written),
              kBadParameterErr);
    EXPECT_EQ(written, 0u);
  }
  char out[4] = "xyz";
  EXPECT_EQ(enc->ConvertBuffer(nullptr, 0, kEncodingUtf8, out, 0, kEncodingShiftJis, &written), kNoErr);
  EXPECT_EQ(written, 0u);
  h.host().ReleaseSuite(kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion);
}

// ASCII goes as it is, short texts convert on the stack and long ones in
// buffers of their own; each way, in place too, and cut at a whole character.
TEST(HostEncoding, ConvertsShortLongAndInPlaceTextAlike) {
  vexatest::ModuleHost h;
  const auto* enc =
      Acquire<AICharacterEncodingSuite>(h.host(), kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion);
  auto times = [](const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
  };
  const std::string sjisA = "\x82\xA0", utf8A = "\xE3\x81\x82";  // あ
  struct Case {
    std::string sjis, utf8;
  } cases[] = {
      {"plain <text>\t\\~", "plain <text>\t\\~"},
      {"x" + sjisA + "\xB1", "x" + utf8A + "\xEF\xBD\xB1"},  // and half-width ｱ
      {times("a" + sjisA, 200), times("a" + utf8A, 200)},      // 600 bytes: past the stack buffers
  };
  for (const Case& c : cases) {
    for (bool inPlace : {false, true}) {
      for (bool toUtf8 : {true, false}) {
        const std::string& from = toUtf8 ? c.sjis : c.utf8;
        const std::string& to = toUtf8 ? c.utf8 : c.sjis;
        std::string buffer = from + std::string(to.size() + 8, '#');
        std::string separate(to.size() + 8, '#');
        char* dest = inPlace ? &buffer[0] : &separate[0];
        size_t written = 0;
        EXPECT_EQ(enc->ConvertBuffer(buffer.data(), from.size(), toUtf8 ? kEncodingShiftJis : kEncodingUtf8, dest,
                                     to.size() + 8, toUtf8 ? kEncodingUtf8 : kEncodingShiftJis, &written),
                  kNoErr);
        EXPECT_EQ(std::string(dest, written), to) << from.size() << (inPlace ? " in place" : "");
      }
    }
  }
  // Too small a destination holds the whole characters that fit.
  char small[4];
  size_t written = 0;
  EXPECT_EQ(enc->ConvertBuffer(("ab" + sjisA).data(), 4, kEncodingShiftJis, small, sizeof small, kEncodingUtf8,
                               &written),
            kBufferTooShortErr);
  EXPECT_EQ(std::string(small, written), "ab");
  EXPECT_EQ(enc->ConvertBuffer(("abc" + sjisA).data(), 5, kEncodingShiftJis, small, sizeof small, kEncodingUtf8,
                               &written),
            kBufferTooShortErr);
  EXPECT_EQ(std::string(small, written), "abc");
  h.host().ReleaseSuite(kAICharacterEncodingSuite, kAICharacterEncodingSuiteVersion);
}

size_t ResidentBytes() {
  std::ifstream in("/proc/self/statm");
  size_t pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A data merge makes millions of suite calls: without a call log asked for,
// the host keeps nothing per call.
TEST(HostMemory, AMillionSuiteCallsLeaveTheResidentSizeFlat) {
  vexatest::ModuleHost h;
  h.host().KeepCallLog(false);
  ASSERT_EQ(h.Play("new-document\nadd-path 1 2 3 4"), 0);
  const auto* art = Acquire<AIArtSuite>(h.host(), kAIArtSuite, kAIArtSuiteVersion);
  const ArtHandle path = host::HandleOfArt(host::CurrentDocument()->layers.front()->root->firstChild);
  auto calls = [&](int n) {
    int32_t valid = 0;
    int16_t type = 0;
    ArtHandle parent = nullptr;
    for (int i = 0; i < n; ++i) {
      art->ValidArt(path, &valid);
      art->GetArtType(path, &type);
      art->GetArtParent(path, &parent);
    }
  };
  calls(50000);
  const size_t before = ResidentBytes();
  calls(1000000 / 3);
  const size_t after = ResidentBytes();
  EXPECT_LT(after, before + (4u << 20)) << "grew by " << (after - before) / 1024 << " KiB";
  EXPECT_EQ(h.host().CallCount("Art.ValidArt"), 50000 + 1000000 / 3);
  h.host().ReleaseSuite(kAIArtSuite, kAIArtSuiteVersion);
  EXPECT_TRUE(h.Quit().empty());
}

// The selection is found from the selected art and the containers above it,
// not by walking the document: it must still be the walk's answer, in the
// walk's order, whatever the tree and the selection.
TEST(HostSelection, FoundFromTheSelectedSetInDocumentOrder) {
  vexatest::ModuleHost h;
  ASSERT_EQ(h.Play("new-document\nnew-layer Top"), 0);
  host::Document* doc = host::CurrentDocument();
  const auto* matching = Acquire<AIMatchingArtSuite>(h.host(), kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  const auto* memory = Acquire<AIMdMemorySuite>(h.host(), kAIMdMemorySuite, kAIMdMemorySuiteVersion);
  std::mt19937 rng(7);
  host::NotificationHold hold;
  std::vector<host::Art*> containers = {doc->layers[0]->root, doc->layers[1]->root};
  std::vector<host::Art*> all;
  for (int i = 0; i < 300; ++i) {
    const bool group = rng() % 3 == 0;
    host::Art* a = host::NewArtObject(*doc, group ? host::ArtKind::Group : host::ArtKind::Path);
    host::Art* into = containers[rng() % containers.size()];
    // Sometimes in front of or behind a member, so that creation order is not document order.
    if (into->firstChild != nullptr && rng() % 2 == 0)
      ASSERT_EQ(host::Place(a, rng() % 2 ? kPlaceAbove : kPlaceBelow, into->lastChild), kNoErr);
    else
      ASSERT_EQ(host::Place(a, kPlaceInsideOnTop, into), kNoErr);
    if (group) containers.push_back(a);
    all.push_back(a);
  }
  host::Art* stray = host::NewArtObject(*doc, host::ArtKind::Path);  // in no layer: never found
  host::SetArtSelected(stray, true);
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 4; ++k) host::SetArtSelected(all[rng() % all.size()], rng() % 4 != 0);
    if (round == 10) {  // a whole group goes, its selected members with it
      host::DisposeArtTree(containers[2]);
      all.clear();
      host::WalkDocument(*doc, [&](host::Art* a) {
        if (!a->IsLayerRoot()) all.push_back(a);
      });
    }
    for (int16_t type : {int16_t{kAnyArt}, int16_t{kGroupArt}, int16_t{kPathArt}}) {
      std::vector<ArtHandle> expected;
      host::WalkDocument(*doc, [&](host::Art* a) {
        if ((type == kAnyArt || static_cast<int16_t>(a->kind) == type) && host::SelectedInTree(a))
          expected.push_back(host::HandleOfArt(a));
      });
      const MatchingArtSpec spec{type, kArtSelected, kArtSelected};
      ArtHandle* list = nullptr;
      int32_t count = 0;
      ASSERT_EQ(matching->GetMatchingArt(&spec, 1, &list, &count), kNoErr);
      EXPECT_EQ(std::vector<ArtHandle>(list, list + count), expected) << "round " << round << " type " << type;
      memory->MdMemoryDisposeHandle(list);
    }
  }
  h.host().ReleaseSuite(kAIMatchingArtSuite, kAIMatchingArtSuiteVersion);
  h.host().ReleaseSuite(kAIMdMemorySuite, kAIMdMemorySuiteVersion);
}

}  // namespace
