// The records of members and plates: sections, the pipe, pipe-end and
// manhole records, curves and curve arrays, holes and hole lists.
#include <iterator>
#include <memory>
#include <string>

#include "frame/member/QzGeoCurve.h"
#include "frame/member/QzGeoCurveArray.h"
#include "frame/member/QzSection.h"
#include "frame/member/QzSectionPipe.h"
#include "frame/plate/QzHole.h"
#include "frame/plate/QzHoleArray.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

using qzfuzz::LoadAndStore;

// Each input goes to LoadRecord with this table, which pairs a kind's name with the LoadAndStore
// instance for one class, so all the kinds share one load-and-store path. The seeds are records
// serialised from objects built by hand. The number given to RecordSeed is the row's position
// here, from 0 for section to 7 for hole-array, so inserting or moving a row means renumbering the
// seeds it shifts.
const qzfuzz::RecordKind kKinds[] = {
    {"section", LoadAndStore<CQzSection>},
    {"pipe", LoadAndStore<CQzSectionPipe>},
    {"pipe-end", LoadAndStore<CQzSectionPipeEnd>},
    {"manhole", LoadAndStore<CQzSectionManhole>},
    {"curve", LoadAndStore<CQzGeoCurve>},
    {"curve-array", LoadAndStore<CQzGeoCurveArray>},
    {"hole", LoadAndStore<CQzHole>},
    {"hole-array", LoadAndStore<CQzHoleArray>},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzSection h;
  h.SetSectionType(SECTION_HB);
  h.SetNameAll("H-300x300x10x15");
  h.SetPropCode("SS400");
  // The first four values repeat the sizes spelled in the name, 300x300x10x15; 18 and 0 are given
  // only here.
  h.SetSectionPropValue(300, 300, 10, 15, 18, 0);
  out.Add("section-h", qzfuzz::RecordSeed(0, [&](CArchive& ar) { h.Serialize(ar); }));
  CQzSection user;
  user.SetSectionType(SECTION_USER);
  user.SetNameAll("USER-1");
  // Both user lists repeat their first point at the end. The first list is a triangle 100 by 50;
  // the second runs from (10, 10) to (20, 10) and back, so it encloses no area.
  for (CVector v : {CVector(0, 0, 0), CVector(100, 0, 0), CVector(100, 50, 0), CVector(0, 0, 0)}) user.m_vArrUser1.Add(v);
  for (CVector v : {CVector(10, 10, 0), CVector(20, 10, 0), CVector(10, 10, 0)}) user.m_vArrUser2.Add(v);
  out.Add("section-user", qzfuzz::RecordSeed(0, [&](CArchive& ar) { user.Serialize(ar); }));

  CQzSectionPipe pipe;
  pipe.m_nKind = 1;
  pipe.m_bDitchEnd = 1;
  // Slot i gets 100 * (i + 1), so the values run 100, 200, 300 and none is zero, while the
  // pipe-end and manhole loops leave 0 in slot 0.
  for (int i = 0; i < CQzSectionPipe::VALUE_COUNT; ++i) pipe.m_dValue[i] = 100.0 * (i + 1);
  out.Add("pipe", qzfuzz::RecordSeed(1, [&](CArchive& ar) { pipe.Serialize(ar); }));
  CQzSectionPipeEnd end;
  end.m_strName = "END-1";
  end.m_strShape = "ROUND";
  for (int i = 0; i < CQzSectionPipeEnd::VALUE_COUNT; ++i) end.m_dValue[i] = 0.5 * i;
  out.Add("pipe-end", qzfuzz::RecordSeed(2, [&](CArchive& ar) { end.Serialize(ar); }));
  CQzSectionManhole manhole;
  manhole.m_strName = "MH-1";
  for (int i = 0; i < CQzSectionManhole::VALUE_COUNT; ++i) manhole.m_dValue[i] = 10.0 * i;
  manhole.m_nExtra2 = 3;
  out.Add("manhole", qzfuzz::RecordSeed(3, [&](CArchive& ar) { manhole.Serialize(ar); }));

  CQzGeoCurve line;
  line.SetEdge(CVector(0, 0, 0), CVector(1000, 0, 0), 0);
  CQzGeoCurve arc;
  // Starts at (1000, 0, 0), where the line ends; the third point is midway between the other two,
  // 500 from each.
  arc.SetEdge(CVector(1000, 0, 0), CVector(1000, 1000, 0), CVector(1000, 500, 0), 1);
  arc.m_strInfo = "arc";
  CQzGeoCurve ellipse;
  ellipse.SetEdge(CVector(0, 0, 0), CVector(0, 0, 0), CVector(0, 100, 0), 100, 50, 0);
  out.Add("curve-line", qzfuzz::RecordSeed(4, [&](CArchive& ar) { line.Serialize(ar); }));
  out.Add("curve-arc", qzfuzz::RecordSeed(4, [&](CArchive& ar) { arc.Serialize(ar); }));
  out.Add("curve-ellipse", qzfuzz::RecordSeed(4, [&](CArchive& ar) { ellipse.Serialize(ar); }));
  CQzGeoCurveArray curves;
  curves.Add(line);
  curves.Add(arc);
  // The points given for the ellipse do not touch the arc's end at (1000, 1000, 0), so the list is
  // not one continuous path.
  curves.Add(ellipse);
  out.Add("curve-array", qzfuzz::RecordSeed(5, [&](CArchive& ar) { curves.Serialize(ar); }));

  CQzHole circle;
  circle.SetCircleHole(CVector(50, 50, 0), CVector(0, 0, 1), 11);
  circle.m_sName = "M20";
  CQzHole slot;
  slot.SetExpansionCircleHole(CVector(150, 50, 0), CVector(0, 0, 1), CVector(1, 0, 0), 11, 40);
  out.Add("hole-circle", qzfuzz::RecordSeed(6, [&](CArchive& ar) { circle.Serialize(ar); }));
  out.Add("hole-slot", qzfuzz::RecordSeed(6, [&](CArchive& ar) { slot.Serialize(ar); }));
  CQzHoleArray holes;
  holes.Add(circle);
  holes.Add(slot);
  out.Add("hole-array", qzfuzz::RecordSeed(7, [&](CArchive& ar) { holes.Serialize(ar); }));
}
