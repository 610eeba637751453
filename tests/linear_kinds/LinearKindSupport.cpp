#include "LinearKindSupport.h"

#include <cstring>

#include "barcode/linear/Code11Units.h"
#include "barcode/linear/Code93Units.h"
#include "barcode/linear/NW7Units.h"
#include "barcode/linear/encoders/Code11Symbol.h"
#include "barcode/linear/encoders/Code93Symbol.h"
#include "barcode/linear/encoders/NW7Symbol.h"
#include "core/SymbolGeometry.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace lktest {

vexatest::ModuleHost* LinearKindTest::host_ = nullptr;

void LinearKindTest::SetUpTestSuite() {
  host_ = new vexatest::ModuleHost();
  ASSERT_EQ(host_->Play("start\nnew-document"), 0);
}

void LinearKindTest::TearDownTestSuite() {
  EXPECT_EQ(host_->Quit(), std::vector<std::string>{});
  delete host_;
  host_ = nullptr;
}

void SetData(unsigned char* field, const std::string& data) { StoreLengthPrefixed(field, data); }

namespace {

template <typename Record>
std::unique_ptr<Record> MakeRecord(const char* presetFile, void (*fill)(Record*), const std::string& data) {
  auto r = std::make_unique<Record>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  std::strcpy(r->presetFileName, presetFile);
  fill(r.get());
  r->font.size = 7.1;
  SetData(r->data, data);
  return r;
}

// paths per character and besides them, as each kind's build allocates.
template <typename Record, typename Check, typename Builder>
Built BuildKind(Record& r, const RealMatrix& placement, int perChar, int besides, Check check, Builder build) {
  Built b;
  char text[8] = "";
  b.valid = check(&r, text);
  b.checkText = text;
  b.symbolData = std::string(LengthPrefixedView(gVexaGlobals->symbolData));
  b.displayText = std::string(LengthPrefixedView(gVexaGlobals->displayText));
  if (!b.valid) return b;
  BarcodeGeometry& g = *b.geometry;
  g.pathCount = perChar * gVexaGlobals->symbolData[0] + besides + (r.bearerBarType == kBearerTopBottom ? 2 : 0);
  EXPECT_EQ(g.AllocatePaths(), 0);
  if (r.showText) {
    g.textCount = gVexaGlobals->displayText[0];
    EXPECT_EQ(g.AllocateTexts(), 0);
  }
  b.status = build(r, g, placement);
  return b;
}

}  // namespace

std::unique_ptr<Params_NW7> NW7Record(const std::string& data) {
  return MakeRecord<Params_NW7>("VEXA4_PST_NW7.txt", &nw7::FillDefaults, data);
}
std::unique_ptr<Params_CODE93> Code93Record(const std::string& data) {
  return MakeRecord<Params_CODE93>("VEXA4_PST_CODE93.txt", &code93::FillDefaults, data);
}
std::unique_ptr<Params_CODE11> Code11Record(const std::string& data) {
  return MakeRecord<Params_CODE11>("VEXA4_PST_CODE11.txt", &code11::FillDefaults, data);
}

Built Build(Params_NW7& r, const RealMatrix& placement) {
  return BuildKind(r, placement, 4, 1, &nw7::CheckData,
                   [](Params_NW7& x, BarcodeGeometry& g, const RealMatrix& m) { return BuildNW7Symbol(x, g, m); });
}
Built Build(Params_CODE93& r, const RealMatrix& placement) {
  return BuildKind(r, placement, 3, 8, &code93::CheckData,
                   [](Params_CODE93& x, BarcodeGeometry& g, const RealMatrix& m) { return BuildCode93Symbol(x, g, m); });
}
Built Build(Params_CODE11& r, const RealMatrix& placement) {
  return BuildKind(r, placement, 3, 7, &code11::CheckData,
                   [](Params_CODE11& x, BarcodeGeometry& g, const RealMatrix& m) { return BuildCode11Symbol(x, g, m); });
}

}  // namespace lktest
