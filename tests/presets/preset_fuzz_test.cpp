// A mutation fuzzer for the preset reader: damaged copies of the golden
// files go through every reading path (and some writing ones), damaged EAN/UPC
// records through that kind's record reader. Deterministic
// and bounded, so it runs with the other tests; under the sanitizers it also
// proves that no copy leaves its buffer.
#include <gtest/gtest.h>

#include <random>

#include "EanUpcRecords.h"
#include "barcode/eanupc/BOOKParams.h"
#include "barcode/eanupc/EANUPCCtrlr.h"
#include "barcode/eanupc/MAGZParams.h"
#include "barcode/eanupc/encoders/BookEncoders.h"
#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "barcode/linear/Code39Ctrlr.h"
#include "core/TextHelpers.h"
#include "preset_test_support.h"

namespace {
using namespace presettest;

constexpr int kFileIterations = 1500;
constexpr int kRecordIterations = 6000;
constexpr int kEanUpcRecordIterations = 2000;  // each read looks up some 35 keys
constexpr int kBookMagazineRecordIterations = 1500;
constexpr int kCode39RecordIterations = 2000;
const char kSpecialBytes[] = {'$', '\t', '\r', '\n', '\0', '\x82', '\xE3', '\xEF', '\xBB', '\xBF', 'A', '0'};

class Mutator {
 public:
  explicit Mutator(uint32_t seed) : rng_(seed) {}
  size_t Below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }
  char Byte() { return Below(2) ? kSpecialBytes[Below(sizeof kSpecialBytes)] : static_cast<char>(rng_()); }

  std::string Mutate(std::string s, const std::vector<std::string>& pool) {
    const size_t steps = 1 + Below(8);
    for (size_t i = 0; i < steps; ++i) {
      const size_t at = Below(s.size() + 1);
      switch (Below(7)) {
        case 0:  // change a byte
          if (!s.empty()) s[Below(s.size())] = Byte();
          break;
        case 1:  // insert bytes
          s.insert(at, 1 + Below(4), Byte());
          break;
        case 2:  // remove a stretch
          s.erase(at, Below(16));
          break;
        case 3:  // repeat a stretch, sometimes many times
          if (at < s.size()) {
            const std::string piece = s.substr(at, 1 + Below(64));
            const size_t times = Below(4) == 0 ? 1 + Below(2000) : 1;
            std::string grown;
            for (size_t t = 0; t < times; ++t) grown += piece;
            s.insert(at, grown);
          }
          break;
        case 4:  // cut the end off
          s.resize(at);
          break;
        case 5: {  // splice another file in
          const std::string& other = pool[Below(pool.size())];
          const size_t from = Below(other.size());
          s.insert(at, other.substr(from, Below(200)));
          break;
        }
        default:  // a long line without its end
          s.insert(at, std::string(Below(70000), static_cast<char>('a' + Below(3))));
          break;
      }
      if (s.size() > 400000) s.resize(400000);
    }
    return s;
  }

 private:
  std::mt19937 rng_;
};

std::vector<std::string> Seeds() {
  return {Fixture("current.txt"), Fixture("current-bom.txt"), Fixture("older.txt"), Fixture("older-bom.txt"),
          Fixture("created.txt")};
}

// Reads every value of the test kind and checks that the texts stayed in their fields.
void ReadAllValues(const PresetRecordText& text) {
  auto r = std::make_unique<TestRecord>();
  std::strcpy(r->presetFileName, kTestPresetFile);
  ParsePresetRecord(text, r.get(), -1);
  EXPECT_LT(std::strlen(r->text), sizeof r->text);
  EXPECT_LT(std::strlen(r->sjis), sizeof r->sjis);
  EXPECT_STREQ(r->presetFileName, kTestPresetFile);
  char small[5];
  for (const char* key : {"A", "B", "C", "G", "Z", "AB"}) {
    std::string value;
    if (FindPresetValue(text, key, &value)) {
      EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos);
      EXPECT_EQ(FindPresetValue(text, key, small, sizeof small), 1);
      EXPECT_LT(std::strlen(small), sizeof small);
    }
  }
}

// The records of a file: each from its marker to the next one.
std::vector<std::string> RecordsOf(const std::string& file) {
  std::vector<std::string> records;
  for (size_t p = file.find("$\t"); p != std::string::npos;) {
    const size_t next = file.find("$\t", p + 2);
    records.push_back(file.substr(p, next == std::string::npos ? std::string::npos : next - p));
    p = next;
  }
  return records;
}

