// The curved member: its arc record and the ZRT matrix, the transforms, the
// straight sub-members it is drawn with, its revolved solid, quantities and
// its record.
#include "frame/member/QzEttElementArc.h"

#include <BRepPrimAPI_MakeRevol.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax1.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <cmath>

#include "frame/entity/Quaternion.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/OpenListGuard.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttFace.h"
#include "geometry/Angles.h"
#include "geometry/LocalFrame.h"
#include "geometry/Rounding.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"

// Builds a curved member from its two ends plus the centre and normal held in the arc record.
// Radius, sweep and length are worked out from the live ends on each call, while the record's
// points, angles and matrix are a snapshot that goes stale until SetAllDataByCenter runs again.
// Drawing tries the revolved solid first and falls back to a chain of straight pieces, which
// GetArcPointArray lays out and GetBeam turns into temporary sub-members. The solid is swept from
// the stored start outline, so CreateSection3D has to run after a change of ends, centre, normal
// or section and before GetSolidSection.
IMPLEMENT_DYNAMIC(CQzEttElementArc, CQzEttElement)

namespace {

// Written ahead of the arc fields; on reading it decides which of the trailing integers are
// present, so a new trailing field needs a higher number.
const int kSchema = 2;
// The rounded turn and half turn of the stored ZRT angles.
const double kRoundedTurn = 6.28318530718;
// Slightly larger than the double nearest π, so an exact half turn stays positive in
// GetFr180Nega180Rad instead of flipping to the negative side.
const double kRoundedHalfTurn = 3.14159265359;
const double kDegree = 0.017453292519943295;
const CVector kAxisX(1.0, 0.0, 0.0);

// The sweep of a (cos, sin) pair: 0 to below 2π.
double Sweep(const CDPoint& cs) { return qz::TurnAngle(cs); }

CDPoint Turn(double radians) { return CDPoint(std::cos(radians), std::sin(radians)); }

// The quaternion (w, x, y, z) = (cos(t / 2), -sin(t / 2)·a) of the ZRT record.
QUATERNION ZrtQuaternion(double t, const CVector& a) {
  // The minus sign makes this the turn by -t about a. The constructor takes x, y, z first and w
  // last, unlike the order in which the record is described.
  const double s = -std::sin(t / 2.0);
  return QUATERNION(s * a.x, s * a.y, s * a.z, std::cos(t / 2.0));
}

// Every vertex moved along d onto the plane through c with normal n; a
// vertex whose line misses the plane stays.
void ProjectOntoCut(CVectorArray& outline, const CVector& c, const CVector& n, const CVector& d) {
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) {
    CVector crossing;
    // The crossing is stored only on success, because a failed call leaves nothing usable in it.
    if (GetCrossLineToPlane(c, n, outline.GetAt(i), d, &crossing)) outline.SetAt(i, crossing);
  }
}

}  // namespace

CQzEttElementArc::CQzEttElementArc() { InitData(); }

CQzEttElementArc::CQzEttElementArc(CQzEttManage* pManage) : CQzEttElement(pManage) { InitData(); }

void CQzEttElementArc::InitData() {
  m_nEttType = ENT_ELEMENTARC;
  // Clears the centre and the normal too, so the member has no arc plane until SetCenter supplies
  // one.
  m_ZRTarc = ZRTarc();
  m_nSegment = kDefaultSegments;
}

CQzEttElementArc& CQzEttElementArc::operator=(const CQzEttElementArc& src) {
  if (this == &src) return *this;
  CQzEttElement::operator=(src);
  m_ZRTarc = src.m_ZRTarc;
  return *this;
}

// Assignment leaves the segment count out, so the copy is drawn with the constructor's 20 segments
// whatever the source uses.
CQzEntityObj* CQzEttElementArc::Copy(int add) {
  auto* member = new CQzEttElementArc(m_pManage);
  // With add zero or no model, the returned pointer is the only hold on the new member, and the
  // caller must keep or delete it.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(member, 1, 1);
  *member = *this;
  return member;
}

