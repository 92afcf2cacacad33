// The reinforcing bar in the views: its display lists in the four draw
// types, the torus bends of the solid style, picking, window and fence
// selection and the end snap.
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <Standard_ConstructionError.hxx>
#include <Standard_Failure.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>
#include <gp_Trsf.hxx>

#include <cmath>
#include <initializer_list>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/entity/ViewSnap.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttFace.h"
#include "geometry/PlanLines.h"
#include "geometry/SpaceLines.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/Sphere.h"

namespace {

const int kListSlices = 8;
const int kBoundarySlicesCylinder = 4;
const int kBoundarySlicesSolid = 6;
const GLint kCylinderStacks = 2;
// Style 2 puts a sphere at a joint whose legs meet at less than this.
const double kSphereJointDegrees = 100.0;
// 180 / π: atan2 answers in radians, the joint limit is in degrees.
const double kDegreesPerRadian = 57.29577951308232;

gp_Pnt Pnt(const CVector& v) { return gp_Pnt(v.x, v.y, v.z); }
gp_Dir Dir(const CVector& v) { return gp_Dir(v.x, v.y, v.z); }

// One quadric for one drawing call: smooth normals, filled.
class Quadric {
 public:
  Quadric() : m_q(gluNewQuadric()) {
    if (m_q != nullptr) gluQuadricNormals(m_q, GLU_SMOOTH);
  }
  ~Quadric() {
    if (m_q != nullptr) gluDeleteQuadric(m_q);
  }
  // The destructor frees the quadric, so a copy would free the same one twice.
  Quadric(const Quadric&) = delete;
  Quadric& operator=(const Quadric&) = delete;

  void Sphere(const CVector& at, double radius, int slices) const {
    if (m_q == nullptr) return;
    glPushMatrix();
    glTranslated(at.x, at.y, at.z);
    qz::gl::SolidSphere(radius, slices, slices);
    glPopMatrix();
  }
  GLUquadric* Get() const { return m_q; }

 private:
  GLUquadric* m_q;
};

// The legs from joint towards p and towards q meet at less than 100
// degrees; a leg of no length makes no joint.
bool IsSharpJoint(const CVector& p, const CVector& joint, const CVector& q) {
  // Both legs are taken outwards from the joint, so a bar running straight on gives 180 degrees
  // and one folding back gives 0. A right-angle corner (90) gets a sphere; a run turning by 45
  // degrees leaves 135 between its legs and gets none.
  const CVector a = p - joint;
  const CVector b = q - joint;
  if (a.IsZero() || b.IsZero()) return false;
  const CDPoint cosSin = a.GetBetweenAngle(b);
  return std::atan2(cosSin.y, cosSin.x) * kDegreesPerRadian < kSphereJointDegrees;
}

// Raised as an Open CASCADE failure so that DrawShape catches it together with the modelling
// errors and merely leaves the shape out.
void ThrowIfNoLength(const CVector& v, const char* what) {
  if (v.GetLength() <= gp::Resolution()) throw Standard_ConstructionError(what);
}

// The piece as a straight cylinder from its start moved fromStart along it
// to its end moved back by fromEnd.
TopoDS_Shape StraightPiece(const CQzGeoCurve& piece, double fromStart, double fromEnd, double radius) {
  const CVector dir = (piece.m_vEnd - piece.m_vStt).Unit();
  const CVector stt = piece.m_vStt + dir * fromStart;
  // What remains after both cuts: a piece 2.0 long with fromStart 0.1 and fromEnd 0.2 is extruded
  // over 1.7. Cuts that use up exactly the whole length leave no vector to extrude along, hence
  // the check.
  CVector along = (piece.m_vEnd - dir * fromEnd) - stt;
  ThrowIfNoLength(along, "rebar piece of zero length");
  const TopoDS_Face disc = CQzEttFace::GetTopoDS_Face_Circle(stt, dir, radius);
  if (disc.IsNull()) throw Standard_ConstructionError("rebar piece without a cross-section");
  return CQzEttSolid::GetTopoDS_Shape_Extrude(disc, along);
}

using qz::InView;

CDPoint Plan(const CPoint& p) { return CDPoint(p.x, p.y); }

}  // namespace

