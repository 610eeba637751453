// A mutation fuzzer for the preset reader: damaged copies of the golden
// files go through every reading path (and some writing ones), damaged
// records of each kind through that kind's record reader. Deterministic
// and bounded, so it runs with the other tests; under the sanitizers it also
// proves that no copy leaves its buffer.
#include <gtest/gtest.h>

#include <random>

#include "EanUpcRecords.h"
#include "barcode/eanupc/BOOKParams.h"
#include "barcode/eanupc/BOOKUnits.h"
#include "barcode/eanupc/EANUPCCtrlr.h"
#include "barcode/eanupc/MAGZParams.h"
#include "barcode/eanupc/MAGZUnits.h"
#include "barcode/eanupc/encoders/BookEncoders.h"
#include "barcode/eanupc/encoders/MagazineEncoders.h"
#include "core/BarcodeKindUnits.h"
#include "core/BarcodeKinds.h"
#include "barcode/linear/Code39Ctrlr.h"
#include "barcode/twod/RSS14Ctrlr.h"
#include "barcode/twod/RSSExpandedCtrlr.h"
#include "barcode/twod/encoders/CompositeWork.h"
#include "core/TextHelpers.h"
#include "preset_test_support.h"
#include "barcode/linear/Code128Ctrlr.h"
#include "barcode/linear/ITFParams.h"
#include "barcode/linear/TOFParams.h"
#include "barcode/linear/encoders/ITFSymbol.h"
#include "barcode/linear/encoders/TwoOfFiveSymbol.h"
#include "barcode/twod/MicroQRCtrlr.h"
#include "barcode/twod/DataMatrixUnits.h"
#include "barcode/twod/QRCtrlr.h"

