/*
 * Names SI units and converts values between units found by exact name in fixed tables. Blanks are
 * removed before a name is compared, and a Factor states whether its value multiplies or divides.
 * GetUnitValue scales by one unit name and a mode, while ConvertUnit looks up a pair of units,
 * some of whose factors come from the caller's base. Neither reports an unknown unit: x comes back
 * unchanged.
 */
#include "geometry/UnitConversion.h"

namespace {

// A factor either multiplies or, written as its reciprocal, divides, so that
// the powers of ten are applied exactly.
struct Factor {
  double value;
  bool divides;
  double Apply(double x) const { return divides ? x / value : x * value; }
  double Undo(double x) const { return divides ? x * value : x / value; }
};

CString WithoutBlanks(CString unit) {
  unit.Remove(' ');
  return unit;
}

struct SIName {
  const char* unit;
  const char* si;
};

const SIName kSINames[] = {
    {"kgf", "N"},           {"tonf", "kN"},        {"kgf.m", "N.m"},     {"tonf.m", "kN.m"},
    {"kgf/cm³", "kN/m³"},   {"kgf/m", "N/m"},      {"kgf/m²", "N/m²"},   {"kgf/m³", "kN/m³"},
    {"tonf/m³", "kN/m³"},   {"tonf/m²", "kN/m²"},  {"tonf/m", "kN/m"},   {"cm", "mm"},
    {"cm²", "mm²"},         {"cm³", "mm³"},        {"cm⁴", "mm⁴"},       {"도", "rad"},
    {"kgf.cm", "N.m"},
};

struct UnitFactor {
  const char* unit;
  Factor factor;
  bool force;
};

// The factors turn values in kgf and mm into the named unit: 250 becomes 25 for "cm", 5000 becomes
// 5 for "tonf". The force flag marks the entries that mode 1 scales by a further ten.
const UnitFactor kUnitFactors[] = {
    {"kgf", {1, false}, true},         {"tonf", {1000, true}, true},
    {"kgf.m", {1000, true}, true},     {"tonf.m", {1000000, true}, true},
    {"kgf/cm²", {100, false}, true},   {"kgf/m²", {1000000, false}, true},
    {"kgf/m³", {1e9, false}, true},    {"tonf/m", {1, false}, true},
    {"tonf/m²", {1000, false}, true},  {"tonf/m³", {1000000, false}, true},
    {"cm", {10, true}, false},         {"cm²", {100, true}, false},
    {"cm³", {1000, true}, false},      {"cm⁴", {10000, true}, false},
};

struct UnitPair {
  const char* from;
  const char* to;
  Factor factor;
};

}  // namespace

CString GetSIUnitName(CString unit, BOOL convert, int variant) {
  if (!convert) return unit;
  CString u = WithoutBlanks(unit);
  // Only this unit has several SI names, so variant matters nowhere else.
  if (u == "kgf/cm²") {
    switch (variant) {
      case 0:
        return "MPa";
      case 1:
        return "N/mm²";
      case 2:
        return "kN/m²";
      default:
        return "";
    }
  }
  for (const SIName& n : kSINames)
    if (u == n.unit) return n.si;
  // Names outside the table, SI names such as "kN" among them, give an empty text.
  return "";
}

double GetUnitValue(double x, CString unit, int mode) {
  CString u = WithoutBlanks(unit);
  if (mode == 1) {
    if (u == "도") return x * 0.017453292519943295;
    // Neither unit is in the table, so mode 0 returns such values unchanged.
    if (u == "MPa" || u == "kgf/mm²") return x * 10.0;
  }
  if (mode != 0 && mode != 1) return x;
  for (const UnitFactor& f : kUnitFactors) {
    if (u != f.unit) continue;
    if (mode == 0 || !f.force) return f.factor.Apply(x);
    // Ten times the factor: a divisor shrinks tenfold.
    Factor tenfold = f.factor.divides ? Factor{f.factor.value / 10.0, true} : Factor{f.factor.value * 10.0, false};
    // In mode 1 "tonf" divides by 100 instead of 1000, so 5000 gives 50; "kgf/cm²" multiplies by
    // 1000 instead of 100.
    return tenfold.Apply(x);
  }
  return x;  // also "도" in mode 0, whose factor is 1
}

double ConvertUnit(double x, CString from, CString to, double base) {
  CString f = WithoutBlanks(from);
  CString t = WithoutBlanks(to);
  if (f == t) return x;
  const double base2 = base * base;
  const double base4 = base2 * base2;
  // Built on each call because entries depend on base. With base 10, 25 kgf/cm² gives 25 / 10 =
  // 2.5 N/mm² or 25 · 100 = 2500 kN/m².
  const UnitPair pairs[] = {
      {"kgf.m", "N.m", {base, false}},        {"tonf.m", "kN.m", {base, false}},
      {"kgf/cm²", "N/mm²", {base, true}},     {"kgf/cm²", "kN/m²", {base2, false}},
      {"kgf/cm²", "MPa", {base, true}},       {"kgf/cm³", "kN/m³", {base4, false}},
      {"kgf/m", "N/m", {base, false}},        {"kgf/m²", "N/m²", {base, false}},
      {"kgf/m³", "kN/m³", {base2, true}},     {"tonf/m³", "kN/m³", {base, false}},
      {"tonf/m²", "kN/m²", {base, false}},    {"tonf/m", "kN/m", {base, false}},
      {"tonf", "kN", {base, false}},          {"kgf", "N", {base, false}},
      {"cm", "mm", {10, false}},              {"cm²", "mm²", {100, false}},
      {"cm³", "mm³", {1000, false}},          {"cm⁴", "mm⁴", {10000, false}},
      {"도", "rad", {0.017453292519943295, false}},
      {"mm", "m", {1000, true}},              {"mm²", "m²", {1e6, true}},
      {"mm³", "m³", {1e9, true}},             {"mm⁴", "m⁴", {1e12, true}},
      {"N", "kN", {1000, true}},              {"N/mm", "kN/m", {1, false}},
      {"N/mm²", "kN/m²", {1000, false}},      {"N/mm³", "kN/m³", {1000000, false}},
      {"N.mm", "kN.m", {1000000, true}},      {"mm", "cm", {10, true}},
      {"mm²", "cm²", {100, true}},            {"mm³", "cm³", {1000, true}},
      {"mm⁴", "cm⁴", {10000, true}},          {"kgf", "tonf", {1000, true}},
      {"kgf/mm", "tonf/m", {1, false}},       {"kgf/mm", "kgf/m", {1000, false}},
      {"kgf/mm²", "tonf/m²", {1000, false}},  {"kgf/mm²", "kgf/m²", {1000000, false}},
      {"kgf/mm²", "kgf/cm²", {100, false}},   {"kgf/mm³", "tonf/m³", {1000000, false}},
      {"kgf/mm³", "kgf/m³", {1e9, false}},
  };
  // Forward entries are tried first, since some pairs, such as cm and mm, are listed both ways.
  for (const UnitPair& p : pairs)
    if (f == p.from && t == p.to) return p.factor.Apply(x);
  // A pair listed one way also works backwards: 2 m to mm undoes the division by 1000 and gives
  // 2000. Steps are not chained, so cm to m finds no entry.
  for (const UnitPair& p : pairs)
    if (f == p.to && t == p.from) return p.factor.Undo(x);
  return x;
}
