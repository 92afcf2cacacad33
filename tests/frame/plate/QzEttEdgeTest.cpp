// The edge entity and the edge array: construction, chain ordering,
// duplicates, records against hand-written fixtures, the wire, and the
// edge's display list.
#include "frame/plate/QzEttEdgeArray.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Wire.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "support/EntityRecordBytes.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"
#include "platform/afx/ArchiveException.h"
#include "support/CatchException.h"
#include "support/ExpectVector.h"

namespace {

using qztest::RecordBytes;

// The sine and cosine of 45 degrees: the midpoint of a unit quarter arc lies this far from the
// centre along each axis.
const double kR2 = std::sqrt(0.5);

using qztest::ExpectNear;

TEST(QzEttEdge, ConstructionAndSetters) {
  const CQzEttEdge line(CVector(1, 2, 3), CVector(4, 5, 6), 7);
  EXPECT_EQ(line.m_nEttType, ENT_EDGE);
  EXPECT_EQ(line.m_nIndex, -1);
  EXPECT_EQ(line.m_nTag, 7);
  EXPECT_EQ(line.m_Curve.m_nType, CQzGeoCurve::LINE);
  EXPECT_STREQ(line.GetRuntimeClass()->m_lpszClassName, "CQzEttEdge");

  // A zero normal comes from (start - centre) × (end - centre).
  const CQzEttEdge arc(CVector(1, 0, 0), CVector(0, 1, 0), CVector(), CVector(), 0);
  EXPECT_EQ(arc.m_Curve.m_nType, CQzGeoCurve::ARC);
  EXPECT_TRUE(arc.m_Curve.m_vNormal == CVector(0, 0, 1));
  // With the ends swapped the cross product is (0, 1, 0) × (1, 0, 0) = (0, 0, -1), so both edges
  // describe the same short quarter, run in opposite directions.
  const CQzEttEdge cw(CVector(0, 1, 0), CVector(1, 0, 0), CVector(), CVector(), 0);
  EXPECT_TRUE(cw.m_Curve.m_vNormal == CVector(0, 0, -1));

  const CQzEttEdge ellipse(CVector(2, 0, 0), CVector(0, 1, 0), CVector(), 2.0, 1.0, 0);
  EXPECT_EQ(ellipse.m_Curve.m_nType, CQzGeoCurve::ELLIPSE);
  EXPECT_EQ(ellipse.m_Curve.m_dMinorRadius, 1.0);

  // operator= takes curve, tag and index; SetEdge goes back through Init.
  CQzEttEdge e;
  CQzEttEdge src(CVector(), CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, -1), 3);
  // A value other than the default -1, so that the assignment below is seen to carry the index.
  src.m_nIndex = 12;
  e = src;
  EXPECT_EQ(e.m_nIndex, 12);
  EXPECT_EQ(e.m_nTag, 3);
  EXPECT_TRUE(e == src);
  e.SetEdge(CVector(), CVector(1, 0, 0), CVector(0, 1, 0), 5);
  EXPECT_EQ(e.m_nIndex, -1);
  EXPECT_EQ(e.m_nTag, 5);
  // The edge still held (0, 0, -1) from src, so the old normal does not survive SetEdge.
  EXPECT_TRUE(e.m_Curve.m_vNormal == CVector(0, 0, 1)) << "the arc form takes the normal (0, 0, 1)";
  e.SetEdge(CVector(), CVector(2, 0, 0), CVector(1, 0, 0), 1.0, 0.5, 0);
  EXPECT_EQ(e.m_Curve.m_nType, CQzGeoCurve::ELLIPSE);

