// The display meshes of the triangulation: the elevation-band mesh of the
// scene and the Open CASCADE faces of the triangles.
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Face.hxx>

#include "ground/BandMeshFill.h"
#include "ground/QzSimCom.h"
#include "ground/TriangleFace.h"

// Points go in before triangles, since a triangle names its corners by the ids the points were
// filed under.
CDPoint CQzSimCom::AddVertextAndFace(CQzMesh3d* mesh) const {
  qz::BandMeshFill fill(mesh);
  for (const auto& e : m_mapPoint) {
    const CQzsimplex0& p = e.second;
    fill.AddPoint(e.first, p.getX(), p.getY(), p.getZ());
  }
  for (const auto& e : m_mapTriangle) {
    const CQzsimplex2& t = e.second;
    fill.AddTriangle(t.getP1(), t.getP2(), t.getP3());
  }
  return fill.GetRange();
}

// The result is the elevation range as (high, low), taken over the corners of the triangles; a
// point that no triangle uses does not count.
CDPoint CQzSimCom::AddVertextAndFaceSolid(TopoDS_Compound& compound, int* pnSkipped) const {
  BRep_Builder builder;
  builder.MakeCompound(compound);
  int skipped = 0;
  bool any = false;
  double low = 0.0, high = 0.0;
  for (const auto& e : m_mapTriangle) {
    const CQzsimplex2& t = e.second;
    const CQzsimplex0* p[3] = {Point(t.getP1()), Point(t.getP2()), Point(t.getP3())};
    // A corner id without a point makes the triangle a skipped one, before its corners are read.
    if (p[0] == nullptr || p[1] == nullptr || p[2] == nullptr) {
      ++skipped;
      continue;
    }
    for (const CQzsimplex0* q : p) {
      // The range is widened before the face is tried, so a triangle too thin for a face still
      // counts in it.
      if (!any || q->getZ() < low) low = q->getZ();
      if (!any || q->getZ() > high) high = q->getZ();
      any = true;
    }
    TopoDS_Face face;
    if (qz::MakeTriangleFace(gp_Pnt(p[0]->getX(), p[0]->getY(), p[0]->getZ()),
                             gp_Pnt(p[1]->getX(), p[1]->getY(), p[1]->getZ()),
                             gp_Pnt(p[2]->getX(), p[2]->getY(), p[2]->getZ()), face)) {
      builder.Add(compound, face);
    } else {
      ++skipped;
    }
  }
  if (pnSkipped != nullptr) *pnSkipped = skipped;
  // Without a usable triangle low and high mean nothing, so a default pair is returned.
  return any ? CDPoint(high, low) : CDPoint();
}