namespace {
using namespace presettest;

constexpr int kFileIterations = 1500;
constexpr int kRecordIterations = 6000;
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

// A field's value against the panel's range, lengths bounded at the record's scale.
struct PanelRange {
  const char* name;
  double value;
  double lo, hi;
  bool scaled;
};

void ExpectInPanelRanges(std::initializer_list<PanelRange> ranges, double scale, const PresetRecordText& text) {
  for (const PanelRange& f : ranges) {
    const double lo = f.scaled ? f.lo / scale : f.lo;
    const double hi = f.scaled ? f.hi / scale : f.hi;
    EXPECT_TRUE(f.value >= lo && f.value <= hi)
        << f.name << ": " << f.value << " at scale " << scale << "\n" << text.bytes;
  }
}

// The panel's ranges every linear kind's record shares, its settings in their sets.
template <typename P>
void ExpectLinearPanelRanges(const P* r, double s, const PresetRecordText& text) {
  ExpectInPanelRanges({{"symbol height", r->symbolHeight, 0, 1000, true},
                       {"correction", r->barWidthCorrection, -1000, 1000, false},
                       {"bar height", r->barHeight, 0, 1000, true},
                       {"left margin", r->leftMargin, 0, 1000, true},
                       {"right margin", r->rightMargin, 0, 1000, true},
                       {"top margin", r->topMargin, -1000, 1000, true},
                       {"bottom margin", r->bottomMargin, -1000, 1000, true},
                       {"bearer width", r->bearerBarWidth, 0, 1000, true},
                       {"text size", r->font.size, 1, 129.6, false},
                       {"text position", r->textVerticalPosition, -1000, 1000, true},
                       {"tracking", r->tracking, -1000, 10000, false},
                       {"horizontal scale", r->horizontalScale, 2, 10000, false}},
                      s, text);
  EXPECT_TRUE(r->sizeDisplayMode >= 0 && r->sizeDisplayMode <= 2);
  EXPECT_TRUE(r->bearerBarType >= 0 && r->bearerBarType <= 2);
  EXPECT_TRUE(r->textAlignment >= 0 && r->textAlignment <= 4);
  EXPECT_GE(r->font.fontIndex, -1);
  for (const int32_t flag : {r->showText, r->outlineText, r->transparentBackground})
    EXPECT_TRUE(flag == 0 || flag == 1) << flag;
}

// The data check takes whatever was read, and says so in the symbol data.
template <typename P, int (*Check)(P*, char*)>
void ExpectDataCheckAgreesWithSymbolData(P* r) {
  char check[2];
  const int valid = Check(r, check);
  EXPECT_EQ(valid != 0, gVexaGlobals->symbolData[0] != 0);
}

void CheckEanUpc(BarcodeParams* record, int16_t, const PresetRecordText& text) {
  const auto* r = static_cast<const Params_EANUPC*>(record);
  const double s = r->scaleFactor;
  ASSERT_TRUE(s >= 0.1 && s <= 10) << s;
  ExpectLinearPanelRanges(r, s, text);
  ExpectInPanelRanges({{"guard bars", r->guardBarHeight, 0, 1000, true},
                       {"add-on bars", r->addOnBarHeight, 0, 1000, true},
                       {"gap", r->symbolGap, 0, 1000, true},
                       {"add-on text position", r->addOnTextVerticalPosition, -1000, 1000, true}},
                      s, text);
  EXPECT_TRUE(r->addOnMode >= 0 && r->addOnMode <= 3);
  for (const int32_t flag : {r->showAddOnText, r->quietZoneMark})
    EXPECT_TRUE(flag == 0 || flag == 1) << flag;
}

// The data check and the symbol builder take the record.
void CheckBookOrMagazine(BarcodeParams* record, int16_t type, const PresetRecordText&) {
  char check[2];
  const int valid = FindBarcodeKindUnits(type)->checkData(record, check);
  BarcodeGeometry g;
  g.pathCount = 61;
  g.textCount = 27;
  ASSERT_EQ(g.AllocatePaths(), 0);
  ASSERT_EQ(g.AllocateTexts(), 0);
  const RealMatrix at{1, 0, 0, 1, 0, 0};
  ResultCode built;
  if (BarcodeKindOfType(type) == kBookBarcodeKind) {
    const auto* book = static_cast<const Params_BOOK*>(record);
    EXPECT_TRUE(book->isbnMode >= 0 && book->isbnMode <= 1);
    built = BuildBookSymbol(
        *book, BookTexts{LengthPrefixedView(gVexaGlobals->displayText), LengthPrefixedView(gVexaGlobals->symbolData)},
        g, at);
  } else {
    built = BuildMagazineSymbol(*static_cast<const Params_MAGZ*>(record),
                                SymbolTexts{LengthPrefixedView(gVexaGlobals->displayText),
                                            LengthPrefixedView(gVexaGlobals->secondaryText),
                                            LengthPrefixedView(gVexaGlobals->symbolData)},
                                g, at);
  }
  if (valid) {
    EXPECT_EQ(built, 0);
  }
}

void CheckCode39(BarcodeParams* record, int16_t, const PresetRecordText& text) {
  auto* r = static_cast<Params_CODE39*>(record);
  const double s = r->scaleFactor;
  ASSERT_TRUE(s >= 0.1 && s <= 10) << s;
  ExpectLinearPanelRanges(r, s, text);
  ExpectInPanelRanges({{"narrow width", r->narrowWidth, 0.1, 1000, true},
                       {"wide ratio", r->wideRatio, 2, 3, false},
                       {"gap", r->charGap, 0, 1000, true}},
                      s, text);
  EXPECT_TRUE(r->checkDigitMode >= 0 && r->checkDigitMode <= 2);
  EXPECT_EQ(r->checkDigitKind, 0);
  for (const int32_t flag : {r->fullASCII, r->startStopInData, r->printStartStop})
    EXPECT_TRUE(flag == 0 || flag == 1) << flag;
  ASSERT_LT(strnlen(r->excludedChars, sizeof r->excludedChars), sizeof r->excludedChars);
  const std::string oneLine = std::string(r->excludedChars) + std::string(LengthPrefixedView(r->data));
  EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);
  ExpectDataCheckAgreesWithSymbolData<Params_CODE39, CODE39Ctrlr::CheckData>(r);
}

