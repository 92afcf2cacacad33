// The value types of DXF group codes, as the format's reference assigns
// them, for the group-code reader and for the DWG kit's extended data.
#pragma once

namespace qz::dxf {

enum class ValueType {
  Text,     // names, strings, layer names and every code the format leaves unassigned
  Real,     // coordinates, distances, angles, scales
  Int16,    // flags, colour numbers, counts
  Int32,    // counts, true colours
  Int64,
  Bool,     // 0 or 1
  Handle,   // an object's own handle or a reference to one, in hexadecimal
  Binary,   // hexadecimal bytes
  Comment,  // 999
};

ValueType TypeOf(int code);

// The x code of a point, whose y and z follow as code + 10 and code + 20.
bool IsPointCode(int code);

}  // namespace qz::dxf
