// The contract of every registered barcode kind, at the level of its record:
// its registration agrees with the identity table, its rows describe the
// record soundly, its built-in values lie in their ranges, clamping is
// idempotent, tags and preset records give back what was written, and
// damaged tags are told by one rule.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "KindRows.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "core/VexaGlobals.h"
#include "document/Model.h"
#include "presets/PresetFolders.h"
#include "presets/PresetKinds.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace kindtest {
namespace {

class Contract : public ::testing::TestWithParam<int16_t> {
 protected:
  static void SetUpTestSuite() {
    host_ = new vexatest::ModuleHost();
    ASSERT_EQ(host_->Play("start\nnew-document"), 0);
  }
  static void TearDownTestSuite() {
    EXPECT_EQ(host_->Quit(), std::vector<std::string>{});
    delete host_;
    host_ = nullptr;
  }

  const BarcodeKindUnits& Units() const { return *FindBarcodeKindUnits(GetParam()); }
  const ParamFieldTable& Fields() const { return *Units().fields; }
  const BarcodeIdentity& Identity() const { return kBarcodeIdentities[GetParam()]; }

  // A zeroed record with its file name and the built-in values.
  std::vector<unsigned char> Defaults() const {
    std::vector<unsigned char> record(Units().recordSize, 0);
    std::strcpy(reinterpret_cast<BarcodeParams*>(record.data())->presetFileName, Identity().presetFile);
    host::NotificationHold hold;
    Units().fillDefaults(record.data());
    return record;
  }

  // Every field moved away from its built-in value, within its range.
  std::vector<unsigned char> Unusual() const {
    std::vector<unsigned char> record = Defaults();
    const KindRow* row = FindKindRow(GetParam());
    for (const ParamField& f : Fields()) {
      if (IsTextField(f)) {
        std::string other = "Z";
        if (row != nullptr)
          for (const auto& [key, value] : row->otherTexts)
            if (key == f.key) other = value;
        if (f.role == FieldRole::kFontName) other = "KozGoPr6N-Regular";
        StoreFieldText(record.data(), f, other);
        continue;
      }
      double other = OtherValue(record.data(), f);
      if (row != nullptr)
        for (const auto& [key, value] : row->otherNumbers)
          if (key == f.key) other = value;
      SetFieldNumber(record.data(), f, other);
    }
    return record;
  }

  // A value of the field other than its current one, inside its stored range,
  // that "%.6lf" writes exactly.
  double OtherValue(const void* record, const ParamField& f) const {
    const double v = FieldNumber(record, f);
    const double s = RecordScale(record, Fields());
    double lo = f.min, hi = f.max;
    switch (f.unit) {
      case FieldUnit::kFlag: return v != 0 ? 0 : 1;
      case FieldUnit::kChoice: return v + 1 <= hi ? v + 1 : lo;
      case FieldUnit::kScale:
      case FieldUnit::kRatio:
        lo /= 100;
        hi /= 100;
        break;
      case FieldUnit::kScaledLength:
      case FieldUnit::kScaledPoints:
        lo /= s;
        hi /= s;
        break;
      case FieldUnit::kNone: return v + 1;
      default: break;
    }
    const double step = std::round((hi - lo) / 7 * 64) / 64;
    return v + step <= hi ? v + step : v - step;
  }

  void ExpectSameFields(const void* a, const void* b) const {
    for (const ParamField& f : Fields()) {
      SCOPED_TRACE(std::string("field ") + f.key);
      if (IsTextField(f)) {
        EXPECT_EQ(FieldTextValue(a, f), FieldTextValue(b, f));
      } else {
        EXPECT_NEAR(FieldNumber(a, f), FieldNumber(b, f), 1e-6);
      }
    }
  }

