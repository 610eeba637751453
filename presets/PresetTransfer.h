// Moving presets between installations: the folder choice, the checks that
// decide whether a file of another user settings folder may be a source or a
// target, and the copying of single records. The panel's import and export
// (PresetPanelCtrlr) and the import selection dialog build on these.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/BarcodeParams.h"
#include "core/ResultCodes.h"

class PresetPanelCtrlr;

inline constexpr ResultCode kResultNotTarget = FourCC("!tgt");
inline constexpr ResultCode kResultNoExportFile = FourCC("!exP");
inline constexpr ResultCode kResultNoImportFile = FourCC("!imP");

extern const char kImportFolderPrompt[];
extern const char kExportFolderPrompt[];

// The host's folder chooser with prompt, starting in (and then remembering)
// the last chosen folder; "ccFg" when cancelled. path (capacity bytes) gets
// the folder, a backslash and fileName; "tLgP" when that does not fit.
// Export (import false): 0 for a preset file with the current banner, "!oPn"
// when it cannot be opened, "!tgt" for any other file. Import: a file that is
// no preset file is replaced by the folder's previous-version file of the
// kind, or by the bare folder when the kind has none; 0.
ResultCode ChoosePresetFolder(char* path, size_t capacity, const char* fileName, const char* prompt, bool import);
// The same with the import or export prompt; failures other than "ccFg" are
// shown.
ResultCode ChoosePresetFolderWithPrompt(char* path, size_t capacity, const char* fileName, bool import);
// The preset file name a preset file's first line gives after its banner
// (TABs left out, cut to 255 bytes). 0, "!eOF" when the file ends before a
// line end, -1 (or the check's failure) when the file cannot be read or the
// line is no preset file's (longer than any, or with a NUL byte).
ResultCode ReadPresetFileOwnName(const char* path, char* name, size_t capacity);
// Whether two paths name the same file as Windows sees them (ASCII letters in
// either case).
bool SamePresetPath(const char* a, const char* b);
// Takes a current-format file as the import source of the record's preset
// file: "spSt" for the record's own file, "!imP" for a file of another kind;
// else the import state of the panel is set and 0.
ResultCode CheckImportSource(PresetPanelCtrlr& state, const char* sourcePath, const BarcodeParams* params,
                             int16_t capacity);
// Appends user preset index of the record's own file to the end of the file
// at targetPath: "spSt" for the own file, "!exP" for a file of another kind;
// a preset the file does not hold is skipped (0).
ResultCode ExportPreset(const char* targetPath, const BarcodeParams* params, int16_t index);
