// The DGN version 7 design-file reader: the bytes as a file that
// IDgnFile::Open reads and validates, then every element read as an import
// reads it (its points, arc data, weights, surface descriptions and
// components) and the lines, line strings, shapes and arcs turned into
// edges, both as closing boundaries and as loose edges.
#include <BRepPrimAPI_MakeBox.hxx>

#include <functional>
#include <memory>
#include <string>

#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttBSplineSurface.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/dgn/DgnException.h"
#include "platform/dgn/DgnFile.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

// The values of one element, by what its type carries.
void ReadValues(const dgn::IElement& e) {
  // Getters are called just for the types that carry their data. Other types fall through to the
  // default and still get the entity, solid and attribute reads below.
  switch (e.GetElementType()) {
    case dgn::kElementLine:
    case dgn::kElementLineString:
    case dgn::kElementShape:
    case dgn::kElementBSplinePole:
      // The points are dropped: the call matters for the decoding it does. The count comes from
      // the element itself, so the loop also checks that count against the stored points.
      for (UINT i = 0; i < e.GetPointCount(); ++i) e.GetPoint(i);
      break;
    case dgn::kElementArc: {
      dgn::GELA3 arc;
      e.GetArcData(arc);
      break;
    }
    case dgn::kElementBSplineWeight:
      for (UINT i = 0; i < e.GetWeightCount(); ++i) e.GetWeight(i);
      break;
    case dgn::kElementBSplineSurface: {
      // The calls take no size, so the buffers rely on the reader's own constants to be large
      // enough.
      BYTE uv[dgn::kUVDescriptionBytes];
      BYTE poleKnot[dgn::kPoleKnotDescriptionBytes];
      e.GetUVDescription(uv);
      e.GetPoleKnotDescription(poleKnot);
      break;
    }
    default:
      break;
  }
  // Asked of each element whatever its type; null means it is no entity. Every component is then
  // followed back to its parent.
  if (const dgn::IEntity* entity = e.AsEntity()) {
    for (UINT i = 0; i < entity->GetComponentCount(); ++i) entity->GetComponent(i)->GetParent();
  }
  if (const dgn::ISolid* solid = e.AsSolid()) {
    solid->GetSolidType();
    solid->GetElementAttribute();
  }
  e.GetLevel();
  e.GetColor();
  e.GetClass();
}

// The types that may build a closed boundary. B-spline poles carry points too but are left out, as
// they are no outline.
bool MakesEdges(UINT type) {
  return type == dgn::kElementLine || type == dgn::kElementLineString || type == dgn::kElementShape ||
         type == dgn::kElementArc;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  // Open takes a path and not a buffer, so the bytes go to disk first.
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".dgn");
  CString error;
  std::unique_ptr<dgn::IDgnFile> file = dgn::IDgnFile::Open(path.c_str(), &error);
  // A refused file is a normal outcome: Open gives null and the run ends here.
  if (!file) return 0;
  file->GetUnitFactor(0);
  CQzEttEdgeArray boundary;
  CQzEttEdgeArray loose;
  // These three live outside the loop because one outline may be spread over several elements, and
  // its progress has to last from one to the next.
  int started = 0;
  CVector first;
  CVector last;
  dgn::IEnumRecords records = file->GetRecords(0);
  while (dgn::IElement* e = records.Next()) {
    // Caught per element, so a damaged one ends just its own reading and the loop goes on with the
    // next record.
    try {
      ReadValues(*e);
      const UINT type = e->GetElementType();
      if (MakesEdges(type)) {
        // A result of 1 means that the outline has closed. It is then put in order and emptied,
        // and started goes back to 0, so the next outline begins afresh instead of growing on the
        // finished one.
        if (boundary.InsertDgnObject(type, e, started, first, last, 1.0, 1) == 1) {
          boundary.LinkArrange();
          boundary.RemoveAll();
          started = 0;
        }
      }
      // Every type goes in here, also those MakesEdges turns down, so the insert has to cope with
      // elements that give no edges.
      loose.InsertDgnObject(type, e, started, first, last, 1000.0, 0);
    } catch (dgn::CDgnException* x) {
      // The exception is thrown as a pointer, so the handler must release it or each damaged
      // element would leak one.
      x->Delete();
    }
  }
  loose.RemoveDuplicatedMember();
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  const std::string path = qzfuzz::WriteScratchFile(nullptr, 0, ".dgn");
  // Fills a new design file, saves it and reads the bytes back as a seed. All seeds share one
  // scratch path, so the bytes must be read before the next save overwrites them. A save that
  // fails adds no seed.
  auto save = [&](const char* name, const std::function<void(dgn::IDgnFile&)>& fill) {
    dgn::IDgnFile file;
    fill(file);
    CString error;
    if (file.Save(path.c_str(), &error)) out.Add(name, qzfuzz::ReadWholeFile(path));
  };

  // A face with a round corner as loose lines and arcs, then as one shape.
  CQzEttFace face;
  // The edges run head to tail and end at the origin again. In the second, (1, 0.5, 0) is 0.5 from
  // both ends and so is the centre of a half circle.
  face.m_arrBoundary.Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  face.m_arrBoundary.Add(CQzEttEdge(CVector(1, 0, 0), CVector(1, 1, 0), CVector(1, 0.5, 0), CVector(0, 0, 1), 0));
  face.m_arrBoundary.Add(CQzEttEdge(CVector(1, 1, 0), CVector(0, 1, 0), 0));
  face.m_arrBoundary.Add(CQzEttEdge(CVector(0, 1, 0), CVector(0, 0, 0), 0));
  save("face-edges", [&](dgn::IDgnFile& f) { face.CreateDGN(&f, 0, 1, nullptr); });
  face.m_bDgnShape = 1;
  save("face-shape", [&](dgn::IDgnFile& f) { face.CreateDGN(&f, 0, 2, nullptr); });
  CQzEttFace square;
  square.SetRectangle(CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 2, 0), CVector(0, 2, 0));
  square.m_bDgnShape = 1;
  save("face-square", [&](dgn::IDgnFile& f) { square.CreateDGN(&f, 0, 3, nullptr); });

  // A solid of faces, a plate, an extruded outline and a B-spline surface.
  CQzEttSolid box(BRepPrimAPI_MakeBox(100.0, 200.0, 300.0).Shape(), 1);
  save("solid", [&](dgn::IDgnFile& f) { box.CreateDGN(&f, 0, 4); });
  CQzEttPlate plate(&qzfuzz::Model());
  CVectorArray outline;
  // Four corners without the first repeated; the plate and the extrusion both use this outline.
  for (CVector p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)}) outline.Add(p);
  plate.SetArray(outline, 0.01, 0);
  save("plate", [&](dgn::IDgnFile& f) { plate.CreateDGN(&f, 0, 5); });
  save("extrude", [&](dgn::IDgnFile& f) {
    qzfuzz::Model().InsertDGN_Extrude(&f, 0, 6, outline, CVector(0, 0, 1), 0.5);
  });
  CQzEttBSplineSurface surface;
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 3; ++i) {
      // Two rows of three poles: row 1 with i = 2 gives (2, 1, 0.2). Each pole gets one weight at
      // the same index, so the two lists must grow together.
      surface.m_arrPole[row].Add(CVector(i, row, 0.1 * i));
      surface.m_arrWeight[row].Add(new double(1.0));
    }
  }
  save("bspline-surface", [&](dgn::IDgnFile& f) { surface.CreateDGN(&f, 0, 7); });
  // Nothing is filled in, so this seed is what Save writes for a file without added elements.
  save("empty", [](dgn::IDgnFile&) {});
}
