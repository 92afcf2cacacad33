// What the JqFrame library sets up when it is loaded. The library joins no
// extension-module chain on this platform: its classes register their
// run-time class records by themselves.
#pragma once

#include "platform/win/WinTypes.h"

// The registered message number of "WM_REGMSG_SETPROGRESSBAR", by which the
// host recognises progress reports; set when the library is loaded.
extern UINT WM_REGMSG_SETPROGRESSBAR;
