/*
 * Copies preset records between the user's own preset file and a file in another settings folder.
 * ChoosePresetFolder asks the host for a folder and builds the candidate path. Export accepts only
 * a current-banner file of the same kind, checked through ReadPresetFileOwnName and
 * SamePresetPath, and appends records read from the own file to it. Import checks the source and
 * stores its path, format and the room left in the panel's import fields, then runs the selection
 * dialog. ImportPresets relies on those fields, so BeginImport must run first. Failures are shown
 * as host alerts, and exceptions from the alerts themselves are swallowed.
 */
#include "presets/PresetTransfer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/FileHelpers.h"
#include "core/PanelFramework.h"
#include "core/StatusReporter.h"
#include "core/TextHelpers.h"
#include "core/VexaGlobals.h"
#include "presets/ImportPresetDialog.h"
#include "presets/LegacyPresetFile.h"
#include "presets/PresetFile.h"
#include "presets/PresetPanelCtrlr.h"
#include "presets/PresetStore.h"
#include "sdk/Error.h"
#include "sdk/HostString.h"
#include "sdk/SuitePointers.h"

const char kImportFolderPrompt[] =
    "インポート元の 'VEXA4 User Settings 2012' または 'VEXA4 User Settings' フォルダを選択してください。";
const char kExportFolderPrompt[] = "エクスポート先の 'VEXA4 User Settings 2012' フォルダを選択してください。";

namespace {

const char kTargetFullMessage[] = "これ以上プリセットを追加できません。";
const char kCapacityMessage[] = "プリセット数が限界を超えますので一部またはすべてインポートできません。";
// A chosen folder longer than this is refused with kResultPathTooLong, even when the joined path
// would fit the caller's buffer.
constexpr size_t kFolderMaxBytes = 299;
// Bounds the first line ReadPresetFileOwnName reads, so a file without line breaks is not read
// whole.
constexpr size_t kOwnNameLineLimit = 4096;

void ShowAlert(ResultCode code) {
  try {
    ShowErrorAlert(code);
  } catch (...) {
    // The caller returns the code; a lost alert changes nothing more.
  }
}

void ShowMessage(const char* text) {
  try {
    HostString s(text);
    sAIUser->MessageAlert(s.Get());
  } catch (...) {
  }
}

// folder + "\" (when missing) + name into out; false when it does not fit.
bool JoinFolder(const std::string& folder, const char* name, char* out, size_t capacity) {
  // For example, "C:\x" and "a.txt" give "C:\x\a.txt", which needs a capacity of 11 with its
  // terminator; out is left untouched when it does not fit.
  std::string path = folder;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += name;
  if (path.size() + 1 > capacity) return false;
  std::memcpy(out, path.c_str(), path.size() + 1);
  return true;
}

}  // namespace

ResultCode ChoosePresetFolder(char* path, size_t capacity, const char* fileName, const char* prompt, bool import) {
  // Null arguments are refused before any dialog opens.
  if (path == nullptr || fileName == nullptr || gVexaGlobals == nullptr) return kBadParameterErr;
  FilePathRef chosen = nullptr;
  SPErr err = kNoErr;
  try {
    HostString text(prompt != nullptr ? prompt : "");
    err = sAIUser->ChooseFolder(text.Get(), gVexaGlobals->folderDialogPath, &chosen);
  } catch (const ai::Error& e) {
    // A host exception becomes the returned code.
    return e;
  }
  if (err != kNoErr) {
    if (chosen != nullptr) sAIFilePath->Dispose(chosen);
    return err;
  }
  char full[1024];
  err = sAIFilePath->GetFullPathUtf8(chosen, full, sizeof full);
  if (err != kNoErr) {
    sAIFilePath->Dispose(chosen);
    return err;
  }
  // The next choice starts where this one ended.
  if (gVexaGlobals->folderDialogPath != nullptr) sAIFilePath->Dispose(gVexaGlobals->folderDialogPath);
  // The globals now own chosen, so it is not disposed on the later failures below.
  gVexaGlobals->folderDialogPath = chosen;
  const std::string folder = full;
  if (folder.size() > kFolderMaxBytes || !JoinFolder(folder, fileName, path, capacity)) return kResultPathTooLong;
  if (!import) {
    int32_t encoding = 0;
    // Export passes only a file that opens with the UTF-8 banner; a failure other than
    // kResultCannotOpen, or an older encoding, gives kResultNotTarget.
    const ResultCode r = ProbePresetBanner(path, &encoding);
    if (r == kResultCannotOpen) return r;
    return r == 0 && encoding == kEncodingUtf8 ? 0 : kResultNotTarget;
  }
  // Import keeps a current-banner file as it is. Otherwise path becomes the folder plus the kind's
  // legacy file name, or just the folder and a backslash when there is none, and still returns 0;
  // the caller's banner checks then decide.
  if (ProbePresetBanner(path, nullptr) == 0) return 0;
  char legacyName[64];
  const bool hasLegacy = GetLegacyPresetFileName(fileName, legacyName, sizeof legacyName) == 1;
  if (!JoinFolder(folder, hasLegacy ? legacyName : "", path, capacity)) return kResultPathTooLong;
  return 0;
}

