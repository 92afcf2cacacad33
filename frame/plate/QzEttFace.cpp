// The face entity: construction, boundary and mesh setters, read access and
// the record. The Open CASCADE conversions and the meshing are in
// QzEttFaceOcc.cpp.
#include "frame/plate/QzEttFace.h"

#include <TopoDS_Face.hxx>

#include "frame/entity/CubeRange.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/afx/Exception.h"

// Keeps a face's edge boundary and its triangle mesh in step. The boundary setters empty the mesh
// and rebuild it, through Open CASCADE or with the fan of SetVectorOnlyBound; the polygon,
// triangle and rectangle setters fill the arrays directly and let CalcVectorNormal derive the
// normals. Triangles hold indexes into the points, and the same indexes pick the normals, so the
// three arrays must be emptied and filled together. The read methods use these indexes as they
// stand, which is why Serialize ends a load with RepairLoadedMesh.
IMPLEMENT_DYNAMIC(CQzEttFace, CQzEntityObj)

namespace {

const int kSchema = 0;
// Compared with the outline's point count in SetBoundaryArray and with the chained edge count in
// SetVectorOnlyBound; the two can differ when an outline repeats a point.
const int kMostFanEdges = 4;

// The array is const but its elements are not, so the reference allows a triangle to be changed in
// place.
CQzThreeNode& Triangle(const CQzEttFace::TriangleArray& triangles, INT_PTR i) {
  return *static_cast<CQzThreeNode*>(triangles.GetAt(i));
}

// The array keeps the pointer, so the node must come from new. The order a, b, c sets the side to
// which the cross-product normals point.
void AddTriangle(CQzEttFace::TriangleArray& triangles, int a, int b, int c) {
  CQzThreeNode* t = new CQzThreeNode();
  t->m_nNode1 = a;
  t->m_nNode2 = b;
  t->m_nNode3 = c;
  triangles.Add(t);
}

}  // namespace

CQzEttFace::CQzEttFace() : m_bUnitMillimetre(0) { Init(); }

CQzEttFace::CQzEttFace(CQzEttManage* pManage) : CQzEntityObj(pManage), m_bUnitMillimetre(0) { Init(); }

CQzEttFace::CQzEttFace(const CQzEttFace& src) : CQzEntityObj(), m_bUnitMillimetre(0) {
  Init();
  *this = src;
}

// A null src leaves an empty face with the defaults of Init.
CQzEttFace::CQzEttFace(const CQzEttFace* src) : m_bUnitMillimetre(0) {
  Init();
  if (src != nullptr) *this = *src;
}

// The unit flag is set in the initialiser because SetTopoDS_Face reads it to scale the points;
// Init leaves it alone.
CQzEttFace::CQzEttFace(const TopoDS_Face& face, LONG millimetre) : m_bUnitMillimetre(millimetre) {
  Init();
  SetTopoDS_Face(face);
}

CQzEttFace::CQzEttFace(const TopoDS_Shape& shape, LONG millimetre) : m_bUnitMillimetre(millimetre) {
  Init();
  SetTopoDS_Face(shape);
}

CQzEttFace::~CQzEttFace() {
  m_arrVectorNormal.RemoveAll();
  m_arrTriangle.RemoveAll();
  m_arrVector.RemoveAll();
  m_arrBoundary.RemoveAll();
}

void CQzEttFace::Init() {
  const qz::SnapPointsChange snapPointsChange(this);
  m_nIndex = -1;
  m_nEttType = ENT_FACE;
  m_bSmooth = 1;
  m_bDgnShape = 1;
}

CQzEttFace& CQzEttFace::operator=(const CQzEttFace& src) {
  // The guard lives until the method returns, so it spans the whole change on each return path.
  // Guards nest: SetBoundaryArray holds one while Clear opens another.
  const qz::SnapPointsChange snapPointsChange(this);
  if (this == &src) return *this;
  m_bUnitMillimetre = src.m_bUnitMillimetre;
  m_bSmooth = src.m_bSmooth;
  m_bDgnShape = src.m_bDgnShape;
  m_arrBoundary = src.m_arrBoundary;
  m_arrVector = src.m_arrVector;
  m_arrVectorNormal = src.m_arrVectorNormal;
  m_arrTriangle = src.m_arrTriangle;
  return *this;
}

