// CQzEttRebar: a reinforcing bar, entity kind 12: a path of straight and arc
// pieces (CQzGeoCurve) along which a bar of one diameter runs, with the
// values a bar list shows (yield strength, length allowance rate, detail
// number, group index). A bar may carry a second run of pieces.
//
// Units: the pieces are always held in model units (metres). m_nUnit tells
// what incoming pieces and the diameter are given in: 0 metres, any other
// value millimetres. The diameter keeps the unit it was given in;
// GetDiaModel gives it in model units, and drawing, the clash test, picking,
// the tooltip and the start disc all use that, so that a millimetre bar of 19
// behaves as the 0.019 m bar it is.
//
// Drawing (QzEttRebarDraw.cpp) has four styles: lines, spheres at sharp
// joints with cylinders, cylinders, and Open CASCADE solids with torus bends.
// Open CASCADE failures of one shape (a zero-length piece read from a file)
// skip that shape; the rest of the bar is drawn and the display list closed.
//
// Record, after the entity base record: int32 schema 5, int32 per-kind
// index, int32 group index, int32 unit, double diameter, double Fy and
// double rate (schema 2 on), text name (3 on), int32 draw type (4 on), int32
// detail number (5), the first run (curve array record), int32 use flag and
// the second run (schema 1 on). Reading skips what the stored schema lacks,
// and reads a later schema as 5.
#pragma once

#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/member/QzGeoCurveArray.h"

class TopoDS_Face;
class TopoDS_Shape;

