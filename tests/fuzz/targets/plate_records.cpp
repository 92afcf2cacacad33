// The plate entity record: three outlines, corner treatments, exchange
// values and the plate's hole records, read into the model as the document
// reads an entity; then the derived data a view rebuilds before it draws
// (the working outlines, the pruned holes, the edge loop) and the plate's
// plan measures and picking, which must all stay within what was read.
#include <iterator>

#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttPlate.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

void LoadPlate(CArchive& ar) {
  CQzEttPlate plate(&qzfuzz::Model());
  plate.Serialize(ar);
  plate.InitAfterSerialize();
  CCubeRange range;
  plate.GetRange(range);
  plate.RegenVertex();
  plate.ModifyHoleArr();
  CQzEttEdgeArray edges;
  plate.GetEdgeArray(edges);
  double width = 0.0;
  double height = 0.0;
  plate.GetArea(width, height);
  plate.GetNetArea();
  QzPolygonArray polygons;
  plate.GetPolygonArray(polygons, 0);
  QzLinePairArray lines;
  plate.GetBoundLineArray(lines, 0);
  CVector pick;
  plate.GetPickPoint(CVector(0.5, 0.5, 10), CVector(0, 0, -1), pick);
  qzfuzz::StoreWith([&](CArchive& out) { plate.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"plate", LoadPlate},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CVectorArray base;
  for (CVector p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 0.6, 0), CVector(0.4, 1, 0), CVector(0, 1, 0)}) {
    base.Add(p);
  }
  CQzEttPlate plain(&qzfuzz::Model());
  plain.SetArray(base, 0.012, 0);
  plain.m_sName = "PL-12";
  plain.m_sGrade = "SS400";
  plain.m_sAttr7 = "STEEL";
  out.Add("plate", qzfuzz::RecordSeed(0, [&](CArchive& ar) { plain.Serialize(ar); }));

  // Every corner treatment, and a round and a slotted hole.
  CQzEttPlate treated(&qzfuzz::Model());
  treated.SetArray(base, 0.02, 1);
  treated.SetAttribType(1, qz::PlateCorner::CHAMFER);
  treated.SetAttribValue(1, 0.05, 0, 0, 0);
  treated.SetAttribType(2, qz::PlateCorner::FILLET);
  treated.SetAttribValue(2, 0.08, 0, 0, 0);
  treated.SetAttribType(3, qz::PlateCorner::SCALLOP);
  treated.SetAttribValue(3, 0.03, 0, 0, 0);
  CQzHole round;
  round.SetCircleHole(CVector(0.3, 0.3, 0), CVector(0, 0, 1), 0.011);
  CQzHole slot;
  slot.SetExpansionCircleHole(CVector(0.6, 0.3, 0), CVector(0, 0, 1), CVector(1, 0, 0), 0.011, 0.04);
  treated.m_arrPlateHole.Add(round);
  treated.m_arrPlateHole.Add(slot);
  treated.m_bSlottedHole = 1;
  treated.m_vSlotDirection = CVector(1, 0, 0);
  treated.m_dSlotLength = 0.04;
  out.Add("plate-treated", qzfuzz::RecordSeed(0, [&](CArchive& ar) { treated.Serialize(ar); }));

  out.Add("plate-empty", qzfuzz::RecordSeed(0, [](CArchive& ar) { CQzEttPlate().Serialize(ar); }));
}