  static vexatest::ModuleHost* host_;
};

vexatest::ModuleHost* Contract::host_ = nullptr;

// Whether a dialog template of the module's resources has that id.
bool TemplateDefined(int id) {
  const std::string head = std::to_string(id) + " DIALOGEX";
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VEXA_SOURCE_DIR) + "/resources/dialogs")) {
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(head, 0) == 0) return true;
  }
  return false;
}

TEST_P(Contract, RegistrationAgreesWithTheIdentityTable) {
  const BarcodeKindUnits& units = Units();
  const BarcodeIdentity& id = Identity();
  EXPECT_EQ(units.type, GetParam());
  EXPECT_EQ(BarcodeTypeOfKind(id.kind), GetParam());
  ASSERT_NE(FindKindRow(GetParam()), nullptr) << "add the kind's row to tests/kinds/KindRows.cpp";
  // The preset store knows the kind under the file the identity names, and
  // the installation list names that file at the kind's slot.
  EXPECT_NE(FindPresetKind(id.presetFile), nullptr) << id.presetFile;
  ASSERT_GE(id.slot, 0);
  ASSERT_LT(id.slot, kPresetFileCount);
  EXPECT_STREQ(kPresetFileNames[static_cast<size_t>(id.slot)], id.presetFile);
  // A record the kind sets up names that file.
  std::vector<unsigned char> record(units.recordSize, 0);
  {
    host::NotificationHold hold;
    units.setDefaults(record.data());
  }
  EXPECT_STREQ(reinterpret_cast<const BarcodeParams*>(record.data())->presetFileName, id.presetFile);
  // Its default preset file is made from its own values.
  EXPECT_TRUE(std::filesystem::exists(std::string(VEXA_BIN_DIR) + "/" + id.presetFile));
  EXPECT_FALSE(std::filesystem::exists(std::string(VEXA_SOURCE_DIR) + "/resources/presets/" + id.presetFile))
      << "a registered kind makes its default preset file itself";
  if (units.createController != nullptr) {
    EXPECT_NE(units.destroyController, nullptr);
    EXPECT_TRUE(TemplateDefined(id.dialogTemplate)) << "template " << id.dialogTemplate;
  }
}

TEST_P(Contract, RowsDescribeTheRecordSoundly) {
  std::set<char> keys;
  std::set<int> controls;
  std::set<FieldRole> roles;
  for (const ParamField& f : Fields()) {
    SCOPED_TRACE(std::string("field ") + f.key);
    EXPECT_TRUE(FieldFits(f.type, f.size));
    EXPECT_LE(f.offset + f.size, Units().recordSize);
    EXPECT_GE(f.offset, sizeof(BarcodeParams)) << "the record begins with its file and preset names";
    EXPECT_TRUE(keys.insert(f.key).second) << "key used twice";
    EXPECT_TRUE(f.controlId == 0 || controls.insert(f.controlId).second) << "control shows two fields";
    EXPECT_TRUE(f.role == FieldRole::kNone || roles.insert(f.role).second) << "role given twice";
    // A choice may have a single member (a kind with one check method).
    EXPECT_TRUE(f.unit == FieldUnit::kNone || f.unit == FieldUnit::kFlag || f.min < f.max ||
                (f.unit == FieldUnit::kChoice && f.min == f.max));
    // The built-in value lies in the range (lengths at 100 %).
    const double scale = f.unit == FieldUnit::kScale || f.unit == FieldUnit::kRatio ? 100 : 1;
    if (f.unit != FieldUnit::kNone && f.unit != FieldUnit::kFlag) {
      EXPECT_GE(f.defaultValue * scale, f.min);
      EXPECT_LE(f.defaultValue * scale, f.max);
    }
    EXPECT_TRUE(!IsTextField(f) || f.unit == FieldUnit::kNone);
    EXPECT_TRUE(f.shiftJisTagKey == 0 || IsTextField(f)) << "only texts have a Shift-JIS twin";
  }
}

