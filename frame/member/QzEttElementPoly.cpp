// The poly-beam member: its path, the mitred sub-members of the path edges,
// drawing, the swept solid, grips, snaps and its record.
#include "frame/member/QzEttElementPoly.h"

#include <BRepOffsetAPI_MakePipe.hxx>
#include <TopoDS_Face.hxx>

#include "frame/entity/SnapPointsChange.h"
#include "frame/entity/ViewSnap.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttFace.h"
#include "platform/afx/Archive.h"

// Keeps a member's path as an ordered chain of edges and derives everything else from it on
// demand. Drawing and the end outlines turn path edges into temporary straight or curved
// sub-members through GetBeam, which takes the section and cutbacks from the member and the joint
// planes from the neighbouring edges. The swept solid starts from the same sub-member outline, so
// it follows the current path and start cutback. The path and the member's own two ends are stored
// separately, so moves, turns and grip edits have to update both. Edge order matters throughout,
// because neighbours are found by index alone.
IMPLEMENT_DYNAMIC(CQzEttElementPoly, CQzEttElement)

namespace {

// Written into each record but not tested on load, so a changed record layout needs a new value
// here and a branch on it in Serialize.
const int kSchema = 0;

// The direction a neighbouring edge brings to a joint: a line's own unit
// direction (line set), or for an arc Unit(p - centre) × normal at its end
// p that meets the joint (its start when atStart): the negated tangent of
// an arc that runs counter-clockwise about its normal. false for another
// curve type, which gives no joint direction.
bool JointDirection(const CQzGeoCurve& c, bool atStart, CVector& dir, bool& line) {
  if (c.m_nType == CQzGeoCurve::LINE) {
    dir = (c.m_vEnd - c.m_vStt).Unit();
    line = true;
    return true;
  }
  if (c.m_nType == CQzGeoCurve::ARC) {
    dir = ((atStart ? c.m_vStt : c.m_vEnd) - c.m_vCen).Unit().Cross(c.m_vNormal);
    line = false;
    return true;
  }
  return false;
}

}  // namespace

CQzEttElementPoly::CQzEttElementPoly() { InitData(); }

CQzEttElementPoly::CQzEttElementPoly(CQzEttManage* pManage) : CQzEttElement(pManage) { InitData(); }

// Both constructors call this after the base constructor has run, so the entity kind set here is
// the one that stands.
void CQzEttElementPoly::InitData() {
  m_nEttType = ENT_ELEMENTPOLY;
  m_bSolidBuilt = 0;
}

CQzEttElementPoly& CQzEttElementPoly::operator=(const CQzEttElementPoly& src) {
  if (this == &src) return *this;
  CQzEttElement::operator=(src);
  m_arrPath = src.m_arrPath;
  return *this;
}

CQzEntityObj* CQzEttElementPoly::Copy(int add) {
  auto* member = new CQzEttElementPoly(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(member, 1, 1);
  *member = *this;
  return member;
}

// An added edge always ends up pointing along the path. With a path (0,0)-(10,0), the edge
// (0,0)-(0,5) matches start to start, is reversed to (0,5)-(0,0) and goes in at index 0, so the
// path runs (0,5), (0,0), (10,0). For a path A-B, B-C the closing edge C-A matches at the first
// path edge by its end and is put in front, not appended.
int CQzEttElementPoly::InsertEdge(CQzEttEdge& edge) {
  // The scoped object is built before the path changes and destroyed on every return, so it spans
  // the whole edit.
  const qz::SnapPointsChange snapPointsChange(this);
  if (m_arrPath.GetSize() == 0) {
    m_arrPath.Add(edge);
    return 1;
  }
  auto equal = [](const CVector& a, const CVector& b) { return EQUAL_Vec(a, b, kJointTolerance) != FALSE; };
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) {
    const CQzGeoCurve& path = m_arrPath.ElementAt(i)->m_Curve;
    const CQzGeoCurve& c = edge.m_Curve;
    if (equal(path.m_vStt, c.m_vStt)) {
      edge.Reverse();
      m_arrPath.InsertAt(i, edge);
    } else if (equal(path.m_vEnd, c.m_vStt)) {
      m_arrPath.InsertAt(i + 1, edge);
    } else if (equal(path.m_vStt, c.m_vEnd)) {
      m_arrPath.InsertAt(i, edge);
    } else if (equal(path.m_vEnd, c.m_vEnd)) {
      edge.Reverse();
      m_arrPath.InsertAt(i + 1, edge);
    } else {
      continue;
    }
    return 1;
  }
  return 0;
}

