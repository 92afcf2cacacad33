/*
 * Holds a path as an array of CQzGeoCurve and fills it from points, curves, edges or an Open
 * CASCADE wire. Wire edges are sorted by curve type and turned into lines or arcs by two local
 * helpers. Range, drawing and storage then walk that one array, so a new source of curves needs no
 * change in them. Some fillers append and others replace, which matters when a wire is filled more
 * than once.
 */
#include "frame/member/QzEttWire.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Curve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"

IMPLEMENT_DYNAMIC(CQzEttWire, CQzEntityObj)

namespace {

// Written ahead of the wire's own fields. The reader takes it in but does not branch on it, so a
// changed layout needs a new number and a test in Serialize.
const int kSchema = 0;

CVector Vec(const gp_Pnt& p) { return CVector(p.X(), p.Y(), p.Z()); }
CVector Vec(const gp_Dir& d) { return CVector(d.X(), d.Y(), d.Z()); }

// The straight curve of an edge from its first to its second vertex, as the
// explorer lists them; false for an edge without two vertices.
bool StraightCurve(const TopoDS_Edge& edge, CQzGeoCurve& curve) {
  CVector ends[2];
  int found = 0;
  // The limit on found keeps the writes inside the two-element array.
  for (TopExp_Explorer v(edge, TopAbs_VERTEX); v.More() && found < 2; v.Next())
    ends[found++] = Vec(BRep_Tool::Pnt(TopoDS::Vertex(v.Current())));
  if (found < 2) return false;
  curve = CQzGeoCurve(ends[0], ends[1]);
  return true;
}

// The arc of a circular edge. The curve comes moved by the edge's location,
// and the arc turns about the circle's own axis, so circles outside the XY
// plane keep their place and plane.
bool ArcCurve(const TopoDS_Edge& edge, CQzGeoCurve& curve) {
  Standard_Real first = 0.0, last = 0.0;
  Handle(Geom_Curve) c = BRep_Tool::Curve(edge, first, last);
  // A trimmed curve may wrap another, so the layers are peeled until the basis is reached. It
  // shares the trimmed curve's parameters, so first and last still mark the edge's ends on the
  // circle.
  for (Handle(Geom_TrimmedCurve) t = Handle(Geom_TrimmedCurve)::DownCast(c); !t.IsNull();
       t = Handle(Geom_TrimmedCurve)::DownCast(c))
    c = t->BasisCurve();
  Handle(Geom_Circle) circle = Handle(Geom_Circle)::DownCast(c);
  if (circle.IsNull()) return false;
  curve = CQzGeoCurve(Vec(circle->Value(first)), Vec(circle->Value(last)), Vec(circle->Location()),
                      Vec(circle->Axis().Direction()));
  return true;
}

}  // namespace

CQzEttWire::CQzEttWire(LONG nWireKind) : m_nWireKind(nWireKind) { m_nEttType = ENT_WIRE; }

CQzEttWire::CQzEttWire(CQzEttManage* pManage) : CQzEntityObj(pManage), m_nWireKind(0) { m_nEttType = ENT_WIRE; }

// The delegated constructor leaves the array empty, so the appending SetTopoDS_Wire yields just
// this wire's curves.
CQzEttWire::CQzEttWire(const TopoDS_Wire& wire, LONG nWireKind) : CQzEttWire(nWireKind) { SetTopoDS_Wire(wire); }

CQzEttWire& CQzEttWire::operator=(const CQzEttWire& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_nWireKind = src.m_nWireKind;
  m_arrCurve = src.m_arrCurve;
  return *this;
}

// Four points give three lines. The path is not closed, so a ring must repeat its first point at
// the end, and existing curves remain in front.
void CQzEttWire::SetVectorArray(const CVectorArray& points) {
  for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i) m_arrCurve.Add(CQzGeoCurve(points.GetAt(i), points.GetAt(i + 1)));
}

void CQzEttWire::SetEdgeArray(const CQzGeoCurveArray& curves) { m_arrCurve = curves; }

void CQzEttWire::SetEdgeArray(const CQzEttEdgeArray& edges) {
  // Unlike the point and wire fillers, this one starts from an empty array.
  m_arrCurve.RemoveAll();
  for (INT_PTR i = 0; i < edges.GetSize(); ++i) m_arrCurve.Add(edges.ElementAt(i)->m_Curve);
}

void CQzEttWire::SetTopoDS_Wire(const TopoDS_Wire& wire) {
  // The explorer visits edges as the wire stores them, not end to end, so neighbouring curves in
  // the array need not join.
  for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More(); e.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(e.Current());
    const GeomAbs_CurveType type = BRepAdaptor_Curve(edge).GetType();
    CQzGeoCurve curve;
    bool made = false;
    if (type == GeomAbs_Line || static_cast<int>(type) > 7) {
      made = StraightCurve(edge, curve);
    } else if (type == GeomAbs_Circle) {
      made = ArcCurve(edge, curve);
    }
    if (made) m_arrCurve.Add(curve);
  }
}

void CQzEttWire::GetRange(CCubeRange& range) {
  for (INT_PTR i = 0; i < m_arrCurve.GetSize(); ++i) {
    const CQzGeoCurve* c = m_arrCurve.GetPtr(i);
    range.Apply(c->m_vStt);
    range.Apply(c->m_vEnd);
  }
}

BOOL CQzEttWire::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // Both accepted types build under CALL_LIST_FACE. EndCallList must follow only a successful
  // BeginCallList, so a refusal returns at once, still reporting the wire as visible.
  if (!BeginCallList(CALL_LIST_FACE, view)) return TRUE;
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  // The curves carry no normals for lighting. Lighting is switched on again afterwards whatever
  // its state was before.
  glDisable(GL_LIGHTING);
  for (INT_PTR i = 0; i < m_arrCurve.GetSize(); ++i) m_arrCurve.GetPtr(i)->DrawEdgeOne(centre, 1.0);
  glEnable(GL_LIGHTING);
  EndCallList(CALL_LIST_FACE, view);
  return TRUE;
}

// Both branches must keep the same field order, with the base record first and the curves last.
void CQzEttWire::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_nWireKind << m_nIndex;
  } else {
    int schema = 0;
    ar >> schema >> m_nWireKind >> m_nIndex;
  }
  m_arrCurve.Serialize(ar);
}
