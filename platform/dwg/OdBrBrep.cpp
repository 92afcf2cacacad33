/*
 * Gives out an edge's curve only in the form that matches its type, leaving the caller's curve
 * untouched otherwise, and guards the way from solid to traverser: set() marks a representation as
 * filled, and setBrep() refuses one never set.
 */
#include "platform/dwg/OdBrBrep.h"

#include "platform/dwg/DwgKit.h"

bool OdBrEdge::getCurve(OdGeEllipArc3d& curve) const {
  if (m_type != OdBrCurveType::kEllipArc3d) return false;
  curve = m_arc;
  return true;
}

bool OdBrEdge::getCurve(OdGeLineSeg3d& curve) const {
  if (m_type != OdBrCurveType::kLineSeg3d) return false;
  curve = m_line;
  return true;
}

void OdBrBrep::set(const OdDb3dSolid&) {
  if (!qz::IsDwgKitModuleRegistered("ModelerGeometry")) qz::ThrowOdError(OdResult::InvalidInput);
  m_set = true;
}

void OdBrBrepEdgeTraverser::setBrep(const OdBrBrep& brep) {
  if (brep.isNull()) qz::ThrowOdError(OdResult::InvalidInput);
}

OdBrEdge OdBrBrepEdgeTraverser::getEdge() const { qz::ThrowOdError(OdResult::InvalidInput); }