  // Reverse keeps the arc: ends swapped, normal negated, direction flag kept.
  CQzEttEdge r(CVector(1, 0, 0), CVector(0, 1, 0), CVector(), CVector(0, 0, 1), 0);
  // Taken before the reversal as the measure of "same arc". Swapping the ends without negating the
  // normal would select the other three quarters of the circle, whose midpoint lies on the
  // opposite side of the centre.
  const CVector mid = r.m_Curve.GetVecMidDir();
  r.Reverse();
  EXPECT_TRUE(r.m_Curve.m_vStt == CVector(0, 1, 0));
  EXPECT_TRUE(r.m_Curve.m_vNormal == CVector(0, 0, -1));
  EXPECT_EQ(r.m_Curve.m_bDirection, 0);
  ExpectNear(r.m_Curve.GetVecMidDir(), mid);

  // Moves and turns go to the curve.
  r.Move(CVector(0, 0, 2));
  EXPECT_TRUE(r.m_Curve.m_vCen == CVector(0, 0, 2));
  // CDPoint carries the cosine and sine of the angle, so (0, 1) is a quarter turn. About x it
  // takes the centre (0, 0, 2) to (0, -2, 0) and the normal (0, 0, -1) to (0, 1, 0).
  r.Rotate(CVector(), CVector(1, 0, 0), CDPoint(0, 1));
  ExpectNear(r.m_Curve.m_vCen, CVector(0, -2, 0));
  ExpectNear(r.m_Curve.m_vNormal, CVector(0, 1, 0));
}

TEST(QzEttEdge, RangeHoldsTheEndsOnly) {
  // A half circle from (-1, 0, 0) to (1, 0, 0): its bulge is left out.
  CQzEttEdge half(CVector(-1, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1), 0);
  CCubeRange range;
  half.GetRange(range);
  // Counter-clockwise about +z the arc passes through (0, -1, 0), yet y stays 0 because both ends
  // have y = 0. Callers cannot take this range as a bound on a curved edge.
  EXPECT_EQ(range.m_vMin.y, 0.0);
  EXPECT_EQ(range.m_vMax.y, 0.0);
  EXPECT_EQ(range.m_vMin.x, -1.0);
  EXPECT_EQ(range.m_vMax.x, 1.0);
}

// Straight edges as (start, end) pairs.
struct Seg {
  CVector a;
  CVector b;
};

CQzEttEdgeArray Edges(const std::vector<Seg>& segs) {
  CQzEttEdgeArray arr;
  for (const Seg& s : segs) arr.Add(CQzEttEdge(s.a, s.b, 0));
  return arr;
}

// Reads back the ends alone; normals, tags and indices are not part of the comparison.
std::vector<Seg> Segs(const CQzEttEdgeArray& arr) {
  std::vector<Seg> out;
  for (INT_PTR i = 0; i < arr.GetSize(); ++i) out.push_back({arr.GetAt(i).m_Curve.m_vStt, arr.GetAt(i).m_Curve.m_vEnd});
  return out;
}

std::string Text(const std::vector<Seg>& segs) {
  std::string s;
  for (const Seg& g : segs) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "(%g,%g,%g)->(%g,%g,%g) ", g.a.x, g.a.y, g.a.z, g.b.x, g.b.y, g.b.z);
    s += buf;
  }
  return s;
}

// A to D are the corners of a unit square; F and G carry the side from A to B on along x.
const CVector A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(0, 1, 0), F(2, 0, 0), G(3, 0, 0);

struct LinkCase {
  const char* name;
  std::vector<Seg> input;
  // 1 when every edge joined the chain, 0 when at least one was left over.
  int result;
  std::vector<Seg> after;  // the chain, or the edges never linked
};