class CQzEttRebar : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttRebar)
 public:
  // Draw types (m_nRebarType) and the styles of DrawRebarOne.
  enum { TYPE_NONE = 0, TYPE_LINE = 1, TYPE_CYLINDER = 2, TYPE_SOLID = 3 };
  enum { STYLE_LINE = 1, STYLE_SPHERE_CYLINDER = 2, STYLE_SOLID = 3, STYLE_CYLINDER = 4 };
  // The fewest bytes of a whole bar record: the schema-0 entity base record
  // (156) and a schema-0 bar record without pieces.
  static constexpr ULONGLONG kMinRecordBytes = 156 + 4 + 4 + 4 + 4 + 8 + 4;

  // No model; the unit is stored after the defaults. With 0 it is the
  // default constructor. (LONG is 32 bits, so a literal 0 picks this form.)
  explicit CQzEttRebar(LONG nUnit = 0);
  // The model's bar, unit 0 (the document's entity factory).
  explicit CQzEttRebar(CQzEttManage* pManage);
  // A copy of the other bar (operator=); the defaults for null.
  explicit CQzEttRebar(CQzEttRebar* pSrc);
  // Copies of the pieces as the first run; with two arrays the second run
  // is in use and holds copies of the second array's pieces.
  explicit CQzEttRebar(CQzGeoCurveArray* pArr);
  CQzEttRebar(CQzGeoCurveArray* pArr, CQzGeoCurveArray* pArr2);
  CQzEttRebar(const CQzEttRebar&) = delete;
  ~CQzEttRebar() override = default;

  // The base part's defaults (InitMember), kind 12, index -1, unit 0, the
  // bar defaults, both runs emptied and not using the second; the outline
  // flag m_bDrawLine 0.
  void Init();
  // The base part, the index, every field and deep copies of both runs.
  CQzEttRebar& operator=(const CQzEttRebar& src);

  // Editing. AddEdge and AddEdge2 set the unit, bring the caller's piece
  // into model units (it is changed) and append a copy to the first or the
  // second run; the diameter is left as it is.
  void AddEdge(CQzGeoCurve& piece, LONG nUnit);
  void AddEdge2(CQzGeoCurve& piece, LONG nUnit);
  // Divides the start, end and centre of the piece (of every piece) by 1000
  // while the unit is non-zero.
  void ApplyUnit(CQzGeoCurve& piece) const;
  void ApplyUnit(CQzGeoCurveArray& pieces) const;
  // Takes the other bar's use flag and appends copies of its pieces of both
  // runs in model units; the unit becomes 0, and a millimetre diameter is
  // divided by 1000 in the same step. Nothing for null.
  void AddRebar(CQzEttRebar* other);
  using CQzEntityObj::Move;
  using CQzEntityObj::Rotate;
  // Both runs.
  void Move(const CVector& move) override;
  // A plan turn of both runs about org (CQzGeoCurveArray::Rotate).
  void Rotate(const CDPoint& org, const CDPoint& angle);
  // The plan skew of every piece of the first run, and of the second while
  // it is in use; nothing when factor.y is 1 or -1 within 0.00001.
  void Skew(CDPoint base, CDPoint dir, CDPoint factor);
  // "None", "Line", "Cylinder", "Solid"; any other text leaves the type.
  void SetRebarTypeByString(CString type);
  // The text of the draw type; empty for a value without one.
  CString GetRebarType() const;
  // The diameter in model units.
  double GetDiaModel() const;
  // The disc across the start of the first piece (normal along the piece,
  // radius half the diameter in model units); a null face for a bar without
  // pieces or a zero-length first piece.
  TopoDS_Face GetFaceSttCircle() const;

  // The start and end of every piece of both runs.
  void GetRange(CCubeRange& range) override;
  using CQzEntityObj::GetTooltipPropInfoTable;
  // The base table, then the group index, "D" and the diameter in
  // millimetres, Fy, rate and detail number.
  CString GetTooltipPropInfoTable() override;
  // Against another bar: the first pair of first-run pieces that are not
  // three-point arcs whose axes come closer than tolerance + the mean
  // diameter - 0.01 clashes; the gap (distance less the mean diameter) is
  // written only when gap is not null and holds a non-zero value. Both bars
  // are marked. Against other kinds the base test decides.
  BOOL CrashCheck(CQzEntityObj* other, double tolerance, double* gap) override;

  // Drawing: every point drawn is the model point less the view's centre.
  // 0 when the view's depth band refuses the bar. List type 0 draws
  // DrawRebarOne in the draw type with 8 slices, list type 1 the outline
  // form (DrawRebarOneBoundary) unlit with polygons as lines; lighting and
  // polygon mode come back as they were. One list per type and view, none
  // while the model draws directly. Other list types: 1, nothing drawn.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  // Style 1 lines, 2 spheres (radius r, at joints sharper than 80 degrees)
  // then cylinders, 3 solids, 4 cylinders; other styles draw nothing.
  void DrawRebarOne(CALL_LIST_TYPE type, UINT style, int slices);
  // Draw type 1 as style 1, 2 as style 4 with 4 slices, 3 as style 4 with 6.
  void DrawRebarOneBoundary(CALL_LIST_TYPE type, UINT drawType);
  // The solid style: bends between straight legs, straight pieces cut back
  // by the bends, arcs as cylinders along their points, spheres at joints
  // with arcs; each shape drawn through a solid of the bar's model.
  void DrawRebarOneDRAW_SOLID(CALL_LIST_TYPE type, UINT style, double radius, int slices);
  // One GLU cylinder of the radius per consecutive pair of points.
  void Entity_RebarWithCylinder(CVectorArray& points, double radius, LONG slices);
  // Turns ref onto the direction from p1 to p2, as the entity base does; a
  // direction opposite to ref is a half turn about x.
  void VectorRotate(CVector& p1, CVector& p2, CVector ref);

  // Bends (Open CASCADE; Standard_Failure reaches the caller).
  // The torus about axis through centre, the angle (cos, sin) counter-
  // clockwise from the X direction that gp_Ax2 chooses; (1, 0) and (0, 0)
  // give a full turn.
  static TopoDS_Shape CreateTorus(CVector centre, CVector axis, double major, double minor, CDPoint angle);
  // The bend of radius r between the legs p1-p2 and p2-p3: a torus of
  // centre-line and tube radius r tangent to both legs at cut from p2. A
  // null shape and cut 0 for legs in line; cut is written only on success.
  static TopoDS_Shape GetPeaceBw3P(double& cut, const CVector& p1, const CVector& p2, const CVector& p3, double r);
  // cut = |tan((π - θ) / 2)| r, sweep = π - θ, the centre on the bisector at
  // √(r² + cut²) from p2.
  static void Get_GCenter_CutLen(CVector& centre, double& cut, double& sweep, CVector p1, CVector p2, CVector p3,
                                 double r);
  // The angle θ at p2 between the legs, 0 to π; Standard_ConstructionError
  // for a leg of zero length.
  static double GetRadAngle3P(CVector p1, CVector p2, CVector p3);

  // The view's queries, over every piece of both runs.
  // The first piece whose line (unbounded) passes the pick line closer than
  // the diameter: 1, nearest the closest point on the piece's line. Lines
  // in parallel are as far apart as the pick point is from the piece's
  // line, the nearest point then being its foot there. Pieces of zero
  // length have no line.
  BOOL GetPickPoint(CVector point, CVector direction, CVector& nearest) override;
  // Every piece end inside the window rectangle; 0 without a model.
  BOOL IsInRect(CRect rect) override;
  // The segment a-b crosses a piece's chord in the window.
  BOOL IsFence(CPoint a, CPoint b) override;
  // The piece ends (less the view's centre), compared with the cursor in the
  // window brought back at depth 0: the first taken while first is set,
  // then only nearer ones.
  BOOL GetOsnapEndPoint(CVector cursor, CVector& found, int& first) override;

  void Serialize(CArchive& ar) override;

  LONG m_nGroupIndex;
  LONG m_nUnit;            // 0 model units, else millimetres
  double m_dDia;           // in the unit of m_nUnit
  double m_dFy;            // shown only
  double m_dRateAdd;       // shown only
  LONG m_nDetailNumber;
  LONG m_nRebarType;       // TYPE_NONE .. TYPE_SOLID
  CString m_strName;       // stored and copied only
  CQzGeoCurveArray m_arrCurve;
  BOOL m_bUseCurve2;
  CQzGeoCurveArray m_arrCurve2;

 private:
  // The runs drawn: the first, and the second while it is in use.
  std::vector<const CQzGeoCurveArray*> DrawnRuns() const;
  // Both runs, for the geometry queries.
  std::vector<const CQzGeoCurveArray*> AllRuns() const;
  // The view's centre vector; (0, 0, 0) without a model.
  CVector Centre() const;
  void DrawSolidRun(const CQzGeoCurveArray& run, CALL_LIST_TYPE type, double radius, int slices);
  // One solid shape, made by build, through a temporary solid of the bar's
  // model. A null shape, or one whose construction or meshing fails, is
  // skipped: FALSE then.
  template <class Build>
  BOOL DrawShape(CALL_LIST_TYPE type, Build&& build);
};

namespace qz {
// The bracket of the bars' outline lists: lighting off and polygons drawn as
// lines on both sides, after saving both; EndRebarOutlines restores them.
void BeginRebarOutlines();
void EndRebarOutlines();
}  // namespace qz
