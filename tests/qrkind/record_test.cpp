// The QR record as art tags, as a preset record and from the previous
// version's binary record: what each writes, what each reader makes of
// values from elsewhere (ranges, bounded and whole-character copies), the
// older key forms, and the missing data tag.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "QRKindSupport.h"
#include "barcode/twod/QRCtrlr.h"
#include "barcode/twod/QRMobileFormats.h"
#include "core/ArtTags.h"
#include "document/Model.h"
#include "presets/PresetStore.h"
#include "sdk/SuitePointers.h"

namespace {
using qrkind::Sjis;

class QRRecord : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(h.Play("start\nnew-document"), 0); }
  void TearDown() override {
    EXPECT_EQ(h.Quit(), std::vector<std::string>{});
    EXPECT_FALSE(h.host().Failed()) << (h.host().Failures().empty() ? "" : h.host().Failures().front());
  }
  static std::unique_ptr<Params_QR> Defaults() {
    auto r = std::make_unique<Params_QR>();
    std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
    std::strcpy(r->presetFileName, "VEXA4_PST_QR.txt");
    host::NotificationHold hold;
    qr::FillDefaults(r.get());
    return r;
  }
  ArtHandle NewGroup() {
    ArtHandle a = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, nullptr, &a), kNoErr);
    return a;
  }
  static void Tag(ArtHandle a, const std::string& key, const std::string& value) {
    ASSERT_EQ(host::SetTagValue(host::FindArt(a), key, "string", value), kNoErr);
  }
  // The tags of a current record with the required keys.
  ArtHandle TaggedGroup(std::initializer_list<std::pair<std::string, std::string>> tags, const char* marker = "QLT_kwdrp_QR_2__",
                        const char* value = "VEXA4", const std::string& prefix = "") {
    ArtHandle g = NewGroup();
    host::NotificationHold hold;
    Tag(g, marker, value);
    for (const char* key : {"A", "B", "C", "D", "E", "F"}) Tag(g, prefix + key, "1");
    Tag(g, prefix + "G", "0.500000");
    Tag(g, prefix + "K", "2");
    Tag(g, prefix + "I", "4");
    for (const auto& [k, v] : tags) Tag(g, prefix + k, v);
    return g;
  }
  ResultCode Read(ArtHandle g, Params_QR* r) {
    host::NotificationHold hold;
    return qr::ReadParamTags(g, r);
  }

  vexatest::ModuleHost h;
};

TEST_F(QRRecord, TagsWrittenInTheirOrderWithLongData) {
  auto r = Defaults();
  r->level = 3;
  r->moduleSize = -2.5;  // written with '_' for the sign, as every real
  std::string data;
  const std::string kanji = Sjis("漢");
  for (int i = 0; i < 20000; ++i) data += kanji;
  std::memcpy(r->data, data.c_str(), data.size() + 1);
  ArtHandle g = NewGroup();
  {
    host::NotificationHold hold;
    ASSERT_EQ(qr::WriteParamTags(g, r.get()), 0);
  }
  std::vector<std::string> names;
  for (const host::Tag& t : host::FindArt(g)->tags) names.push_back(t.name);
  EXPECT_EQ(names, (std::vector<std::string>{"QLT_kwdrp_QR_2__", "A", "B", "C", "D", "E", "F", "G", "I", "K", "L",
                                              "M", "N", "O", "H", "P", "S", "T", "U", "V"}));
  EXPECT_EQ(host::FindArt(g)->FindTag("B")->value, "3");
  EXPECT_EQ(host::FindArt(g)->FindTag("G")->value, "_2.500000");
  EXPECT_EQ(host::FindArt(g)->FindTag("H")->value, data);  // all 40,000 bytes, in the record's encoding
  auto back = Defaults();
  ASSERT_EQ(Read(g, back.get()), 0);
  EXPECT_STREQ(back->data, data.c_str());
}