// LinkArrange starts from the edge at index 0 and extends the chain at its end only. At each step
// the lowest remaining index that touches the end is taken, whether by its start or by its end; in
// the latter case it is turned round. On success the array holds the ordered chain. On failure it
// holds just the edges that were never linked, so the linked part is gone from it and a caller who
// still needs it has to keep a copy.
TEST(QzEttEdgeArray, LinkArrangeCases) {
  // In the scrambled case the chain stands at B after the first edge, takes (C, B) reversed, then
  // (D, C) reversed, then (A, D) reversed, and ends at A. In the open run that begins with (B, F),
  // the chain goes on to G, and (A, B) stays behind because nothing is added in front of the first
  // edge. The gap limit is inclusive, and the expected chain keeps a gap of 0.00001 as given. In
  // the last case the chain closes at A, which (B, D) does not touch.
  const std::vector<LinkCase> cases = {
      {"one edge", {{A, B}}, 1, {{A, B}}},
      {"scrambled and partly reversed", {{A, B}, {D, C}, {C, B}, {A, D}}, 1, {{A, B}, {B, C}, {C, D}, {D, A}}},
      {"first edge in the middle of an open run", {{B, F}, {A, B}, {F, G}}, 0, {{A, B}}},
      {"an open run links", {{A, B}, {F, G}, {B, F}}, 1, {{A, B}, {B, F}, {F, G}}},
      {"exactly 0.00001 apart links", {{CVector(-1, 0, 0), A}, {CVector(0, 0.00001, 0), B}}, 1,
       {{CVector(-1, 0, 0), A}, {CVector(0, 0.00001, 0), B}}},
      {"0.0000101 apart does not", {{CVector(-1, 0, 0), A}, {CVector(0, 0, 0.0000101), B}}, 0,
       {{CVector(0, 0, 0.0000101), B}}},
      {"the lower index wins", {{A, B}, {B, C}, {B, D}}, 0, {{B, D}}},
      {"a start match beats a later end match", {{A, B}, {B, C}, {D, B}}, 0, {{D, B}}},
      {"an earlier end match beats a later start match", {{A, B}, {D, B}, {B, C}}, 0, {{B, C}}},
      {"a branch cannot come back", {{A, B}, {B, C}, {C, A}, {B, D}}, 0, {{B, D}}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQzEttEdgeArray arr = Edges(c.input);
    EXPECT_EQ(arr.LinkArrange(), c.result);
    const std::vector<Seg> got = Segs(arr);
    // The sizes must agree before the loop, which indexes both lists with the same counter; a
    // mismatch ends the test here.
    ASSERT_EQ(got.size(), c.after.size()) << Text(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_TRUE(got[i].a == c.after[i].a && got[i].b == c.after[i].b) << Text(got);
    }
  }
  CQzEttEdgeArray empty;
  // An empty array answers 0, the same as a chain that could not be completed.
  EXPECT_EQ(empty.LinkArrange(), 0);
  EXPECT_EQ(empty.GetSize(), 0);
}

TEST(QzEttEdgeArray, LinkArrangeKeepsAReversedArcTheSameArc) {
  // A quarter arc stored clockwise-about-z from (2, 1, 0) to (1, 0, 0),
  // that is counter-clockwise about (0, 0, -1), meets the line's end by its end.
  CQzEttEdgeArray arr;
  arr.Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  arr.Add(CQzEttEdge(CVector(2, 1, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 0, -1), 0));
  // The reversal must not change which part of the circle is drawn, so the midpoint is kept for
  // comparison.
  const CVector midBefore = arr.GetAt(1).m_Curve.GetVecMidDir();
  ASSERT_EQ(arr.LinkArrange(), 1);
  const CQzGeoCurve arc = arr.GetAt(1).m_Curve;
  EXPECT_TRUE(arc.m_vStt == CVector(1, 0, 0));
  EXPECT_TRUE(arc.m_vEnd == CVector(2, 1, 0));
  EXPECT_TRUE(arc.m_vNormal == CVector(0, 0, 1));
  // This differs from CQzEttEdge::Reverse, which leaves the flag at 0: here the flag changes
  // together with the ends and the normal.
  EXPECT_EQ(arc.m_bDirection, 1) << "the curve's reversal toggles the direction flag";
  // About the centre (1, 1, 0) the arc runs from -90 to 0 degrees, so its middle is at -45
  // degrees: one kR2 to the right of the centre and one below it.
  ExpectNear(arc.GetVecMidDir(), CVector(1 + kR2, 1 - kR2, 0));
  ExpectNear(arc.GetVecMidDir(), midBefore);
  // A quarter of the unit circle is pi / 2 long; the complement would be 3 pi / 2.
  EXPECT_NEAR(arc.GetLength(), M_PI / 2, 1e-12) << "not the complement";
  EXPECT_EQ(arr.GetAt(0).m_Curve.m_bDirection, 0);
}

TEST(QzEttEdgeArray, CopiesDuplicatesAndTransforms) {
  CQzEttEdgeArray arr = Edges({{A, B}, {A, B}, {B, A}, {B, C}, {A, B}});
  // Keeps the first of equal edges and the order of the rest: of the five, the second and the last
  // (A, B) go. Direction counts, so (B, A) is no duplicate of (A, B).
  arr.RemoveDuplicatedMember();
  const std::vector<Seg> kept = Segs(arr);
  ASSERT_EQ(kept.size(), 3u) << "an edge and its reversed twin both stay";
  EXPECT_TRUE(kept[0].a == A && kept[1].a == B && kept[2].b == C);

  // Adding or assigning the array to itself changes nothing.
  arr += arr;
  EXPECT_EQ(arr.GetSize(), 3);
  // Assigning through a reference still reaches the same object; an operator= that emptied its
  // target before copying would lose the edges here.
  CQzEttEdgeArray& alias = arr;
  arr = alias;
  EXPECT_EQ(arr.GetSize(), 3);
  CQzEttEdgeArray other = Edges({{C, D}});
  arr += other;
  EXPECT_EQ(arr.GetSize(), 4);

  // Insertions store copies; GetAt hands out a copy, ElementAt the edge itself.
  CQzEttEdge mine(A, D, 0);
  arr.Add(mine);
  mine.m_Curve.m_vEnd = G;
  EXPECT_TRUE(arr.GetAt(4).m_Curve.m_vEnd == D);
  // This changes a temporary that is dropped at once, so edits meant to last have to go through
  // ElementAt.
  arr.GetAt(4).m_Curve.m_vEnd = G;
  EXPECT_TRUE(arr.GetAt(4).m_Curve.m_vEnd == D);
  arr.ElementAt(4)->m_Curve.m_vEnd = G;
  EXPECT_TRUE(arr.GetAt(4).m_Curve.m_vEnd == G);

  arr.Move(CVector(0, 0, 1));
  EXPECT_TRUE(arr.GetAt(0).m_Curve.m_vStt == CVector(0, 0, 1));
  // The move has already raised the edge to z = 1, so the quarter turn about z takes its end from
  // (1, 0, 1) to (0, 1, 1).
  arr.Rotate(CVector(), CVector(0, 0, 1), CDPoint(0, 1));
  ExpectNear(arr.GetAt(0).m_Curve.m_vEnd, CVector(0, 1, 1));
  EXPECT_STREQ(arr.GetRuntimeClass()->m_lpszClassName, "CQzEttEdgeArray");
}

TEST(QzEttEdgeArray, WireOfTheEdges) {
  CQzEttEdgeArray arr = Edges({{A, B}, {B, C}});
  arr.Add(CQzEttEdge(C, A, CVector(0.5, 0.5, 0), CVector(0, 0, 1), 0));
  const TopoDS_Wire wire = arr.GetTopoDS_Wire();
  EXPECT_TRUE(BRepCheck_Analyzer(wire).IsValid());
  // For linear properties the mass is the length of the wire, which shows that each edge went in
  // once and that the arc took the intended half.
  GProp_GProps props;
  BRepGProp::LinearProperties(wire, props);
  // The half circle about (0.5, 0.5, 0) has the radius kR2, hence the length pi times kR2.
  EXPECT_NEAR(props.Mass(), 2.0 + M_PI * kR2, 1e-9);  // two sides and a half circle through C and A

  // An elliptic arc with the minor radius above the major one cannot be built.
  CQzEttEdgeArray bad;
  bad.Add(CQzEttEdge(CVector(1, 0, 0), CVector(0, 2, 0), CVector(), 1.0, 2.0, 0));
  // The geometry library's exception passes through GetTopoDS_Wire, so callers must be ready to
  // catch Standard_Failure.
  EXPECT_THROW(bad.GetTopoDS_Wire(), Standard_Failure);
}

// The fixture of one edge record: an arc to (0, 1, 0) about the origin.
RecordBytes& EdgeRecord(RecordBytes& r, int index, CVector stt, unsigned handle = 0) {
  // The index is written twice, once in the entity base and once as the last number after the
  // curve. Only the start varies between records; with the end and the centre fixed, it has to lie
  // on the unit circle for the arc to be consistent.
  qztest::EntityBase(r, ENT_EDGE, index, handle);
  qztest::CurveRecord(r, 1, stt, CVector(0, 1, 0), CVector(), CVector(0, 0, 1));
  return r.Put(0).Put(index);
}

TEST(QzEttEdge, RecordAgainstFixture) {
  RecordBytes fixture;
  EdgeRecord(fixture, 7, CVector(1, 0, 0), 0x11110027u);
  CQzEttEdge e;
  // Set before loading, so that a load that touched the tag would be noticed.
  e.m_nTag = 9;
  EXPECT_EQ(qztest::LoadBytes(e, fixture.b), 0u);
  EXPECT_EQ(e.m_nIndex, 7);
  EXPECT_EQ(e.m_nHandle, 0x11110027u);
  EXPECT_EQ(e.m_Curve.m_nType, CQzGeoCurve::ARC);
  EXPECT_TRUE(e.m_Curve.m_vStt == CVector(1, 0, 0));
  EXPECT_TRUE(e.m_vDrawColor == CVector(0.25, 0.5, 0.75));
  EXPECT_EQ(e.m_nTag, 9) << "the tag is not stored";
  EXPECT_EQ(qztest::StoreBytes(e), fixture.b);
}

TEST(QzEttEdgeArray, RecordAgainstFixture) {
  RecordBytes fixture;
  // The array's record is the edge count followed by that many edge records, with nothing in
  // between.
  fixture.Put(2);
  EdgeRecord(fixture, 3, CVector(1, 0, 0));
  EdgeRecord(fixture, 4, CVector(-1, 0, 0));
  CQzEttEdgeArray arr;
  EXPECT_EQ(qztest::LoadBytes(arr, fixture.b), 0u);
  ASSERT_EQ(arr.GetSize(), 2);
  // The records are read into one temporary edge and assigned, which
  // carries no identity: a stored handle does not reach the element.
  RecordBytes withHandle;
  withHandle.Put(1);
  EdgeRecord(withHandle, 3, CVector(1, 0, 0), 0x11110099u);
  CQzEttEdgeArray handled;
  EXPECT_EQ(qztest::LoadBytes(handled, withHandle.b), 0u);
  EXPECT_EQ(handled.GetAt(0).m_nHandle, 0u);
  EXPECT_EQ(arr.GetAt(0).m_nIndex, 3);
  EXPECT_TRUE(arr.GetAt(1).m_Curve.m_vStt == CVector(-1, 0, 0));
  // This round trip holds because both records were written with handle 0; a stored handle would
  // be dropped on loading and the bytes would differ.
  EXPECT_EQ(qztest::StoreBytes(arr), fixture.b);

  // Fewer edges stored: the surplus goes from the end, the first edge is
  // the same object, read anew.
  CQzEttEdgeArray three = Edges({{A, B}, {B, C}, {C, D}});
  // Kept to compare identity after the load. Pointers to edges that remain stay valid, while those
  // to edges removed from the end must not be used again.
  CQzEttEdge* first = three.ElementAt(0);
  RecordBytes one;
  one.Put(1);
  EdgeRecord(one, 5, CVector(1, 0, 0));
  EXPECT_EQ(qztest::LoadBytes(three, one.b), 0u);
  ASSERT_EQ(three.GetSize(), 1);
  EXPECT_EQ(three.ElementAt(0), first);
  EXPECT_EQ(three.GetAt(0).m_nIndex, 5);
}

TEST(QzEttEdgeArray, CountBeyondTheBytesThrowsBeforeAllocating) {
  RecordBytes r;
  // The count promises far more edges than the single record that follows. It has to be held
  // against the bytes left before the array grows, or a damaged file could ask for an enormous
  // allocation.
  r.Put(0x7FFFFFFF);
  EdgeRecord(r, 1, CVector(1, 0, 0));
  CQzEttEdgeArray arr = Edges({{A, B}});
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(arr, r.b); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
  EXPECT_EQ(arr.GetSize(), 1) << "nothing was appended for the count";

  RecordBytes negative;
  negative.Put(-1);
  auto n = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(arr, negative.b); });
  ASSERT_TRUE(n);
  // A negative count is reported as a bad index, not as the end of the file.
  EXPECT_EQ(n->m_cause, CArchiveException::badIndex);

  // A record cut short.
  RecordBytes cut;
  cut.Put(1);
  EdgeRecord(cut, 1, CVector(1, 0, 0));
  // Cuts into the last number of the record, so the count is right but the final read runs short.
  cut.b.resize(cut.b.size() - 3);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(arr, cut.b); }));
}

