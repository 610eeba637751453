/*
 * Turns the TAB-separated field records of the mobile input dialogs into QR data text, and holds
 * the tables behind the data-type list and the dialog fields. The Join functions write a record as
 * "0" followed by each field after a TAB. Each Compose builder splits one record once with
 * RecordFields, passes each field through the copy-and-return wrappers (symbol conversion, space
 * removal, escaping) and appends keyed parts. ComposeMobileText picks the builder by type, chains
 * two builders around a separator token for the combined types, and rejects text longer than
 * kMobileDataCapacity. Attachments take their own path, from a hex dump through
 * ParseAttachmentField to ComposeCNTS, and the symbol table they don't use is built at compile
 * time and only read afterwards.
 */
#include "barcode/twod/QRMobileFormats.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "barcode/twod/QRDataText.h"
#include "core/CharHelpers.h"
#include "core/TextHelpers.h"

// Indexed by QRDataType, so row 2 is MECARD's and row 17 is the file row; rows with flag -1 are
// separators (1, 5, 9, 13, 16). The null name after the 18 rows ends the list.
const MobileDataType MobileDataTypeTable[kQRDataTypeCount + 1] = {
    {"自由編集", 0},
    {"-", -1},
    {"アドレス帳連携 (docomoケータイ)...", 0},
    {"アドレス帳連携・EZナビ連携 (au/SoftBankケータイ)...", 0},
    {"アドレス帳連携・EZナビ連携 (au/SoftBank/docomoケータイ)...", 0},
    {"-", -1},
    {"メール連携 (docomoケータイ)...", 0},
    {"メール連携 (au/SoftBankケータイ)...", 0},
    {"メール連携 (au/SoftBank/docomoケータイ)...", 0},
    {"-", -1},
    {"Web連携 (docomoケータイ)...", 0},
    {"Web・EZナビ連携 (au/SoftBankケータイ)...", 0},
    {"Web・EZナビ連携 (au/SoftBank/docomoケータイ)...", 0},
    {"-", -1},
    {"ｉアプリ連携 (docomoケータイ)...", 0},
    {"コンテンツ認識（docomoケータイ）...", 0},
    {"-", -1},
    {"ファイルから読み込み...", 0},
    {nullptr, 0},
};

// Index n is the capacity of record field n, so index 0, the constant "0" field, stays 0 and the
// address fields run 1 to 16.
const int kAddressFieldCapacity[kAddressFieldCount + 1] = {0,   127, 127, 127, 127, 31, 31,  31, 31,
                                                           127, 127, 127, 255, 15,  255, 255, 127};
const int kMailFieldCapacity[kMailFieldCount + 1] = {0, 255, 255, 1023};
const int kWebFieldCapacity[kWebFieldCount + 1] = {0, 255, 255};
const int kAppFieldCapacity[kAppFieldCount + 1] = {0,   255, 255, 255, 255, 255, 255, 255, 255, 255,
                                                   255, 255, 255, 255, 255, 255, 255, 255, 255};

// The free-edit row, the separators and the file row all fall to kNone. The three variants of each
// family share one record layout.
MobileFamily MobileFamilyOf(int type) {
  switch (type) {
    case kQRDataMECARD:
    case kQRDataMEMORY:
    case kQRDataAddressBoth: return MobileFamily::kAddress;
    case kQRDataMATMSG:
    case kQRDataMAILTO:
    case kQRDataMailBoth: return MobileFamily::kMail;
    case kQRDataMEBKM:
    case kQRDataWebLines:
    case kQRDataWebBoth: return MobileFamily::kWeb;
    case kQRDataLAPL: return MobileFamily::kApp;
    case kQRDataAttachment: return MobileFamily::kAttachment;
    default: return MobileFamily::kNone;
  }
}

// A plain range check, so the separator rows 5, 9 and 13 inside it pass too; MobileFamilyOf gives
// kNone for them.
bool IsMobileFormatType(int type) { return type >= kQRDataMECARD && type <= kQRDataAttachment; }

// The bounds test comes first so the table is never indexed out of range; type 18, the null row,
// counts as no separator.
bool IsDataTypeSeparator(int type) {
  return type >= 0 && type < kQRDataTypeCount && MobileDataTypeTable[type].flag == -1;
}

