#include "barcode/linear/encoders/Code128.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/CharHelpers.h"
#include "core/ControlCodeTokens.h"
#include "core/GS1ElementStrings.h"
#include "core/VexaGlobals.h"

namespace {

using Byte = unsigned char;

bool IsDigit(Byte b) { return b >= '0' && b <= '9'; }
bool IsSetMarker(Byte b) { return b == kCode128CodeA || b == kCode128CodeB || b == kCode128CodeC; }
int SetOfMarker(Byte b) {
  switch (b) {
    case kCode128CodeA: return kCode128SetA;
    case kCode128CodeB: return kCode128SetB;
    case kCode128CodeC: return kCode128SetC;
    default: return kCode128SetNone;
  }
}
uint16_t ClassOf(Byte b) { return Code128ClassTable[b]; }

// Markers are never excluded, whatever the list holds.
class ExcludedSet {
 public:
  explicit ExcludedSet(std::string_view list) {
    for (char c : list) {
      const Byte b = static_cast<Byte>(c);
      if (b != 0 && b < kCode128CodeA) bits_[b >> 6] |= uint64_t{1} << (b & 63);
    }
  }
  bool operator()(Byte b) const { return (bits_[b >> 6] >> (b & 63)) & 1; }

 private:
  std::array<uint64_t, 4> bits_{};
};

// ---- the optimiser's main pass, positions 1-based as the rules count them

class SetPlanner {
 public:
  SetPlanner(std::string_view data, const ExcludedSet& excluded, bool gs1)
      : d_(data), n_(static_cast<int>(data.size())), excluded_(excluded), gs1_(gs1) {}

  // False when undecided bytes are left beyond what the symbol can hold.
  bool Run() {
    int h = 1;
    for (; h <= n_ && pending_ <= 249; ++h) {
      const Byte b = At(h);
      if (excluded_(b)) continue;
      if (ClassOf(b) & kCode128ClassDigitRun) h = DigitRun(h);
      else Ordinary(h);
    }
    if (h <= n_) return false;
    CopyTo(n_);
    return true;
  }
  std::string& Output() { return out_; }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  Byte At(int pos) const { return static_cast<Byte>(d_[static_cast<size_t>(pos - 1)]); }
  void CopyTo(int last) {
    if (last < pending_) return;
    out_.append(d_.data() + pending_ - 1, static_cast<size_t>(last - pending_ + 1));
    pending_ = last + 1;
  }
  void Emit(Byte marker) { out_.push_back(static_cast<char>(marker)); }
  void Start(Byte marker, int set) {
    Emit(marker);
    if (gs1_) Emit(kCode128Fnc1);
    set_ = set;
  }
  bool NextFitsCurrentSet(int h) const { return h == n_ || (ClassOf(At(h + 1)) & set_) != 0; }
  // Out of set A (B-only byte) or C towards target: one shifted character
  // when the set in force goes on right after it, else a set change.
  void ShiftOrChange(int h, Byte change, int target) {
    if (set_ != kCode128SetC && NextFitsCurrentSet(h)) {
      Emit(kCode128Shift);
    } else {
      Emit(change);
      set_ = target;
    }
  }
  // A control character in set B: when only bytes set A can take stand
  // since the last change to B (or a shift), that stretch goes into set A.
  bool ReopenInSetA() {
    for (size_t k = out_.size(); k-- > 0;) {
      const Byte o = static_cast<Byte>(out_[k]);
      if (o == kCode128CodeB || o == kCode128Shift) {
        out_[k] = static_cast<char>(kCode128CodeA);
        set_ = kCode128SetA;
        return true;
      }
      if (excluded_(o) || (ClassOf(o) & kCode128ClassA) != 0) continue;
      return false;
    }
    return false;
  }

  void Ordinary(int h) {
    const uint16_t c = ClassOf(At(h));
    if (c & kCode128ClassB) {
      if (set_ == kCode128SetNone) Start(kCode128CodeB, kCode128SetB);
      else if (set_ == kCode128SetC || (set_ == kCode128SetA && !(c & kCode128ClassA)))
        ShiftOrChange(h, kCode128CodeB, kCode128SetB);
    } else if (c & kCode128ClassA) {
      if (set_ == kCode128SetNone) Start(kCode128CodeA, kCode128SetA);
      else if (set_ == kCode128SetC || (set_ == kCode128SetB && !ReopenInSetA()))
        ShiftOrChange(h, kCode128CodeA, kCode128SetA);
    }
    CopyTo(h);
  }