// The variant on a line that builds or not chosen yet; the height rules take
// whatever was read. Its own range walk leaves the text size to the shared one.
void CheckDataBar(BarcodeParams* record, int16_t, const PresetRecordText& text) {
  auto* r = static_cast<Params_RSS*>(record);
  const double s = r->scaleFactor;
  ASSERT_TRUE(s >= 0.1 && s <= 10) << s;
  for (const ParamField& f : RSS14Fields()) {
    if (IsTextField(f) || f.unit == FieldUnit::kNone || f.unit == FieldUnit::kScaledSize) continue;
    const double v = FieldNumber(r, f);
    const bool percent = f.unit == FieldUnit::kScale || f.unit == FieldUnit::kRatio;
    const bool scaled = f.unit == FieldUnit::kScaledLength;
    const double lo = percent ? f.min / 100 : scaled ? f.min / s : f.min;
    const double hi = percent ? f.max / 100 : scaled ? f.max / s : f.max;
    EXPECT_TRUE(v >= lo && v <= hi) << f.key << ": " << v << "\n" << text.bytes;
  }
  EXPECT_TRUE(r->variant == -1 || (r->variant >= 0 && r->variant <= 13 && r->variant % 5 != 4)) << r->variant;
  ASSERT_LT(strnlen(r->compositeExcludedChars, sizeof r->compositeExcludedChars), sizeof r->compositeExcludedChars);
  const std::string oneLine = std::string(r->compositeExcludedChars) + std::string(LengthPrefixedView(r->data)) +
                              std::string(LengthPrefixedView(r->compositeData));
  EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);
  ExpectDataCheckAgreesWithSymbolData<Params_RSS, RSS14Ctrlr::CheckData>(r);
  rss14::SymbolHeightOf(*r);
}

// The segments per row even, 2 to 20, at least 4 under a composite; the
// data check, the height rules and the builder take whatever was read.
void CheckDataBarExpanded(BarcodeParams* record, int16_t, const PresetRecordText& text) {
  auto* r = static_cast<Params_RSS*>(record);
  const double s = r->scaleFactor;
  ASSERT_TRUE(s >= 0.1 && s <= 10) << s;
  for (const ParamField& f : RSSExpandedFields()) {
    if (IsTextField(f) || f.unit == FieldUnit::kNone || f.unit == FieldUnit::kScaledSize) continue;
    const double v = FieldNumber(r, f);
    const bool percent = f.unit == FieldUnit::kScale || f.unit == FieldUnit::kRatio;
    const bool scaled = f.unit == FieldUnit::kScaledLength;
    const double lo = percent ? f.min / 100 : scaled ? f.min / s : f.min;
    const double hi = percent ? f.max / 100 : scaled ? f.max / s : f.max;
    EXPECT_TRUE(v >= lo && v <= hi) << f.key << ": " << v << "\n" << text.bytes;
  }
  EXPECT_TRUE(r->variant == -1 || (r->variant >= 0 && r->variant <= 7 && r->variant % 3 != 2)) << r->variant;
  EXPECT_TRUE(r->segmentsPerRow >= 2 && r->segmentsPerRow <= 20 && r->segmentsPerRow % 2 == 0) << r->segmentsPerRow;
  if (r->variant >= 3) {
    EXPECT_GE(r->segmentsPerRow, 4);
  }
  ASSERT_LT(strnlen(r->excludedChars, sizeof r->excludedChars), sizeof r->excludedChars);
  const std::string oneLine = std::string(r->excludedChars) + std::string(LengthPrefixedView(r->data)) +
                              std::string(LengthPrefixedView(r->compositeData));
  EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);
  ExpectDataCheckAgreesWithSymbolData<Params_RSS, RSSExpandedCtrlr::CheckData>(r);
  rssexpanded::SymbolHeightOf(*r);
  if (gVexaGlobals->symbolData[0] != 0) {
    BarcodeGeometry g;
    const DataBarOmniOptions o = rssexpanded::OptionsOf(*r);
    const CompositeComponent cc = StoredCompositeComponent();
    const CompositeComponent* component = DataBarExpandedComposite(o.variant) > 0 ? &cc : nullptr;
    g.pathCount = RSSExpandedPathCount(o, rssexpanded::CheckedBits(), component);
    ASSERT_GT(g.pathCount, 0);
    ASSERT_EQ(g.AllocatePaths(), 0);
    EXPECT_EQ(BuildRSSExpandedSymbol(o, rssexpanded::CheckedBits(), DataBarOmniTexts{}, component, g,
                                     RealMatrix{1, 0, 0, 1, 0, 0}),
              0);
  }
}

