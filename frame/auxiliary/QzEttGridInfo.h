// CQzEttGridInfo: the structural grid, entity kind 5. Two families of
// vertical grid planes, seen in plan as grid lines, and a list of levels,
// described by three texts of millimetre values (X spacings, Y spacings,
// absolute levels) and three comma-separated label lists. GenerateGridPoint
// turns them into the line ends in metres along the plan axes that the two
// reference points fix. The grid draws itself in plan, elevation and 3D
// views with label circles, and offers the crossings of its lines (and of
// the quarter lines between them) as snap points.
//
// A grid is changed only through its texts and reference points followed
// by GenerateGridPoint: it keeps the entity base's moves, turns, grips and
// copy, which do nothing (the copy is null).
//
// Texts that give no X or Y position or no level never make any operation
// read past a list: a missing first or last value counts as 0, and lists
// that are empty draw and add nothing.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/DoubleArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/String.h"
#include "platform/afx/StringArray.h"

class CQzEttGridInfo : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttGridInfo)
 public:
  CQzEttGridInfo();
  explicit CQzEttGridInfo(CQzEttManage* pManage);
  CQzEttGridInfo(const CQzEttGridInfo&) = delete;
  CQzEttGridInfo& operator=(const CQzEttGridInfo&) = delete;
  ~CQzEttGridInfo() override;

  // Kind 5, the texts, reference points, sizes and label colours of a new
  // grid, draw colour (0.25, 0.1, 0.2), text colour (0, 0.4, 0.4). The
  // generated arrays, m_strSpare and the spare point lists stay.
  void Init();

  // Appends the positions of a spacing text, in metres: the first field is
  // the first position; every further field "n@v" (or "v", n = 1) appends n
  // positions, each v further on (or at v when absolute is set). At most
  // 10 000 positions come from one text.
  void GetPointArrFrString(CDoubleArray& out, CString text, int absolute) const;
  // Rebuilds the line ends, the levels and the label arrays from the texts
  // and the reference points.
  void GenerateGridPoint();
  // Empties the line ends, the levels and the label arrays.
  void ResetGridPoint();

  // The plan unit axes: X from m_ptOrigin towards m_ptXDirPos ((0, 0, 0)
  // when they coincide), Y a quarter turn anticlockwise from X, Z = X × Y.
  CVector GetDirectionX() const;
  CVector GetDirectionY() const;
  CVector GetDirectionZ() const;
  // The reference points at the base level (z 0 without levels).
  CVector GetOriginAtBasePlan() const;
  CVector GetXDirPosAtBasePlan() const;
  // The start of X line 0 and (0, 0, 1); both left alone without X lines.
  void GetPlan(CVector& origin, CVector& normal) const;
  // Label index of family 0 (X lines), 1 (Y lines) or 2 (levels); empty for
  // an index without label and for any other family.
  CString GetName(int family, int index) const;

  // The virtual operations the grid overrides, in their table order.
  // The grid's extent in the current view: nothing unless X lines, Y lines
  // and levels all exist.
  void GetRange(CCubeRange& range) override;
  // 0 when the view does not show this grid. Otherwise list type 0 draws at
  // once while the model draws directly, else compiles its list once; list
  // type 1 compiles its list once in either case. 1 then.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // The cross point whose projection lies nearest on screen to pick (the
  // earlier on a tie), relative to the view's centre; 0 without cross points.
  BOOL GetOsnapCrossPoint(CQzEntityObj* other, CVector pick, CVector& out, int& first) override;

  // Record, after the entity base's: schema 4 written; older schemas read
  // as they were laid out, fields they lack keeping the values of Init. X
  // (or Y) line starts and ends of different counts are cut to the shorter,
  // with a repair note.
  void Serialize(CArchive& ar) override;

  // Fields, in declaration order.
  CString m_strSpacingX;
  CString m_strSpacingY;
  CString m_strLevel;
  CDPointArray m_arrSpare1;  // stored, never read or filled by the grid
  CDPointArray m_arrSpare2;
  CDPointArray m_arrSpare3;
  CString m_strLabelX;
  CString m_strLabelY;
  CString m_strLabelZ;
  CString m_strSpare;
  CDPoint m_ptOrigin;   // X line 0 and Y line 0 meet here
  CDPoint m_ptXDirPos;  // the X axis runs from m_ptOrigin towards it
  double m_dExtension;  // drawn past the outermost lines
  double m_dCircleRadius;  // label circles, and the label text height
  LONG m_nSpare;
  double m_dCrossTextHeight;
  CVector m_vecLabelColor1;
  CVector m_vecLabelColor2;
  CVectorArray m_arrXLineStart;  // at Y line 0, base level
  CVectorArray m_arrYLineStart;  // at X line 0
  CVectorArray m_arrXLineEnd;    // at the last Y line
  CVectorArray m_arrYLineEnd;    // at the last X line
  CDoubleArray m_arrLevel;       // metres, in text order
  CStringArray m_arrLabel[3];    // X, Y, levels
  CVectorArray m_arrCrossPoint;  // snap points of the view drawn last
  LONG m_bDrawn3D;               // the last drawing was the 3D view's; not stored

 private:
  // The drawing the current view asks for, then SetCrossPoint.
  void DrawGrid();
  void DrawGridPlan(LONG index);
  void DrawGridXZ(LONG index);
  void DrawGridYZ(LONG index);
  // The elevation both side views share: the lines of one family (at their
  // base-level starts, moved across to the viewed line) run up through the
  // levels, the level lines run from..to along the viewed line; along is
  // their direction and the labels', axis the view normal before the view's turn.
  void DrawGridElevation(const CVectorArray& lines, const CStringArray& labels, const CVector& from,
                         const CVector& to, const CVector& across, const CVector& along, const CVector& axis);
  void DrawTextCircle(CVector centre, CVector normal, CVector direction);
  void SetCrossPoint();
  // Compiles DrawGrid into the list of (view, type) unless it exists.
  void CompileList(CALL_LIST_TYPE type, LONG view);

  double Level(INT_PTR k) const;
  double BaseLevel() const;
  double LastLevel() const;
  CVector Centre() const;
  CVector ViewDirection(const CVector& v) const;
};