  // A run of digits, FNC1s and excluded bytes from h; returns the last
  // position dealt with.
  int DigitRun(int h) {
    int scanEnd = h, lead = 0, firstLead = 0, lastLead = 0, fnc1 = 0, total = 0;
    for (int j = h; j <= n_; ++j) {
      const Byte b = At(j);
      if (excluded_(b)) {
        scanEnd = j;
      } else if (IsDigit(b)) {
        ++total;
        if (fnc1 == 0) {
          if (lead++ == 0) firstLead = j;
          lastLead = j;
        }
        scanEnd = j;
      } else if (b == kCode128Fnc1) {
        scanEnd = j;
        if (lead == 0) break;
        if (fnc1 == 0) fnc1 = j;
      } else {
        break;
      }
    }
    if (lead == 0) {  // an FNC1 before any digit goes out in the set in force
      if (set_ != kCode128SetNone) CopyTo(scanEnd);
      return scanEnd;
    }
    if (lead == 1) {
      Ordinary(h);
      return h;
    }
    if ((set_ == kCode128SetA || set_ == kCode128SetB) && lead % 2 == 1) {
      CopyTo(firstLead);  // the odd digit stays in the set in force
      --lead;
      --total;
    }
    bool enterC;
    if (lead >= 4) enterC = true;
    else if (set_ == kCode128SetC) enterC = true;
    else if (set_ != kCode128SetNone) enterC = total >= 4;
    else if (lead == 2) enterC = scanEnd == n_ || fnc1 != 0 || total >= 4;
    else enterC = gs1_ && fnc1 != 0;
    if (!enterC) {
      Ordinary(scanEnd);
      return scanEnd;
    }
    if (set_ != kCode128SetC) {
      if (set_ == kCode128SetNone) Start(kCode128CodeC, kCode128SetC);
      else Emit(kCode128CodeC);
    }
    set_ = kCode128SetC;
    if (lead % 2 == 1) {  // the last digit goes out in set B
      CopyTo(lastLead - 1);
      Ordinary(lastLead - 1);
      return lastLead - 1;
    }
    const int last = std::max(lastLead, fnc1);
    CopyTo(last);
    return last;
  }

  std::string_view d_;
  int n_;
  const ExcludedSet& excluded_;
  bool gs1_;
  std::string out_;
  int set_ = kCode128SetNone;
  int pending_ = 1;
};

// Drops set markers that name the set in force, and turns a CODE B that is
// followed two places on by CODE C or CODE A into SHIFT. In place: the
// output never outgrows what it reads.
void CleanUp(std::string& out) {
  if (out.empty()) return;
  int set = SetOfMarker(static_cast<Byte>(out[0]));
  size_t kept = 1;
  for (size_t i = 1; i < out.size(); ++i) {
    const Byte b = static_cast<Byte>(out[i]);
    if (IsSetMarker(b)) {
      if (SetOfMarker(b) == set) continue;
      if (b == kCode128CodeB && set != kCode128SetC && i + 2 < out.size() &&
          (static_cast<Byte>(out[i + 2]) == kCode128CodeC || static_cast<Byte>(out[i + 2]) == kCode128CodeA)) {
        out[kept++] = static_cast<char>(kCode128Shift);
        continue;
      }
      set = SetOfMarker(b);
    }
    out[kept++] = out[i];
  }
  out.resize(kept);
}

// "%3ld" of a value below 103: right-aligned in three places.
std::string CheckText(int check) {
  std::string text = "   ";
  for (size_t i = 3; i-- > 0 && (check > 0 || i == 2); check /= 10) text[i] = static_cast<char>('0' + check % 10);
  return text;
}

bool CopyOut(const std::string& from, unsigned char* to) {
  if (from.size() > 255) return false;
  to[0] = static_cast<unsigned char>(from.size());
  std::memcpy(to + 1, from.data(), from.size());
  return true;
}

std::string_view View(const unsigned char* lp) {
  return lp == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(lp + 1), lp[0]);
}

}  // namespace