void qz::BeginRebarOutlines() {
  // The enable and polygon state pushed here is what EndRebarOutlines pops, so the two calls must
  // pair. Polygon mode GL_LINE turns the cylinder facets into a wireframe.
  glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
  glDisable(GL_LIGHTING);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
}

void qz::EndRebarOutlines() { glPopAttrib(); }

// The second run is drawn only while m_bUseCurve2 is set. The pointers refer to members, so they
// hold no longer than the bar itself.
std::vector<const CQzGeoCurveArray*> CQzEttRebar::DrawnRuns() const {
  if (m_bUseCurve2) return {&m_arrCurve, &m_arrCurve2};
  return {&m_arrCurve};
}

// Picking, window and fence selection and the end snap walk both runs, whatever m_bUseCurve2 says.
std::vector<const CQzGeoCurveArray*> CQzEttRebar::AllRuns() const { return {&m_arrCurve, &m_arrCurve2}; }

CVector CQzEttRebar::Centre() const { return m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector(); }

// ---------------------------------------------------------------------------
// Display lists and styles

BOOL CQzEttRebar::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  // FALSE is returned only for a refusal by the depth band; a list type not handled here, or a
  // BeginCallList that declines, still gives TRUE.
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  if (!BeginCallList(type, view)) return TRUE;
  if (type == CALL_LIST_FACE) {
    DrawRebarOne(CALL_LIST_FACE, static_cast<UINT>(m_nRebarType), kListSlices);
  } else {
    qz::BeginRebarOutlines();
    DrawRebarOneBoundary(CALL_LIST_LINE, static_cast<UINT>(m_nRebarType));
    qz::EndRebarOutlines();
  }
  EndCallList(type, view);
  return TRUE;
}

void CQzEttRebar::DrawRebarOne(CALL_LIST_TYPE type, UINT style, int slices) {
  const double r = GetDiaModel() / 2.0;
  const CVector c = Centre();
  switch (style) {
    case STYLE_LINE:
      for (const CQzGeoCurveArray* run : DrawnRuns()) {
        for (INT_PTR i = 0; i < run->GetSize(); ++i) run->GetPtr(i)->DrawEdgeOne(c, 1.0);
      }
      return;
    case STYLE_SPHERE_CYLINDER: {
      const Quadric quadric;
      for (const CQzGeoCurveArray* run : DrawnRuns()) {
        for (INT_PTR j = 0; j + 1 < run->GetSize(); ++j) {
          const CQzGeoCurve& piece = *run->GetPtr(j);
          if (IsSharpJoint(piece.m_vStt, piece.m_vEnd, run->GetPtr(j + 1)->m_vEnd))
            quadric.Sphere(piece.m_vEnd - c, r, slices);
        }
      }
    }
      // The spheres only fill the sharp joints; the bar itself comes from the cylinder case below.
      [[fallthrough]];
    case STYLE_CYLINDER:
      for (const CQzGeoCurveArray* run : DrawnRuns()) {
        CVectorArray points;
        run->GetVectorArray(points);
        points.Move(-c);
        Entity_RebarWithCylinder(points, r, slices);
      }
      return;
    case STYLE_SOLID:
      DrawRebarOneDRAW_SOLID(type, style, r, slices);
      return;
    default:
      return;
  }
}

void CQzEttRebar::DrawRebarOneBoundary(CALL_LIST_TYPE type, UINT drawType) {
  switch (drawType) {
    case TYPE_LINE:
      DrawRebarOne(type, STYLE_LINE, kListSlices);
      return;
    case TYPE_CYLINDER:
      DrawRebarOne(type, STYLE_CYLINDER, kBoundarySlicesCylinder);
      return;
    case TYPE_SOLID:
      // The solid type is outlined by six-sided cylinders along its run, which spares the line
      // list the torus and extrusion modelling of DrawSolidRun.
      DrawRebarOne(type, STYLE_CYLINDER, kBoundarySlicesSolid);
      return;
    default:
      return;
  }
}