namespace {

// The Shift-JIS lead-byte ranges; every other byte starts a one-byte character.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes of the Shift-JIS character at text[i].
size_t CharLength(std::string_view text, size_t i) {
  // A lead byte in the last position counts as one byte, so no caller reads past the end: for "A"
  // followed by a lone 0x82, i = 1 gives 1.
  return IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The table of the codes 0x8140 .. 0x839F: one or two replacement bytes.
struct SymbolTable {
  // One entry per code from 0x8140 to 0x839F, 0x260 (608) in all, indexed by code - 0x8140. A
  // first byte of 0 means the code has no replacement, and a second byte of 0 means the
  // replacement is one byte.
  std::array<std::array<unsigned char, 2>, 0x83A0 - 0x8140> entry{};
};

// Half-width kana of the kana in the order of the hiragana block (ぁ あ ぃ
// ... ゑ を ん) and the three katakana after it (ヴ ヵ ヶ): the JIS X 0201
// code and 0xDE (voiced) or 0xDF (semi-voiced) or 0.
constexpr unsigned char kKana[86][2] = {
    {0xA7, 0}, {0xB1, 0}, {0xA8, 0}, {0xB2, 0}, {0xA9, 0}, {0xB3, 0}, {0xAA, 0}, {0xB4, 0},     // ぁ - え
    {0xAB, 0}, {0xB5, 0},                                                                   // ぉ お
    {0xB6, 0}, {0xB6, 0xDE}, {0xB7, 0}, {0xB7, 0xDE}, {0xB8, 0}, {0xB8, 0xDE},              // か - ぐ
    {0xB9, 0}, {0xB9, 0xDE}, {0xBA, 0}, {0xBA, 0xDE},                                       // け - ご
    {0xBB, 0}, {0xBB, 0xDE}, {0xBC, 0}, {0xBC, 0xDE}, {0xBD, 0}, {0xBD, 0xDE},              // さ - ず
    {0xBE, 0}, {0xBE, 0xDE}, {0xBF, 0}, {0xBF, 0xDE},                                       // せ - ぞ
    {0xC0, 0}, {0xC0, 0xDE}, {0xC1, 0}, {0xC1, 0xDE}, {0xAF, 0}, {0xC2, 0}, {0xC2, 0xDE},   // た - づ
    {0xC3, 0}, {0xC3, 0xDE}, {0xC4, 0}, {0xC4, 0xDE},                                       // て - ど
    {0xC5, 0}, {0xC6, 0}, {0xC7, 0}, {0xC8, 0}, {0xC9, 0},                                  // な - の
    {0xCA, 0}, {0xCA, 0xDE}, {0xCA, 0xDF}, {0xCB, 0}, {0xCB, 0xDE}, {0xCB, 0xDF},           // は - ぴ
    {0xCC, 0}, {0xCC, 0xDE}, {0xCC, 0xDF}, {0xCD, 0}, {0xCD, 0xDE}, {0xCD, 0xDF},           // ふ - ぺ
    {0xCE, 0}, {0xCE, 0xDE}, {0xCE, 0xDF},                                                  // ほ - ぽ
    {0xCF, 0}, {0xD0, 0}, {0xD1, 0}, {0xD2, 0}, {0xD3, 0},                                  // ま - も
    {0xAC, 0}, {0xD4, 0}, {0xAD, 0}, {0xD5, 0}, {0xAE, 0}, {0xD6, 0},                       // ゃ - よ
    {0xD7, 0}, {0xD8, 0}, {0xD9, 0}, {0xDA, 0}, {0xDB, 0},                                  // ら - ろ
    {0xDC, 0}, {0xDC, 0}, {0xB2, 0}, {0xB4, 0}, {0xA6, 0}, {0xDD, 0},                       // ゎ わ ゐ ゑ を ん
    {0xB3, 0xDE}, {0xB6, 0}, {0xB9, 0},                                                     // ヴ ヵ ヶ
};

// Full-width symbols to ASCII (and the middle dot to its half-width form).
constexpr struct {
  // The two-byte Shift-JIS code, lead byte high.
  uint16_t code;
  unsigned char ascii;
} kSymbols[] = {
    {0x8140, 0x20}, {0x8141, 0x2C}, {0x8142, 0x2E}, {0x8143, 0x2C}, {0x8144, 0x2E}, {0x8145, 0xA5},
    {0x8146, 0x3A}, {0x8147, 0x3B}, {0x8148, 0x3F}, {0x8149, 0x21}, {0x814C, 0x27}, {0x814D, 0x60},
    {0x814F, 0x5E}, {0x8151, 0x5F}, {0x815B, 0x2D}, {0x815E, 0x2F}, {0x8160, 0x3F}, {0x8162, 0x7C},
    {0x8165, 0x27}, {0x8166, 0x27}, {0x8167, 0x22}, {0x8168, 0x22}, {0x8169, 0x28}, {0x816A, 0x29},
    {0x816D, 0x5B}, {0x816E, 0x5D}, {0x816F, 0x7B}, {0x8170, 0x7D}, {0x817B, 0x2B}, {0x817C, 0x2D},
    {0x8181, 0x3D}, {0x8183, 0x3C}, {0x8184, 0x3E}, {0x818F, 0x5C}, {0x8190, 0x24}, {0x8193, 0x25},
    {0x8194, 0x23}, {0x8195, 0x26}, {0x8196, 0x2A}, {0x8197, 0x40},
};

// Fills the table at compile time. The ranges written don't overlap (symbols up to 0x8197, digits
// 0x824F-0x8258, capitals 0x8260-0x8279, small letters 0x8281-0x829A, hiragana 0x829F-0x82F1,
// katakana 0x8340-0x8396), so the order of the loops changes nothing.
constexpr SymbolTable MakeSymbolTable() {
  SymbolTable t{};
  auto set = [&t](uint16_t code, unsigned char a, unsigned char b) {
    t.entry[code - 0x8140][0] = a;
    t.entry[code - 0x8140][1] = b;
  };
  for (const auto& s : kSymbols) set(s.code, s.ascii, 0);
  // 0x824F is '0', so 0x8258 is '9'.
  for (int i = 0; i < 10; ++i) set(static_cast<uint16_t>(0x824F + i), static_cast<unsigned char>('0' + i), 0);
  for (int i = 0; i < 26; ++i) {
    set(static_cast<uint16_t>(0x8260 + i), static_cast<unsigned char>('A' + i), 0);
    set(static_cast<uint16_t>(0x8281 + i), static_cast<unsigned char>('a' + i), 0);
  }
  // Hiragana 829F-82F1 in kana order; katakana from 8340, skipping 837F.
  for (int i = 0; i < 83; ++i) set(static_cast<uint16_t>(0x829F + i), kKana[i][0], kKana[i][1]);
  // The katakana block has no character at 0x837F: entries 0-62 land on 0x8340-0x837E, and from 63
  // on the code moves up by one, so entry 63 lands on 0x8380 and entry 85 on 0x8396. Only this
  // loop reaches the last three entries, which the hiragana block lacks.
  for (int i = 0; i < 86; ++i) set(static_cast<uint16_t>(i < 63 ? 0x8340 + i : 0x8341 + i), kKana[i][0], kKana[i][1]);
  return t;
}

// Built once by the compiler; MobileSymbolReplacement returns views into it, which stay valid for
// the program's life.
constexpr SymbolTable MobileSymbolTable = MakeSymbolTable();

// The fields of a record as a builder's work buffer of capacity bytes holds
// each, split once (a builder asks for most of them several times). Field n
// is GetTabField's: past the last field, the last one again.
class RecordFields {
 public:
  // Keeps at most fields 0 to kAppFieldCount (19 fields), each cut with WholeShiftJisPrefix so no
  // character is split. An empty record keeps no fields, and every lookup then gives the empty
  // string. A field is split out even when it ends the record after a trailing TAB.
  RecordFields(std::string_view record, size_t capacity) {
    if (record.empty()) return;
    size_t start = 0;
    // No builder asks past the application format's last field.
    for (int k = 0; k <= kAppFieldCount; ++k) {
      const size_t tab = record.find('\t', start);
      std::string f(record.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
      if (f.size() > capacity) f.resize(WholeShiftJisPrefix(f.data(), capacity));
      fields_.push_back(std::move(f));
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }
  // Returns a reference into fields_, so asking past the end several times gives the same object
  // each time; ComposeLAPL compares addresses on that basis. For the record "0\tA", n = 5 gives
  // "A".
  const std::string& operator()(int n) const {
    static const std::string kNone;
    if (n < 0 || fields_.empty()) return kNone;
    return static_cast<size_t>(n) < fields_.size() ? fields_[static_cast<size_t>(n)] : fields_.back();
  }

 private:
  std::vector<std::string> fields_;
};

// The four wrappers take their argument by value and return it changed, so the builders can nest
// them in one expression.
std::string Conv(std::string s) {
  ConvertMobileSymbols(s);
  return s;
}
std::string NoSpace(std::string s) {
  RemoveChar(s, ' ');
  return s;
}
// Escape4 also escapes the comma, which MECARD uses between the two parts of a name; Escape3
// serves the formats without that use.
std::string Escape4(std::string s) {
  EscapeMobileChars(s, "\\:;,");
  return s;
}
std::string Escape3(std::string s) {
  EscapeMobileChars(s, "\\:;");
  return s;
}

// The token text of one line break; the builders end their lines with it rather than with real CR
// LF bytes.
constexpr char kTokenLineBreak[] = "<CR><LF>";
constexpr char kDocomoSeparator[] = "<CR>-docomo-<LF>";

// Work buffers of the builders (bytes of a field they take).
constexpr size_t kMailWork = 2048;
// kMailWork also bounds the address builders' fields and contact blocks; MEBKM and the plain web
// lines use kWebWork, LAPL kAppWork.
constexpr size_t kWebWork = 1024;
constexpr size_t kAppWork = 4592;

// For the web fields {"T", "U"} the result is "0\tT\tU"; with trailingTab it would be "0\tT\tU\t".
std::string Join(const std::string* fields, int count, bool trailingTab) {
  std::string record = "0";
  for (int i = 0; i < count; ++i) {
    record += '\t';
    record += fields[i];
  }
  if (trailingTab) record += '\t';
  return record;
}

// Only the low four bits count, so v >> 4 and v give the two digits of one byte: 0xAF gives 'A'
// then 'F'.
char HexDigit(int v) { return "0123456789ABCDEF"[v & 15]; }
// Both letter cases are read; -1 marks any other character, and ParseAttachmentField rejects the
// dump on it.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// For "image/gif" and 1000 bytes: "CNTS:TYPE:image/gif;LNG:1000;BODY:", 34 bytes. The length is
// written in decimal.
std::string CntsHeader(std::string_view type, size_t length) {
  char number[24];
  std::snprintf(number, sizeof number, "%ld", static_cast<long>(length));
  return "CNTS:TYPE:" + std::string(type) + ";LNG:" + number + ";BODY:";
}

// No attachment is longer: the raw data holds at least the shortest header
// of a five-digit length and ";;" besides (ComposeCNTS checks exactly).
size_t MostAttachmentBytes() { return kMobileDataCapacity - CntsHeader("image/gif", 10000).size() - 2; }

}  // namespace

// --- text helpers

void RemoveChar(std::string& text, char c) {
  // The pieces between the bytes removed move down whole.
  char* const begin = &text[0];
  // Works on bytes, not characters. Shift-JIS trail bytes start at 0x40, so the space, CR and LF
  // it is called with never match one.
  const char* const end = begin + text.size();
  // Compacts in place. For "a b c" and ' ', to starts at index 1, "b" moves to 1 and "c" to 2, and
  // the text is resized to 3, giving "abc".
  char* to = static_cast<char*>(std::memchr(begin, c, text.size()));
  if (to == nullptr) return;
  for (const char* from = to + 1; from < end;) {
    const void* next = std::memchr(from, c, static_cast<size_t>(end - from));
    const char* stop = next != nullptr ? static_cast<const char*>(next) : end;
    std::memmove(to, from, static_cast<size_t>(stop - from));
    to += stop - from;
    // The byte at stop is the removed one; at the end stop + 1 is past end and the loop ends.
    from = stop + 1;
  }
  text.resize(static_cast<size_t>(to - begin));
}

// Walks whole characters so the full-width space 0x81 0x40 goes as a pair and a trail byte 0x40 of
// another character is left alone.
void RemoveSpaces(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i);
    const bool space = (n == 1 && text[i] == ' ') ||
                       (n == 2 && static_cast<unsigned char>(text[i]) == 0x81 && text[i + 1] == 0x40);
    if (!space) out.append(text, i, n);
    i += n;
  }
  text.swap(out);
}

// Nothing is copied unless at least one listed byte occurs somewhere. The first scan uses plain
// memchr, so it can also match a trail byte; the character walk below decides.
void EscapeMobileChars(std::string& text, const char* chars) {
  if (chars == nullptr || *chars == '\0') return;
  bool escaped[256] = {};
  bool present = false;
  for (const char* c = chars; *c != '\0'; ++c) {
    escaped[static_cast<unsigned char>(*c)] = true;
    present = present || std::memchr(text.data(), *c, text.size()) != nullptr;
  }
  if (!present) return;
  // Eight bytes at a time while they are ASCII (one character each) and
  // none is escaped: the escaped characters are few and far between.
  const bool words = std::strlen(chars) <= 8;
  // Skipping eight bytes keeps the walk on character boundaries, because a word with no high byte
  // is eight one-byte characters.
  auto plainWord = [&](size_t i) {
    const uint64_t w = TextWord(text.data() + i);
    if (WordHasHighByte(w)) return false;
    for (const char* c = chars; *c != '\0'; ++c)
      if (WordHasByte(w, static_cast<unsigned char>(*c))) return false;
    return true;
  };
  // The text between escapes goes in whole pieces.
  std::string out;
  size_t from = 0;
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    // This branch runs only when chars has at most eight characters.
    if (words && i + 8 <= text.size() && plainWord(i)) {
      i += 8;
      continue;
    }
    const size_t n = CharLength(text, i);
    // The backslash is appended and from stays on the escaped character, so it is copied with the
    // next piece. For "a;b" the result is "a\;b".
    if (n == 1 && escaped[static_cast<unsigned char>(text[i])]) {
      // One reservation, made on the first escape, with a little room for growth.
      if (!any) out.reserve(text.size() + 8);
      any = true;
      out.append(text, from, i - from);
      out += '\\';
      from = i;
    }
    i += n;
  }
  if (!any) return;
  out.append(text, from, std::string::npos);
  text.swap(out);
}

