// The poly-beam member: building the path, the mitres of its sub-members,
// grips and point moves, the swept solid checked by Open CASCADE, its
// drawing (the cut solid once, the analytic line of the path) and its record.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <cmath>

#include "frame/entity/CubeRange.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzEttElementMulti.h"
#include "frame/member/QzEttElementPoly.h"
#include "frame/member/QzSection.h"
#include "support/ArchiveBytes.h"
#include "support/MemberView.h"
#include "support/RecordBytes.h"
#include "support/TokenFeedback.h"

namespace {

const double kPi = 3.14159265358979323846;
const CVector kZ(0, 0, 1);

// VolumeProperties integrates at unit density, so the mass it leaves in props is the volume. Its
// sign follows the orientation of the faces, which is why the callers compare the absolute value.
double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  return props.Mass();
}

CQzEttEdge Line(const CVector& a, const CVector& b) { return CQzEttEdge(a, b, 0); }
// The normal defaults to +z, so an arc runs counter-clockwise seen from above. From (2, 0, 0) to
// (3, 1, 0) about (2, 1, 0) is then a quarter turn of radius 1, not the other three quarters.
CQzEttEdge Arc(const CVector& a, const CVector& b, const CVector& c, const CVector& n = kZ) {
  return CQzEttEdge(a, b, c, n, 0);
}