void CQzEttRebar::Entity_RebarWithCylinder(CVectorArray& points, double radius, LONG slices) {
  const Quadric quadric;
  if (quadric.Get() == nullptr) return;
  for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i) {
    CVector a = points.GetAt(i);
    CVector b = points.GetAt(i + 1);
    glPushMatrix();
    // gluCylinder starts at the origin and grows along +z, so the matrix first goes to the start
    // point and then turns z onto the segment. Four points give three cylinders.
    glTranslated(a.x, a.y, a.z);
    VectorRotate(a, b, CVector(0, 0, 1));
    gluCylinder(quadric.Get(), radius, radius, (b - a).GetLength(), static_cast<GLint>(slices), kCylinderStacks);
    glPopMatrix();
  }
}

void CQzEttRebar::VectorRotate(CVector& p1, CVector& p2, CVector ref) {
  const CVector dir = (p2 - p1).Unit();
  // Turning ref onto dir needs an axis across both, and parallel vectors have a zero cross product
  // that gives none. Those cases are settled below; the rest, and a zero direction, go to the base
  // routine.
  if (!ref.Cross(dir).IsZero() || dir.IsZero()) {
    CQzEntityObj::VectorRotate(p1, p2, ref);
    return;
  }
  // Along ref the frame stays; against it, a half turn about an axis across
  // ref (x for a reference along z).
  if (ref.Dot(dir) >= 0.0) return;
  // For ref (0, 0, 1) the x axis serves, and the half turn takes +z to -z. With ref.x non-zero,
  // ref cannot be parallel to y, so the cross product does not vanish: ref (1, 0, 0) gives (0, 0,
  // 1).
  const CVector across = ref.x == 0.0 ? CVector(1, 0, 0) : ref.Cross(CVector(0, 1, 0)).Unit();
  glRotated(180.0, across.x, across.y, across.z);
}

// ---------------------------------------------------------------------------
// The solid style

template <class Build>
BOOL CQzEttRebar::DrawShape(CALL_LIST_TYPE type, Build&& build) {
  CQzEttSolid solid(m_pManage);
  // The solid and its faces leave the model before they are freed: they
  // made no display lists, and being freed with it would bracket the
  // context of every view while this view's list is being compiled.
  struct LeaveModel {
    CQzEttSolid& s;
    // leave is declared after solid and so destroyed before it, on the early returns too.
    ~LeaveModel() {
      for (int i = 0; i < s.GetFaceSize(); ++i) s.GetFace(i)->m_pManage = nullptr;
      s.m_pManage = nullptr;
    }
  } leave{solid};
  try {
    // The builder runs inside the try because Open CASCADE and ThrowIfNoLength report impossible
    // geometry by throwing; the caller sees only FALSE and can go on with the next shape.
    const TopoDS_Shape shape = build();
    if (shape.IsNull()) return FALSE;
    solid.SetTopoDS_Shape(shape);
  } catch (const Standard_Failure&) {
    return FALSE;
  }
  solid.ExcuteMain(type, 0, -1);
  return TRUE;
}

void CQzEttRebar::DrawRebarOneDRAW_SOLID(CALL_LIST_TYPE type, UINT, double radius, int slices) {
  for (const CQzGeoCurveArray* run : DrawnRuns()) {
    if (run->GetSize() > 0) DrawSolidRun(*run, type, radius, slices);
  }
}

