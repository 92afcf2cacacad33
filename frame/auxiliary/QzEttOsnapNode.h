// CQzEttOsnapNode: an extra snap point of the model, entity kind 32. It has
// no structural meaning: it is drawn as a small cross of three axis arms
// with a diamond in the XY plane and offers its point to the node snap. It
// builds no display list; the view draws it with Render after
// ExcuteCallList has set its draw point, and its window tests and snap use
// that draw point, so they answer for the view of the last ExcuteCallList.
//
// Record, after the entity base record: int32 schema 0 (not read back), the
// position (three doubles), the arm length m_dSize (double).
#pragma once

#include "frame/entity/QzEntityObj.h"

class CQzEttOsnapNode : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttOsnapNode)
 public:
  CQzEttOsnapNode();
  explicit CQzEttOsnapNode(CQzEttManage* pManage);
  // A node with its per-kind index and position.
  CQzEttOsnapNode(LONG index, const CVector& point);
  CQzEttOsnapNode(LONG index, double x, double y, double z);
  CQzEttOsnapNode(const CQzEttOsnapNode&) = delete;
  ~CQzEttOsnapNode() override = default;

  // Index -1, kind 32, position (0, 0, 0), arm length 0.2, colour (1, 0, 0).
  void Init();

  // The entity base part, the position and the draw point.
  CQzEttOsnapNode& operator=(const CQzEttOsnapNode& src);

  // In the current colour, about the draw point P with s = m_dSize: the
  // three arms P ± s along x, y and z as GL_LINES, then the diamond with
  // h = s / 2 through P - (h, 0, 0), P + (0, h, 0), P + (h, 0, 0),
  // P - (0, h, 0) and back to the first as a line strip. 1.
  int Render();

  // The virtual operations the node overrides, in their table order.
  void GetRange(CCubeRange& range) override;
  // The position and the draw point.
  void Move(const CVector& move) override;
  // Sets the draw point to the position less the current view's centre
  // vector; builds no list. 1.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Scales the position and the draw point; the arm length stays.
  void Translate(double value) override;
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // The draw point projected into the window.
  BOOL IsInRect(CRect rect) override;
  // The draw point is the one candidate.
  BOOL GetOsnapNodePoint(CVector pick, CVector& out, int& first) override;
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // The virtual Move by to - from: the whole node follows its grip.
  void MoveOnePoint(CVector from, CVector& to, int which) override;
  // A new node of the same class on the same model, added to it (with an
  // undo record and hole re-attachment) when add is set and there is a
  // model, then assigned.
  CQzEntityObj* Copy(int add) override;

  void Serialize(CArchive& ar) override;

  CVector m_vecPoint;      // position, model metres
  CVector m_vecDrawPoint;  // position less the view's centre, set before drawing
  double m_dSize;          // half-length of the arms, metres
};
