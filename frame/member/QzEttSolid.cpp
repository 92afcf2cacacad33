// The solid entity: its faces, the sewing into one Open CASCADE shape, the
// record, and the entity behaviour through the faces. The shape builders
// are in QzEttSolidShapes.cpp, the DGN output in QzEttSolidDgn.cpp.
#include "frame/member/QzEttSolid.h"

#include <BRepLib.hxx>
#include <BRepOffsetAPI_Sewing.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "frame/entity/CubeRange.h"
#include "frame/entity/SnapPointsChange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"

IMPLEMENT_DYNAMIC(CQzEttSolid, CQzEntityObj)

namespace {

const int kSchema = 0;
const double kSewingTolerance = 1e-6;

// The solid the shell bounds. The sewn shell follows its faces'
// orientation: a closed one is turned to bound the solid from outside, so
// that its volume is positive.
TopoDS_Solid SolidOf(const TopoDS_Shell& shell) {
  TopoDS_Solid solid;
  BRep_Builder builder;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  BRepLib::OrientClosedSolid(solid);
  return solid;
}
// The fewest bytes of a face record: the schema-0 entity base record, the
// schema and index, four empty counts and m_bDgnShape.
const ULONGLONG kMinFaceBytes = 156 + 8 + 16 + 4;

}  // namespace

CQzEttSolid::CQzEttSolid() { Init(); }