// Walks the run once. The cut found at a piece's end shortens that piece and, through carried, the
// start of the next. With a cut of 0.05 at the only joint of two straight pieces 1.0 long, each is
// drawn 0.95 long and the bend fills the gap.
void CQzEttRebar::DrawSolidRun(const CQzGeoCurveArray& run, CALL_LIST_TYPE type, double radius, int slices) {
  const CVector c = Centre();
  const Quadric quadric;
  double carried = 0.0;
  const INT_PTR n = run.GetSize();
  for (INT_PTR j = 0; j < n; ++j) {
    const CQzGeoCurve& piece = *run.GetPtr(j);
    // This joint's cut: how far the bend keeps the legs from the joint.
    double cut = 0.0;
    // The bend comes before the straight piece, since GetPeaceBw3P writes the cut that
    // StraightPiece then uses.
    if (j + 1 < n) {
      const CQzGeoCurve& next = *run.GetPtr(j + 1);
      // Next to an arc no torus is fitted: a sphere closes the joint and cut stays 0, so an arc
      // and the piece beside it both run up to the joint.
      if (piece.m_nType == CQzGeoCurve::ARC || next.m_nType == CQzGeoCurve::ARC) {
        quadric.Sphere(piece.m_vEnd - c, radius, slices);
      } else if (!DrawShape(type, [&] { return GetPeaceBw3P(cut, piece.m_vStt, piece.m_vEnd, next.m_vEnd, radius); })) {
        // No bend drawn: the legs run to the joint.
        cut = 0.0;
      }
    }
    if (piece.m_nType == CQzGeoCurve::ARC) {
      CVectorArray points;
      piece.GetVectorArray(points);
      points.Move(-c);
      Entity_RebarWithCylinder(points, radius, slices);
    } else {
      DrawShape(type, [&] { return StraightPiece(piece, carried, cut, radius); });
    }
    carried = cut;
  }
}

// ---------------------------------------------------------------------------
// Bends

double CQzEttRebar::GetRadAngle3P(CVector p1, CVector p2, CVector p3) {
  // Checked first so that a doubled point ends in a failure DrawShape catches, before an angle is
  // worked out from it.
  ThrowIfNoLength(p1 - p2, "rebar leg of zero length");
  ThrowIfNoLength(p3 - p2, "rebar leg of zero length");
  return CQzGeoCurveArray::GetRadAngle3P(p1, p2, p3);
}

void CQzEttRebar::Get_GCenter_CutLen(CVector& centre, double& cut, double& sweep, CVector p1, CVector p2, CVector p3,
                                     double r) {
  GetRadAngle3P(p1, p2, p3);  // raises for a leg of zero length
  CQzGeoCurveArray::Get_GCenter_CutLen(centre, cut, sweep, p1, p2, p3, r);
}

TopoDS_Shape CQzEttRebar::CreateTorus(CVector centre, CVector axis, double major, double minor, CDPoint angle) {
  const gp_Ax2 axes(Pnt(centre), Dir(axis));
  // atan2 answers between -π and π, so a negative angle is raised by a full turn: (0, -1) gives
  // -π/2, then 3π/2. Zero stands for the whole ring, built by the overload that takes no angle.
  double radians = std::atan2(angle.y, angle.x);
  if (radians < 0.0) radians += 2.0 * M_PI;
  if (radians == 0.0) return BRepPrimAPI_MakeTorus(axes, major, minor).Shape();
  return BRepPrimAPI_MakeTorus(axes, major, minor, radians).Shape();
}

TopoDS_Shape CQzEttRebar::GetPeaceBw3P(double& cut, const CVector& p1, const CVector& p2, const CVector& p3,
                                       double r) {
  CVector centre;
  double t = 0.0;
  double sweep = 0.0;
  Get_GCenter_CutLen(centre, t, sweep, p1, p2, p3, r);
  if (sweep == 0.0) {
    cut = 0.0;  // legs in line: no bend
    return TopoDS_Shape();
  }
  // The tangent points on the two legs; the torus, made about z from +x,
  // is carried so that its x direction points at the first and its sweep
  // turns towards the second.
  const CVector onFirst = p2 + (p1 - p2).Unit() * t;
  const CVector onSecond = p2 + (p3 - p2).Unit() * t;
  // With p2 at the origin, legs towards (-1, 0, 0) and (0, 1, 0), t 0.1 and centre (-0.1, 0.1, 0),
  // x is (0, -1, 0), the second tangent point lies along (1, 0, 0) from the centre, and axis comes
  // out as (0, 0, 1).
  const CVector x = (onFirst - centre).Unit();
  const CVector axis = x.Cross((onSecond - centre).Unit()).Unit();
  ThrowIfNoLength(axis, "rebar bend without a plane");
  // Major and minor radius are both r: the bar's centre line turns at a radius equal to the bar's
  // own, so the inside of the bend closes on the torus axis.
  const TopoDS_Shape torus = CreateTorus(CVector(), CVector(0, 0, 1), r, r, CDPoint(std::cos(sweep), std::sin(sweep)));
  gp_Trsf place;
  place.SetDisplacement(gp_Ax3(gp::Origin(), gp::DZ(), gp::DX()), gp_Ax3(Pnt(centre), Dir(axis), Dir(x)));
  const TopoDS_Shape bend = BRepBuilderAPI_Transform(torus, place, Standard_False).Shape();
  cut = t;
  return bend;
}

