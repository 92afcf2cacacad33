// AfxRegisterClass: registering a window class once per process.
#pragma once

#include "platform/win/WindowClass.h"

// TRUE when a class of that name is registered already or registering it
// succeeds; FALSE otherwise (a null description or an empty name).
BOOL AfxRegisterClass(WNDCLASS* windowClass);
