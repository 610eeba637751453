// Stand-in for the operating system's window and text services. The module
// includes this header by its platform name and calls the functions by their
// platform names; the implementation lives in the shared library vexawin.
#pragma once
#include "win/base.h"
#include "win/codepage.h"
#include "win/crt.h"
#include "win/debug.h"
#include "win/files.h"
#include "win/window.h"