// ---------------------------------------------------------------------------
// Arc geometry

void CQzEttElementArc::SetCenter(const CVector& centre, const CVector& normal) {
  const qz::SnapPointsChange snapPointsChange(this);
  m_ZRTarc.m_vCenter = centre;
  if (!normal.IsZero()) {
    m_ZRTarc.m_vNormal = normal.Unit();
  } else {
    // This normal gives the arc shorter than a half turn: with start (1,0,0), end (0,1,0) and the
    // centre at the origin it is +z and the sweep is π/2. For the other way round, 3π/2, the
    // caller passes -z. A half circle also needs an explicit normal, since its two radii are
    // parallel and their cross product vanishes.
    m_ZRTarc.m_vNormal = (GetPosStt(0, 0) - centre).Cross(GetPosEnd(0, 0) - centre).Unit();
  }
  SetAllDataByCenter();
}

void CQzEttElementArc::SetAllDataByCenter() {
  const qz::SnapPointsChange snapPointsChange(this);
  // The plain ends, without offsets or cutbacks, are the ones that lie on the circle.
  m_ZRTarc.m_vStt = GetPosStt(0, 0);
  m_ZRTarc.m_vEnd = GetPosEnd(0, 0);
  m_ZRTarc.m_dSttAngle = 0.0;
  m_ZRTarc.m_dSweepAngle = Sweep(GetBetweenAngle());
  m_ZRTarc.m_dRadius1 = m_ZRTarc.m_dRadius2 = GetRadus();
  for (int i = 0; i < 9; ++i) m_ZRTarc.m_dMatrix[i] = i % 4 == 0 ? 1.0 : 0.0;
  // Comes last because it reads the start and end from the record, not from the live ends. Passing
  // the member's own record is fine: only the matrix is written, and it is not an input.
  GetZRTArcVector(m_ZRTarc);
}

// Measured at the start alone; the end is taken to lie at the same distance.
double CQzEttElementArc::GetRadus() const { return (GetPosStt(0, 0) - m_ZRTarc.m_vCenter).GetLength(); }

CDPoint CQzEttElementArc::GetBetweenAngle() const {
  const CVector& c = m_ZRTarc.m_vCenter;
  return (GetPosStt(0, 0) - c).GetBetweenAngle(GetPosEnd(0, 0) - c, m_ZRTarc.m_vNormal);
}

// Coinciding ends give a sweep of 0 and so a length of 0, not a full circle.
double CQzEttElementArc::GetLengthArc() const { return GetRadus() * Sweep(GetBetweenAngle()); }

CVector CQzEttElementArc::GetDirStt(BOOL offset) const {
  const CVector s = RoundVector(GetPosStt(offset, 0), m_nToleranceLevel);
  // Normal × radius points counter-clockwise: for normal +z and a start at (1,0,0) about the
  // origin it gives (0,1,0).
  return m_ZRTarc.m_vNormal.Cross(s - m_ZRTarc.m_vCenter).Unit();
}

CVector CQzEttElementArc::GetDirEnd(BOOL offset) const {
  const CVector e = RoundVector(GetPosEnd(offset, 0), m_nToleranceLevel);
  // The sign is turned so that the vector points back into the arc, as the straight member's end
  // direction does: an end at (0,1,0) with normal +z gives (1,0,0).
  return m_ZRTarc.m_vNormal.Cross(e - m_ZRTarc.m_vCenter).Unit() * -1.0;
}

