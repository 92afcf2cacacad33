// Faces cut by a shape and dropped onto its surfaces: how the faces of a
// ground block make room for a buried run or a shaft and follow its top.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "frame/entity/QzBlockManager.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttFace.h"
#include "geometry/Rounding.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"

namespace {

// Nodes are projected from this far above onto the surfaces, so that on a
// roughly level surface the nearest point lies straight below.
constexpr double kDropHeight = 100.0;
// Areas agreeing to this many decimals mean the shape cut nothing.
constexpr int kAreaDecimals = 5;

using Triangle = std::array<CVector, 3>;

CQzEttFace* AsFace(void* value) {
  auto* e = static_cast<CQzEntityObj*>(value);
  if (e == nullptr || !e->is(ENT_FACE) || !e->IsKindOf(RUNTIME_CLASS(CQzEttFace))) return nullptr;
  return static_cast<CQzEttFace*>(e);
}

double SurfaceArea(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(shape, props);
  return props.Mass();
}

// The triangles that cover the face: the fan of its chained boundary for
// four edges, its mesh triangles for more. Empty when there is no such
// cover (fewer edges, a boundary that does not chain, no mesh).
std::vector<Triangle> CoverTriangles(const CQzEttFace& face) {
  std::vector<Triangle> triangles;
  const INT_PTR n = face.GetBoundaryArray().GetSize();
  if (n < 4) return triangles;
  if (n == 4) {
    CQzEttEdgeArray chain(face.GetBoundaryArray());
    if (chain.LinkArrange() == 0) return triangles;
    for (INT_PTR i = 2; i < chain.GetSize(); ++i) {
      triangles.push_back({chain.GetAt(0).m_Curve.m_vStt, chain.GetAt(i - 1).m_Curve.m_vStt,
                           chain.GetAt(i).m_Curve.m_vStt});
    }
    return triangles;
  }
  for (LONG i = 0; i < face.m_arrTriangle.GetSize(); ++i) {
    Triangle t;
    face.GetTriangleVector(t.data(), i);
    triangles.push_back(t);
  }
  return triangles;
}

// The faces among the entities whose block name is blockName (any block
// for an empty name), in the order given.
template <typename Map>
void GatherFaces(const Map& map, const CString& blockName, CPtrArray& faces) {
  for (auto [key, value] : qz::Entries(map)) {
    CQzEttFace* face = AsFace(value);
    if (face != nullptr && (blockName.IsEmpty() || face->m_sBlockName == blockName)) faces.Add(face);
  }
}

// One surface of the shape, ready to project points onto within its
// parameter bounds.
class SurfaceProjector {
 public:
  explicit SurfaceProjector(const TopoDS_Face& face) {
    Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
    if (surface.IsNull()) return;
    Standard_Real u1 = 0.0, u2 = 0.0, v1 = 0.0, v2 = 0.0;
    BRepTools::UVBounds(face, u1, u2, v1, v2);
    m_projector.Init(surface, u1, u2, v1, v2);
    m_bReady = true;
  }
  // The nearest point of the surface, when the projection finds one.
  std::optional<gp_Pnt> Nearest(const gp_Pnt& p) {
    if (!m_bReady) return std::nullopt;
    m_projector.Perform(p);
    if (!m_projector.IsDone() || m_projector.NbPoints() == 0) return std::nullopt;
    return m_projector.NearestPoint();
  }

 private:
  GeomAPI_ProjectPointOnSurf m_projector;
  bool m_bReady = false;
};

// Every face of the shape in explorer order; a surface that cannot be set
// up is left out.
std::vector<std::unique_ptr<SurfaceProjector>> ShapeSurfaces(const TopoDS_Shape& shape) {
  std::vector<std::unique_ptr<SurfaceProjector>> surfaces;
  if (shape.IsNull()) return surfaces;
  for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
    try {
      surfaces.push_back(std::make_unique<SurfaceProjector>(TopoDS::Face(ex.Current())));
    } catch (const Standard_Failure&) {
    }
  }
  return surfaces;
}

// e into the block of that name, unless it is there or the name is empty.
void MoveToBlock(CQzBlockManager* blocks, CQzEntityObj* e, const CString& blockName) {
  if (blockName.IsEmpty() || e->m_sBlockName == blockName) return;
  if (blocks != nullptr) blocks->DetachEtt(e);
  e->m_sBlockName = blockName;
  if (blocks != nullptr) blocks->AttachEtt(e, TRUE);
}

bool SameNodes(const CVectorArray& a, const CVectorArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    if (!(a.GetAt(i) == b.GetAt(i))) return false;
  }
  return true;
}

}  // namespace

BOOL CQzEttManage::SpliteFace(CQzEttFace* face, CMapPtrToPtr* newFaces) {
  if (face == nullptr) return FALSE;
  // A face that cannot be covered is the caller's to keep whole: answering
  // TRUE would make it stand for triangles that were never made.
  const std::vector<Triangle> triangles = CoverTriangles(*face);
  if (triangles.empty()) return FALSE;
  const CVector colour = face->GetDrawColor();
  for (const Triangle& t : triangles) {
    CVectorArray points;
    for (const CVector& p : t) points.Add(p);
    CQzEttFace* added = AddFace(points);
    // The triangles stay in the face's block, where the callers that cut a
    // block's faces look for them next.
    MoveToBlock(m_pBlockManager, added, face->m_sBlockName);
    added->SetDrawColor(colour);
    added->m_bModify = TRUE;
    if (newFaces != nullptr) newFaces->SetAt(added, added);
  }
  return TRUE;
}