std::string ParseCode128ControlTags(std::string_view text, bool dropTags) {
  return ReadControlTokenText(text, true, dropTags);
}

Code128Optimized OptimizeCode128CodeSets(std::string_view data, std::string_view excluded, bool gs1,
                                         bool insertFnc1) {
  Code128Optimized r;
  r.excluded = std::string(excluded);
  if (!gs1 && insertFnc1) return r;
  if (data.empty()) return r;
  for (char c : data)
    if (static_cast<Byte>(c) >= kCode128CodeA && static_cast<Byte>(c) <= kCode128Shift) return r;

  std::string_view work = data;
  std::string separated;
  if (gs1) {
    char delimiter = 0;
    bool haveDelimiter = false;
    for (char c : data) {
      const Byte b = static_cast<Byte>(c);
      if (b < 128 && !IsDigit(b) && !((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) {
        delimiter = c;
        haveDelimiter = true;
        break;
      }
    }
    if (haveDelimiter) {
      char pair[3] = {};
      AppendAiDelimiterPair(delimiter, pair, sizeof pair);
      r.excluded += pair;
      r.corrected = CorrectGTINCheckDigit(data, delimiter, r.excluded);
      if (r.corrected.size() > 255) r.corrected = std::string(data);
    } else {
      r.corrected = std::string(data);
    }
    work = r.corrected;
    if (insertFnc1) {
      if (!haveDelimiter ||
          InsertGS1Separators(work, static_cast<char>(kCode128Fnc1), delimiter, &separated) !=
              GS1SeparatorResult::kOk)
        return r;
      work = separated;
    }
  }

  const ExcludedSet excludedSet(r.excluded);
  SetPlanner planner(work, excludedSet, gs1);
  planner.Reserve(work.size() + 8);
  if (!planner.Run() || planner.Output().size() > 255) return r;
  r.internal = std::move(planner.Output());
  CleanUp(r.internal);
  r.ok = true;
  return r;
}

EncodedSymbol EncodeCode128(std::string_view internal, std::string_view excludedList) {
  EncodedSymbol e;
  e.checkText = "??";
  const ExcludedSet excluded(excludedList);
  const size_t n = internal.size();
  if (n == 0 || n >= 250 || !IsSetMarker(static_cast<Byte>(internal[0]))) return e;

  std::string values;
  values.reserve(n + 1);
  const Byte start = static_cast<Byte>(internal[0]);
  values.push_back(static_cast<char>(Code128ValueTable[start - 3].value));
  long sum = Code128ValueTable[start - 3].value;
  int weight = 1;
  int set = SetOfMarker(start), returnSet = set;
  bool shifted = false;
  auto emit = [&](int v) {
    values.push_back(static_cast<char>(v));
    sum += static_cast<long>(weight++) * v;
  };
  // A data or function character ends a shift.
  auto emitCharacter = [&](int v) {
    emit(v);
    if (shifted) {
      set = returnSet;
      shifted = false;
    }
  };
  for (size_t i = 1; i < n; ++i) {
    const Byte b = static_cast<Byte>(internal[i]);
    if (IsSetMarker(b)) {
      if (SetOfMarker(b) == set) return e;
      emit(Code128ValueTable[b].value);
      set = returnSet = SetOfMarker(b);
      shifted = false;
    } else if (b == kCode128Shift) {
      // A shift needs a character to shift, and a second one in a row would
      // leave the sets as no reader would.
      if (set == kCode128SetC || shifted) return e;
      emit(98);
      returnSet = set;
      set = set == kCode128SetA ? kCode128SetB : kCode128SetA;
      shifted = true;
    } else if (excluded(b)) {
      continue;
    } else if (b == kCode128Fnc4) {
      if (set == kCode128SetC) return e;
      emitCharacter(set == kCode128SetA ? 101 : 100);
    } else if (set == kCode128SetC) {
      if (IsDigit(b)) {
        // Only excluded bytes may stand between the two digits of a pair:
        // anything else would vanish from the symbol.
        size_t j = i + 1;
        while (j < n && excluded(static_cast<Byte>(internal[j]))) ++j;
        if (j >= n || !IsDigit(static_cast<Byte>(internal[j]))) return e;
        emitCharacter((b - '0') * 10 + (internal[j] - '0'));
        i = j;
      } else if (Code128ValueTable[b].sets & kCode128SetC) {
        emitCharacter(Code128ValueTable[b].value);
      } else {
        return e;
      }
    } else {
      if (!(Code128ValueTable[b].sets & set)) return e;
      emitCharacter(Code128ValueTable[b].value);
    }
  }
  if (shifted) return e;

  const int check = static_cast<int>(sum % 103);
  values.push_back(static_cast<char>(check));
  e.displayText.reserve(n);
  for (char c : internal)
    if (static_cast<Byte>(c) >= 32 && static_cast<Byte>(c) <= 126) e.displayText.push_back(c);
  e.symbolData = std::move(values);
  e.checkText = CheckText(check);
  e.valid = true;
  return e;
}

std::vector<int> Code128Elements(std::string_view symbolData) {
  // Six elements to a character, seven to the stop.
  std::vector<int> widths(symbolData.size() * 6 + 7);
  int* out = widths.data();
  for (char c : symbolData) {
    const Byte v = static_cast<Byte>(c);
    if (v > 105) return {};
    for (int k = 0; k < 6; ++k) *out++ = Code128ElementTable[v].widths[static_cast<size_t>(k)];
  }
  for (int k = 0; k < 7; ++k) *out++ = Code128ElementTable[kCode128StopIndex].widths[static_cast<size_t>(k)];
  return widths;
}

int ParseCode128ControlTags(const unsigned char* text, unsigned char* out, int dropTags, short length) {
  out[0] = 0;
  if (text == nullptr) return 1;
  const size_t n = std::min<size_t>(text[0], length < 0 ? 0 : static_cast<size_t>(length));
  CopyOut(ParseCode128ControlTags(std::string_view(reinterpret_cast<const char*>(text + 1), n), dropTags != 0),
          out);
  return 1;
}

int OptimizeCode128CodeSets(unsigned char* data, char* excluded, size_t excludedCapacity, int gs1, int insertFnc1,
                            unsigned char* corrected) {
  if (corrected != nullptr) corrected[0] = 0;
  if (data == nullptr || excluded == nullptr || excludedCapacity == 0) return 0;
  const size_t listLength = strnlen(excluded, excludedCapacity);
  if (listLength >= excludedCapacity) return 0;
  const Code128Optimized o =
      OptimizeCode128CodeSets(View(data), std::string_view(excluded, listLength), gs1 != 0, insertFnc1 != 0);
  if (!o.ok || o.excluded.size() + 1 > excludedCapacity) return 0;
  if (corrected != nullptr && !CopyOut(gs1 != 0 ? o.corrected : std::string(View(data)), corrected)) return 0;
  if (!CopyOut(o.internal, data)) return 0;
  std::memcpy(excluded, o.excluded.c_str(), o.excluded.size() + 1);
  return 1;
}

int EncodeCode128Data(const unsigned char* data, const char* excluded, char* checkText) {
  if (checkText != nullptr) std::memcpy(checkText, "??", 3);
  if (gVexaGlobals == nullptr) return 0;
  gVexaGlobals->displayText[0] = 0;
  gVexaGlobals->secondaryText[0] = 0;
  gVexaGlobals->symbolData[0] = 0;
  const EncodedSymbol e = EncodeCode128(View(data), excluded != nullptr ? excluded : "");
  if (!e.valid) return 0;
  if (!CopyOut(e.displayText, gVexaGlobals->displayText) || !CopyOut(e.symbolData, gVexaGlobals->symbolData)) {
    gVexaGlobals->displayText[0] = 0;
    gVexaGlobals->symbolData[0] = 0;
    return 0;
  }
  if (checkText != nullptr) std::memcpy(checkText, e.checkText.c_str(), e.checkText.size() + 1);
  return 1;
}
