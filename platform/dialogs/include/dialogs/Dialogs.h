// The dialog framework: strings, arrays, windows with message maps, the
// standard controls and dialogs made from templates.
#pragma once
#include "dialogs/Array.h"
#include "dialogs/Controls.h"
#include "dialogs/Dialog.h"
#include "dialogs/String.h"
#include "dialogs/Templates.h"
#include "dialogs/Wnd.h"