// Codes outside the table, and codes whose entry is empty, give an empty view, meaning the code
// stays as it is.
std::string_view MobileSymbolReplacement(uint16_t code) {
  if (code < 0x8140 || code >= 0x83A0) return {};
  const auto& e = MobileSymbolTable.entry[code - 0x8140];
  if (e[0] == 0) return {};
  return std::string_view(reinterpret_cast<const char*>(e.data()), e[1] != 0 ? 2 : 1);
}

// Each replacement is one or two bytes for a two-byte code, so the text never grows; reserving
// text.size() is enough. The memchr test only skips texts that cannot hold a replaced code.
void ConvertMobileSymbols(std::string& text) {
  // Every symbol replaced has lead byte 0x81, 0x82 or 0x83.
  if (std::memchr(text.data(), 0x81, text.size()) == nullptr && std::memchr(text.data(), 0x82, text.size()) == nullptr &&
      std::memchr(text.data(), 0x83, text.size()) == nullptr)
    return;
  // The text between replaced symbols goes in whole pieces.
  std::string out;
  size_t from = 0;
  bool any = false;
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLength(text, i);
    // Only two-byte characters are looked up, so a trail byte is never read as the start of a
    // code.
    if (n == 2) {
      const auto code = static_cast<uint16_t>(static_cast<unsigned char>(text[i]) << 8 |
                                              static_cast<unsigned char>(text[i + 1]));
      const std::string_view r = MobileSymbolReplacement(code);
      if (!r.empty()) {
        if (!any) out.reserve(text.size());
        any = true;
        out.append(text, from, i - from);
        out += r;
        i += 2;
        from = i;
        continue;
      }
    }
    i += n;
  }
  if (!any) return;
  out.append(text, from, std::string::npos);
  text.swap(out);
}