void CQzEttElementPoly::GetRange(CCubeRange& range) {
  // An empty path leaves the caller's range as it was.
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) m_arrPath.ElementAt(i)->GetRange(range);
}

void CQzEttElementPoly::Move(const CVector& v) {
  // The base call moves the member's own ends, and the path holds its own copies of the points;
  // leaving out either call would separate the two.
  CQzEttElement::Move(v);
  m_arrPath.Move(v);
}

void CQzEttElementPoly::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  CQzEttElement::Rotate(centre, axis, cosSin);
  m_arrPath.Rotate(centre, axis, cosSin);
}

// ---------------------------------------------------------------------------
// Sub-members

void CQzEttElementPoly::GetBeam(CQzEttElement& sub, CQzEttEdge* edge, long index) const {
  // The index must be this edge's place in the path, since the neighbours are looked up from it
  // and not from the edge.
  if (edge == nullptr) return;
  const long count = GetPathSize();
  const CQzGeoCurve& c = edge->m_Curve;
  const CVector d = (c.m_vEnd - c.m_vStt).Unit();
  sub.SetSection(m_pSection, 0);
  sub.SetPosStt(c.m_vStt);
  sub.SetPosEnd(c.m_vEnd);
  CVector dir;
  bool line = false;
  // The end cut against edge index + 1, the start cut against index - 1.
  auto cutEnd = [&]() {
    // The normal of a mitre plane is the bisector of the two running directions: lines along
    // (1,0,0) and (0,1,0) give about (0.71,0.71,0), a 45 degree cut. An arc's direction comes back
    // negated, so d is subtracted instead, which gives the same plane with its normal reversed. A
    // neighbour without a joint direction sets no cut here.
    if (JointDirection(m_arrPath.ElementAt(index + 1)->m_Curve, true, dir, line))
      sub.SetOvCutback(FALSE, line ? (dir + d).Unit() : (dir - d).Unit(), 0);
  };
  auto cutStart = [&]() {
    if (JointDirection(m_arrPath.ElementAt(index - 1)->m_Curve, false, dir, line))
      sub.SetOvCutback(TRUE, line ? (dir + d).Unit() : (dir - d).Unit(), 0);
  };
  if (index == 0) {
    sub.SetCutback(TRUE, *GetCutback(TRUE));
    // Without this test a one-edge path would look up a neighbour that does not exist.
    if (count > 1) cutEnd();
  } else if (index == count - 1) {
    cutStart();
    sub.SetCutback(FALSE, *GetCutback(FALSE));
  } else if (index > 0 && index < count) {
    // Inner edges take both cuts from their neighbours; the member's own cutbacks belong to the
    // path's outer ends.
    cutEnd();
    cutStart();
  }
  // The outlines are built last because they are placed from the ends and projected onto the cut
  // planes set above.
  sub.CreateSection3D();
  sub.CreateSectionFP3D();
}

