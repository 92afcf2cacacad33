// The reinforcing bar records: a bar with its two runs of pieces, and a
// bundle of bars, each read into the model as the document reads an
// entity; a loaded bar is picked and tested for clashes against itself.
#include <iterator>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/auxiliary/QzEttRebarBundle.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

void LoadRebar(CArchive& ar) {
  CQzEttRebar bar(&qzfuzz::Model());
  bar.Serialize(ar);
  bar.InitAfterSerialize();
  CCubeRange range;
  bar.GetRange(range);
  CVector nearest;
  bar.GetPickPoint(CVector(0, 0, 10), CVector(0, 0, -1), nearest);
  CQzEttRebar other(&bar);
  double gap = 1.0;
  bar.CrashCheck(&other, 0.001, &gap);
  bar.GetTooltipPropInfoTable();
  qzfuzz::StoreWith([&](CArchive& out) { bar.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"rebar", LoadRebar},
    {"rebar-bundle", qzfuzz::LoadEntity<CQzEttRebarBundle>},
};

CQzGeoCurveArray Hook() {
  CQzGeoCurveArray pieces;
  CQzGeoCurve leg;
  leg.SetEdge(CVector(0, 0, 0), CVector(2, 0, 0), 0);
  CQzGeoCurve bend;
  bend.SetEdge(CVector(2, 0, 0), CVector(2.1, 0.1, 0), CVector(2, 0.1, 0), 1);
  CQzGeoCurve tail;
  tail.SetEdge(CVector(2.1, 0.1, 0), CVector(2.1, 0.5, 0), 0);
  pieces.Add(leg);
  pieces.Add(bend);
  pieces.Add(tail);
  return pieces;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzGeoCurveArray first = Hook();
  CQzGeoCurveArray second = Hook();
  second.Move(CVector(0, 0, 0.2));
  CQzEttRebar bar(&first, &second);
  bar.m_nGroupIndex = 2;
  bar.m_dDia = 0.025;
  bar.m_strName = "D25";
  bar.SetRebarTypeByString("Cylinder");
  out.Add("rebar", qzfuzz::RecordSeed(0, [&](CArchive& ar) { bar.Serialize(ar); }));

  CQzEttRebarBundle bundle;
  CQzEttRebar* one = new CQzEttRebar(&first);
  one->m_dDia = 0.019;
  bundle.m_arrRebar.Add(one);
  bundle.m_arrRebar.Add(new CQzEttRebar(&second));
  out.Add("rebar-bundle", qzfuzz::RecordSeed(1, [&](CArchive& ar) { bundle.Serialize(ar); }));
}
