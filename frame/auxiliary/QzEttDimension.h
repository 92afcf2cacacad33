// CQzEttDimension: a linear dimension placed in the model, entity kind 40.
// It measures the distance from m_vecStart to m_vecEnd and draws two
// extension lines, a dimension line lifted off the measured points along
// m_vecOffsetDir, two filled arrowheads and the length in whole millimetres
// as vector text of the model's shape fonts.
//
// With D the unit direction from start to end, N the offset direction and
// h = m_dOffset + m_dGap, the dimension line runs from start + N·h to
// end + N·h; the text stands on its middle, m_dTextGap beyond it.
//
// Record, after the entity base record: int32 schema 1, the start, the end
// and the offset direction (three doubles each), then m_dGap, m_dOffset,
// m_dExtend, m_dSpare, m_dTextGap (doubles), m_nSpare (int32),
// m_dTextHeight, m_dArrowSize (doubles). A schema-0 record holds one int32
// instead of the eight values, which then keep their values.
#pragma once

#include "frame/entity/QzEntityObj.h"

class CQzEttDimension : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttDimension)
 public:
  CQzEttDimension();
  explicit CQzEttDimension(CQzEttManage* pManage);
  CQzEttDimension(const CQzEttDimension&) = delete;
  ~CQzEttDimension() override = default;

  // Kind 40 and the defaults of the eight values (gap 0.4, offset 0.4,
  // extend 0.05, text gap 0.04, text height 0.08, arrow size 0.1, the
  // spares 0); the points and the offset direction are left alone.
  void InitData();

  // D: the unit direction from start to end, (0, 0, 0) when they coincide.
  CVector GetDirection() const;
  // D × N.
  CVector GetNormal() const;
  // The distance of the dimension line from the measured points, h; with
  // extended non-zero, that of the extension lines' far ends.
  double GetLenSupportLine(int extended) const;

  // Draws the dimension into the current OpenGL context, every vertex less
  // the current view's centre: the extension lines and the dimension line
  // in the current colour, the arrowheads in half the drawing colour, the
  // text (in the text colour, except for the edge list, type 1, which also
  // draws the arrowheads as outlines). A dimension whose points coincide
  // has no direction: only its extension lines are drawn.
  void DrawDim(int listType);

  // The points, the offset direction and the eight values; not the entity
  // base part.
  CQzEttDimension& operator=(const CQzEttDimension& src);

  // The virtual operations the dimension overrides, in their table order.
  // The two points and the middle of the extension lines' far ends.
  void GetRange(CCubeRange& range) override;
  // Both points; the offset direction stays.
  void Move(const CVector& move) override;
  // 0 when the view's depth band refuses the dimension; 1 otherwise. List
  // types 0 and 1 are compiled once per view (drawn at once while the model
  // draws directly), unlit and not smoothed.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Both points about the axis; the offset direction turns with them as a
  // direction.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  void GetSnapMovePointArrayStt(CVectorArray& points) override;
  void GetSnapMovePointArrayEnd(CVectorArray& points) override;
  // The middle of the dimension line.
  void GetSnapMoveAllPointArray(CVectorArray& points) override;
  // which non-zero moves the start to to, else the end; the offset direction
  // turns about the old normal with the measured direction, so that the
  // dimension keeps its side. Then every view's lists are rebuilt.
  void MoveOnePoint(CVector from, CVector& to, int which) override;
  // Drags the dimension line to the height of to along N: only m_dOffset
  // changes, and the line stays on the N side. from is not used.
  void MoveAllPoint(CVector from, CVector to) override;
  // A new dimension on the same model, added to it (with an undo record and
  // hole re-attachment) when add is set and there is a model, then assigned.
  CQzEntityObj* Copy(int add) override;

  void Serialize(CArchive& ar) override;

  CVector m_vecStart;
  CVector m_vecEnd;
  CVector m_vecOffsetDir;  // unit direction from the measured points to the dimension line
  double m_dGap;           // from a measured point to the foot of its extension line
  double m_dOffset;        // from the end of the gap to the dimension line
  double m_dExtend;        // how far the extension lines run past the dimension line
  double m_dSpare;         // stored and copied only
  double m_dTextGap;       // from the dimension line to the text's baseline
  LONG m_nSpare;           // stored and copied only
  double m_dTextHeight;
  double m_dArrowSize;     // arrowhead length; the dimension line stops this short of each tip
};