void CQzEttElementArc::GetZRTArcVector(ZRTarc& r) const {
  const CVector& s = m_ZRTarc.m_vStt;
  const CVector& e = m_ZRTarc.m_vEnd;
  const CVector& c = m_ZRTarc.m_vCenter;
  const CVector& n = m_ZRTarc.m_vNormal;
  // The rotation is built in two turns: the first relates the X axis to the start radius u, the
  // second is about u and brings in the arc's normal.
  const CVector u = (s - c).Unit();
  const CVector k = kAxisX.Cross(u).Unit();
  const double t1 = Sweep(kAxisX.GetBetweenAngle(u, k));
  // For a start radius along Y, k is Z and t1 is π/2, so q has w = 0.7071 and z = -0.7071. The
  // first row of its matrix is then (0,1,0), the start direction itself.
  QUATERNION q = ZrtQuaternion(GetFr180Nega180Rad(t1), k);
  const CVector turnedEnd = e.Rotate(c, k, Turn(t1));
  const CVector v = u.Cross((turnedEnd - c).Unit()).Unit();
  // A start lying on the centre leaves no radius to turn about, so the second turn is skipped.
  if (!u.IsZero()) {
    const double t2 = v.GetBetweenAngle(n, u).GetAngle();
    q = q * ZrtQuaternion(GetFr180Nega180Rad(t2), u);
  }
  const double w = q.w, x = q.x, y = q.y, z = q.z;
  const double m[9] = {1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z,     2 * x * z + 2 * w * y,
                       2 * x * y + 2 * w * z,     1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x,
                       2 * x * z - 2 * w * y,     2 * y * z + 2 * w * x,     1 - 2 * x * x - 2 * y * y};
  for (int i = 0; i < 9; ++i) r.m_dMatrix[i] = m[i];
}

void CQzEttElementArc::GetRotMatrix(ZRTarc& r) const {
  const CVector& s = m_ZRTarc.m_vStt;
  const CVector& e = m_ZRTarc.m_vEnd;
  const CVector& c = m_ZRTarc.m_vCenter;
  const CVector z(0.0, 0.0, 1.0);
  const double radius = (c - s).GetLength();
  const CVector p0 = c + kAxisX * radius;
  CVector us = (s - c).Unit();
  CVector ue = (e - c).Unit();
  const CVector p1 = p0.Rotate(c, z, us.GetBetweenAngle(ue, z));
  const CDPoint b = (p0 - c).Unit().GetBetweenAngle(us, ue);
  const CVector p2 = p1.Rotate(c, ue, b);
  const CDPoint cc = (p2 - c).Unit().GetBetweenAngle(ue, us);
  QUATERNION qa;
  qa.CreateQuaternionFromEulerAngle(ue, b.GetAngle());
  QUATERNION qb;
  qb.CreateQuaternionFromEulerAngle(us, cc.GetAngle());
  const MATRIX matrix = (qa * qb).CreateMatrixFromQuaternion();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m_dMatrix[3 * i + j] = matrix.m[4 * i + j];
  r.m_vNormal = (s - c).Cross(e - c).Unit();
}

double CQzEttElementArc::GetFr180Nega180Rad(double angle) {
  while (angle < 0.0) angle += kRoundedTurn;
  while (angle > kRoundedTurn) angle -= kRoundedTurn;
  // An angle of 4.0 becomes -2.28318530718, while -1.0 is first raised by a turn and then comes
  // back as -1.0.
  return angle > kRoundedHalfTurn ? angle - kRoundedTurn : angle;
}

// ---------------------------------------------------------------------------
// Transforms and editing

void CQzEttElementArc::Move(const CVector& v) {
  // The normal is a direction and does not change with a shift. The record's start and end points
  // are not touched here, so they need SetAllDataByCenter afterwards.
  m_ZRTarc.m_vCenter += v;
  CQzEttElement::Move(v);
}

void CQzEttElementArc::Translate(double factor) {
  m_ZRTarc.m_vCenter *= factor;
  CQzEttElement::Translate(factor);
}

void CQzEttElementArc::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  CQzEttElement::Rotate(centre, axis, cosSin);
  m_ZRTarc.m_vCenter = m_ZRTarc.m_vCenter.Rotate(centre, axis, cosSin);
  // The plane turns with the ends, or it would no longer hold them.
  m_ZRTarc.m_vNormal = m_ZRTarc.m_vNormal.Rotate(CVector(), axis, cosSin);
}

