// Unit names and conversions between gravitational (kgf, tonf) and SI units.
// Unit texts are compared exactly after their blanks are removed; the
// superscripts and the degree word are code page 949 characters.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// unit itself when convert is FALSE; otherwise its SI name, the stress
// kgf/cm² as MPa (variant 0), N/mm² (1) or kN/m² (2); "" for a unit without one.
CString GetSIUnitName(CString unit, BOOL convert, int variant);
// A value held in kgf and mm expressed in unit (mode 0), or in mode 1 with
// tenfold force factors (a kgf taken as 10 N) and degrees as radians.
double GetUnitValue(double x, CString unit, int mode);
// x from one unit to the other; base is the newtons of one kgf. x unchanged
// for the same unit or a pair without a factor.
double ConvertUnit(double x, CString from, CString to, double base);