// The length of the difference is tested, so one 1e-12 bound covers the three coordinates
// together. The macro reports a line in here, hence the text naming the value at fault.
void ExpectNear(const CVector& got, const CVector& want, const char* what) {
  EXPECT_NEAR((got - want).GetLength(), 0.0, 1e-12)
      << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

class PolyTest : public ::testing::Test {
 protected:
  // The 0.1 by 0.2 rectangle has an area of 0.02, the factor that the swept-volume test multiplies
  // by the path length.
  PolyTest() {
    rect.SetSectionType(SECTION_RT);
    rect.JW1 = 0.1;
    rect.JW2 = 0.2;
    // The poly-beam gets the address of the fixture's own section. Members are destroyed in
    // reverse order, so rect has to stay declared before poly to outlive it.
    poly.m_pSection = &rect;
  }
  // Appends to whatever the path already holds. Tests that build several paths in one body clear
  // m_arrPath first, and the InsertEdge test relies on the appending to place B→C after the edge
  // it inserted.
  void Path(std::initializer_list<CQzEttEdge> edges) {
    for (const CQzEttEdge& e : edges) poly.m_arrPath.Add(e);
  }
  CVector Start(INT_PTR i) const { return poly.m_arrPath.ElementAt(i)->m_Curve.m_vStt; }
  CVector End(INT_PTR i) const { return poly.m_arrPath.ElementAt(i)->m_Curve.m_vEnd; }

  CQzSection rect;
  CQzEttElementPoly poly;
};

TEST_F(PolyTest, LineIntoATangentArcCutsSquareToTheTangent) {
  Path({Line(CVector(0, 0, 0), CVector(2, 0, 0)), Arc(CVector(2, 0, 0), CVector(3, 1, 0), CVector(2, 1, 0))});
  CQzEttElement line;
  // The sub-member is filled from the edge, while the index tells GetBeam which neighbours to cut
  // against. The type of the first argument selects the straight or the arc overload.
  poly.GetBeam(line, poly.m_arrPath.ElementAt(0), 0);
  CQzEttElementArc arc;
  poly.GetBeam(arc, poly.m_arrPath.ElementAt(1), 1);
  // The arc starts at (2, 0, 0), straight below its centre, so its tangent there is +x, the line's
  // own direction. Both sides therefore name one plane, x = 2, with opposite normals.
  ExpectNear(line.GetOvCutback(FALSE), CVector(-1, 0, 0), "the line's end: the negated tangent");
  ExpectNear(arc.GetOvCutback(TRUE), CVector(1, 0, 0), "the arc's start: the tangent");
  EXPECT_TRUE(arc.m_ZRTarc.m_vCenter == CVector(2, 1, 0));
  EXPECT_TRUE(arc.GetNormalArc() == kZ);
  EXPECT_EQ(line.GetSection(), &rect);
  EXPECT_EQ(line.m_vArrSectionEnd.GetSize(), 5) << "the line's outlines are built";
}

TEST_F(PolyTest, JointCutsAgainstEachNeighbour) {
  // Two tangent arcs with equal normals, a line at a right angle, an elliptic arc.
  Path({Arc(CVector(1, 0, 0), CVector(0, 1, 0), CVector()), Arc(CVector(0, 1, 0), CVector(-1, 0, 0), CVector()),
        Line(CVector(-1, 0, 0), CVector(-1, 0, 3)),
        CQzEttEdge(CVector(-1, 0, 3), CVector(-2, 0, 4), CVector(-2, 0, 3), 1.0, 1.0, 0)});
  // The two quarter arcs share the unit circle and the normal +z. At (0, 1, 0) both run along -x,
  // so there is no angle to mitre.
  CQzEttElementArc first, second;
  poly.GetBeam(first, poly.m_arrPath.ElementAt(0), 0);
  poly.GetBeam(second, poly.m_arrPath.ElementAt(1), 1);
  EXPECT_TRUE(first.GetOvCutback(FALSE).IsZero()) << "tangent arcs: no cut";
  EXPECT_TRUE(second.GetOvCutback(TRUE).IsZero());
  // The second arc ends at (-1, 0, 0) going -y; the line leaves along +z.
  const CVector bisector = (CVector(0, 0, 1) + CVector(0, -1, 0)).Unit();
  // The plane's normal is the unit sum of the two travel directions, here (0, -0.7071, 0.7071).
  // The arc's end takes it with a plus sign, whereas the line's end in the previous test takes the
  // negated tangent, so the sign depends on the pairing of edges.
  ExpectNear(second.GetOvCutback(FALSE), bisector, "arc against a line");
  CQzEttElement line;
  poly.GetBeam(line, poly.m_arrPath.ElementAt(2), 2);
  ExpectNear(line.GetOvCutback(TRUE), bisector * -1.0, "the same plane from the line's side");
  // Both ends of this edge lie 1 from its centre (-2, 0, 3), as on a circle, yet the neighbour
  // still gives a zero vector. The kind of edge decides, not its shape.
  EXPECT_TRUE(line.GetOvCutback(FALSE).IsZero()) << "an elliptic neighbour gives no cut";
}

TEST_F(PolyTest, CutbacksGoToTheEndsOfThePath) {
  // Two different lengths, so that a start value landing on an end shows up at once.
  poly.GetCutback(TRUE)->SetLength(0.1);
  poly.GetCutback(FALSE)->SetLength(0.3);
  struct Case {
    const char* what;
    int edges;
    int index;
    double start, end;
  };
  // Being the first edge takes precedence: on a path of one edge the sub-member gets the start
  // length 0.1 and keeps 0.0 at its end, although that edge is the last one too.
  const Case cases[] = {{"single edge", 1, 0, 0.1, 0.0},
                        {"first of three", 3, 0, 0.1, 0.0},
                        {"inner", 3, 1, 0.0, 0.0},
                        {"last of three", 3, 2, 0.0, 0.3}};
  for (const Case& k : cases) {
    // The fixture's path lives through the whole loop, so edges of the previous case would shift
    // the index under test.
    poly.m_arrPath.RemoveAll();
    for (int i = 0; i < k.edges; ++i) poly.m_arrPath.Add(Line(CVector(i, 0, 0), CVector(i + 1, 0, 0)));
    CQzEttElement sub;
    poly.GetBeam(sub, poly.m_arrPath.ElementAt(k.index), k.index);
    // The comparison is exact on purpose: the length has to arrive as it was set, with no
    // arithmetic on the way.
    EXPECT_EQ(sub.GetLengthCutback(TRUE), k.start) << k.what;
    EXPECT_EQ(sub.GetLengthCutback(FALSE), k.end) << k.what;
    if (k.edges == 1) {
      EXPECT_TRUE(sub.GetOvCutback(FALSE).IsZero()) << k.what;
    }
    CQzEttElementArc arc;
    // The same edge is rewritten in place with a third point halfway between its ends, which puts
    // the arc overload of GetBeam through the same four cases.
    poly.m_arrPath.ElementAt(k.index)->SetEdge(CVector(k.index, 0, 0), CVector(k.index + 1, 0, 0),
                                               CVector(k.index + 0.5, 0, 0), 0);
    poly.GetBeam(arc, poly.m_arrPath.ElementAt(k.index), k.index);
    EXPECT_EQ(arc.GetLengthCutback(TRUE), k.start) << k.what << " (arc)";
    EXPECT_EQ(arc.GetLengthCutback(FALSE), k.end) << k.what << " (arc)";
  }
}

// InsertEdge returns 1 when an end of the edge meets the path and 0 when neither does. It may
// reverse the caller's edge so that the direction of travel fits, so both the path and the
// argument are checked.
TEST_F(PolyTest, InsertEdgeFindsWhereTheEdgeConnects) {
  const CVector A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(5, 5, 5);
  struct Case {
    const char* what;
    CVector s, e;
    int result;
    int at;            // where the copy lands
    bool reversed;     // the caller's edge
  };
  const Case cases[] = {
      {"touches the first start", A, D, 1, 0, true},   // A→B B→C + A→D: reversed, first
      {"starts at an end", B, D, 1, 1, false},         // after edge 0, an inner joint
      {"ends at the first start", D, A, 1, 0, false},
      {"ends at the last end", D, C, 1, 2, true},
      {"touches nothing", D, D + CVector(1, 0, 0), 0, -1, false},
  };
  for (const Case& k : cases) {
    poly.m_arrPath.RemoveAll();
    // InsertEdge can alter its argument, so it is given a named edge rather than a temporary.
    CQzEttEdge first = Line(A, B);
    ASSERT_EQ(poly.InsertEdge(first), 1) << "an empty path takes any edge";
    Path({Line(B, C)});
    CQzEttEdge edge = Line(k.s, k.e);
    EXPECT_EQ(poly.InsertEdge(edge), k.result) << k.what;
    // Checked before the result is looked at, so a rejected edge is also shown to keep its
    // direction.
    EXPECT_TRUE(edge.m_Curve.m_vStt == (k.reversed ? k.e : k.s)) << k.what;
    if (k.result == 0) {
      EXPECT_EQ(poly.GetPathSize(), 2) << k.what;
      continue;
    }
    ASSERT_EQ(poly.GetPathSize(), 3) << k.what;
    // The stored copy is compared with the caller's edge after the call, so both must have been
    // reversed together.
    EXPECT_TRUE(Start(k.at) == edge.m_Curve.m_vStt) << k.what;
    EXPECT_TRUE(End(k.at) == edge.m_Curve.m_vEnd) << k.what;
  }
}

TEST_F(PolyTest, GripsAndMovingAJoint) {
  Path({Line(CVector(0, 0, 0), CVector(2, 0, 0)), Arc(CVector(2, 0, 0), CVector(3, 1, 0), CVector(2, 1, 0)),
        Line(CVector(3, 1, 0), CVector(3, 4, 0))});
  CVectorArray grips;
  poly.GetSnapMovePointArrayStt(grips);
  // Three edges give four grips: the start of each edge and then the last end. The assertion stops
  // the test before GetAt(3) could read past a shorter array.
  ASSERT_EQ(grips.GetSize(), 4);
  EXPECT_TRUE(grips.GetAt(3) == CVector(3, 4, 0));
  CVectorArray none;
  // The joints are reported through the start list alone. The end list and the list for moving
  // everything stay empty, so no joint is offered twice.
  poly.GetSnapMovePointArrayEnd(none);
  poly.GetSnapMoveAllPointArray(none);
  EXPECT_EQ(none.GetSize(), 0);

  CVector target(2, -0.5, 0);
  // The old position is searched for with a tolerance: 0.00005 off the joint still finds it. The
  // joint is stored twice, as an end and as a start, and both copies have to move or the path
  // would break.
  poly.MoveOnePoint(CVector(2, 0.00005, 0), target, 0);
  EXPECT_TRUE(End(0) == target) << "the end of one edge";
  EXPECT_TRUE(Start(1) == target) << "and the start of the next";
  EXPECT_TRUE(End(1) == CVector(3, 1, 0));
  // The arc stays a circle: its quarter sweep and normal kept, its centre
  // taken from the two ends.
  const CQzGeoCurve& arc = poly.m_arrPath.ElementAt(1)->m_Curve;
  // The chord from (2, -0.5) to (3, 1) is (1, 1.5) with its middle at (2.5, 0.25). For a quarter
  // sweep the centre lies half a chord length to the left, at (2.5, 0.25) + (-0.75, 0.5) = (1.75,
  // 0.75).
  ExpectNear(arc.m_vCen, CVector(1.75, 0.75, 0), "the arc's new centre");
  EXPECT_NEAR((arc.m_vStt - arc.m_vCen).GetLength(), (arc.m_vEnd - arc.m_vCen).GetLength(), 1e-12);
  ExpectNear(arc.GetNormal(), kZ, "the arc's normal");
  // The squared radius is 0.25² + 1.25² = 1.625.
  EXPECT_NEAR(arc.GetLength(), std::sqrt(1.625) * kPi / 2, 1e-12) << "a quarter of its new circle";
  // An end lifted out of the arc's plane: the normal turns square to the chord.
  CVector lifted(3, 1, 1);
  poly.MoveOnePoint(CVector(3, 1, 0), lifted, 0);
  // The arc is a reference into the path, so it shows the curve after this second move. The chord
  // is now (1, 1.5, 1), which the old normal +z no longer meets at a right angle.
  const CVector chord = arc.m_vEnd - arc.m_vStt;
  EXPECT_NEAR(arc.GetNormal().Dot(chord), 0.0, 1e-12);
  EXPECT_NEAR((arc.m_vStt - arc.m_vCen).GetLength(), (arc.m_vEnd - arc.m_vCen).GetLength(), 1e-12);
  EXPECT_NEAR((arc.m_vStt - arc.m_vCen).Dot(arc.GetNormal()), 0.0, 1e-12) << "the centre in the arc's plane";
  lifted = CVector(3, 1, 0);
  // The joint now lies at (3, 1, 1), so that is the point to search for. This puts it back into
  // the plane before the last end is moved.
  poly.MoveOnePoint(CVector(3, 1, 1), lifted, 0);
  CVector last(3, 5, 0);
  poly.MoveOnePoint(CVector(3, 4, 0), last, 0);
  EXPECT_TRUE(poly.GetPosEle(TRUE) == CVector(0, 0, 0)) << "the member's ends follow the path";
  EXPECT_TRUE(poly.GetPosEle(FALSE) == CVector(3, 5, 0));
}

TEST_F(PolyTest, RangeIsThePathsEnds) {
  poly.SetPosStt(CVector(-100, 0, 0));  // the member's own points do not count
  Path({Line(CVector(0, 0, 0), CVector(2, 0, 0)), Line(CVector(2, 0, 0), CVector(2, 3, 1))});
  CCubeRange range;
  poly.GetRange(range);
  // The bounds are the joints themselves: the 0.1 by 0.2 section adds no margin around the path.
  EXPECT_TRUE(range.m_vMin == CVector(0, 0, 0));
  EXPECT_TRUE(range.m_vMax == CVector(2, 3, 1));
}

TEST_F(PolyTest, SweptSolidFollowsThePath) {
  Path({Line(CVector(0, 0, 0), CVector(2, 0, 0)), Arc(CVector(2, 0, 0), CVector(3, 1, 0), CVector(2, 1, 0))});
  // A section centred on its path sweeps its area times the path length: 0.02 × (2 + 1.5708) =
  // 0.0714, the arc being a quarter of a circle of radius 1.
  const double expected = 0.02 * (2 + kPi / 2);
  const TopoDS_Shape solid = poly.GetSolidSection();
  ASSERT_FALSE(solid.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(solid).IsValid());
  EXPECT_NEAR(std::fabs(Volume(solid)), expected, 1e-4 * expected);

  // A quarter turn about a horizontal axis turns the arc's normal with it.
  poly.Rotate(CVector(1, 1, 1), CVector(1, 0, 0), CDPoint(0, 1));
  // The pair (0, 1) is the cosine and sine of 90 degrees. About +x that takes +z to -y. An arc
  // whose normal stayed at +z would no longer fit its turned points.
  ExpectNear(poly.m_arrPath.ElementAt(1)->m_Curve.GetNormal(), CVector(0, -1, 0), "the arc's normal");
  const TopoDS_Shape turned = poly.GetSolidSection();
  ASSERT_FALSE(turned.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(turned).IsValid());
  // Compared with the first solid rather than with the formula. A rigid turn should not change the
  // volume, so the bound can be a hundred times tighter.
  EXPECT_NEAR(std::fabs(Volume(turned)), std::fabs(Volume(solid)), 1e-6 * expected);

  CQzEttElementPoly empty;
  // The section is set, so the null shape can be put down to the missing path.
  empty.m_pSection = &rect;
  EXPECT_TRUE(empty.GetSolidSection().IsNull()) << "an empty path";
  EXPECT_EQ(empty.GetSectionVertexArr(TRUE).GetSize(), 0);
}

TEST_F(PolyTest, RecordIsTheMembersThenThePath) {
  Path({Line(CVector(0, 0, 0), CVector(2, 0, 0)), Arc(CVector(2, 0, 0), CVector(3, 1, 0), CVector(2, 1, 0))});
  // The qualified name calls the base class version in place of the override, giving the member's
  // part of the record alone.
  qztest::Bytes expected = qztest::StoreWith([&](CArchive& ar) { poly.CQzEttElement::Serialize(ar); });
  qztest::RecordBytes schema;
  schema.Put(0);
  expected.insert(expected.end(), schema.b.begin(), schema.b.end());
  const qztest::Bytes path = qztest::StoreBytes(poly.m_arrPath);
  expected.insert(expected.end(), path.begin(), path.end());
  const qztest::Bytes stored = qztest::StoreBytes(poly);
  // Comparing whole byte strings also catches an item added, dropped or moved, which a round trip
  // through matching read and write code would miss.
  EXPECT_EQ(stored, expected);

  CQzEttElementPoly loaded;
  EXPECT_EQ(qztest::LoadBytes(loaded, stored), 0u);
  ASSERT_EQ(loaded.GetPathSize(), 2);
  EXPECT_TRUE(loaded.m_arrPath.GetAt(1) == poly.m_arrPath.GetAt(1));
  EXPECT_EQ(loaded.m_nEttType, ENT_ELEMENTPOLY);
}

// ---------------------------------------------------------------------------
// Drawing

class PolyViewTest : public qztest::MemberView, public ::testing::Test {
 protected:
  PolyViewTest() { Direct(true); }
  // Three edges in a straight line, 15, 15 and 20 long, with the member's own points on the two
  // ends of the path. AddEtt comes last, once the member is complete, and the tests do not delete
  // the member afterwards.
  CQzEttElementPoly* Poly() {
    auto* p = new CQzEttElementPoly(&m);
    p->SetSection(m.AddSection(qztest::NewSection(SECTION_RT, 6, 4)), 0);
    const double x[] = {10, 25, 40, 60};
    for (int i = 0; i < 3; ++i) p->m_arrPath.Add(Line(M(x[i], 30), M(x[i + 1], 30)));
    p->SetPosStt(M(10, 30));
    p->SetPosEnd(M(60, 30));
    m.AddEtt(p, 0, 0);
    return p;
  }
  // In OpenGL feedback a filled triangle that survives clipping comes back as one polygon token,
  // so the count tells how often a body was drawn.
  static int Count(const std::vector<qztest::FedToken>& tokens, GLint token) {
    int n = 0;
    for (const qztest::FedToken& t : tokens) n += t.token == token ? 1 : 0;
    return n;
  }
};

TEST_F(PolyViewTest, TranslucentCutSolidIsDrawnOnce) {
  CQzEttElementPoly* p = Poly();
  // With blending, a solid drawn once per edge would cover itself three times and look denser than
  // it should.
  p->SetTrans(0.5);
  BoxHole(*p, CVector(30, 20, -5), CVector(35, 40, 5));
  const auto drawn = qztest::TokenFeedback([&] { p->ExcuteCallList(CALL_LIST_FACE, 0, 0); });
  // Without this the counts below might compare the uncut bodies and say nothing about the cut
  // solid.
  ASSERT_EQ(p->m_bSolidBuilt, 1);
  // ExcuteMain gives the reference count for one drawing, against which the route through
  // ExcuteCallList is measured.
  const auto once = qztest::TokenFeedback([&] { p->ExcuteMain(CALL_LIST_FACE, 0, 0); });
  const int triangles = Count(once, GL_POLYGON_TOKEN);
  ASSERT_GT(triangles, 0);
  EXPECT_EQ(Count(drawn, GL_POLYGON_TOKEN), triangles) << "once, not once per path edge";
}

TEST_F(PolyViewTest, WithoutHolesEverySubMemberDraws) {
  CQzEttElementPoly* p = Poly();
  const auto all = qztest::TokenFeedback([&] { p->ExcuteCallList(CALL_LIST_FACE, 0, 0); });
  CQzEttElement sub(&m);
  p->GetBeam(sub, p->m_arrPath.ElementAt(1), 1);
  const auto one = qztest::TokenFeedback([&] { sub.DrawElementFull(); });
  ASSERT_GT(Count(one, GL_POLYGON_TOKEN), 0);
  // The edges differ in length, but a longer box has no more faces than a short one, so the middle
  // sub-member can stand for the other two.
  EXPECT_EQ(Count(all, GL_POLYGON_TOKEN), 3 * Count(one, GL_POLYGON_TOKEN)) << "three equal sub-members";
}

TEST_F(PolyViewTest, EndSnapTakesTheNearestEdgeEnd) {
  CQzEttElementPoly* p = Poly();
  CVector out;
  int first = 1;
  // The pick is about 1.4 from the joint at x = 40 and about 14 from the one at x = 25. first
  // starts at 1 so that the 0 expected below must have been written by the call.
  EXPECT_TRUE(p->GetOsnapEndPoint(Pick(39, 31), out, first));
  EXPECT_EQ(first, 0);
  EXPECT_NEAR((out - CVector(40, 30, 0)).GetLength(), 0.0, 1e-9) << "the inner joint, less the view's centre";
  CQzEttElementPoly empty(&m);
  first = 1;
  EXPECT_FALSE(empty.GetOsnapEndPoint(Pick(39, 31), out, first));
}

TEST_F(PolyViewTest, AnalyticLinesOfThePathAndOfAMultiSectionMember) {
  m.SetOption(0, qz::OPTION_MEMBER_BODY);
  m.SetOption(1, qz::OPTION_ANALYTIC_LINE);
  CQzEttElementPoly* p = Poly();
  const auto lines = qztest::TokenFeedback([&] { p->ExcuteCallList(CALL_LIST_LINE, 0, 0); });
  ASSERT_EQ(Count(lines, GL_LINE_TOKEN), 3) << "one line per path edge";
  // The second line starts where the second edge does, at x = 25.
  EXPECT_NEAR(lines[1].v[0].p.x, 25, 1e-4) << "less the view's centre";

  auto* multi = new CQzEttElementMulti(&m);
  multi->SetPosStt(M(10, 20));
  multi->SetPosEnd(M(60, 20));
  // No section called NONE was added to the model. The two entries still divide the member, which
  // makes the single line expected below a real check.
  multi->InsertSection(0.5, "NONE", "");
  multi->InsertSection(1.0, "NONE", "");
  m.AddEtt(multi, 0, 0);
  const auto member = qztest::TokenFeedback([&] { multi->ExcuteCallList(CALL_LIST_LINE, 0, 0); });
  EXPECT_EQ(Count(member, GL_LINE_TOKEN), 1) << "the member's own analytic line";
}

}  // namespace

