// The boundary and surface records: edges and edge lists, wires, faces with
// their meshes, and the two-dimensional plate piece records (the vertex list
// and the piece settings). A loaded face's mesh is walked as drawing and
// picking walk it.
#include <iterator>
#include <string>

#include "frame/member/QzEttWire.h"
#include "frame/plate/QzEttEdge.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzPieceData.h"
#include "frame/plate/QzPiecePointArray.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

using qzfuzz::LoadAndStore;
using qzfuzz::LoadEntity;

void LoadFace(CArchive& ar) {
  CQzEttFace face(&qzfuzz::Model());
  face.Serialize(ar);
  face.InitAfterSerialize();
  CCubeRange range;
  face.GetRange(range);
  const INT_PTR triangles = face.m_arrTriangle.GetSize();
  for (LONG i = 0; i < triangles; ++i) {
    CVector corners[3];
    face.GetTriangleVector(corners, i);
    face.GetTriangleNormalVector(corners, i);
    face.GetNormal(i);
  }
  CVector pick;
  face.GetPickPoint(CVector(0.5, 0.5, 10), CVector(0, 0, -1), pick);
  CVectorArray outline;
  face.GetSortedNodePointArray(outline);
  qzfuzz::StoreWith([&](CArchive& out) { face.Serialize(out); });
}

// The vertex list as a piece reads it back: its outline points, area and
// plan range.
void LoadPiecePoints(CArchive& ar) {
  CQzPiecePointArray points;
  points.Serialize(ar);
  CVectorArray outline;
  points.GetVectorArray(outline, qz::kPieceOutline);
  CVector centroid;
  points.GetAreaInfo(centroid, 1);
  points.GetAreaInfo(centroid, 0);
  points.GetRect2DRange();
  qzfuzz::StoreWith([&](CArchive& out) { points.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"edge", LoadAndStore<CQzEttEdge>},
    {"edge-array", LoadAndStore<CQzEttEdgeArray>},
    {"wire", LoadEntity<CQzEttWire>},
    {"face", LoadFace},
    {"piece-points", LoadPiecePoints},
    {"piece-data", LoadAndStore<CQzPieceData>},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  const CQzEttEdge line(CVector(0, 0, 0), CVector(1, 0, 0), 3);
  const CQzEttEdge arc(CVector(1, 0, 0), CVector(1, 1, 0), CVector(1, 0.5, 0), CVector(0, 0, 1), 0);
  out.Add("edge-line", qzfuzz::RecordSeed(0, [&](CArchive& ar) { CQzEttEdge(line).Serialize(ar); }));
  out.Add("edge-arc", qzfuzz::RecordSeed(0, [&](CArchive& ar) { CQzEttEdge(arc).Serialize(ar); }));
  CQzEttEdgeArray edges;
  edges.Add(line);
  edges.Add(arc);
  out.Add("edge-array", qzfuzz::RecordSeed(1, [&](CArchive& ar) { edges.Serialize(ar); }));

  CQzEttWire wire;
  CVectorArray points;
  for (CVector p : {CVector(0, 0, 0), CVector(1, 2, 3), CVector(4, 4, 4)}) points.Add(p);
  wire.SetVectorArray(points);
  wire.m_sEntityMark = "W-1";
  out.Add("wire", qzfuzz::RecordSeed(2, [&](CArchive& ar) { wire.Serialize(ar); }));

  // A rectangle (two triangles by the fan), a hexagon meshed through Open
  // CASCADE, and a face with a boundary only.
  CQzEttFace rectangle;
  rectangle.SetRectangle(CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0));
  rectangle.CalcVectorNormal();
  out.Add("face-rectangle", qzfuzz::RecordSeed(3, [&](CArchive& ar) { rectangle.Serialize(ar); }));
  CQzEttFace hexagon;
  hexagon.SetRegularPolygon(CVector(0, 0, 0), CVector(0, 0, 1), 6, 2.0);
  hexagon.m_bDgnShape = 1;
  out.Add("face-hexagon", qzfuzz::RecordSeed(3, [&](CArchive& ar) { hexagon.Serialize(ar); }));
  CQzEttFace outline;
  outline.m_arrBoundary = edges;
  out.Add("face-boundary", qzfuzz::RecordSeed(3, [&](CArchive& ar) { outline.Serialize(ar); }));

  CQzPiecePointArray piece;
  CVectorArray corners;
  for (CVector p : {CVector(0, 0, 0), CVector(200, 0, 0), CVector(200, 100, 0), CVector(0, 100, 0)}) corners.Add(p);
  piece = corners;
  out.Add("piece-points", qzfuzz::RecordSeed(4, [&](CArchive& ar) { piece.Serialize(ar); }));
  out.Add("piece-data", qzfuzz::RecordSeed(5, [](CArchive& ar) { CQzPieceData().Serialize(ar); }));
}