ResultCode ChoosePresetFolderWithPrompt(char* path, size_t capacity, const char* fileName, bool import) {
  const ResultCode r =
      ChoosePresetFolder(path, capacity, fileName, import ? kImportFolderPrompt : kExportFolderPrompt, import);
  // A cancelled dialog is returned without an alert.
  if (r != 0 && r != kDialogCancelledErr) ShowAlert(r);
  return r;
}

ResultCode ReadPresetFileOwnName(const char* path, char* name, size_t capacity) {
  // A capacity of 0 is refused because the terminator needs one byte.
  if (path == nullptr || name == nullptr || capacity == 0) return kResultIoError;
  if (ResultCode r = CheckPresetFile(path)) return r;
  FILE* f = OpenFileUtf8(path, "rb");
  if (f == nullptr) return kResultIoError;
  std::string line;
  int c = 0;
  bool ended = false;
  // Reads byte by byte up to the first CR or LF; a line reaching 4096 bytes stops without ended
  // being set and gives kResultIoError.
  while (line.size() < kOwnNameLineLimit && (c = std::fgetc(f)) != EOF) {
    if (c == '\r' || c == '\n') {
      ended = true;
      break;
    }
    line += static_cast<char>(c);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return kResultIoError;
  // A first line longer than any banner and name is no preset file's.
  if (!ended) return line.size() >= kOwnNameLineLimit ? kResultIoError : kResultEndOfFile;
  // Nor one with a NUL byte: the name would compare equal to its part before it.
  if (line.find('\0') != std::string::npos) return kResultIoError;
  // The banner is the text before the first TAB; the rest, with any further TABs dropped, is the
  // name. A line without a TAB yields an empty name and 0.
  const size_t tab = line.find('\t');
  std::string own;
  if (tab != std::string::npos)
    for (size_t i = tab + 1; i < line.size(); ++i)
      if (line[i] != '\t') own += line[i];
  // Cut to the smallest of the name's size, 255 and capacity − 1, then back to a whole UTF-8
  // character; with capacity 10, at most 9 bytes are kept.
  const size_t n = WholeUtf8Prefix(own.data(), std::min({own.size(), kPresetNameMaxBytes, capacity - 1}));
  std::memcpy(name, own.data(), n);
  name[n] = '\0';
  return 0;
}

// Only ASCII A–Z are folded, by adding 32, and other bytes compare exactly, so "C:\A" equals
// "c:\a". Two different spellings of the same file, such as relative and full paths, compare
// unequal.
bool SamePresetPath(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return false;
  for (;; ++a, ++b) {
    const auto x = static_cast<unsigned char>(*a), y = static_cast<unsigned char>(*b);
    const int lx = x >= 'A' && x <= 'Z' ? x + 32 : x, ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
    if (lx != ly) return false;
    // Both strings have ended together here, because lx == ly and x is 0.
    if (x == 0) return true;
  }
}

ResultCode ExportPreset(const char* targetPath, const BarcodeParams* params, int16_t index) {
  char own[kPresetPathCapacity];
  if (ResultCode r = GetPresetFilePath(params->presetFileName, own, sizeof own)) return r;
  // The own file is refused before the target's name is read, so no record is appended to the file
  // it was read from.
  if (SamePresetPath(targetPath, own)) return kResultSameFile;
  char targetName[kPresetNameMaxBytes + 1];
  // The target's name must equal presetFileName byte for byte, case included.
  if (ReadPresetFileOwnName(targetPath, targetName, sizeof targetName) != 0 ||
      std::strcmp(targetName, params->presetFileName) != 0)
    return kResultNoExportFile;
  PresetRecordText text;
  const ResultCode r = ReadPresetRecordText(own, &text, index);
  // A preset missing from the own file, or an empty record, is skipped with 0.
  if (r == kResultEndOfFile) return 0;
  if (r != 0) return r;
  if (text.bytes.empty()) return 0;
  return AppendPresetRecordText(targetPath, text);
}

ResultCode CheckImportSource(PresetPanelCtrlr& state, const char* sourcePath, const BarcodeParams* params,
                             int16_t capacity) {
  char target[kPresetPathCapacity];
  if (ResultCode r = GetPresetFilePath(params->presetFileName, target, sizeof target)) return r;
  if (SamePresetPath(sourcePath, target)) return kResultSameFile;
  char ownName[kPresetNameMaxBytes + 1];
  if (ReadPresetFileOwnName(sourcePath, ownName, sizeof ownName) != 0 ||
      std::strcmp(ownName, params->presetFileName) != 0)
    return kResultNoImportFile;
  const size_t n = strnlen(sourcePath, sizeof state.importSourcePath);
  // n equal to the buffer size means no terminator fits.
  if (n == sizeof state.importSourcePath) return kResultPathTooLong;
  std::memcpy(state.importSourcePath, sourcePath, n + 1);
  std::memcpy(state.importTargetPath, target, sizeof state.importTargetPath);
  state.importSourceKind = PresetPanelCtrlr::kImportCurrentFormat;
  state.importCapacity = capacity;
  return 0;
}

// --- the panel's side

ResultCode PresetPanelCtrlr::ExportPresets(const int16_t* indices, int32_t count) {
  // Without a shown record or with an empty selection, nothing is done and 0 is returned.
  if (shownCtrlr == nullptr || shownCtrlr->params == nullptr || indices == nullptr || count <= 0) return 0;
  const BarcodeParams* params = shownCtrlr->params;
  char target[kPresetPathCapacity];
  if (ResultCode r = ChoosePresetFolderWithPrompt(target, sizeof target, params->presetFileName, false)) return r;
  // Stops at the first failure; records already appended stay in the target.
  for (int32_t i = 0; i < count; ++i) {
    if (ResultCode r = ExportPreset(target, params, indices[i])) {
      ShowAlert(r);
      return r;
    }
  }
  return 0;
}

ResultCode PresetPanelCtrlr::BeginImport() {
  if (shownCtrlr == nullptr || shownCtrlr->params == nullptr) return 0;
  const BarcodeParams* params = shownCtrlr->params;
  char target[kPresetPathCapacity];
  if (ResultCode r = GetPresetFilePath(params->presetFileName, target, sizeof target)) return r;
  int32_t held = 0;
  if (ResultCode r = CollectPresetNames(target, nullptr, &held)) return r;
  // The room left: with 1000 user presets held, 24 may be imported.
  const int32_t capacity = kPresetListLimit - held;
  if (capacity <= 0) {
    ShowMessage(kTargetFullMessage);
    return kResultIoError;
  }
  char source[kPresetPathCapacity];
  if (ResultCode r = ChoosePresetFolderWithPrompt(source, sizeof source, params->presetFileName, true)) return r;
  ResultCode r = kResultNoImportFile;
  // A current-banner source goes through CheckImportSource. Otherwise it must be a legacy file
  // whose kind matches this one; anything else leaves r as kResultNoImportFile.
  if (ProbePresetBanner(source, nullptr) == 0) {
    r = CheckImportSource(*this, source, params, static_cast<int16_t>(capacity));
  } else {
    std::string kindName;
    if (CheckLegacyPresetFile(source) == 0 && ReadLegacyPresetKind(source, &kindName) == 0 &&
        LegacyKindMatchesPresetFile(kindName.c_str(), params->presetFileName) == 1) {
      std::memcpy(importSourcePath, source, sizeof importSourcePath);
      std::memcpy(importTargetPath, target, sizeof importTargetPath);
      importSourceKind = kImportPreviousVersion;
      importCapacity = static_cast<int16_t>(capacity);
      r = 0;
    }
  }
  if (r != 0) {
    ShowAlert(r);
    return r;
  }
  int result = -1;
  { const ImportPresetDialog run(this, &result); }
  return result == 0 ? 0 : kResultPresetCancelled;
}

ResultCode PresetPanelCtrlr::ImportPresets(const int16_t* indices, int32_t count) {
  if (indices == nullptr || count <= 0) return 0;
  // A selection larger than the room is cut after the message; for example, 30 chosen with 24 free
  // imports the first 24.
  if (count > importCapacity) {
    ShowMessage(kCapacityMessage);
    count = importCapacity;
  }
  for (int32_t i = 0; i < count; ++i) {
    PresetRecordText text;
    const ResultCode r = importSourceKind == kImportPreviousVersion
                             ? ConvertLegacyPresetRecord(importSourcePath, &text, indices[i])
                             : ReadPresetRecordText(importSourcePath, &text, indices[i]);
    // A missing or empty record ends the import with 0, so later indices are not read, while
    // records already appended stay.
    if (r == kResultEndOfFile) return 0;
    if (r == 0 && text.bytes.empty()) return 0;
    // Records from a file with the older banner come back as UTF-8 already,
    // which the target file holds.
    const ResultCode appended = r != 0 ? r : AppendPresetRecordText(importTargetPath, text);
    if (appended != 0) {
      ShowAlert(appended);
      return appended;
    }
  }
  return 0;
}