// For "a\tb" and n = 5 the loop stops after the one TAB, start is 2, and the result is "b".
std::string GetTabField(std::string_view record, int n) {
  if (n < 0 || record.empty()) return std::string();
  size_t start = 0;
  for (int k = 0; k < n; ++k) {
    const size_t tab = record.find('\t', start);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  const size_t end = record.find('\t', start);
  return std::string(record.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

// The work is done by QRRawToDataText, with CR LF as the line end and kMobileTokenTextCapacity as
// the bound.
std::string FormatControlTokens(std::string_view text, bool* complete) {
  const QRDataText t = QRRawToDataText(text, kQRLineEndCRLF, kMobileTokenTextCapacity, 17);
  if (complete != nullptr) *complete = t.complete;
  return t.text;
}

// The text is decoded to raw bytes first; CR and LF are then removed separately, so a lone CR or
// LF goes as well as a pair. The result is bytes, not token text.
std::string ParseTokensWithoutLineBreaks(std::string_view text) {
  std::string raw = QRDataTextToRaw(text, kQRLineEndCRLF, nullptr, kMobileDataCapacity).bytes;
  RemoveChar(raw, '\r');
  RemoveChar(raw, '\n');
  return raw;
}

// Only the exact token "<CR><LF>" is turned into CR LF; other tokens such as "<HT>" stay as text.
// "a<CR><LF>b" becomes "a\r\nb".
std::string LineBreakTokensToText(std::string_view tokenText) {
  std::string out;
  out.reserve(tokenText.size());
  const std::string_view token(kTokenLineBreak);
  for (size_t i = 0; i < tokenText.size();) {
    if (tokenText.compare(i, token.size(), token) == 0) {
      out += "\r\n";
      i += token.size();
    } else {
      out += tokenText[i++];
    }
  }
  return out;
}

// --- field records

std::string JoinAddressFields(const std::string (&fields)[kAddressFieldCount]) {
  return Join(fields, kAddressFieldCount, true);
}

std::string JoinMailFields(const std::string (&fields)[kMailFieldCount]) {
  // The body becomes token text here, so its line breaks and TABs are stored as tokens and cannot
  // split the record; the address and subject go in as they are.
  const std::string tokens[kMailFieldCount] = {fields[0], fields[1], FormatControlTokens(fields[2])};
  return Join(tokens, kMailFieldCount, false);
}

std::string JoinWebFields(const std::string (&fields)[kWebFieldCount]) { return Join(fields, kWebFieldCount, false); }

std::string JoinAppFields(const std::string (&fields)[kAppFieldCount]) { return Join(fields, kAppFieldCount, true); }

// --- builders

std::string ComposeMECARD(std::string_view record) {
  // Fields 1 and 2 are the name, 3 and 4 its reading, 5-7 TEL, 8 TEL-AV, 9-11 EMAIL, 12 NOTE, 13
  // BDAY, 14 ADR, 15 URL and 16 NICKNAME. With only field 2 set the name part is "N:,Taro;".
  const RecordFields f(record, kMailWork);
  std::string out = "MECARD:";
  if (!f(1).empty() || !f(2).empty()) {
    out += "N:" + Escape4(f(1));
    if (!f(2).empty()) out += "," + Escape4(f(2));
    out += ";";
  }
  if (!f(3).empty() || !f(4).empty()) {
    out += "SOUND:" + Escape4(Conv(f(3)));
    if (!f(4).empty()) out += "," + Escape4(Conv(f(4)));
    out += ";";
  }
  std::string block;
  const struct {
    int field;
    const char* key;
  } contacts[] = {{5, "TEL:"}, {6, "TEL:"}, {7, "TEL:"}, {8, "TEL-AV:"}, {9, "EMAIL:"}, {10, "EMAIL:"}, {11, "EMAIL:"}};
  for (const auto& c : contacts)
    if (!f(c.field).empty()) block += c.key + f(c.field) + ";";
  // The contacts block is cut at whole characters before conversion. Conv runs before NoSpace, so
  // a full-width space becomes an ASCII space and is then removed.
  if (block.size() > kMailWork) block.resize(WholeShiftJisPrefix(block.data(), kMailWork));
  out += NoSpace(Conv(block));
  if (!f(12).empty()) out += "NOTE:" + Escape4(f(12)) + ";";
  // The emptiness test comes after conversion, so a birthday of spaces alone adds no BDAY part.
  const std::string birthday = NoSpace(Conv(f(13)));
  if (!birthday.empty()) out += "BDAY:" + birthday + ";";
  if (!f(14).empty()) out += "ADR:" + NoSpace(Escape4(f(14))) + ";";
  if (!f(15).empty()) out += "URL:" + NoSpace(Escape4(Conv(f(15)))) + ";";
  if (!f(16).empty()) out += "NICKNAME:" + NoSpace(Escape4(f(16))) + ";";
  // This ';' after the last part's own gives the ";;" that ends the data.
  return out + ";";
}

std::string ComposeMEMORY(std::string_view record) {
  const RecordFields f(record, kMailWork);
  // The MEMORY line carries field 12 and is written even when that field is empty. The record's
  // layout is MECARD's, read in another order.
  std::string out = "MEMORY:" + f(12) + kTokenLineBreak;
  // The two name fields are joined with no separator, unlike MECARD's comma.
  if (!f(1).empty() || !f(2).empty()) out += "NAME1:" + f(1) + f(2) + kTokenLineBreak;
  if (!f(3).empty() || !f(4).empty()) out += "NAME2:" + Conv(f(3)) + Conv(f(4)) + kTokenLineBreak;
  std::string block;
  const struct {
    int field;
    const char* key;
  } contacts[] = {{9, "MAIL1:"}, {10, "MAIL2:"}, {11, "MAIL3:"}, {5, "TEL1:"}, {6, "TEL2:"}, {7, "TEL3:"}};
  for (const auto& c : contacts)
    if (!f(c.field).empty()) block += c.key + f(c.field) + kTokenLineBreak;
  if (block.size() > kMailWork) block.resize(WholeShiftJisPrefix(block.data(), kMailWork));
  out += NoSpace(Conv(block));
  if (!f(14).empty()) {
    std::string address = f(14);
    // RemoveSpaces works character by character and also drops full-width spaces; the address is
    // neither converted nor escaped.
    RemoveSpaces(address);
    out += "ADD:" + address + kTokenLineBreak;
  }
  return out;
}

std::string ComposeMATMSG(std::string_view record) {
  const RecordFields f(record, kMailWork);
  std::string out = "MATMSG:";
  // Only the address is converted and stripped of spaces. The subject and body are escaped without
  // the comma, and the body stays token text as the record stores it.
  if (!f(1).empty()) out += "TO:" + NoSpace(Conv(f(1))) + ";";
  if (!f(2).empty()) out += "SUB:" + Escape3(f(2)) + ";";
  if (!f(3).empty()) out += "BODY:" + Escape3(f(3)) + ";";
  return out + ";";
}

std::string ComposeMAILTO(std::string_view record) {
  const RecordFields f(record, kMailWork);
  std::string out = "MAILTO:";
  // A lone "?" stands in the address line when field 1 is empty.
  out += f(1).empty() ? std::string("?") : NoSpace(Conv(f(1)));
  out += kTokenLineBreak;
  if (!f(2).empty()) out += "SUBJECT:" + f(2) + kTokenLineBreak;
  // The body goes in as bytes with its line breaks dropped, so it stays on the one BODY line.
  if (!f(3).empty()) out += "BODY:" + ParseTokensWithoutLineBreaks(f(3)) + kTokenLineBreak;
  return out;
}

std::string ComposeMEBKM(std::string_view record) {
  const RecordFields f(record, kWebWork);
  std::string out = "MEBKM:";
  if (!f(1).empty()) out += "TITLE:" + Escape3(f(1)) + ";";
  if (!f(2).empty()) out += "URL:" + NoSpace(Escape3(Conv(f(2)))) + ";";
  return out + ";";
}

// Two bare lines with no keys; an empty record gives an empty text.
std::string ComposeWebLines(std::string_view record) {
  const RecordFields f(record, kWebWork);
  std::string out;
  if (!f(1).empty()) out += f(1) + kTokenLineBreak;
  if (!f(2).empty()) out += NoSpace(Conv(f(2))) + kTokenLineBreak;
  return out;
}

std::string ComposeLAPL(std::string_view record) {
  const RecordFields f(record, kAppWork);
  std::string out = "LAPL:";
  if (!f(1).empty()) out += "ADFURL:" + NoSpace(Escape3(Conv(f(1)))) + ";";
  if (!f(2).empty()) out += "CMD:" + NoSpace(Escape3(Conv(f(2)))) + ";";
  // Past the record's last field the last one comes again: made once.
  const std::string* made = nullptr;
  std::string param;
  for (int n = 3; n <= kAppFieldCount; ++n) {
    const std::string& p = f(n);
    if (p.empty()) break;
    if (&p != made) param = NoSpace(Escape3(Conv(p)));
    made = &p;
    out.append("PARAM:").append(param).append(1, ';');
  }
  out += ';';
  return out;
}

// --- the attachment

std::string FormatAttachmentField(std::string_view fileName, std::string_view bytes) {
  // The name is cut at a whole UTF-8 character. Each byte then becomes two upper-case digits:
  // "\x0A\xFF" gives "0AFF".
  const size_t nameLength =
      fileName.size() > kAttachmentNameCapacity ? WholeUtf8Prefix(fileName.data(), kAttachmentNameCapacity)
                                                : fileName.size();
  std::string out(fileName.substr(0, nameLength));
  out.reserve(out.size() + 1 + 2 * bytes.size());
  out += '\t';
  for (char b : bytes) {
    const auto v = static_cast<unsigned char>(b);
    out += HexDigit(v >> 4);
    out += HexDigit(v);
  }
  return out;
}

ResultCode ParseAttachmentField(std::string_view record, std::string* fileName, std::string* bytes) {
  const size_t tab = record.find('\t');
  std::string_view name = record.substr(0, tab);
  if (name.size() > kAttachmentNameCapacity) name = name.substr(0, WholeUtf8Prefix(name.data(), kAttachmentNameCapacity));
  const std::string dump = GetTabField(record, 1);
  // The length checks run before any decoding. The outputs are written only when every digit is
  // valid.
  if (dump.size() % 2 != 0) return FourCC("UnSf");
  // MostAttachmentBytes is 65536 - 35 - 2 = 65499: the header
  // "CNTS:TYPE:image/gif;LNG:10000;BODY:" is 35 bytes.
  if (dump.size() / 2 > MostAttachmentBytes()) return FourCC("tLFs");
  std::string out(dump.size() / 2, '\0');
  for (size_t i = 0; i < out.size(); ++i) {
    const int hi = HexValue(dump[2 * i]), lo = HexValue(dump[2 * i + 1]);
    if (hi < 0 || lo < 0) return FourCC("UnSf");
    out[i] = static_cast<char>(hi << 4 | lo);
  }
  *fileName = std::string(name);
  *bytes = std::move(out);
  return 0;
}

std::string DetectMimeType(std::string_view bytes) {
  // compare against a shorter text never returns 0, so too few bytes simply match nothing.
  if (bytes.compare(0, 3, "GIF") == 0) return "image/gif";
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xD8)
    return "image/jpeg";
  if (bytes.compare(0, 4, "melo") == 0) return "application/x-mld";
  if (bytes.compare(0, 4, "MThd") == 0) return "audio/midi";
  return std::string();
}

ResultCode ComposeCNTS(std::string_view displayName, std::string_view bytes, std::string* dataText,
                       std::string* raw) {
  // Fewer than 4 bytes gives no type, and hence "UnSf".
  const std::string type = bytes.size() < 4 ? std::string() : DetectMimeType(bytes);
  if (type.empty()) return FourCC("UnSf");
  const std::string header = CntsHeader(type, bytes.size());
  // The raw data is header, bytes and ";;". A 1000-byte GIF gives 34 + 1000 + 2 = 1036 bytes.
  if (bytes.size() + header.size() + 2 > kMobileDataCapacity) return FourCC("tLFs");
  std::string text = header + "<" + std::string(displayName) + ">;;";
  if (text.size() > kMobileDataCapacity) return FourCC("tLFs");
  // raw and dataText are written only after both checks pass.
  if (raw != nullptr) {
    raw->assign(header);
    raw->append(bytes.data(), bytes.size());
    raw->append(";;");
  }
  *dataText = std::move(text);
  return 0;
}

ResultCode ComposeMobileText(int type, std::string_view fields, std::string* dataText, std::string* raw,
                             MobileNameConverter displayName) {
  std::string text;
  switch (type) {
    case kQRDataMECARD: text = ComposeMECARD(fields); break;
    case kQRDataMEMORY: text = ComposeMEMORY(fields); break;
    // The combined types put one builder's text, the separator token and the other builder's text
    // in a row, all from the same record.
    case kQRDataAddressBoth: text = ComposeMEMORY(fields) + kDocomoSeparator + ComposeMECARD(fields); break;
    case kQRDataMATMSG: text = ComposeMATMSG(fields); break;
    case kQRDataMAILTO: text = ComposeMAILTO(fields); break;
    case kQRDataMailBoth: text = ComposeMAILTO(fields) + kDocomoSeparator + ComposeMATMSG(fields); break;
    case kQRDataMEBKM: text = ComposeMEBKM(fields); break;
    case kQRDataWebLines: text = ComposeWebLines(fields); break;
    case kQRDataWebBoth: text = ComposeWebLines(fields) + kDocomoSeparator + ComposeMEBKM(fields); break;
    case kQRDataLAPL: text = ComposeLAPL(fields); break;
    // The attachment returns ComposeCNTS's own result, and the length check below does not run for
    // it. Only this case writes raw.
    case kQRDataAttachment: {
      std::string name, bytes;
      if (ResultCode r = ParseAttachmentField(fields, &name, &bytes)) return r;
      return ComposeCNTS(displayName != nullptr ? displayName(name) : name, bytes, dataText, raw);
    }
    // Free edit, the separators and the file row give an empty text with result 0.
    default: break;
  }
  // The check covers the whole combined text: both builders and the separator together.
  if (text.size() > kMobileDataCapacity) return FourCC("tLFs");
  *dataText = std::move(text);
  return 0;
}