CQzEttFace& CQzEttFace::operator+=(const CQzEttFace& src) {
  const qz::SnapPointsChange snapPointsChange(this);
  if (this == &src) return *this;
  // Taken before the append, so it is the index the first appended point will get. With 4 points
  // here, the other's triangle (0, 1, 2) becomes (4, 5, 6).
  const int base = static_cast<int>(m_arrVector.GetSize());
  m_arrBoundary += src.m_arrBoundary;
  m_arrVector.Append(src.m_arrVector);
  for (INT_PTR i = 0; i < src.m_arrTriangle.GetSize(); ++i) {
    const CQzThreeNode& t = Triangle(src.m_arrTriangle, i);
    AddTriangle(m_arrTriangle, t.m_nNode1 + base, t.m_nNode2 + base, t.m_nNode3 + base);
  }
  m_arrVectorNormal.Append(src.m_arrVectorNormal);
  return *this;
}

CQzEntityObj* CQzEttFace::Copy(int add) {
  CQzEttFace* face = new CQzEttFace(m_pManage);
  // The face joins the model while still empty; its edges and mesh come with the assignment after
  // it. That assignment leaves the entity base part alone, so what AddEtt sets there stays.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(face, 1, 1);
  *face = *this;
  return face;
}

void CQzEttFace::ClearMesh() {
  m_arrVector.RemoveAll();
  m_arrTriangle.RemoveAll();
  m_arrVectorNormal.RemoveAll();
}

void CQzEttFace::Clear() {
  const qz::SnapPointsChange snapPointsChange(this);
  m_arrBoundary.RemoveAll();
  ClearMesh();
}

void CQzEttFace::MeshOrFan(const TopoDS_Face& face) {
  int nPoints = 0;
  int nTriangles = 0;
  // The last argument is 0 because the boundary is already in model units; m_bUnitMillimetre
  // concerns imported shapes and must not scale these points again.
  transferToArray(m_arrVector, m_arrVectorNormal, m_arrTriangle, face, nPoints, nTriangles, 0);
  if (nTriangles == 0) SetVectorOnlyBound();
}

void CQzEttFace::SetBoundaryArray(const CVectorArray& outline) {
  const qz::SnapPointsChange snapPointsChange(this);
  Clear();
  const INT_PTR n = outline.GetSize();
  for (INT_PTR i = 1; i <= n; ++i) {
    const CVector p = outline.GetAt(i - 1);
    // The last point pairs with point 0, which closes the outline. An outline a, b, c, a that
    // repeats its start gives ab, bc, ca and a pair a, a, which the test below drops.
    const CVector q = outline.GetAt(i < n ? i : 0);
    if (!(p == q)) m_arrBoundary.Add(CQzEttEdge(p, q, 0));
  }
  // Counts points, not edges: five points with one repeated go to Open CASCADE although they make
  // four edges, and MeshOrFan can still fall back on the fan.
  if (n <= kMostFanEdges) {
    // Triangles and quadrilaterals need no Open CASCADE.
    SetVectorOnlyBound();
    return;
  }
  const TopoDS_Face face = GetTopoDS_Face(outline);
  if (face.IsNull()) return;
  MeshOrFan(face);
}

void CQzEttFace::SetBoundaryArray(const CQzEttEdgeArray& edges) {
  const qz::SnapPointsChange snapPointsChange(this);
  ClearMesh();
  // ClearMesh leaves the boundary alone, so edges may be the face's own array; the test then skips
  // assigning it to itself.
  if (&edges != &m_arrBoundary) m_arrBoundary = edges;
  MeshOrFan(GetTopoDS_Face(m_arrBoundary));
}

void CQzEttFace::ResetBoundaryArray() {
  const qz::SnapPointsChange snapPointsChange(this);
  ClearMesh();
  MeshOrFan(GetTopoDS_Face_ByEdge());
}

void CQzEttFace::SetVectorOnlyBound() {
  // LinkArrange rearranges its array, so it works on a copy and m_arrBoundary keeps its stored
  // order.
  CQzEttEdgeArray chain(m_arrBoundary);
  if (chain.LinkArrange() == 0 || chain.GetSize() > kMostFanEdges) return;
  const int base = static_cast<int>(m_arrVector.GetSize());
  for (INT_PTR i = 0; i < chain.GetSize(); ++i) m_arrVector.Add(chain.ElementAt(i)->m_Curve.m_vStt);
  // Uses the points just added, so it has to follow the loop above.
  const CVector normal = m_arrVector.GetNormal(0);
  for (int i = 2; i < chain.GetSize(); ++i) {
    // The callers start from an empty mesh, so the fan counts from point 0.
    AddTriangle(m_arrTriangle, base, base + i - 1, base + i);
    // Adds three normals per triangle, not one per point: four edges give 4 points, triangles (0,
    // 1, 2) and (0, 2, 3), and 6 normals. As all are equal, any point index still finds the right
    // one.
    for (int k = 0; k < 3; ++k) m_arrVectorNormal.Add(normal);
  }
}

