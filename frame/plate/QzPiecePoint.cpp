/*
 * Sets up a vertex as a connected PT_LINE corner unless told otherwise, and lets a computed vector
 * be assigned to it without disturbing its kind.
 */
#include "frame/plate/QzPiecePoint.h"

CQzPiecePoint::CQzPiecePoint() : m_nType(PT_LINE), m_dLength(0.0), m_bContinue(1) {}

CQzPiecePoint::CQzPiecePoint(const CDPoint& pt, int bContinue)
    : CVector(pt.x, pt.y, 0.0), m_nType(PT_LINE), m_dLength(0.0), m_bContinue(bContinue) {}

CQzPiecePoint::CQzPiecePoint(const CDPoint& pt, __int64 type, double length, int bContinue)
    : CVector(pt.x, pt.y, 0.0), m_nType(type), m_dLength(length), m_bContinue(bContinue) {}

CQzPiecePoint& CQzPiecePoint::operator=(const CVector& v) {
  x = v.x;
  y = v.y;
  z = v.z;
  return *this;
}
