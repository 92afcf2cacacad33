// CQzEttRefLine: a construction line between two model points, entity kind
// 72, that the user snaps to and aligns with. It is drawn dashed, lengthened
// by m_dExtension past both ends, on top of the model: the view calls its
// own drawing hook, ExcuteCallListNoDepth, in the pass without depth test.
// It never builds a display list (ExcuteCallList keeps the base's).
//
// Record, after the entity base record: int32 schema 0 (not read back),
// m_nCentred (int32), the start and the end point (three doubles each), the
// extension (double).
#pragma once

#include "frame/entity/QzEntityObj.h"

class CQzEttRefLine : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttRefLine)
 public:
  CQzEttRefLine();
  explicit CQzEttRefLine(CQzEttManage* pManage);
  CQzEttRefLine(const CQzEttRefLine&) = delete;
  ~CQzEttRefLine() override = default;

  // Kind 72, not centred, colour (0.8, 0.8, 0.8), extension 10.
  void InitData();

  // The unit direction from start to end; (0, 0, 0) for a line of no length,
  // which is then not lengthened.
  CVector GetDirection() const;
  // The drawn ends: the start and the end moved m_dExtension outwards.
  CVector GetDrawStt() const;
  CVector GetDrawEnd() const;
  // One stippled GL_LINES segment (factor 3, pattern 0x10FF) from the drawn
  // start to the drawn end less the view's centre, in the current colour,
  // unlit, unblended, not smoothed, width 1, depth function GL_LEQUAL. The
  // enable and line state and the stipple come back as they were; the
  // depth function is GL_LESS afterwards.
  void Draw();

  // The centred flag, the start and the end; not the extension or the
  // entity base part.
  CQzEttRefLine& operator=(const CQzEttRefLine& src);

  // The virtual operations the line overrides, in their table order.
  // The start and the end; with m_nCentred, a segment as long centred on
  // the start. The extension is left out.
  void GetRange(CCubeRange& range) override;
  // Both points.
  void Move(const CVector& move) override;
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // The start, the end, the midpoint.
  void GetSnapMovePointArrayStt(CVectorArray& points) override;
  void GetSnapMovePointArrayEnd(CVectorArray& points) override;
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // One pair: the drawn start and end.
  void GetBoundLineArray(QzLinePairArray& lines, int flag) override;
  // which non-zero: the start becomes to; else the end does. Then every
  // view's lists are rebuilt.
  void MoveOnePoint(CVector from, CVector& to, int which) override;
  // A new line on the same model, added to it (with an undo record and hole
  // re-attachment) when add is set and there is a model, then assigned.
  CQzEntityObj* Copy(int add) override;

  // The drawing hook of the view's pass without depth test, the operation
  // after the entity base's 64: 0 when the view's depth band (with the
  // record's index and grid handle) rejects the line; list types 0 and 1
  // Draw (no list is ever built), other types draw nothing; 1 otherwise.
  virtual BOOL ExcuteCallListNoDepth(CALL_LIST_TYPE type, UINT mode, LONG view);

  void Serialize(CArchive& ar) override;

  LONG m_nCentred;      // non-zero: GetRange centres the extent on the start
  CVector m_vecStart;
  CVector m_vecEnd;
  double m_dExtension;  // metres drawn past each end
};
