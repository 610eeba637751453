#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include "win/base.h"

// The run-time library's locale objects and the formatted print that takes
// one, so that numbers are formatted the same whatever locale the process
// has set.
typedef struct VexaCrtLocale* _locale_t;

// category is one of the run-time library's LC_ constants; null when the
// locale is unknown.
VEXAWIN_API _locale_t _create_locale(int category, const char* locale);
VEXAWIN_API void _free_locale(_locale_t locale);
// The number of characters the format gives, without the terminator; -1 on error.
VEXAWIN_API int _vscprintf_l(const char* format, _locale_t locale, va_list args);
// Writes at most count characters; -1 (and no terminator) when the output does
// not fit, the count written otherwise.
VEXAWIN_API int _vsnprintf_l(char* buffer, size_t count, const char* format, _locale_t locale, va_list args);

// One character read or put back without taking the stream's lock, for a
// stream only one thread reads.
VEXAWIN_API int _getc_nolock(FILE* stream);
VEXAWIN_API int _ungetc_nolock(int c, FILE* stream);
