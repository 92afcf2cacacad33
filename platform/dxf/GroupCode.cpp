/*
 * Sorts DXF group codes into value types with one ordered table, and tells which codes begin a
 * point. A code that no range covers is text.
 */
#include "platform/dxf/GroupCode.h"

namespace qz::dxf {

namespace {

// Both ends belong to the range, so a single code has first equal to last.
struct Range {
  int first;
  int last;
  ValueType type;
};

// In ascending order; codes between the ranges are text.
constexpr Range kRanges[] = {
    {5, 5, ValueType::Handle},        {10, 59, ValueType::Real},        {60, 79, ValueType::Int16},
    {90, 99, ValueType::Int32},       {105, 105, ValueType::Handle},    {110, 149, ValueType::Real},
    {160, 169, ValueType::Int64},     {170, 179, ValueType::Int16},     {210, 239, ValueType::Real},
    {270, 289, ValueType::Int16},     {290, 299, ValueType::Bool},      {310, 319, ValueType::Binary},
    {320, 369, ValueType::Handle},    {370, 389, ValueType::Int16},     {390, 399, ValueType::Handle},
    {400, 409, ValueType::Int16},     {420, 429, ValueType::Int32},     {440, 459, ValueType::Int32},
    {460, 469, ValueType::Real},      {480, 481, ValueType::Handle},    {999, 999, ValueType::Comment},
    {1004, 1004, ValueType::Binary},  {1005, 1005, ValueType::Handle},  {1010, 1059, ValueType::Real},
    {1060, 1070, ValueType::Int16},   {1071, 1071, ValueType::Int32},
};

}  // namespace

ValueType TypeOf(int code) {
  for (const Range& r : kRanges) {
    // Relies on the ascending order: code 100 passes the range 90 to 99, stops at 105 and is text,
    // so a range out of place could be missed.
    if (code < r.first) break;
    if (code <= r.last) return r.type;
  }
  return ValueType::Text;
}

bool IsPointCode(int code) {
  // Only the x code counts: 10 begins a point, while 20 and 30, also of type Real, do not.
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
         (code >= 1010 && code <= 1013);
}

}  // namespace qz::dxf