void CQzEttElementArc::MoveOnePoint(CVector, CVector& target, int start) {
  const qz::SnapPointsChange snapPointsChange(this);
  const CVector& c = m_ZRTarc.m_vCenter;
  const CVector& n = m_ZRTarc.m_vNormal;
  CQzEttManage* model = m_pManage;
  if (start != 0) {
    const CVector end = GetPosEnd(0, 0);
    const CDPoint phi = (target - c).GetBetweenAngle(end - c, n);
    // phi runs from the target to the end, so turning the end back by phi lands on the target's
    // ray at the end's radius. With the end at 90° and the target at 30°, phi is 60° and the new
    // start lies at 30°.
    target = end.Rotate(c, n * -1.0, phi);
    // The node is looked up at the corrected point, not the one passed in. It must be replaced
    // along with the position, because GetPosStt prefers a joint's point to the stored one and an
    // old joint would hold the start in place.
    SetJointStt(model != nullptr ? model->GetJoint(target) : nullptr);
    SetPosStt(target);
  } else {
    const CVector stt = GetPosStt(0, 0);
    const CDPoint phi = (stt - c).GetBetweenAngle(target - c, n);
    // Here phi runs forward from the start to the target, so the turn is about the normal itself.
    target = stt.Rotate(c, n, phi);
    SetJointEnd(model != nullptr ? model->GetJoint(target) : nullptr);
    SetPosEnd(target);
  }
  // The outlines are rebuilt before the lists, so that no list is made from the old shape.
  CreateSection3D();
  CreateSectionFP3D();
  RecreateCallList(-1);
}

void CQzEttElementArc::GetSnapMoveAllPointArray(CVectorArray& points) {
  points.Add(m_ZRTarc.m_vCenter);
  // Half the sweep, not the middle of the chord, so for an arc of 3π/2 the point lies on the long
  // side.
  const double half = Sweep(GetBetweenAngle()) / 2.0;
  points.Add(GetPosStt(0, 0).Rotate(m_ZRTarc.m_vCenter, m_ZRTarc.m_vNormal, Turn(half)));
}

// ---------------------------------------------------------------------------
// Sub-members, outlines and solid

void CQzEttElementArc::GetArcPointArray(CVectorArray& points) const {
  const int n = m_nSegment;
  const CVector s = GetPosStt(0, 0);
  const CVector e = GetPosEnd(0, 0);
  const double theta = Sweep(GetBetweenAngle());
  points.Add(s);
  for (int i = 1; i < n; ++i) points.Add(s.Rotate(m_ZRTarc.m_vCenter, m_ZRTarc.m_vNormal, Turn(theta * i / n)));
  // The end is added as it stands instead of being rotated into place, so the chain closes on it
  // without rounding error. A quarter circle with 20 segments gives 21 points 4.5° apart.
  points.Add(e);
}

void CQzEttElementArc::GetBeam(CQzEttElement& sub, const CVectorArray& points, long index) const {
  const long n = static_cast<long>(points.GetSize()) - 1;
  const long i = index;
  // An index outside the chain leaves sub as it was passed in, with no outlines built.
  if (n < 1 || i < 0 || i >= n) return;
  auto d = [&points](long j, long k) { return (points.GetAt(k) - points.GetAt(j)).Unit(); };
  // The mitre at joint j (between segments j - 1 and j) bisects the chords.
  auto mitre = [&d](long j) { return (d(j, j + 1) - d(j, j - 1)).Unit(); };
  // The mitre normal is the sum of the two forward chord directions: a chord along X followed by
  // one along Y gives (1,1,0) / √2. Both neighbours use the same normal at their shared joint, so
  // their faces meet in one plane.
  if (i == 0) {
    sub.SetCutback(TRUE, *GetCutback(TRUE));
    // mitre(1) reads point 2, which exists only with two segments or more.
    if (n > 1) sub.SetOvCutback(FALSE, mitre(1), 0);
  }
  if (i == n - 1 && i > 0) {
    sub.SetOvCutback(TRUE, mitre(i), 0);
    sub.SetCutback(FALSE, *GetCutback(FALSE));
  } else if (i > 0) {
    sub.SetOvCutback(TRUE, mitre(i), 0);
    sub.SetOvCutback(FALSE, mitre(i + 1), 0);
  }
  sub.SetPosStt(points.GetAt(i));
  sub.SetPosEnd(points.GetAt(i + 1));
  sub.SetSection(m_pSection, 0);
  // The outlines depend on the cutbacks, ends and section set above, so they are built last.
  sub.CreateSection3D();
  sub.CreateSectionFP3D();
}

