/*
 * Looks up bar sizes and areas, and derives section and concrete values from them or from fck. A
 * bar type is an index into the diameter table; the functions ending in 13 use the same table
 * shifted by one entry. Area sums and centroids go through GetRebarArea, so a diameter missing
 * from the area table contributes nothing.
 */
#include "geometry/Rebar.h"

#include <cmath>

#include "geometry/UnitConversion.h"

namespace {

const double kDiameters[] = {10, 13, 16, 19, 22, 25, 29, 32, 35};
const int kDiameterCount = 9;

struct BarArea {
  double diameter;
  double area;
};

// Also lists 6, 38, 41 and 51, which have an area but no type number.
const BarArea kAreas[] = {{6, 0.3167},  {10, 0.7133}, {13, 1.267}, {16, 1.986}, {19, 2.865},
                          {22, 3.871},  {25, 5.067},  {29, 6.424}, {32, 7.942}, {35, 9.566},
                          {38, 11.4},   {41, 13.4},   {51, 20.07}};

BOOL Near(double a, double b) { return std::fabs(a - b) < 1e-5 ? TRUE : FALSE; }

}  // namespace

double GetRebarDiameter(int type) { return type >= 0 && type < kDiameterCount ? kDiameters[type] : -1.0; }

// Compares doubles exactly, so the caller must pass the nominal size, not a computed one.
int GetRebarDiameterType(double diameter) {
  for (int i = 0; i < kDiameterCount; ++i)
    if (kDiameters[i] == diameter) return i;
  return -1;
}

// The same table from 13 up.
double GetRebarDiameter13(int type) { return type >= 0 && type < kDiameterCount - 1 ? kDiameters[type + 1] : -1.0; }

int GetRebarDiameterType13(double diameter) {
  int type = GetRebarDiameterType(diameter);
  // Both "not found" (-1) and size 10 (type 0) have no place in the shifted table and give -1;
  // size 13 goes from type 1 to 0.
  return type > 0 ? type - 1 : -1;
}

CString GetRebarName(int type, double yieldStrength) {
  double diameter = GetRebarDiameter13(type);
  if (diameter < 0.0) diameter = 0.0;
  CString name;
  name.Format(yieldStrength >= 4000.0 ? "H%2d" : "D%2d", static_cast<int>(diameter));
  return name;
}

double GetRebarArea(double diameter) {
  for (const BarArea& a : kAreas)
    if (a.diameter == diameter) return a.area;
  return 0.0;
}

double GetRebarAreaTimes(double diameter, double factor) { return GetRebarArea(diameter) * factor; }

double GetRebarAreaSum(const double* /*depths*/, const double diameters[10], const double counts[10]) {
  double sum = 0.0;
  for (int i = 0; i < 10; ++i) sum += GetRebarArea(diameters[i]) * counts[i];
  return sum;
}

double GetRebarCentroid(const double depths[10], const double diameters[10], const double counts[10]) {
  double moment = 0.0;
  for (int i = 0; i < 10; ++i) moment += GetRebarArea(diameters[i]) * counts[i] * depths[i];
  // Returns before the division, which would be 0 / 0 when no layer has any area.
  if (moment == 0.0) return 0.0;
  return moment / GetRebarAreaSum(depths, diameters, counts);
}

double GetBeta1(double fck) {
  if (fck <= 280.0) return 0.85;
  // floor makes the value fall in steps of 10 kgf/cm²: 285 still gives 0.85, 350 gives 0.85 -
  // 0.007 · 7 = 0.801, and from 570 the lower limit 0.65 holds.
  double beta = 0.85 - 0.007 * std::floor((fck - 280.0) / 10.0);
  return beta < 0.65 ? 0.65 : beta;
}

double GetConcreteModulus(double fck, double unitMass, BOOL si, BOOL newer) {
  if (!si) {
    // The usual unit mass has rounded coefficients of its own: the general formula would give 4270
    // · 2.3^1.5, about 14894, instead of 15000.
    if (Near(unitMass, 2.3)) return fck <= 300.0 ? 15000.0 * std::sqrt(fck) : 10500.0 * std::sqrt(fck) + 70000.0;
    double w15 = std::pow(unitMass, 1.5);
    return fck <= 300.0 ? 4270.0 * w15 * std::sqrt(fck) : 3000.0 * w15 * std::sqrt(fck) + 70000.0;
  }
  // The formulas below work in MPa and kg/m³, so strength and mass are converted here and the
  // modulus is converted back on return.
  double f = ConvertUnit(fck, "kgf/cm²", "MPa", 10.0);
  double fcm = f + 8.0;
  double m = unitMass * 1000.0;
  bool standard = Near(m, 2300.0);
  double e;
  if (newer) {
    // For f = 19 MPa, fcm is 27 and its cube root 3, so the standard mass gives 25500 MPa.
    e = standard ? 8500.0 * std::pow(fcm, 1.0 / 3.0) : 0.077 * std::pow(m, 1.5) * std::pow(fcm, 1.0 / 3.0);
  } else if (standard) {
    e = f > 30.0 ? 3300.0 * std::sqrt(f) + 7700.0 : 4700.0 * std::sqrt(f);
  } else {
    e = f > 30.0 ? 0.03 * std::pow(m, 1.5) * std::sqrt(f) + 7700.0 : 0.043 * std::pow(m, 1.5) * std::sqrt(f);
  }
  return ConvertUnit(e, "MPa", "kgf/cm²", 10.0);
}
