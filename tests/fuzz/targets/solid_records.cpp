// The body records: solids of faces, extruded cut bodies, polygon bars
// (bolts), B-spline surfaces and the analysis shell, each read into the
// model as the document reads an entity.
#include <BRepPrimAPI_MakeBox.hxx>
#include <iterator>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/member/QzEttShell.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttBSplineSurface.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttPolygonBar.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

using qzfuzz::LoadEntity;

// All five kinds share the LoadEntity template and need no loader of their own. The seeds refer to
// rows by position, 0 for solid to 4 for shell, so a new row belongs at the end.
const qzfuzz::RecordKind kKinds[] = {
    {"solid", LoadEntity<CQzEttSolid>},
    {"extrude-solid", LoadEntity<CQzEttExtrudeSolid>},
    {"polygon-bar", LoadEntity<CQzEttPolygonBar>},
    {"bspline-surface", LoadEntity<CQzEttBSplineSurface>},
    {"shell", LoadEntity<CQzEttShell>},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  // A box in millimetres: six faces, each meshed.
  CQzEttSolid box(BRepPrimAPI_MakeBox(100.0, 200.0, 300.0).Shape(), 1);
  out.Add("solid-box", qzfuzz::RecordSeed(0, [&](CArchive& ar) { box.Serialize(ar); }));
  // A second seed of kind 0, left as the default constructor makes it, beside the filled box.
  CQzEttSolid empty;
  out.Add("solid-empty", qzfuzz::RecordSeed(0, [&](CArchive& ar) { empty.Serialize(ar); }));

  CVectorArray outline;
  // A unit square in the plane z = 0; the first corner is not repeated at the end. The vector (0,
  // 0, 2) below is perpendicular to it.
  for (CVector p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)}) outline.Add(p);
  CQzEttExtrudeSolid cut(outline, CVector(0, 0, 2));
  out.Add("extrude-solid", qzfuzz::RecordSeed(1, [&](CArchive& ar) { cut.Serialize(ar); }));

  CQzEttPolygonBar bolt;
  bolt.SetBolt(CVector(0, 0, 0), CVector(0, 0, 1), 6, 0.015, 0.012, 12, 0.01, 0.06);
  // Works on the object SetBolt has already filled, so the order of the two calls matters; the
  // position, direction, 0.015 and 0.012 are repeated, but 6 becomes 3.
  bolt.SetPolygonBar(CVector(0, 0, 0), CVector(0, 0, 1), 3, 0.015, 0.012);
  out.Add("polygon-bar", qzfuzz::RecordSeed(2, [&](CArchive& ar) { bolt.Serialize(ar); }));

  CQzEttBSplineSurface surface;
  surface.m_sEntityMark = "SRF";
  out.Add("bspline-surface", qzfuzz::RecordSeed(3, [&](CArchive& ar) { surface.Serialize(ar); }));

  CQzEttJoint* corners[4];
  // The joints are borrowed from the shared model, so nothing here deletes them.
  for (LONG i = 0; i < 4; ++i) corners[i] = qzfuzz::Model().GetJoint(i);
  CQzEttShell shell(5, corners[0], corners[1], corners[2], corners[3]);
  out.Add("shell", qzfuzz::RecordSeed(4, [&](CArchive& ar) { shell.Serialize(ar); }));
}