// c follows a and b; the check characters are three, or "??" for data that does not pass.
void CheckCode128(BarcodeParams* record, int16_t, const PresetRecordText& text) {
  auto* r = static_cast<Params_CODE128*>(record);
  const double s = r->scaleFactor;
  ASSERT_TRUE(s >= 0.1 && s <= 10) << s;
  ExpectLinearPanelRanges(r, s, text);
  ExpectInPanelRanges({{"module", r->narrowWidth, 0, 1000, true}}, s, text);
  for (const int32_t flag : {r->gs1Mode, r->autoEncode})
    EXPECT_TRUE(flag == 0 || flag == 1) << flag;
  EXPECT_EQ(r->autoInsertFnc1, r->gs1Mode && r->autoEncode ? 1 : 0);
  ASSERT_LT(strnlen(r->excludedChars, sizeof r->excludedChars), sizeof r->excludedChars);
  const std::string oneLine = std::string(r->excludedChars) + std::string(LengthPrefixedView(r->data));
  EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);
  char check[4];
  const int valid = CODE128Ctrlr::CheckData(r, check);
  EXPECT_EQ(valid != 0, gVexaGlobals->symbolData[0] != 0);
  EXPECT_TRUE(valid == 0 ? std::string(check) == "??" : std::strlen(check) == 3) << check;
}

// The data check and the kind's builder take the record.
void CheckTofOrITF(BarcodeParams* record, int16_t type, const PresetRecordText&) {
  char check[2];
  const int valid = FindBarcodeKindUnits(type)->checkData(record, check);
  EXPECT_EQ(valid != 0, gVexaGlobals->symbolData[0] != 0);
  const SymbolTexts texts{LengthPrefixedView(gVexaGlobals->displayText), {},
                          LengthPrefixedView(gVexaGlobals->symbolData)};
  BarcodeGeometry g;
  const TOFKind* tof = TOFKindOf(BarcodeKindOfType(type));
  g.pathCount = tof != nullptr ? TOFPathCount(*tof, *reinterpret_cast<const Params_TOF*>(record), texts.symbolData)
                               : ITFPathCount(*reinterpret_cast<const Params_ITF*>(record));
  g.textCount = static_cast<int32_t>(texts.display.size());
  if (valid && g.pathCount > 0) {
    ASSERT_EQ(g.AllocatePaths(), 0);
    if (g.textCount > 0) {
      ASSERT_EQ(g.AllocateTexts(), 0);
    }
    const RealMatrix at{1, 0, 0, 1, 0, 0};
    const ResultCode built = tof != nullptr
                                 ? BuildTOFSymbol(*tof, *reinterpret_cast<const Params_TOF*>(record), texts, g, at)
                                 : BuildITFSymbol(*reinterpret_cast<const Params_ITF*>(record), texts, g, at);
    EXPECT_EQ(built, 0);
  }
}

// The texts end within their buffers (the data and field record at whole
// characters of the record's encoding); the analysis and the data of a
// format type take whatever was read.
void CheckQR(BarcodeParams* record, int16_t, const PresetRecordText&) {
  auto* r = static_cast<Params_QR*>(record);
  ASSERT_LT(strnlen(r->data, sizeof r->data), sizeof r->data);
  ASSERT_LT(strnlen(r->mobileFields, sizeof r->mobileFields), sizeof r->mobileFields);
  ASSERT_LT(strnlen(r->excludedChars, sizeof r->excludedChars), sizeof r->excludedChars);
  if (r->mode != kQRModeUtf8Setting) {
    const size_t n = std::strlen(r->data);
    EXPECT_EQ(WholeShiftJisPrefix(r->data, n), n);
  }
  char check[2];
  qr::CheckData(r, check);
}

// The data ends within its field at a whole character of the record's
// encoding; version, level and mask are settings the symbol has; the
// analysis and the builder take whatever was read.
void CheckMicroQR(BarcodeParams* record, int16_t, const PresetRecordText&) {
  auto* r = static_cast<Params_MicroQR*>(record);
  ASSERT_LT(strnlen(r->data, sizeof r->data), sizeof r->data);
  const size_t n = std::strlen(r->data);
  EXPECT_EQ(r->mode != kQRModeUtf8Setting ? WholeShiftJisPrefix(r->data, n) : WholeUtf8Prefix(r->data, n), n);
  EXPECT_TRUE(r->versionSetting == -2 || (r->versionSetting >= 0 && r->versionSetting <= 3)) << r->versionSetting;
  EXPECT_TRUE(r->versionSetting < 0 || r->level <= ClampMicroQRLevel(r->versionSetting + 1, 2)) << r->level;
  EXPECT_NE(r->mask, -1);
  char check[2];
  if (microqr::CheckData(r, check)) {
    EXPECT_GE(r->versionInUse, 1);
    const RealMatrix at{1, 0, 0, 1, 0, 0};
    BarcodeGeometry g;
    EXPECT_EQ(microqr::BuildGeometry(r, g, at), 0);
    EXPECT_GT(g.pathCount, 0);
  }
}

