// The data formats Japanese mobile phones read from QR Codes: an address-book
// entry (MECARD, MEMORY), a mail to write (MATMSG, MAILTO), a bookmark (MEBKM,
// two plain lines), an i-appli launch (LAPL) and a content attachment (CNTS).
// The input dialogs join their fields into a field record (fields separated by
// TAB, field 0 always "0"); the builders here compose the QR data text from
// it. Everything is Shift-JIS token text ("<CR><LF>" stands for a line
// break) except the attachment's file name, which is UTF-8 in its record.
// Pure functions: every text is bounded, and cut only at whole characters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ResultCodes.h"

// The data types of the QR panel's data-type list (the list's row index).
enum QRDataType : int16_t {
  kQRDataFreeEdit = 0,
  kQRDataMECARD = 2,
  kQRDataMEMORY = 3,
  kQRDataAddressBoth = 4,
  kQRDataMATMSG = 6,
  kQRDataMAILTO = 7,
  kQRDataMailBoth = 8,
  kQRDataMEBKM = 10,
  kQRDataWebLines = 11,
  kQRDataWebBoth = 12,
  kQRDataLAPL = 14,
  kQRDataAttachment = 15,
  kQRDataFromFile = 17,
};
constexpr int16_t kQRDataTypeCount = 18;

// One row of the data-type list: its UTF-8 name; flag -1 marks a separator.
struct MobileDataType {
  const char* name;
  int16_t flag;
};
// kQRDataTypeCount rows, then a row with a null name.
extern const MobileDataType MobileDataTypeTable[kQRDataTypeCount + 1];

// The format families, whose field records a change of type within the
// family keeps.
enum class MobileFamily { kNone, kAddress, kMail, kWeb, kApp, kAttachment };
MobileFamily MobileFamilyOf(int type);
// Types 2 to 15: their data is composed from the field record, not edited.
bool IsMobileFormatType(int type);
// A separator row of the list (1, 5, 9, 13, 16).
bool IsDataTypeSeparator(int type);

// The field counts of the families' records, and the capacity (Shift-JIS
// bytes) of each dialog field, 1-based (index 0 unused).
constexpr int kAddressFieldCount = 16;
constexpr int kMailFieldCount = 3;
constexpr int kWebFieldCount = 2;
constexpr int kAppFieldCount = 18;
extern const int kAddressFieldCapacity[kAddressFieldCount + 1];
extern const int kMailFieldCapacity[kMailFieldCount + 1];
extern const int kWebFieldCapacity[kWebFieldCount + 1];
extern const int kAppFieldCapacity[kAppFieldCount + 1];

// The longest composed data text and the longest token text of a mail body.
constexpr size_t kMobileDataCapacity = 65536;
constexpr size_t kMobileTokenTextCapacity = 65535;

// --- text helpers (Shift-JIS text)

void RemoveChar(std::string& text, char c);
// ASCII spaces and full-width spaces (the pair 0x81 0x40).
void RemoveSpaces(std::string& text);
// A backslash before every character of chars (single-byte characters only:
// the text is walked by whole Shift-JIS characters, so a trail byte that
// looks like one of them is left alone).
void EscapeMobileChars(std::string& text, const char* chars);
// Full-width symbols, digits and letters to ASCII, kana to half-width kana
// (MobileSymbolTable).
void ConvertMobileSymbols(std::string& text);
// The replacement of a Shift-JIS code 0x8140..0x839F: up to two bytes, none
// when the code stays as it is.
std::string_view MobileSymbolReplacement(uint16_t code);
// Field n of a TAB-separated record: the text after the n-th TAB up to the
// next; with fewer TABs the text after the last one (the whole record without
// any); empty for a negative n or an empty record.
std::string GetTabField(std::string_view record, int n);
// Line breaks and control bytes as token text ("<CR><LF>", "<HT>", "<DEL>"),
// at most kMobileTokenTextCapacity bytes, never cut inside a token or a
// character; complete (optional) tells whether all of it fitted.
std::string FormatControlTokens(std::string_view text, bool* complete = nullptr);
// Token text decoded to its bytes, every CR and LF dropped.
std::string ParseTokensWithoutLineBreaks(std::string_view text);
// Every "<CR><LF>" of a token text as a real line break (CR LF): what a
// multi-line edit shows of a stored mail body.
std::string LineBreakTokensToText(std::string_view tokenText);

// --- field records

// "0", then each field after a TAB; the address and i-appli records end with
// a TAB. The mail body becomes token text first.
std::string JoinAddressFields(const std::string (&fields)[kAddressFieldCount]);
std::string JoinMailFields(const std::string (&fields)[kMailFieldCount]);
std::string JoinWebFields(const std::string (&fields)[kWebFieldCount]);
std::string JoinAppFields(const std::string (&fields)[kAppFieldCount]);

// --- the builders: the data text of one format from a field record

std::string ComposeMECARD(std::string_view record);
std::string ComposeMEMORY(std::string_view record);
std::string ComposeMATMSG(std::string_view record);
std::string ComposeMAILTO(std::string_view record);
std::string ComposeMEBKM(std::string_view record);
std::string ComposeWebLines(std::string_view record);
std::string ComposeLAPL(std::string_view record);

// --- the content attachment

// The longest file name kept (UTF-8 bytes).
constexpr size_t kAttachmentNameCapacity = 299;
// fileName (UTF-8, cut at kAttachmentNameCapacity), TAB, two upper-case
// hexadecimal digits per byte.
std::string FormatAttachmentField(std::string_view fileName, std::string_view bytes);
// The file name and the bytes of an attachment record: "UnSf" for a dump of
// odd length or with a digit that is not hexadecimal, "tLFs" when the bytes
// could not fit a symbol's data with the CNTS header.
ResultCode ParseAttachmentField(std::string_view record, std::string* fileName, std::string* bytes);
// "image/gif", "image/jpeg", "application/x-mld", "audio/midi" by the first
// bytes; empty for anything else.
std::string DetectMimeType(std::string_view bytes);
// The data text "CNTS:TYPE:...;LNG:n;BODY:<name>;;" (displayName as the data
// text holds it) and the raw data, in which the file's bytes stand in place
// of "<name>". "UnSf" for fewer than 4 bytes or a file of another type,
// "tLFs" when the raw data would pass 65,536 bytes; nothing written then.
ResultCode ComposeCNTS(std::string_view displayName, std::string_view bytes, std::string* dataText,
                       std::string* raw);

// The data text of a format type from its field record. For the attachment
// raw receives the raw data (it is not the parsed data text) and
// displayName(fileName) gives the name as the data text holds it. Other types
// give an empty text. "tLFs" when the text would pass kMobileDataCapacity,
// the attachment's codes; dataText is left alone on failure.
using MobileNameConverter = std::string (*)(const std::string& utf8Name);
ResultCode ComposeMobileText(int type, std::string_view fields, std::string* dataText, std::string* raw = nullptr,
                             MobileNameConverter displayName = nullptr);