namespace {

// The curved and multi-section members in the same view.
class VariantViewTest : public qztest::MemberView, public ::testing::Test {
 protected:
  VariantViewTest() { Direct(true); }
  static int Count(const std::vector<qztest::FedToken>& tokens, GLint token) {
    int n = 0;
    for (const qztest::FedToken& t : tokens) n += t.token == token ? 1 : 0;
    return n;
  }
};

TEST_F(VariantViewTest, CurvedMemberDrawsItsBodyOnly) {
  m.SetOption(0, qz::OPTION_MEMBER_BODY);  // bodies off: the curved member draws its body anyway
  m.SetOption(1, qz::OPTION_ANALYTIC_LINE);  // analytic lines on: it has none
  auto* a = new CQzEttElementArc(&m);
  a->SetSection(m.AddSection(qztest::NewSection(SECTION_RT, 2, 1)), 0);
  a->SetPosStt(M(20, 10));
  a->SetPosEnd(M(0, 30));
  a->SetCenter(M(0, 10), kZ);
  // Called after the section, the ends and the centre are set, since the outlines are built from
  // them.
  a->CreateSection3D();
  m.AddEtt(a, 0, 0);
  const auto body = qztest::TokenFeedback([&] { a->ExcuteCallList(CALL_LIST_FACE, 0, 0); });
  int expected = 0;
  CVectorArray points;
  a->GetArcPointArray(points);
  // Two neighbouring points bound one segment, so five points give four. Comparing i + 1 with the
  // size also leaves the loop empty for one point or none.
  for (long i = 0; i + 1 < points.GetSize(); ++i) {
    CQzEttElement sub(&m);
    a->GetBeam(sub, points, i);
    expected += Count(qztest::TokenFeedback([&] { sub.DrawElementFull(); }), GL_POLYGON_TOKEN);
  }
  EXPECT_GT(expected, 0);
  EXPECT_EQ(Count(body, GL_POLYGON_TOKEN), expected) << "every segment's body";
  EXPECT_EQ(Count(body, GL_LINE_TOKEN), 0) << "no analytic line";
  EXPECT_TRUE(qztest::TokenFeedback([&] { a->ExcuteCallList(CALL_LIST_LINE, 0, 0); }).empty())
      << "no outline while the model draws directly";
}

TEST_F(VariantViewTest, MultiSectionCutSolidIsDrawnOnce) {
  auto* multi = new CQzEttElementMulti(&m);
  // The section is added and named before InsertSection refers to it as R.
  m.AddSection(qztest::NewSection(SECTION_RT, 6, 4))->SetNameAll("R");
  multi->SetPosStt(M(10, 30));
  multi->SetPosEnd(M(60, 30));
  for (double at : {0.3, 0.6, 1.0}) multi->InsertSection(at, "R", "");
  m.AddEtt(multi, 0, 0);
  const auto pieces = qztest::TokenFeedback([&] { multi->ExcuteCallList(CALL_LIST_FACE, 0, 0); });
  EXPECT_GT(Count(pieces, GL_POLYGON_TOKEN), 0) << "the pieces' bodies";
  // The uncut pieces have just been drawn. Dropping those lists makes the next drawing start again
  // from the member with its hole.
  multi->DeleteCallList(-1);
  BoxHole(*multi, CVector(30, 20, -5), CVector(35, 40, 5));
  const auto drawn = qztest::TokenFeedback([&] { multi->ExcuteCallList(CALL_LIST_FACE, 0, 0); });
  ASSERT_EQ(multi->m_bSolidBuilt, 1);
  const auto once = qztest::TokenFeedback([&] { multi->ExcuteMain(CALL_LIST_FACE, 0, 0); });
  // Two counts of zero would agree, so the solid must be seen to draw something.
  ASSERT_GT(Count(once, GL_POLYGON_TOKEN), 0);
  EXPECT_EQ(Count(drawn, GL_POLYGON_TOKEN), Count(once, GL_POLYGON_TOKEN)) << "once, not once per piece";
}

}  // namespace
