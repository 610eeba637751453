// One preset file as a file: its banner, its place in the user settings
// folder, and the copy an interrupted rewrite may have left beside it. The
// store reads and writes through this; the folder set-up above it installs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ResultCodes.h"

constexpr size_t kPresetPathCapacity = 300;  // 299 bytes and the terminator

extern const char kPresetBannerCurrent[];  // UTF-8 files
extern const char kPresetBannerOlder[];    // Shift-JIS files
constexpr size_t kPresetBannerLength = 61;

// 0 for a file with an optional byte-order mark and a valid banner, -1 for
// an invalid file, "!oPn" when it cannot be opened; *encoding (may be null)
// the file's encoding (1 UTF-8, 17 Shift-JIS) when a banner was read. Touches
// no shared state.
ResultCode ProbePresetBanner(const char* path, int32_t* encoding);
// ProbePresetBanner, and the encoding into VexaGlobals::presetFileEncoding,
// which the listing and the import read right after the check.
ResultCode CheckPresetFile(const char* path);
// A rewrite cut short by a crash can leave the only good copy under
// "<path>Tm". Beside a valid file the copy is a finished rewrite's leftover
// and goes; beside a missing or invalid file a valid copy is put back
// (renamed, or when the rename fails, copied; the copy goes only once the
// file is whole). 0 when the file can be used as it is; otherwise the copy
// still waits and the file counts as unreadable: nothing may replace it.
ResultCode RecoverInterruptedRewrite(const char* path);
// The path of a preset file (or of any file) in the user settings folder;
// "tLgP" when it does not fit capacity.
ResultCode GetPresetFilePath(const char* name, char* out, size_t capacity);

// File helpers of the presets layer.
bool PresetPathExists(const std::string& path);
bool PresetPathIsFolder(const std::string& path);
// 0, or the second attempt's failure.
int DeleteWithRetry(const std::string& path);
