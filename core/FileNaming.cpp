#include "core/FileNaming.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <string_view>
#include <vector>

#include "core/ControlCodeEscapes.h"
#include "core/FileHelpers.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"
#include "core/BatchInfo.h"

namespace {

constexpr size_t kTemplateNameMaxBytes = 297;
constexpr size_t kComposedNameMaxBytes = 300;
constexpr long long kProgressCellThreshold = 1000;
const char kSerialAssignTagKey[] = "QLT_kwdrp_Assign_S";
const char kSerialProgressText[] = "処理中...［組版VEXA4］";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string ZeroPadded(unsigned n, size_t width) {
  std::string s = std::to_string(n);
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

size_t DecimalDigits(long long v) {
  unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  size_t d = 1;
  while (u >= 10) {
    u /= 10;
    ++d;
  }
  return d;
}

bool IsSerialRun() {
  const VexaGlobals* g = gVexaGlobals;
  if (g == nullptr) return false;
  const char* key = g->activeAssignTagKey;
  const size_t n = sizeof g->activeAssignTagKey;
  return std::memchr(key, '\0', n) != nullptr && std::strcmp(key, kSerialAssignTagKey) == 0;
}

// One path part as the file system compares it.
std::string NormalisedPath(const char* path) {
  std::string out;
  std::string part;
  auto flush = [&] {
    while (!part.empty() && (part.back() == '.' || part.back() == ' ') && part != "." && part != "..") part.pop_back();
    out += part;
    part.clear();
  };
  for (const char* p = path; *p; ++p) {
    char c = *p;
    if (c == '/' || c == '\\') {
      flush();
      out += '\\';
      continue;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    part += c;
  }
  flush();
  return out;
}

// Which bytes of text are digits of its number. An escape (a token name such
// as "<DC1>", a Shift-JIS code such as "<8140>", a comment) stands for other
// bytes or for none: its digits are no part of the number. Shift-JIS codes
// count as escapes whatever the text's encoding, so that no step ever turns
// one into another character.
std::vector<char> NumberDigitMask(const char* text, size_t length) {
  std::vector<char> mask(length, 0);
  // As the decoder: a text shorter than four bytes holds no escape.
  const bool escapes = length >= 4;
  for (size_t i = 0; i < length;) {
    if (escapes && text[i] == '<') {
      const ControlCodeEscape e = ScanControlCodeEscape(text + i, length - i, true);
      if (e.consumed > 0) {
        i += e.consumed;
        continue;
      }
    }
    mask[i] = IsDigit(text[i]) ? 1 : 0;
    ++i;
  }
  return mask;
}

// The digits the template's number positions take, from the right; leftover
// digits stand in front.
std::string MergeDigitsIntoTemplate(const std::string& templ, const std::string& digits) {
  const std::vector<char> number = NumberDigitMask(templ.data(), templ.size());
  std::string out;
  size_t d = digits.size();
  for (size_t i = templ.size(); i-- > 0;) {
    if (!number[i]) {
      out.push_back(templ[i]);
    } else if (d > 0) {
      out.push_back(digits[--d]);
    }
  }
  while (d > 0) out.push_back(digits[--d]);
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

std::string KeepDigits(const char* text, size_t length) {
  const std::vector<char> number = NumberDigitMask(text, length);
  std::string d;
  for (size_t i = 0; i < length; ++i)
    if (number[i]) d.push_back(text[i]);
  return d;
}

namespace {

// Sum of two digit strings, without leading zeros ("0" for zero).
std::string AddDecimal(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
    int x = carry;
    if (i < a.size()) x += a[a.size() - 1 - i] - '0';
    if (i < b.size()) x += b[b.size() - 1 - i] - '0';
    sum.push_back(static_cast<char>('0' + x % 10));
    carry = x / 10;
  }
  while (sum.size() > 1 && sum.back() == '0') sum.pop_back();
  std::reverse(sum.begin(), sum.end());
  return sum;
}

struct FileCloser {
  FILE* file;
  ~FileCloser() {
    if (file != nullptr) std::fclose(file);
  }
  int Close() {
    const int r = std::fclose(file);
    file = nullptr;
    return r;
  }
};

class ProgressDisplay {
 public:
  ProgressDisplay() = default;
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;
  ~ProgressDisplay() {
    if (shown_) sAIUser->CloseProgress();
  }
  void Show() {
    try {
      HostString text(kSerialProgressText);
      sAIUser->SetProgressText(text.Get());
    } catch (...) {
      // The table is written without the display's text.
    }
    shown_ = true;
    last_ = std::time(nullptr);
  }
  // True when the user cancelled.
  bool Step(int32_t done, int32_t total) {
    if (!shown_) return false;
    const std::time_t now = std::time(nullptr);
    if (now - last_ >= 2) {
      sAIUser->UpdateProgress(done, total);
      last_ = now;
    }
    return sAIUser->ProgressCancelled() != 0;
  }

 private:
  bool shown_ = false;
  std::time_t last_ = 0;
};

}  // namespace

int ReplaceDigitsWithNumber(std::string& name, unsigned n) {
  const size_t positions = static_cast<size_t>(std::count_if(name.begin(), name.end(), IsDigit));
  const std::string s = ZeroPadded(n, positions);
  size_t next = s.size();
  for (size_t i = name.size(); i-- > 0 && next > 0;)
    if (IsDigit(name[i])) name[i] = s[--next];
  if (next > 0) name.insert(0, s, 0, next);
  return 1;
}

int ReplaceNumberPlaceholder(std::string& name, unsigned n) {
  size_t padding = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '[') continue;
    size_t j = i + 1;
    while (j < name.size() && (name[j] == 'N' || name[j] == 'n')) ++j;
    if (j < name.size() && name[j] == ']') {
      name.replace(i, j - i + 1, ZeroPadded(n, j - i - 1));
      return 1;
    }
    if (j == name.size()) {
      padding = j - i - 1;  // an unclosed placeholder at the end still sets the width
      break;
    }
  }
  name.insert(0, ZeroPadded(n, padding));
  return 1;
}

bool IsSameWindowsPath(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  return NormalisedPath(a) == NormalisedPath(b);
}

ResultCode ComposeNumberedName(const std::string& templateName, BatchInfo* info, unsigned n, std::string* out) {
  if (info == nullptr || out == nullptr) return kBadParameterErr;
  if (templateName.size() > kTemplateNameMaxBytes) return kResultPathTooLong;
  std::string composed = templateName;
  switch (info->namingMode) {
    case kReplaceDigits:
      ReplaceDigitsWithNumber(composed, n);
      break;
    case kReplacePlaceholder:
      ReplaceNumberPlaceholder(composed, n);
      break;
    case kNumberBeforeName:
    case kNumberAfterName: {
      const long long last =
          IsSerialRun() ? static_cast<long long>(info->startNumber) + info->pageCount - 1
                        : static_cast<long long>(info->endRecord) + info->startNumber - info->startRecord;
      size_t width = DecimalDigits(last);
      if (info->digitCount > 1) {
        width = std::max(width, static_cast<size_t>(info->digitCount));
        info->digitCount = static_cast<int16_t>(std::min<size_t>(width, INT16_MAX));
      }
      const std::string digits = std::to_string(n);
      const std::string field = digits.size() > width ? digits : "#" + ZeroPadded(n, width);
      const size_t dot = composed.rfind('.');
      const std::string ext = dot == std::string::npos ? std::string() : composed.substr(dot);
      std::string base = composed.substr(0, dot == std::string::npos ? composed.size() : dot);
      const long long room = static_cast<long long>(kComposedNameMaxBytes) - static_cast<long long>(ext.size()) -
                             static_cast<long long>(width + 1);
      if (static_cast<long long>(base.size()) > room) {
        const long long cut = room - 1;
        // Extension and number leave no room for the name itself.
        if (cut < 1) return kResultPathTooLong;
        base.resize(WholeUtf8Prefix(base.data(), static_cast<size_t>(cut)));
      }
      composed = info->namingMode == kNumberBeforeName ? field + base + ext : base + field + ext;
      break;
    }
    default:
      return kBadParameterErr;
  }
  if (composed.size() > kComposedNameMaxBytes) return kResultPathTooLong;
  // Saving the page would delete and overwrite the template.
  if (IsSameWindowsPath(composed.c_str(), templateName.c_str())) return kResultSameFile;
  *out = std::move(composed);
  return 0;
}

ResultCode ComposeNumberedFileName(BatchInfo* info, unsigned n) {
  if (info == nullptr || info->templatePath == nullptr) return kBadParameterErr;
  try {
    char buffer[1024];
    ResultCode r = sAIFilePath->GetFileName(info->templatePath, buffer, sizeof buffer);
    if (r == kBufferTooShortErr) return kResultPathTooLong;
    if (r != 0) return r;
    std::string composed;
    if ((r = ComposeNumberedName(buffer, info, n, &composed)) != 0) return r;

    FilePathRef folder = nullptr;
    if ((r = sAIFilePath->GetParent(info->templatePath, &folder)) != 0) return r;
    FilePathRef output = nullptr;
    r = sAIFilePath->Join(folder, composed.c_str(), &output);
    sAIFilePath->Dispose(folder);
    if (r != 0) return r;
    // A deep folder can make the whole path longer than the page's save can
    // take (300 UTF-8 bytes, and 299 UTF-16 units for the copy).
    char full[kMaxPathBytes + 1];
    r = sAIFilePath->GetFullPathUtf8(output, full, sizeof full);
    if (r == kBufferTooShortErr || (r == 0 && Utf8ToUtf16(full).size() >= kMaxPathUnits)) r = kResultPathTooLong;
    if (r != 0) {
      sAIFilePath->Dispose(output);
      return r;
    }
    if (info->outputPath != nullptr) sAIFilePath->Dispose(info->outputPath);
    info->outputPath = output;
    return 0;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

ResultCode AddDigitStrings(char* value, const char* step, size_t capacity) {
  if (value == nullptr || step == nullptr || capacity == 0) return kResultIoError;
  try {
    size_t length = 0;
    while (length < capacity && value[length] != '\0') ++length;
    if (length == capacity) return kResultDigitOverflow;  // no terminator within the buffer
    const std::string valueDigits = KeepDigits(value, length);
    const std::string stepDigits = KeepDigits(step, std::strlen(step));
    if (valueDigits.empty() || stepDigits.empty()) return kResultIoError;
    std::string sum = AddDecimal(valueDigits, stepDigits);
    if (sum.size() < valueDigits.size()) sum.insert(0, valueDigits.size() - sum.size(), '0');
    const std::string merged = MergeDigitsIntoTemplate(std::string(value, length), sum);
    if (merged.size() + 1 > capacity) return kResultDigitOverflow;
    std::memcpy(value, merged.c_str(), merged.size() + 1);
    return 0;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}

SerialTableColumns::SerialTableColumns(const std::vector<std::string>& starts, const std::vector<std::string>& steps) {
  for (size_t c = 0; c < starts.size(); ++c) {
    const std::string stepDigits = KeepDigits(steps[c].c_str(), steps[c].size());
    capacity = std::max(capacity, starts[c].size() + stepDigits.size() + 16);
    digits = digits && !stepDigits.empty() && !KeepDigits(starts[c].c_str(), starts[c].size()).empty();
  }
  buffers.assign(starts.size(), std::vector<char>(capacity, '\0'));
  for (size_t c = 0; c < starts.size(); ++c) {
    std::memcpy(buffers[c].data(), starts[c].c_str(), starts[c].size() + 1);
    values.push_back(buffers[c].data());
    stepTexts.push_back(steps[c].c_str());
  }
}

ResultCode WriteSerialTable(char** values, const char* const* steps, int columns, int rows, const char* path,
                            size_t valueCapacity) {
  if (path == nullptr || columns < 0 || rows < 0 || (columns > 0 && (values == nullptr || steps == nullptr)))
    return kResultIoError;
  try {
    ProgressDisplay progress;
    if (rows != 0 && static_cast<long long>(rows) * columns > kProgressCellThreshold) progress.Show();
    DeleteFileUtf8(path);
    FileCloser file{OpenFileUtf8(path, "wb")};
    if (file.file == nullptr) return kResultCannotOpen;
    ResultCode result = 0;
    std::string line;
    for (int row = 0; row < rows && result == 0; ++row) {
      line.clear();
      for (int c = 0; c < columns; ++c) {
        if (c > 0) line += '\t';
        size_t n = 0;
        while (n < valueCapacity && values[c][n] != '\0') ++n;
        const std::string_view value(values[c], n);
        if (value.find('"') == std::string_view::npos) {
          line += value;
          continue;
        }
        // The merge takes quotes for quoting: enclosed, with its own quotes
        // doubled, the value reads back as it is.
        line += '"';
        for (char ch : value) line.append(ch == '"' ? 2 : 1, ch);
        line += '"';
      }
      const bool lastRow = row + 1 == rows;
      if (!lastRow) line += "\r\n";
      if (!line.empty() && std::fwrite(line.data(), 1, line.size(), file.file) != line.size()) {
        result = kResultIoError;
        break;
      }
      if (!lastRow) {
        for (int c = 0; c < columns && result == 0; ++c) result = AddDigitStrings(values[c], steps[c], valueCapacity);
        if (result != 0) break;
      }
      if (progress.Step(row + 1, rows)) result = kResultStop;
    }
    if (file.Close() != 0 && result == 0) result = kResultIoError;
    return result;
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryErr;
  }
}
