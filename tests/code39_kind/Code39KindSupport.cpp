#include "Code39KindSupport.h"

#include <cstring>

#include "barcode/linear/Code39Units.h"
#include "barcode/linear/encoders/Code39Symbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace code39test {

vexatest::ModuleHost* Code39Test::host_ = nullptr;

void Code39Test::SetUpTestSuite() {
  host_ = new vexatest::ModuleHost();
  ASSERT_EQ(host_->Play("start\nnew-document"), 0);
}

void Code39Test::TearDownTestSuite() {
  EXPECT_EQ(host_->Quit(), std::vector<std::string>{});
  delete host_;
  host_ = nullptr;
}

std::unique_ptr<Params_CODE39> MakeRecord(const std::string& data) {
  auto r = std::make_unique<Params_CODE39>();
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  std::strcpy(r->presetFileName, "VEXA4_PST_CODE39.txt");
  code39::FillDefaults(r.get());
  r->font.size = 7.1;
  SetData(*r, data);
  return r;
}

void SetData(Params_CODE39& record, const std::string& data) { StoreLengthPrefixed(record.data, data); }

Built Build(Params_CODE39& r, const RealMatrix& placement) {
  Built b;
  char check[2] = "";
  b.valid = code39::CheckData(&r, check);
  b.checkText = check;
  if (!b.valid) return b;
  BarcodeGeometry& g = *b.geometry;
  g.pathCount = 5 * gVexaGlobals->symbolData[0] + 3;
  EXPECT_EQ(g.AllocatePaths(), 0);
  if (r.showText) {
    g.textCount = gVexaGlobals->displayText[0];
    EXPECT_EQ(g.AllocateTexts(), 0);
  }
  b.status = BuildCode39Symbol(r, g, placement);
  return b;
}

std::string ItemText(const TextInfo& item) { return std::string(reinterpret_cast<const char*>(item.text + 1), item.text[0]); }

}  // namespace code39test