// ---------------------------------------------------------------------------
// Picking, selection, snaps

BOOL CQzEttRebar::GetPickPoint(CVector point, CVector direction, CVector& nearest) {
  if (direction.IsZero()) return FALSE;
  // The reach is a full diameter, twice the bar's radius. Pieces are tried in run order and the
  // first within reach wins, even when a later one lies closer.
  const double reach = GetDiaModel();
  for (const CQzGeoCurveArray* run : AllRuns()) {
    for (INT_PTR i = 0; i < run->GetSize(); ++i) {
      const CQzGeoCurve& piece = *run->GetPtr(i);
      const CVector along = (piece.m_vEnd - piece.m_vStt).Unit();
      if (along.IsZero()) continue;
      CVector onPiece, onPick;
      if (!GetNearestLineToLine(piece.m_vStt, along, point, direction, &onPiece, &onPick)) {
        // Parallel lines: as far apart as the pick point is from the piece's line.
        onPiece = GetPerpendicularFoot(point, piece.m_vStt, along);
        onPick = point;
      }
      if ((onPiece - onPick).GetLength() < reach) {
        nearest = onPiece;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CQzEttRebar::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = Centre();
  for (const CQzGeoCurveArray* run : AllRuns()) {
    for (INT_PTR i = 0; i < run->GetSize(); ++i) {
      const CQzGeoCurve& piece = *run->GetPtr(i);
      for (const CVector& p : {piece.m_vStt, piece.m_vEnd}) {
        if (!rect.PtInRect(m_pManage->ExtToClient(p - c, -1))) return FALSE;
      }
    }
  }
  return TRUE;
}

BOOL CQzEttRebar::IsFence(CPoint a, CPoint b) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = Centre();
  for (const CQzGeoCurveArray* run : AllRuns()) {
    for (INT_PTR i = 0; i < run->GetSize(); ++i) {
      const CQzGeoCurve& piece = *run->GetPtr(i);
      const CPoint stt = m_pManage->ExtToClient(piece.m_vStt - c, -1);
      const CPoint end = m_pManage->ExtToClient(piece.m_vEnd - c, -1);
      CDPoint crossing;
      if (GetCrossSegToSeg(Plan(a), Plan(b), Plan(stt), Plan(end), &crossing)) return TRUE;
    }
  }
  return FALSE;
}

BOOL CQzEttRebar::GetOsnapEndPoint(CVector cursor, CVector& found, int& first) {
  if (m_pManage == nullptr) return FALSE;
  const CVector c = Centre();
  BOOL taken = FALSE;
  for (const CQzGeoCurveArray* run : AllRuns()) {
    for (INT_PTR i = 0; i < run->GetSize(); ++i) {
      const CQzGeoCurve& piece = *run->GetPtr(i);
      for (const CVector& p : {piece.m_vStt, piece.m_vEnd}) {
        const CVector candidate = p - c;
        // first and found carry the search from one call to the next: while first is non-zero an
        // end is taken at any distance, afterwards only a strictly nearer one. If found stands 5
        // from the cursor, an end at 7 is passed over and one at 3 replaces it.
        if (first != 0) {
          found = candidate;
          first = 0;
          taken = TRUE;
        } else if ((InView(*m_pManage, candidate) - cursor).GetLength() <
                   (InView(*m_pManage, found) - cursor).GetLength()) {
          found = candidate;
          taken = TRUE;
        }
      }
    }
  }
  return taken;
}