CVectorArray CQzEttElementArc::GetSectionVertexArr(BOOL start) const {
  CVectorArray points;
  GetArcPointArray(points);
  CQzEttElement sub(m_pManage);
  // The last segment's index is two less than the point count: 21 points make segments 0 to 19.
  GetBeam(sub, points, start ? 0 : static_cast<long>(points.GetSize()) - 2);
  return sub.GetSectionVertexArr(start);
}

CVectorArray CQzEttElementArc::GetSectionFPVertexArr(BOOL start) const {
  CVectorArray points;
  GetArcPointArray(points);
  CQzEttElement sub(m_pManage);
  GetBeam(sub, points, start ? 0 : static_cast<long>(points.GetSize()) - 2);
  return sub.GetSectionFPVertexArr(start);
}

void CQzEttElementArc::CreateSection3D() {
  // Emptied before the section is tested, so a member without a section keeps no old outline and
  // GetSolidSection returns an empty shape.
  for (CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionEnd, &m_vArrSectionInStt, &m_vArrSectionInEnd}) {
    outline->RemoveAll();
  }
  if (m_pSection == nullptr) return;
  m_pSection->GetSectionPointArray(m_vArrSectionStt, m_vArrSectionInStt, 0);
  SetSectonByCardinalPoint(m_vArrSectionStt, m_vArrSectionInStt);

  const CVector& c = m_ZRTarc.m_vCenter;
  const CVector s = RoundVector(GetPosStt(1, 1), m_nToleranceLevel);
  // Uses the tangent of the arc and not the chord between the ends, so the outline stands square
  // to the path it is revolved along.
  const CVector t = m_ZRTarc.m_vNormal.Cross(s - c).Unit();
  CVector a;
  CVector b;
  // Type 0 means the ends coincide in plan, and the section's x then goes to global X. Otherwise
  // it goes to the horizontal across the tangent: for t along X, a is Y and b is -Z.
  if (GetShapeTypeSimple() == 0) {
    a = CVector(1.0, 0.0, 0.0);
    b = CVector(0.0, 1.0, 0.0).Cross(t).Unit();
  } else {
    a = CVector(0.0, 0.0, 1.0).Cross(t).Unit();
    b = a.Cross(t).Unit();
  }
  const int type = m_pSection->GetSectionType();
  const double beta = m_dBetaAngle * kDegree;
  for (CVectorArray* outline : {&m_vArrSectionStt, &m_vArrSectionInStt}) {
    if (outline == &m_vArrSectionInStt && type != SECTION_PP) continue;
    RepositVectorArray(*outline, CVector(), s, CVector(1.0, 0.0, 0.0), a, CVector(0.0, 1.0, 0.0), b);
    // Beta turns the outline about the tangent through s, so it has to follow the placement at s.
    outline->Rotate(s, t, Turn(beta));
  }

  const bool throughAxis = type == SECTION_PP || type == SECTION_RT || type == SECTION_CC;
  // The cut plane passes through the axis point for these three types; the others use the midpoint
  // of two outline points, so this must follow the placement above.
  const CVector cutStt = throughAxis ? GetPosStt(1, 1)
                                     : (GetPointAtvArrSecRange(TRUE, 4) + GetPointAtvArrSecRange(TRUE, 1)) / 2.0;
  const CVector ovStt = m_CutbackStt.GetCutOv();
  // A zero override means no skewed cut. Otherwise the vertices slide along the tangent, which
  // keeps the outline's shape as seen along it.
  if (!ovStt.IsZero()) {
    const CVector d = GetDirStt(1);
    ProjectOntoCut(m_vArrSectionStt, cutStt, ovStt, d);
    ProjectOntoCut(m_vArrSectionInStt, cutStt, ovStt, d);
  }
  if (type == SECTION_PP || type == SECTION_CC) m_bDrawLine = FALSE;
  // The end outlines are empty here; the end cut is kept for the day they are not.
  const CVector cutEnd = throughAxis ? GetPosEnd(1, 1)
                                     : (GetPointAtvArrSecRange(FALSE, 4) + GetPointAtvArrSecRange(FALSE, 1)) / 2.0;
  const CVector ovEnd = m_CutbackEnd.GetCutOv();
  if (!ovEnd.IsZero()) {
    const CVector d = GetDirEnd(1);
    ProjectOntoCut(m_vArrSectionEnd, cutEnd, ovEnd, d);
    ProjectOntoCut(m_vArrSectionInEnd, cutEnd, ovEnd, d);
  }
}