// ---------------------------------------------------------------------------
// The edge's display list and the depth band

const int kWidth = 64;
const int kHeight = 48;

TEST(QzEttEdge, ArcListIsOneUnlitStripLessTheViewCentre) {
  qztest::ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  m.m_nCurView = 0;
  // The two corners fix the view's centre by their mean: (90 + 110) / 2 = 100 and (190 + 210) / 2
  // = 200.
  m.m_View[0].m_rangeModel.Apply(CVector(90, 190, -1));
  m.m_View[0].m_rangeModel.Apply(CVector(110, 210, 1));  // centre (100, 200, 0)
  CQzEttEdge arc(&m);
  // A quarter circle of radius 20 about the view's centre, from (120, 200, 0) to (100, 220, 0).
  arc.SetEdge(CVector(120, 200, 0), CVector(100, 220, 0), CVector(100, 200, 0), 0);

  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  qztest::DarkLighting();
  EXPECT_EQ(arc.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  // The first subscript is the view, the second the list type; -1 means that no list has been
  // made.
  const LONG id = arc.m_nCallList[0][0];
  ASSERT_NE(id, -1);
  EXPECT_TRUE(glIsList(static_cast<GLuint>(id)));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting comes back on";
  // The line type uses the same list and makes none of its own.
  EXPECT_EQ(arc.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  EXPECT_EQ(arc.m_nCallList[0][1], -1);
  EXPECT_EQ(arc.m_nCallList[0][0], id);

  // The stored list is replayed in feedback mode, so the checks see the vertices recorded in it
  // and not the curve itself.
  const std::vector<qztest::FedLine> lines = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(id)); });
  ASSERT_EQ(lines.size(), 32u);
  CVectorArray points;
  arc.m_Curve.GetVectorArray(points);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    // List vertices are relative to the view's centre: the first point (120, 200, 0) is expected
    // at (20, 0). Feedback delivers floats, hence the wide tolerance of 1e-3.
    const CVector p = points.GetAt(static_cast<INT_PTR>(i)) - CVector(100, 200, 0);
    EXPECT_NEAR(lines[i].a.x, p.x, 1e-3);
    EXPECT_NEAR(lines[i].a.y, p.y, 1e-3);
    EXPECT_FLOAT_EQ(lines[i].rgba[0], 1.0f) << "drawn unlit";
  }
  // The loop compares only where each segment starts, so the end of the last one is checked here:
  // (100, 220) less the centre is (0, 20).
  EXPECT_NEAR(lines.back().b.x, 0.0, 1e-3);
  EXPECT_NEAR(lines.back().b.y, 20.0, 1e-3);
  // Other list types draw nothing.
  EXPECT_TRUE(qztest::LineFeedback([&] { EXPECT_EQ(arc.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), TRUE); })
                  .empty());
  m.OpenGLRenderEnd(0, 0);
}