std::string ShiftJisAsUtf8(const std::string& sjis) {
  if (sjis.empty()) return sjis;
  std::string out(sjis.size() * 3, '\0');
  size_t written = 0;
  sAICharacterEncoding->ConvertBuffer(sjis.data(), sjis.size(), kEncodingShiftJis, out.data(), out.size(),
                                      kEncodingUtf8, &written);
  out.resize(written);
  return out;
}

using PresetFuzz = StoreTest;

TEST_F(PresetFuzz, MutatedFilesReadSafely) {
  const std::vector<std::string> pool = Seeds();
  Mutator m(20121214);
  for (int i = 0; i < kFileIterations; ++i) {
    SCOPED_TRACE(i);
    const std::string bytes = m.Mutate(pool[m.Below(pool.size())], pool);
    WriteBytes(bytes);
    for (int16_t index : {-2, -1, 0, 2, 9}) {
      PresetRecordText text;
      const ResultCode r = ReadPresetRecordText(WinPath().c_str(), &text, index);
      ASSERT_TRUE(r == 0 || r == -1 || r == FourCC("!eOF")) << r;
      if (r == 0) {
        EXPECT_EQ(text.bytes.compare(0, 2, "$\t"), 0);
        ReadAllValues(text);
      }
      auto record = NewRecord();
      LoadPreset(record.get(), index);
      EXPECT_LT(std::strlen(record->text), sizeof record->text);
    }
    std::string names;
    int32_t count = -1;
    if (CollectPresetNames(WinPath().c_str(), &names, &count) == 0) {
      ASSERT_GE(count, 0);
      ASSERT_LE(count, 1024);
      EXPECT_EQ(static_cast<int32_t>(std::count(names.begin(), names.end(), '\t')), count > 0 ? count - 1 : 0);
      EXPECT_LE(names.size(), static_cast<size_t>(count) * 256);
      char* block = nullptr;
      int32_t listed = 0;
      ASSERT_EQ(ListPresetNames(record_.get(), nullptr, &block, &listed), 0);
      for (int32_t k = 0; k < listed; ++k)
        EXPECT_LT(std::strlen(block + static_cast<size_t>(k) * kPresetNameEntryBytes), 511u);
      sSPBlocks->FreeBlock(block);
    }
    // Writing into a damaged file keeps it a preset file whose other records
    // all survive byte for byte (converted to UTF-8 from an older file).
    if (i % 8 == 0) {
      int32_t before = 0;
      const bool valid = CollectPresetNames(WinPath().c_str(), nullptr, &before) == 0;
      const bool older = valid && gVexaGlobals->presetFileEncoding == kEncodingShiftJis;
      FillTestDefaults(record_.get());
      std::strcpy(record_->presetName, "fuzz");
      const bool save = i % 16 == 0;
      const ResultCode r = save ? SavePreset(record_.get(), -1) : AppendPreset(record_.get());
      if (r == 0) {
        int32_t after = 0;
        EXPECT_TRUE(valid);
        ASSERT_EQ(CollectPresetNames(WinPath().c_str(), nullptr, &after), 0);
        if (before < 1024) {
          EXPECT_EQ(after, before + (save ? 0 : 1));
        }
        std::vector<std::string> expected = RecordsOf(bytes);
        if (older)
          for (std::string& record : expected) record = ShiftJisAsUtf8(record);
        const std::vector<std::string> now = RecordsOf(ReadBytes());
        ASSERT_EQ(now.size(), expected.size() + (save ? 0 : 1));
        for (size_t k = 0; k < expected.size(); ++k) {
          if (save && k == 1) continue;  // "Last Setting", replaced
          EXPECT_EQ(now[k], expected[k]) << "record " << k;
        }
      } else {
        EXPECT_EQ(ReadBytes(), bytes);
      }
    }
  }
}