void CQzEttFace::SetRegularPolygon(const CVectorArray& pts, int n) {
  const qz::SnapPointsChange snapPointsChange(this);
  // Comes before ClearMesh so that a throw leaves the face as it was. The sum is made in INT_PTR,
  // and n of zero or less passes and gives no triangles.
  if (n > 0 && pts.GetSize() < static_cast<INT_PTR>(n) + 1) AfxThrowInvalidArgException();
  ClearMesh();
  m_arrVector = pts;
  // Point 0 is the centre and the corners are 1 to n; the last triangle wraps to corner 1. For n =
  // 4: (0, 1, 2), (0, 2, 3), (0, 3, 4), (0, 4, 1).
  for (int i = 0; i < n; ++i) AddTriangle(m_arrTriangle, 0, i + 1, i + 1 < n ? i + 2 : 1);
  CalcVectorNormal();
  for (int i = 0; i < n; ++i)
    m_arrBoundary.Add(CQzEttEdge(pts.GetAt(i + 1), pts.GetAt(i + 1 < n ? i + 2 : 1), 0));
}

void CQzEttFace::SetRegularPolygon(const CVector& centre, const CVector& normal, int n, double radius) {
  const qz::SnapPointsChange snapPointsChange(this);
  CVectorArray pts;
  GetVecArrRegularPolygon(pts, centre, normal, n, radius);
  // The size check in this overload also covers the generated points, before the face is changed.
  SetRegularPolygon(pts, n);
}

void CQzEttFace::SetTriangle(const CVector& a, const CVector& b, const CVector& c) {
  const qz::SnapPointsChange snapPointsChange(this);
  ClearMesh();
  for (const CVector& p : {a, b, c}) m_arrVector.Add(p);
  AddTriangle(m_arrTriangle, 0, 1, 2);
  CalcVectorNormal();
  m_arrBoundary.Add(CQzEttEdge(a, b, 0));
  m_arrBoundary.Add(CQzEttEdge(b, c, 0));
  m_arrBoundary.Add(CQzEttEdge(c, a, 0));
}

void CQzEttFace::SetRectangle(const CVector& a, const CVector& b, const CVector& c, const CVector& d) {
  const qz::SnapPointsChange snapPointsChange(this);
  ClearMesh();
  for (const CVector& p : {a, b, c, d}) m_arrVector.Add(p);
  // Both triangles share the diagonal a-c and run the same way round, so in a flat convex
  // rectangle their normals agree and add up at a and c.
  AddTriangle(m_arrTriangle, 0, 1, 2);
  AddTriangle(m_arrTriangle, 2, 3, 0);
  CalcVectorNormal();
  m_arrBoundary.Add(CQzEttEdge(a, b, 0));
  m_arrBoundary.Add(CQzEttEdge(b, c, 0));
  m_arrBoundary.Add(CQzEttEdge(c, d, 0));
  m_arrBoundary.Add(CQzEttEdge(d, a, 0));
}

void CQzEttFace::CalcVectorNormal() {
  const INT_PTR n = m_arrVector.GetSize();
  while (m_arrVectorNormal.GetSize() < n) m_arrVectorNormal.Add(CVector());
  // Brings the array to exactly one normal per point, which also cuts the surplus left by the fan.
  if (m_arrVectorNormal.GetSize() > n) m_arrVectorNormal.RemoveAt(n, m_arrVectorNormal.GetSize() - n);
  for (INT_PTR i = 0; i < n; ++i) m_arrVectorNormal.SetAt(i, CVector());
  for (INT_PTR i = 0; i < m_arrTriangle.GetSize(); ++i) {
    const CQzThreeNode& t = Triangle(m_arrTriangle, i);
    const CVector p0 = m_arrVector.GetAt(t.m_nNode1);
    // Left unnormalised on purpose: its length is twice the triangle's area. Right angles with
    // legs 1 and 2 give lengths 1 and 4, so the larger triangle counts four times as much.
    const CVector weighted = (m_arrVector.GetAt(t.m_nNode2) - p0).Cross(m_arrVector.GetAt(t.m_nNode3) - p0);
    for (int node : {t.m_nNode1, t.m_nNode2, t.m_nNode3})
      m_arrVectorNormal.SetAt(node, m_arrVectorNormal.GetAt(node) + weighted);
  }
  for (INT_PTR i = 0; i < n; ++i) m_arrVectorNormal.SetAt(i, m_arrVectorNormal.GetAt(i).Unit());
}

