// The previous version's binary preset files, written byte by byte for the
// tests: no file of that version is used anywhere.
//
// A file: bytes 0-60 the banner below (no line end after it), then records
// of one fixed size back to back. Record r (-2 and -1 the two fixed records,
// 0.. the user presets) starts at byte 61 + (r + 2) x the record size; the
// file ends after the last whole record.
//
// Every record begins with a 104-byte header:
//   bytes  0-31  kind name, NUL-terminated ASCII ("VEXA_PST_JAN13")
//   bytes 32-95  preset name, NUL-terminated Shift-JIS
//   bytes 96-103 record size, 8-byte little-endian integer
// The kind's parameters follow, little-endian, at the offsets the kinds'
// rows below name.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace oldpresets {

inline const std::string kBanner = "<PGZ v3 Produced by TORVI SOFTWARE DEVELOPMENT Corp. (C)1998>";

class OldRecord {
 public:
  // A record of size zero bytes with its header filled.
  OldRecord(const std::string& kind, size_t size, const std::string& sjisName) : bytes(size, '\0') {
    Text(0, kind.substr(0, 31));
    Text(32, sjisName.substr(0, 63));
    SizeField(static_cast<int64_t>(size));
  }
  OldRecord& SizeField(int64_t v) {
    for (int i = 0; i < 8; ++i) Put(96 + i, static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
    return *this;
  }
  OldRecord& Int32(size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) Put(at + i, static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return *this;
  }
  OldRecord& Int16(size_t at, int16_t v) {
    Put(at, static_cast<uint8_t>(v & 0xFF));
    Put(at + 1, static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF));
    return *this;
  }
  OldRecord& Float(size_t at, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return Int32(at, static_cast<int32_t>(bits));
  }
  // 16.16 fixed point.
  OldRecord& Fixed(size_t at, double v) { return Int32(at, static_cast<int32_t>(v * 65536)); }
  // A length byte, then the bytes.
  OldRecord& LengthPrefixed(size_t at, const std::string& text) {
    Put(at, static_cast<uint8_t>(text.size()));
    return Text(at + 1, text);
  }
  OldRecord& Text(size_t at, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) Put(at + i, static_cast<uint8_t>(text[i]));
    return *this;
  }

  std::string bytes;

 private:
  void Put(size_t at, uint8_t v) {
    if (at < bytes.size()) bytes[at] = static_cast<char>(v);
  }
};

// The banner and the records, back to back.
inline std::string OldFile(const std::vector<OldRecord>& records) {
  std::string file = kBanner;
  for (const OldRecord& r : records) file += r.bytes;
  return file;
}

// One kind's old records for the tests: a preset holding data, a scale of
// 100 % and a bar height, at the kind's offsets.
struct OldKind {
  const char* kindName;
  size_t recordSize;
  const char* presetFile;  // the current file its records go to
  const char* menuText;    // the menu item of the kind's panel
  OldRecord (*make)(const char* kindName, const std::string& sjisName, const std::string& data);
  const char* data;        // as the old record holds it
  const char* symbolData;  // what the converted record's data check encodes
  float barHeight;         // mm, the converted bar height
};

// EAN/UPC, 1240 bytes: 104 int32 text flag, 108 int16 size read-out,
// 112 float symbol height, 116 float scale, 120 data (length byte + 255),
// 376 add-on data, 888 float bar-width correction, 892 int16 add-on mode,
// 896/900/904 float bar/guard/add-on heights, 908-920 float margins,
// 924 float add-on gap, 928 int32 bearer flag, 932 float bearer width,
// 936 int32 transparent, 940 int16 font index, 942 font name, 1200 fixed
// text size, 1204 int16 alignment, 1208 float text position, 1212 int32
// add-on text flag, 1216 int32 quiet-zone mark, 1220 float add-on text
// position, 1224/1228 fixed tracking and horizontal scale.
inline OldRecord OldEANUPC(const char* kind, const std::string& name, const std::string& data) {
  OldRecord r(kind, 1240, name);
  r.Int32(104, 1).Float(116, 1.0f).LengthPrefixed(120, data).Float(896, 20.5f).Float(900, 22.0f).Float(904, 19.0f);
  r.Fixed(1200, 9.0).Fixed(1228, 100.0);
  return r;
}