TEST_F(PresetFuzz, MutatedRecordsReadSafely) {
  std::vector<std::string> pool;
  for (const std::string& file : Seeds()) {
    for (size_t p = file.find("$\t"); p != std::string::npos;) {
      const size_t next = file.find("$\t", p + 2);
      pool.push_back(file.substr(p, next == std::string::npos ? std::string::npos : next - p));
      p = next;
    }
  }
  Mutator m(4242);
  for (int i = 0; i < kRecordIterations; ++i) {
    SCOPED_TRACE(i);
    ReadAllValues(PresetRecordText{m.Mutate(pool[m.Below(pool.size())], pool)});
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
}

// The EAN/UPC kinds' reader on damaged records: whatever the text, every
// field ends in its range and the record can be saved again.
TEST_F(PresetFuzz, MutatedEanUpcRecordsReadIntoTheirRanges) {
  std::vector<std::string> pool;
  for (const EANUPCKind& kind : kEANUPCKinds) {
    std::ifstream in(std::string(VEXA_BIN_DIR) + "/" + PresetFileOf(kind), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    for (const std::string& record : RecordsOf(s.str())) pool.push_back(record);
  }
  ASSERT_EQ(pool.size(), 8u);
  // An older record: "I" and "Y" relative to the guard bars, no "d".
  pool.push_back("$\tOld\r\nD\t1.5\r\nG\t22.85\r\nH\t24.5\r\nI\t0\r\nY\t-20.415\r\nS\tOCRB\r\nb\t4912345\r\n");
  Mutator m(1220);
  for (int i = 0; i < kEanUpcRecordIterations; ++i) {
    SCOPED_TRACE(i);
    const EANUPCKind& kind = kEANUPCKinds[i % kEANUPCKindCount];
    const PresetRecordText text{m.Mutate(pool[m.Below(pool.size())], pool)};
    auto r = std::make_unique<Params_EANUPC>();
    std::memset(static_cast<void*>(r.get()), i % 3 == 0 ? 0xFF : 0, sizeof *r);  // NaN doubles, or zeros
    std::strcpy(r->presetFileName, PresetFileOf(kind));
    ParsePresetRecord(text, r.get(), static_cast<int16_t>(static_cast<int>(m.Below(4)) - 2));
    EXPECT_STREQ(r->presetFileName, PresetFileOf(kind));
    const double s = r->scaleFactor;
    ASSERT_TRUE(s >= 0.1 && s <= 10) << s;
    // The panel's ranges; lengths are bounded at the record's scale.
    const struct {
      const char* name;
      double value;
      double lo, hi;
      bool scaled;
    } fields[] = {
        {"symbol height", r->symbolHeight, 0, 1000, true},
        {"correction", r->barWidthCorrection, -1000, 1000, false},
        {"bar height", r->barHeight, 0, 1000, true},
        {"guard bars", r->guardBarHeight, 0, 1000, true},
        {"add-on bars", r->addOnBarHeight, 0, 1000, true},
        {"gap", r->symbolGap, 0, 1000, true},
        {"left margin", r->leftMargin, 0, 1000, true},
        {"right margin", r->rightMargin, 0, 1000, true},
        {"top margin", r->topMargin, -1000, 1000, true},
        {"bottom margin", r->bottomMargin, -1000, 1000, true},
        {"bearer width", r->bearerBarWidth, 0, 1000, true},
        {"text size", r->font.size, 1, 129.6, false},
        {"text position", r->textVerticalPosition, -1000, 1000, true},
        {"add-on text position", r->addOnTextVerticalPosition, -1000, 1000, true},
        {"tracking", r->tracking, -1000, 10000, false},
        {"horizontal scale", r->horizontalScale, 2, 10000, false},
    };
    for (const auto& f : fields) {
      const double lo = f.scaled ? f.lo / s : f.lo;
      const double hi = f.scaled ? f.hi / s : f.hi;
      EXPECT_TRUE(f.value >= lo && f.value <= hi) << f.name << ": " << f.value;
    }
    EXPECT_TRUE(r->sizeDisplayMode >= 0 && r->sizeDisplayMode <= 2);
    EXPECT_TRUE(r->addOnMode >= 0 && r->addOnMode <= 3);
    EXPECT_TRUE(r->bearerBarType >= 0 && r->bearerBarType <= 2);
    EXPECT_TRUE(r->textAlignment >= 0 && r->textAlignment <= 4);
    EXPECT_GE(r->font.fontIndex, -1);
    for (const int32_t flag : {r->showText, r->outlineText, r->transparentBackground, r->showAddOnText, r->quietZoneMark})
      EXPECT_TRUE(flag == 0 || flag == 1) << flag;
    std::memset(r->presetName, 0, sizeof r->presetName);
    PresetRecordText again;
    EXPECT_EQ(EANUPCCtrlr::WritePresetRecord(again, r.get()), 0) << vexatest::DescribeRecord(*r);
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
}

// Every field of a record read from outside within its row's range; texts
// within their fields and, where a line must hold them, without line breaks.
void ExpectFieldsInTheirRanges(const void* record, const ParamFieldTable& fields) {
  const double s = RecordScale(record, fields);
  for (const ParamField& f : fields) {
    SCOPED_TRACE(std::string("field ") + f.key);
    if (IsTextField(f)) {
      const std::string text = FieldTextValue(record, f);
      if (f.options & kFieldSingleLine) {
        EXPECT_EQ(text.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
      }
      continue;
    }
    const double v = FieldNumber(record, f);
    double lo = f.min, hi = f.max;
    switch (f.unit) {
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
      case FieldUnit::kFlag:
        lo = 0;
        hi = 1;
        break;
      case FieldUnit::kNone:
        continue;
      default:
        break;
    }
    EXPECT_TRUE(v >= lo && v <= hi) << v << " not in " << lo << " .. " << hi;
  }
}

// The book and magazine codes' readers on damaged records: whatever the
// text, every field ends in its range, the data check and the symbol builder
// take the record, and it can be saved again.
TEST_F(PresetFuzz, MutatedBookAndMagazineRecordsReadIntoTheirRanges) {
  const int16_t types[] = {BarcodeTypeOfKind(5), BarcodeTypeOfKind(6)};
  std::vector<std::string> pool;
  for (int16_t type : types) {
    std::ifstream in(std::string(VEXA_BIN_DIR) + "/" + kBarcodeIdentities[type].presetFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    for (const std::string& record : RecordsOf(s.str())) pool.push_back(record);
  }
  ASSERT_EQ(pool.size(), 4u);
  // Older records: the price code in "d" with its yen marks, texts longer than their fields.
  pool.push_back("$\tOld\r\nc\tISBN4-77777-123\r\nd\tC2000 \\1234Y\r\ng\t-1\r\nQ\t1e300\r\n");
  pool.push_back("$\tLong\r\nb\t4910123450748\r\ne\t" + std::string(300, 'L') + "\r\nf\t\xE3\x83\xBB\xE3\x83\xBB\xE3\x83\xBB\r\n");
  Mutator m(6123);
  for (int i = 0; i < kBookMagazineRecordIterations; ++i) {
    SCOPED_TRACE(i);
    const int16_t type = types[i % 2];
    const BarcodeKindUnits& units = *FindBarcodeKindUnits(type);
    const PresetRecordText text{m.Mutate(pool[m.Below(pool.size())], pool)};
    std::vector<unsigned char> bytes(units.recordSize, i % 3 == 0 ? 0xFF : 0);  // NaN doubles, or zeros
    auto* record = reinterpret_cast<BarcodeParams*>(bytes.data());
    std::strcpy(record->presetFileName, kBarcodeIdentities[type].presetFile);
    ParsePresetRecord(text, record, static_cast<int16_t>(static_cast<int>(m.Below(4)) - 2));
    EXPECT_STREQ(record->presetFileName, kBarcodeIdentities[type].presetFile);
    ExpectFieldsInTheirRanges(record, *units.fields);
    // The record's own data check and builder take whatever it holds.
    char check[2];
    const int valid = units.checkData(record, check);
    BarcodeGeometry g;
    g.pathCount = 61;
    g.textCount = 27;
    ASSERT_EQ(g.AllocatePaths(), 0);
    ASSERT_EQ(g.AllocateTexts(), 0);
    const RealMatrix at{1, 0, 0, 1, 0, 0};
    if (type == BarcodeTypeOfKind(5)) {
      const auto* book = reinterpret_cast<const Params_BOOK*>(record);
      EXPECT_TRUE(book->isbnMode >= 0 && book->isbnMode <= 1);
      const ResultCode built = BuildBookSymbol(
          *book, BookTexts{LengthPrefixedView(gVexaGlobals->displayText), LengthPrefixedView(gVexaGlobals->symbolData)},
          g, at);
      if (valid) {
        EXPECT_EQ(built, 0);
      }
    } else {
      const auto* magazine = reinterpret_cast<const Params_MAGZ*>(record);
      const ResultCode built = BuildMagazineSymbol(*magazine,
                                                   SymbolTexts{LengthPrefixedView(gVexaGlobals->displayText),
                                                               LengthPrefixedView(gVexaGlobals->secondaryText),
                                                               LengthPrefixedView(gVexaGlobals->symbolData)},
                                                   g, at);
      if (valid) {
        EXPECT_EQ(built, 0);
      }
    }
    std::memset(record->presetName, 0, sizeof record->presetName);
    PresetRecordText again;
    EXPECT_EQ(FormatPresetRecord(&again, record), 0);
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
}

// The Code 39 reader on damaged records: every field ends in its range, the
// texts stay in their fields on one line, the data check takes whatever was
// read, and the record can be saved again.
TEST_F(PresetFuzz, MutatedCode39RecordsReadIntoTheirRanges) {
  std::vector<std::string> pool;
  {
    std::ifstream in(std::string(VEXA_BIN_DIR) + "/VEXA4_PST_CODE39.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    pool = RecordsOf(s.str());
  }
  ASSERT_EQ(pool.size(), 2u);
  // A record with long excluded characters and full-ASCII data with tags,
  // and one of a narrow width of 0 without the ratio.
  pool.push_back("$\tLong\r\nb\t" + std::string(40, '-') + "\xE3\x81\x82\r\na\tab<CR><LF>c<;x>\r\nf\t1\r\nc\t1\r\n");
  pool.push_back("$\tZero\r\nH\t0\r\nD\t0\r\nV\t9\r\nd\t3\r\n");
  Mutator m(3939);
  for (int i = 0; i < kCode39RecordIterations; ++i) {
    SCOPED_TRACE(i);
    const PresetRecordText text{m.Mutate(pool[m.Below(pool.size())], pool)};
    auto r = std::make_unique<Params_CODE39>();
    std::memset(static_cast<void*>(r.get()), i % 3 == 0 ? 0xFF : 0, sizeof *r);  // NaN doubles, or zeros
    std::strcpy(r->presetFileName, "VEXA4_PST_CODE39.txt");
    ParsePresetRecord(text, r.get(), static_cast<int16_t>(static_cast<int>(m.Below(4)) - 2));
    EXPECT_STREQ(r->presetFileName, "VEXA4_PST_CODE39.txt");
    const double s = r->scaleFactor;
    ASSERT_TRUE(s >= 0.1 && s <= 10) << s;
    const struct {
      const char* name;
      double value;
      double lo, hi;
      bool scaled;
    } fields[] = {
        {"symbol height", r->symbolHeight, 0, 1000, true},
        {"correction", r->barWidthCorrection, -1000, 1000, false},
        {"narrow width", r->narrowWidth, 0.1, 1000, true},
        {"wide ratio", r->wideRatio, 2, 3, false},
        {"bar height", r->barHeight, 0, 1000, true},
        {"gap", r->charGap, 0, 1000, true},
        {"left margin", r->leftMargin, 0, 1000, true},
        {"right margin", r->rightMargin, 0, 1000, true},
        {"top margin", r->topMargin, -1000, 1000, true},
        {"bottom margin", r->bottomMargin, -1000, 1000, true},
        {"bearer width", r->bearerBarWidth, 0, 1000, true},
        {"text size", r->font.size, 1, 129.6, false},
        {"text position", r->textVerticalPosition, -1000, 1000, true},
        {"tracking", r->tracking, -1000, 10000, false},
        {"horizontal scale", r->horizontalScale, 2, 10000, false},
    };
    for (const auto& f : fields) {
      const double lo = f.scaled ? f.lo / s : f.lo;
      const double hi = f.scaled ? f.hi / s : f.hi;
      EXPECT_TRUE(f.value >= lo && f.value <= hi) << f.name << ": " << f.value << " at scale " << s << "\n" << text.bytes;
    }
    EXPECT_TRUE(r->sizeDisplayMode >= 0 && r->sizeDisplayMode <= 2);
    EXPECT_TRUE(r->checkDigitMode >= 0 && r->checkDigitMode <= 2);
    EXPECT_EQ(r->checkDigitKind, 0);
    EXPECT_TRUE(r->bearerBarType >= 0 && r->bearerBarType <= 2);
    EXPECT_TRUE(r->textAlignment >= 0 && r->textAlignment <= 4);
    EXPECT_GE(r->font.fontIndex, -1);
    for (const int32_t flag : {r->showText, r->outlineText, r->transparentBackground, r->fullASCII,
                               r->startStopInData, r->printStartStop})
      EXPECT_TRUE(flag == 0 || flag == 1) << flag;
    const size_t excluded = strnlen(r->excludedChars, sizeof r->excludedChars);
    ASSERT_LT(excluded, sizeof r->excludedChars);
    const std::string oneLine = std::string(r->excludedChars) + std::string(LengthPrefixedView(r->data));
    EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);
    char check[2];
    const int valid = CODE39Ctrlr::CheckData(r.get(), check);
    EXPECT_EQ(valid != 0, gVexaGlobals->symbolData[0] != 0);
    std::memset(r->presetName, 0, sizeof r->presetName);
    PresetRecordText again;
    EXPECT_EQ(CODE39Ctrlr::WritePresetRecord(again, r.get()), 0);
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
}

}  // namespace
