// The input and display state the host reports: cursor position, key states
// and system metrics. Nothing here reads a real device; the host sets the
// values (at each mouse move, key event or display change) and the system reads them.
#pragma once

#include "platform/win/WinConst.h"
#include "platform/win/WinRect.h"
#include "platform/win/WinTypes.h"

BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

// High bit set while the key is down, low bit set while it is toggled on.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);

// Fixed answers: a 1920 x 1080 screen with the usual Windows frame sizes,
// until the host sets others. An index with no value gives 0.
int GetSystemMetrics(int index);

namespace qz {

void SetKeyState(int virtualKey, bool down, bool toggled = false);
void ClearKeyStates();
void SetSystemMetric(int index, int value);

}  // namespace qz