// A corner where two edges meet comes out twice: four edges give eight points.
void CQzEttFace::GetNodeArray(CVectorArray& out) const {
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) {
    const CQzGeoCurve& c = m_arrBoundary.ElementAt(i)->m_Curve;
    out.Add(c.m_vStt);
    out.Add(c.m_vEnd);
  }
}

// i must lie between 0 and m_arrTriangle.GetSize() - 1.
void CQzEttFace::GetTriangleVector(CVector out[3], LONG i) const {
  const CQzThreeNode& t = Triangle(m_arrTriangle, i);
  out[0] = m_arrVector.GetAt(t.m_nNode1);
  out[1] = m_arrVector.GetAt(t.m_nNode2);
  out[2] = m_arrVector.GetAt(t.m_nNode3);
}

void CQzEttFace::GetTriangleNormalVector(CVector out[3], LONG i) const {
  const CQzThreeNode& t = Triangle(m_arrTriangle, i);
  out[0] = m_arrVectorNormal.GetAt(t.m_nNode1);
  out[1] = m_arrVectorNormal.GetAt(t.m_nNode2);
  out[2] = m_arrVectorNormal.GetAt(t.m_nNode3);
}

// Computed from the triangle's points, so it does not depend on the stored point normals.
CVector CQzEttFace::GetNormal(int i) const {
  CVector p[3];
  GetTriangleVector(p, i);
  return (p[1] - p[0]).Cross(p[2] - p[0]).Unit();
}

void CQzEttFace::GetSortedNodePointArray(CVectorArray& out) {
  if (m_arrBoundary.GetSize() == 0) return;
  CQzEttEdgeArray chain(m_arrBoundary);
  if (chain.LinkArrange() == 0) return;
  for (INT_PTR i = 0; i < chain.GetSize(); ++i) out.Add(chain.ElementAt(i)->m_Curve.m_vStt);
}

// The mesh is not consulted; a face without edges leaves range as it came.
void CQzEttFace::GetRange(CCubeRange& range) {
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) m_arrBoundary.ElementAt(i)->GetRange(range);
}

void CQzEttFace::Serialize(CArchive& ar) {
  const qz::SnapPointsChange snapPointsChange(this);
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    // The load branch must read the same fields in the same order.
    ar << kSchema << m_nIndex;
    m_arrBoundary.Serialize(ar);
    m_arrVector.Serialize(ar);
    m_arrVectorNormal.Serialize(ar);
    m_arrTriangle.Serialize(ar);
    ar << m_bDgnShape;
    return;
  }
  int schema = 0;
  ar >> schema >> m_nIndex;
  m_arrBoundary.Serialize(ar);
  m_arrVector.Serialize(ar);
  m_arrVectorNormal.Serialize(ar);
  m_arrTriangle.Serialize(ar);
  ar >> m_bDgnShape;
  // Runs last, so the whole record is consumed even if the mesh is dropped, and m_nIndex is
  // already there for the note.
  RepairLoadedMesh(ar);
}

void CQzEttFace::RepairLoadedMesh(CArchive& ar) {
  const INT_PTR nPoints = m_arrVector.GetSize();
  // Tests for fewer normals, not a different number, because the fan of a quadrilateral rightly
  // stores 6 normals for 4 points.
  bool damaged = m_arrTriangle.GetSize() > 0 && m_arrVectorNormal.GetSize() < nPoints;
  for (INT_PTR i = 0; i < m_arrTriangle.GetSize() && !damaged; ++i) {
    const CQzThreeNode& t = Triangle(m_arrTriangle, i);
    // With 4 points the valid nodes are 0 to 3; a node of -1 or 4 would make the read methods
    // index outside the arrays.
    for (int node : {t.m_nNode1, t.m_nNode2, t.m_nNode3}) damaged = damaged || node < 0 || node >= nPoints;
  }
  if (!damaged) return;
  // The mesh is rebuilt from the boundary by the next boundary change or
  // point move; until then the face draws its boundary lines only.
  ClearMesh();
  CString note;
  note.Format("face %d: damaged mesh dropped, boundary kept", m_nIndex);
  ar.NoteRepair(note);
}