// The texts end within their fields (the data at a whole Shift-JIS
// character), the settings that index the symbol table are in their sets,
// and the data check and status take whatever was read.
void CheckDataMatrix(BarcodeParams* record, int16_t, const PresetRecordText& text) {
  auto* r = static_cast<Params_DataMatrix*>(record);
  ASSERT_LT(strnlen(r->data, sizeof r->data), sizeof r->data);
  ASSERT_LT(strnlen(r->excludedChars, sizeof r->excludedChars), sizeof r->excludedChars);
  const size_t n = std::strlen(r->data);
  EXPECT_EQ(WholeShiftJisPrefix(r->data, n), n);
  EXPECT_TRUE(r->squareSize == -2 || (r->squareSize >= 0 && r->squareSize <= 23)) << r->squareSize << text.bytes;
  EXPECT_TRUE(r->rectangleSize == -2 || (r->rectangleSize >= 0 && r->rectangleSize <= 5)) << r->rectangleSize;
  EXPECT_TRUE(r->scheme == -2 || (r->scheme >= 0 && r->scheme <= 5)) << r->scheme;
  EXPECT_TRUE(r->shape == 0 || r->shape == 1) << r->shape;
  EXPECT_TRUE(r->textAlignment >= 0 && r->textAlignment <= 11) << r->textAlignment;
  EXPECT_TRUE(r->quietZone >= 1 && r->quietZone <= 100) << r->quietZone;
  char check[2];
  const int fits = dm::CheckData(r, check);
  EXPECT_EQ(fits != 0, gVexaGlobals->symbolData[0] != 0);
  EXPECT_EQ(fits != 0, dm::FormatSymbolSize(*r) != "?");
}

template <typename P, ResultCode (*Write)(PresetRecordText&, const P*)>
ResultCode WriteAs(PresetRecordText& text, const BarcodeParams* record) {
  return Write(text, static_cast<const P*>(record));
}

// One family of kinds whose damaged records go through their reader.
struct RecordFuzzCase {
  const char* name;
  std::vector<int16_t> kinds;  // BarcodeKind, taken in turn
  size_t presetRecords;        // in the kinds' installed preset files together
  std::vector<std::string> moreSeeds;
  uint32_t seed;
  int iterations;
  // What the field table does not say: the kind's own rules, its data check and builder.
  void (*check)(BarcodeParams* record, int16_t type, const PresetRecordText& text);
  // The kind's own writer, or null for the shared one; whether any record must write.
  ResultCode (*write)(PresetRecordText& text, const BarcodeParams* record);
  bool writeAlways;
};

