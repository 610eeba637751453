// A mutation fuzzer for the preset reader: damaged copies of the golden
// files go through every reading path (and some writing ones). Deterministic
// and bounded, so it runs with the other tests; under the sanitizers it also
// proves that no copy leaves its buffer.
#include <gtest/gtest.h>

#include <random>

#include "preset_test_support.h"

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
    // Writing into a damaged file keeps it a preset file whose records all survive.
    if (i % 8 == 0) {
      int32_t before = 0;
      const bool valid = CollectPresetNames(WinPath().c_str(), nullptr, &before) == 0;
      FillTestDefaults(record_.get());
      std::strcpy(record_->presetName, "fuzz");
      const ResultCode r = i % 16 == 0 ? SavePreset(record_.get(), -1) : AppendPreset(record_.get());
      if (r == 0) {
        int32_t after = 0;
        EXPECT_TRUE(valid);
        ASSERT_EQ(CollectPresetNames(WinPath().c_str(), nullptr, &after), 0);
        if (before < 1024) {
          EXPECT_EQ(after, before + (i % 16 == 0 ? 0 : 1));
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

}  // namespace
