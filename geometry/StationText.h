// Station (chainage) texts along an alignment. The station form reads
// "STA." + sign + kilometres "K+" + metres with three integer digits:
// STA. 1K+234.6 for 1234567.8 mm with one decimal.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// x in millimetres (x / 1000 first when scaled). decimals -1 means 4 when
// scaled, else 1. Without the station form: kilometres "%d" then the filled
// metre text (1234.6).
CString GetStationString(double x, int decimals, BOOL station, BOOL scaled);
// As GetStationString; without the station form: kilometres "%3d", the sign
// of the value, then the filled metre text of its magnitude ("  1+234.6").
CString GetStationStringSigned(double x, int decimals, BOOL station, BOOL scaled);
// x in metres; without the station form DoubleToStringDec(x, decimals).
CString GetStationStringKm(double x, BOOL station, int decimals);
