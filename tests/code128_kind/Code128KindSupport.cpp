/*
 * Supplies the helpers for the Code 128 kind's tests: one module host started before the suite and
 * checked on quit after it, records built from a zeroed struct plus the kind's defaults, a build
 * that runs the data check before sizing a geometry, the fixture file read once and searched by
 * mode and data, and run lengths of a module row.
 */
#include "Code128KindSupport.h"

#include <cstring>

#include "EncoderFixtures.h"
#include "LinearFixtures.h"
#include "barcode/linear/Code128Units.h"
#include "barcode/linear/encoders/Code128Symbol.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"

namespace code128kindtest {

vexatest::ModuleHost* Code128Test::host_ = nullptr;

void Code128Test::SetUpTestSuite() {
  host_ = new vexatest::ModuleHost();
  ASSERT_EQ(host_->Play("start\nnew-document"), 0);
}

void Code128Test::TearDownTestSuite() {
  EXPECT_EQ(host_->Quit(), std::vector<std::string>{});
  delete host_;
  host_ = nullptr;
}

std::unique_ptr<Params_CODE128> MakeRecord(const std::string& data) {
  auto r = std::make_unique<Params_CODE128>();
  // Zeroed first, so every field starts at zero before the defaults are filled in.
  std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
  std::strcpy(r->presetFileName, "VEXA4_PST_CODE128_EAN128.txt");
  code128::FillDefaults(r.get());
  r->font.size = 7.1;
  SetData(*r, data);
  return r;
}

void SetData(Params_CODE128& record, const std::string& data) { StoreLengthPrefixed(record.data, data); }

void SetMode(Params_CODE128& r, const std::string& mode) {
  r.gs1Mode = mode == "gs1";
  r.autoEncode = mode != "manual";
  // FNC1 is inserted automatically only with GS1 mode and automatic encoding; "manual" clears both
  // automatic flags.
  r.autoInsertFnc1 = r.gs1Mode && r.autoEncode;
}

Built Build(Params_CODE128& r, const RealMatrix& placement) {
  Built b;
  char check[4] = "";
  b.valid = code128::CheckData(&r, check);
  b.checkText = check;
  // On a failed check the geometry is left unallocated and status stays 0.
  if (!b.valid) return b;
  BarcodeGeometry& g = *b.geometry;
  // symbolData[0] is the value count left by CheckData; for example, 23 values give 3 × 23 + 7 =
  // 76 paths.
  g.pathCount = 3 * gVexaGlobals->symbolData[0] + 5 + 2;
  EXPECT_EQ(g.AllocatePaths(), 0);
  if (r.showText) {
    g.textCount = 1;
    EXPECT_EQ(g.AllocateTexts(), 0);
  }
  b.status = BuildCode128Symbol(r, g, placement);
  return b;
}

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.mode << ": " << f.command; }

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> out;
  for (const auto& l : vexatest::LoadFixtureLines(std::string(VEXA_SOURCE_DIR) + "/tests/code128/fixtures/code128.txt", 5))
    out.push_back({l[0], vexatest::UnescapeHex(l[1]), l[2], l[3], l[4]});
  return out;
}

const Fixture* FindFixture(const std::string& mode, const std::string& data) {
  // Parsed on the first call only, so the returned pointers stay valid for the rest of the run.
  static const std::vector<Fixture> all = Fixtures();
  for (const Fixture& f : all)
    if (f.mode == mode && f.data == data) return &f;
  return nullptr;
}

std::vector<int> Runs(std::string row) {
  // A row with no '1' is erased entirely and gives no runs; for example, "1101000" becomes "1101",
  // giving runs 2, 1, 1.
  row.erase(row.find_last_of('1') + 1);
  std::vector<int> runs;
  for (size_t i = 0; i < row.size();) {
    size_t j = i;
    while (j < row.size() && row[j] == row[i]) ++j;
    runs.push_back(static_cast<int>(j - i));
    i = j;
  }
  return runs;
}

}  // namespace code128kindtest
