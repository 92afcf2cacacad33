// The auxiliary entity records: analysis nodes, snap and link nodes, survey
// points, box ranges, reference lines and welds, each read into the model as
// the document reads an entity.
#include <iterator>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/auxiliary/QzEttRange.h"
#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/auxiliary/QzEttWeld.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

using qzfuzz::LoadEntity;

// The position in this table is the kind byte of the input, and the numbers given to RecordSeed
// below must match it. Inserting or reordering rows would make stored inputs load as another kind.
// Even a row added at the end changes the modulo: byte 7 now wraps to the joint, but would pick
// the new row.
const qzfuzz::RecordKind kKinds[] = {
    {"joint", LoadEntity<CQzEttJoint>},         {"osnap-node", LoadEntity<CQzEttOsnapNode>},
    {"link-node", LoadEntity<CQzEttLinkNode>},  {"tin", LoadEntity<CQzEttTin>},
    {"range", LoadEntity<CQzEttRange>},         {"ref-line", LoadEntity<CQzEttRefLine>},
    {"weld", LoadEntity<CQzEttWeld>},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

// Each seed is stored by the entity's own Serialize, so the seeds follow the record layout when it
// changes.
QZ_FUZZ_SEEDS(out) {
  CQzEttJoint joint(12, CVector(1, 2, 3));
  joint.SetSupportType(3, "111000");
  out.Add("joint", qzfuzz::RecordSeed(0, [&](CArchive& ar) { joint.Serialize(ar); }));
  CQzEttOsnapNode snap(2, CVector(4, 5, 6));
  out.Add("osnap-node", qzfuzz::RecordSeed(1, [&](CArchive& ar) { snap.Serialize(ar); }));
  CQzEttLinkNode link(3, CVector(-1, 0, 2.5));
  out.Add("link-node", qzfuzz::RecordSeed(2, [&](CArchive& ar) { link.Serialize(ar); }));
  CQzEttTin survey(4, CVector(100.25, 200.5, 12.75));
  // These coordinates are exact in binary, so storing and loading them brings in no rounding.
  out.Add("tin", qzfuzz::RecordSeed(3, [&](CArchive& ar) { survey.Serialize(ar); }));

  CQzEttRange range(&qzfuzz::Model());
  // The box reaches one unit past the shared model's square on each side, from -1 to 7 around
  // corners at 0 and 6.
  range.SetRange(CVector(-1, -1, 0), CVector(7, 7, 3));
  range.m_strName = "Zone A";
  range.m_strData = "\xB1\xB8\xBF\xAA";  // code page 949 text
  // Two entries, so that the stored array has more than one element to read back.
  range.m_arrUniqId.Add(0x11110001u);
  range.m_arrUniqId.Add(0x11110002u);
  out.Add("range", qzfuzz::RecordSeed(4, [&](CArchive& ar) { range.Serialize(ar); }));

  CQzEttRefLine line;
  line.m_nCentred = 1;
  // Runs along one side of the shared model's square, from the position of node 0 to that of node
  // 3.
  line.m_vecStart = CVector(0, 0, 0);
  line.m_vecEnd = CVector(0, 6, 0);
  line.m_dExtension = 0.5;
  out.Add("ref-line", qzfuzz::RecordSeed(5, [&](CArchive& ar) { line.Serialize(ar); }));

  CQzEttWeld weld;
  weld.m_hPart1 = 0x11110001u;
  weld.m_hPart2 = 0x11110002u;
  weld.m_nType1 = 1;
  weld.m_nType2 = 2;
  weld.m_nType3 = 3;
  // Two points make one segment, 0.3 long in y.
  weld.m_arrWeldLine.Add(CVector(0, 0, 0));
  weld.m_arrWeldLine.Add(CVector(0, 0.3, 0));
  out.Add("weld", qzfuzz::RecordSeed(6, [&](CArchive& ar) { weld.Serialize(ar); }));
}