TEST_P(Contract, BuiltInValuesLieInTheirRangesAndClampingIsIdempotent) {
  std::vector<unsigned char> record = Defaults();
  std::vector<unsigned char> clamped = record;
  ClampFields(clamped.data(), Fields());
  EXPECT_EQ(clamped, record) << "a built-in value lies outside its range";

  // Values from outside: far out, no number at all, just past the bounds.
  const double wild[] = {-1e12, 1e12, std::nan(""), -1, 0, 0.5, 1e-9};
  for (size_t w = 0; w < std::size(wild); ++w) {
    for (const ParamField& f : Fields()) {
      if (IsTextField(f)) continue;
      double v = wild[w];
      if (w == 3) v = f.min - 1;
      if (w == 4) v = f.max + 1;
      SetFieldNumber(record.data(), f, v);
    }
    ClampFields(record.data(), Fields());
    std::vector<unsigned char> again = record;
    ClampFields(again.data(), Fields());
    EXPECT_EQ(again, record) << "clamping its own output changed it (wild value " << w << ")";
  }
  // No numbers at the smallest scale: what stands in for them lies in the
  // ranges at that scale too.
  for (const ParamField& f : Fields())
    if (!IsTextField(f)) SetFieldNumber(record.data(), f, f.unit == FieldUnit::kScale ? f.min / 100 : std::nan(""));
  ClampFields(record.data(), Fields());
  std::vector<unsigned char> again = record;
  ClampFields(again.data(), Fields());
  EXPECT_EQ(again, record) << "a built-in value stands in outside its range at the smallest scale";
}

// The check text through the units is two bytes, whatever the kind's own
// panel shows: valid and invalid data alike stay inside them.
TEST_P(Contract, TheDataCheckWritesTwoBytesOfCheckTextAtMost) {
  for (const char* data : {"", "not data for any kind \x01"}) {
    std::vector<unsigned char> record = Defaults();
    if (*data != '\0') {
      const ParamField* f = FindField(Fields(), FieldRole::kData);
      if (f == nullptr) continue;
      StoreFieldText(record.data(), *f, data);
    }
    char check[8];
    std::memset(check, 0x55, sizeof check);
    Units().checkData(record.data(), check);
    for (size_t i = 2; i < sizeof check; ++i) EXPECT_EQ(check[i], 0x55) << "byte " << i << " written";
  }
}

// What the kind's own reader makes of values from outside, read back again,
// stays as it is.
TEST_P(Contract, ReadingItsOwnOutputAgainChangesNothing) {
  const double wild[] = {-1e12, 1e12, std::nan(""), -1.5, 0};
  host::NotificationHold hold;
  for (double value : wild) {
    SCOPED_TRACE(value);
    std::vector<unsigned char> record = Defaults();
    for (const ParamField& f : Fields())
      if (!IsTextField(f)) SetFieldNumber(record.data(), f, value);
    std::vector<unsigned char> once = Defaults(), twice = Defaults();
    ArtHandle first = nullptr, second = nullptr;
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &first), kNoErr);
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &second), kNoErr);
    ASSERT_EQ(Units().writeParamTags(first, record.data()), 0);
    ASSERT_EQ(Units().readParamTags(first, once.data()), 0);
    ASSERT_EQ(Units().writeParamTags(second, once.data()), 0);
    ASSERT_EQ(Units().readParamTags(second, twice.data()), 0);
    ExpectSameFields(twice.data(), once.data());
  }
}

