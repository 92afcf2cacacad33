#include "frame/auxiliary/QzEttJoint.h"

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"

IMPLEMENT_DYNAMIC(CQzEttJoint, CQzEntityObj)

namespace {

// Two nodes this close are the same place.
const double kSamePlace = 0.01;
const double kPointSize = 10.0;

}  // namespace

CQzEttJoint::CQzEttJoint() { Init(); }

CQzEttJoint::CQzEttJoint(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttJoint::CQzEttJoint(LONG index, const CVector& point) {
  Init();
  m_nIndex = index;
  ChangePoint(point);
}

CQzEttJoint::CQzEttJoint(LONG index, double x, double y, double z) : CQzEttJoint(index, CVector(x, y, z)) {}

CQzEttJoint::~CQzEttJoint() { m_listObject.RemoveAll(); }

void CQzEttJoint::Init() {
  m_nIndex = -1;
  m_nEttType = ENT_JOINT;
  ChangePoint(CVector());
  m_vecDrawPoint = CVector();
  m_vecTextPoint = CVector();
  for (LONG& flag : m_nBC) flag = 0;
  m_nSupportType = 0;
  m_dPointSize = kPointSize;
  SetDrawColor(0.5, 0.5, 0.0);
  m_bModify = TRUE;
}

void CQzEttJoint::ChangePoint(const CVector& point) {
  const CVector from = m_vecPoint;
  m_vecPoint = point;
  if (m_pManage != nullptr) m_pManage->JointMoved(this, from, point);
}

int CQzEttJoint::operator==(const CQzEttJoint& other) const {
  if (!EQUAL_Vec(m_vecPoint, other.m_vecPoint, kSamePlace)) return 0;
  if (m_nSupportType != other.m_nSupportType) return 0;
  for (int i = 0; i < 6; ++i) {
    if (m_nBC[i] != other.m_nBC[i]) return 0;
  }
  return 1;
}

void CQzEttJoint::GetRange(CCubeRange& range) { range.Apply(m_vecPoint); }
