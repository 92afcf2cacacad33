// The bolt group's record, read into the model as the document reads an
// entity.
#include <iterator>

#include "frame/component/QzEttBolts.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

const qzfuzz::RecordKind kKinds[] = {{"bolts", qzfuzz::LoadEntity<CQzEttBolts>}};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzEttBolts bolts;
  bolts.m_vecNormal = CVector(0, 0, 1);
  bolts.SetDiaBolt(0.02);
  bolts.m_dLengthBolt = 0.1;
  bolts.m_dLengthNut = 0.05;
  bolts.m_strGrade = "HSB";
  bolts.m_arrPosBolt.Add(CVector(1, 2, 3));
  bolts.m_arrPosBolt.Add(CVector(1.1, 2, 3));
  out.Add("bolts", qzfuzz::RecordSeed(0, [&](CArchive& ar) { bolts.Serialize(ar); }));
}
