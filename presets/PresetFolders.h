// The user settings folder, the plug-in folder's default preset files, and
// the check of a preset file's banner.
#pragma once
#include <array>
#include <cstddef>

#include "core/ResultCodes.h"
#include "presets/PresetFile.h"

constexpr int kPresetFileCount = 27;

// The 27 preset file names in installation order: the barcode kinds' in the
// order of their parameter-record slots, then the typesetting modes'.
extern const std::array<const char*, kPresetFileCount> kPresetFileNames;

// The plug-in's own folder, ending with a backslash.
ResultCode GetPluginFolderPath(char* out, size_t capacity);
// Sets the user settings folder path and makes the folder when its first
// preset file is missing or invalid; *missing tells which.
ResultCode MakeUserPresetFolder(int32_t* missing);
// Copies each default file whose user copy is missing or invalid.
ResultCode InstallDefaultPresetFiles(const char* pluginFolder, const char* userFolder);