TEST_P(Contract, TagsGiveBackWhatWasWritten) {
  const std::vector<unsigned char> written = Unusual();
  std::vector<unsigned char> check = written;
  ClampFields(check.data(), Fields());
  ExpectSameFields(check.data(), written.data());
  std::vector<unsigned char> read = Defaults();
  ArtHandle group = nullptr;
  host::NotificationHold hold;
  ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
  ASSERT_EQ(Units().writeParamTags(group, written.data()), 0);
  ASSERT_EQ(Units().readParamTags(group, read.data()), 0);
  ExpectSameFields(read.data(), written.data());
  // One tag per row, keyed by its tag letter, each text's Shift-JIS twin right
  // after it, behind the kind's marker.
  std::vector<std::string> expected = {std::string("QLT_kwdrp_") + Identity().marker + "__"};
  for (const ParamField& f : Fields()) {
    expected.push_back(std::string(1, TagKeyOf(f)));
    if (f.shiftJisTagKey != 0) expected.push_back(std::string(1, f.shiftJisTagKey));
  }
  std::vector<std::string> names;
  for (const host::Tag& t : host::FindArt(group)->tags) names.push_back(t.name);
  EXPECT_EQ(names, expected);
}

// Damaged tags, one rule for every kind: without the data the rest is read
// and "!rSc" tells the user; a tag that fails besides outranks it, since the
// record read so far then mixes two barcodes and the caller must keep its own.
TEST_P(Contract, AMissingDataTagIsToldUnlessAnotherTagFails) {
  const ParamField* data = FindField(Fields(), FieldRole::kData);
  // A tag every read needs: the scale, or the 2D kinds' module size.
  const ParamField* required = FindField(Fields(), FieldRole::kScale);
  for (const ParamField& f : Fields())
    if (required == nullptr && f.unit == FieldUnit::kScaledLength) required = &f;
  ASSERT_NE(data, nullptr);
  ASSERT_NE(required, nullptr);
  const std::vector<unsigned char> written = Unusual();
  host::NotificationHold hold;
  for (bool requiredToo : {false, true}) {
    SCOPED_TRACE(requiredToo ? std::string("data and ") + required->key + " missing" : std::string("data missing"));
    ArtHandle group = nullptr;
    ASSERT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &group), kNoErr);
    ASSERT_EQ(Units().writeParamTags(group, written.data()), 0);
    for (const ParamField* f : {data, requiredToo ? required : nullptr}) {
      if (f == nullptr) continue;
      ASSERT_EQ(sAITag->RemoveTag(group, std::string(1, TagKeyOf(*f)).c_str()), kNoErr);
      if (f->shiftJisTagKey != 0) sAITag->RemoveTag(group, std::string(1, f->shiftJisTagKey).c_str());
    }
    std::vector<unsigned char> read = Defaults();
    const ResultCode r = Units().readParamTags(group, read.data());
    if (requiredToo) {
      EXPECT_EQ(r, kTagNotFoundErr);
      continue;
    }
    EXPECT_EQ(r, kResultRestoreIncomplete);
    for (const ParamField& f : Fields()) {
      if (&f == data || (IsTextField(f) && f.role != FieldRole::kFontName)) continue;
      SCOPED_TRACE(std::string("field ") + f.key);
      if (IsTextField(f)) {
        EXPECT_EQ(FieldTextValue(read.data(), f), FieldTextValue(written.data(), f));
      } else {
        EXPECT_NEAR(FieldNumber(read.data(), f), FieldNumber(written.data(), f), 1e-6);
      }
    }
  }
}

TEST_P(Contract, PresetRecordsGiveBackWhatWasWritten) {
  const std::vector<unsigned char> written = Unusual();
  PresetRecordText text;
  ASSERT_EQ(FormatPresetRecord(&text, reinterpret_cast<const BarcodeParams*>(written.data())), 0);
  std::vector<unsigned char> read = Defaults();
  host::NotificationHold hold;
  ParsePresetRecord(text, reinterpret_cast<BarcodeParams*>(read.data()), 0);
  ExpectSameFields(read.data(), written.data());
}

INSTANTIATE_TEST_SUITE_P(Registered, Contract, ::testing::ValuesIn(RegisteredTypes()),
                         [](const ::testing::TestParamInfo<int16_t>& i) { return kBarcodeIdentities[i.param].marker; });

}  // namespace
}  // namespace kindtest