TopoDS_Shape CQzEttElementArc::GetSolidSection() {
  const CVector& n = m_ZRTarc.m_vNormal;
  // gp_Dir raises an exception for a zero vector, so the normal is tested before the axis is
  // built.
  if (n.IsZero() || m_vArrSectionStt.GetSize() == 0) return TopoDS_Shape();
  const TopoDS_Face face = CQzEttFace::GetTopoDS_Face(m_vArrSectionStt);
  if (face.IsNull()) return TopoDS_Shape();
  const CVector& c = m_ZRTarc.m_vCenter;
  const gp_Ax1 axis(gp_Pnt(c.x, c.y, c.z), gp_Dir(n.x, n.y, n.z));
  // The revolution follows the right-hand rule about the normal, the same sense as the sweep, so
  // it runs from the start towards the end. Standard_False lets the solid share the face instead
  // of copying it.
  return BRepPrimAPI_MakeRevol(face, axis, Sweep(GetBetweenAngle()), Standard_False).Shape();
}

// ---------------------------------------------------------------------------
// Drawing

void CQzEttElementArc::DrawElementArc(int outline, int startCap, int endCap) const {
  CVectorArray points;
  GetArcPointArray(points);
  const long last = static_cast<long>(points.GetSize()) - 2;
  for (long i = 0; i <= last; ++i) {
    // A fresh sub-member for each segment, so that no cutback set for one piece carries over to
    // the next.
    CQzEttElement sub(m_pManage);
    GetBeam(sub, points, i);
    if (outline != 0) {
      sub.DrawElementOutLine(startCap != 0 && i == 0, endCap != 0 && i == last);
    } else {
      sub.DrawElementFull();
    }
  }
}

BOOL CQzEttElementArc::ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) {
  LONG spare = -1;
  DWORD grid = static_cast<DWORD>(-1);
  if (m_pManage != nullptr) {
    // A negative view borrows the current view's depth settings, but the negative value itself is
    // still what IsInDepthBand and the list calls receive.
    const LONG v = view < 0 ? m_pManage->m_nCurView : view;
    if (v >= 0 && v < CQzEttManage::VIEW_COUNT) {
      spare = m_pManage->m_View[v].m_nDepthParam1;
      grid = static_cast<DWORD>(m_pManage->m_View[v].m_nDepthParam2);
    }
  }
  // 0 is returned only for a member outside the depth band; every later exit returns 1, even when
  // nothing is drawn.
  if (!IsInDepthBand(view, spare, grid)) return 0;
  if (m_pManage == nullptr) return 1;
  // The outline is not drawn while the model draws directly.
  if (type != CALL_LIST_FACE && (type != CALL_LIST_LINE || m_pManage->IsDrawDirect())) return 1;
  if (!BeginCallList(type, view)) return 1;
  // The view is range-checked here because it indexes m_nCallList on the next line.
  const bool listed = !m_pManage->IsDrawDirect() && view >= 0 && view < CQzEttManage::VIEW_COUNT;
  // Lives from the opening of the list to Done. If the solid throws in between, the guard is
  // destroyed without Done having been called.
  qz::OpenListGuard guard(listed ? &m_nCallList[view][type] : nullptr);
  if (type == CALL_LIST_FACE) {
    // The chain of straight pieces stands in when DrawSolid reports that it drew nothing.
    if (!DrawSolid(type, mode, view)) DrawElementArc(0, 1, 1);
  } else {
    glDisable(GL_LIGHTING);
    if (!DrawSolid(type, mode, view)) DrawElementArc(1, 1, 1);
    glEnable(GL_LIGHTING);
  }
  EndCallList(type, view);
  guard.Done();
  return 1;
}