// Book code, 2264 bytes: 0 kind name (the ISBN form), 104 int32 ISBN and
// price text, 108 int32 both symbols, 112 float scale, 116 ISBN (length
// byte + 255), 628 price code, 884 upper prefix, 1140 lower prefix,
// 1908 float bar-width correction, 1912 float bar height, 1932 float gap,
// 1936 int32 transparent, 1940 fixed ISBN text size, 1944 int16 alignment,
// 1948 int32 two lines, 1952 fixed leading, 1956/1960 fixed text x/y,
// 1964/1968 fixed tracking and horizontal scale, 1972 int16 font index.
inline OldRecord OldBook(const char* kind, const std::string& name, const std::string& isbn) {
  OldRecord r(kind, 2264, name);
  r.Int32(104, 1).Int32(108, 1).Float(112, 1.0f).LengthPrefixed(116, isbn).LengthPrefixed(628, "C3055\\1600E");
  r.LengthPrefixed(884, "978").LengthPrefixed(1140, "192").Float(1912, 20.5f).Float(1932, 10.0f);
  r.Fixed(1940, 9.0).Fixed(1952, 18.0).Fixed(1968, 100.0);
  return r;
}

// Magazine code, 1648 bytes: 104 int16 size read-out, 108 float symbol
// height, 112 float scale, 116 data (length byte + 255), 372 add-on data,
// 884 int32 text flag, 888 label (64), 952/960 separators (8 each), 968
// suffix (64), 1032 float bar-width correction, 1036 int16 add-on mode,
// 1040 float bar height, 1044-1056 float margins, 1060 float gap, 1064 int32
// transparent, 1072 int16 font index, 1074 font name, 1332 fixed size,
// 1336 int16 text font index, 1338 its name, 1596 fixed its size,
// 1600-1612 float text positions, 1616 float line spacing, 1620 int16
// alignment, 1624-1636 fixed tracking and horizontal scales.
inline OldRecord OldMagazine(const char* kind, const std::string& name, const std::string& data) {
  OldRecord r(kind, 1648, name);
  r.Float(112, 1.0f).LengthPrefixed(116, data).LengthPrefixed(372, "00680").Int16(1036, 2).Float(1040, 20.5f);
  r.Float(1060, 2.31f).Fixed(1332, 9.0).Fixed(1596, 9.0).Fixed(1632, 100.0).Fixed(1636, 100.0);
  return r;
}

// Code 39, 984 bytes: 104 int32 text flag, 108 int16 size read-out,
// 112/116 float symbol height and scale, 120 data (length byte + 255),
// 632 int32 check character, 636 int32 start/stop in data, 640/644 float
// bar-width correction and narrow width, 648 float wide width, 652/656
// float bar height and character gap, 660-672 float margins, 676 int32
// bearer flag, 680 float bearer width, 684 int32 transparent, 688 int16
// font index, 690 font name, 948 fixed text size, 952 int16 alignment,
// 956 float text position, 960 int32 start/stop printed, 964/968 fixed
// tracking and horizontal scale.
inline OldRecord OldCode39(const char* kind, const std::string& name, const std::string& data) {
  OldRecord r(kind, 984, name);
  r.Int32(104, 1).Float(116, 1.0f).LengthPrefixed(120, data).Float(644, 0.33f).Float(648, 0.825f);
  r.Float(652, 20.5f).Float(656, 0.33f).Fixed(948, 9.0).Fixed(968, 100.0);
  return r;
}

}  // namespace oldpresets