TEST_F(QRRecord, ValuesFromTagsAreBroughtIntoRange) {
  const struct {
    const char* key;
    const char* value;
    int16_t Params_QR::*field;
    int16_t expected;
  } cases[] = {
      {"B", "9", &Params_QR::level, 1},          {"B", "-1", &Params_QR::level, 1},
      {"C", "99", &Params_QR::versionModel1, -2}, {"D", "40", &Params_QR::versionModel2, -2},
      {"D", "39", &Params_QR::versionModel2, 39}, {"E", "7", &Params_QR::mode, -2},
      {"F", "40", &Params_QR::partCount, -1},    {"F", "-5", &Params_QR::partCount, -1},
      {"F", "16", &Params_QR::partCount, 16},    {"S", "0", &Params_QR::maxColumns, 16},
      {"S", "18", &Params_QR::maxColumns, 16},   {"S", "17", &Params_QR::maxColumns, 17},
      {"I", "2", &Params_QR::quietZone, 4},      {"I", "500", &Params_QR::quietZone, 100},
      {"K", "3", &Params_QR::lineEnd, 2},        {"M", "12", &Params_QR::mask, -2},
      {"N", "18", &Params_QR::dataType, 0},      {"U", "2", &Params_QR::gs1, 0},
      {"A", "5", &Params_QR::model, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    ArtHandle g = TaggedGroup({{"H", "x"}, {c.key, c.value}});
    auto r = Defaults();
    ASSERT_EQ(Read(g, r.get()), 0);
    EXPECT_EQ((*r).*(c.field), c.expected);
  }
  ArtHandle g = TaggedGroup({{"H", "x"}, {"G", "1e9"}, {"L", "_5000"}});
  auto r = Defaults();
  ASSERT_EQ(Read(g, r.get()), 0);
  EXPECT_EQ(r->moduleSize, 1000);
  EXPECT_EQ(r->barWidthCorrection, -1000);
}

TEST_F(QRRecord, TextsFromTagsAreBoundedAtWholeCharacters) {
  // 100,000 bytes of kanji after one ASCII byte: 65,536 bytes would end inside one.
  std::string longData = "a";
  const std::string kanji = Sjis("字");
  while (longData.size() < 100000) longData += kanji;
  std::string excluded;
  for (int i = 0; i < 20; ++i) excluded += "¥";  // two UTF-8 bytes each
  ArtHandle g = TaggedGroup({{"H", longData}, {"V", excluded}, {"U", "1"}});
  auto r = Defaults();
  ASSERT_EQ(Read(g, r.get()), 0);
  EXPECT_EQ(std::strlen(r->data), 65535u);
  EXPECT_EQ(std::string(r->data), longData.substr(0, 65535));
  EXPECT_EQ(std::string(r->excludedChars), excluded.substr(0, 30));
  // UTF-8 data are cut at a whole UTF-8 character.
  std::string utf8 = "ab";
  while (utf8.size() < 70000) utf8 += "漢";
  g = TaggedGroup({{"H", utf8}, {"E", "-1"}});
  ASSERT_EQ(Read(g, r.get()), 0);
  EXPECT_EQ(std::strlen(r->data), 65534u);
  // Real line breaks and control bytes come back as tokens of the same bytes.
  g = TaggedGroup({{"H", "a\r\nb\tc"}, {"K", "1"}});
  ASSERT_EQ(Read(g, r.get()), 0);
  EXPECT_STREQ(r->data, "a<LF>b<HT>c");
}

TEST_F(QRRecord, OlderKeyFormsAndMissingData) {
  // A marker value other than "VEXA4": the keys are the marker with its last letter replaced.
  ArtHandle g = TaggedGroup({{"H", "long keys"}, {"B", "3"}}, "QLT_kwdrp_QR_2__", "VEXA3", "QLT_kwdrp_QR_2_");
  auto r = Defaults();
  ASSERT_EQ(Read(g, r.get()), 0);
  EXPECT_STREQ(r->data, "long keys");
  EXPECT_EQ(r->level, 3);
  // The earlier marker word.
  g = TaggedGroup({{"H", "older"}}, "QLT_kwdrp_QR__", "VEXA3", "QLT_kwdrp_QR_");
  ASSERT_EQ(Read(g, r.get()), 0);
  EXPECT_STREQ(r->data, "older");
  // No marker of the kind.
  EXPECT_EQ(Read(NewGroup(), r.get()), kTagNotFoundErr);

  // A format type without its field record: the record's own is composed again.
  r = Defaults();
  const std::string fields = "0\tABC\t\t\t\t012\t\t\t\t\t\t\t\t\t\t\t\t";
  std::strcpy(r->mobileFields, fields.c_str());
  g = TaggedGroup({{"N", "2"}});
  ASSERT_EQ(Read(g, r.get()), kResultRestoreIncomplete);
  EXPECT_STREQ(r->data, "MECARD:N:ABC;TEL:012;;");
  EXPECT_EQ(r->level, 1);  // the rest was read
  // Free edit without its data: the rest is read, the data stay.
  r = Defaults();
  g = TaggedGroup({{"B", "2"}});
  ASSERT_EQ(Read(g, r.get()), kResultRestoreIncomplete);
  EXPECT_STREQ(r->data, kQRSampleData);
  EXPECT_EQ(r->level, 2);
  // A required key missing ends the reading with its code.
  g = NewGroup();
  {
    host::NotificationHold hold;
    Tag(g, "QLT_kwdrp_QR_2__", "VEXA4");
    Tag(g, "H", "x");
    Tag(g, "A", "1");
  }
  EXPECT_EQ(Read(g, r.get()), kTagNotFoundErr);
  // A damaged attachment record: nothing to build, and the user is told.
  g = TaggedGroup({{"N", "15"}, {"P", "a.gif\t4749463"}});
  r = Defaults();
  ASSERT_EQ(Read(g, r.get()), kResultRestoreIncomplete);
  EXPECT_STREQ(r->data, "");
}

TEST_F(QRRecord, PresetRecordsConvertTheDataText) {
  auto r = Defaults();
  const std::string text = "漢字 <CR><LF> ｶﾅ";
  std::strcpy(r->data, Sjis(text).c_str());
  std::strcpy(r->presetName, "mine");
  PresetRecordText record;
  ASSERT_EQ(qr::WritePresetRecord(record, r.get()), 0);
  // The file holds UTF-8; the lines in order, H for free edit.
  EXPECT_EQ(record.bytes,
            "$\tmine\r\nA\t1\r\nB\t1\r\nC\t-2\r\nD\t-2\r\nE\t-2\r\nF\t-1\r\nG\t0.352800\r\nI\t4\r\nK\t2\r\nL\t0.000000\r\n"
            "M\t-2\r\nN\t0\r\nO\t0\r\nH\t" + text + "\r\nS\t16\r\nT\t0\r\nU\t0\r\nV\t\r\n");
  auto back = Defaults();
  std::strcpy(back->data, "other");
  host::NotificationHold hold;
  qr::ReadPresetRecord(record, back.get(), 0);
  EXPECT_EQ(std::string(back->data), Sjis(text));
  // UTF-8 mode keeps the bytes as they are, both ways.
  r->mode = -1;
  std::strcpy(r->data, text.c_str());
  PresetRecordText utf8;
  ASSERT_EQ(qr::WritePresetRecord(utf8, r.get()), 0);
  EXPECT_NE(utf8.bytes.find("H\t" + text + "\r\n"), std::string::npos);
  qr::ReadPresetRecord(utf8, back.get(), 0);
  EXPECT_EQ(std::string(back->data), text);
  // A format type stores its field record and composes its data from it.
  r = Defaults();
  r->dataType = kQRDataMATMSG;
  std::strcpy(r->mobileFields, Sjis("0\t宛先\tsub\tbody").c_str());
  PresetRecordText mail;
  ASSERT_EQ(qr::WritePresetRecord(mail, r.get()), 0);
  EXPECT_NE(mail.bytes.find("P\t0\t宛先\tsub\tbody\r\n"), std::string::npos);
  EXPECT_EQ(mail.bytes.find("\r\nH\t"), std::string::npos);
  qr::ReadPresetRecord(mail, back.get(), 0);
  EXPECT_EQ(std::string(back->data), Sjis("MATMSG:TO:宛先;SUB:sub;BODY:body;;"));
  // An attachment's UTF-8 file name goes through unchanged.
  r = Defaults();
  r->dataType = kQRDataAttachment;
  const std::string attachment = FormatAttachmentField("画像.gif", "GIF89a");
  std::strcpy(r->mobileFields, attachment.c_str());
  PresetRecordText file;
  ASSERT_EQ(qr::WritePresetRecord(file, r.get()), 0);
  qr::ReadPresetRecord(file, back.get(), 0);
  EXPECT_EQ(std::string(back->mobileFields), attachment);
  EXPECT_EQ(std::string(back->data), "CNTS:TYPE:image/gif;LNG:6;BODY:<" + Sjis("画像.gif") + ">;;");
}

TEST_F(QRRecord, DefaultSettingKeepsTheStandardModuleAndNoExcludedCharacters) {
  auto r = Defaults();
  r->moduleSize = 2;
  r->gs1 = 1;
  std::strcpy(r->excludedChars, "()");
  PresetRecordText text;
  ASSERT_EQ(qr::WritePresetRecord(text, r.get()), 0);
  auto back = Defaults();
  host::NotificationHold hold;
  qr::ReadPresetRecord(text, back.get(), -2);
  EXPECT_EQ(back->moduleSize, 0.3528);
  EXPECT_STREQ(back->excludedChars, "");
  EXPECT_EQ(back->gs1, 1);
  qr::ReadPresetRecord(text, back.get(), -1);
  EXPECT_EQ(back->moduleSize, 2);
  EXPECT_STREQ(back->excludedChars, "()");
}

TEST_F(QRRecord, AFieldRecordThatWouldBreakThePresetFileIsNotWritten) {
  auto r = Defaults();
  r->dataType = kQRDataMEBKM;
  std::strcpy(r->mobileFields, "0\ttitle$\turl");  // a field ending in "$" before its TAB
  PresetRecordText text;
  EXPECT_EQ(qr::WritePresetRecord(text, r.get()), -1);
  EXPECT_TRUE(text.refused);
}

// --- the previous version's 7,248-byte record

// A previous-version record built field by field, little-endian:
//    0  32 bytes  kind name (not read)
//   32  64 bytes  preset name, zero-terminated, Shift-JIS
//   96   8 bytes  record size (not read)
//  104   4 bytes  not read
//  108   2 bytes  model          110 level        112 version Model 1
//  114   2 bytes  version Model 2 116 version in use 118 mode   120 part count
//  124   4 bytes  module size, 32-bit float, mm
//  128 7104 bytes data, zero-terminated
// 7232   2 bytes  quiet zone     7234 line end
// 7236  12 bytes  not taken
class LegacyQR {
 public:
  LegacyQR() { std::memset(r_.bytes, 0, sizeof r_.bytes); }
  LegacyQR& Int16(size_t at, int16_t v) {
    r_.bytes[at] = static_cast<unsigned char>(v & 0xFF);
    r_.bytes[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
    return *this;
  }
  LegacyQR& Float(size_t at, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i) r_.bytes[at + i] = static_cast<unsigned char>(bits >> (8 * i));
    return *this;
  }
  LegacyQR& Bytes(size_t at, const std::string& b) {
    std::memcpy(r_.bytes + at, b.data(), b.size());
    return *this;
  }
  LegacyQR& Settings(int16_t model, int16_t level, int16_t v1, int16_t v2, int16_t inUse, int16_t mode, int16_t parts) {
    return Int16(108, model).Int16(110, level).Int16(112, v1).Int16(114, v2).Int16(116, inUse).Int16(118, mode).Int16(120, parts);
  }
  const LegacyQRRecord& get() const { return r_; }

 private:
  LegacyQRRecord r_;
};

TEST_F(QRRecord, PreviousVersionRecordsConvert) {
  LegacyQR old;
  old.Bytes(0, "VEXA_PST_QR")
      .Bytes(32, Sjis("名刺"))
      .Bytes(96, "\x50\x1C")
      .Settings(1, 3, -2, 9, 10, 3, 2)
      .Float(124, 0.35f)
      .Bytes(128, Sjis("漢字データ"))
      .Int16(7232, 6)
      .Int16(7234, 1)
      .Bytes(7236, std::string(12, '\x7F'));
  auto r = Defaults();
  r->mask = 5;
  r->maxColumns = 3;
  r->dataType = 2;
  std::strcpy(r->mobileFields, "0\tx");
  r->gs1 = 1;
  std::strcpy(r->excludedChars, "()");
  r->barWidthCorrection = 20;
  r->transparentBackground = 1;
  host::NotificationHold hold;
  qr::ConvertLegacyParams(old.get(), r.get());
  EXPECT_STREQ(r->presetFileName, "VEXA4_PST_QR.txt");
  EXPECT_STREQ(r->presetName, "名刺");
  EXPECT_EQ(r->model, 1);
  EXPECT_EQ(r->level, 3);
  EXPECT_EQ(r->versionModel1, -2);
  EXPECT_EQ(r->versionModel2, 9);
  EXPECT_EQ(r->versionInUse, 10);
  EXPECT_EQ(r->mode, 3);
  EXPECT_EQ(r->partCount, 2);
  EXPECT_EQ(r->moduleSize, 0.3499999940395355);  // the float widened
  EXPECT_EQ(std::string(r->data), Sjis("漢字データ"));
  EXPECT_EQ(r->quietZone, 6);
  EXPECT_EQ(r->lineEnd, 1);
  // What the old record does not hold: the built-in values.
  EXPECT_EQ(r->mask, -2);
  EXPECT_EQ(r->maxColumns, 16);
  EXPECT_EQ(r->dataType, 0);
  EXPECT_STREQ(r->mobileFields, "");
  EXPECT_EQ(r->gs1, 0);
  EXPECT_STREQ(r->excludedChars, "");
  EXPECT_EQ(r->barWidthCorrection, 0);
  EXPECT_EQ(r->transparentBackground, 0);
  EXPECT_EQ(r->spareSetting, 0);
  // Written as a preset and read back, it stays the same record.
  PresetRecordText text;
  ASSERT_EQ(qr::WritePresetRecord(text, r.get()), 0);
  auto back = Defaults();
  qr::ReadPresetRecord(text, back.get(), 0);
  for (const ParamField& f : QRFields()) {
    if (const char* t = FieldCText(r.get(), f)) EXPECT_STREQ(FieldCText(back.get(), f), t) << f.key;
    else EXPECT_NEAR(FieldNumber(back.get(), f), FieldNumber(r.get(), f), 1e-6) << f.key;
  }
}

TEST_F(QRRecord, DamagedPreviousVersionRecordsAreBounded) {
  // Values out of range, a data field without its terminator ending in half a
  // kanji, a preset name without one.
  std::string data(7103, 'd');
  data += '\x88';
  LegacyQR old;
  old.Bytes(32, std::string(64, 'n')).Settings(7, 9, 99, -7, 500, 12, 40).Float(124, -3.0f).Bytes(128, data);
  old.Int16(7232, 1).Int16(7234, 9);
  auto r = Defaults();
  host::NotificationHold hold;
  qr::ConvertLegacyParams(old.get(), r.get());
  EXPECT_EQ(std::strlen(r->presetName), 64u);
  EXPECT_EQ(r->model, 1);
  EXPECT_EQ(r->level, 1);
  EXPECT_EQ(r->versionModel1, -2);
  EXPECT_EQ(r->versionModel2, -2);
  EXPECT_EQ(r->versionInUse, -1);
  EXPECT_EQ(r->mode, -2);
  EXPECT_EQ(r->partCount, -1);
  EXPECT_EQ(r->moduleSize, 0);
  EXPECT_EQ(std::string(r->data), std::string(7103, 'd'));
  EXPECT_EQ(r->quietZone, 4);
  EXPECT_EQ(r->lineEnd, 2);
  // Every byte pattern converts without leaving its buffers.
  for (int fill : {0x00, 0x81, 0xFF}) {
    LegacyQR junk;
    junk.Bytes(0, std::string(kLegacyQRRecordSize, static_cast<char>(fill)));
    qr::ConvertLegacyParams(junk.get(), r.get());
    EXPECT_LT(std::strlen(r->data), 7105u);
    EXPECT_LT(std::strlen(r->presetName), sizeof r->presetName);
  }
}

}  // namespace