std::vector<RecordFuzzCase> RecordFuzzCases() {
  std::vector<int16_t> eanUpc;
  for (const EANUPCKind& kind : kEANUPCKinds) eanUpc.push_back(kind.barcodeKind);
  return {
      {"EanUpc", eanUpc, 8,
       // An older record: "I" and "Y" relative to the guard bars, no "d".
       {"$\tOld\r\nD\t1.5\r\nG\t22.85\r\nH\t24.5\r\nI\t0\r\nY\t-20.415\r\nS\tOCRB\r\nb\t4912345\r\n"}, 1220,
       2000,  // each read looks up some 35 keys
       CheckEanUpc, WriteAs<Params_EANUPC, EANUPCCtrlr::WritePresetRecord>, true},
      {"BookAndMagazine",
       {kBookBarcodeKind, kMagazineBarcodeKind},
       4,
       // Older records: the price code in "d" with its yen marks, texts longer than their fields.
       {"$\tOld\r\nc\tISBN4-77777-123\r\nd\tC2000 \\1234Y\r\ng\t-1\r\nQ\t1e300\r\n",
        "$\tLong\r\nb\t4910123450748\r\ne\t" + std::string(300, 'L') +
            "\r\nf\t\xE3\x83\xBB\xE3\x83\xBB\xE3\x83\xBB\r\n"},
       6123, 1500, CheckBookOrMagazine, nullptr, true},
      {"Code39",
       {kCode39BarcodeKind},
       2,
       // Long excluded characters and full-ASCII data with tags; a narrow
       // width of 0 without the ratio.
       {"$\tLong\r\nb\t" + std::string(40, '-') + "\xE3\x81\x82\r\na\tab<CR><LF>c<;x>\r\nf\t1\r\nc\t1\r\n",
        "$\tZero\r\nH\t0\r\nD\t0\r\nV\t9\r\nd\t3\r\n"},
       3939, 2000, CheckCode39, WriteAs<Params_CODE39, CODE39Ctrlr::WritePresetRecord>, true},
      {"DataBar",
       {kRSS14BarcodeKind},
       2,
       {"$\tCC\r\na\t4\r\nY\t(10)A<FNC 1>(21)" + std::string(300, '9') + "\r\nd\t" + std::string(40, '-') +
        "\r\nD\t0\r\nG\t0\r\n"},
       1414, 2000, CheckDataBar, WriteAs<Params_RSS, RSS14Ctrlr::WritePresetRecord>, true},
      {"DataBarExpanded",
       {kRSSExpandedBarcodeKind},
       2,
       // A composite of two segments a row, odd and outside segment counts,
       // data in the "<FNC 1>" form.
       {"$\tCC\r\na\t4\r\nb\t2\r\nY\t(10)A<FNC 1>(21)" + std::string(300, '9') + "\r\nd\t" + std::string(40, '-') +
            "\r\nD\t0\r\nG\t0\r\n",
        "$\tOdd\r\na\t1\r\nb\t7\r\nX\t0104901234567891<FNC 1>10ABC\r\n", "$\tWide\r\na\t7\r\nb\t400\r\n"},
       2626, 2000, CheckDataBarExpanded, WriteAs<Params_RSS, RSSExpandedCtrlr::WritePresetRecord>, true},
      {"Code128",
       {kCode128BarcodeKind},
       2,
       // Long excluded characters and manual data with tags; a module of 0
       // at the smallest scale.
       {"$\tLong\r\nX\t" + std::string(40, '(') + "\xE3\x81\x82\r\nW\t<CODE B>ab<FNC 4>c<;x>\r\nb\t0\r\n",
        "$\tZero\r\nG\t0\r\nD\t0.1\r\nM\t9\r\nc\t1\r\na\t0\r\n"},
       128128, 2000, CheckCode128, WriteAs<Params_CODE128, CODE128Ctrlr::WritePresetRecord>, true},
      {"TofAndITF",
       {kITFBarcodeKind, kInterleaved2of5BarcodeKind, kCode2of5BarcodeKind, kMatrix2of5BarcodeKind,
        kNEC2of5BarcodeKind, kMSIPlesseyBarcodeKind},
       12,
       // A narrow width of 0 with no ratio and a scale of 0; data of 255
       // bytes that cannot take ITF's check digit; check settings outside
       // their sets.
       {"$\tZero\r\nG\t0\r\nD\t0\r\nH\t0.635\r\nY\t7\r\nZ\t-3\r\nF\t9\r\n",
        "$\tLong\r\nb\t" + std::string(242, '-') + "1490123456789\r\nX\t" + std::string(300, '7') + "\r\n"},
       2525, 2400, CheckTofOrITF, nullptr, true},
      {"QR",
       {kQRBarcodeKind},
       2,
       // A mail field record with tokens, an attachment with an odd dump,
       // UTF-8 data with kanji, and a structured-append set asked of a Model 1
       // symbol.
       {"$\tMail\r\nN\t6\r\nE\t-2\r\nP\t0\tto@example.jp\t\xE4\xBB\xB6\tline<CR><LF>two\r\n",
        "$\tCNTS\r\nN\t15\r\nP\tpic.gif\t47494638396\r\n",
        "$\tUTF8\r\nE\t-1\r\nH\t\xE6\xBC\xA2\xE5\xAD\x97<HT>(01)\r\nU\t1\r\nV\t()\r\n",
        "$\tModel1\r\nA\t0\r\nC\t13\r\nF\t16\r\nS\t17\r\nB\t3\r\nH\t" + std::string(5000, 'Q') + "\r\n"},
       2222, 800,  // records of up to some 200 KB
       CheckQR, WriteAs<Params_QR, QRCtrlr::WritePresetRecord>, false},
      {"MicroQR",
       {kMicroQRBarcodeKind},
       2,
       // UTF-8 data with kanji and real line breaks, Q asked of M2, and more
       // data than any version holds.
       {"$\tUTF8\r\nE\t-1\r\nH\t\xE6\xBC\xA2\xE5\xAD\x97<HT>\x01\r\nB\t2\r\nC\t1\r\n",
        "$\tLong\r\nC\t-1\r\nM\t-1\r\nI\t1\r\nH\t" + std::string(5000, '7') + "\r\n"},
       2323, 1500, CheckMicroQR, WriteAs<Params_MicroQR, MicroQRCtrlr::WritePresetRecord>, true},
      {"DataMatrix",
       {kDataMatrixBarcodeKind},
       2,
       // Sizes past the table, GS1 data with many variable-length AIs and a
       // missing delimiter, tokens, and data longer than the field.
       {"$\tSizes\r\nB\t1\r\nC\t40\r\nD\t-1\r\nE\t9\r\nS\t12\r\nM\t0\r\n",
        "$\tGS1\r\nA\t1\r\nF\t" + [] {
          std::string s;
          for (int i = 0; i < 400; ++i) s += "(10)A";
          return s;
        }() + "(1234567\r\nH\t()\r\n",
        "$\tTokens\r\nF\t\xE6\xBC\xA2<CR><LF><GS><HT>\r\n",
        "$\tLong\r\nF\t" + std::string(20000, '9') + "\r\nE\t0\r\n"},
       2424, 600, CheckDataMatrix, WriteAs<Params_DataMatrix, dm::WritePresetRecord>, false},
  };
}