TEST(QzEttEdge, DrawingDirectlyTakesNoListId) {
  qztest::ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  m.m_nCurView = 0;
  // Option 20 switches direct drawing: 1 turns it on, and the 0 set at the end of the test turns
  // it off again.
  m.SetOption(1, 20);
  EXPECT_TRUE(m.IsDrawDirect());
  CQzEttEdge line(&m);
  line.SetEdge(CVector(5, 5, 0), CVector(40, 5, 0), 0);

  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  const std::vector<qztest::FedLine> lines =
      qztest::LineFeedback([&] { EXPECT_EQ(line.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE); });
  ASSERT_EQ(lines.size(), 1u) << "drawn at once";
  EXPECT_NEAR(lines[0].b.x, 40.0, 1e-3);
  EXPECT_EQ(line.m_nCallList[0][0], -1);
  // Looks beyond the edge's own slots: a list created but not recorded in m_nCallList would be
  // found among these ids.
  for (GLuint id = 1; id <= 64; ++id) EXPECT_FALSE(glIsList(id)) << id;
  m.OpenGLRenderEnd(0, 0);
  m.SetOption(0, 20);
  EXPECT_FALSE(m.IsDrawDirect());
}

// One setting of the view's depth band and the answer expected for it. The level goes into
// m_dDepth1, the middle of the band; drawn is what ExcuteCallList returns, FALSE when the band
// excludes the edge.
struct BandCase {
  const char* name;
  int state;
  int mode;
  double level;
  BOOL drawn;
};

