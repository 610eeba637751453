// Files by UTF-8 path, host file paths, data-file choice and encoding.
#pragma once
#include <cstdio>
#include <string>

#include "core/ResultCodes.h"
#include "sdk/Types.h"

constexpr size_t kMaxPathBytes = 300;   // UTF-8 bytes, without the terminator
constexpr size_t kMaxPathUnits = 300;   // UTF-16 units at the platform boundary

// Null when the path does not convert to at most 300 UTF-16 units.
FILE* OpenFileUtf8(const char* path, const char* mode);
// The whole file: 0, "!oPn" when it cannot be opened, -1 on a read error.
ResultCode ReadFileUtf8(const char* path, std::string* out);
// The file made anew with bytes: 0, "!oPn" when it cannot be created, -1
// when the bytes are not all written.
ResultCode WriteFileUtf8(const char* path, const std::string& bytes);
// 0 on success; non-zero when the file could not be deleted or the path does not convert.
int DeleteFileUtf8(const char* path);
// The platform's rename result (0 success); -1 when a path does not convert.
int RenameFileUtf8(const char* from, const char* to);
ResultCode MakeFilePath(const char* path, FilePathRef* out);
void SetPathFileName(FilePathRef path, const char* name);       // throws the host error
void GetPathFileName(const char* path, char* out, size_t capacity);  // at most 297 bytes + terminator
bool LooksLikePath(const char* s);
bool IsAbsolutePath(const char* path);
// The full path of relative seen from folder, "~" when it cannot be had.
void ResolveRelativePath(char* out, size_t capacity, const char* relative, const char* folder);
ResultCode ResolveLinkedFilePath(const char* name, const char* dataFilePath, FilePathRef* out);
// Non-zero on success. Fails (0) rather than cut a path that is too long.
int CopyHostFile(FilePathRef src, FilePathRef dst);
// The host's open-file dialog; "tLgP" (inOutPath unchanged) when the chosen
// path does not fit 297 bytes.
ResultCode ChooseTextFile(char* inOutPath, const char* title);
ResultCode ChooseDataFile(char* inOutPath, const char* title, int allTypes);
bool IsShiftJisFile(const char* path);
ResultCode DetectTextFileEncoding(const char* path, int* encoding, int* hasBom);

// UTF-8 path to the platform's UTF-16 path; false when it does not fit.
bool PathToWide(const char* path, char16_t (&out)[kMaxPathUnits + 1]);