void CQzEttElementPoly::GetBeam(CQzEttElementArc& sub, CQzEttEdge* edge, long index) const {
  if (edge == nullptr) return;
  const long count = GetPathSize();
  const CQzGeoCurve& c = edge->m_Curve;
  sub.SetSection(m_pSection, 0);
  sub.SetPosStt(c.m_vStt);
  sub.SetPosEnd(c.m_vEnd);
  sub.SetCenter(c.m_vCen, c.m_vNormal);
  // Tangents at the two arc ends, negated for an arc that runs counter-clockwise about its normal,
  // the same form JointDirection gives for arcs.
  const CVector gs = (c.m_vStt - c.m_vCen).Unit().Cross(c.m_vNormal);
  const CVector ge = (c.m_vEnd - c.m_vCen).Unit().Cross(c.m_vNormal);
  CVector dir;
  bool line = false;
  // false when the neighbour is of another curve type.
  auto cutEnd = [&]() {
    if (!JointDirection(m_arrPath.ElementAt(index + 1)->m_Curve, true, dir, line)) return false;
    sub.SetOvCutback(FALSE, (dir - ge).Unit(), 0);
    return true;
  };
  auto cutStart = [&]() {
    if (!JointDirection(m_arrPath.ElementAt(index - 1)->m_Curve, false, dir, line)) return false;
    sub.SetOvCutback(TRUE, (dir - gs).Unit(), 0);
    return true;
  };
  if (index == 0) {
    sub.SetCutback(TRUE, *GetCutback(TRUE));
    if (count > 1) cutEnd();
  } else if (index == count - 1) {
    sub.SetCutback(FALSE, *GetCutback(FALSE));
    cutStart();
  } else if (index > 0 && index < count) {
    cutEnd();
    cutStart();
  }
}

// ---------------------------------------------------------------------------
// Drawing

void CQzEttElementPoly::DrawMain(CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (m_pManage == nullptr || m_arrPath.GetSize() == 0) return;
  if (m_pSection != nullptr) {
    const int sectionType = m_pSection->GetSectionType();
    if (sectionType == SECTION_PP || sectionType == SECTION_CC) m_bDrawLine = FALSE;
  }
  if (m_pManage->IsOption(qz::OPTION_MEMBER_BODY) == 0) return;
  // The cut solid is the whole member: drawn once at the first path edge,
  // the later edges leave their bodies to it.
  if (DrawSolid(type, mode, view)) return;
  const long count = GetPathSize();
  for (long i = 0; i < count; ++i) {
    CQzEttEdge* edge = m_arrPath.ElementAt(i);
    const int curve = edge->m_Curve.m_nType;
    if (curve == CQzGeoCurve::LINE) {
      // A new sub-member for each edge starts without the cuts of the edge before it.
      CQzEttElement sub(m_pManage);
      GetBeam(sub, edge, i);
      if (type == CALL_LIST_LINE) {
        // The two flags mark the outer ends of the path; at an inner joint they are false, and a
        // one-edge path passes both as true.
        sub.DrawElementOutLine(i == 0, i == count - 1);
      } else if (type == CALL_LIST_FACE) {
        sub.DrawElementFull();
      }
    } else if (curve == CQzGeoCurve::ARC) {
      CQzEttElementArc sub(m_pManage);
      GetBeam(sub, edge, i);
      sub.DrawElementArc(type, i == 0, i == count - 1);
    }
  }
}

void CQzEttElementPoly::DrawElementYosoLinePoly(UINT) {
  if (m_pManage == nullptr || m_arrPath.GetSize() == 0) return;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) m_arrPath.ElementAt(i)->m_Curve.DrawEdgeOne(centre, 1.0);
}

// ---------------------------------------------------------------------------
// Outlines and solid

CVectorArray CQzEttElementPoly::GetSectionVertexArr(BOOL start) const {
  if (m_arrPath.GetSize() == 0) return CVectorArray();
  // On a one-edge path both ends read edge 0, and start then selects which end of its sub-member
  // is returned.
  const long i = start ? 0 : GetPathSize() - 1;
  CQzEttEdge* edge = m_arrPath.ElementAt(i);
  if (edge->m_Curve.m_nType != CQzGeoCurve::LINE) {
    CQzEttElementArc sub(m_pManage);
    GetBeam(sub, edge, i);
    return sub.GetSectionVertexArr(start);
  }
  CQzEttElement sub(m_pManage);
  GetBeam(sub, edge, i);
  return sub.GetSectionVertexArr(start);
}

CVectorArray CQzEttElementPoly::GetSectionFPVertexArr(BOOL start) const {
  if (m_arrPath.GetSize() == 0) return CVectorArray();
  const long i = start ? 0 : GetPathSize() - 1;
  CQzEttEdge* edge = m_arrPath.ElementAt(i);
  if (edge->m_Curve.m_nType != CQzGeoCurve::LINE) {
    CQzEttElementArc sub(m_pManage);
    GetBeam(sub, edge, i);
    return sub.GetSectionFPVertexArr(start);
  }
  CQzEttElement sub(m_pManage);
  // The fire-proofing outline read below exists because GetBeam builds it as its last step.
  GetBeam(sub, edge, i);
  return sub.GetSectionFPVertexArr(start);
}

