// Reinforcing-bar tables and concrete design coefficients. Strengths are in
// kgf/cm², diameters in mm, bar areas in cm².
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

// Types 0 to 8: 10, 13, 16, 19, 22, 25, 29, 32, 35; -1 for any other type.
double GetRebarDiameter(int type);
int GetRebarDiameterType(double diameter);  // exact match, else -1
// Types 0 to 7: 13, 16, 19, 22, 25, 29, 32, 35; -1 for any other type.
double GetRebarDiameter13(int type);
int GetRebarDiameterType13(double diameter);
// "H%2d" from a yield strength of 4000 up, else "D%2d"; an unknown type
// writes diameter 0.
CString GetRebarName(int type, double yieldStrength);
// Nominal area; 0 for a diameter not in the table.
double GetRebarArea(double diameter);
double GetRebarAreaTimes(double diameter, double factor);
// Ten layers; the depths are not read for the sum.
double GetRebarAreaSum(const double depths[10], const double diameters[10], const double counts[10]);
// Depth of the bar area's centroid; 0 when there is no area.
double GetRebarCentroid(const double depths[10], const double diameters[10], const double counts[10]);
double GetBeta1(double fck);
// Elastic modulus in kgf/cm² from fck and the unit mass (t/m³), by the SI or
// the gravitational formulas, newer or older.
double GetConcreteModulus(double fck, double unitMass, BOOL si, BOOL newer);
