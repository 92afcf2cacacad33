// Numbers as text in the fixed styles of the system's reports and labels.
// Every function returns a new CString; "%.*f" style texts follow the C
// runtime's rounding of the value as it is.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

CString DoubleToString(double x, int decimals);
CString IntToString(int n, int decimals);
// The same text as DoubleToString, through a format built from the decimals.
CString DoubleToStringFmt(double x, int decimals);
// Empty for 0; |x| rounded half up to 1 decimal, the decimal shown only when
// it is not 0; "-" in front for a negative x.
CString DoubleToStringAuto(double x);
// Empty for 0; |x| with the decimals, -1 meaning DoubleToStringAuto's choice;
// "-" in front for a negative x.
CString DoubleToStringDec(double x, int decimals);
// Rounds x up to n decimals and gives the empty text: no report reads it.
CString DoubleToStringUp(double x, int n);
// Empty for 0; digit groups of three separated by "." (1.234.567).
CString IntToGroupedString(int n);
// x (or x / 1000 when scaled) with the decimals; -1 means 4 when scaled, else 1.
CString GetLengthString(double x, int decimals, BOOL scaled);
CString GetElevationString(double x, int decimals, BOOL scaled, BOOL prefix);
CString GetElevationStringDec(double x, BOOL prefix);
CString GetPercentString(double x, int decimals);

// The numbered symbol of n in a series of circled or parenthesised
// characters (code page 949 bytes), or n as "%d" outside the series:
// 0 circled digits 1-15, 1 circled a-z, 2 parenthesised a-z, 3 circled
// Hangul syllables ga-ha, 4 circled Hangul consonants, 5 parenthesised
// Hangul consonants (1-14 each).
CString GetNumberSymbol(int n, int style);
