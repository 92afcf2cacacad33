// The DWG kit's boundary representation of a 3D solid, and the traverser of
// its edges. The solid's modeler data is not read (platform/dwg/OdDb3dSolid.h):
// every boundary representation has no edges.
#pragma once

#include "platform/dwg/OdGeEllipArc3d.h"
#include "platform/dwg/OdGeLineSeg3d.h"

class OdDb3dSolid;

// The kit's curve types of an edge.
enum class OdBrCurveType { kEllipArc3d = 17, kLineSeg3d = 23, kNurbCurve3d = 42 };

class OdBrEdge {
 public:
  OdBrCurveType getCurveType() const { return m_type; }
  // The curve of an elliptical-arc or line-segment edge; false for another type.
  bool getCurve(OdGeEllipArc3d& curve) const;
  bool getCurve(OdGeLineSeg3d& curve) const;

 private:
  OdBrCurveType m_type = OdBrCurveType::kLineSeg3d;
  OdGeEllipArc3d m_arc;
  OdGeLineSeg3d m_line;
};

class OdBrBrep {
 public:
  OdBrBrep() = default;
  // The solid's boundary representation. The modeler module must be
  // registered ("ModelerGeometry"), else the kit's error is raised
  // (OdResult::InvalidInput).
  void set(const OdDb3dSolid& solid);
  bool isNull() const { return !m_set; }

 private:
  bool m_set = false;
};

class OdBrBrepEdgeTraverser {
 public:
  OdBrBrepEdgeTraverser() = default;
  void setBrep(const OdBrBrep& brep);
  bool done() const { return true; }
  void next() {}
  // The current edge; as the traverser is always done, calling it raises the
  // kit's error (OdResult::InvalidInput).
  OdBrEdge getEdge() const;
};
