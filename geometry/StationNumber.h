// Station numbers counted in whole intervals along an alignment.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// count := whole part of a / b; rest := (a - b·count) / 1000.
void DivideStation(int& count, double& rest, double a, double b);
// ("STA NO." when prefix) + count + "+" + rest with the decimals (-1: 4 when
// fine, else 1).
CString GetStationNoString(double position, double interval, int decimals, BOOL fine, BOOL prefix);