TopoDS_Shape CQzEttElementPoly::GetSolidSection() {
  if (m_arrPath.GetSize() == 0) return TopoDS_Shape();
  const CVectorArray outline = GetSectionVertexArr(TRUE);
  if (outline.GetSize() == 0) return TopoDS_Shape();
  const TopoDS_Face face = CQzEttFace::GetTopoDS_Face(outline);
  // An outline that yields no face stops here, so the sweep never receives a null profile.
  if (face.IsNull()) return TopoDS_Shape();
  return BRepOffsetAPI_MakePipe(m_arrPath.GetTopoDS_Wire(), face).Shape();
}

// ---------------------------------------------------------------------------
// Grips and snaps

void CQzEttElementPoly::GetSnapMovePointArrayStt(CVectorArray& points) {
  if (m_arrPath.GetSize() == 0) return;
  // Neighbouring edges share a joint, so taking starts only lists each joint once: three connected
  // edges give four grips with the end added below.
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) points.Add(m_arrPath.ElementAt(i)->m_Curve.m_vStt);
  points.Add(m_arrPath.ElementAt(m_arrPath.GetSize() - 1)->m_Curve.m_vEnd);
}

void CQzEttElementPoly::GetSnapMovePointArrayEnd(CVectorArray&) {}

void CQzEttElementPoly::GetSnapMoveAllPointArray(CVectorArray&) {}

void CQzEttElementPoly::MoveOnePoint(CVector picked, CVector& target, int) {
  const qz::SnapPointsChange snapPointsChange(this);
  // The loop does not stop at the first match, because a joint is the end of one edge and the
  // start of the next. Moving (10,0) to (12,0) between (0,0)-(10,0) and (10,0)-(10,5) has to
  // change both edges, or the path would break there.
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) {
    CQzGeoCurve& c = m_arrPath.ElementAt(i)->m_Curve;
    const bool start = EQUAL_Vec(c.m_vStt, picked, kJointTolerance) != FALSE;
    const bool end = EQUAL_Vec(c.m_vEnd, picked, kJointTolerance) != FALSE;
    // An arc keeps its sweep and takes a new centre, so that it stays a circle.
    if (start || end) c.MoveArcEnds(start ? target : c.m_vStt, end ? target : c.m_vEnd);
  }
  // The member's own ends follow the path's, so the two stay one member.
  if (m_arrPath.GetSize() > 0) {
    SetPosStt(m_arrPath.ElementAt(0)->m_Curve.m_vStt);
    SetPosEnd(m_arrPath.ElementAt(m_arrPath.GetSize() - 1)->m_Curve.m_vEnd);
  }
  // The rebuild follows the update of the member's ends because the outlines are placed from them;
  // the call list is recreated last, from the new state.
  CreateSection3D();
  CreateSectionFP3D();
  RecreateCallList(-1);
}

BOOL CQzEttElementPoly::GetOsnapEndPoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  // The same centre that the analytic line is drawn with, subtracted from each end before it is
  // compared with the pick.
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  BOOL taken = FALSE;
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) {
    const CQzGeoCurve& c = m_arrPath.ElementAt(i)->m_Curve;
    // out and first carry over from call to call, so each end competes with the best one so far;
    // taken stays TRUE once any end has won.
    if (qz::TakeNearerInView(*m_pManage, pick, c.m_vStt - centre, out, first)) taken = TRUE;
    if (qz::TakeNearerInView(*m_pManage, pick, c.m_vEnd - centre, out, first)) taken = TRUE;
  }
  return taken;
}

// ---------------------------------------------------------------------------
// Record

void CQzEttElementPoly::Serialize(CArchive& ar) {
  CQzEttElement::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema;
  } else {
    int schema = 0;
    // The value has to be read even though nothing uses it, or the path would be read from the
    // wrong place in the archive.
    ar >> schema;
  }
  m_arrPath.Serialize(ar);
}