// The band reaches from level - 1 to level + 1. In plan, 5.5 gives 4.5 to 6.5, which holds z = 5,
// while 8 gives 7 to 9, which does not. In elevation, mode 1 tests x: 0.5 gives -0.5 to 1.5,
// around the whole edge, and 3 gives 2 to 4, beside it. Mode 0 tests y, where 0.2 gives -0.8 to
// 1.2 around y = 0. With state 2 the level does not matter, so even 100 leaves the edge drawn.
TEST(QzEttEdge, DepthBandOfTheViewRecord) {
  // The edge lies at z = 5, x from 0 to 1.
  CQzEttManage m(0, 0);
  m.m_nCurView = 0;
  CQzEttEdge e(&m);
  e.SetEdge(CVector(0, 0, 5), CVector(1, 0, 5), 0);
  const std::vector<BandCase> cases = {
      {"plan band at the edge's height", 0, 7, 5.5, TRUE},
      {"plan band above it", 0, 7, 8.0, FALSE},
      {"elevation band across x", 1, 1, 0.5, TRUE},
      {"elevation band beside it", 1, 1, 3.0, FALSE},
      {"elevation band along y", 1, 0, 0.2, TRUE},
      {"band off", 2, 1, 100.0, TRUE},
  };
  // A reference, so each case changes the view's own record, which the edge consults through its
  // model on the next call.
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  record.m_dDepth2 = 1.0;  // above
  record.m_dDepth3 = 1.0;  // below
  record.m_nDepthValue = 0;
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    record.m_nDepthState = c.state;
    record.m_nDepthMode = c.mode;
    record.m_dDepth1 = c.level;
    // A list type that draws nothing: only the band decides.
    EXPECT_EQ(e.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), c.drawn);
    // View -1 resolves to m_nCurView, set to 0 above, so the answer must match the call that names
    // view 0.
    EXPECT_EQ(e.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, -1), c.drawn) << "the current view";
  }
}

}  // namespace
