#include "frame/exchange/analysis/ImpExpSTADD.h"

double CImpExpSTADD::GetUnitValue(CString unit) {
  static const struct {
    const char* word;
    double metres;
  } kUnits[] = {
      {"feet", 0.304788}, {"meters", 1.0}, {"inches", 0.025399}, {"millimeters", 0.001}, {"centimeters", 0.01},
  };
  for (const auto& u : kUnits)
    if (unit == u.word) return u.metres;
  return 1.0;
}