// ---------------------------------------------------------------------------
// Quantities

double CQzEttElementArc::GetVolume(int) {
  if (m_pSection == nullptr) return 0.0;
  // Offsets and cutbacks do not count, since the arc length comes from the plain ends.
  return m_pSection->GetArea(0, 0) * GetLengthArc();
}

double CQzEttElementArc::GetWeight(int perLength, double density) {
  double weight = GetVolume(0) * density;
  const double length = GetLengthArc();
  // A member of zero length keeps its total weight, avoiding a division by zero. With area 0.01,
  // length 3 and density 7850 the total is 235.5, and 78.5 per unit of length.
  if (perLength != 0 && length != 0.0) weight /= length;
  return weight;
}

double CQzEttElementArc::GetSurfaceArea(int) {
  if (m_pSection == nullptr) return 0.0;
  return m_pSection->GetGirth(0, 0) * GetLengthArc() + 2.0 * m_pSection->GetArea(0, 0);
}

// ---------------------------------------------------------------------------
// Record

void CQzEttElementArc::Serialize(CArchive& ar) {
  CQzEttElement::Serialize(ar);
  ZRTarc& r = m_ZRTarc;
  if (ar.IsStoring()) {
    ar << kSchema << r.m_vStt << r.m_vEnd << r.m_dSttAngle << r.m_dSweepAngle << r.m_dRadius1 << r.m_dRadius2
       << r.m_vNormal;
    // The literal must stay a double, because the reader skips six doubles here; likewise the
    // plain 0 below must stay an int.
    for (int i = 0; i < 6; ++i) ar << 0.0;
    ar << r.m_vCenter << 0 << m_nSegment;
    return;
  }
  int schema = 0;
  // The matrix is neither read nor computed here, so SetAllDataByCenter has to run before it is
  // used.
  ar >> schema >> r.m_vStt >> r.m_vEnd >> r.m_dSttAngle >> r.m_dSweepAngle >> r.m_dRadius1 >> r.m_dRadius2 >>
      r.m_vNormal;
  double reserved = 0.0;
  for (int i = 0; i < 6; ++i) ar >> reserved;
  ar >> r.m_vCenter;
  int reservedInt = 0;
  if (schema >= 1) ar >> reservedInt;
  // Records below schema 2 end before this field, and the member keeps the segment count it
  // already had.
  if (schema >= 2) {
    int segments = kDefaultSegments;
    ar >> segments;
    // The count is drawing resolution: a file's odd value takes a sound one.
    if (segments < 2) {
      segments = kDefaultSegments;
      ar.NoteRepair("curved member: segment count below 2 set to 20");
    } else if (segments > kMaxSegments) {
      segments = kMaxSegments;
      ar.NoteRepair("curved member: segment count above 1000 set to 1000");
    }
    // Stored only after the repair, so 1 arrives as 20 and 5000 as 1000. GetArcPointArray divides
    // by this count and relies on it not being 0.
    m_nSegment = segments;
  }
}
