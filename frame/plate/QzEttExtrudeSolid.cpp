#include "frame/plate/QzEttExtrudeSolid.h"

#include <BRepAdaptor_Surface.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/afx/Exception.h"

IMPLEMENT_DYNAMIC(CQzEttExtrudeSolid, CQzEttSolid)

namespace {

const int kSchema = 0;

CQzGeoCurve& Curve(const CQzEttEdgeArray& edges, INT_PTR i) { return edges.ElementAt(i)->m_Curve; }

// A path start this close to the profile's plane, relative to the path's
// length, lies on it.
const double kOnPlane = 1e-9;

// Whether the sweep of the profile's face along the path is the face's
// prism, and then by what: a path of one straight edge that starts on the
// face's plane. (Along straight pieces in a row the sweep splits the sides
// at every joint; from a start off the plane it places the face by its own
// rules.)
bool IsPrism(const CQzEttEdgeArray& path, const TopoDS_Face& face, gp_Vec& along) {
  if (face.IsNull() || path.GetSize() != 1 || Curve(path, 0).m_nType != CQzGeoCurve::LINE) return false;
  const CVector& a = Curve(path, 0).m_vStt;
  const CVector& b = Curve(path, 0).m_vEnd;
  along = gp_Vec(b.x - a.x, b.y - a.y, b.z - a.z);
  const double length = along.Magnitude();
  if (!(length > 0.0)) return false;
  const BRepAdaptor_Surface surface(face);
  if (surface.GetType() != GeomAbs_Plane) return false;
  return surface.Plane().Distance(gp_Pnt(a.x, a.y, a.z)) <= kOnPlane * length;
}

}  // namespace

CQzEttExtrudeSolid::CQzEttExtrudeSolid() { Init(); }

CQzEttExtrudeSolid::CQzEttExtrudeSolid(CQzEttManage* pManage) : CQzEttSolid(pManage) { Init(); }

CQzEttExtrudeSolid::CQzEttExtrudeSolid(const CQzEttEdgeArray& profile, const CQzEttEdgeArray& path) {
  Init();
  m_arrProfile = profile;
  m_arrPath = path;
  GetSolidSection();
}

CQzEttExtrudeSolid::CQzEttExtrudeSolid(const CQzEttEdgeArray& profile, const CQzEttEdge& path) {
  Init();
  m_arrProfile = profile;
  m_arrPath.Add(path);
  GetSolidSection();
}

CQzEttExtrudeSolid::CQzEttExtrudeSolid(const CQzEttEdgeArray& profile, const CVector& path) {
  Init();
  if (profile.GetSize() == 0) return;
  m_arrProfile = profile;
  const CVector start = Curve(profile, 0).m_vStt;
  m_arrPath.Add(CQzEttEdge(start, start + path, 0));
  GetSolidSection();
}

CQzEttExtrudeSolid::CQzEttExtrudeSolid(const CVectorArray& outline, const CVector& path) {
  Init();
  const INT_PTR n = outline.GetSize();
  if (n == 0) return;
  for (INT_PTR i = 0; i < n; ++i) m_arrProfile.Add(CQzEttEdge(outline.GetAt(i), outline.GetAt((i + 1) % n), 0));
  const CVector start = outline.GetAt(0);
  m_arrPath.Add(CQzEttEdge(start, start + path, 0));
  GetSolidSection();
}

CQzEttExtrudeSolid::~CQzEttExtrudeSolid() {
  m_arrPath.RemoveAll();
  m_arrProfile.RemoveAll();
  m_shapeSolid.Nullify();
}

void CQzEttExtrudeSolid::Init() {
  m_bUnitMillimetre = 0;
  m_nEttType = ENT_EXTRUDESOLID;
}

CQzEttExtrudeSolid& CQzEttExtrudeSolid::operator=(const CQzEttExtrudeSolid& src) {
  if (this == &src) return *this;
  CQzEttSolid::operator=(src);
  m_arrProfile = src.m_arrProfile;
  m_arrPath = src.m_arrPath;
  m_shapeSolid.Nullify();
  return *this;
}

CQzEntityObj* CQzEttExtrudeSolid::Copy(int add) {
  CQzEttExtrudeSolid* body = new CQzEttExtrudeSolid(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(body, 1, 1);
  *body = *this;
  return body;
}

void CQzEttExtrudeSolid::EdgeErrorLinkRecovery() {
  const INT_PTR n = m_arrProfile.GetSize();
  for (INT_PTR i = 0; i < n; ++i) Curve(m_arrProfile, i).m_vEnd = Curve(m_arrProfile, (i + 1) % n).m_vStt;
}

TopoDS_Shape CQzEttExtrudeSolid::GetSolidSection() {
  EdgeErrorLinkRecovery();
  if (m_shapeSolid.IsNull()) {
    try {
      const TopoDS_Face profile = CQzEttFace::GetTopoDS_Face(m_arrProfile);
      // Along a straight path the prism of the profile is the swept body,
      // made with far less work (and cut from a host far faster).
      gp_Vec along;
      if (IsPrism(m_arrPath, profile, along)) {
        m_shapeSolid = BRepPrimAPI_MakePrism(profile, along).Shape();
      } else {
        const TopoDS_Wire spine = m_arrPath.GetTopoDS_Wire();
        BRepOffsetAPI_MakePipe pipe(spine, profile);
        m_shapeSolid = pipe.Shape();
      }
      // The faces of the new sweep replace those of the last one, which
      // would otherwise be drawn, picked and written once more.
      RemoveAll();
      SetTopoDS_Shape(m_shapeSolid);
      // Making the faces meshed the shape's own faces; a tool that carries
      // those meshes makes its host's Boolean cut two to three times slower.
      BRepTools::Clean(m_shapeSolid);
    } catch (CException* e) {
      e->Delete();  // the host is drawn without this cut
    } catch (...) {
      // likewise
    }
  }
  return m_shapeSolid;
}

void CQzEttExtrudeSolid::HostRedraw() {
  if (m_nHostHandle == 0) return;
  m_shapeSolid.Nullify();
  if (m_pManage == nullptr) return;
  if (CQzEntityObj* host = m_pManage->GetEtt(m_nHostHandle)) host->RecreateCallList(-1);
}

void CQzEttExtrudeSolid::Move(const CVector& move) {
  CQzEttSolid::Move(move);
  for (INT_PTR i = 0; i < m_arrProfile.GetSize(); ++i) Curve(m_arrProfile, i).Move(move);
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) Curve(m_arrPath, i).Move(move);
  HostRedraw();
}

void CQzEttExtrudeSolid::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  CQzEttSolid::Rotate(centre, axis, cosSin);
  for (INT_PTR i = 0; i < m_arrProfile.GetSize(); ++i) Curve(m_arrProfile, i).RotateAsAxis(centre, axis, cosSin);
  for (INT_PTR i = 0; i < m_arrPath.GetSize(); ++i) Curve(m_arrPath, i).RotateAsAxis(centre, axis, cosSin);
  HostRedraw();
}

void CQzEttExtrudeSolid::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema;
  } else {
    int schema = 0;
    ar >> schema;
    RemoveAll();
    m_shapeSolid.Nullify();
  }
  m_arrProfile.Serialize(ar);
  m_arrPath.Serialize(ar);
}
