// CCubeRange: the bounding-box accumulator. Entities widen one by their own
// extent; the model keeps one per view. A range bound to a model compares
// points along the axes of the current view's user coordinate system and
// keeps its corners in model coordinates.
//
// Archive form (64 bytes): int32 version 0 (not checked on reading), the
// three axis flags as int32, then the min and the max corner as doubles.
#pragma once

#include "geometry/Cube.h"
#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

class CArchive;
class CQzEttManage;

class CCubeRange : public CCube {
 public:
  // No model; the axis flags are 0, so that a first Apply starts a new box.
  CCubeRange();
  explicit CCubeRange(CQzEttManage* pManage);
  // Corners of the box; the axis flags are 0 as for the default constructor.
  CCubeRange(const CCube& cube, CQzEttManage* pManage);
  CCubeRange(const CCubeRange& src);
  // Copies corners and flags; the model stays.
  CCubeRange& operator=(const CCubeRange& src);
  ~CCubeRange() override = default;

  // Flags 0, both corners (0, 0, 0).
  void Clear();
  // The default extent (0, 0, 0) to (10, 10, 10); the flags stay.
  void Init();

  void Apply(const CVector& point) { Apply(point.x, point.y, point.z); }
  // Widens the box by the point, compared in the user coordinate system.
  void Apply(double x, double y, double z);
  // Widens one axis (0 = x, 1 = y, 2 = z) by a value.
  void Apply(int axis, double value);

  // The box of the same size centred on the origin.
  CCube GetCubeGen() const;
  // Puts the smaller value of each axis into the min corner.
  void Normalize();

  void Serialize(CArchive& ar);

  CQzEttManage* m_pManage;  // not owned; null for a range without a model
  int m_bSetX;              // 1 once the axis holds a value
  int m_bSetY;
  int m_bSetZ;
};