CQzEttSolid::CQzEttSolid(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttSolid::CQzEttSolid(const TopoDS_Shape& shape, LONG millimetre) {
  Init();
  // Must come before SetTopoDS_Shape, which hands the flag to each face it makes, and after Init,
  // which sets it to 0.
  m_bUnitMillimetre = millimetre;
  SetTopoDS_Shape(shape);
}

CQzEttSolid::~CQzEttSolid() {
  // Not RemoveAll: a dying entity tells its model nothing (the model may be gone).
  for (int i = 0; i < GetFaceSize(); ++i) delete GetFace(i);
}

void CQzEttSolid::Init() {
  // This local object lives until the function returns, so it spans the whole change; the other
  // methods here that alter the solid declare it first for the same reason.
  const qz::SnapPointsChange snapPointsChange(this);
  m_bUnitMillimetre = 0;
  m_nDgnGraphicAttribute = 0;
  m_nDgnElementAttribute = 0;
  m_nEttType = ENT_SOLID;
}

CQzEttSolid& CQzEttSolid::operator=(const CQzEttSolid& src) {
  const qz::SnapPointsChange snapPointsChange(this);
  // Without this test RemoveAll would delete the very faces that are about to be copied.
  if (this == &src) return *this;
  m_bUnitMillimetre = src.m_bUnitMillimetre;
  m_nDgnGraphicAttribute = src.m_nDgnGraphicAttribute;
  m_nDgnElementAttribute = src.m_nDgnElementAttribute;
  RemoveAll();
  // The faces are copied because each solid deletes its own; a shared pointer would be deleted
  // twice.
  for (int i = 0; i < src.GetFaceSize(); ++i) m_arrFace.Add(src.GetFace(i)->Copy(0));
  return *this;
}

// ---------------------------------------------------------------------------
// Faces

void CQzEttSolid::AddFace(const CVectorArray& outline) {
  const qz::SnapPointsChange snapPointsChange(this);
  CQzEttFace* face = new CQzEttFace();
  face->SetBoundaryArray(outline);
  m_arrFace.Add(face);
}

void CQzEttSolid::InsertFace(int index, const CVectorArray& outline) {
  const qz::SnapPointsChange snapPointsChange(this);
  CQzEttFace* face = new CQzEttFace();
  face->SetBoundaryArray(outline);
  // Faces from index on move up by one, so face indexes held elsewhere shift.
  m_arrFace.InsertAt(index, face);
}

void CQzEttSolid::AddFace(CQzEttFace* face) {
  const qz::SnapPointsChange snapPointsChange(this);
  // The pointer itself is stored and later deleted here, so the face must come from new and must
  // not belong to another solid.
  m_arrFace.Add(face);
}

void CQzEttSolid::RemoveAll() {
  const qz::SnapPointsChange snapPointsChange(this);
  // The array holds plain pointers and its RemoveAll only drops them, so the faces are deleted
  // first. Face pointers and the point addresses from GetIterator are invalid afterwards.
  for (int i = 0; i < GetFaceSize(); ++i) delete GetFace(i);
  m_arrFace.RemoveAll();
}

void CQzEttSolid::SetTopoDS_Shape(const TopoDS_Shape& shape) {
  const qz::SnapPointsChange snapPointsChange(this);
  // The explorer yields nothing for a null shape, which leaves the faces unchanged.
  for (TopExp_Explorer e(shape, TopAbs_FACE); e.More(); e.Next())
    m_arrFace.Add(new CQzEttFace(TopoDS::Face(e.Current()), m_bUnitMillimetre));
}

TopoDS_Shape CQzEttSolid::GetTopoDS_Shape() const {
  // The last argument switches off the cutting of free edges, so an edge that overlaps only part
  // of its neighbour is not split to match it.
  BRepOffsetAPI_Sewing sewing(kSewingTolerance, Standard_True, Standard_True, Standard_False);
  for (int i = 0; i < GetFaceSize(); ++i) sewing.Add(GetFace(i)->GetTopoDS_Face_ByEdge());
  sewing.Perform();
  const TopoDS_Shape sewed = sewing.SewedShape();
  if (sewed.IsNull()) return sewed;
  // A lone shell becomes a solid without a test for closure; only the pieces of a compound are
  // tested.
  if (sewed.ShapeType() == TopAbs_SHELL) return SolidOf(TopoDS::Shell(sewed));
  if (sewed.ShapeType() != TopAbs_COMPOUND) return sewed;
  // Pieces apart (a member cut through): each closed shell a solid of its
  // own, the rest as sewn.
  TopoDS_Compound pieces;
  BRep_Builder builder;
  builder.MakeCompound(pieces);
  for (TopoDS_Iterator it(sewed); it.More(); it.Next()) {
    const TopoDS_Shape& piece = it.Value();
    // A member cut into two closed parts gives a compound of two solids, while an open shell or a
    // loose face is passed on unchanged.
    if (piece.ShapeType() == TopAbs_SHELL && BRep_Tool::IsClosed(piece)) {
      builder.Add(pieces, SolidOf(TopoDS::Shell(piece)));
    } else {
      builder.Add(pieces, piece);
    }
  }
  return pieces;
}

// ---------------------------------------------------------------------------
// Entity behaviour

void CQzEttSolid::GetRange(CCubeRange& range) {
  for (int i = 0; i < GetFaceSize(); ++i) {
    CQzEttFace* face = GetFace(i);
    const CQzEttEdgeArray& edges = face->GetBoundaryArray();
    for (INT_PTR k = 0; k < edges.GetSize(); ++k) {
      range.Apply(edges.ElementAt(k)->m_Curve.m_vStt);
      range.Apply(edges.ElementAt(k)->m_Curve.m_vEnd);
    }
    // Edge ends alone would miss what a curved edge or surface reaches between them. A face
    // without triangles adds only its edge ends.
    for (INT_PTR t = 0; t < face->m_arrTriangle.GetSize(); ++t) {
      CVector corners[3];
      face->GetTriangleVector(corners, static_cast<LONG>(t));
      for (const CVector& c : corners) range.Apply(c);
    }
  }
}

void CQzEttSolid::Move(const CVector& move) {
  const qz::SnapPointsChange snapPointsChange(this);
  for (int i = 0; i < GetFaceSize(); ++i) GetFace(i)->Move(move);
}

void CQzEttSolid::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  const qz::SnapPointsChange snapPointsChange(this);
  for (int i = 0; i < GetFaceSize(); ++i) GetFace(i)->Rotate(centre, axis, cosSin);
}

void CQzEttSolid::GetIterator(CQzIterator& iterator, int mode) {
  if (mode != 0) return;
  // The list is emptied before it is filled, and points shared by edges are not merged: a box of
  // six four-edged faces gives 6 × 4 × 2 = 48 entries. The addresses point into the live curves,
  // so writing through one changes the face.
  iterator.m_list.RemoveAll();
  for (int i = 0; i < GetFaceSize(); ++i) {
    const CQzEttEdgeArray& edges = GetFace(i)->GetBoundaryArray();
    for (INT_PTR k = 0; k < edges.GetSize(); ++k) {
      CQzGeoCurve& c = edges.ElementAt(k)->m_Curve;
      iterator.m_list.AddTail(&c.m_vStt);
      iterator.m_list.AddTail(&c.m_vEnd);
    }
  }
}

BOOL CQzEttSolid::ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // Without a begun list there is nothing to draw or to close, yet the solid was not rejected, so
  // the answer is still TRUE.
  if (!BeginCallList(type, view)) return TRUE;
  if (type == CALL_LIST_FACE) {
    // Saves the enable flags, so that what the faces switch on or off while drawing does not reach
    // the next entity.
    glPushAttrib(GL_ENABLE_BIT);
    ExcuteMain(type, mode, view);
    glPopAttrib();
  } else {
    // Lines are drawn in their plain colour. Lighting is switched on again afterwards without
    // looking at its earlier state, so it is on when this branch ends.
    glDisable(GL_LIGHTING);
    ExcuteMain(type, mode, view);
    glEnable(GL_LIGHTING);
  }
  EndCallList(type, view);
  return TRUE;
}