void CQzEttManage::MakeHoleByShape(const CPtrArray& faces, TopoDS_Shape shape, int addSolid, CMapPtrToPtr* newFaces) {
  // The pieces' create records, the originals' delete records and the solid
  // are taken back together.
  SetHistoryStart();
  for (INT_PTR i = 0; i < faces.GetSize(); ++i) {
    CQzEttFace* f = AsFace(faces.GetAt(i));
    if (f == nullptr || GetEtt(f->m_nHandle) != f) continue;
    // A face of a referenced file cannot be deleted, so it gets no pieces
    // beside it either.
    if (f->m_nFileIndex != 0) continue;
    try {
      const TopoDS_Face whole = f->GetTopoDS_Face_ByEdge();
      if (whole.IsNull()) continue;
      const double a1 = SurfaceArea(whole);
      BRepAlgoAPI_Cut cut(whole, shape);
      if (!cut.IsDone()) continue;
      const TopoDS_Shape rest = cut.Shape();
      const double a2 = SurfaceArea(rest);
      if (Round(a1, kAreaDecimals) <= Round(a2, kAreaDecimals)) continue;
      const CVector colour = f->GetDrawColor();
      for (TopExp_Explorer ex(rest, TopAbs_FACE); ex.More(); ex.Next()) {
        auto piece = std::make_unique<CQzEttFace>(TopoDS::Face(ex.Current()), 0);
        piece->SetDrawColor(colour);
        piece->m_sBlockName = f->m_sBlockName;
        piece->m_bModify = TRUE;
        if (SpliteFace(piece.get(), newFaces)) {
          // Its triangles stand for it.
          if (newFaces != nullptr) newFaces->RemoveKey(piece.get());
          continue;
        }
        // With a create record like the triangles, so that undoing the cut
        // takes every piece back.
        CQzEttFace* added = piece.release();
        AddEtt(added, 1, 1);
        if (newFaces != nullptr) newFaces->SetAt(added, added);
      }
    } catch (const Standard_Failure&) {
      // The face stays as it was; pieces already made stay too.
      continue;
    }
    if (newFaces != nullptr) newFaces->RemoveKey(f);
    DeleteEtt(f, 0, 1, 1);
  }
  if (addSolid != 0) AddSolid(-1, new CQzEttSolid(shape, 0));
  SetHistoryEnd();
}

void CQzEttManage::MakeHoleByShape(CString blockName, TopoDS_Shape shape, int addSolid, CMapPtrToPtr* newFaces) {
  CPtrArray faces;
  GatherFaces(m_mapEtt, blockName, faces);
  MakeHoleByShape(faces, shape, addSolid, newFaces);
}

void CQzEttManage::MakeHoleByShapeOnSelection(CString blockName, TopoDS_Shape shape, int addSolid,
                                              CMapPtrToPtr* newFaces) {
  CPtrArray faces;
  GatherFaces(m_mapSelection, blockName, faces);
  MakeHoleByShape(faces, shape, addSolid, newFaces);
}

void CQzEttManage::DropFaceByShape(const CPtrArray& faces, TopoDS_Shape shape, double offset, int highest) {
  // Set up once: every node is projected onto the same surfaces.
  std::vector<std::unique_ptr<SurfaceProjector>> surfaces = ShapeSurfaces(shape);
  for (INT_PTR i = 0; i < faces.GetSize(); ++i) {
    CQzEttFace* f = AsFace(faces.GetAt(i));
    if (f == nullptr) continue;
    CVectorArray nodes;
    f->GetNodeArray(nodes);
    for (INT_PTR k = 0; k < nodes.GetSize(); ++k) {
      const CVector p = nodes.GetAt(k);
      const gp_Pnt from(p.x, p.y, p.z + kDropHeight);
      std::optional<CVector> best;
      for (const auto& surface : surfaces) {
        std::optional<gp_Pnt> q;
        try {
          q = surface->Nearest(from);
        } catch (const Standard_Failure&) {
          continue;
        }
        if (!q) continue;
        const CVector target(q->X(), q->Y(), q->Z() + offset);
        if (highest == 0) {
          f->MoveEdgeNodeOnZ(target);
        } else if (!best || target.z > best->z) {
          best = target;
        }
      }
      if (best) f->MoveEdgeNodeOnZ(*best);
    }
    CVectorArray after;
    f->GetNodeArray(after);
    if (SameNodes(nodes, after)) continue;
    f->ResetBoundaryArray();
    f->DeleteCallList(-1);
  }
}

void CQzEttManage::DropFaceByShape(CString blockName, TopoDS_Shape shape, double offset, CMapPtrToPtr* source,
                                   int highest) {
  CPtrArray faces;
  GatherFaces(source != nullptr ? *source : m_mapEtt, blockName, faces);
  DropFaceByShape(faces, shape, offset, highest);
}