void PrintTo(const RecordFuzzCase& c, std::ostream* os) { *os << c.name; }

class PresetFuzzByKind : public StoreTest, public ::testing::WithParamInterface<RecordFuzzCase> {};

// A kind's reader on damaged records: whatever the text, every field ends in
// its row's range, the texts in their fields on one line, the kind's own
// rules hold, and the record can be written again.
TEST_P(PresetFuzzByKind, MutatedRecordsReadIntoTheirRanges) {
  const RecordFuzzCase& c = GetParam();
  std::vector<std::string> pool;
  for (int16_t kind : c.kinds) {
    std::ifstream in(std::string(VEXA_BIN_DIR) + "/" + IdentityOfKind(kind)->presetFile, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    for (const std::string& record : RecordsOf(s.str())) pool.push_back(record);
  }
  ASSERT_EQ(pool.size(), c.presetRecords);
  pool.insert(pool.end(), c.moreSeeds.begin(), c.moreSeeds.end());
  Mutator m(c.seed);
  for (int i = 0; i < c.iterations; ++i) {
    SCOPED_TRACE(i);
    const int16_t type = BarcodeTypeOfKind(c.kinds[static_cast<size_t>(i) % c.kinds.size()]);
    const BarcodeKindUnits& units = *FindBarcodeKindUnits(type);
    const char* presetFile = kBarcodeIdentities[type].presetFile;
    const PresetRecordText text{m.Mutate(pool[m.Below(pool.size())], pool)};
    std::vector<unsigned char> bytes(units.recordSize, i % 3 == 0 ? 0xFF : 0);  // NaN doubles, or zeros
    auto* record = reinterpret_cast<BarcodeParams*>(bytes.data());
    std::strcpy(record->presetFileName, presetFile);
    ParsePresetRecord(text, record, static_cast<int16_t>(static_cast<int>(m.Below(4)) - 2));
    EXPECT_STREQ(record->presetFileName, presetFile);
    ExpectFieldsInTheirRanges(record, *units.fields);
    c.check(record, type, text);
    std::memset(record->presetName, 0, sizeof record->presetName);
    PresetRecordText again;
    const ResultCode written = c.write != nullptr ? c.write(again, record) : FormatPresetRecord(&again, record);
    if (c.writeAlways) {
      EXPECT_EQ(written, 0);
    }
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PresetFuzzByKind, ::testing::ValuesIn(RecordFuzzCases()),
                         [](const ::testing::TestParamInfo<RecordFuzzCase>& row) { return std::string(row.param.name); });

}  // namespace