void CQzEttSolid::ExcuteMain(CALL_LIST_TYPE type, UINT mode, LONG view) {
  for (int i = 0; i < GetFaceSize(); ++i) ViewFace(i)->ExcuteMain(type, mode, view);
}

CQzEttFace* CQzEttSolid::ViewFace(int i) const {
  CQzEttFace* face = GetFace(i);
  // Set again on each call, so the faces follow the solid when its model changes. The method is
  // const for the solid but does alter the face.
  face->m_pManage = m_pManage;
  return face;
}

BOOL CQzEttSolid::GetPickPoint(CVector origin, CVector direction, CVector& pick) {
  BOOL hit = FALSE;
  double nearest = 0.0;
  for (int i = 0; i < GetFaceSize(); ++i) {
    CVector at;
    if (!GetFace(i)->GetPickPoint(origin, direction, at)) continue;
    const double d = (at - origin).GetLength();
    // Equal distances keep the earlier face: hits at 5, 3 and 3 end with the second. The distance
    // has no sign, so a hit behind origin would count like one in front.
    if (hit && !(d < nearest)) continue;
    hit = TRUE;
    nearest = d;
    pick = at;
  }
  return hit;
}

BOOL CQzEttSolid::IsInRect(CRect rect) {
  for (int i = 0; i < GetFaceSize(); ++i) {
    // One face outside settles the answer, whereas IsFence below stops at the first face that is
    // crossed.
    if (!ViewFace(i)->IsInRect(rect)) return FALSE;
  }
  return TRUE;
}

BOOL CQzEttSolid::IsFence(CPoint p1, CPoint p2) {
  for (int i = 0; i < GetFaceSize(); ++i) {
    if (ViewFace(i)->IsFence(p1, p2)) return TRUE;
  }
  return FALSE;
}

BOOL CQzEttSolid::GetOsnapEndPoint(CVector pick, CVector& out, int& first) {
  BOOL found = FALSE;
  for (int i = 0; i < GetFaceSize(); ++i) {
    // No early return, because a later face may have a nearer end; out and first carry the best
    // candidate from face to face.
    if (ViewFace(i)->GetOsnapEndPoint(pick, out, first)) found = TRUE;
  }
  return found;
}

BOOL CQzEttSolid::GetPolygonArray(QzPolygonArray& polygons, int flag) {
  // The faces' own results are not looked at, so the answer is TRUE even when nothing was added.
  for (int i = 0; i < GetFaceSize(); ++i) GetFace(i)->GetPolygonArray(polygons, flag);
  return TRUE;
}

CQzEntityObj* CQzEttSolid::Copy(int add) {
  CQzEttSolid* solid = new CQzEttSolid(m_pManage);
  // Adding comes before the assignment, which leaves the entity base alone, so the base values the
  // new solid has by then stay. With add 0 the model is not told and the caller holds the new
  // solid.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(solid, 1, 1);
  *solid = *this;
  return solid;
}

void CQzEttSolid::Serialize(CArchive& ar) {
  const qz::SnapPointsChange snapPointsChange(this);
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_nIndex << GetFaceSize();
    for (int i = 0; i < GetFaceSize(); ++i) GetFace(i)->Serialize(ar);
    return;
  }
  int schema = 0;
  int count = 0;
  ar >> schema >> m_nIndex >> count;
  // A negative count keeps the faces the solid has.
  if (count < 0) return;
  // Checks the count against the least size of a face record, 156 + 8 + 16 + 4 = 184 bytes, before
  // any face is made for it.
  ar.CheckCount(count, kMinFaceBytes);
  while (GetFaceSize() < count) m_arrFace.Add(new CQzEttFace());
  // Faces already present are reused and only the surplus goes, from the end: a solid with 6 faces
  // that loads 4 loses faces 5 and 4. Each is deleted before its slot is removed, since the array
  // does not do it.
  while (GetFaceSize() > count) {
    delete GetFace(GetFaceSize() - 1);
    m_arrFace.RemoveAt(GetFaceSize() - 1);
  }
  // The array now has exactly count faces, so each record is read into the face at its own
  // position, in the order in which they were stored.
  for (int i = 0; i < count; ++i) GetFace(i)->Serialize(ar);
}
