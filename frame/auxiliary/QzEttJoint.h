// CQzEttJoint: the analysis node, entity kind 1: one point of the model, with
// a support type and six restraint flags, that members connect to.
//
// The position changes only through one private setter, which tells the
// node's model the old and the new place, so that the model's index of node
// positions (CQzEttManage::GetJoint by position) stays current.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "platform/afx/PtrList.h"

class CQzEttJoint : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttJoint)
 public:
  CQzEttJoint();
  explicit CQzEttJoint(CQzEttManage* pManage);
  // A node with its number (the per-kind index) and position.
  CQzEttJoint(LONG index, const CVector& point);
  CQzEttJoint(LONG index, double x, double y, double z);
  CQzEttJoint(const CQzEttJoint&) = delete;
  ~CQzEttJoint() override;

  // Node number -1, kind 1, position (0, 0, 0), no support, free flags,
  // point size 10, colour (0.5, 0.5, 0), modified.
  void Init();

  CVector GetPoint() const { return m_vecPoint; }
  // The stored position itself, whose address the snapping worker reads.
  const CVector& GetPointRef() const { return m_vecPoint; }
  // Leaves the modified flag alone.
  void SetPoint(const CVector& point) { ChangePoint(point); }

  // 1 when the positions lie less than 0.01 apart, the support codes are
  // equal and all six restraint flags are equal.
  int operator==(const CQzEttJoint& other) const;
  int operator!=(const CQzEttJoint& other) const { return operator==(other) ? 0 : 1; }

  // The position alone.
  void GetRange(CCubeRange& range) override;

  // Deferred: the node's record, drawing, supports, moves, snaps, copies and the other setters, completed by issue 36.

  CVector m_vecDrawPoint;  // position less the view's centre: where the point is drawn
  CVector m_vecTextPoint;  // where the node number is drawn
  LONG m_nBC[6];           // FX, FY, FZ, MX, MY, MZ: 1 restrained, 0 free
  LONG m_nSupportType;     // TYPE_SUPPORT code
  CPtrList m_listObject;   // entities attached to the node, not owned
  double m_dPointSize;     // base point size in pixels

 private:
  // The one place the position changes.
  void ChangePoint(const CVector& point);

  CVector m_vecPoint;
};
